// The balloon of actions that opens beside a tapped row of players: two to five buttons, whose captions and answers
// follow from its display state, and the row's name. A tap outside closes it.
#pragma once

#include <array>
#include <utility>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Button;
class Label;
class Sprite;

class FriendTableBalloonController : public CommonWindowController {
    COMPONENT(FriendTableBalloonController, CommonWindowController);

public:
    enum class eDispState {
        eFriendTable,
        eFriendTableFavorite,
        eOthers,
        eProposed,
        eFriendApprication,
        eMailReceive,
        eMailReceiveRead,
        eMailReceiveAdmin,
        eMailReceiveAdminRead,
        eMailSendList,
        eIineHistory,
        eIineHistoryFriend,
        eBuildingCooper,
        eBattleFriendTable,
        eBattleUnitTable,
        eBattleHelperTable,
        eRankingTable,
        eRankingTableProposing,
        eRankingTableFriend,
        eFriendTableNoVisit,
        eFriendTableFavoriteNoVisit,
        eFriendAppricationNoVisit,
        eProposedNoVisit,
        eOthersNoVisit,
    };
    enum class eAnswer {
        eNone,
        eClose,
        eVisit,
        eDetail,
        eFriendDelete,
        eMailSend,
        eMailReceive,
        eMailDelete,
        eMailSendInfo,
        eMailSendHistoryDelete,
        eFriendPropose,
        eFriendApproval,
        eFriendRejection,
        eFriendWithDraw,
        eBuilding,
        eDeckDetail,
        eToBattle,
        eAddFavorite,
        eRemoveFavorite,
    };
    enum class eButtonNum { e2Button, e3Button, e4Button, e5Button };

    static constexpr Vector3 SIZE_SPRITEBACK_3BUTTON{240, 380, 1};
    static constexpr float POSY_MAX_3BUTTON = 120;
    static constexpr float POSY_MIN_3BUTTON = -80;
    static constexpr float POSY_MAX_3BUTTON_ARROW = 125;
    static constexpr float POSY_MIN_3BUTTON_ARROW = -152;
    static constexpr float POS_OFFSET = 90;
    static constexpr float POSY_BOTTOM_4BUTTON = 500;
    static constexpr int BUTTON_COUNT = 5;

    void SetDispState(eDispState state);
    eDispState GetDispState() const { return m_DispState; }
    void SetButtonNum(eButtonNum num);
    /// Places the balloon at a world height, held within its bounds; the pointer follows the row while it can, and
    /// the result tells whether it shows.
    bool SetWorldPosY(float worldPosY);
    /// The same, with the buttons, the name and the body moved up for `buttonNum` buttons.
    bool SetWorldPosY(float worldPosY, int buttonNum);
    /// The lowest world height that SetWorldPosY follows with the buttons of the state now set: a row below it is
    /// pointed at by a balloon that rests higher, so that another button than the first stands beside the row.
    float LowestWorldPosY() const;
    /// The name is what a player wrote: it is shown as it stands.
    void SetName(const std::string& name);
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }

    void OnClickButton(Ref<SceneObject> button);
    void OnClickBlocker() { m_Answer = eAnswer::eClose; }

protected:
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    struct Parts {
        Ref<Button> button;
        Ref<Label> label;
        Ref<Label> shadow;
        Ref<Sprite> sprite;
    };
    std::array<Parts, BUTTON_COUNT> PartsOfButtons() const;
    bool PlacePointer(float offset);
    float HoldWithin(float worldPosY);

    eDispState m_DispState = eDispState::eFriendTable;
    eAnswer m_Answer = eAnswer::eNone;
    Ref<Sprite> m_SpriteBack;
    Ref<Sprite> m_SpriteArrow;
    Ref<Label> m_LabelName;
    Ref<SceneObject> m_Buttons;
    Ref<Button> m_Button1, m_Button2, m_Button3, m_Button4, m_Button5;
    Ref<Label> m_LabelButton1, m_LabelButton2, m_LabelButton3, m_LabelButton4, m_LabelButton5;
    Ref<Label> m_LabelButton1Shadow, m_LabelButton2Shadow, m_LabelButton3Shadow, m_LabelButton4Shadow,
        m_LabelButton5Shadow;
    Ref<Sprite> m_SpriteButton1, m_SpriteButton2, m_SpriteButton3, m_SpriteButton4, m_SpriteButton5;
    Ref<Sprite> m_SpriteText3;
    Ref<Sprite> m_SpriteText4;
    Ref<SceneObject> m_TouchBlocker;
    float m_PosYMax = POSY_MAX_3BUTTON;
    float m_PosYMin = POSY_MIN_3BUTTON;
    float m_PosYMaxArrow = POSY_MAX_3BUTTON_ARROW;
    float m_PosYMinArrow = POSY_MIN_3BUTTON_ARROW;
};

ENUM_NAMES(FriendTableBalloonController::eAnswer, eNone, eClose, eVisit, eDetail, eFriendDelete, eMailSend,
           eMailReceive, eMailDelete, eMailSendInfo, eMailSendHistoryDelete, eFriendPropose, eFriendApproval,
           eFriendRejection, eFriendWithDraw, eBuilding, eDeckDetail, eToBattle, eAddFavorite, eRemoveFavorite);

}  // namespace tw

// The ranking on the result window's personal tab: the top three players of the battle and, when the player is not
// among them, the player's own row, each with one of the player's units, the name, the castle-lord level, the army,
// the score and the rank. A touch on another player's row opens a balloon that sends a friend request or asks for the
// unit's details.
#pragma once

#include <functional>
#include <vector>

#include "game/api/records/Battle.h"
#include "game/core/clsCommonDefine.h"
#include "game/rules/BattleUnitManager.h"
#include "game/ui/CommonWindowController.h"
#include "game/ui/ErrorWindow.h"

namespace tw {

class Button;
class FriendTableBalloonController;
class Label;
class Sprite;
class UnitIcon;
struct RDHBase;

class ResultRankListCellController : public Component {
    COMPONENT(ResultRankListCellController, Component);

public:
    Ref<UnitIcon> m_Icon;
    Ref<Label> m_LabelName, m_LabelLevel, m_LabelPoint, m_LabelRank;
    Ref<Sprite> m_SpriteCorps, m_SpriteRank;
};

class ResultRankListController : public Component {
    COMPONENT(ResultRankListController, Component);

public:
    enum class eState { eMain = 0, eWaitFriendPropose = 1, eErrorFriend = 3 };
    enum class eAnswer { eNone = 0, eDeckDetail = 2 };

    /// One row: what it shows of the player's unit, kept by value, so that the row outlives the battle's units.
    struct Row {
        int userID = 0;
        int deckID = 0;
        std::string name;
        int level = 0;
        BattleUtil::eCorps corps{};
        int cardID = 0;
        int cardLevel = 1;
        int score = 0;
        int rank = 0;
    };
    using Rows = std::vector<Row>;
    using UnitsOf = std::function<BattleUnitManager::List(int playerId)>;

    /// The rank label stands this far below where the layout puts it.
    static constexpr float RANK_LABEL_DROP = 4;

    std::vector<Ref<ResultRankListCellController>> m_ButtonArray;
    Ref<FriendTableBalloonController> m_Balloon;
    Ref<SceneObject> m_TouchBlocker;

    /// The top three, and the local player's own row when the player ranked lower and still has a unit. A ranking
    /// without entries gives no rows.
    static Rows ChooseRows(const std::vector<RDHTypes::BattleRanking>& ranking, int localPlayer,
                           const UnitsOf& unitsOf);
    void SetRankDataArray(Rows rows);
    /// Shows the list afresh with the rows set last: the balloon's answer is cleared and nothing is selected.
    void AfterSetup();
    void AfterUpdateMain();
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    eState state() const { return m_State; }
    const Rows& rows() const { return m_Rows; }
    /// The row whose balloon is open, or none.
    const Row* SeletedUnit() const;

    void OnClickButton(Ref<SceneObject> cell);

protected:
    void Awake() override;

private:
    void UpdateCell();
    void Fill(ResultRankListCellController& cell, const Row& row);
    void RefreshProposeButton();
    void CallBackFriendPropose(RDHBase& reply);

    Rows m_Rows;
    int m_SelectedDataIndex = -1;
    eState m_State = eState::eMain;
    eAnswer m_Answer = eAnswer::eNone;
    /// The dimmer's layer under the result before a proposal's error brought it to the front; Invalid when none
    /// was shown then, which leaves the dimmer alone.
    clsCommonDefine::eLayer m_dimmedBeforeError = clsCommonDefine::eLayer::Invalid;
    /// A proposal's error in the shared error window.
    ErrorMessage m_Error;
    std::vector<float> m_rankLabelY;
};

}  // namespace tw

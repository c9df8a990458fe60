// What the three letter screens of the castle share: the other player's commander, name, level and time, the hint
// line, the close button, and the commander's detail over the screen on a long touch of the icon.
#pragma once

#include <memory>

#include "game/core/screens/FeatureScreens.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class CardData;
class Label;
class UnitEditIconListButtonController;
namespace RDHTypes {
struct PlayerProfile;
}

class MailScreen : public SubSceneScreen {
    COMPONENT(MailScreen, SubSceneScreen);

public:
    /// What the castle does when the screen is left.
    static constexpr int MOVE_FRIEND_MAIN = 107;
    static constexpr int MOVE_INIT_MAIL_SEND = 28;
    static constexpr int MOVE_SORTIE = 201;
    /// The sender of the administration's letters.
    static constexpr int ADMIN_ID = 1;
    static constexpr const char* kLevelCaption = "城主レベル : ";

    int GetMoveState() const override { return m_MoveState; }
    void DestructForReturnTitle() override;

    void OnLongTouchCommanderIcon(Ref<SceneObject> icon);

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual const char* SceneName() const = 0;
    virtual void ForgetInstance() = 0;
    /// Whether the commander may be looked at now.
    virtual bool IsDetailAllowed() const = 0;
    virtual void OnDetailClosed() = 0;

    /// The other player's commander, name and level; the administration shows its picture and no level.
    void ShowPlayer(const RDHTypes::PlayerProfile& player, bool adminPicture);
    void ShowHint(const std::string& text);
    void FadeOutCover();
    /// Steps the commander's detail while it is shown; true while it is.
    bool UpdateCommanderDetail();
    void LeaveWithCover(int move);
    /// Publishes the move chosen with LeaveWithCover once the cover is down; true while waiting.
    bool UpdateWaitCover();

    int m_MoveState = MOVE_NONE;
    int m_NextMoveState = MOVE_NONE;
    bool m_bDetailShown = false;
    bool m_bWaitCover = false;
    std::shared_ptr<CardData> m_DestCommanderData;
    Ref<SceneObject> m_EditObject;
    Ref<UnitEditIconListButtonController> m_Icon;
    Ref<Label> m_LabelName;
    Ref<Label> m_LabelTime;
    Ref<Label> m_LabelLevel;
    Ref<Label> m_Terop;
    Ref<SceneObject> m_TouchBlocker;
    ScreenModal m_Modal;
};

}  // namespace tw

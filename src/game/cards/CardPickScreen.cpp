/*
 * Registers a screen with the castle and the commander list, and holds its exit to the title until
 * the load animation covers it. CoverForTitle only notes the next move; UpdateWaitLoadAnim
 * publishes it as the move state that GetMoveState reports.
 */
#include "game/cards/CardPickScreen.h"

#include "game/ui/LoadAnimManager.h"

namespace tw {

DEFINE_COMPONENT(CardPickScreen) {
    BINDS(m_TouchBlocker, m_DragIconTemplate);
    SETTINGS(m_bShownAtLoad);
}

void CardPickScreen::Awake() {
    SubSceneScreen::Register(SceneName(), Ref<SubSceneScreen>(this));
    UnitEditListHost::Register(this);
    m_Modal.SetBlocker(m_TouchBlocker);
    m_DragIcon.SetTemplate(m_DragIconTemplate);
    if (!m_bShownAtLoad) Object()->SetActive(false);
}

void CardPickScreen::OnDestroy() {
    UnitEditListHost::Unregister(this);
    ForgetInstance();
}

bool CardPickScreen::IsScreenActive() const {
    return Object()->IsActiveInTree();
}

void CardPickScreen::OnAppricationPauseForCommonManage() {
    // Copied first, since ForgetPress may clear the member and the release message still needs its
    // target.
    const Ref<SceneObject> pressed = m_PressedObject;
    ForgetPress();
    if (pressed) pressed->SendMessage("OnPress", false);
}

bool CardPickScreen::CoverForTitle() {
    if (!m_Modal.MessageDone()) return false;
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
    m_NextMoveState = MOVE_TITLE;
    return true;
}

void CardPickScreen::UpdateWaitLoadAnim() {
    // Without a load animation there is nothing to wait for, so the move passes at once.
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeIn()) return;
    m_MoveState = m_NextMoveState;
}

}  // namespace tw

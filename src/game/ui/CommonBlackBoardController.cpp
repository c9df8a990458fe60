/*
 * Runs the screen dimmer as a small state machine over four layer objects. Disp and ExclusiveDisp
 * start a fade-in through Show, Hide starts a fade-out, and OnEndTween completes either one when
 * the tween reports its end. The state and the shown layer describe the current dimmer only, while
 * a layer it has just left may still be fading out. HideImidiate and DispImidiate skip the fades
 * by way of eForceHide, in which Disp and Hide do nothing.
 */
#include "game/ui/CommonBlackBoardController.h"

#include "game/core/clsUiRenderSupport.h"
#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(CommonBlackBoardController) {
    BINDS(m_LowObject, m_MiddleObject, m_HeightObject, m_FrontObject);
    HANDLERS(OnEndTween);
}

void CommonBlackBoardController::Awake() {
    Instance = this;
}

void CommonBlackBoardController::Start() {
    clsUiRenderSupport::DispOn(Object());
    m_State = eState::eHide;
    m_bInitialized = false;
}

void CommonBlackBoardController::Update() {
    if (m_bInitialized) return;
    for (const auto& object : {m_LowObject, m_MiddleObject, m_HeightObject, m_FrontObject}) object->SetActive(false);
    m_bInitialized = true;
}

// Empty for a layer without a dimmer object, Invalid included; the callers use that to refuse the
// request.
Ref<SceneObject> CommonBlackBoardController::LayerObject(eLayer layer) const {
    switch (layer) {
        case eLayer::UiLowGame: return m_LowObject;
        case eLayer::UiHeightGame: return m_HeightObject;
        case eLayer::UiFrontGame: return m_FrontObject;
        case eLayer::UiMiddleGame: return m_MiddleObject;
        default: return {};
    }
}

void CommonBlackBoardController::Show(eLayer layer, float alpha) {
    const Ref<SceneObject> object = LayerObject(layer);
    m_State = eState::eDisping;
    object->SetActive(true);
    // The tween keeps its target between uses, so it is set on each showing; otherwise a fainter
    // dim would carry over to the next one.
    if (const Ref<TweenAlpha> fade = FindTween<TweenAlpha>(object, kTweenGroup)) fade->to = alpha;
    PlayTween(object, true, kTweenGroup);
    m_DispLayer = layer;
}

void CommonBlackBoardController::Disp(eLayer layer, float alpha) {
    // A window that opens while the dimming of the one before still fades out is dimmed too: the fade turns back, or
    // the touches meant for that window would reach the screen behind it. A layer that fades out meanwhile switches
    // off at the end of its fade, as when the dimmer moves.
    if ((m_State != eState::eHide && m_State != eState::eHiding) || !LayerObject(layer)) return;
    Show(layer, alpha);
}

void CommonBlackBoardController::ExclusiveDisp(eLayer layer) {
    if (layer == m_DispLayer || m_State == eState::eDisping || m_State == eState::eHiding || !LayerObject(layer)) {
        return;
    }
    // Has to come before Show, which overwrites m_DispLayer and with it the only record of the old
    // layer. From eHide or eForceHide there is nothing to fade out.
    if (m_State == eState::eDisp) PlayTween(LayerObject(m_DispLayer), false, kTweenGroup);
    Show(layer, 1);
}

void CommonBlackBoardController::Hide() {
    if ((m_State != eState::eDisping && m_State != eState::eDisp) || !LayerObject(m_DispLayer)) return;
    m_State = eState::eHiding;
    PlayTween(LayerObject(m_DispLayer), false, kTweenGroup);
}

void CommonBlackBoardController::HideImidiate() {
    if (m_State != eState::eDisp) return;
    // m_DispLayer is kept, since DispImidiate needs it to find the object again.
    m_State = eState::eForceHide;
    LayerObject(m_DispLayer)->SetActive(false);
}

void CommonBlackBoardController::DispImidiate() {
    if (m_State != eState::eForceHide) return;
    m_State = eState::eDisp;
    if (const Ref<SceneObject> object = LayerObject(m_DispLayer)) object->SetActive(true);
}

void CommonBlackBoardController::ForceHideEnd() {
    m_State = eState::eHide;
    m_DispLayer = eLayer::Invalid;
}

void CommonBlackBoardController::DispOverTakenAway(eLayer layer) {
    if (m_State == eState::eForceHide) ForceHideEnd();
    Disp(layer);
}

void CommonBlackBoardController::DispAfterTakenAway(eLayer layer) {
    if (m_State == eState::eForceHide) return DispImidiate();
    Disp(layer);
}

void CommonBlackBoardController::Clear() {
    for (const auto& object : {m_LowObject, m_MiddleObject, m_HeightObject, m_FrontObject}) {
        if (object) object->SetActive(false);
    }
    // Resets the state directly instead of waiting for a fade to report its end.
    ForceHideEnd();
}

void CommonBlackBoardController::OnEndTween(Ref<UITweener> tweener) {
    if (tweener->IsForward()) {
        // A fade-in that ends after the state has moved on, for example to eHiding, must not mark
        // the dimmer as shown.
        if (m_State == eState::eDisping) m_State = eState::eDisp;
        return;
    }
    // Switches off the object whose fade ended, which need not be the current layer. After a move
    // from UiLowGame to UiFrontGame the low layer ends here while the state is eDisping or eDisp,
    // so the state and the new layer stay untouched.
    tweener->SetActive(false);
    if (m_State == eState::eHiding) {
        m_State = eState::eHide;
        m_DispLayer = eLayer::Invalid;
    }
}

bool CommonBlackBoardController::isDisplayed() const {
    return m_State == eState::eDisping || m_State == eState::eDisp || m_State == eState::eHiding;
}

}  // namespace tw

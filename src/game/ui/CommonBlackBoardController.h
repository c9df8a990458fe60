#pragma once

#include <array>

#include "engine/Component.h"
#include "game/core/clsCommonDefine.h"

namespace tw {

class UITweener;

/// The screen dimmer behind windows, in one of four UI layers at a time. It counts no users: a second Disp while it is
/// up is ignored, a Disp while it fades out brings it back, and any Hide hides it. Each layer's object fades with tween
/// group 80 and reports the fade's end to OnEndTween.
class CommonBlackBoardController : public Component {
    COMPONENT(CommonBlackBoardController, Component);

public:
    enum class eState { eDisping, eDisp, eForceHide, eHiding, eHide };
    using eLayer = clsCommonDefine::eLayer;

    static constexpr int kTweenGroup = 80;

    static inline Ref<CommonBlackBoardController> Instance;

    /// Only while hidden or fading out, and only on UiLowGame, UiHeightGame, UiFrontGame or UiMiddleGame: fades in to
    /// `alpha`, from where a fade-out of the same layer stands.
    void Disp(eLayer layer, float alpha = 1);
    /// Moves the dimmer to another layer, fading the old one out; nothing while a fade of the dimmer runs.
    void ExclusiveDisp(eLayer layer);
    /// Fades out, also from the middle of a fade-in.
    void Hide();
    /// Only while shown: hides the layer at once, to be shown again by DispImidiate or forgotten by ForceHideEnd.
    void HideImidiate();
    void DispImidiate();
    /// Counts as hidden with no layer, touching no object.
    void ForceHideEnd();
    /// For a message over a presentation that took the dimmer away at once: that is forgotten, since Disp refuses a
    /// dimmer taken away, and the dimmer shows on `layer`. Otherwise as Disp.
    void DispOverTakenAway(eLayer layer);
    /// After such a presentation: a dimmer still taken away comes back at once; one lifted meanwhile (by the message's
    /// answer) fades in on `layer`.
    void DispAfterTakenAway(eLayer layer);
    /// Takes every layer down at once, in whatever state, and forgets the shown one: for a screen that goes, since the
    /// dimmer outlives it and nothing would ever take away a dim that it left.
    void Clear();
    void OnEndTween(Ref<UITweener> tweener);

    eState GetState() const { return m_State; }
    /// While shown, showing or hiding.
    bool isDisplayed() const;
    eLayer GetDispLayer() const { return m_DispLayer; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Ref<SceneObject> LayerObject(eLayer layer) const;
    void Show(eLayer layer, float alpha);

    Ref<SceneObject> m_LowObject;
    Ref<SceneObject> m_MiddleObject;
    Ref<SceneObject> m_HeightObject;
    Ref<SceneObject> m_FrontObject;
    eState m_State = eState::eHide;
    bool m_bInitialized = false;
    eLayer m_DispLayer = eLayer::Invalid;
};

ENUM_NAMES(CommonBlackBoardController::eState, eDisping, eDisp, eForceHide, eHiding, eHide);

}  // namespace tw

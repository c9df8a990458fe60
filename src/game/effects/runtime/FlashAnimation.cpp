/*
 * Plays a two-stage flash on tweens that are looked up once. Play resets them and starts those of
 * group 0; when the plane is covered, OnEndFlashOut starts the clearing tween of group 1 and then
 * runs the callback, and OnEndFlashIn returns the state to idle. The plane must have an alpha
 * tween in each group.
 */
#include "game/effects/runtime/FlashAnimation.h"

#include "widgets/Tweens.h"

namespace tw {
namespace {

constexpr int kOutGroup = 0;
constexpr int kInGroup = 1;

/// The last alpha tween of a group on the object or its active descendants.
Ref<TweenAlpha> AlphaOf(const Ref<SceneObject>& object, int group) {
    Ref<TweenAlpha> found;
    for (const Ref<TweenAlpha>& tween : object->GetComponentsInChildren<TweenAlpha>()) {
        if (tween->tweenGroup == group) found = tween;
    }
    return found;
}

// Scale and rotation tweens are found without regard to their group, so one of another group is
// left unplayed here.
void PlayIfOut(const Ref<UITweener>& tween) {
    if (tween && tween->tweenGroup == kOutGroup) tween->Play(true, kOutGroup);
}

}  // namespace

DEFINE_COMPONENT(FlashAnimation) {
    BINDS(m_FlashPlane, m_FlashCircle);
    HANDLERS(OnEndFlashOut, OnEndFlashIn);
}

void FlashAnimation::FindTweens() {
    if (std::exchange(m_hasTweens, true)) return;
    m_FlashPlaneAlphaIn = AlphaOf(m_FlashPlane, kInGroup);
    m_FlashPlaneAlphaOut = AlphaOf(m_FlashPlane, kOutGroup);
    // The lookups below reach only active objects, so the circle has to be on before its tweens
    // are sought.
    m_FlashCircle->SetActive(true);
    m_FlashCircleScale = m_FlashCircle->GetComponentInChildren<TweenScale>();
    m_FlashCircleAlphaIn = AlphaOf(m_FlashCircle, kInGroup);
    m_FlashCircleAlphaOut = AlphaOf(m_FlashCircle, kOutGroup);
    m_FlashCircleRotation = m_FlashCircle->GetComponentInChildren<TweenRotation>();
}

void FlashAnimation::Play(EndFlashOut endFlashOut) {
    FindTweens();
    PlayFlashOut();
    m_EndFlashOut = std::move(endFlashOut);
    m_eState = State::Play;
}

void FlashAnimation::PlayFlashOut() {
    for (const Ref<UITweener>& tween :
         {Ref<UITweener>(m_FlashPlaneAlphaIn), Ref<UITweener>(m_FlashPlaneAlphaOut), m_FlashCircleScale,
          Ref<UITweener>(m_FlashCircleAlphaIn), Ref<UITweener>(m_FlashCircleAlphaOut), m_FlashCircleRotation}) {
        if (tween) tween->Reset();
    }
    m_FlashPlaneAlphaOut->Play(true, kOutGroup);
    m_FlashCircle->SetActive(true);
    PlayIfOut(m_FlashCircleScale);
    PlayIfOut(m_FlashCircleAlphaOut);
    PlayIfOut(m_FlashCircleRotation);
}

void FlashAnimation::OnEndFlashOut() {
    PlayFlashIn();
    // The callback is taken out before it runs, so one that calls Play again restarts the flash
    // and the callback it passes is kept.
    if (const EndFlashOut callback = std::exchange(m_EndFlashOut, nullptr)) callback();
}

void FlashAnimation::PlayFlashIn() {
    m_FlashPlaneAlphaIn->Reset();
    m_FlashPlaneAlphaOut->Stop(kOutGroup);
    m_FlashCircle->SetActive(false);
    m_FlashPlaneAlphaIn->Play(true, kInGroup);
}

}  // namespace tw

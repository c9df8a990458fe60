/*
 * Plays a main clip with an optional one blended over it, and reports itself finished when the
 * main clip stops or removal was asked for.
 */
#include "game/effects/runtime/AnimEffectBase.h"

#include "engine/anim/Animation.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(AnimEffectBase) {
    SETTINGS(m_keepTransform, m_Sprites);
}

void AnimEffectBase::Awake() {
    m_ThisAnimation = Object()->GetComponentInChildren<Animation>();
    // Taken before Start, which puts the object back here if it was moved in between.
    m_localPos = Object()->LocalPosition();
    m_localScale = Object()->LocalScale();
}

void AnimEffectBase::Start() {
    if (!m_keepTransform) {
        Object()->SetLocalPosition(m_localPos);
        Object()->SetLocalScale(m_localScale);
    }
    Activate();
}

void AnimEffectBase::Play(std::string_view mainAnim, std::string_view subAnim) {
    m_animStat = m_ThisAnimation->State(mainAnim);
    m_ThisAnimation->Play(mainAnim);
    if (!subAnim.empty()) m_ThisAnimation->Blend(subAnim, 1, 0);
    isPlay = true;
}

void AnimEffectBase::Deactivate() {
    if (m_ThisAnimation) m_ThisAnimation->Stop();
    killRequest = true;
}

bool AnimEffectBase::finished() const {
    // An effect that never played a clip finishes only through killRequest.
    return killRequest || (m_animStat && isPlay && !m_animStat->IsRunning());
}

}  // namespace tw

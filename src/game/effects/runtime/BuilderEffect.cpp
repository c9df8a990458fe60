/*
 * Runs an effect's single builder through its life: Awake builds it and settles whether the effect
 * can play, Update requests, steps and ends plays, and Dest releases it. The effect and the
 * builder each keep an alive flag, and Update brings them together by calling KillRequest once the
 * builder has died.
 */
#include "game/effects/runtime/BuilderEffect.h"

#include "game/effects/runtime/EffectMeshRenderer.h"
#include "game/effects/runtime/EffectPrimBase.h"

namespace tw {

DEFINE_COMPONENT(BuilderEffect) {
    SETTINGS(m_effectRenderer, m_material, m_isAutoResume);
}

void BuilderEffect::Awake() {
    // A rule that the builder could not use draws nothing at all, rather than failing in the middle of a play.
    std::vector<std::string> problems;
    ValidateBuilder(problems);
    m_broken = !problems.empty() || !ConstructBuilder(FindRenderers(m_material));
    FindLocatorComponentsAndSetting();
    if (std::ssize(m_transLocator) < GetLocatorCount()) m_broken = true;
}

void BuilderEffect::Update() {
    if (m_isAutoResume || IsActive()) Request();
    if (!IsAlive()) return;
    StepBuilder();
    if (!Builder().IsAlive()) KillRequest();
}

bool BuilderEffect::Request() {
    // Tested before Pose, which may read a locator that a broken effect lacks.
    if (m_broken) return false;
    Pose();
    const bool accepted = Builder().Request();
    if (accepted) m_isAlive = true;
    return accepted;
}

bool BuilderEffect::KillRequest() {
    // A continuous effect keeps its switch, so while active it requests again on the next frame.
    if (IsOneShotType()) m_isActive = false;
    if (!IsAlive()) return false;
    m_isAlive = false;
    Builder().Kill();
    return true;
}

bool BuilderEffect::Kill() {
    KillRequest();
    return EffectBase::Kill();
}

void BuilderEffect::Dest() {
    RenderersDestroy(m_effectRenderer);
    DestBuilder();
}

void BuilderEffect::Validate(std::vector<std::string>& problems) const {
    EffectBase::Validate(problems);
    ValidateMaterials(m_material, problems);
    ValidateBuilder(problems);
}

}  // namespace tw

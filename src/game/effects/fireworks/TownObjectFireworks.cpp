/*
 * Makes one rocket from the template in the first update, resizes it for the town and, from the
 * next update on, asks it for a new launch whenever it is not alive. Each of those updates then
 * copies the rocket's burst record into the child light. Enabling, disabling and destroying all
 * kill the rocket, so no flight carries over from before the object was hidden.
 */
#include "game/effects/fireworks/TownObjectFireworks.h"

#include "engine/Scenes.h"
#include "game/effects/fireworks/EffectDirection_SkyRocketBase.h"
#include "game/effects/fireworks/PointLight.h"

namespace tw {
namespace {

/// The town's sizes, which the template's own give way to.
void FitToTown(EffectDirection_SkyRocketBase::Rule& rule) {
    rule.birthRange = {0.8f, 0, 0};
    rule.burstHeight = {0.6f, 0.8f};
    for (const auto& tail : rule.tailRule) {
        tail->ragLevel = 0.08f;
        tail->flashWidth = 0.02f;
        tail->flashHeight = 0.02f;
        tail->lineWidth = 0.016f;
    }
    for (const auto& burst : rule.fireworksRule) {
        burst->basicSize = 0.64f;
        for (auto& layer : burst->layerOption) layer.ptclScale = 0.06f;
    }
}

/// A light reaches ten times the burst's size.
constexpr float kRangePerSize = 10;

}  // namespace

DEFINE_COMPONENT(TownObjectFireworks) {
    SETTINGS(m_template);
}

void TownObjectFireworks::Awake() {
    // Inactive children count too, so a light that starts out hidden is still found.
    m_burstPointLight = Object()->GetComponentInChildren<PointLight>(Search::IncludeInactive);
    if (!m_burstPointLight) return;
    m_burstPointLightTransform = m_burstPointLight->Object();
    m_burstPointLight->SetOn(false);
}

void TownObjectFireworks::Initialize() {
    // Set before the attempt, so a missing template or rocket is not tried for again every frame.
    m_isInitialized = true;
    if (!m_template) return;
    const Ref<SceneObject> rocket = m_template->Instantiate(Object());
    if (!rocket) return;
    rocket->SetLocalPosition(Vector3(0));
    m_skyRocketBase = rocket->GetComponent<EffectDirection_SkyRocketBase>();
    if (m_skyRocketBase && !m_skyRocketBase->IsBroken()) FitToTown(m_skyRocketBase->GetRule());
}

void TownObjectFireworks::Update() {
    if (!m_isInitialized) return Initialize();
    if (!m_skyRocketBase) return;
    if (!m_skyRocketBase->IsAlive()) m_skyRocketBase->Request();
    LightTheTown();
}

void TownObjectFireworks::LightTheTown() {
    if (!m_burstPointLight) return;
    const EffectDirection_SkyRocketBase::BurstParam& burst = m_skyRocketBase->GetBurst();
    if (!burst.isAlive) return m_burstPointLight->SetOn(false);
    const float rate = burst.lifeSpanRate;
    if (rate <= 0) return;
    m_burstPointLightTransform->SetPosition(burst.pos);
    // A burst of size 0.64 gives a range of 6.4.
    m_burstPointLight->SetRange(burst.size * kRangePerSize);
    m_burstPointLight->SetColor(burst.flashColor);
    // Full until half the record's life is gone, then falling: rate 0.25 gives 0.5, times the
    // flash colour's alpha.
    m_burstPointLight->SetIntensity(std::min(1.0f, 2 * rate) * burst.flashColor.a);
    m_burstPointLight->SetOn(true);
}

void TownObjectFireworks::OnEnable() {
    // The first enabling comes before the rocket exists, as only Update makes it.
    if (!m_skyRocketBase) return;
    m_skyRocketBase->Kill();
    m_skyRocketBase->Activate();
}

void TownObjectFireworks::OnDisable() {
    if (m_skyRocketBase) m_skyRocketBase->Kill();
    if (m_burstPointLight) m_burstPointLight->SetOn(false);
}

void TownObjectFireworks::OnDestroy() {
    if (!m_skyRocketBase) return;
    m_skyRocketBase->Kill();
    m_skyRocketBase->Dest();
}

}  // namespace tw

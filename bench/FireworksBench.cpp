// Five of the town's rockets in the air at once, each launched again as soon as it has died, with their shared mesh
// sent: a frame must take a small share of the reference work's time and, once they are all flying, allocate nothing.
#include <atomic>
#include <memory>
#include <vector>

#include "Budget.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "game/core/CameraMaster.h"
#include "game/effects/fireworks/EffectDirection_SkyRocketBase.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

// The counter of EffectsBench.cpp.
extern std::atomic<bool> s_counting;
extern std::atomic<long> s_allocations;

namespace tw {
namespace {

constexpr int kRockets = 5;
/// Long enough for every rocket to have risen, burst and been launched again.
constexpr int kWarmFrames = 150;

using Rocket = EffectDirection_SkyRocketBase_Builder;

/// The town's rule: a tail and a burst of four layers at the town's sizes.
std::shared_ptr<Rocket::Rule> TownRule() {
    const auto picture = std::make_shared<UVRect>(0, 0, 1, 1);
    auto tail = std::make_shared<EffectDirection_SkyRocketTail_Builder::Rule>();
    *tail = {.lifeSpanSec = 1.1F,
             .ragLevel = 0.08F,
             .flashWidth = 0.02F,
             .flashHeight = 0.02F,
             .lineWidth = 0.016F,
             .flashUVRect = {picture},
             .flashColor = {ColorSet{Color::White()}},
             .lineUVRect = picture,
             .lineColor = Color::White()};
    auto burst = std::make_shared<EffectDirection_SkyRocketMultiLayer_Builder::Rule>();
    burst->basicSize = 0.64F;
    burst->lifeSpanSec = 1.8F;
    burst->colorScale = {Color::White()};
    for (int i = 0; i < 4; ++i) {
        burst->layerOption.push_back({.ptclScale = 0.06F,
                                      .isBlink = i == 3,
                                      .blinkSpanSec = {0.08F, 0.14F},
                                      .color = {ColorSet{Color::White()}},
                                      .uvRect = {picture}});
    }
    auto rule = std::make_shared<Rocket::Rule>();
    rule->birthRange = {0.8F, 0, 0};
    rule->birthAngle = {-6, 6};
    rule->burstHeight = {0.6F, 0.8F};
    rule->tailRule = {tail};
    rule->fireworksRule = {burst};
    return rule;
}

class Sky {
public:
    Sky() {
        const auto eye = SceneObject::Create("Eye");
        eye->SetPosition({0, 0, -2});
        const auto master = SceneObject::Create("Cameras")->AddComponent<CameraMaster>();
        master->m_CameraMid = eye->AddComponent<Camera>();
        m_renderer = SceneObject::Create("Mesh")->AddComponent<EffectMeshAutoUpdateRenderer>();
        const auto rule = TownRule();
        const Rocket::InitParam counts(4, {36, 48, 60, 72}, 4, 16, 16);
        for (int i = 0; i < kRockets; ++i) {
            auto& rocket = *m_rockets.emplace_back(std::make_unique<Rocket>());
            rocket.Construct(EffectRenderers{m_renderer}, EffectRenderers{m_renderer}, counts);
            rocket.SetRule(rule);
            rocket.SetPos({static_cast<float>(i) * 0.3F - 0.6F, -0.5F, 0});
        }
    }

    void Frame() {
        Time::Advance(Time::kFrameSeconds);
        for (const auto& rocket : m_rockets) {
            if (!rocket->IsAlive()) rocket->Request();
            rocket->Update();
        }
        m_renderer->UpdateBuffer();
    }

private:
    Ref<EffectMeshRenderer> m_renderer;
    std::vector<std::unique_ptr<Rocket>> m_rockets;
};

Sky& Warm() {
    static Sky sky;
    for (int frame = 0; frame < kWarmFrames; ++frame) sky.Frame();
    return sky;
}

/// A frame against the fixed reference work, so that the budget holds on a faster or busier machine: a third above
/// the worst of ten runs (0.89; the same code that once gave 0.59 at worst gives 0.53 to 0.89 on a later machine).
BUDGET(FireworksFiveFrameOverReference, "ratio", 1.18) {
    Sky& sky = Warm();
    return InTurns([&] { sky.Frame(); }, ReferenceWork).ratio;
}

BUDGET(FireworksFiveSteadyAllocations, "allocations", 0) {
    Sky& sky = Warm();
    s_allocations = 0;
    s_counting = true;
    for (int frame = 0; frame < kWarmFrames; ++frame) sky.Frame();
    s_counting = false;
    return static_cast<double>(s_allocations);
}

}  // namespace
}  // namespace tw

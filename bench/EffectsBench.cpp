// The particles of a busy battle: a system that keeps 5,000 alive, born and dying every frame. A frame's simulation
// must take little of the frame and, once the system is full, allocate nothing.
#include <atomic>
#include <cstdlib>
#include <new>

#include "Budget.h"
#include "engine/World.h"
#include "engine/particles/ParticleSystem.h"

// The allocation counter, which the other benchmarks of effects read too.
std::atomic<bool> s_counting = false;
std::atomic<long> s_allocations = 0;

// Counts the allocations of the whole program while a measure asks for it. The compiler cannot see that these new and
// delete are a pair built on malloc and free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (s_counting) ++s_allocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace tw {
namespace {

constexpr int kLive = 5000;
constexpr float kLifetime = 2;
constexpr int kSteadyFrames = 90;

/// A full system in its steady state.
Ref<ParticleSystem> BusySystem() {
    const Ref<SceneObject> object = SceneObject::Create("Sparks");
    object->SetActive(false);
    const auto system = object->AddComponent<ParticleSystem>();
    system->SetMaxParticles(kLive);
    system->SetStartLifetime(kLifetime);
    system->SetRateOverTime(kLive / kLifetime);
    system->SetStartSpeed(2);
    system->SetGravityModifier(0.3f);
    object->SetActive(true);
    for (int frame = 0; frame < kSteadyFrames; ++frame) system->Simulate(Time::kFrameSeconds);
    return system;
}

BUDGET(ParticleFrame5000, "ms", 2) {
    const Ref<ParticleSystem> system = BusySystem();
    return Milliseconds([&] { system->Simulate(Time::kFrameSeconds); }, 61);
}

BUDGET(ParticleSteadyAllocations, "allocations", 0) {
    const Ref<ParticleSystem> system = BusySystem();
    s_allocations = 0;
    s_counting = true;
    for (int frame = 0; frame < kSteadyFrames; ++frame) system->Simulate(Time::kFrameSeconds);
    s_counting = false;
    return static_cast<double>(s_allocations);
}

}  // namespace
}  // namespace tw

#include "engine/render/Camera.h"
#include "game/core/CameraMaster.h"
#include "game/effects/runtime/EffectEasyParticle_Base_Builder.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {
namespace {

/// The game's own particles: 5,000 camera-facing quads, stepped, laid out and sent to their shared mesh.
BUDGET(EasyParticleFrame5000, "ms", 2) {
    const auto eye = SceneObject::Create("Eye");
    eye->SetPosition({0, 0, -10});
    const auto master = SceneObject::Create("Cameras")->AddComponent<CameraMaster>();
    master->m_CameraMid = eye->AddComponent<Camera>();
    const Ref<EffectMeshRenderer> renderer = SceneObject::Create("Mesh")->AddComponent<EffectMeshAutoUpdateRenderer>();

    auto rule = std::make_shared<EffectEasyParticleRule>();
    rule->birthRate = 1.0f / 60;
    rule->birthAngle = {0, 60};
    rule->birthWidth = rule->birthHeight = {0.1f, 0.2f};
    rule->deadWidth = rule->deadHeight = {0.02f, 0.05f};
    rule->velocty = {1, 3};
    rule->gravity = {2, 4};
    rule->accelerationRate = {-0.2f, 0};
    rule->rotSpeed = RangeF{-90, 90};
    rule->lifeSpanSec = {100, 100};
    rule->color = {ColorSet{Color::White(), Color::Clear()}};
    rule->UV = {std::make_shared<UVRect>(0, 0, 1, 1)};

    static EffectEasyParticle_Base_Builder builder;
    builder.Construct({renderer}, {.m_particleCount = kLive});
    builder.SetRule(rule);
    while (builder.Request() &&
           std::ranges::count_if(builder.Params(), [](const auto& p) { return p.lifeSpanRate > 0; }) < kLive) {
    }
    World::Step();
    return Milliseconds(
        [&] {
            builder.Update();
            renderer->UpdateBuffer();
        },
        31);
}

}  // namespace
}  // namespace tw

#include "engine/Scenes.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "game/battle/effect/skill/BattleSkillArmy.h"
#include "game/battle/effect/skill/BattleSkillHomingLaser.h"

namespace tw {
namespace {

constexpr int kLaserTargets = 30;

/// The heaviest skill animation of the board: the homing laser of the short form steering thirty lasers at once,
/// every live particle read, pulled and written back each frame, and then batched.
class LaserVolley {
public:
    LaserVolley() {
        const Ref<SceneObject> root = Scenes::LoadText("LaserBench", R"(
            <UIRoot name="Board" layer="16"><Object name="Effects"/></UIRoot>)");
        m_effects = root->FindRecursive("Effects");
        Restart();
    }
    ~LaserVolley() { World::Clear(); }

    /// Launches a new volley when the last has struck, so that every frame timed steers lasers in flight.
    void Keep() {
        if (m_clock > 0.6f) Restart();
    }
    void Frame() {
        World::Step();
        m_clock += Time::kFrameSeconds;
        DrawList list;
        Renderer::DrawAll(list);
    }

private:
    void Restart() {
        if (m_laser) m_laser->Object()->Destroy();
        const std::shared_ptr<Template> source = Template::Load("BattleSkillHomingLaser");
        m_laser = source->Instantiate(m_effects)->GetComponent<BattleSkillHomingLaser>();
        std::vector<BattleSkillHomingLaser::Target> targets;
        for (int i = 0; i < kLaserTargets; ++i)
            targets.push_back(
                {.point = {-1.5f + 0.1f * static_cast<float>(i), -0.6f + 0.04f * static_cast<float>(i % 7), 0}});
        BattleSkillParam::Element skill;
        skill.m_AttackNum = 1;
        skill.m_EffectColor = BattleSkillParam::eEffectColor::Blue;
        m_laser->SetParam({0, 0.3f, 0}, &skill, 1, targets, 0);
        // Into the flight, when every laser is out and full.
        for (int frame = 0; frame < 12; ++frame) World::Step();
        m_clock = 0;
    }

    Ref<SceneObject> m_effects;
    Ref<BattleSkillHomingLaser> m_laser;
    float m_clock = 0;
};

/// Thirty lasers over the reference work: a third above the worst of ten runs (1.37).
BUDGET(SkillHomingLaserFrameOverReference, "ratio", 1.83) {
    LaserVolley volley;
    return InTurns([&] { volley.Frame(); }, ReferenceWork, [&] { volley.Keep(); }).ratio;
}

/// Steering the lasers in flight allocates nothing once their particles are out.
BUDGET(SkillHomingLaserSteadyAllocations, "allocations", 0) {
    LaserVolley volley;
    s_allocations = 0;
    s_counting = true;
    for (int frame = 0; frame < 8; ++frame) World::Step();
    s_counting = false;
    return static_cast<double>(s_allocations);
}

/// The heaviest of the animations that rewrite their particles by code: the army's charge, whose every soldier takes
/// its depth from its height each frame, at its fullest, and batched.
class ArmyCharge {
public:
    ArmyCharge() {
        const Ref<SceneObject> root = Scenes::LoadText("ArmyBench", R"(
            <UIRoot name="Board" layer="16"><Object name="Effects"/></UIRoot>)");
        const std::shared_ptr<Template> source = Template::Load("BattleSkillKingsArmy");
        m_army = source->Instantiate(root->FindRecursive("Effects"))->GetComponent<BattleSkillKingsArmy>();
        BattleSkillParam::Element skill;
        skill.m_EffectColor = BattleSkillParam::eEffectColor::Red;
        m_army->SetParams({0, 0, 0}, &skill, nullptr, {0, 0});
        // Until the field is full of soldiers.
        for (int frame = 0; frame < 75; ++frame) World::Step();
    }
    ~ArmyCharge() { World::Clear(); }

    void Frame() {
        World::Step();
        DrawList list;
        Renderer::DrawAll(list);
    }

private:
    Ref<BattleSkillKingsArmy> m_army;
};

/// The army's charge over the reference work: a third above the worst of ten runs (0.177).
BUDGET(SkillKingsArmyFrameOverReference, "ratio", 0.24) {
    ArmyCharge army;
    return InTurns([&] { army.Frame(); }, ReferenceWork).ratio;
}

}  // namespace
}  // namespace tw

// Twenty effects of the catalogue playing at once, of ten kinds, requested and stepped every frame as their effect
// objects do, with their shared mesh sent: a frame's logic must take little of the frame and, once they are all
// playing, allocate nothing.
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "Budget.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "game/core/CameraMaster.h"
#include "game/effects/catalogue/EffectConcentrateRay.h"
#include "game/effects/catalogue/EffectLightning.h"
#include "game/effects/catalogue/EffectRipple.h"
#include "game/effects/catalogue/EffectShockwave.h"
#include "game/effects/catalogue/EffectSlash.h"
#include "game/effects/catalogue/EffectSmokeTracer.h"
#include "game/effects/catalogue/EffectSparkLine.h"
#include "game/effects/catalogue/EffectWhirlwind.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

// The counter of EffectsBench.cpp.
extern std::atomic<bool> s_counting;
extern std::atomic<long> s_allocations;

namespace tw {
namespace {

// AddOfEachKind makes ten builders, so two rounds give the twenty.
constexpr int kEach = 2;
// At 30 frames a second this is three seconds, three times the longest life span set in the rules
// below, so effects have been born and have died before anything is measured. The allocation count
// runs over the same number of frames.
constexpr int kWarmFrames = 90;

std::shared_ptr<UVRect> Whole() {
    return std::make_shared<UVRect>(0, 0, 1, 1);
}

/// The twenty builders, each with what a frame does to it.
class Playing {
public:
    // The renderer has to exist before AddOfEachKind runs, since Renderers() hands it to each
    // builder's Construct. The camera sits at z = -2, looking on effects placed around z = 0, and
    // is entered in the CameraMaster before the first frame. The two rounds pass x = 0 and x =
    // 0.3, which the slash and the straight lightning use for their places; the other kinds ignore
    // it.
    Playing() {
        const auto eye = SceneObject::Create("Eye");
        eye->SetPosition({0, 0, -2});
        const auto master = SceneObject::Create("Cameras")->AddComponent<CameraMaster>();
        master->m_CameraMid = eye->AddComponent<Camera>();
        m_renderer = SceneObject::Create("Mesh")->AddComponent<EffectMeshAutoUpdateRenderer>();
        for (int i = 0; i < kEach; ++i) AddOfEachKind(static_cast<float>(i) * 0.3F);
    }

    // The order matters: the clock moves first, so that every builder's Update sees the new time,
    // and the shared mesh is sent once, after all the steps. The World is not stepped here, which
    // is why the clock and the buffer are driven by hand.
    void Frame() {
        Time::Advance(Time::kFrameSeconds);
        for (auto& step : m_steps) step();
        m_renderer->UpdateBuffer();
    }

    size_t Count() const { return m_steps.size(); }

private:
    // Makes a builder and stores the work that a frame does on it. The stored function holds the
    // shared pointer, so the builder lives as long as its entry in m_steps, and the returned
    // reference stays good when that vector grows, because the functions move and the builder does
    // not. The caller must still call Construct and SetRule on the result before the first Frame.
    // Builder is named at each call because it cannot be deduced from a lambda.
    template <class Builder>
    Builder& Keep(std::function<void(Builder&)> step) {
        auto builder = std::make_shared<Builder>();
        m_steps.push_back([builder, step] { step(*builder); });
        return *builder;
    }
    EffectRenderers Renderers() const { return {m_renderer}; }

    // Each block follows one pattern: fill a rule, Keep a builder with its step, Construct it on
    // the shared renderer, then give it the rule. Every builder gets a rule object of its own, so
    // changing one leaves the other round's builder alone.
    void AddOfEachKind(float x) {
        auto slashRule = std::make_shared<EffectSlashBuilder::Rule>();
        *slashRule = {.radiusIn = 0.2F, .radiusOut = 0.4F, .deadAngle = 180, .UV = Whole(), .lifeSpanSec = 0.5F};
        auto& slash = Keep<EffectSlashBuilder>([](EffectSlashBuilder& b) {
            // The slash is requested again only once it is no longer alive; the other nine kinds
            // are requested on every frame.
            if (!b.IsAlive()) b.Request();
            b.Update();
        });
        slash.Construct(Renderers(), EffectSlashBuilder::InitParam(2, 33));
        slash.SetRule(slashRule);
        slash.SetPos({x, 0, 0});

        auto sphereRule = std::make_shared<SphereShockwaveRule>();
        sphereRule->deadAngle = 90;
        sphereRule->radius = 0.3F;
        sphereRule->length = 0.2F;
        sphereRule->lifeSpanSec = 1;
        sphereRule->uv = Whole();
        auto& sphere = Keep<EffectSphereShockwaveBuilder>([](auto& b) {
            b.Request();
            b.Update();
        });
        sphere.Construct(Renderers(), {4, 33});
        sphere.SetRule(sphereRule);

        auto smokeRule = std::make_shared<SmokeTracerRule>();
        // One range serves for both birth and death.
        smokeRule->birthSize = smokeRule->deadSize = {0.05F, 0.1F};
        smokeRule->speed = {0.1F, 0.2F};
        smokeRule->rotSpeed = RangeF{-90, 90};
        smokeRule->lifeSpanSec = 1;
        smokeRule->color = {ColorSet{Color::White()}};
        smokeRule->UV = {Whole()};
        auto& smoke = Keep<EffectSmokeTracerBuilder>([](auto& b) {
            b.Request();
            b.Update();
        });
        smoke.Construct(Renderers(), EffectSmokeTracerBuilder::InitParam(16));
        smoke.SetRule(smokeRule);

        auto sparkRule = std::make_shared<SparkLineRule>();
        sparkRule->birthRate = 0.1F;
        sparkRule->birthRotRange = {0, 40};
        sparkRule->width = {0.01F, 0.02F};
        sparkRule->velocity = {0.5F, 1};
        sparkRule->velocityDif = {0.3F, 0.5F};
        sparkRule->gravity = {1, 2};
        sparkRule->lifeSpanSec = {0.4F, 0.7F};
        sparkRule->uv = {Whole()};
        sparkRule->color = {ColorSet{Color::White()}};
        auto& spark = Keep<EffectSparkLineBuilder>([](auto& b) {
            b.Request();
            b.Update();
        });
        spark.Construct(Renderers(), SparkLineInitParam(40));
        spark.SetRule(sparkRule);

        auto flatRule = std::make_shared<SparkLine2DRule>();
        flatRule->birthRate = 0.1F;
        flatRule->width = {0.01F, 0.02F};
        flatRule->velocity = {0.4F, 0.7F};
        flatRule->velocityDif = {0.3F, 0.4F};
        flatRule->lifeSpanSec = {0.4F, 0.6F};
        flatRule->uv = {Whole()};
        flatRule->color = {ColorSet{Color::White()}};
        auto& flat = Keep<EffectSparkLine2DBuilder>([](auto& b) {
            b.Request();
            b.Update();
        });
        flat.Construct(Renderers(), SparkLineInitParam(36));
        flat.SetRule(flatRule);

        auto windRule = std::make_shared<EffectWhirlwindBuilder::Rule>();
        windRule->birthRate = 0.125F;
        windRule->windLengthRate = 0.5F;
        windRule->birthTopRadiusRange = windRule->deadTopRadiusRange = {0.2F, 0.3F};
        windRule->birthRotateSpeed = windRule->deadRotateSpeed = {180, 360};
        windRule->lifeSpanSec = {0.7F, 1};
        windRule->uv = {Whole()};
        windRule->color = {ColorSet{Color::White()}};
        windRule->replaceYZFlg = true;
        auto& wind = Keep<EffectWhirlwindBuilder>([](auto& b) {
            b.Request();
            b.Update();
        });
        wind.Construct(Renderers(), {8, 17});
        wind.SetRule(windRule);

        auto lineRule = std::make_shared<EffectLightningLineBuilder::Rule>();
        lineRule->cpUpdateTimingSec = 0.3F;
        lineRule->zzUpdateTimingSec = {0.2F, 0.3F};
        lineRule->widthRange = {0.01F, 0.02F};
        lineRule->controlPointRange = {0.03F, 0.08F};
        lineRule->zigzagRange = {0.01F, 0.04F};
        lineRule->fadeSpeed = 0.25F;
        lineRule->uvRect = lineRule->flashUVRect = {Whole()};
        lineRule->color = lineRule->flashColor = {ColorSet{Color::White()}};
        // The step captures the points without using them and m_paths holds them as well, so the
        // vector passed to SetPath is still there whenever the step runs, whether or not the
        // builder keeps its own copy.
        auto path =
            std::make_shared<std::vector<Vector3>>(std::vector<Vector3>{{-0.3F, 0, 0}, {0, 0.2F, 0}, {0.3F, 0, 0}});
        auto& line = Keep<EffectLightningLineBuilder>([path](auto& b) {
            b.Request();
            b.Update();
        });
        line.Construct(Renderers(), {2, 16, 3, 2, true});
        line.SetRule(lineRule);
        line.SetPath(*path);
        m_paths.push_back(path);

        auto boltRule = std::make_shared<EffectStraightLightningBuilder::Rule>();
        boltRule->updateFrameTiming = 0.12F;
        boltRule->widthRange = {0.008F, 0.016F};
        boltRule->zigzagRange = {0.01F, 0.05F};
        boltRule->startPointFixFlg = boltRule->endPointFixFlg = true;
        boltRule->fadeFlg = true;
        boltRule->flashWidthScale = 4;
        boltRule->UV = {Whole()};
        boltRule->color = boltRule->flashColor = {ColorSet{Color::White()}};
        // x is captured by value because the step runs long after this call has returned. The ends
        // are set again on every frame, ahead of the request: for x = 0.3 the bolt runs from (0.1,
        // 0.1) to (0.5, -0.1).
        auto& bolt = Keep<EffectStraightLightningBuilder>([x](auto& b) {
            b.SetPos({x - 0.2F, 0.1F, 0}, {x + 0.2F, -0.1F, 0});
            b.Request();
            b.Update();
        });
        bolt.Construct(Renderers(), {3, 10, true});
        bolt.SetRule(boltRule);

        auto rippleRule = std::make_shared<RippleRule>();
        rippleRule->birthRate = 0.04F;
        rippleRule->birthRadius = {0.01F, 0.02F};
        rippleRule->deadRadius = {0.16F, 0.2F};
        rippleRule->lifeSpanSec = {0.8F, 1};
        rippleRule->uv = {Whole()};
        rippleRule->color = {ColorSet{Color::White()}};
        auto& ripple = Keep<EffectBillboardRippleBuilder>([](auto& b) {
            b.Request();
            b.Update();
        });
        ripple.Construct(Renderers(), RippleInitParam(5));
        ripple.SetRule(rippleRule);

        auto rayRule = std::make_shared<ConcentrateRay2DRule>();
        rayRule->birthRate = 0.07F;
        rayRule->insideRadiusRange = {0.06F, 0.09F};
        rayRule->outsideRadiusRange = {0.22F, 0.3F};
        rayRule->insideWidthRange = {0.01F, 0.016F};
        rayRule->outsideWidthRange = {0.002F, 0.004F};
        rayRule->rotateSpeed = {-10, 10};
        rayRule->lifeSpanSec = {0.4F, 0.7F};
        rayRule->uv = {Whole()};
        rayRule->color = {Color::White()};
        auto& ray = Keep<EffectConcentrateRay2DBuilder>([](auto& b) {
            b.Request();
            b.Update();
        });
        ray.Construct(Renderers(), {28, 1});
        ray.SetRule(rayRule);
    }

    // Shared by all the builders, so that one UpdateBuffer a frame covers them all.
    Ref<EffectMeshRenderer> m_renderer;
    // Owns the builders through the captured pointers and runs them in the order in which they
    // were added.
    std::vector<std::function<void()>> m_steps;
    std::vector<std::shared_ptr<std::vector<Vector3>>> m_paths;
};

// The static is built on the first call, inside the process of the budget that asks for it, and
// not while the program starts. It outlives the call, so the reference stays valid. A second call
// in the same process would not start afresh but play another 90 frames on the same effects.
Playing& Warm() {
    static Playing playing;
    for (int frame = 0; frame < kWarmFrames; ++frame) playing.Frame();
    return playing;
}

BUDGET(CatalogueTwentyFrame, "ms", 2) {
    Playing& playing = Warm();
    // Each run is one frame, and the effects go on from where the last run left them. The 61 timed
    // frames span about two seconds at 30 a second, so the median is taken over births and deaths
    // alike and not over one moment of the effects.
    return Milliseconds([&] { playing.Frame(); }, 61);
}

/// The same frame against the fixed reference work, so that the budget holds on a faster or busier machine: a third
/// above the worst of ten runs on an idle machine where the ratio stands highest (0.834; the float work of the effects
/// weighs differently against the reference's sorting and allocation from one processor to another).
BUDGET(CatalogueTwentyFrameOverReference, "ratio", 1.12) {
    Playing& playing = Warm();
    // The reference work touches neither the clock nor the builders, so the effects advance by
    // exactly one frame in each pair.
    return InTurns([&] { playing.Frame(); }, ReferenceWork).ratio;
}

BUDGET(CatalogueTwentySteadyAllocations, "allocations", 0) {
    Playing& playing = Warm();
    // Reset after the warm-up, so that building the effects and the first growth of their storage
    // are left out.
    s_allocations = 0;
    s_counting = true;
    for (int frame = 0; frame < kWarmFrames; ++frame) playing.Frame();
    s_counting = false;
    // This is the total over the 90 frames, not an average, so with a limit of 0 a single
    // allocation in any of them misses the budget.
    return static_cast<double>(s_allocations);
}

}  // namespace
}  // namespace tw

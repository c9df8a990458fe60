#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "game/castle/effects/CastleBuildingEffectManager.h"
#include "game/castle/effects/CastleDestructEffect.h"
#include "game/castle/effects/CastleMigratoryBirds.h"
#include "game/castle/effects/GetEstateDirection.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using eAnim = GetEstateDirection::eAnim;

/// The town's pictures draw in this queue, its buttons and panels in the default one: what flies over the town lies
/// between the two.
constexpr int kTownPictures = 2900;

/// The queues of what the renderers draw this frame, seen by a camera of the town's layer.
std::vector<int> DrawnQueues() {
    const Ref<SceneObject> camera = Scenes::LoadText("Camera", R"(<Camera name="TownCamera" layers="21"/>)");
    DrawList list;
    Renderer::DrawAll(list);
    std::vector<int> queues;
    for (const DrawList::Item& item : list.Items()) queues.push_back(item.queue);
    camera->DestroyNow();
    return queues;
}

class TownPresentations : public testing::Test {
protected:
    ~TownPresentations() override { World::Clear(); }

    static void Run(int frames) {
        for (; frames > 0; --frames) World::Step();
    }

    /// A flight with six particles between two points, as the town's scene has twenty.
    static Ref<GetEstateDirection> MakeFlight() {
        const Ref<SceneObject> root = Scenes::LoadText("Flight", R"(
            <Object name="GetEstate" script="GetEstateDirection" param="60 110 70">
              <Object name="Departure" bind="m_DeprTrans"/>
              <Object name="Destination" bind="m_DestTrans" at="-1.3 0.9 0"/>
              <Repeat count="6">
                <Sprite name="P{i}" bind="m_ParticleArray" size="48 48" script="GetEstateDirectionParticle"
                        active="false"/>
              </Repeat>
              <Repeat each="Ryo, Kome" as="n">
                <Object name="{item}Num" bind="m_{item}NumObject" active="false">
                  <Label name="Label" bind="m_Label{item}Num">+0</Label>
                </Object>
              </Repeat>
            </Object>)");
        return root->GetComponent<GetEstateDirection>();
    }

    static std::vector<Ref<GetEstateDirectionParticle>> Particles(const GetEstateDirection& flight) {
        return flight.Object()->GetComponentsInChildren<GetEstateDirectionParticle>(Search::IncludeInactive);
    }
};

TEST_F(TownPresentations, ASmokeIsScaledForTheBuildingAndStandsBelowItsPosition) {
    const Ref<SceneObject> object = Scenes::LoadText("Effects", R"(
        <Object name="BuildingEffects" script="CastleBuildingEffectManager" smokeTemplate="CastleSmoke"/>)");
    const Ref<CastleBuildingEffectManager> manager = CastleBuildingEffectManager::Instance();
    ASSERT_TRUE(manager);
    Ref<CastleDestructEffect> smoke;
    const int handle = manager->BuildingDestructEffect(smoke, {1, 2, 0}, Vector3(1), {2, 2, 0});
    ASSERT_TRUE(smoke);
    EXPECT_GT(handle, 0);
    EXPECT_NEAR(smoke->Root()->LocalScale().x, 0.4f, 1e-6);
    EXPECT_NEAR(smoke->Object()->LocalPosition().x, 1, 1e-6);
    EXPECT_NEAR(smoke->Object()->LocalPosition().y, 2 + 0.1f - 60, 1e-4) << "0.1 up, then 60 units down";
    EXPECT_EQ(smoke->Object()->Layer(), CastleBuildingEffectManager::SMOKE_LAYER);

    // It takes its pictures, plays once started, steps through the frames and asks to end after half a second.
    Run(1);
    smoke->StartEffect();
    for (int frame = 0; frame < Time::kFramesPerSecond && smoke->GetState() != CastleDestructEffect::eState::Idle;
         ++frame) {
        Run(1);
    }
    EXPECT_EQ(smoke->GetState(), CastleDestructEffect::eState::Idle);
    EXPECT_GE(smoke->GetSpriteIndex(), 3);
    EXPECT_FLOAT_EQ(smoke->GetEffectDuration(), CastleDestructEffect::SECOND_WAVE_DURATION);
    // The grit, drawn in the smoke's picture, stays under the town's buttons.
    const std::vector<int> grit = DrawnQueues();
    ASSERT_FALSE(grit.empty());
    for (const int queue : grit) {
        EXPECT_GT(queue, kTownPictures);
        EXPECT_LT(queue, Material::kDefaultQueue);
    }
    Run(2);
    EXPECT_FALSE(smoke) << "the manager ends a smoke that asked to end";
    (void)object;
}

TEST_F(TownPresentations, ALaunchFliesTheIdleParticlesAndShowsTheAmount) {
    const Ref<GetEstateDirection> flight = MakeFlight();
    const auto particles = Particles(*flight);
    flight->SetDeperturePos({-0.3f, -0.4f, 5});
    flight->Launch(eAnim::eZeni, 10, 5);
    EXPECT_EQ(flight->GetEmitNum(), 6) << "no more than there are";
    const Ref<SceneObject> amount = flight->Object()->Find("RyoNum");
    ASSERT_TRUE(amount->IsActive());
    EXPECT_EQ(amount->Find("Label")->GetComponent<Label>()->Text(), "+5");
    EXPECT_NEAR(amount->Position().x, -0.3f, 1e-6);
    EXPECT_NEAR(amount->Position().z, GetEstateDirection::AMOUNT_Z, 1e-6);
    EXPECT_FALSE(flight->Object()->Find("KomeNum")->IsActive());

    // Three arrive in one frame and the others fly on; then the rest, and the flight is over.
    for (size_t i = 0; i < 3; ++i) particles[i]->ForceKill();
    Run(1);
    EXPECT_EQ(flight->GetKilledAnimList().size(), 3u);
    EXPECT_EQ(flight->GetAnswer(), GetEstateDirection::eAnswer::eEnd);
    EXPECT_EQ(flight->GetAnswer(), GetEstateDirection::eAnswer::eNone) << "read once";
    EXPECT_EQ(flight->GetEmitNum(), 3);
    flight->ForceKill();
    Run(1);
    EXPECT_EQ(flight->GetAnswer(), GetEstateDirection::eAnswer::eAllEnd);
    EXPECT_FALSE(flight->IsPlay());
}

TEST_F(TownPresentations, AParticleReachesTheCounterOrArrivesWhenItLeavesTheScreen) {
    const Ref<GetEstateDirection> flight = MakeFlight();
    flight->Launch(eAnim::eKome, 1, 3);
    int frames = 0;
    while (flight->IsPlay() && frames < 10 * Time::kFramesPerSecond) {
        Run(1);
        ++frames;
    }
    // Near the top of the screen, as the counters are: a coin that swings round its counter leaves above it.
    EXPECT_FALSE(flight->IsPlay()) << "it got there";
    EXPECT_GT(frames, 12) << "after its free burst";

    const auto particles = Particles(*flight);
    flight->Launch(eAnim::eKome, 1, 3);
    particles[0]->Object()->SetPosition({0, 1.2f, 0});
    Run(1);
    EXPECT_FALSE(particles[0]->IsAlive()) << "above the screen counts as arrived";
}

TEST_F(TownPresentations, BirdsCrossTheSkyInFlocksOfAnOddNumberNowAndThen) {
    const Ref<SceneObject> object = Scenes::LoadText("Birds", R"(
        <Object name="Birds" script="CastleMigratoryBirds ParticleSystem" particle="Birds" playOnAwake="true"
                rateOverTime="0" startLifetime="60" startSpeed="0" maxParticles="500"/>)");
    const Ref<CastleMigratoryBirds> birds = object->GetComponent<CastleMigratoryBirds>();
    const Ref<ParticleSystem> system = object->GetComponent<ParticleSystem>();
    Run(1);
    const int first = system->particleCount();
    EXPECT_TRUE(first % 2 == 1 && first >= 5 && first <= 13) << first << " birds: a leader and two wings of 2 to 6";
    EXPECT_GE(birds->GetWaitCount(), 25 - Time::kFrameSeconds);
    EXPECT_LE(birds->GetWaitCount(), 45);
    // The first flock leaves from the centre, heading up and to the right.
    const Particle& leader = system->Particles().front();
    EXPECT_NEAR(leader.velocity.x, CastleMigratoryBirds::DIRECTION.x * CastleMigratoryBirds::SPEED, 1e-4);
    Run(2);
    EXPECT_EQ(system->particleCount(), first) << "nothing more until the wait is over";

    // Later flocks never start to the upper right of the centre.
    for (int flock = 0; flock < 8; ++flock) {
        system->Clear();
        birds->start();
        Run(1);  // the first flock again, from the centre
        system->Clear();
        // The next flock comes from a random place once the wait is over.
        for (int frame = 0; frame < 46 * Time::kFramesPerSecond && system->particleCount() == 0; ++frame) Run(1);
        ASSERT_GT(system->particleCount(), 0);
        // The leader may have flown one frame already, up and to the right.
        const Particle& leader = system->Particles().front();
        const Vector3 start = leader.position - leader.velocity * Time::kFrameSeconds;
        EXPECT_FALSE(start.x > 0.01f && start.y > 0.01f) << start.x << ", " << start.y;
    }
}

TEST_F(TownPresentations, TheTownsBirdsFlyOverItsPicturesAndUnderItsButtons) {
    const Ref<SceneObject> object =
        Scenes::LoadText("Birds", R"(<Object name="Town" layer="21"><TownBirds/></Object>)");
    Run(2);
    ASSERT_GT(object->GetComponentInChildren<ParticleSystem>()->particleCount(), 0);
    const std::vector<int> birds = DrawnQueues();
    ASSERT_FALSE(birds.empty());
    for (const int queue : birds) {
        EXPECT_GT(queue, kTownPictures);
        EXPECT_LT(queue, Material::kDefaultQueue);
    }
}

}  // namespace
}  // namespace tw

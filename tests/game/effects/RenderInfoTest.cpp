/*
 * Drives three runtime effect components through real scene objects and reads the results back
 * from the renderers, particles and bones they act on. Most tests build a small scene, let
 * World::Step start and run its components, and then compare the state. RenderInfo is also stepped
 * by hand through FrameUpdate, so each texture step can be checked by itself. All scenes live in
 * the one shared World, which the fixture empties after each test.
 */
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/effects/runtime/AnimationTargetJointInfo.h"
#include "game/effects/runtime/ParticleSystemToParticle.h"
#include "game/effects/runtime/RenderInfo.h"

namespace tw {
namespace {

class RenderInfoTest : public testing::Test {
protected:
    // Objects outlive the test body in the shared World, so without this the next test would step
    // them as well.
    void TearDown() override { World::Clear(); }
};

TEST(RenderInfoNames, MaterialNamesGiveTheirFlags) {
    using Parts = std::array<std::string, 3>;
    // Two underscores separate the parts, while a single one belongs to its part, so "A_B" stays
    // whole.
    EXPECT_EQ(RenderInfo::ParseName("hull__wood__A_B"), (Parts{"hull", "wood", "A_B"}));
    // The suffix that an instanced material carries is dropped, so an instance parses like its
    // source.
    EXPECT_EQ(RenderInfo::ParseName("hull__wood__A (Instance)"), (Parts{"hull", "wood", "A"}));
    EXPECT_EQ(RenderInfo::ParseName("hull__wood"), (Parts{"hull", "wood", ""}));
    // The middle part can't be empty: after "hull" and its separator the remaining "__A" is taken
    // whole as the second part, which leaves no third.
    EXPECT_EQ(RenderInfo::ParseName("hull____A"), (Parts{"hull", "__A", ""}));
    EXPECT_FALSE(RenderInfo::ParseName("hull_wood"));
}

TEST_F(RenderInfoTest, AModelSortsItsMaterialsScalesItsRootAndScrollsItsTextures) {
    // The template's settings, on a live model.
    const Ref<SceneObject> ship =
        Template::FromBytes("Ship", R"(<RenderInfo name="Ship" OffsetY="0.5" Scale="2" AlbedOrder="2100">
          <Set field="m_ScrollInfo[]" MatName="Glass:hull__glass__A" SpeedU="0.3" SpeedV="-0.5"/>
          <Set field="m_TexAnimInfo[]" MatName="Wood:hull__wood"/>
          <Set field="m_TexAnimInfo[0].ElementArray[]" OffsetU="0.1"/>
          <Set field="m_TexAnimInfo[0].ElementArray[]" OffsetU="0.2"/>
          <Set field="m_TexAnimInfo[0].ElementArray[]" OffsetU="0.3"/>
          <MeshRenderer name="Glass"/><MeshRenderer name="Wood"/><MeshRenderer name="Plain"/>
          <Object name="MeshRoot_Ship"/>
        </RenderInfo>)")
            ->Instantiate();
    // Gives each renderer a material of its own. This must come before World::Step, because the
    // queues checked after it follow from these names.
    const auto name = [&](const char* part, const char* material) {
        ship->Find(part)->GetComponent<MeshRenderer>()->SetMaterial(
            std::make_shared<Material>(Material{.name = material}));
    };
    name("Glass", "hull__glass__A");
    name("Wood", "hull__wood");
    name("Plain", "plain");
    World::Step();
    // Fetches the material anew at each call. The step puts an instance in place of the one set
    // above, so a pointer kept from before would show stale values.
    const auto material = [&](const char* part) {
        return ship->Find(part)->GetComponent<MeshRenderer>()->SharedMaterial();
    };
    // The flag A puts Glass at 3000. Wood has no flags and takes AlbedOrder, and "plain" does not
    // parse, so it keeps the default queue.
    EXPECT_EQ(material("Glass")->queue, 3000);
    EXPECT_EQ(material("Wood")->queue, 2100);
    EXPECT_EQ(material("Plain")->queue, Material::kDefaultQueue);
    EXPECT_EQ(material("Glass")->name, "hull__glass__A (Instance)");
    EXPECT_EQ(ship->Find("MeshRoot_Ship")->LocalScale(), Vector3(2));
    // The offset is not multiplied by the scale: 0.5 stays 0.5 on a root scaled by 2.
    EXPECT_EQ(ship->Find("MeshRoot_Ship")->Position(), Vector3(0, 0.5f, 0));

    const auto steps = ship->GetComponent<RenderInfo>();
    // One update adds the whole speed and wraps, keeping the sign: 0.9 + 0.3 = 1.2 becomes 0.2,
    // and -0.8 - 0.5 = -1.3 becomes -0.3.
    material("Glass")->offset = {0.9f, -0.8f};
    steps->FrameUpdate();
    EXPECT_NEAR(material("Glass")->offset.x, 0.2f, 1e-6);
    EXPECT_NEAR(material("Glass")->offset.y, -0.3f, 1e-6);
    // Each fixed step shows the next offset, round and round.
    std::vector<float> shown;
    for (int step = 0; step < 4; ++step) {
        steps->FrameUpdate();
        shown.push_back(material("Wood")->offset.x);
    }
    EXPECT_FLOAT_EQ(shown[3], shown[0]);
    // Updates have already run before this loop, so the cycle may begin at any of its three
    // offsets. Sorting compares the set without fixing the start.
    std::vector<float> cycle(shown.begin(), shown.begin() + 3);
    std::ranges::sort(cycle);
    EXPECT_EQ(cycle, (std::vector<float>{0.1f, 0.2f, 0.3f}));

    // Colour and visibility also reach Plain, whose material name has no parts and no settings.
    steps->SetRenderColor({1, 0, 0, 1});
    EXPECT_EQ(material("Plain")->color, (Color{1, 0, 0, 1}));
    steps->EnableRender(false);
    EXPECT_FALSE(ship->Find("Plain")->GetComponent<MeshRenderer>()->IsEnabled());
}

TEST_F(RenderInfoTest, ABridgeBearsItsParticlesWhereTheTargetsAreAndSteersThem) {
    // With rate and speed at 0 and a life of 100, neither system emits, moves or loses particles
    // by itself, so each change below comes from the script or the test.
    const Ref<SceneObject> sky = Scenes::LoadText("Sky", R"(
        <Object name="Sky">
          <ParticleSystem name="Target" rateOverTime="0" startSpeed="0" startLifetime="100" maxParticles="2"/>
          <ParticleSystem name="Bridge" rateOverTime="0" startSpeed="0" startLifetime="100"
                          script="ParticleSystemToParticle" target="Target" particleCount="4" lifeTimeParticle="3"
                          speed="0.5" isAlphaOut="true" targetPosition="0 10 0" isBurst="false"/>
        </Object>)");
    const auto followed = sky->Find("Target")->GetComponent<ParticleSystem>();
    const auto own = sky->Find("Bridge")->GetComponent<ParticleSystem>();
    World::Step();
    // The bridge fills its four particles before there is any target and keeps them transparent
    // until they are placed.
    ASSERT_EQ(own->particleCount(), 4);
    EXPECT_EQ(own->Particles()[0].color.a, 0);
    followed->Emit(2);
    std::vector<Particle> places(2);
    // GetParticles fills a separate vector, so the new positions count only once SetParticles
    // hands them back.
    followed->GetParticles(places);
    places[0].position = {1, 2, 0};
    places[1].position = {3, 4, 0};
    followed->SetParticles(places);

    World::Step();
    // The z is compared with itself, which leaves only x and y checked here.
    EXPECT_EQ(own->Particles()[0].position, Vector3(1, 2, own->Particles()[0].position.z));
    EXPECT_EQ(own->Particles()[2].color.a, 0);
    World::Step();
    // Speed is a distance per step: half a unit from (1, 2) toward (0, 10) gives about (0.938,
    // 2.496).
    const Vector3 toward = Normalized(Vector3(0, 10, 0) - Vector3(1, 2, 0));
    EXPECT_NEAR(glm::length(own->Particles()[0].position - (Vector3(1, 2, 0) + 0.5f * toward)), 0, 1e-4);
    EXPECT_EQ(own->Particles()[0].color.a, 255);
    // Particle 3 is still exactly at the second target's x, as it has not yet moved toward the
    // goal.
    EXPECT_EQ(own->Particles()[3].position.x, 3);

    followed->Stop();
    World::Step();
    EXPECT_TRUE(own->IsStopped());
}

TEST_F(RenderInfoTest, BonesAreBoundByName) {
    const Ref<SceneObject> rig = SceneObject::Create("Rig");
    const Ref<SceneObject> hip = SceneObject::Create("Hip", rig);
    SceneObject::Create("Head", hip);
    const auto joints = SceneObject::Create("Model")->AddComponent<AnimationTargetJointInfo>();
    // Tail is created outside the rig, so its lookup fails. Its slot stays empty instead of being
    // removed, which keeps the later indices in line with the list given to Make. Head is found
    // although it is nested under Hip.
    joints->Make({hip, hip->Find("Head"), SceneObject::Create("Tail")});
    joints->Attach(rig);
    ASSERT_EQ(joints->Bones().size(), 3u);
    EXPECT_EQ(joints->Bones()[0], hip);
    EXPECT_EQ(joints->Bones()[1], hip->Find("Head"));
    EXPECT_FALSE(joints->Bones()[2]);
}

}  // namespace
}  // namespace tw

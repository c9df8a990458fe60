#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace tw {
namespace {

class ParticleSystemTest : public testing::Test {
protected:
    void SetUp() override {
        m_root = SceneObject::Create("Root");
        m_root->SetActive(false);
        m_system = m_root->AddComponent<ParticleSystem>();
        m_child = SceneObject::Create("Child", m_root)->AddComponent<ParticleSystem>();
        for (ParticleSystem* system : {m_system.Get(), m_child.Get()}) {
            system->SetRateOverTime(0);
            system->SetStartLifetime(1);
            system->SetMaxParticles(10);
        }
        m_root->SetActive(true);
    }
    void TearDown() override { World::Clear(); }

    Ref<SceneObject> m_root;
    Ref<ParticleSystem> m_system;
    Ref<ParticleSystem> m_child;
};

TEST_F(ParticleSystemTest, PlayPauseAndStopReachTheChildren) {
    EXPECT_TRUE(m_system->IsPlaying());
    m_system->Emit(3);
    m_child->Emit(2);
    m_system->Pause();
    EXPECT_TRUE(m_child->IsPaused());
    World::Step(0.5f);
    EXPECT_FLOAT_EQ(m_system->Particles()[0].remainingLifetime, 1);
    m_system->Play();
    EXPECT_TRUE(m_child->IsPlaying());
    World::Step(0.5f);
    EXPECT_FLOAT_EQ(m_system->Particles()[0].remainingLifetime, 0.5f);
    m_system->Stop(false);
    EXPECT_TRUE(m_system->IsStopped());
    EXPECT_EQ(m_system->particleCount(), 0);
    EXPECT_EQ(m_child->particleCount(), 2);
    m_system->Stop();
    EXPECT_EQ(m_child->particleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstsRatesAndTheMaximum) {
    m_system->Stop();
    m_system->SetBursts({{0, 4, 4}, {0.5f, 2, 2}});
    m_system->SetMaxParticles(5);
    m_system->Play(false);
    EXPECT_EQ(m_system->particleCount(), 4);
    m_system->Simulate(0.6f);
    EXPECT_EQ(m_system->particleCount(), 5);
    m_system->Emit(10);
    EXPECT_EQ(m_system->particleCount(), 5);
    m_system->Simulate(0.5f);
    EXPECT_EQ(m_system->particleCount(), 0);

    m_system->SetBursts({});
    m_system->SetRateOverTime(10);
    m_system->Simulate(0.25f);
    EXPECT_EQ(m_system->particleCount(), 2);
}

TEST_F(ParticleSystemTest, CodeReadsAndRewritesTheLiveParticles) {
    m_system->Emit(3);
    std::vector<Particle> particles(2);
    EXPECT_EQ(m_system->GetParticles(particles), 2);
    particles[0].position = {5, 0, 0};
    particles[0].velocity = {1, 0, 0};
    particles[1].remainingLifetime = 0;
    m_system->SetParticles(particles);
    ASSERT_EQ(m_system->particleCount(), 1);
    m_system->SetGravityModifier(1);
    m_system->Simulate(0.5f);
    EXPECT_FLOAT_EQ(m_system->Particles()[0].position.x, 5.5f);
    EXPECT_LT(m_system->Particles()[0].velocity.y, 0);
}

TEST_F(ParticleSystemTest, ItsRendererDrawsAQuadForEachParticleWithItsOwnMaterial) {
    const auto renderer = m_root->AddComponent<ParticleSystemRenderer>();
    SceneObject::Create("Eye")->AddComponent<Camera>();
    m_system->Emit(3);
    DrawList list;
    Renderer::DrawAll(list);
    ASSERT_EQ(list.Items().size(), 1u);
    EXPECT_EQ(list.Items()[0].indexCount, 18u);
    renderer->OwnMaterial().offset = {0.5f, 0};
    EXPECT_TRUE(renderer->SharedMaterial()->name.ends_with(" (Instance)"));
}

TEST_F(ParticleSystemTest, AStartDelayHoldsTheFirstBurstAndTheOwnClockRunsAtItsSpeed) {
    m_system->Stop();
    m_system->SetBursts({{0, 3, 3}});
    m_system->SetStartDelay(0.5f);
    m_system->SetSimulationSpeed(2);
    m_system->Play(false);
    EXPECT_TRUE(m_system->IsPlaying());
    EXPECT_EQ(m_system->particleCount(), 0);
    m_system->Simulate(0.2f);
    EXPECT_EQ(m_system->particleCount(), 0);
    m_system->Simulate(0.1f);
    ASSERT_EQ(m_system->particleCount(), 3);
    // The 0.6 s of its own clock went 0.5 to the delay and 0.1 to the cycle.
    EXPECT_NEAR(m_system->time(), 0.1f, 1e-5f);
    EXPECT_NEAR(m_system->Particles()[0].remainingLifetime, 0.9f, 1e-5f);
}

TEST_F(ParticleSystemTest, ASystemThatDoesNotLoopStopsWithItsLastParticle) {
    m_system->Stop();
    m_system->SetLooping(false);
    m_system->SetBursts({{0, 2, 2}});
    m_system->Play(false);
    m_system->Simulate(4.9f);
    m_system->Simulate(0.2f);
    EXPECT_TRUE(m_system->IsStopped());
}

TEST_F(ParticleSystemTest, AnAimedSystemSendsItsParticlesAlongItsTurnedDirection) {
    m_root->SetActive(false);
    const auto aimed = SceneObject::Create("Aimed", m_root)->AddComponent<ParticleSystem>();
    aimed->SetRateOverTime(0);
    m_root->SetActive(true);
    aimed->Object()->SetLocalEulerAngles({0, 0, 90});
    // A direction of +x with no spread, turned a quarter about the view axis, is +y.
    aimed->SetStartSpeed(2);
    aimed->SetDirection({1, 0, 0}, 0);
    aimed->Emit(4);
    for (const Particle& particle : aimed->Particles()) {
        EXPECT_NEAR(particle.velocity.x, 0, 1e-4f);
        EXPECT_NEAR(particle.velocity.y, 2, 1e-4f);
    }
}

}  // namespace
}  // namespace tw

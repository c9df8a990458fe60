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

}  // namespace
}  // namespace tw

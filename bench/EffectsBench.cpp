// The particles of a busy battle: a system that keeps 5,000 alive, born and dying every frame. A frame's simulation
// must take little of the frame and, once the system is full, allocate nothing.
#include <atomic>
#include <cstdlib>
#include <new>

#include "Budget.h"
#include "engine/World.h"
#include "engine/particles/ParticleSystem.h"

namespace {

std::atomic<bool> s_counting = false;
std::atomic<long> s_allocations = 0;

}  // namespace

// Counts the allocations of the whole program while a measure asks for it.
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

/*
 * Drives a component's life from its switches and keeps track of its routines. SetEnabled and End
 * change a switch or the life state and leave it to Synchronise to run the hooks that follow from
 * it. Routines are held here only weakly, so that they can be stopped with the component.
 */
#include "engine/Component.h"

#include "engine/World.h"

namespace tw {

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (m_object) Synchronise();
}

// Each hook may switch anything on or off, so the state is read afresh after every call.
void Component::Synchronise() {
    if (m_life == Life::Asleep && m_object->IsActiveInTree()) {
        // Waking keeps a nested call from running Awake twice. If Awake ends the component, the
        // check below leaves Ended standing.
        m_life = Life::Waking;
        World::Guard(*this, "Awake", [this] { Awake(); });
        if (m_life == Life::Waking) m_life = Life::Awake;
    }
    if (!m_object->IsActiveInTree()) StopAllRoutines();

    const bool shouldRun = m_life == Life::Awake && m_enabled && m_object->IsActiveInTree();
    if (shouldRun == m_running) return;
    // Set before the hook, so that an OnEnable that disables its own component gets OnDisable from
    // the nested call.
    m_running = shouldRun;
    ++s_runningChanges;
    if (shouldRun) {
        World::Schedule(*this);
        World::Guard(*this, "OnEnable", [this] { OnEnable(); });
    } else {
        World::Guard(*this, "OnDisable", [this] { OnDisable(); });
    }
}

void Component::End() {
    // Ended makes Synchronise find that the component should not run, so a running one gets
    // OnDisable before OnDestroy.
    const Life before = std::exchange(m_life, Life::Ended);
    if (before == Life::Asleep || before == Life::Ended) return;
    Synchronise();
    World::Guard(*this, "OnDestroy", [this] { OnDestroy(); });
    StopAllRoutines();
}

void Component::Remove() {
    World::Doom(this, 0);
}

void Component::RemoveNow() {
    if (m_life == Life::Ended) return;
    End();
    Sever();
    auto& siblings = m_object->m_components;
    // Looked up only after the hooks in End, which may have changed the list.
    const auto self = std::ranges::find(siblings, this, &std::unique_ptr<Component>::get);
    World::Bury(std::move(*self));
    siblings.erase(self);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    if (!IsActiveInTree() || m_life == Life::Ended) return {};
    const auto run =
        std::make_shared<RoutineHandle::Run>(RoutineHandle::Run{std::move(routine), std::move(name), this});
    std::erase_if(m_routines, [](const auto& earlier) { return earlier.expired(); });
    m_routines.push_back(run);
    // Registered before its first step, so that the step itself can already stop the routine by
    // name.
    World::AddRoutine(run);
    run->Step();
    return RoutineHandle(run);
}

void Component::StopRoutine(std::string_view name) {
    for (const auto& started : m_routines) {
        if (const auto run = started.lock(); run && run->name == name) run->stopped = true;
    }
}

void Component::StopAllRoutines() {
    for (const auto& started : m_routines) RoutineHandle(started).Stop();
    m_routines.clear();
}

RoutineHandle Component::Delay(float waitTime, std::function<void()> action) {
    return StartRoutine(Delayed(waitTime, std::move(action)));
}

RoutineHandle Component::Waiting(std::function<bool()> endCondition, std::function<void()> action) {
    return StartRoutine(WhenReady(std::move(endCondition), std::move(action)));
}

}  // namespace tw

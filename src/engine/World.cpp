/*
 * Runs the frame: Step advances time and input, then takes components through their phases, draws,
 * and lastly destroys and frees what has ended. Components, routines, posted actions and doomed
 * entities wait in one shared set of lists. Code called from a list may add to it, so the loops go
 * by index or take the list out first. Removal from the component and routine lists is left to
 * Sweep, apart from the unstarted list, which is emptied once its components have started.
 */
#include "engine/World.h"

#include <array>

#include "base/Log.h"
#include "engine/input/Input.h"
#include "platform/Device.h"

namespace tw {
namespace {

struct Doomed {
    Ref<Entity> entity;
    float delay;
};

// The lists hold plain pointers. That is safe because memory is only freed in Sweep, after the lists were cleaned.
struct Lists {
    std::vector<Component*> unstarted;
    // Indexed by Phase. A component stands in the list of each phase that its type has.
    std::array<std::vector<Component*>, kPhaseCount> phases;
    std::vector<std::shared_ptr<RoutineHandle::Run>> routines;
    std::vector<std::function<void()>> posted;
    std::vector<Doomed> doomed;
    std::vector<std::unique_ptr<Entity>> buried;
    /// A whole screen went this frame.
    bool screenLetGo = false;
};

// Allocated once and not deleted, so code that runs while the program exits can still reach the
// lists.
Lists& TheLists() {
    static Lists* const lists = new Lists;
    return *lists;
}

}  // namespace

void World::Step(float seconds, const std::function<void()>& draw) {
    const int fixedSteps = Time::Advance(seconds);
    Input::BeginFrame();
    RunPosted();
    RunPhase(Phase::ProcessInput, "ProcessInput", &Component::ProcessInput);
    for (int i = 0; i < fixedSteps; ++i) RunPhase(Phase::FixedUpdate, "FixedUpdate", &Component::FixedUpdate);
    // Input and fixed steps come earlier, so a component that wakes after this call gets neither
    // before the next frame. One that wakes during Update starts at the second call and still gets
    // Animate and LateUpdate in this frame, but its first Update in the next.
    StartNewComponents();
    RunPhase(Phase::Update, "Update", &Component::Update);
    RunRoutines();
    // What this frame has switched on is about to be drawn, so it must have started.
    StartNewComponents();
    RunPhase(Phase::Animate, "Animate", &Component::Animate);
    RunPhase(Phase::LateUpdate, "LateUpdate", &Component::LateUpdate);
    if (draw) draw();
    DestroyDoomed();
    Sweep();
}

void World::Post(std::function<void()> action) {
    TheLists().posted.push_back(std::move(action));
}

void World::RunPosted() {
    // Taking the list out first means that an action posted by another action runs in the next
    // frame. Scenes::LoadAsync spreads its two halves over frames this way. One action that throws
    // does not stop those after it.
    for (const auto& action : std::exchange(TheLists().posted, {})) {
        try {
            action();
        } catch (const std::exception& error) {
            Log::Error("A posted action failed: {}", error.what());
        }
    }
}

// A component that is switched off keeps its place until the frame ends, so off and on again loses it no step.
void World::Schedule(Component& component) {
    Lists& lists = TheLists();
    // Switching off and on before the start can list a component twice; StartNewComponents skips
    // the second entry because m_started is set by then.
    if (!component.m_started) lists.unstarted.push_back(&component);
    if (component.m_scheduled) return;
    for (size_t phase = 0; phase < kPhaseCount; ++phase) {
        if (!component.Type().Has(static_cast<Phase>(phase))) continue;
        lists.phases[phase].push_back(&component);
        component.m_scheduled = true;
    }
}

void World::StartNewComponents() {
    std::vector<Component*>& unstarted = TheLists().unstarted;
    // The size is read again on each pass, so a component that is added during another's Start is
    // started in this same call.
    for (size_t i = 0; i < unstarted.size(); ++i) {
        Component& component = *unstarted[i];
        // One that is switched off is passed over with m_started still false, so a later Schedule
        // lists it again.
        if (!component.m_running || std::exchange(component.m_started, true)) continue;
        Guard(component, "Start", [&] { component.Start(); });
    }
    unstarted.clear();
}

void World::RunPhase(Phase phase, std::string_view name, void (Component::*step)()) {
    const std::vector<Component*>& components = TheLists().phases[static_cast<size_t>(phase)];
    // The count is fixed up front: a component added during the phase waits for the next run. The
    // reference is to the component and not to its slot, so growth of the list does not harm it.
    for (size_t i = 0, count = components.size(); i < count; ++i) {
        Component& component = *components[i];
        if (component.m_running && component.m_started) Guard(component, name, [&] { (component.*step)(); });
    }
}

void World::AddRoutine(std::shared_ptr<RoutineHandle::Run> run) {
    TheLists().routines.push_back(std::move(run));
}

void World::RunRoutines() {
    const auto& routines = TheLists().routines;
    // A routine added by another routine's step takes its own first step in the next frame.
    for (size_t i = 0, count = routines.size(); i < count; ++i) routines[i]->Step();
}

void World::Doom(Ref<Entity> entity, float delay) {
    TheLists().doomed.push_back({std::move(entity), delay});
}

void World::Bury(std::unique_ptr<Entity> entity) {
    TheLists().buried.push_back(std::move(entity));
}

void World::DestroyDoomed() {
    std::vector<Doomed>& doomed = TheLists().doomed;
    for (size_t i = 0; i < doomed.size(); ++i) {
        // A delay of 0 ends in this frame. A delay of 0.05 with frames of 1/30 s leaves about
        // 0.017 after the first and runs out in the second. While scaled time stands still, a
        // positive delay does not shrink.
        if ((doomed[i].delay -= Time::Delta()) > 0) continue;
        // A copy, because destroying the object may doom others and move the list's entries. Those
        // others are reached by this same loop.
        const Ref<Entity> entity = doomed[i].entity;
        if (const auto object = entity.As<SceneObject>()) {
            // An object at the top of the scene, whose parent is empty, is a whole screen: once it is swept, the heap
            // has much to give back.
            if (!object->Parent()) TheLists().screenLetGo = true;
            object->DestroyNow();
        }
        if (const auto component = entity.As<Component>()) component->RemoveNow();
    }
    // This also drops entries whose entity died in another way before its delay ran out.
    std::erase_if(doomed, [](const Doomed& entry) { return !entry.entity; });
}

void World::Sweep() {
    Lists& lists = TheLists();
    const auto isOff = [](Component* component) {
        // Clearing the flag as the component leaves the lists lets Schedule add it again when it
        // is switched back on.
        if (!component->m_running) component->m_scheduled = false;
        return !component->m_running;
    };
    std::erase_if(lists.unstarted, isOff);
    for (auto& components : lists.phases) std::erase_if(components, isOff);
    std::erase_if(lists.routines, [](const auto& run) { return run->stopped; });
    // Must come after the lists are cleaned, since they hold plain pointers into this memory. The
    // list is emptied before the entities are freed, so anything buried by a destructor waits for
    // the next Sweep.
    std::exchange(lists.buried, {});
    if (std::exchange(lists.screenLetGo, false)) Device::ReturnFreeMemory();
}

const std::vector<Component*>& World::Stepping(Phase phase) {
    return TheLists().phases[static_cast<size_t>(phase)];
}

void World::Clear() {
    while (SceneObject::Top().ChildCount() > 0) SceneObject::Top().Child(0)->DestroyNow();
    // Cleared after the objects are gone, so that actions they post while ending are dropped too.
    TheLists().posted.clear();
    Sweep();
}

void World::Notify(std::string_view what, const std::function<void(Component&)>& call) {
    // Walks a snapshot of the active tree, since a call may add or destroy objects. The check on
    // each Ref skips components that an earlier call destroyed.
    for (const Ref<Component>& component : SceneObject::Top().GetComponentsInChildren<Component>()) {
        if (!component || component->m_life != Component::Life::Awake) continue;
        Guard(*component, what, [&] { call(*component); });
    }
}

void World::NotifyPause(bool pause) {
    Notify("OnApplicationPause", [&](Component& component) { component.OnApplicationPause(pause); });
}

void World::NotifyQuit() {
    Notify("OnApplicationQuit", &Component::OnApplicationQuit);
}

void World::NotifyLowMemory() {
    Notify("OnLowMemory", &Component::OnLowMemory);
}

void World::NotifySceneLoaded(const std::string& name) {
    // Goes to awake components throughout the active scene, not only to those of the scene just
    // loaded.
    Notify("OnSceneLoaded", [&](Component& component) { component.OnSceneLoaded(name); });
}

void World::Report(const Component& component, std::string_view what, const std::exception& error) {
    Log::Error("{}: {}::{}: {}", component.Object()->Path(), component.Type().Name(), what, error.what());
}

}  // namespace tw

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace tw {

/// Runs the scene, frame by frame. An error that a component throws is logged with its object's path, and the frame
/// goes on with the next component.
class World {
public:
    /// One frame: the input that has come (Input::BeginFrame), posted actions, ProcessInput, FixedUpdate, Start of new
    /// components, Update, routines, Animate, LateUpdate, `draw`, destruction. Within a step, components run in the
    /// order in which they were switched on.
    static void Step(float seconds = Time::kFrameSeconds, const std::function<void()>& draw = {});

    /// Runs an action at the start of the next frame.
    static void Post(std::function<void()> action);

    static void NotifyPause(bool pause);
    static void NotifyQuit();
    static void NotifyLowMemory();
    static void NotifySceneLoaded(const std::string& name);

    /// An object by name or by the end of its path. Walks the whole scene, so not for every frame.
    static Ref<SceneObject> Find(std::string_view path) { return SceneObject::Top().FindRecursive(path); }
    template <class T>
    static Ref<T> FindComponent(Search search = Search::ActiveOnly) {
        return SceneObject::Top().GetComponentInChildren<T>(search);
    }

    /// For the OnDestroy of a component whose kind keeps the last one woken as its `Instance`: the one to take that
    /// place back, which is the last other woken `T` in tree order that stays in the scene, or empty. So a screen
    /// that was loaded over another and goes leaves the one beneath reachable.
    template <class T>
    static Ref<T> Successor(const T& leaving) {
        const std::vector<Ref<T>> all = SceneObject::Top().GetComponentsInChildren<T>(Search::IncludeInactive);
        for (auto candidate = all.rbegin(); candidate != all.rend(); ++candidate) {
            const T& other = **candidate;
            if (&other == &leaving || static_cast<const Component&>(other).m_life != Component::Life::Awake) continue;
            if (!other.Object()->IsBeingDestroyed()) return *candidate;
        }
        return {};
    }

    /// Destroys every object. Not from inside a frame.
    static void Clear();

    /// The components that take a step in `phase`, in the order in which they were switched on: every one that runs,
    /// and until the frame ends some that were switched off in it. For tools that look over what runs, every frame,
    /// without walking the scene.
    static const std::vector<Component*>& Stepping(Phase phase);

    /// Runs part of a component's work, and logs what it throws.
    template <class Work>
    static void Guard(const Component& component, std::string_view what, Work&& work) {
        try {
            work();
        } catch (const std::exception& error) {
            Report(component, what, error);
        }
    }

private:
    friend class Component;
    friend class SceneObject;

    static void Schedule(Component& component);
    static void AddRoutine(std::shared_ptr<RoutineHandle::Run> run);
    static void Doom(Ref<Entity> entity, float delay);
    /// Keeps the memory of a destroyed entity until the frame ends.
    static void Bury(std::unique_ptr<Entity> entity);

    static void RunPosted();
    static void StartNewComponents();
    static void RunPhase(Phase phase, std::string_view name, void (Component::*step)());
    static void RunRoutines();
    static void DestroyDoomed();
    static void Sweep();
    static void Notify(std::string_view what, const std::function<void(Component&)>& call);
    static void Report(const Component& component, std::string_view what, const std::exception& error);
};

/// One started routine and its owner.
struct RoutineHandle::Run {
    void Step();

    Routine routine;
    std::string name;
    Component* owner;
    int64_t lastFrame = -1;
    bool stopped = false;
};

}  // namespace tw

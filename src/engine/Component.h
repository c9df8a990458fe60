// A component gives a scene object its behaviour. Its header says COMPONENT, and its source lists in one place what
// scene files and messages can reach:
//
//     class NameWindow : public CommonWindowController {
//         COMPONENT(NameWindow, CommonWindowController);
//     public:
//         static inline Ref<NameWindow> Instance;     // set in Awake; reads as empty once destroyed
//         ...
//     };
//
//     DEFINE_COMPONENT(NameWindow) {
//         BINDS(m_LabelInput, m_ButtonDecide);        // the scene must fill these
//         SETTINGS(m_MinLength, m_OptionalHint);      // the scene may set these
//         HANDLERS(OnClickButton, OnSubmit);
//     }
//
// Cloning copies exactly the fields listed there. A constructor must have no effects: set up in Awake.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ComponentType.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace tw {

class Component : public Entity {
public:
    virtual const ComponentType& Type() const = 0;

    /// Never null.
    SceneObject* Object() const { return m_object; }

    /// A disabled component gets no steps, but still gets messages and keeps its routines.
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, and on an object that is active in the tree.
    bool IsRunning() const { return m_running; }
    /// How many times any component has started or stopped running, so that one who watches many can tell that none
    /// of them has since it last looked.
    static uint64_t RunningChanges() { return s_runningChanges; }

    // Short forms of what the object offers.
    void SetActive(bool active) { m_object->SetActive(active); }
    bool IsActive() const { return m_object->IsActive(); }
    bool IsActiveInTree() const { return m_object->IsActiveInTree(); }
    template <class T>
    Ref<T> GetComponent() const {
        return m_object->GetComponent<T>();
    }
    /// Whether this is a `T` or derives from it, for a `T` that declares COMPONENT. Cheaper than a dynamic_cast.
    template <class T>
    bool Is() const {
        return Type().IsA(ComponentType::Of<T>());
    }

    /// Takes this component alone off its object, at the end of the frame or at once.
    void Remove();
    void RemoveNow();

    /// Runs the routine's first step now and one in each later frame, until it ends or is stopped, the component is
    /// destroyed or the object is switched off. On an inactive object nothing starts.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    /// Calls the action after some scaled seconds, and never inside this call. It may capture `this`.
    RoutineHandle Delay(float waitTime, std::function<void()> action);
    /// Calls the action as soon as the condition holds, which may be inside this call.
    RoutineHandle Waiting(std::function<bool()> endCondition, std::function<void()> action);

    /// Called when a scene file has set all fields, on children before their parents. Not called on a clone.
    virtual void FinishLoading() {}
    /// For the content check: adds what is wrong with the fields as a scene file set them. Awake has not run.
    virtual void Validate([[maybe_unused]] std::vector<std::string>& problems) const {}

protected:
    /// Once, inside the call that first makes the object active, even if the component is disabled.
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, later, before the first step.
    virtual void Start() {}

    // The steps of a frame, in order. Routines run between Update and Animate.
    virtual void ProcessInput() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void Animate() {}
    virtual void LateUpdate() {}

    virtual void OnDisable() {}
    /// Only if Awake has run.
    virtual void OnDestroy() {}

    // Sent to the components of all active objects.
    virtual void OnApplicationPause([[maybe_unused]] bool pause) {}
    virtual void OnApplicationQuit() {}
    virtual void OnLowMemory() {}
    virtual void OnSceneLoaded([[maybe_unused]] const std::string& name) {}

    /// Written by COMPONENT and DEFINE_COMPONENT.
    virtual void DescribeAll(ComponentType&) const {}

private:
    friend class ComponentType;
    friend class SceneObject;
    friend class World;

    enum class Life : uint8_t { Asleep, Waking, Awake, Ended };

    /// Runs whichever of Awake, OnEnable and OnDisable the current switches call for.
    void Synchronise();
    void End();

    SceneObject* m_object = nullptr;
    Life m_life = Life::Asleep;
    bool m_enabled = true;
    bool m_running = false;
    static inline uint64_t s_runningChanges = 0;
    bool m_started = false;
    bool m_scheduled = false;
    std::vector<std::weak_ptr<RoutineHandle::Run>> m_routines;
};

}  // namespace tw

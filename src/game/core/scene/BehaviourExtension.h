// Routines that screens start on a component, and that end with it.
#pragma once

#include <functional>

#include "engine/Component.h"

namespace tw::BehaviourExtension {

/// Calls the action once after some seconds of game time; never inside this call, even for 0.
inline RoutineHandle Delay(Component& component, float waitTime, std::function<void()> action) {
    return component.Delay(waitTime, std::move(action));
}
template <class T>
RoutineHandle Delay(Component& component, float waitTime, std::function<void(T)> action, T value) {
    return component.Delay(waitTime, [action = std::move(action), value = std::move(value)] { action(value); });
}
/// Calls the action once, the first time the condition holds, which may be inside this call.
inline RoutineHandle Waiting(Component& component, std::function<bool()> endCondition, std::function<void()> action) {
    return component.Waiting(std::move(endCondition), std::move(action));
}

/// The same routines, for a caller that starts them itself.
Routine DelayMethod(float waitTime, std::function<void()> action);
Routine Waiting(std::function<bool()> endCondition, std::function<void()> callback);

}  // namespace tw::BehaviourExtension

/*
 * Holds the coroutine versions of the delay and wait helpers, and the small components that
 * layouts attach. Those components work from the engine's callbacks, on their own object or its
 * tree.
 */
#include "game/core/scene/SceneHelpers.h"

#include "engine/input/BoxCollider.h"
#include "game/core/clsUiRenderSupport.h"
#include "game/core/scene/BehaviourExtension.h"
#include "widgets/Button.h"
#include "widgets/Widget.h"

namespace tw {

Routine BehaviourExtension::DelayMethod(float waitTime, std::function<void()> action) {
    co_await Seconds(waitTime);
    action();
}

// The condition is tested before the first wait, so one that already holds runs the callback
// without a frame's delay.
Routine BehaviourExtension::Waiting(std::function<bool()> endCondition, std::function<void()> callback) {
    while (!endCondition()) co_await NextFrame();
    callback();
}

DEFINE_COMPONENT(AtachSingleton) {}

void AtachSingleton::Awake() {
    // Empty references go first, because the loop below reads the name of each one left.
    std::erase_if(mInstance, [](const Ref<SceneObject>& kept) { return !kept; });
    for (const Ref<SceneObject>& kept : mInstance) {
        if (kept->Name() == Object()->Name()) return Object()->Destroy();
    }
    mInstance.push_back(Object());
}

DEFINE_COMPONENT(AtachChangeButtonColor) {
    BINDS(m_Button);
    SETTINGS(m_EnableColor, m_DisableColor);
}

void AtachChangeButtonColor::Update() {
    const Ref<BoxCollider> collider = m_Button ? m_Button->Collider() : nullptr;
    // A missing button or collider counts as switched off.
    const bool isEnabled = collider && collider->IsEnabled();
    if (isEnabled == m_bEnable) return;
    m_bEnable = isEnabled;
    for (const Ref<Widget>& widget : Object()->GetComponentsInChildren<Widget>(Search::IncludeInactive)) {
        widget->SetColor(m_bEnable ? m_EnableColor : m_DisableColor);
    }
}

DEFINE_COMPONENT(AttachDispOn) {
    SETTINGS(m_LateActive);
}

void AttachDispOn::Awake() {
    clsUiRenderSupport::DispOn(Object());
}

DEFINE_COMPONENT(AttachDestroy) {}

DEFINE_COMPONENT(InstantiateTransHack) {
    SETTINGS(m_StartPos);
}

}  // namespace tw

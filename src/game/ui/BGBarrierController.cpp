/*
 * Fits a box collider to the screen once at start and lets callers switch it on and off. The
 * collider is looked up anew on each call, so the component holds no state of its own.
 */
#include "game/ui/BGBarrierController.h"

#include "engine/input/BoxCollider.h"
#include "engine/render/Screen.h"

namespace tw {

DEFINE_COMPONENT(BGBarrierController) {}

void BGBarrierController::Start() {
    if (const Ref<BoxCollider> collider = GetComponent<BoxCollider>()) {
        collider->SetSize({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()), 0});
    }
}

void BGBarrierController::EnableCollider() {
    if (const Ref<BoxCollider> collider = GetComponent<BoxCollider>()) collider->SetEnabled(true);
}

void BGBarrierController::DisableCollider() {
    if (const Ref<BoxCollider> collider = GetComponent<BoxCollider>()) collider->SetEnabled(false);
}

// An object without a collider counts as off, just as the two switches above do nothing for it.
bool BGBarrierController::isEnabled() const {
    const Ref<BoxCollider> collider = GetComponent<BoxCollider>();
    return collider && collider->IsEnabled();
}

}  // namespace tw

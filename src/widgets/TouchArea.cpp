/*
 * Gives an object its touch collider and message senders once its settings are loaded.
 * FinishLoading sizes the collider from the scene file's size, or else from the virtual
 * DefaultArea, which measures the widgets for a touch area and is a huge fixed square for a
 * blocker. It then adds one sender for each handler that has a name.
 */
#include "widgets/TouchArea.h"

#include "engine/input/BoxCollider.h"
#include "widgets/UIButtonMessageLight.h"
#include "widgets/Widget.h"

namespace tw {

DEFINE_COMPONENT(TouchArea) {
    SETTINGS(m_size, m_center, m_click, m_press, m_release, m_doubleClick);
}

DEFINE_COMPONENT(Blocker) {}

namespace {

/// A blocker reaches this far on every side, so that it covers any screen while its window grows from small.
constexpr float kBlockerReach = 20000;

}  // namespace

Ref<BoxCollider> TouchArea::Collider() const {
    return GetComponent<BoxCollider>();
}

void TouchArea::SetTouchable(bool touchable) {
    // Without a collider, as before FinishLoading, the call has no effect and is not remembered.
    if (const Ref<BoxCollider> collider = Collider()) collider->SetEnabled(touchable);
}

std::optional<Rect> TouchArea::DefaultArea() const {
    return BoundsOfWidgets(*Object());
}

std::optional<Rect> Blocker::DefaultArea() const {
    // The square starts at -20000 and is 40000 wide, so it is centred on 0.
    return Rect{-kBlockerReach, -kBlockerReach, 2 * kBlockerReach, 2 * kBlockerReach};
}

void TouchArea::FinishLoading() {
    Ref<BoxCollider> collider = Collider();
    if (!collider) collider = Object()->AddComponent<BoxCollider>();
    // With neither a size nor a default area, a collider that was already there keeps its own
    // measures.
    if (m_size) {
        collider->SetCenter({m_center, 0});
        collider->SetSize({*m_size, 0});
    } else if (const std::optional<Rect> area = DefaultArea()) {
        collider->SetCenter({area->Center(), 0});
        collider->SetSize({area->Size(), 0});
    }

    using Trigger = UIButtonMessageLight::Trigger;
    for (const auto& [handler, trigger] : {std::pair{&m_click, Trigger::OnClick},
                                           {&m_press, Trigger::OnPress},
                                           {&m_release, Trigger::OnRelease},
                                           {&m_doubleClick, Trigger::OnDoubleClick}}) {
        if (handler->name.empty()) continue;
        const Ref<UIButtonMessageLight> light = Object()->AddComponent<UIButtonMessageLight>();
        light->target = handler->receiver;
        light->functionName = handler->name;
        light->trigger = trigger;
    }
}

void TouchArea::Validate(std::vector<std::string>& problems) const {
    if (m_size && (m_size->x < 0 || m_size->y < 0)) problems.push_back("a touch area's size cannot be negative");
}

}  // namespace tw

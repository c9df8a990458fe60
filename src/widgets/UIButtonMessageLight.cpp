/*
 * Passes on what happens to an object as a named message to a receiver. The hover, press and click
 * handlers of UIButtonMessageLight lead to Fire, which drops events that do not match its trigger
 * or its finger rules. MessageSender::Send then goes to the fixed target, or through Notify to the
 * nearest object upwards that handles the name.
 */
#include "widgets/UIButtonMessageLight.h"

#include "widgets/UICamera.h"

namespace tw {

DEFINE_COMPONENT(MessageSender) {
    SETTINGS(m_send, includeChildren);
}

DEFINE_COMPONENT(UIButtonMessageLight) {
    SETTINGS(trigger, m_checkPressTouchCount);
    HANDLERS(OnHover, OnPress, OnClick, OnDoubleClick);
}

namespace {

/// The nearest object, from `from` up, that has a handler of this name.
Ref<SceneObject> NearestHandling(SceneObject* from, std::string_view name) {
    for (SceneObject* object = from; object; object = object->Parent().Get()) {
        for (const auto& component : object->LiveComponents()) {
            if (component->Type().Handles(name)) return object;
        }
    }
    return nullptr;
}

}  // namespace

// If no receiver is set and no object upwards handles the name, the message is dropped silently.
void Notify(const Handler& handler, const Component& source, const MessageArgument& argument) {
    if (handler.name.empty()) return;
    if (handler.receiver) {
        handler(argument);
    } else if (const Ref<SceneObject> receiver = NearestHandling(source.Object(), handler.name)) {
        receiver->SendMessage(handler.name, argument);
    }
}

void MessageSender::PinTarget() {
    // When nothing handles the name yet, the target stays empty and Send goes on searching each
    // time.
    if (!target && !functionName.empty()) target = NearestHandling(Object(), functionName);
}

void MessageSender::Send(const MessageArgument& argument) {
    if (functionName.empty()) return;
    // `includeChildren` matters only with a target; a receiver found by search gets the message
    // alone.
    if (!target) {
        Notify(m_send, *this, argument);
    } else if (includeChildren) {
        target->BroadcastMessage(functionName, argument);
    } else {
        target->SendMessage(functionName, argument);
    }
}

// Before Start has run this does nothing. Later, a highlight kept from before is compared with the
// pointer, and OnHover reports OnMouseOut if the pointer has gone.
void UIButtonMessageLight::OnEnable() {
    // Switched on again under the pointer, or away from it, it tells what changed meanwhile.
    if (m_started && m_highlighted) OnHover(UICamera::IsHovered(Object()));
}

void UIButtonMessageLight::OnHover(bool over) {
    // While disabled, the highlight keeps its old value, which OnEnable relies on.
    if (!IsEnabled() || over == m_highlighted) return;
    m_highlighted = over;
    Fire(over ? Trigger::OnMouseOver : Trigger::OnMouseOut);
}

void UIButtonMessageLight::OnPress(bool down) {
    Fire(down ? Trigger::OnPress : Trigger::OnRelease);
}

void UIButtonMessageLight::OnClick() {
    Fire(Trigger::OnClick);
}

void UIButtonMessageLight::OnDoubleClick() {
    Fire(Trigger::OnDoubleClick);
}

void UIButtonMessageLight::Fire(Trigger event) {
    if (!IsEnabled() || event != trigger) return;
    // Only the first finger counts, and only while it is alone; presses may let other fingers be down.
    const bool isFirstFinger = UICamera::CurrentTouchID() <= 0;
    // UICamera still counts a finger as down while it delivers its release and click, so a lone
    // finger gives 1 and a second one gives 2.
    const bool isAlone = UICamera::TouchCount() <= 1;
    switch (event) {
        case Trigger::OnClick:
            if (!isFirstFinger || !isAlone) return;
            break;
        case Trigger::OnPress:
        case Trigger::OnRelease:
            if (!isFirstFinger || (m_checkPressTouchCount && !isAlone)) return;
            break;
        default: break;
    }
    Send(Ref<SceneObject>(Object()));
}

}  // namespace tw

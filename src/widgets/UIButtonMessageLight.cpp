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

void Notify(const Handler& handler, const Component& source, const MessageArgument& argument) {
    if (handler.name.empty()) return;
    if (handler.receiver) {
        handler(argument);
    } else if (const Ref<SceneObject> receiver = NearestHandling(source.Object(), handler.name)) {
        receiver->SendMessage(handler.name, argument);
    }
}

void MessageSender::Send(const MessageArgument& argument) {
    if (functionName.empty()) return;
    if (!target) {
        Notify(m_send, *this, argument);
    } else if (includeChildren) {
        target->BroadcastMessage(functionName, argument);
    } else {
        target->SendMessage(functionName, argument);
    }
}

void UIButtonMessageLight::OnEnable() {
    m_highlighted = UICamera::IsHovered(Object());
}

void UIButtonMessageLight::OnHover(bool over) {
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
    const bool isTouch = event != Trigger::OnMouseOver && event != Trigger::OnMouseOut;
    // Only the first finger counts, and only while it is alone.
    if (isTouch && (UICamera::CurrentTouchID() > 0 || (m_checkPressTouchCount && UICamera::TouchCount() > 1))) return;
    Send(Ref<SceneObject>(Object()));
}

}  // namespace tw

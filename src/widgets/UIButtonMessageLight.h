#pragma once

#include <string>

#include "engine/Component.h"

namespace tw {

/// A component that tells a receiver about something that happened on its object. In a scene file, `send="OnClose"`
/// aims it at the nearest enclosing object that has the handler.
class MessageSender : public Component {
    COMPONENT(MessageSender, Component);
    Handler m_send;

public:
    /// Without a target the message goes to the nearest object, from this one up, that handles it.
    Ref<SceneObject>& target = m_send.receiver;
    std::string& functionName = m_send.name;
    /// Also sends to the target's active descendants.
    bool includeChildren = false;

    /// Aims the sender at the object that its message reaches now, so that it keeps reaching it once the sender's
    /// object is moved under other parents.
    void PinTarget();

protected:
    void Send(const MessageArgument& argument);
};

/// Calls a handler. One without a receiver, as in a template, goes to the nearest object from `source` up that has it.
void Notify(const Handler& handler, const Component& source, const MessageArgument& argument);

/// Sends its message, with its own object as the argument, when that object is clicked, pressed, released or hovered.
/// Clicks, presses and releases count only from the first finger while no other is down; double clicks and hovers
/// always count.
class UIButtonMessageLight : public MessageSender {
    COMPONENT(UIButtonMessageLight, MessageSender);

public:
    enum class Trigger { OnClick, OnMouseOver, OnMouseOut, OnPress, OnRelease, OnDoubleClick };

    Trigger trigger = Trigger::OnClick;

    /// When off, presses and releases of the first finger count while others are down too.
    bool CheckPressTouchCount() const { return m_checkPressTouchCount; }
    void SetCheckPressTouchCount(bool check) { m_checkPressTouchCount = check; }

protected:
    void Start() override { m_started = true; }
    void OnEnable() override;

private:
    void OnHover(bool over);
    void OnPress(bool down);
    void OnClick();
    void OnDoubleClick();
    void Fire(Trigger event);

    bool m_started = false;
    bool m_highlighted = false;
    bool m_checkPressTouchCount = true;
};

ENUM_NAMES(UIButtonMessageLight::Trigger, OnClick, OnMouseOver, OnMouseOut, OnPress, OnRelease, OnDoubleClick);

}  // namespace tw

#pragma once

#include <vector>

#include "widgets/UIButtonMessageLight.h"

namespace tw {

/// Turns a drag on its object into its message, sent with its object as the argument to `target` (or its own object),
/// and with `includeChildren` to that object's active tree. Only the first finger counts, and only while it is alone.
class DragEventListener : public MessageSender {
    COMPONENT(DragEventListener, MessageSender);

public:
    /// Mutes the object's button messages from the first drag until the release, so a drag never ends in a click.
    bool m_bDisableClickMessage = false;
    /// Sends at most once in each press.
    bool m_bOnece = false;

protected:
    void Start() override;
    void Update() override;

private:
    /// A step longer than this many pixels is a jump of the finger, not a drag.
    static constexpr float kLongestStep = 100;

    void OnDrag(Vector2 delta);
    void OnPress(bool down);

    std::vector<Ref<UIButtonMessageLight>> m_ButtonMessage;
    bool m_bMessagerEnabled = true;
    bool m_bSend = false;
};

}  // namespace tw

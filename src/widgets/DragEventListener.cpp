#include "widgets/DragEventListener.h"

#include "widgets/UICamera.h"

namespace tw {

DEFINE_COMPONENT(DragEventListener) {
    SETTINGS(m_bDisableClickMessage, m_bOnece);
    HANDLERS(OnDrag, OnPress);
}

void DragEventListener::Start() {
    if (m_bDisableClickMessage) m_ButtonMessage = Object()->GetComponents<UIButtonMessageLight>();
}

void DragEventListener::Update() {
    if (!m_bDisableClickMessage) return;
    for (const Ref<UIButtonMessageLight>& message : m_ButtonMessage) {
        if (message) message->SetEnabled(m_bMessagerEnabled);
    }
}

void DragEventListener::OnDrag(Vector2 delta) {
    if (UICamera::CurrentTouchID() > 0 || UICamera::TouchCount() > 1 || (m_bOnece && m_bSend)) return;
    if (UITouch* touch = UICamera::CurrentTouch()) touch->click = UITouch::Click::UnlessDragged;
    if (m_bDisableClickMessage) m_bMessagerEnabled = false;
    if (glm::dot(delta, delta) > kLongestStep * kLongestStep) return;
    // A tree is sent to from the listener's own object; a single message without a receiver finds the nearest
    // object from here up that handles it, as every message of a template does.
    if (!target && includeChildren) target = Object();
    Send(Ref<SceneObject>(Object()));
    m_bSend = true;
}

void DragEventListener::OnPress(bool down) {
    m_bSend = false;
    if (!down && m_bDisableClickMessage) m_bMessagerEnabled = true;
}

}  // namespace tw

/*
 * Presses and drags reach Listen, which arms the listener, and Update then polls the touches once
 * a frame. The first frame with two touches starts a pinch, later frames send the ratio when it
 * changes, and dropping below two touches sends the end. The other handlers are muted at the start
 * of a pinch and get their state back once every finger is up. The long-touch component below
 * works alike: OnPress starts a timer and Update sends when it runs out.
 */
#include "game/core/input/PinchEventListner.h"

#include "widgets/UICamera.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

constexpr float kPinchEnded = -1;

}  // namespace

DEFINE_COMPONENT(PinchEventListner) {
    SETTINGS(m_bDisableOtherMessage);
    HANDLERS(OnPress, OnDrag);
}

void PinchEventListner::Start() {
    if (!target) target = Object();
    m_bListenPinchEvent = false;
    m_bOtherListenerEnabled = true;
    m_ListnerList.clear();
    for (const Ref<Component>& other : Object()->GetComponents<Component>()) {
        const bool isHandler = other.As<MessageSender>() || other.As<DragPanelContents>();
        // This component is itself a MessageSender, so without the check it would mute its own
        // Update.
        if (isHandler && other.Get() != this) m_ListnerList.push_back(other);
    }
}

void PinchEventListner::OnPress(bool) {
    Listen();
}

void PinchEventListner::OnDrag(Vector2) {
    Listen();
}

void PinchEventListner::Listen() {
    // A listener that is already armed does not take the current place back, so its later drags
    // leave a newer listener in charge.
    if (m_CurrentListener && m_bListenPinchEvent) return;
    m_bListenPinchEvent = true;
    m_CurrentListener = this;
}

float PinchEventListner::TouchDistance() {
    return glm::distance(UICamera::GetTouch(0).pos, UICamera::GetTouch(1).pos);
}

void PinchEventListner::Update() {
    if (!m_bListenPinchEvent) return;
    const int touches = UICamera::TouchCount();
    if (touches < 2) {
        // The end is sent in one frame and the handlers return in a later one with no touches.
        // With one finger still down the listener stays armed, so a second finger starts a new
        // pinch.
        if (m_bPinching) {
            m_InitialPinchDist = m_CurrentPinchDist = 1;
            m_PinchRatio = kPinchEnded;
            m_bPinching = false;
            SendPinch();
        } else if (touches == 0) {
            if (m_bDisableOtherMessage && !m_bOtherListenerEnabled) RestoreOthers();
            m_bListenPinchEvent = false;
            m_CurrentListener = nullptr;
        }
        return;
    }
    if (!m_bPinching) {
        if (m_bDisableOtherMessage && m_bOtherListenerEnabled) MuteOthers();
        m_InitialPinchDist = m_CurrentPinchDist = TouchDistance();
        m_PinchRatio = 1;
        m_FocusPos = (UICamera::GetTouch(0).pos + UICamera::GetTouch(1).pos) * 0.5f;
        m_bPinching = true;
        SendPinch();
        return;
    }
    m_OldPinchRatio = m_PinchRatio;
    m_CurrentPinchDist = TouchDistance();
    // Fingers 200 apart at the start and 300 apart now give 1.5.
    m_PinchRatio = m_CurrentPinchDist / m_InitialPinchDist;
    if (m_PinchRatio != m_OldPinchRatio) SendPinch();
}

void PinchEventListner::SendPinch() {
    // A listener that is no longer current keeps tracking its pinch but sends nothing.
    if (m_CurrentListener.Get() == this && !functionName.empty()) Send(Ref<PinchEventListner>(this));
}

void PinchEventListner::MuteOthers() {
    m_bListnerEnabledArray.clear();
    for (const Ref<Component>& other : m_ListnerList) {
        // An empty reference still gets an entry, so that both lists keep the same indices for
        // RestoreOthers. A handler that was already disabled is stored as false and stays disabled
        // afterwards.
        m_bListnerEnabledArray.push_back(other && other->IsEnabled());
        if (other) other->SetEnabled(false);
    }
    m_bOtherListenerEnabled = false;
}

void PinchEventListner::RestoreOthers() {
    for (size_t i = 0; i < m_ListnerList.size() && i < m_bListnerEnabledArray.size(); ++i) {
        if (m_ListnerList[i]) m_ListnerList[i]->SetEnabled(m_bListnerEnabledArray[i]);
    }
    m_bOtherListenerEnabled = true;
}

DEFINE_COMPONENT(LongTouchEventListener) {
    SETTINGS(m_LongPushSec);
    HANDLERS(OnPress, OnDrag);
}

void LongTouchEventListener::Start() {
    if (!target) target = Object();
    m_bPress = false;
    m_PressingSec = 0;
}

// Only the first finger, or the mouse, counts.
void LongTouchEventListener::OnPress(bool down) {
    if (UICamera::CurrentTouchID() > 0) return;
    m_bPress = down;
    if (!down) return;
    // Time and sent flag restart only on a press down, so one press sends at most once.
    m_PressingSec = 0;
    m_bSend = false;
}

void LongTouchEventListener::Update() {
    if (!m_bPress) return;
    m_PressingSec += Time::Delta();
    // The time must exceed the limit: with 0.5 and frames of 0.25 seconds, the third frame sends.
    // A second finger only delays the message, as the time runs on.
    if (m_bSend || m_PressingSec <= m_LongPushSec || UICamera::TouchCount() != 1) return;
    m_bSend = true;
    if (!functionName.empty()) Send(Ref<SceneObject>(Object()));
}

}  // namespace tw

#pragma once

#include <vector>

#include "widgets/UIButtonMessageLight.h"

namespace tw {

/// Watches a two-finger pinch that starts on its object, and sends it, with itself as the argument, to `target` (its
/// own object by default). While the pinch lasts, the object's other touch handlers are muted. A ratio below 0 ends
/// the pinch. One listener at a time is current: the last that was pressed while not listening.
class PinchEventListner : public MessageSender {
    COMPONENT(PinchEventListner, MessageSender);

public:
    float GetInitialPinchDist() const { return m_InitialPinchDist; }
    float GetCurrentPinchDist() const { return m_CurrentPinchDist; }
    /// Current over initial distance.
    float GetPinchRatio() const { return m_PinchRatio; }
    /// The midpoint of the two fingers when the pinch began.
    Vector2 GetFocusPos() const { return m_FocusPos; }
    bool IsPinching() const { return m_bPinching; }

    bool m_bDisableOtherMessage = true;

protected:
    void Start() override;
    void Update() override;

private:
    void OnPress(bool down);
    void OnDrag(Vector2 delta);
    void Listen();
    void SendPinch();
    void MuteOthers();
    void RestoreOthers();
    static float TouchDistance();

    static inline Ref<PinchEventListner> m_CurrentListener;

    std::vector<Ref<Component>> m_ListnerList;
    std::vector<bool> m_bListnerEnabledArray;
    bool m_bListenPinchEvent = false;
    bool m_bOtherListenerEnabled = true;
    bool m_bPinching = false;
    float m_InitialPinchDist = 1;
    float m_CurrentPinchDist = 1;
    float m_PinchRatio = 1;
    float m_OldPinchRatio = 1;
    Vector2 m_FocusPos{0};
};

/// Sends its message, with its own object as the argument, once a press of the first finger has been held for
/// m_LongPushSec without dragging while no other finger is down.
class LongTouchEventListener : public MessageSender {
    COMPONENT(LongTouchEventListener, MessageSender);

public:
    void SetLongPushSec(float seconds) { m_LongPushSec = seconds; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override { OnPress(false); }

private:
    void OnPress(bool down);
    void OnDrag(Vector2) { m_bPress = false; }

    bool m_bPress = false;
    bool m_bSend = false;
    float m_PressingSec = 0;
    float m_LongPushSec = 0.5f;
};

}  // namespace tw

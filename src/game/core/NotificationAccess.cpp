/*
 * Runs one push registration at a time. The callbacks only store a token or a message; Update
 * turns these into the final status, or supplies the message itself when time runs out.
 */
#include "game/core/NotificationAccess.h"

#include "platform/Crypto.h"
#include "platform/services/PushMessaging.h"

namespace tw {

DEFINE_COMPONENT(NotificationAccess) {}

void NotificationAccess::Awake() {
    if (!Instance) Instance = this;
}

void NotificationAccess::RequestRegister() {
    registrationID.reset();
    errorMessage.reset();
    status = eStatus::request;
    m_waitSec = 0;
    const int request = ++m_request;
    // The answer may come after this component is gone, so the callbacks test the reference before
    // using it.
    const Ref<NotificationAccess> self = this;
    PushMessaging::Register(
        [self, request](const std::string& token) {
            if (self && self->m_request == request) self->OnTokenReceived(token);
        },
        [self, request](const std::string& error) {
            if (self && self->m_request == request) self->OnError(error);
        });
}

void NotificationAccess::OnTokenReceived(const std::string& token) {
    registrationID = token;
}

void NotificationAccess::OnError(const std::string& message) {
    errorMessage = message;
}

void NotificationAccess::Update() {
    if (status != eStatus::request) return;
    // Looked at before the time limit, so a token that arrives just in time still wins. An empty
    // token counts as none, and the wait goes on.
    if (registrationID && !registrationID->empty()) {
        status = eStatus::success;
        return;
    }
    // Unscaled time keeps a slowed or paused game from stretching the wait.
    m_waitSec += Time::UnscaledDelta();
    if (!IsError() && m_waitSec >= TIME_OUT_SEC) errorMessage = "no token came from the push service";
    if (IsError()) status = eStatus::error;
}

std::string NotificationAccess::toHexString(const std::vector<uint8_t>& bytes) {
    return Crypto::ToHex({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace tw

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace tw {

/// Asks the device's push service for its registration token, which the title keeps in the system record and sends at
/// login. Call RequestRegister, then poll IsRequestComplete.
///
/// A registration ends in `error` when the device has no push service or no token comes within TIME_OUT_SEC, so that
/// the title never waits for ever.
class NotificationAccess : public Component {
    COMPONENT(NotificationAccess, Component);

public:
    enum class eStatus { none, request, error, success };

    static constexpr float TIME_OUT_SEC = 10;

    static inline Ref<NotificationAccess> Instance;

    void RequestRegister();
    void OnTokenReceived(const std::string& token);
    bool IsRequestComplete() const { return status == eStatus::error || status == eStatus::success; }
    bool IsError() const { return errorMessage && !errorMessage->empty(); }

    const std::optional<std::string>& GetRegistrationID() const { return registrationID; }
    eStatus GetStatus() const { return status; }

    /// Lower case, two digits a byte.
    static std::string toHexString(const std::vector<uint8_t>& bytes);

protected:
    void Awake() override;
    void Update() override;

private:
    void OnError(const std::string& message);

    std::optional<std::string> registrationID;
    std::optional<std::string> errorMessage;
    eStatus status = eStatus::none;
    float m_waitSec = 0;
    /// Answers to an earlier request are ignored.
    int m_request = 0;
};

}  // namespace tw

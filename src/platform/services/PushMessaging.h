// The device's registration with a push service, whose token the game server needs to reach the device.
#pragma once

#include <functional>
#include <string>

namespace tw::PushMessaging {

/// Exactly one of the two is called, on a later frame. A desktop has no push service, so it reports that at once.
void Register(std::function<void(const std::string& token)> onToken,
              std::function<void(const std::string& error)> onError);

}  // namespace tw::PushMessaging

/*
 * Answers each registration with an error through the reply queue, so the token callback is never
 * called.
 */
#include "platform/services/PushMessaging.h"

#include "platform/services/Replies.h"

namespace tw::PushMessaging {

void Register(std::function<void(const std::string& token)>, std::function<void(const std::string& error)> onError) {
    ServiceReplies::Post([onError = std::move(onError)] { onError("this device has no push service"); });
}

}  // namespace tw::PushMessaging

/*
 * Opens nothing, and only posts the callback if one was given.
 */
#include "platform/services/Community.h"

#include "platform/services/Replies.h"

namespace tw::Community {

void StartChat(std::function<void()> onClosed) {
    if (onClosed) ServiceReplies::Post(std::move(onClosed));
}

}  // namespace tw::Community

#include "platform/services/Community.h"

#include "platform/services/Replies.h"

namespace tw::Community {
namespace {

int s_openCount = 0;

}  // namespace

void StartChat(std::function<void()> onClosed) {
    ++s_openCount;
    if (onClosed) ServiceReplies::Post(std::move(onClosed));
}

int GetOpenCount() {
    return s_openCount;
}

}  // namespace tw::Community

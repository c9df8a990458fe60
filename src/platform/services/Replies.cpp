/*
 * Holds one queue of callbacks for the process, filled by Post and emptied by Deliver.
 */
#include "platform/services/Replies.h"

#include <vector>

namespace tw::ServiceReplies {
namespace {

std::vector<std::function<void()>>& Waiting() {
    static std::vector<std::function<void()>> waiting;
    return waiting;
}

}  // namespace

void Post(std::function<void()> reply) {
    Waiting().push_back(std::move(reply));
}

void Deliver() {
    // Emptying the queue first keeps this loop valid when a reply posts another.
    const std::vector<std::function<void()>> due = std::exchange(Waiting(), {});
    for (const auto& reply : due) reply();
}

void Clear() {
    Waiting().clear();
}

}  // namespace tw::ServiceReplies

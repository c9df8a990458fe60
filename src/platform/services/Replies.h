// The phone services answer on a later frame, as their native forms do. Their desktop forms post the answers here,
// and the game delivers them once in each frame.
#pragma once

#include <functional>

namespace tw::ServiceReplies {

/// Main thread only.
void Post(std::function<void()> reply);
/// Runs the replies that were posted before this call; those that they post wait for the next.
void Deliver();
/// For tests: forgets what is waiting.
void Clear();

}  // namespace tw::ServiceReplies

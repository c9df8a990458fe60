// A player at the request queue's windows, for the tests of screens that send requests.
#pragma once

#include <string>

#include "game/core/screens/RequestQueue.h"

namespace tw {

/// Closes every window of the request queue as it opens and counts them; an offer to retry is answered as the test
/// sets, no unless it says otherwise, so that a failed request gives up at once.
struct QueuePlayer : RequestDialogs {
    explicit QueuePlayer(Answer retry = Answer::No) : retry(retry) {}

    bool IsHoldingReplies() const override { return false; }
    void OpenError(const std::string&, bool) override { ++windows; }
    bool PollError() override { return true; }
    void OpenConfirm(const std::string&) override { ++windows; }
    Answer PollConfirm() override { return retry; }
    void ReturnToTitle() override {}

    Answer retry;
    int windows = 0;
};

}  // namespace tw

// Shared windows and overlays that show nothing, for the tests of what reaches them through the core.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/core/CommonOverlays.h"

namespace tw {

/// Writes down the errors that it is asked to show, and presses the error window's button when the test says so. No
/// other window opens, nothing covers the screen, and the busy indicator is only remembered. A test derives from it
/// to answer otherwise.
class QuietOverlays : public CommonOverlays {
public:
    bool IsHoldingReplies() const override { return false; }
    void OpenError(const std::string& text, bool) override { errors.push_back(text); }
    bool PollError() override { return std::exchange(pressed, false); }
    void OpenConfirm(const std::string&) override {}
    Answer PollConfirm() override { return Answer::None; }
    void ReturnToTitle() override {}
    bool IsAnyWindowUp() const override { return false; }
    eCover GetCoverState() const override { return eCover::eIdle; }
    void FadeInCover() override {}
    void ShowBusy(bool show) override { busy = show; }

    std::vector<std::string> errors;
    bool pressed = false;
    bool busy = false;
};

}  // namespace tw

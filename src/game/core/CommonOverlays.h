#pragma once

#include <string>

#include "game/core/screens/RequestQueue.h"

namespace tw {

/// What the core needs of the shared windows and overlays of "CommonSet": the confirm and error windows, the dimmer,
/// the busy indicator and the loading animation. The UI kit registers the one implementation with Set when those
/// objects wake; until then there is nothing on the screen to wait for.
class CommonOverlays : public RequestDialogs {
public:
    /// The loading animation's states.
    enum class eCover { eIdle, eFadeIn, eWait, eFadeOut };

    /// Null until the UI kit has registered.
    static CommonOverlays* Current() { return s_current; }
    static void Set(CommonOverlays* overlays) { s_current = overlays; }
    /// The busy indicator of the registered overlays, for the core and the data below the screen kit; screens use
    /// kit::ShowBusy. Does nothing before the UI kit has registered.
    static void Busy(bool show) {
        if (s_current) s_current->ShowBusy(show);
    }

    /// The confirm window or the error window is not closed, or the dimmer is not hidden.
    virtual bool IsAnyWindowUp() const = 0;
    /// eWait is the screen covered.
    virtual eCover GetCoverState() const = 0;
    /// Starts covering the screen.
    virtual void FadeInCover() = 0;
    /// Uncovers the screen again.
    virtual void FadeOutCover() {}
    /// The busy indicator.
    virtual void ShowBusy(bool show) = 0;
    virtual bool IsBusyShown() const { return false; }

    // For the asset loads, which tell of their own failures and progress. The defaults do nothing, as on a screen
    // without the shared windows.

    /// The error window with this text under the game's error title, and nothing else; hands back the message's
    /// ticket.
    virtual int OpenErrorWindow(const std::string& /*text*/) { return 0; }
    virtual bool IsErrorWindowOpen() const { return false; }
    /// Whether the message of the ticket has been answered, by its press or by the window closing under it; the
    /// window is closed then, unless it already shows a later message. 0 is always answered.
    virtual bool IsErrorWindowAnswered(int /*ticket*/) { return true; }
    /// The download gauge: shown or hidden, and its text and share done from 0 to 1.
    virtual void ShowGauge(bool /*shown*/) {}
    virtual void SetGauge(const std::string& /*text*/, float /*progress*/) {}

private:
    static inline CommonOverlays* s_current = nullptr;
};

}  // namespace tw

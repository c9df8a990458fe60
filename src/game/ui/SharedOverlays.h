#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/core/CommonOverlays.h"

namespace tw {

class Template;

/// Lends the shared windows and overlays of "CommonSet" to the core and the request queue: the confirm and error
/// windows, the dimmer, the busy indicator and the loading animation, which it makes from their layouts below itself
/// when it wakes. It registers itself while its object is awake.
class SharedOverlays : public Component, public CommonOverlays {
    COMPONENT(SharedOverlays, Component);

public:
    static constexpr const char* kTitleSprite = "UI_main_text_030";

    bool IsHoldingReplies() const override;
    void OpenError(const std::string& text, bool endsSession) override;
    bool PollError() override;
    void OpenConfirm(const std::string& text) override;
    Answer PollConfirm() override;
    void ReturnToTitle() override;

    bool IsAnyWindowUp() const override;
    eCover GetCoverState() const override;
    void FadeInCover() override;
    void FadeOutCover() override;
    void ShowBusy(bool show) override;
    bool IsBusyShown() const override;
    int OpenErrorWindow(const std::string& text) override;
    bool IsErrorWindowOpen() const override;
    bool IsErrorWindowAnswered(int ticket) override;
    void ShowGauge(bool shown) override;
    void SetGauge(const std::string& text, float progress) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<Template>> m_layouts;
    /// The screen must be covered before the button of a window that ends the session counts.
    bool m_errorEndsSession = false;
    /// The request's message in the error window.
    int m_errorTicket = 0;
};

}  // namespace tw

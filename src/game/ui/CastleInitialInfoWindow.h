#pragma once

#include <string>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Sprite;

/// A page of the game's web site in the inline web view over the castle: the news when the town opens, the notices,
/// help and questions of the other menu, and the information pages of the gacha, the shops and the raids. The view
/// exists from the end of the window's opening to the start of its closing.
class CastleInitialInfoWindow : public CommonWindowController {
    COMPONENT(CastleInitialInfoWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eClose };
    enum class eDispState { eInitialInfo, eOtherInfo, eOtherImportantInfo, eHelp, eOtherFAQ, eGachaInfo };

    static constexpr float SCREEN_HEIGHT_BASE = 640;
    static constexpr Vector2 POS_WEBVIEW_BASE{-360, -230};
    static constexpr Vector2 SIZE_WEBVIEW_BASE{720, 490};

    /// Also sets the title: "UI_main_text_030" for the news at the town's opening, "UI_main_text_005" for the rest.
    void SetDispState(eDispState state);
    eDispState GetDispState() const { return m_DispState; }
    /// The page of eGachaInfo.
    void SetGachaInfoURL(std::string url) { m_GachaInfoURL = std::move(url); }
    /// The help page of the raids fought together.
    void SetRaidMultiURL();
    void SetWebViewHorizontalAdjuster(bool isHorizontalAdjuster) { m_isHorizontalAdjuster = isHorizontalAdjuster; }
    void Setup() {}
    void OnClickCloseButton() { m_Answer = eAnswer::eClose; }
    /// Returns the answer and clears it, once the window is fully open: a close touched while it still opens is kept
    /// until then, since the window cannot yet close, and a caller that took it earlier would leave the page open.
    eAnswer GetAnswer() {
        if (GetWindowState() != eWindowState::eOpen) return eAnswer::eNone;
        return std::exchange(m_Answer, eAnswer::eNone);
    }

    /// The page's address for a state; empty for eGachaInfo without one.
    std::string PageAddress(eDispState state) const;
    /// Where the view stands on a screen of this size in pixels, before the safe area is applied.
    static void PlaceWebView(Vector2 screen, Vector2& position, Vector2& size);

protected:
    void BeforeOpen() override;
    void JustOpen() override;
    void BeforeClose() override;

private:
    void OpenWebView();

    eAnswer m_Answer = eAnswer::eNone;
    eDispState m_DispState = eDispState::eInitialInfo;
    std::string m_GachaInfoURL;
    bool m_isHorizontalAdjuster = false;
    Ref<Sprite> m_SpriteTitle;
};

ENUM_NAMES(CastleInitialInfoWindow::eDispState, eInitialInfo, eOtherInfo, eOtherImportantInfo, eHelp, eOtherFAQ,
           eGachaInfo);

}  // namespace tw

#pragma once

#include <string>

#include "game/shop/gacha/ShopGachaDispData.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

/// The selected gacha's probability page in the inline web view, over a fixed rectangle of the 960 by 640 layout
/// scaled to the screen. The view exists from the end of the window's opening to the start of its closing.
class GachaRateWebViewWindow : public CommonWindowController {
    COMPONENT(GachaRateWebViewWindow, CommonWindowController);

public:
    enum class eAnswer { eNone = 0, eClose = 1 };

    static constexpr float SCREEN_HEIGHT_BASE = 640;
    static constexpr Vector2 WEBVIEW_BASE_POSITION{-360, -225};
    static constexpr Vector2 WEBVIEW_BASE_SIZE{720, 490};

    /// Keeps the gacha whose page is shown, and opens.
    void Open(const ShopGachaDispData& dispData);
    /// Reads once.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    void OnClickCloseButton() { m_Answer = eAnswer::eClose; }
    /// The rectangle in pixels on a screen of this size, before the safe area is applied.
    static void PlaceWebView(Vector2 screen, Vector2& position, Vector2& size);

protected:
    void BeforeOpen() override { m_Answer = eAnswer::eNone; }
    void JustOpen() override;
    void BeforeClose() override;

private:
    eAnswer m_Answer = eAnswer::eNone;
    ShopGachaDispData m_DispData;
};

}  // namespace tw

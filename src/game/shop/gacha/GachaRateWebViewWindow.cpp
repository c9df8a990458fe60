/*
 * Shows a gacha's probability page in a web view laid over a common window. Open stores the data
 * before the base class runs the opening, because JustOpen reads the address from it, and
 * BeforeClose removes the view again.
 */
#include "game/shop/gacha/GachaRateWebViewWindow.h"

#include "engine/render/Screen.h"
#include "game/core/social/WebViewAccess.h"
#include "widgets/ScreenFit.h"

namespace tw {

DEFINE_COMPONENT(GachaRateWebViewWindow) {
    HANDLERS(OnClickCloseButton);
}

void GachaRateWebViewWindow::Open(const ShopGachaDispData& dispData) {
    m_DispData = dispData;
    CommonWindowController::Open();
}

void GachaRateWebViewWindow::PlaceWebView(Vector2 screen, Vector2& position, Vector2& size) {
    // Only the height sets the scale, and the offset counts from the centre: 1920 by 1280 gives
    // scale 2, position (240, 190) and size 1440 by 980.
    const float scale = screen.y / SCREEN_HEIGHT_BASE;
    position = screen / 2.0f + WEBVIEW_BASE_POSITION * scale;
    size = WEBVIEW_BASE_SIZE * scale;
}

// An address that is no web page opens nothing: the window still closes with its button.
void GachaRateWebViewWindow::JustOpen() {
    if (!ShopGachaList::IsWebAddress(m_DispData.ProbilityUrl) || !WebViewAccess::Instance) return;
    Vector2 position;
    Vector2 size;
    PlaceWebView(Screen::Size(), position, size);
    ContentsSafeAreaSupport::AdjustWebView(position, size);
    WebViewAccess::Instance->WebViewOpen(m_DispData.ProbilityUrl, position.x, position.y, size.x, size.y);
}

void GachaRateWebViewWindow::BeforeClose() {
    if (WebViewAccess::Instance) WebViewAccess::Instance->WebViewClose();
    m_Answer = eAnswer::eNone;
}

}  // namespace tw

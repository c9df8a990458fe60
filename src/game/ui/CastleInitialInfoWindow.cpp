/*
 * Keeps one web page in step with the window around it: the state chosen beforehand sets the title
 * and the address, JustOpen opens the view, and BeforeClose takes it down. State and address are
 * read once, in JustOpen, so a later SetDispState changes only the title and not the page on show.
 */
#include "game/ui/CastleInitialInfoWindow.h"

#include "engine/render/Screen.h"
#include "game/core/social/WebViewAccess.h"
#include "platform/Settings.h"
#include "widgets/ScreenFit.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

/// The site's base address is a setting; the pages carry no credentials.
constexpr const char* kSiteSetting = "site_url";

std::string Site(const char* path) {
    // Joined without a separator, so the setting has to end in a slash, as the paths begin without
    // one.
    return Settings::Find(kSiteSetting).value_or("") + path;
}

}  // namespace

DEFINE_COMPONENT(CastleInitialInfoWindow) {
    BINDS(m_SpriteTitle);
    HANDLERS(OnClickCloseButton);
}

void CastleInitialInfoWindow::SetDispState(eDispState state) {
    m_DispState = state;
    // A value outside the enum is still stored; the title stays as it was, and OpenWebView then
    // opens nothing.
    if (static_cast<int>(state) < 0 || state > eDispState::eGachaInfo) return;
    // The news is a notice; the other pages, such as a help page or the law page of the gems, guide.
    m_SpriteTitle->SetSpriteName(state == eDispState::eInitialInfo ? "UI_main_text_030" : "UI_main_text_031");
}

void CastleInitialInfoWindow::SetRaidMultiURL() {
    m_GachaInfoURL = Site("help/united-siege?app=on");
}

std::string CastleInitialInfoWindow::PageAddress(eDispState state) const {
    switch (state) {
        case eDispState::eInitialInfo:
        case eDispState::eOtherInfo: return Site("newsapp/");
        case eDispState::eOtherImportantInfo: return Site("importantapp");
        case eDispState::eHelp: return Site("helpapp/");
        case eDispState::eOtherFAQ: return Site("faqapp");
        case eDispState::eGachaInfo: return m_GachaInfoURL;
    }
    return {};
}

void CastleInitialInfoWindow::PlaceWebView(Vector2 screen, Vector2& position, Vector2& size) {
    const float scale = screen.y / SCREEN_HEIGHT_BASE;
    // Only the height sets the scale. At 1136 x 640 it is 1, giving position (208, 90) and size
    // 720 x 490; at 1920 x 1280 it is 2, giving (240, 180) and 1440 x 980.
    position = screen / 2.0f + POS_WEBVIEW_BASE * scale;
    size = SIZE_WEBVIEW_BASE * scale;
}

void CastleInitialInfoWindow::OpenWebView() {
    if (static_cast<int>(m_DispState) < 0 || m_DispState > eDispState::eGachaInfo || !WebViewAccess::Instance) return;
    Vector2 position;
    Vector2 size;
    PlaceWebView(Screen::Size(), position, size);
    ContentsSafeAreaSupport::AdjustWebView(position, size);
    if (m_DispState == eDispState::eGachaInfo && m_isHorizontalAdjuster && !ContentsSafeAreaSupport::isNeedSupport) {
        const Vector2 fitted = size * HorizontalScaleAdjuster::CalcScale(false, 1, 0);
        // Half of the size taken away goes to the position, so the view shrinks around its centre.
        position += (size - fitted) / 2.0f;
        size = fitted;
    }
    WebViewAccess::Instance->WebViewOpen(PageAddress(m_DispState), position.x, position.y, size.x, size.y);
}

void CastleInitialInfoWindow::BeforeOpen() {
    m_Answer = eAnswer::eNone;
}

void CastleInitialInfoWindow::JustOpen() {
    OpenWebView();
}

void CastleInitialInfoWindow::BeforeClose() {
    if (WebViewAccess::Instance) WebViewAccess::Instance->WebViewClose();
    m_Answer = eAnswer::eNone;
}

}  // namespace tw

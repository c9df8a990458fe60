#include "game/core/social/WebViewAccess.h"

#include <cmath>

#include "engine/Scenes.h"
#include "engine/render/Screen.h"
#include "game/core/CommonOverlays.h"
#include "game/core/DisplayMetricsAndroid.h"
#include "platform/services/WebView.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/UIDraggablePanel.h"
#include "widgets/UIRoot.h"

namespace tw {

DEFINE_COMPONENT(WebViewAccess) {}

void WebViewAccess::Awake() {
    if (!Instance) Instance = this;
}

// A display whose scaled density is below 2 has a whole part of 1 or 0; the latter would divide by zero.
float WebViewAccess::ScaleFactor(float scaledDensity) {
    return 1 / std::max(1.0f, std::floor(scaledDensity));
}

void WebViewAccess::WebViewOpen(const std::string& url, float pos_x, float pos_y, float size_x, float size_y) {
    const float factor = ScaleFactor(DisplayMetricsAndroid::ScaledDensity);
    const WebView::Area area{pos_x * factor, pos_y * factor, size_x * factor, size_y * factor};
    WebView::Open(url, area);
    if (m_Panel) m_Panel->Destroy();
    const auto layout = Template::Load(WebViewPanel::TEMPLATE_NAME);
    m_Panel = layout ? layout->Instantiate(Object()) : nullptr;
    if (m_Panel) m_Panel->GetComponent<WebViewPanel>()->PlaceAt(area.x + area.width / 2, area.y + area.height / 2);
    // The page takes a while to come; until it does, the busy sign tells that it is on its way.
    ShowWaiting(true);
}

void WebViewAccess::WebViewClose() {
    WebView::Close();
    if (m_Panel) m_Panel->Destroy();
    m_Panel = nullptr;
    ShowWaiting(false);
}

void WebViewAccess::OnDestroy() {
    ShowWaiting(false);
}

void WebViewAccess::ShowWaiting(bool waiting) {
    if (waiting == m_Waiting) return;
    m_Waiting = waiting;
    CommonOverlays::Busy(waiting);
}

void WebViewAccess::Update() {
    // The page stands above every window of the game, as a phone's web view does. A message that opens while it is
    // shown, from a control beside the window that holds it, would lie under the page, out of reach, and its blocker
    // over that window's way out: nothing would take a touch. The page steps aside until the message is answered.
    if (m_Panel) {
        const CommonOverlays* overlays = CommonOverlays::Current();
        m_Panel->SetActive(!overlays || !overlays->IsErrorWindowOpen());
    }
    const std::optional<WebView::Page> page = WebView::TakePage();
    if (!page || !m_Panel) return;
    ShowWaiting(false);
    WebViewPanel& panel = *m_Panel->GetComponent<WebViewPanel>();
    if (page->error) return panel.ShowText("ページを読み込めませんでした。");
    for (const WebView::Block& block : page->blocks) {
        block.isHeading ? panel.ShowHeading(block.text) : panel.ShowText(block.text);
    }
}

namespace {

/// The colour of text on paper.
constexpr Color kInk = Color::FromBytes(0x33, 0x26, 0x1c);

}  // namespace

DEFINE_COMPONENT(WebViewPanel) {
    BINDS(m_List, m_Content);
    SETTINGS(m_LineWidth);
}

void WebViewPanel::PlaceAt(float centreX, float centreY) {
    const Vector2 pixel{centreX, static_cast<float>(Screen::Height()) - centreY};
    const Vector2 units = (pixel - Screen::Size() / 2.0f) * UIRoot::PixelSizeAdjustment();
    m_List->SetLocalPosition({units, 0});
}

// What another site wrote is never read as markup.
void WebViewPanel::AddBlock(const std::string& text, float size) {
    const Ref<SceneObject> object = SceneObject::Create("Block", m_Content->Object());
    const Ref<Label> label = object->AddComponent<Label>();
    label->SetPlainText(text);
    label->SetFontSize(size);
    label->SetLineWidth(m_LineWidth);
    label->SetPivot(Pivot::TopLeft);
    label->SetAlign(Align::Left);
    label->SetColor(kInk);
    object->SetLocalPosition({-m_LineWidth / 2, -m_NextY, 0});
    m_NextY += label->PrintedSize().y + kGap;
    if (const auto dragging = m_Content->GetComponent<UIDraggablePanel>()) dragging->InvalidateBounds();
}

}  // namespace tw

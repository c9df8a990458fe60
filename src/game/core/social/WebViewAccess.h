#pragma once

#include <string>

#include "engine/Component.h"

namespace tw {

class Panel;

/// Opens and closes the inline web view in which the game shows news, notices, help and the gacha rates.
class WebViewAccess : public Component {
    COMPONENT(WebViewAccess, Component);

public:
    static inline Ref<WebViewAccess> Instance;

    /// Position and size are in the game's screen units, divided by the display's whole scaled density, which is at
    /// least 1: a desktop reports none.
    void WebViewOpen(const std::string& url, float pos_x, float pos_y, float size_x, float size_y);
    void WebViewClose();
    /// The factor of position and size.
    static float ScaleFactor(float scaledDensity);

    static float getIOSNativeScale() { return 0; }
    static float getIOSWidth() { return 0; }
    static float getIOSHeight() { return 0; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// The busy sign, shown only by this view and hidden only when it showed it.
    void ShowWaiting(bool waiting);

    Ref<SceneObject> m_Panel;
    bool m_Waiting = false;
};

/// The desktop's web view: a page's headings and paragraphs in a scrolling list.
class WebViewPanel : public Component {
    COMPONENT(WebViewPanel, Component);

public:
    static constexpr const char* TEMPLATE_NAME = "WebViewPanel";

    /// The area's middle, in screen pixels from the top left.
    void PlaceAt(float centreX, float centreY);
    void ShowHeading(const std::string& text) { AddBlock(text, kHeadingSize); }
    void ShowText(const std::string& text) { AddBlock(text, kTextSize); }

private:
    static constexpr float kHeadingSize = 28;
    static constexpr float kTextSize = 20;
    static constexpr float kGap = 14;

    void AddBlock(const std::string& text, float size);

    Ref<SceneObject> m_List;
    Ref<Panel> m_Content;
    float m_LineWidth = 640;
    /// Below the top of the list.
    float m_NextY = kGap;
};

}  // namespace tw

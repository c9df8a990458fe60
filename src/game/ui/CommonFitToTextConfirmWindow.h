#pragma once

#include <deque>

#include "game/ui/OneButtonWindow.h"

namespace tw {

/// A one-button window whose frame fits its text, and which shows a long text in pages of MAX_LINE lines: each press
/// turns to the next page, and only the press on the last page counts for IsPushButton.
class CommonFitToTextConfirmWindow : public OneButtonWindow {
    COMPONENT(CommonFitToTextConfirmWindow, OneButtonWindow);

public:
    static constexpr int MAX_LINE = 13;

    static inline Ref<CommonFitToTextConfirmWindow> Instance;

    using OneButtonWindow::SetText;
    /// Adds the text as pages, shows the first of those still to show, and fits the frame to it.
    void SetText(const std::string& text);
    /// The button's handler, only while the window is open.
    void OnClickButton();

    /// The pages still to show, the current one first.
    const std::deque<std::string>& Pages() const { return m_TextList; }

protected:
    void Awake() override;

private:
    void ShowPage(const std::string& page);
    void FitToText();

    Ref<Sprite> m_SpriteWindow;
    Ref<Sprite> m_SpriteBack;
    /// Follow the frame: its shadow, and the objects that keep to its top and bottom edges.
    Ref<Sprite> m_SpriteShadow;
    Ref<SceneObject> m_TopEdge;
    Ref<SceneObject> m_BottomEdge;
    int m_BreakNum = 0;
    std::deque<std::string> m_TextList;
};

}  // namespace tw

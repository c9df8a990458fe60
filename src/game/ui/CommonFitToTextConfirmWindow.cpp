#include "game/ui/CommonFitToTextConfirmWindow.h"

#include <algorithm>

#include "base/Text.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr float kMinWidth = 340;
constexpr float kMinHeight = 236;
/// The width and height that each character beyond the tenth of a line, and each line break, adds.
constexpr float kCharacterPitch = 26;
constexpr int kCharactersInMinWidth = 10;
/// How far the shadow reaches beyond the frame.
constexpr float kShadowReach = 52;

int CountBreaks(std::string_view text) {
    return static_cast<int>(std::ranges::count(text, '\n'));
}

}  // namespace

DEFINE_COMPONENT(CommonFitToTextConfirmWindow) {
    BINDS(m_SpriteWindow, m_SpriteBack);
    SETTINGS(m_SpriteShadow, m_TopEdge, m_BottomEdge);
    HANDLERS(OnClickButton);
}

void CommonFitToTextConfirmWindow::Awake() {
    Instance = this;
}

// Each page is sized by its own line breaks, so the first page of a long text fits the screen too.
void CommonFitToTextConfirmWindow::SetText(const std::string& text) {
    if (CountBreaks(text) <= MAX_LINE) {
        m_TextList.push_back(text);
        m_LabelText->SetText(text);
        m_BreakNum = CountBreaks(text);
    } else {
        const std::vector<std::string> lines = Text::Split(text, "\n");
        for (size_t first = 0; first < lines.size(); first += MAX_LINE) {
            const size_t count = std::min<size_t>(MAX_LINE, lines.size() - first);
            m_TextList.push_back(Text::Join(std::span(lines).subspan(first, count), "\n"));
        }
        m_LabelText->SetText(m_TextList.front());
        m_BreakNum = CountBreaks(m_TextList.front());
    }
    FitToText();
}

// A press with no page left, as after SetText with a message id, only counts as the press.
void CommonFitToTextConfirmWindow::OnClickButton() {
    if (m_WindowState != eWindowState::eOpen) return;
    if (!m_TextList.empty()) m_TextList.pop_front();
    if (m_TextList.empty()) {
        m_bPushButton = true;
        return;
    }
    ShowPage(m_TextList.front());
}

void CommonFitToTextConfirmWindow::ShowPage(const std::string& page) {
    m_BreakNum = CountBreaks(page);
    m_LabelText->SetText(page);
    FitToText();
}

void CommonFitToTextConfirmWindow::FitToText() {
    int longest = 0;
    for (const std::string& line : Text::Split(m_LabelText->Text(), "\n"))
        longest = std::max(longest, Text::Length(line));
    const float width = kMinWidth + kCharacterPitch * static_cast<float>(std::max(0, longest - kCharactersInMinWidth));
    const float height = kMinHeight + kCharacterPitch * static_cast<float>(m_BreakNum);
    SceneObject& frame = *m_SpriteWindow->Object();
    frame.SetLocalScale({width, height, frame.LocalScale().z});
    m_SpriteBack->Object()->SetLocalScaleX(width);
    // The title and the button keep to the frame's edges, which move as it grows.
    if (m_SpriteShadow) m_SpriteShadow->SetSize({width + kShadowReach, height + kShadowReach});
    if (m_TopEdge) m_TopEdge->SetLocalPosY(height / 2);
    if (m_BottomEdge) m_BottomEdge->SetLocalPosY(-height / 2);
}

}  // namespace tw

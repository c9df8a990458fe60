/*
 * Asks a yes/no question and keeps the player's press until the screen polls for it. A press
 * counts while the window is open, and both opening and closing clear it, so the answer has to be
 * read before the window is closed. Captions, plates and text size can be changed for a single
 * question: the size goes back on closing, the plates and the picture captions on ResetButtonText.
 */
#include "game/ui/ConfirmWindow.h"

#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr const char* kYesPlate = "UI_main_button_10";
constexpr const char* kNoPlate = "UI_main_button_11";
constexpr const char* kYesPlateChanged = "UI_main_button_12";
constexpr const char* kNoPlateChanged = "UI_main_button_09";

}  // namespace

DEFINE_COMPONENT(ConfirmWindow) {
    BINDS(m_YesText, m_NoText, m_YesBG, m_NoBG, m_Title);
    BUTTONS(OnClickButton, ButtonYes, ButtonNo, ButtonClose);
}

void ConfirmWindow::Awake() {
    Instance = this;
}

void ConfirmWindow::SetTextSize(Vector2 size) {
    m_Text->Object()->SetLocalScale({size, m_Text->Object()->LocalScale().z});
}

void ConfirmWindow::SetButtonText(const std::string& strYesText, const std::string& strNoText) {
    // Both captions are needed; if either is empty, the buttons stay as they were.
    if (strYesText.empty() || strNoText.empty()) return;
    m_SpriteYesButtonText->SetActive(false);
    m_SpriteNoButtonText->SetActive(false);
    m_YesText->SetActive(true);
    m_NoText->SetActive(true);
    m_YesText->SetText(strYesText);
    m_NoText->SetText(strNoText);
}

void ConfirmWindow::ChangeButtonBG(bool bButtonBG) {
    // Passing false does not bring the usual plates back; ResetButtonText does that.
    if (!bButtonBG) return;
    m_YesBG->SetSpriteName(kYesPlateChanged);
    m_NoBG->SetSpriteName(kNoPlateChanged);
}

void ConfirmWindow::ResetButtonText() {
    m_SpriteYesButtonText->SetActive(true);
    m_SpriteNoButtonText->SetActive(true);
    m_YesText->SetActive(false);
    m_NoText->SetActive(false);
    m_YesBG->SetSpriteName(kYesPlate);
    m_NoBG->SetSpriteName(kNoPlate);
}

void ConfirmWindow::Open(const std::string& spriteNameTitle) {
    Open();
    m_Title->ShowPicture(spriteNameTitle);
}

ConfirmWindow::eAnswer ConfirmWindow::GetAnswer() {
    // The stored press is cleared in either case, so a poll outside the open state drops it rather
    // than keeping it for later.
    const eAnswer answer = m_WindowState == eWindowState::eOpen ? m_Answer : eAnswer::eNone;
    m_Answer = eAnswer::eNone;
    return answer;
}

ConfirmWindow::eAnswer ConfirmWindow::GetDecision() {
    // GetAnswer has already cleared the press, so a close that is turned into eNone here can't be
    // read afterwards.
    const eAnswer answer = GetAnswer();
    return answer == eAnswer::eClose ? eAnswer::eNone : answer;
}

void ConfirmWindow::OnButtonYes() {
    if (m_WindowState != eWindowState::eOpen) return;
    m_Answer = eAnswer::eYes;
}

void ConfirmWindow::OnButtonNo() {
    if (m_WindowState != eWindowState::eOpen) return;
    m_Answer = eAnswer::eNo;
}

void ConfirmWindow::OnButtonClose() {
    if (m_WindowState != eWindowState::eOpen) return;
    m_Answer = eAnswer::eClose;
}

void ConfirmWindow::BeforeOpen() {
    m_Answer = eAnswer::eNone;
    Super::BeforeOpen();
}

void ConfirmWindow::BeforeClose() {
    m_Answer = eAnswer::eNone;
}

// The caption labels are emptied but stay shown until ResetButtonText. The subtitle is emptied too: the window is
// shared, and a question that names none would otherwise show the title of the last one asked.
void ConfirmWindow::JustClose() {
    m_YesText->SetText("");
    m_NoText->SetText("");
    SetSubTitle("");
    Super::JustClose();
    m_enableWebRequest = false;
    // A size set for one question would otherwise carry over to the next.
    SetTextSize(DEFAULT_TEXT_SIZE);
}

}  // namespace tw

/*
 * Fills the window's labels and pictures, and ties the button's press and the touch blocker to its
 * opening and closing. A press is held in m_bPushButton until IsPushButton reads it or the window
 * next opens or closes. BeforeOpen also brings back a button that SetButtonVisible hid.
 */
#include "game/ui/OneButtonWindow.h"

#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(OneButtonWindow) {
    BINDS(m_LabelText, m_Button, m_ButtonText, m_Title, m_TouchBlocker);
    SETTINGS(m_LabelText_GFont);
}

void OneButtonWindow::SetText(const std::string& text) {
    m_LabelText->SetText(text);
}

void OneButtonWindow::SetText(GameMessage::eID id) {
    m_LabelText->SetText(GameMessage::Get(id));
}

void OneButtonWindow::Open(const std::string& spriteNameTitle) {
    Open();
    m_Title->ShowPicture(spriteNameTitle);
}

bool OneButtonWindow::IsPushButton() {
    // The exchange comes first, so a press read while the window is not eOpen is dropped, not kept
    // for later.
    return std::exchange(m_bPushButton, false) && m_WindowState == eWindowState::eOpen;
}

void OneButtonWindow::SetTextInfo_forLoadFailedDialog(const std::string& text, Vector3 pos, float size,
                                                      const std::string& spriteName, Vector3 buttonPos) {
    m_LabelText->SetActive(false);
    if (m_LabelText_GFont) {
        m_LabelText_GFont->SetActive(true);
        m_LabelText_GFont->SetText(text);
        m_LabelText_GFont->Object()->SetLocalPosition(pos);
        m_LabelText_GFont->Object()->SetLocalScale({size, size, 1});
    }
    m_ButtonText->ShowPicture(spriteName);
    m_Button->pressOffset = Vector2(0);
    m_Button->Object()->SetLocalPosition(buttonPos);
}

void OneButtonWindow::SetButtonVisible(bool visible) {
    m_Button->SetActive(visible);
}

void OneButtonWindow::BeforeOpen() {
    m_bPushButton = false;
    m_Button->SetActive(true);
    m_TouchBlocker->SetActive(true);
}

void OneButtonWindow::BeforeClose() {
    m_bPushButton = false;
}

void OneButtonWindow::JustClose() {
    // Done here and not in BeforeClose, so that the blocker still stands while the window closes.
    m_TouchBlocker->SetActive(false);
}

}  // namespace tw

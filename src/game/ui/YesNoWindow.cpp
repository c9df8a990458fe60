/*
 * Fills in the texts and pictures and works the touch blocker. The blocker goes up in BeforeOpen
 * and down in JustClose, so a derived class that overrides either must call the one here.
 */
#include "game/ui/YesNoWindow.h"

#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(YesNoWindow) {
    BINDS(m_ButtonYes, m_ButtonNo, m_Text, m_LabelSubTitle, m_SpriteYesButtonText, m_SpriteNoButtonText,
          m_TouchBlocker);
}

void YesNoWindow::SetSubTitle(const std::string& text) {
    m_LabelSubTitle->SetText(text);
}

void YesNoWindow::SetSubTitle(GameMessage::eID id) {
    SetSubTitle(GameMessage::Get(id));
}

void YesNoWindow::SetText(const std::string& text) {
    m_Text->SetText(text);
}

void YesNoWindow::SetText(GameMessage::eID id) {
    SetText(GameMessage::Get(id));
}

// The enum value is the index into the sprite table, so both must keep the same order; at() throws
// for an id outside it.
void YesNoWindow::SetYesButtonText(eButtonText id) {
    m_SpriteYesButtonText->SetSpriteName(SPRITE_NAME_BUTTON_TEXT.at(static_cast<size_t>(id)));
}

void YesNoWindow::SetNoButtonText(eButtonText id) {
    m_SpriteNoButtonText->SetSpriteName(SPRITE_NAME_BUTTON_TEXT.at(static_cast<size_t>(id)));
}

void YesNoWindow::BeforeOpen() {
    m_TouchBlocker->SetActive(true);
}

void YesNoWindow::JustClose() {
    m_TouchBlocker->SetActive(false);
}

}  // namespace tw

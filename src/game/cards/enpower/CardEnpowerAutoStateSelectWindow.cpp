/*
 * Edits its own copy of the options, set by SetFlgArray, and leaves the caller's alone. Clicks are
 * told apart by the name of the button's object: two names store an answer, which the caller polls
 * with GetAnswer, and the others change an option and redraw.
 */
#include "game/cards/enpower/CardEnpowerAutoStateSelectWindow.h"

#include <array>
#include <string_view>

#include "widgets/Sprite.h"

namespace tw {

namespace {

// A name's place here is the index of its option, so the order must follow that of AutoOptions.
constexpr std::array<std::string_view, EnpowerRules::eAutoOptionNum> kButtons{"Button1", "Button2", "Button3",
                                                                              "Button4"};

}  // namespace

DEFINE_COMPONENT(CardEnpowerAutoStateSelectWindow) {
    BINDS(m_SpriteButtonArray, m_Blocker);
    HANDLERS(OnClickButton);
}

void CardEnpowerAutoStateSelectWindow::SetFlgArray(const EnpowerRules::AutoOptions& flags) {
    m_FlgArray = flags;
    Refresh();
}

void CardEnpowerAutoStateSelectWindow::OnClickButton(Ref<SceneObject> button) {
    const std::string& name = button->Name();
    if (name == "ButtonDecide") {
        m_Answer = eAnswer::eDecide;
        return;
    }
    if (name == "ButtonClose") {
        m_Answer = eAnswer::eClose;
        return;
    }
    // "Button3" is found at place 2 and presses option 2. A name that is not in the list changes
    // nothing and only redraws.
    if (const auto found = std::ranges::find(kButtons, name); found != kButtons.end()) {
        EnpowerRules::PressAutoOption(m_FlgArray, static_cast<int>(found - kButtons.begin()));
    }
    Refresh();
}

void CardEnpowerAutoStateSelectWindow::Refresh() {
    for (size_t i = 0; i < m_SpriteButtonArray.size() && i < m_FlgArray.size(); ++i) {
        m_SpriteButtonArray[i]->SetSpriteName(m_FlgArray[i] ? SPRITENAME_BUTTON_ON : SPRITENAME_BUTTON_OFF);
    }
}

// Reading clears the answer, so a click is reported once and the next call gives eNone.
CardEnpowerAutoStateSelectWindow::eAnswer CardEnpowerAutoStateSelectWindow::GetAnswer() {
    return std::exchange(m_Answer, eAnswer::eNone);
}

void CardEnpowerAutoStateSelectWindow::BeforeOpen() {
    m_Answer = eAnswer::eNone;
    if (m_Blocker) m_Blocker->SetActive(true);
}

// An answer not read by now is lost, so the caller has to take it before the window starts to
// close.
void CardEnpowerAutoStateSelectWindow::BeforeClose() {
    m_Answer = eAnswer::eNone;
}

void CardEnpowerAutoStateSelectWindow::JustClose() {
    if (m_Blocker) m_Blocker->SetActive(false);
}

}  // namespace tw

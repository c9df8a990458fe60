/*
 * Holds a typed number and a pending answer that GetAnswer hands out once and then clears. ParseID
 * is the one gate: UpdateMain asks it whether decide is available, and OnButtonDecide asks it
 * again before it records completion. The answer is also cleared before opening and before
 * closing.
 */
#include "game/lobby/BattleTableIDInputWindow.h"

#include <charconv>

#include "widgets/Button.h"
#include "widgets/TextInput.h"

namespace tw {

DEFINE_COMPONENT(BattleTableIDInputWindow) {
    BINDS(m_LabelInput, m_ButtonDecide);
    BUTTONS(OnClickButton, ButtonDecide, ButtonClose);
}

void BattleTableIDInputWindow::Awake() {
    CommonWindowController::Awake();
    if (m_LabelInput) {
        m_LabelInput->validator = [](const std::string&, char32_t typed) -> char32_t {
            return typed >= U'0' && typed <= U'9' ? typed : 0;
        };
    }
}

std::optional<uint32_t> BattleTableIDInputWindow::ParseID(const std::string& text) {
    // The length counts characters, not value: "07" passes and gives 7, while "7" is refused.
    if (text.size() < 2) return std::nullopt;
    uint32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // "4294967296" overflows into an error, and "12a" stops before the end.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return id;
}

void BattleTableIDInputWindow::OnButtonDecide() {
    if (ParseID(GetInputText())) m_Answer = eAnswer::eComplete;
}

void BattleTableIDInputWindow::OnButtonClose() {
    m_Answer = eAnswer::eClose;
}

void BattleTableIDInputWindow::SetInitialString(const std::string& text) {
    if (m_LabelInput) m_LabelInput->SetText(text);
}

std::string BattleTableIDInputWindow::GetInputText() const {
    return m_LabelInput ? m_LabelInput->Text() : std::string();
}

void BattleTableIDInputWindow::UpdateMain() {
    if (m_ButtonDecide) m_ButtonDecide->SetAvailable(ParseID(GetInputText()).has_value());
}

}  // namespace tw

/*
 * Keeps the chosen options between openings of the window. OpenWindow gives the window a copy to
 * edit, and TakeAnswer brings it back only when the player decides, so a plain close leaves the
 * old options standing. Attach must come before OpenWindow and TakeAnswer, which use the window
 * without a check.
 */
#include "game/cards/enpower/CardAutoChoice.h"

#include "game/cards/enpower/CardEnpowerAutoStateSelectWindow.h"
#include "game/ui/ScreenKit.h"
#include "widgets/Sprite.h"

namespace tw {

namespace {

constexpr const char* kMarkOn = "UI_main_check_setting_01";
constexpr const char* kMarkOff = "UI_main_check_setting_00";

}  // namespace

void CardAutoChoice::Attach(Ref<CardEnpowerAutoStateSelectWindow> window, std::vector<Ref<Sprite>> marks) {
    m_Window = window;
    m_Marks = std::move(marks);
}

void CardAutoChoice::Reset() {
    m_Options = EnpowerRules::kDefaultAutoOptions;
    ShowMarks();
}

void CardAutoChoice::OpenWindow(ScreenModal& modal) const {
    m_Window->SetFlgArray(m_Options);
    modal.Open(*m_Window);
}

// True for a plain close as well as for a decision, so the result alone does not tell whether the
// options changed.
bool CardAutoChoice::TakeAnswer(ScreenModal& modal) {
    using Answer = CardEnpowerAutoStateSelectWindow::eAnswer;
    const auto answer = modal.Answer(*m_Window, [this](CardEnpowerAutoStateSelectWindow& window) {
        const Answer given = window.GetAnswer();
        if (given == Answer::eDecide) {
            m_Options = window.GetFlgArray();
            ShowMarks();
        }
        return given;
    });
    return answer.has_value();
}

// Null lords are dropped, but entries of inDecks pass through as they are, and a lord who also
// stands in a deck is listed twice.
std::vector<CardPtr> CardAutoChoice::Excluded(const std::vector<CardPtr>& inDecks, const std::vector<CardPtr>& lords) {
    std::vector<CardPtr> excluded = inDecks;
    for (const CardPtr& lord : lords) {
        if (lord) excluded.push_back(lord);
    }
    return excluded;
}

void CardAutoChoice::ShowMarks() const {
    for (size_t i = 0; i < m_Marks.size() && i < m_Options.size(); ++i) {
        m_Marks[i]->SetSpriteName(m_Options[i] ? kMarkOn : kMarkOff);
    }
}

}  // namespace tw

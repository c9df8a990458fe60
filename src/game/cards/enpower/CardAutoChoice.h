// The options of the automatic choice of cards and the window that changes them, which the enhancement and sale
// screens share: the screen shows the options as check marks and hands them to its own rules for the choice.
#pragma once

#include <vector>

#include "engine/Ref.h"
#include "game/cards/enpower/CardEnpowerRules.h"

namespace tw {

class CardEnpowerAutoStateSelectWindow;
class ScreenModal;
class Sprite;

class CardAutoChoice {
public:
    /// The screen's option window and its check marks, one for each option; call once the scene is bound.
    void Attach(Ref<CardEnpowerAutoStateSelectWindow> window, std::vector<Ref<Sprite>> marks);

    const EnpowerRules::AutoOptions& Options() const { return m_Options; }
    /// Back to the options that a screen opens with, and shows them.
    void Reset();

    /// Opens the window over the screen on the present options.
    void OpenWindow(ScreenModal& modal) const;
    /// The window's answer, once it has fully closed. The options are taken from the window as it answers, since it
    /// forgets its copy as it closes, and the marks show them.
    bool TakeAnswer(ScreenModal& modal);

    /// The cards that a choice must leave: those standing in a deck and the lords of the towns.
    static std::vector<CardPtr> Excluded(const std::vector<CardPtr>& inDecks, const std::vector<CardPtr>& lords);

private:
    void ShowMarks() const;

    EnpowerRules::AutoOptions m_Options = EnpowerRules::kDefaultAutoOptions;
    Ref<CardEnpowerAutoStateSelectWindow> m_Window;
    std::vector<Ref<Sprite>> m_Marks;
};

}  // namespace tw

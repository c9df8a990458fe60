#pragma once

#include "game/ui/OneButtonWindow.h"

namespace tw {

/// The one-button message window of the whole game. The caller fills and opens it, polls IsPushButton, and then closes
/// it with Close.
class ErrorWindow : public OneButtonWindow {
    COMPONENT(ErrorWindow, OneButtonWindow);

public:
    /// The last window created.
    static inline Ref<ErrorWindow> Instance;

    /// The button's handler; a press counts only while the window is fully open.
    void OnClickButton();
    /// How many presses the window has taken since it was made. The window is shared, and whoever polls first takes
    /// a press; the others can tell by the count that their message was dismissed.
    int Presses() const { return m_Presses; }

protected:
    void Awake() override;

private:
    int m_Presses = 0;
};

}  // namespace tw

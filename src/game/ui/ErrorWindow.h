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

protected:
    void Awake() override;
};

}  // namespace tw

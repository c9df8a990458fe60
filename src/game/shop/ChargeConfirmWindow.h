#pragma once

#include "game/ui/TickConfirmWindow.h"

namespace tw {

/// The age question that comes before the gem shop until the player has answered it once with the box ticked.
class ChargeConfirmWindow : public TickConfirmWindow {
    COMPONENT(ChargeConfirmWindow, TickConfirmWindow);

public:
    static inline Ref<ChargeConfirmWindow> Instance;

    bool IsCheckedAdult() const { return IsChecked(); }

protected:
    void Awake() override;
};

}  // namespace tw

/*
 * Makes the window reachable through Instance once it wakes.
 */
#include "game/shop/ChargeConfirmWindow.h"

namespace tw {

DEFINE_COMPONENT(ChargeConfirmWindow) {}

void ChargeConfirmWindow::Awake() {
    Instance = this;
}

}  // namespace tw

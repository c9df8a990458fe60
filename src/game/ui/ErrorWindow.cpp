#include "game/ui/ErrorWindow.h"

namespace tw {

DEFINE_COMPONENT(ErrorWindow) {
    HANDLERS(OnClickButton);
}

void ErrorWindow::Awake() {
    Instance = this;
}

void ErrorWindow::OnClickButton() {
    if (m_WindowState != eWindowState::eOpen) return;
    m_bPushButton = true;
    ++m_Presses;
}

}  // namespace tw

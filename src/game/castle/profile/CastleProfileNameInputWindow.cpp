/*
 * Each button press only stores an answer in m_Answer, which stays until GetAnswer takes it or
 * opening or closing clears it.
 */
#include "game/castle/profile/CastleProfileNameInputWindow.h"

namespace tw {

DEFINE_COMPONENT(CastleProfileNameInputWindow) {
    BUTTONS(OnClickButton, ButtonDecide, ButtonClose);
}

void CastleProfileNameInputWindow::OnButtonDecide() {
    m_Answer = eAnswer::eComplete;
}

void CastleProfileNameInputWindow::OnButtonClose() {
    m_Answer = eAnswer::eClose;
}

}  // namespace tw

/*
 * Shows one present's message, and starts each opening with no old answer and the panel back at
 * its start.
 */
#include "game/present/PresentTopInfoWindow.h"

#include "game/api/records/Shop.h"
#include "widgets/Label.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

DEFINE_COMPONENT(PresentTopInfoWindow) {
    BINDS(m_LabelInfo);
    SETTINGS(m_DraggablePanel);
    BUTTONS(OnClickButton, ButtonDecide, ButtonCancel);
}

void PresentTopInfoWindow::UpdateData(const RDHTypes::PresentBox& present) {
    m_LabelInfo->SetText(present.message.empty() ? present.title : present.message);
}

void PresentTopInfoWindow::BeforeOpen() {
    m_Answer = eAnswer::eNone;
    // The panel is optional, and could otherwise stay where the last present's text was left.
    if (m_DraggablePanel) m_DraggablePanel->ResetPosition();
}

}  // namespace tw

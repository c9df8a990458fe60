#include "game/present/PresentGetTextScrollController.h"

#include "engine/SceneObject.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

DEFINE_COMPONENT(PresentGetTextScrollController) {
    BINDS(m_PanelObject, m_Panel, m_LabelTitle, m_LabelArray);
}

void PresentGetTextScrollController::Open(const std::vector<ReceiptTextPage>& pages) {
    Object()->SetActive(true);
    m_List.assign(pages.begin(), pages.end());
    Close();  // Shows the first page as a tap shows the next.
}

void PresentGetTextScrollController::Close() {
    if (m_List.empty()) return Object()->SetActive(false);
    ShowPage(m_List.front());
    m_List.pop_front();
}

// A page of more lines than the window holds scrolls in a softly clipped panel from the window's top; a shorter one
// stands still and centred.
void PresentGetTextScrollController::ShowPage(const ReceiptTextPage& page) {
    m_TextList = page;
    m_LabelTitle->SetText(page.type == ReceiptTextPage::eType::eCommanders ? "武将" : "道具");
    const int lines = static_cast<int>(page.lines.size());
    const bool scrolls = lines > FIXED_LINE_MAX;
    m_Panel->SetClipping(scrolls ? Clipping::Soft : Clipping::None);
    m_Panel->SetClipRange({0, -142, CLIPRANGE.z, CLIPRANGE.w});
    m_PanelObject->SetLocalPosition({0, scrolls ? 142.0f : static_cast<float>(21 * lines - 21), 0});
    SetupRoop(lines, CELLNUM, CELLHEIGHT, CELLMAXPERLINE, CELLCHANGEOFFSET, CLIPRANGE, ScrollType::eVertical);
    if (m_DraggablePanel) {
        m_DraggablePanel->SetEnabled(scrolls && m_DraggablePanel->IsEnabled());
        m_DraggablePanel->InvalidateBounds();
    }
    UpdateCell();
}

void PresentGetTextScrollController::UpdateCell() {
    for (size_t cell = 0; cell < m_CellArray.size(); ++cell) {
        UpdateCell(static_cast<int>(cell), GetDataIndex(static_cast<int>(cell)));
    }
}

// Cells past the last line hide, so that the list's bounds end with it.
void PresentGetTextScrollController::UpdateCell(int cellIndex, int dataIndex) {
    const auto cell = static_cast<size_t>(cellIndex);
    if (cell >= m_CellArray.size()) return;
    const bool shown = dataIndex >= 0 && dataIndex < static_cast<int>(m_TextList.lines.size());
    m_CellArray[cell]->SetActive(shown);
    if (shown && cell < m_LabelArray.size()) {
        m_LabelArray[cell]->SetPlainText(LineText(m_TextList.type, m_TextList.lines[static_cast<size_t>(dataIndex)]));
    }
}

}  // namespace tw

/*
 * Shows each arrow of a scrolling list while content is hidden on its side. Each late update asks
 * whether either end is reached, from the list's scroll value or else from the panel's bounds, and
 * passes the answers to Follow, which switches an arrow on the second disagreeing update in a row.
 * Disp shows both at once, without that delay.
 */
#include "game/ui/ListArrowController.h"

#include "game/ui/ListControler.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

DEFINE_COMPONENT(ListArrowController) {
    BINDS(m_TopObject, m_BottomObject, m_DraggeblePanel);
    SETTINGS(m_ListControler, m_ScrollMode);
}

void ListArrowController::Disp() {
    SetActive(true);
    DispTop();
    DispBottom();
}

void ListArrowController::Hide() {
    SetActive(false);
}

void ListArrowController::Show(bool shown) {
    if (shown) return Disp();
    Hide();
    HideTop();
    HideBottom();
}

bool ListArrowController::IsTopReached() const {
    // A recycling list moves its cells as lines turn, so the panel's bounds cannot tell how far
    // the data goes on; its scroll value can.
    if (m_ListControler) return m_ListControler->IsTopEndFromScrollValue();
    // Sideways the top arrow stands for the left, which is reached when nothing is hidden on that side.
    return m_ScrollMode == ScrollMode::TopBottom ? ListControler::IsTopEnd(*m_DraggeblePanel)
                                                 : ListControler::IsRightEnd(*m_DraggeblePanel);
}

bool ListArrowController::IsBottomReached() const {
    if (m_ListControler) return m_ListControler->IsBottomEndFromScrollValue();
    return m_ScrollMode == ScrollMode::TopBottom ? ListControler::IsBottomEnd(*m_DraggeblePanel)
                                                 : ListControler::IsLeftEnd(*m_DraggeblePanel);
}

void ListArrowController::Follow(SceneObject& arrow, bool show, bool& lateFlag) {
    if (arrow.IsActive() == show) {
        lateFlag = false;
        return;
    }
    if (lateFlag) arrow.SetActive(show);
    lateFlag = true;
}

void ListArrowController::LateUpdate() {
    if (!m_DraggeblePanel) return;
    Follow(*m_TopObject, !IsTopReached(), m_bLateFlgTop);
    Follow(*m_BottomObject, !IsBottomReached(), m_bLateFlgBottom);
}

}  // namespace tw

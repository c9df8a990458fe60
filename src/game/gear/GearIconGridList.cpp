/*
 * Ties the ring of cells to the data: the base list says which data index a cell shows, and this
 * code uses that both to fill cells and to find what was touched.
 */
#include "game/gear/GearIconGridList.h"

#include "widgets/Panel.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

DEFINE_COMPONENT(GearIconGridList) {}

void GearIconGridList::UpdateCell() {
    for (int c = 0; c < std::ssize(m_CellArray); ++c) UpdateCell(c, GetDataIndex(c));
}

int GearIconGridList::DataIndexOfTouched(const Ref<SceneObject>& touched) const {
    if (!touched) return -1;
    for (int c = 0; c < std::ssize(m_CellArray); ++c) {
        // Only the cell and its direct children match; a deeper descendant gives -1.
        if (m_CellArray[c] == touched || touched->Parent() == m_CellArray[c]) return GetDataIndex(c);
    }
    return -1;
}

void GearIconGridList::LayOutFromTop(int count, const Grid& grid) {
    const Ref<Panel> panel = m_DraggablePanel ? m_DraggablePanel->GetPanel() : nullptr;
    const Vector4 clip = panel ? panel->ClipRange() : Vector4(0);
    if (m_DraggablePanel) {
        m_DraggablePanel->SetCurrentMomentum(Vector3(0));
        m_DraggablePanel->ResetPosition();
    }
    SetupRoop(count, static_cast<int>(m_CellArray.size()), grid.cellHeight, grid.perLine, grid.changeOffset, clip,
              ScrollType::eVertical);
    LayOutCellGrid(grid.firstCell, grid.cellWidth);
    UpdateCell();
    // The cells have just moved, so bounds measured earlier no longer hold.
    if (m_DraggablePanel) m_DraggablePanel->InvalidateBounds();
}

}  // namespace tw

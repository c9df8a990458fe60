/*
 * Marks the ring of cells by which the square town area grows from one size to the next. Setup
 * takes the sprites and hides them, SetSize works out the ring and calls Place for its cells, and
 * Disp and Hide switch the whole. SetSize does not switch off sprites from an earlier call, so
 * Hide has to come before a new ring.
 */
#include "game/castle/effects/CastleGridFlicker.h"

#include "game/castle/GridManager.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(CastleGridFlicker) {}

void CastleGridFlicker::Setup(float width) {
    if (m_bTaken) return;
    m_bTaken = true;
    m_SpriteArray = Object()->GetComponentsInChildren<Sprite>(Search::IncludeInactive);
    for (const Ref<Sprite>& sprite : m_SpriteArray) {
        sprite->SetSize(Vector2(width));
        sprite->Object()->SetActive(false);
    }
    Object()->SetActive(false);
    m_Offset = OFFSET_PER_WIDTH * width;
}

void CastleGridFlicker::Place(int a, int b) {
    m_PlacedCells.push_back(GridCell(a, b));
    const size_t k = static_cast<size_t>(m_Placed++);
    // Cells beyond the number of sprites are still recorded in m_PlacedCells but not shown.
    if (k >= m_SpriteArray.size()) return;
    const GridManager* found = Object()->GetComponentInParent<GridManager>().Get();
    const Vector2 cell =
        found ? found->GridPosToBGPos(GridCell(a, b)) : GridManager::DefaultGridPosToBGPos(GridCell(a, b));
    m_SpriteArray[k]->Object()->SetLocalPosition({cell + m_Offset, 0});
    m_SpriteArray[k]->Object()->SetActive(true);
}

void CastleGridFlicker::SetSize(int currentSize, int nextSize) {
    m_Placed = 0;
    m_PlacedCells.clear();
    // Margins of the old and new squares. On a grid of 30, going from 20 to 24 gives 5 and 3, so
    // the bands are rows 4 to 5 and 26 to 27.
    const int mc = (GRID_NUM - currentSize) / 2;
    const int mn = (GRID_NUM - nextSize) / 2;
    // Nothing is placed if the margin does not shrink; by integer division that includes 21 to 22,
    // where both are 4.
    if (mn >= mc) return;
    // The band before the old square, with its mirror.
    for (int r = mn + 1; r <= mc; ++r) {
        int n = r - mn - 1;
        for (int c = mn + 1; c <= GRID_NUM - 1 - mn; ++c) {
            Place(r, c);
            if (n != 0) Place(c, r);
            --n;
        }
    }
    // The band after it.
    for (int r = GRID_NUM + 1 - mc; r <= GRID_NUM - mn; ++r) {
        // n equals r - c, so it is 0 on the diagonal, where the mirrored cell would be the same
        // one.
        int n = r - mn - 1;
        for (int c = mn + 1; c <= GRID_NUM - mn; ++c) {
            Place(r, c);
            if (n != 0) Place(c, r);
            --n;
        }
    }
}

void CastleGridFlicker::Disp() {
    Object()->SetActive(true);
}

void CastleGridFlicker::Hide() {
    for (const Ref<Sprite>& sprite : m_SpriteArray) {
        if (sprite) sprite->Object()->SetActive(false);
    }
    Object()->SetActive(false);
}

}  // namespace tw

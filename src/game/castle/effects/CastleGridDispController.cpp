/*
 * Sizes and places the cell sprites of the town grid once, then shows chosen cells by switching
 * sprites on and off. Setup fills m_SpriteArray, on which the other calls work; before it they
 * find only empty entries and change no cell. SetDispSize and SetDispRange each hand ShowCells a
 * test that decides every cell anew, so nothing from an earlier selection has to be cleared. Disp
 * and Hide switch the display as a whole.
 */
#include "game/castle/effects/CastleGridDispController.h"

#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(CastleGridDispController) {}

void CastleGridDispController::Setup(int gridNum) {
    if (m_bInitalized) return;
    const GridManager* found = Object()->GetComponentInParent<GridManager>().Get();
    // Used when no grid is found among the parents, so the cells still get a default layout.
    const GridManager defaults;
    const GridManager& grid = found ? *found : defaults;
    const float cells = static_cast<float>(std::max(gridNum, 1));
    // Steps for one cell towards the left and right ends. With steps of (-10, 5) and (10, 5) the
    // width is 20 and the height 20 * 10 / 20 = 10; steps with equal x would divide by zero, so
    // half the width is used then.
    const Vector2 left = (grid.GetPosLeftEnd() - grid.GetPosOrigin()) / cells;
    const Vector2 right = (grid.GetPosRightEnd() - grid.GetPosOrigin()) / cells;
    const float width = glm::length(left - right);
    // The picture is a diamond as wide as a cell; its height follows the grid's own slant.
    const float height = right.x != left.x ? width * (left.y + right.y) / (right.x - left.x) : width / 2;

    // Inactive sprites are included because the position in this list decides the cell; leaving
    // some out would shift all that follow.
    const std::vector<Ref<Sprite>> sprites = Object()->GetComponentsInChildren<Sprite>(Search::IncludeInactive);
    for (int x = 0; x < GRID_NUM; ++x) {
        for (int y = 0; y < GRID_NUM; ++y) {
            const size_t index = static_cast<size_t>(GRID_NUM * x + y);
            // With too few sprites the remaining cells stay empty in the array, and the other
            // methods skip them.
            if (index >= sprites.size()) continue;
            const Ref<Sprite>& sprite = sprites[index];
            m_SpriteArray[x][y] = sprite;
            sprite->SetSize({width, height});
            const Vector2 at = grid.GridPosToBGPos(GridCell(x, y)) - Vector2(CELL_SHIFT_X, 0);
            sprite->Object()->SetLocalPosition({at, 0});
        }
    }
    m_bInitalized = true;
}

void CastleGridDispController::ShowCells(const std::function<bool(int x, int y)>& shown) {
    for (int x = 0; x < GRID_NUM; ++x) {
        for (int y = 0; y < GRID_NUM; ++y) {
            if (const Ref<Sprite>& sprite = m_SpriteArray[x][y]) sprite->Object()->SetActive(shown(x, y));
        }
    }
}

// The far edge is excluded: from cell (3, 4) a size of 2 shows x 3 to 4 and y 4 to 5.
void CastleGridDispController::SetDispSize(GridCell gridPos, int size) {
    ShowCells(
        [&](int x, int y) { return gridPos.x <= x && x < gridPos.x + size && gridPos.y <= y && y < gridPos.y + size; });
}

void CastleGridDispController::SetDispRange(GridCell startGridPos, GridCell endGridPos,
                                            const std::vector<std::vector<bool>>& bFilledArray) {
    ShowCells([&](int x, int y) {
        // The start must not exceed the end on either axis, or the rectangle is empty and only
        // filled cells show.
        const bool inRange = startGridPos.x <= x && x <= endGridPos.x && startGridPos.y <= y && y <= endGridPos.y;
        // The array may be smaller than the grid or have columns of different lengths; the bounds
        // are tested before the access, and cells beyond them count as not filled.
        const bool filled = x < std::ssize(bFilledArray) && y < std::ssize(bFilledArray[x]) && bFilledArray[x][y];
        return inRange || filled;
    });
}

void CastleGridDispController::SetColor(Color color) {
    m_Color = color;
    // Hidden cells are coloured too, so a cell shown later already has the current colour.
    for (const auto& column : m_SpriteArray) {
        for (const Ref<Sprite>& sprite : column) {
            if (sprite) sprite->SetColor(color);
        }
    }
}

void CastleGridDispController::Disp(DispType eType) {
    Object()->SetActive(true);
    const Ref<SceneObject> parent = Object()->Parent();
    if (!parent) return;
    // The depth is set on the parent, so anything else under that parent moves along with the
    // display.
    Vector3 at = parent->LocalPosition();
    at.z = eType == DispType::eNormal ? NORMAL_Z : RANGESELECT_Z;
    parent->SetLocalPosition(at);
}

void CastleGridDispController::Hide() {
    Object()->SetActive(false);
}

bool CastleGridDispController::IsCellShown(int x, int y) const {
    if (x < 0 || y < 0 || x >= GRID_NUM || y >= GRID_NUM) return false;
    const Ref<Sprite>& sprite = m_SpriteArray[x][y];
    return sprite && sprite->Object()->IsActive();
}

}  // namespace tw

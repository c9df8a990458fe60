#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/castle/GridManager.h"

namespace tw {

class Sprite;

/// The footprint display: one cell sprite for every cell of the 30 by 30 town grid, of which only the cells under the
/// building being moved are shown, green where it may stand and red where it may not; also the rectangle of a range
/// selection. All 900 sprites live from the set-up on and are only switched on and off.
class CastleGridDispController : public Component {
    COMPONENT(CastleGridDispController, Component);

public:
    static constexpr int GRID_NUM = GridManager::GRID_NUM_MAX;
    /// The depth of the display's parent while a building is moved, and during a range selection.
    static constexpr float NORMAL_Z = -0.63f;
    static constexpr float RANGESELECT_Z = 0.1f;
    /// The cells sit this far to the left of the grid's corner points.
    static constexpr float CELL_SHIFT_X = 2;
    static constexpr Color PUTTABLE_COLOR = Color(0, 1, 0, 1);
    static constexpr Color UNPUTTABLE_COLOR = Color(1, 0, 0, 1);

    enum class DispType { eNormal, eRangeSelect };

    /// Takes the cell sprites in the order the scene lists them, sprite 30 x + y for cell [x][y], and sizes and places
    /// them on the grid. Only the first call does anything.
    void Setup(int gridNum);
    bool IsInitialized() const { return m_bInitalized; }

    /// Shows exactly the square of `size` cells from gridPos.
    void SetDispSize(GridCell gridPos, int size);
    /// Shows exactly the rectangle between the two cells, both included, and every filled cell.
    void SetDispRange(GridCell startGridPos, GridCell endGridPos, const std::vector<std::vector<bool>>& bFilledArray);
    void SetColor(Color color);
    void Disp(DispType eType);
    void Hide();
    /// The display stays where the grid puts it.
    void SetPos(Vector3) {}

    /// Whether cell [x][y] is shown; false outside the grid.
    bool IsCellShown(int x, int y) const;
    Color GetColor() const { return m_Color; }

private:
    void ShowCells(const std::function<bool(int x, int y)>& shown);

    std::array<std::array<Ref<Sprite>, GRID_NUM>, GRID_NUM> m_SpriteArray;
    bool m_bInitalized = false;
    Color m_Color = PUTTABLE_COLOR;
};

}  // namespace tw

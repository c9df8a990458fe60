#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/master/GridCell.h"

namespace tw {

class Sprite;

/// The flicker of the ring of cells that a growth of the town's usable area opens, which the level-up presentation
/// shows. Sprites are placed one after another from the first; a growth by one ring places each cell of the ring once.
class CastleGridFlicker : public Component {
    COMPONENT(CastleGridFlicker, Component);

public:
    static constexpr int GRID_NUM = 30;
    /// Offset of every sprite, per unit of the cell width.
    static constexpr Vector2 OFFSET_PER_WIDTH = {-0.0515625f, -0.009375f};

    /// Once: takes every sprite under the component, sizes and hides each, hides the object.
    void Setup(float width);
    /// Places the sprites on the cells that a growth from `currentSize` to `nextSize` cells a side opens.
    void SetSize(int currentSize, int nextSize);
    void Disp();
    void Hide();

    /// The sprites placed by the last SetSize, in order.
    int GetPlacedCount() const { return m_Placed; }
    /// The cell, in flicker indices, where sprite k was placed.
    GridCell GetPlacedCell(int k) const { return m_PlacedCells.at(static_cast<size_t>(k)); }

private:
    void Place(int a, int b);

    std::vector<Ref<Sprite>> m_SpriteArray;
    bool m_bTaken = false;
    Vector2 m_Offset{0, 0};
    int m_Placed = 0;
    std::vector<GridCell> m_PlacedCells;
};

}  // namespace tw

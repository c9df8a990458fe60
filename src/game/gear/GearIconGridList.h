#pragma once

#include "game/ui/ListControlerLight.h"

namespace tw {

/// A scrolling grid of gear icons over a ring of cells, which the enhancement screen and the roster share: each list
/// gives its grid's measures and fills one cell at a time.
class GearIconGridList : public ListControlerLight {
    COMPONENT(GearIconGridList, ListControlerLight);

public:
    /// Fills every cell of the ring from the list's present scroll.
    void UpdateCell() override;
    using ListControlerLight::UpdateCell;
    /// The data index that the cell holding `touched`, the cell itself or a child of it, shows now; -1 when `touched`
    /// is no cell's.
    int DataIndexOfTouched(const Ref<SceneObject>& touched) const;

protected:
    struct Grid {
        int cellHeight;
        int perLine;
        int changeOffset;
        /// The first cell's place, from the top centre of the list's panel, and the distance between columns.
        Vector2 firstCell;
        float cellWidth;
    };
    /// Stops the panel, scrolls it back to its top, lays `count` items out on the grid and fills every cell.
    void LayOutFromTop(int count, const Grid& grid);
};

}  // namespace tw

// Where a cell of the shown board lies on the screen: the battle's board while a battle is on, else the town's ground.
#include "drive/pilot/Pilot.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/castle/GridManager.h"

namespace tw {

std::optional<Vector2> Pilot::CellOnScreen(Vector2 cell) const {
    // Both boards place a cell by its corner; its middle is half a cell further on.
    const GridCell middle = cell + GridCell(0.5f);
    for (const Ref<BattleGridManager>& board : SceneObject::Top().GetComponentsInChildren<BattleGridManager>()) {
        if (board->Object()->IsActiveInTree()) return board->GridPosToScreenPos(middle);
    }
    // The town's own GridPosToScreenPos leaves out the shift to the background's centre (its zoom wants it so), so
    // the touch goes through the background position, the inverse of the town's ScreenPosToGridPos.
    if (const Ref<GridManager>& town = GridManager::Instance; town && town->Object()->IsActiveInTree()) {
        return town->BGPosToScreenPos(town->GridPosToBGPos(middle));
    }
    return std::nullopt;
}

}  // namespace tw

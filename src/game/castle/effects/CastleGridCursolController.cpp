/*
 * Sets up a grid marker whose taps go to the receiver object and which sits at a fixed depth over
 * the town. AfterSetUp connects the button, and SetGridPos turns a cell into a local position.
 */
#include "game/castle/effects/CastleGridCursolController.h"

#include "engine/World.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/GridManager.h"
#include "widgets/UIButtonMessageLight.h"

namespace tw {

DEFINE_COMPONENT(CastleGridCursolController) {}

void CastleGridCursolController::AfterSetUp(int, int) {
    const Ref<UIButtonMessageLight> sender = Object()->GetComponentInChildren<UIButtonMessageLight>();
    if (sender) sender->target = World::Find(TAP_RECEIVER);
}

void CastleGridCursolController::SetGridPos(GridCell gridPos) {
    GridableObject::SetGridPos(gridPos);
    const Ref<CastleMainManager> town = CastleMainManager::Instance;
    const Ref<GridManager> grid = town ? town->GetGridManager() : Ref<GridManager>();
    // Without a town or its grid the default grid layout is used, so the marker can still be
    // placed.
    const Vector2 at = grid ? grid->GridPosToBGPos(gridPos) : GridManager::DefaultGridPosToBGPos(gridPos);
    Object()->SetLocalPosition({at, 0});
    SetupDepth();
    Vector3 position = Object()->LocalPosition();
    // Written after SetupDepth, so that the marker ends at CURSOL_Z whatever depth that call gave
    // it.
    position.z = CURSOL_Z;
    Object()->SetLocalPosition(position);
}

}  // namespace tw

/*
 * Clones the building template under this object and gives each clone a new record, its atlas, its
 * footprint and the overlays that all clones share. Setup comes before CreateObject and
 * CreateCursol, because both use the cell width it measures; until then that width is 1. The
 * overlays show one placement at a time, so hiding them here hides them for whichever building is
 * using them.
 */
#include "game/castle/BuildingObjectBuilder.h"

#include "engine/Scenes.h"
#include "game/castle/BuildingColliderManager.h"
#include "game/castle/BuildingObject.h"
#include "game/castle/GridManager.h"
#include "game/castle/effects/CastleBuildingArrowController.h"
#include "game/castle/effects/CastleGridDispController.h"
#include "game/ui/BuildingAtlasLoader.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(BuildingObjectBuilder) {
    SETTINGS(m_BuildingTemplate, m_CursolTemplate, m_GridDispController, m_ArrowController);
}

// Only the x part of the result counts. With the origin at (0, 0), left end x -95, right end x 100
// and 40 cells, the stretched left x is about -100, so a cell is (100 + 100) / 40 = 5 wide.
// gridNum must not be 0.
float BuildingObjectBuilder::CalcGridSize(Vector2 origin, Vector2 leftEnd, Vector2 rightEnd, int gridNum) {
    const Vector2 v = (leftEnd - origin) * LEFT_AXIS_STRETCH;
    const Vector2 w = ((rightEnd - origin) - v) / static_cast<float>(gridNum);
    return w.x;
}

void BuildingObjectBuilder::Setup(int gridNum) {
    GridableObjectBuilder::Setup(gridNum);
    const GridManager* grid = Object()->GetComponentInParent<GridManager>().Get();
    const GridManager defaults;
    // With no GridManager above this object, a default-constructed one supplies the reference
    // points, so a cell width is still worked out.
    const GridManager& g = grid ? *grid : defaults;
    m_GridSize = CalcGridSize(g.GetPosOrigin(), g.GetPosLeftEnd(), g.GetPosRightEnd(), gridNum);
    if (m_GridDispController) m_GridDispController->Setup(gridNum);
    HidePlacementOverlays();
    if (BuildingColliderManager::Instance) BuildingColliderManager::Instance->Setup();
}

Ref<SceneObject> BuildingObjectBuilder::CreateObject(int id) {
    if (!m_BuildingTemplate) return {};
    const Ref<SceneObject> object = m_BuildingTemplate->Instantiate(Object());
    // Named by its kind, so that a building can be found in the tree and a script can tap it.
    object->SetName("Building" + std::to_string(id));
    object->SetLocalScale(Vector3(1));
    const Ref<BuildingObject> building = object->GetComponent<BuildingObject>();
    auto data = std::make_shared<BuildingData>();
    data->SetBuildingID(id);
    const auto row = BuildingParam::Get(id);
    // An id without a row still yields a building, one cell in size and with no atlas set here.
    const int side = row ? BuildingAtlasLoader::GetSpriteSize(*row) : 1;
    if (row)
        building->SetAtlasNormal(
            BuildingAtlasLoader::GetInstance().GetAtlas(*row, BuildingAtlasLoader::Usage::eCastle));
    building->SetEmptyBuildingData(data);
    building->SetGridWidth(m_GridSize);
    building->SetSize({side, side});
    building->SetSelectable(true);
    building->SetPlacementOverlays(m_GridDispController, m_ArrowController);
    building->Setup(id, m_GridNum);
    return object;
}

// With bFootprint false only the arrows go and the footprint display stays as it is.
void BuildingObjectBuilder::HidePlacementOverlays(bool bFootprint) {
    if (m_ArrowController) m_ArrowController->Hide();
    if (bFootprint && m_GridDispController) m_GridDispController->Hide();
}

Ref<SceneObject> BuildingObjectBuilder::CreateCursol() {
    if (!m_CursolTemplate) return {};
    const Ref<SceneObject> object = m_CursolTemplate->Instantiate(Object());
    object->SetLocalScale(Vector3(1));
    if (const Ref<Sprite> sprite = object->GetComponentInChildren<Sprite>()) sprite->SetSize(Vector2(m_GridSize));
    return object;
}

}  // namespace tw

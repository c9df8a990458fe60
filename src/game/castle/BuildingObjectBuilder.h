#pragma once

#include <memory>

#include "game/core/scene/GridableObject.h"

namespace tw {

class CastleBuildingArrowController;
class CastleGridDispController;
class GridManager;
class Template;

/// Makes the building objects of the town from the template, and knows the on-screen width of one cell.
class BuildingObjectBuilder : public GridableObjectBuilder {
    COMPONENT(BuildingObjectBuilder, GridableObjectBuilder);

public:
    /// The diamond's left axis is stretched by this before the cell is measured.
    static constexpr float LEFT_AXIS_STRETCH = 1.0526316f;

    void Setup(int gridNum) override;
    /// A new building of `id` with a fresh record, sized to its group and given its town atlas.
    Ref<SceneObject> CreateObject(int id) override;
    Ref<SceneObject> CreateCursol();
    float GetGridSize() const { return m_GridSize; }
    /// The cell width from the grid's reference points.
    static float CalcGridSize(Vector2 origin, Vector2 leftEnd, Vector2 rightEnd, int gridNum);
    void SetTemplate(std::shared_ptr<Template> building) { m_BuildingTemplate = std::move(building); }
    /// Hides the footprint display and the arrows that its buildings share.
    void HidePlacementOverlays(bool bFootprint = true);

private:
    Ref<CastleGridDispController> m_GridDispController;
    Ref<CastleBuildingArrowController> m_ArrowController;
    std::shared_ptr<Template> m_BuildingTemplate;
    std::shared_ptr<Template> m_CursolTemplate;
    float m_GridSize = 1;
};

}  // namespace tw

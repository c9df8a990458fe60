#pragma once

#include <memory>
#include <vector>

#include "game/castle/GridManager.h"

namespace tw {

class Template;

/// Puts a cover on every disabled cell of the town grid.
class CastleShutterManager : public Component {
    COMPONENT(CastleShutterManager, Component);

public:
    using GridArray =
        std::array<std::array<GridManager::eGridState, GridManager::GRID_NUM_MAX>, GridManager::GRID_NUM_MAX>;

    /// Removes the old covers and lays one on each eDisable cell of `gridArray`.
    void CreateShutter(const GridArray& gridArray, int gridNum);
    /// The side of a cover's sprite for a grid whose right axis spans `width` units.
    static float ShutterScale(float width, int gridNum);

private:
    std::shared_ptr<Template> m_SpriteShutter;
    std::vector<Ref<SceneObject>> m_ShutterList;
};

}  // namespace tw

/*
 * Rebuilds the covers over the grid's disabled cells from scratch at each call, sizing and placing
 * them by the measures of the current GridManager.
 */
#include "game/castle/CastleShutterManager.h"

#include <cmath>

#include "engine/Scenes.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(CastleShutterManager) {
    SETTINGS(m_SpriteShutter);
}

namespace {

// A cover overlaps its neighbours a little, so that no seam shows.
constexpr float kShutterOverlap = 1.2f;

}  // namespace

// Twice the width of one grid step, rounded down, plus the overlap: a width of 1000 over 30 cells
// gives 66.67, then 66, then 67.2.
float CastleShutterManager::ShutterScale(float width, int gridNum) {
    return std::floor(width / static_cast<float>(gridNum) * 2) + kShutterOverlap;
}

void CastleShutterManager::CreateShutter(const GridArray& gridArray, int gridNum) {
    for (const Ref<SceneObject>& cover : m_ShutterList) {
        if (cover) cover->Destroy();
    }
    m_ShutterList.clear();
    if (!m_SpriteShutter || !GridManager::Instance) return;
    const GridManager& grid = *GridManager::Instance;
    const float s = ShutterScale((grid.GetPosRightEnd() - grid.GetPosOrigin()).x, gridNum);
    // Keeps the loops inside the fixed-size array, even if `gridNum` is larger.
    const int n = std::min(gridNum, GridManager::GRID_NUM_MAX);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (gridArray[i][j] != GridManager::eGridState::eDisable) continue;
            const Ref<SceneObject> cover = m_SpriteShutter->Instantiate(Object());
            // Made as a child of this object, so the position set below is local to it.
            cover->SetLocalScale(Vector3(1));
            cover->SetLocalPosition({grid.GridPosToBGPos({i, j}), 0});
            if (const Ref<Sprite> sprite = cover->GetComponentInChildren<Sprite>()) sprite->SetSize({s, s});
            m_ShutterList.push_back(cover);
        }
    }
}

}  // namespace tw

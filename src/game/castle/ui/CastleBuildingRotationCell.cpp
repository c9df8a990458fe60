/*
 * Shows one building picture in a cell, sized by the number of grid cells the building covers.
 * SetDisp hides the cell, shows a bare disabled plate when there is no texture, or fits the sprite
 * into the cell; SetAlpha fades the sprite and its plate together.
 */
#include "game/castle/ui/CastleBuildingRotationCell.h"

#include <cmath>

#include "game/data/town/BuildingUtil.h"
#include "game/ui/BuildingAtlasLoader.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(CastleBuildingRotationCell) {
    BINDS(m_BuildingSprite, m_BuildingBG);
}

namespace {

/// The share by which a building of `gridNum` cells grows over a one-cell building: the quartic ease-out of the
/// extra cells over 36, 0 for one cell and about 0.88 for sixteen.
float SizeBoost(int gridNum) {
    // Four cells give t = 3/36 - 1, about -0.917, and a boost of about 0.29. The boost peaks at 1
    // for 37 cells and would fall again beyond that.
    const float t = static_cast<float>(gridNum - 1) / 36.0f - 1.0f;
    return 1.0f - t * t * t * t;
}

}  // namespace

void CastleBuildingRotationCell::SetDisp(bool bDisp, const BuildingRow* elem, float fGridWidth, int rotation,
                                         const Texture* texture, float scaleIcon) {
    // Stored before the early returns, so a hidden or empty cell has its rotation too.
    m_iRotation = rotation;
    Object()->SetActive(bDisp);
    if (!bDisp || !elem) return;
    const auto atlas = BuildingAtlasLoader::GetInstance().GetAtlas(*elem, BuildingAtlasLoader::Usage::eUI);
    if (!texture) {
        m_BuildingSprite->Object()->SetActive(false);
        m_BuildingBG->SetSpriteName(DISABLE_BG);
        return;
    }
    m_BuildingSprite->Object()->SetActive(true);
    m_BuildingBG->SetSpriteName(ENABLE_BG);
    const float a = SizeBoost(elem->m_GridNum);
    // `scaleIcon` weights the boost only: a one-cell building stays at `fGridWidth`, while four
    // cells at 0.5 give about 1.15 times that.
    const float size = fGridWidth * (a * scaleIcon + 1);
    const glm::vec4 e = BuildingUtil::CalcClippedGeometry(BuildingAtlasLoader::GetSpriteSize(*elem),
                                                          atlas ? atlas->GetSprite(texture->m_TextureName) : nullptr);
    m_BuildingSprite->SetAtlas(atlas);
    m_BuildingSprite->SetSpriteName(texture->m_TextureName);
    m_BuildingSprite->Object()->SetLocalPosition(
        {static_cast<float>(texture->m_OffsetX), static_cast<float>(texture->m_OffsetY), DEFAULT_LOCAL_POSITION.z});
    m_BuildingSprite->Object()->SetLocalScale({size * e.z * ADD_LOCAL_SCALE, size * e.w * ADD_LOCAL_SCALE, 1});
}

void CastleBuildingRotationCell::SetAlpha(float fAlpha) {
    Color color = m_BuildingSprite->GetColor();
    color.a = fAlpha;
    m_BuildingSprite->SetColor(color);
    // The plate takes the sprite's whole colour, not just its alpha.
    m_BuildingBG->SetColor(color);
}

}  // namespace tw

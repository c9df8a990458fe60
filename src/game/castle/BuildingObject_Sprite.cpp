// How a building shows its sprites: the names of its row, and the fitting of size, collider and offset to each.
#include "game/castle/BuildingAnimation.h"
#include "game/castle/BuildingObject.h"
#include "game/data/town/BuildingUtil.h"
#include "game/master/BuildingAnimParam.h"
#include "game/ui/BuildingAtlasLoader.h"
#include "widgets/Sprite.h"

namespace tw {

void BuildingObject::SetupTextureName(const BuildingRow& row) {
    m_BuildingTextureName = row.m_BuildingTextureID;
    m_ConstructionTextureName = row.m_ConstructTextureID;
    if (!m_Animation) return;
    const auto animation = row.m_AnimID != -1 ? BuildingAnimParam::Get(row.m_AnimID) : nullptr;
    if (animation) {
        m_Animation->Setup(this, static_cast<int>(m_Size.x), animation->m_BuildingAnimationTextureNameArray,
                           animation->m_BuildingAnimationFrameArray, animation->m_bRandamAnim);
    } else {
        m_Animation->Setup(this, static_cast<int>(m_Size.x), {}, {}, false);
    }
}

void BuildingObject::UpdateTextureName(const std::string& name) {
    if (m_bLockTexture || !m_Sprite) return;
    m_Sprite->SetSpriteName(name);
    const AtlasSprite* picture = m_AtlasNormal ? m_AtlasNormal->GetSprite(name) : nullptr;
    const float base = m_GridWidth * m_Size.x;
    const glm::vec4 g = BuildingUtil::CalcClippedGeometry(static_cast<int>(m_Size.x), picture);
    // Half-size atlases of low quality are drawn twice as large.
    const float k = BuildingAtlasLoader::GetInstance().quality == BuildingAtlasLoader::Quality::Low ? 2.0f : 1.0f;
    const Vector2 size{base * g.z * k, base * g.w * k};
    SetSpriteSize(size);
    m_Offset = DEFAULT_OFFSET;
    if (m_ColliderObject) {
        m_ColliderObject->SetLocalScale({size, 0});
        // The sprite is sized to its whole picture, so the collider that covers it stands where it does.
        m_ColliderObject->SetLocalPosition({0, 0, 0});
    }
    updateSpritePos();
}

}  // namespace tw

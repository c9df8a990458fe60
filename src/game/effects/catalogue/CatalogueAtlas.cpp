#include "game/effects/catalogue/CatalogueAtlas.h"

namespace tw {

DEFINE_COMPONENT(CatalogueAtlas) {
    SETTINGS(m_textureList);
}

bool CatalogueAtlas::IsLoaded() {
    if (!EffectManager::Instance) return false;
    const auto& sets = EffectManager::Instance->RendererSets();
    return kAtlasID < std::ssize(sets) && sets[kAtlasID].atlasTexture;
}

void CatalogueAtlas::Build() {
    if (m_built || !EffectManager::Instance) return;
    m_built = true;
    m_owner = EffectManager::Instance->AddAtlas(kAtlasID, m_textureList);
}

void CatalogueAtlas::OnDestroy() {
    if (m_owner && EffectManager::Instance) EffectManager::Instance->RemoveAtlas(kAtlasID);
}

}  // namespace tw

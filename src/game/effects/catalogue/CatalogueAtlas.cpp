/*
 * Adds the atlas to the effect manager on the first call that finds one, and removes it only if
 * that add succeeded.
 */
#include "game/effects/catalogue/CatalogueAtlas.h"

namespace tw {

DEFINE_COMPONENT(CatalogueAtlas) {
    SETTINGS(m_textureList, m_atlasID);
}

bool CatalogueAtlas::IsLoaded(int atlasID) {
    if (!EffectManager::Instance) return false;
    const auto& sets = EffectManager::Instance->RendererSets();
    return atlasID < std::ssize(sets) && sets[atlasID].atlasTexture;
}

void CatalogueAtlas::Build() {
    if (m_built || !EffectManager::Instance) return;
    // Set whatever the add returns, so a refused carrier never tries again.
    m_built = true;
    m_owner = EffectManager::Instance->AddAtlas(m_atlasID, m_textureList);
}

void CatalogueAtlas::OnDestroy() {
    if (m_owner && EffectManager::Instance) EffectManager::Instance->RemoveAtlas(m_atlasID);
}

}  // namespace tw

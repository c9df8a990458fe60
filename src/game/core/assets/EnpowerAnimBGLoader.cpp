/*
 * Asks the shared asset maker for one atlas, polls its ticket in Update until it is ready, and
 * looks the atlas up through that ticket on each request.
 */
#include "game/core/assets/EnpowerAnimBGLoader.h"

#include "game/core/assets/DynamicAssetMaker.h"

namespace tw {

DEFINE_COMPONENT(EnpowerAnimBGLoader) {}

void EnpowerAnimBGLoader::Load() {
    m_AtlasHandle = DynamicAssetMaker::Instance->CreateAtlas(
        "Texture/Castle/EnpowerAnimBG", 0, {.loadType = AtlasDynamicMaker::eLoadType::RSWithTXT, .order = 1000});
    m_LoadingState = eLoadingState::Loading;
}

std::shared_ptr<Atlas> EnpowerAnimBGLoader::GetAtlas() const {
    return DynamicAssetMaker::Instance->GetAtlas(m_AtlasHandle);
}

void EnpowerAnimBGLoader::Release() {
    // The exchange clears the handle as it is passed on, so a second Release cannot hand in the
    // old ticket again.
    DynamicAssetMaker::Instance->DestroyAsset(std::exchange(m_AtlasHandle, kNoTicket));
}

void EnpowerAnimBGLoader::Update() {
    if (m_LoadingState == eLoadingState::Loading && DynamicAssetMaker::Instance->Sync(m_AtlasHandle)) {
        m_LoadingState = eLoadingState::End;
    }
}

}  // namespace tw

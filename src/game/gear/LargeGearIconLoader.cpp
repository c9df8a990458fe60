/*
 * Walks through a gear's levels one after another and collects an atlas for each level that has a
 * picture. Loading acts on the state: StartLevel requests the current level's atlas or reuses an
 * earlier ticket, TakeLevel polls until it is ready and stores it, and NextLevel goes back to
 * LoadStart or finishes. At most one request is therefore in flight, held in m_LoadInfo, and only
 * finished levels reach m_LoadInfoList, which GetLoadInfo and Unload read.
 */
#include "game/gear/LargeGearIconLoader.h"

#include <algorithm>

#include "game/core/assets/DynamicAssetMaker.h"
#include "game/master/GearParam.h"

namespace tw {

namespace {

constexpr int kGeneralIconLow = 3110;

}  // namespace

void LargeGearIconLoader::LoadStart(int eLoadGearID) {
    m_nLoadGearLevel = 1;
    m_eLoadGearID = eLoadGearID;
    m_nLoadGearLevelMax = 0;
    m_eLoadState = LoadState::LoadStart;
    if (!m_LoadInfoList) m_LoadInfoList.emplace();
    m_LoadInfoList->clear();
}

void LargeGearIconLoader::Loading() {
    switch (m_eLoadState) {
        case LoadState::LoadStart: StartLevel(); break;
        case LoadState::Loading: TakeLevel(); break;
        case LoadState::Idle:
        case LoadState::LoadComplete: break;
    }
}

void LargeGearIconLoader::StartLevel() {
    const GearParam::Ptr row = GearParam::Get(m_eLoadGearID, m_nLoadGearLevel);
    // A level without a row keeps the maximum of an earlier row: with a maximum of 5, a gap at
    // level 3 still leads on to level 4.
    if (row) m_nLoadGearLevelMax = row->m_GearLevelMax;
    const auto picture = row ? ABVersionParam::Get(row->m_CardTextureID) : nullptr;
    if (!picture || !DynamicAssetMaker::Instance) {
        // A level that the tables cannot show is passed over, so that nobody waits for it.
        NextLevel();
        return;
    }
    // The whole entry is replaced, so no atlas or ticket of the previous level is carried over.
    m_LoadInfo = {.nGearLevel = m_nLoadGearLevel, .loadABVersionParam = *picture};
    // Levels whose pictures have the same path share one ticket. Searching the finished levels is
    // enough, because no other request is pending at this point.
    const auto shared = std::ranges::find_if(*m_LoadInfoList, [&](const LoadInfo& info) {
        return info.loadABVersionParam && info.loadABVersionParam->Path() == picture->Path();
    });
    if (shared != m_LoadInfoList->end()) {
        m_LoadInfo.unLoadHandle = shared->unLoadHandle;
    } else {
        m_LoadInfo.unLoadHandle =
            DynamicAssetMaker::Instance->CreateAtlas(picture->Path(), picture->m_Version,
                                                     {.loadType = AtlasDynamicMaker::eLoadType::ABundle,
                                                      .order = kGeneralIconLow,
                                                      .cell = Vector2(LARGE_ICON_SIZE)});
    }
    m_eLoadState = LoadState::Loading;
}

void LargeGearIconLoader::TakeLevel() {
    // Until the ticket is ready the state stays Loading, so the next call simply asks again.
    if (!DynamicAssetMaker::Instance || !DynamicAssetMaker::Instance->Sync(m_LoadInfo.unLoadHandle)) return;
    m_LoadInfo.atlas = DynamicAssetMaker::Instance->GetAtlas(m_LoadInfo.unLoadHandle);
    m_LoadInfoList->push_back(m_LoadInfo);
    NextLevel();
}

void LargeGearIconLoader::NextLevel() {
    // Before any row the gear's last level is unknown, and the loading ends.
    if (m_nLoadGearLevel >= m_nLoadGearLevelMax) {
        m_eLoadState = LoadState::LoadComplete;
        return;
    }
    ++m_nLoadGearLevel;
    m_eLoadState = LoadState::LoadStart;
}

bool LargeGearIconLoader::GetLoadInfo(int level, std::shared_ptr<Atlas>& atlas,
                                      std::optional<ABVersionRow>& loadABVersionParam) const {
    if (!m_LoadInfoList) return false;
    // Skipped levels leave gaps in the list, so an entry is found by its level number and not by
    // its position.
    const auto found =
        std::ranges::find_if(*m_LoadInfoList, [&](const LoadInfo& info) { return info.nGearLevel == level; });
    if (found == m_LoadInfoList->end()) return false;
    atlas = found->atlas;
    loadABVersionParam = found->loadABVersionParam;
    return true;
}

void LargeGearIconLoader::Unload() {
    if (!m_LoadInfoList || !DynamicAssetMaker::Instance) return;
    // Destroying a shared ticket again does nothing.
    for (const LoadInfo& info : *m_LoadInfoList) DynamicAssetMaker::Instance->DestroyAsset(info.unLoadHandle);
}

}  // namespace tw

/*
 * Requests the building atlases of four size groups for day or night and turns the arrived files
 * into atlas lists in eight small steps. The order is Load, then IsEnd until it is true, then
 * UpdateCreateAtlas until it is true. All results share one list: entries 0 to 3 hold the loaded
 * atlases for windows, entries 4 to 7 the town's copies, and GetAtlas finds its entry by that
 * position alone. Release empties the list and restarts the countdown of steps.
 */
#include "game/ui/BuildingAtlasLoader.h"

#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/clsCommonDefine.h"
#include "game/data/SystemDataManager.h"
#include "game/master/ABVersionParam.h"

namespace tw {

BuildingAtlasLoader& BuildingAtlasLoader::GetInstance() {
    static BuildingAtlasLoader instance;
    return instance;
}

// A folder "a/b/" becomes "a/QualityLow/b/QualityLow/", so each level of the path gains the extra
// folder, not only the last.
std::string BuildingAtlasLoader::LowQualityFolder(const std::string& folder) {
    std::string result;
    for (const char c : folder) result += c == '/' ? std::string("/QualityLow/") : std::string(1, c);
    return result;
}

bool BuildingAtlasLoader::Load(LocalClock::eDayState eDayState) {
    Release();
    m_DayState = eDayState;
    const bool night = eDayState == LocalClock::eDayState::eNight;
    quality = SystemDataManager::Instance().qualityLow ? Quality::Low : Quality::Normal;
    const float scale = quality == Quality::Low ? 0.5f : 1.0f;
    for (int group = 0; group < GROUP_COUNT; ++group) {
        const int id = night ? NIGHT_BUNDLES[group] : DAY_BUNDLES[group];
        // Files of one group lie FILE_STEP ids apart: by day group 1 reads ids 2, 12, 22 and so
        // on, for as many as are counted here.
        const int count = ABVersionParam::GetCountOfSequentialElements(id, FILE_STEP);
        BuildingAtlas entry;
        for (int j = 0; j < count; ++j) {
            const auto bundle = ABVersionParam::Get(id + FILE_STEP * j);
            const std::string folder =
                quality == Quality::Low ? LowQualityFolder(bundle->m_FolderName) : bundle->m_FolderName;
            // Low quality halves the cell along with the picture: a frame of 186 becomes 93.
            const float side = scale * static_cast<float>(FRAME_SIZES[group]);
            entry.m_HandleList.push_back(DynamicAssetMaker::Instance->CreateAtlas(
                folder + bundle->m_FileName, bundle->m_Version,
                {.loadType = AtlasDynamicMaker::eLoadType::ABWithTXT,
                 .order = clsCommonDefine::GeneralIconLow,
                 .cell = {side, side},
                 .cacheType = quality == Quality::Low ? eCacheType::hash : eCacheType::name}));
        }
        m_BuildingAtlas.push_back(std::move(entry));
    }
    // True means only that the requests were made; IsEnd tells when the files are there.
    return true;
}

bool BuildingAtlasLoader::IsEnd() const {
    if (m_BuildingAtlas.empty() || !DynamicAssetMaker::Instance) return false;
    // Stops at the four loaded groups, so the town copies appended later are not waited for.
    for (int group = 0; group < std::min<int>(GROUP_COUNT, std::ssize(m_BuildingAtlas)); ++group) {
        for (const AssetTicket ticket : m_BuildingAtlas[group].m_HandleList) {
            if (!DynamicAssetMaker::Instance->Sync(ticket)) return false;
        }
    }
    return true;
}

void BuildingAtlasLoader::CreateAtlas(int size) {
    if (size < 1 || size > std::ssize(m_BuildingAtlas)) return;
    BuildingAtlas& entry = m_BuildingAtlas[size - 1];
    // Cleared first so that a repeated call rebuilds the list instead of doubling it. The atlases
    // keep the order of the tickets, which m_TextureNum relies on in GetAtlas.
    entry.m_AtlasList.clear();
    for (const AssetTicket ticket : entry.m_HandleList) {
        entry.m_AtlasList.push_back(DynamicAssetMaker::Instance->GetAtlas(ticket));
    }
}

// Despite the name, the copies made here are the ones that GetAtlas returns for eCastle. Each call
// appends an entry, so it must run once per group, in the order 1 to 4, and only after all four
// loaded groups are in the list.
void BuildingAtlasLoader::CreateAtlasUI(int size) {
    if (size < 1 || size > std::ssize(m_BuildingAtlas)) return;
    BuildingAtlas copy;
    for (const AssetTicket ticket : m_BuildingAtlas[size - 1].m_HandleList) {
        const AssetTicket copied = DynamicAssetMaker::Instance->AtlasCopy(ticket, clsCommonDefine::BuildingBaseLow);
        copy.m_HandleList.push_back(copied);
        copy.m_AtlasList.push_back(DynamicAssetMaker::Instance->GetAtlas(copied));
    }
    // Appended only after the loop, because growing the vector could move the entry whose tickets
    // are being walked.
    m_BuildingAtlas.push_back(std::move(copy));
}

bool BuildingAtlasLoader::UpdateCreateAtlas(const std::function<void(int size)>& onCopied) {
    if (m_RestCreateAtlasCount <= 0) return true;
    // Steps 0 to 3 build groups 1 to 4, steps 4 to 7 copy them. With 3 steps left the step is 5,
    // so group 2 is copied and lands in entry 5.
    const int step = CREATE_STEPS - m_RestCreateAtlasCount;
    if (step < GROUP_COUNT) {
        CreateAtlas(step + 1);
    } else {
        CreateAtlasUI(step - GROUP_COUNT + 1);
        // The copy can already be fetched through GetAtlas here, but the countdown has not yet
        // moved, so IsCreated is still false even during the last call.
        if (onCopied) onCopied(step - GROUP_COUNT + 1);
    }
    m_RestCreateAtlasCount = std::max(m_RestCreateAtlasCount - 1, 0);
    return m_RestCreateAtlasCount == 0;
}

// Copies hold tickets of their own and are destroyed along with the loaded atlases. The countdown
// restarts only when at least one ticket was destroyed.
void BuildingAtlasLoader::Release() {
    bool destroyed = false;
    for (const BuildingAtlas& entry : m_BuildingAtlas) {
        for (const AssetTicket ticket : entry.m_HandleList) {
            if (ticket == kNoTicket || !DynamicAssetMaker::Instance) continue;
            DynamicAssetMaker::Instance->DestroyAsset(ticket);
            destroyed = true;
        }
    }
    if (destroyed) m_RestCreateAtlasCount = CREATE_STEPS;
    m_BuildingAtlas.clear();
    m_DayState = LocalClock::eDayState::eMax;
}

// Turns a count of cells into the side of its square: 9 cells give 3. One cell and any unlisted
// count give 1.
int BuildingAtlasLoader::GetSpriteSize(const BuildingRow& row) {
    switch (row.m_GridNum) {
        case 4: return 2;
        case 9: return 3;
        case 16: return 4;
        default: return 1;
    }
}

std::shared_ptr<Atlas> BuildingAtlasLoader::GetAtlas(const BuildingRow& row, Usage eUsage) const {
    if (m_BuildingAtlas.empty()) return nullptr;
    int group = 0;
    switch (row.m_GridNum) {
        case 1: group = 1; break;
        case 4: group = 2; break;
        case 9: group = 3; break;
        case 16: group = 4; break;
        default: return nullptr;
    }
    // A building of 9 cells is group 3: windows read entry 2, the town entry 6. Until that copy
    // has been appended, the town's index lies past the end and the result is null.
    const int index = eUsage == Usage::eUI ? group - 1 : group + GROUP_COUNT - 1;
    if (index >= std::ssize(m_BuildingAtlas)) return nullptr;
    const auto& atlases = m_BuildingAtlas[index].m_AtlasList;
    return row.m_TextureNum >= 0 && row.m_TextureNum < std::ssize(atlases) ? atlases[row.m_TextureNum] : nullptr;
}

}  // namespace tw

/*
 * Loads the numbered picture atlases of speciality items and finds the one that holds a given
 * item's picture. Load requests them and keeps a ticket for each, IsEnd is polled until all are
 * ready, and CreateAtlas then fetches the atlases that GetAtlas hands out. Release gives the
 * tickets back and empties the list, after which Load can run again.
 */
#include "game/location/SpecialityAtlasLoader.h"

#include <algorithm>

#include "base/Number.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/clsCommonDefine.h"
#include "game/master/ABVersionParam.h"

namespace tw {

static constexpr int kPicturesPerAtlas = 1000;

SpecialityAtlasLoader& SpecialityAtlasLoader::GetInstance() {
    static SpecialityAtlasLoader loader;
    return loader;
}

bool SpecialityAtlasLoader::Load() {
    if (!m_SpecialityAtlas.empty() || !DynamicAssetMaker::Instance) return false;
    // The walk ends at the first id without a row, so the rows must follow without a gap. Their
    // order fixes the index that GetAtlas computes.
    for (int id = ABVersionParam::eABVersion_SPItem000;; id += SPECIALITY_ABVERSION_OFFSET) {
        const auto row = ABVersionParam::Get(id);
        if (!row) break;
        const AssetTicket ticket = DynamicAssetMaker::Instance->CreateAtlas(
            row->Path(), row->m_Version,
            {.loadType = AtlasDynamicMaker::eLoadType::ABWithTXT, .order = clsCommonDefine::GeneralIconLow});
        m_SpecialityAtlas.push_back({ticket, nullptr});
    }
    return true;
}

bool SpecialityAtlasLoader::IsEnd() const {
    // An empty list counts as finished, while a list with tickets is not finished as long as the
    // asset maker is absent.
    return std::ranges::all_of(m_SpecialityAtlas, [](const SpecialityAtlas& entry) {
        return DynamicAssetMaker::Instance && DynamicAssetMaker::Instance->Sync(entry.m_Ticket);
    });
}

void SpecialityAtlasLoader::CreateAtlas() {
    if (!DynamicAssetMaker::Instance) return;
    for (SpecialityAtlas& entry : m_SpecialityAtlas)
        entry.m_Atlas = DynamicAssetMaker::Instance->GetAtlas(entry.m_Ticket);
}

std::shared_ptr<Atlas> SpecialityAtlasLoader::GetAtlas(const SpecialityRow& row) const {
    const size_t underscore = row.m_TextureName.find('_');
    const auto number =
        underscore == std::string::npos ? std::nullopt : ParseInt(row.m_TextureName.substr(underscore + 1));
    if (!number || *number < 0) return nullptr;
    // Each atlas covers 1000 numbers: a name ending in _2345 gives index 2, the third atlas.
    // Before CreateAtlas has run, the entry found is still null.
    const size_t index = static_cast<size_t>(*number / kPicturesPerAtlas);
    return index < m_SpecialityAtlas.size() ? m_SpecialityAtlas[index].m_Atlas : nullptr;
}

void SpecialityAtlasLoader::Release() {
    if (DynamicAssetMaker::Instance) {
        for (const SpecialityAtlas& entry : m_SpecialityAtlas)
            DynamicAssetMaker::Instance->DestroyAsset(entry.m_Ticket);
    }
    m_SpecialityAtlas.clear();
}

}  // namespace tw

/*
 * Requests one bundle of icons through the shared asset maker, keeps its ticket and, once the load
 * is done, takes the atlas pages into a list that the lookups search. The lookups read only that
 * list, so they give null until CreateAtlas has run after the load. Release resets the ticket, the
 * missing-bundle flag and the list together.
 */
#include "game/core/assets/GearIconLoader.h"

#include "engine/render/Material.h"
#include "game/core/assets/ABInfo.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/master/ABVersionParam.h"
#include "game/master/GearParam.h"
#include "widgets/Atlas.h"

namespace tw {

namespace {

constexpr int kGeneralIconLow = 3110;

}  // namespace

GearIconLoader& GearIconLoader::GetInstance() {
    static GearIconLoader instance;
    return instance;
}

bool GearIconLoader::LoadCastle() {
    // CreateAtlas fills only an empty list, so pages left over from an earlier load would keep the
    // new ones out.
    Release();
    loadRequest();
    return true;
}

void GearIconLoader::loadRequest() {
    const auto row = ABVersionParam::Get(ABVersionParam::eABVersion_GearSmallIcon);
    if (!row || !DynamicAssetMaker::Instance) {
        // Lets IsEnd report true although no ticket exists, so that a caller polling it does not
        // wait forever; Release clears the flag again.
        m_bNoBundle = true;
        return;
    }
    // The folder is fixed; the row's own folder field is not used.
    m_uHandle =
        DynamicAssetMaker::Instance->CreateAtlas(ABInfo::FOLDER_GEAR_SMALL_ICON + row->m_FileName, row->m_Version,
                                                 {.loadType = AtlasDynamicMaker::eLoadType::ABundle,
                                                  .order = kGeneralIconLow,
                                                  .cell = Vector2(SMALL_ICON_SIZE)});
    m_fileSize = row->m_FileSize;
}

bool GearIconLoader::IsEnd() const {
    if (m_bNoBundle) return true;
    return isLoaded() && DynamicAssetMaker::Instance && DynamicAssetMaker::Instance->Sync(m_uHandle);
}

void GearIconLoader::CreateAtlas() {
    if (isLoaded() && isEmptyAtlasList() && DynamicAssetMaker::Instance) {
        m_AtlasList = DynamicAssetMaker::Instance->GetAtlasArray(m_uHandle);
    }
}

void GearIconLoader::Release() {
    if (isLoaded() && DynamicAssetMaker::Instance) DynamicAssetMaker::Instance->DestroyAsset(m_uHandle);
    m_uHandle = kNoTicket;
    m_bNoBundle = false;
    m_AtlasList.clear();
}

std::shared_ptr<Atlas> GearIconLoader::GetIcon(int id, int level) const {
    // The row of level L lies L - 1 above that of level 1.
    const int base = GearParam::ConvertOldToNewGearID(id) - 1;
    // A converted id of 501 gives base 500, so level 3 reads row 503, while levels 0 and 1 both
    // read row 501.
    return GetIcon(base + (level == 0 ? 1 : level));
}

std::shared_ptr<Atlas> GearIconLoader::GetIcon(int eID) const {
    const GearParam::Ptr row = GearParam::Get(eID);
    if (!row) return nullptr;
    // The thousands of the texture id choose the page: 2017 gives page 2, which is found only if
    // the list holds at least three pages.
    const int page = row->m_IconTextureID / PAGE_GEAR_NUM;
    if (page < 0 || page >= std::ssize(m_AtlasList)) return nullptr;
    return m_AtlasList[page];
}

std::shared_ptr<Atlas> GearIconLoader::GetIcon(const GearPtr& data) const {
    return data ? GetIcon(data->gearId, data->level) : nullptr;
}

std::shared_ptr<Atlas> GearIconLoader::GetAdminIcon() const {
    for (const auto& atlas : m_AtlasList) {
        if (atlas && atlas->GetMaterial() && atlas->GetMaterial()->name == ADMIN_PAGE_NAME) return atlas;
    }
    return nullptr;
}

std::string GearIconLoader::GetAdminSpriteName() const {
    const auto atlas = GetAdminIcon();
    if (!atlas) return {};
    const std::vector<std::string> names = atlas->SpriteNames();
    // The wanted icon is the 256th name, so an atlas with fewer names gives an empty string
    // instead of a read past the end.
    return std::ssize(names) >= PAGE_GEAR_MAX ? names[PAGE_GEAR_MAX - 1] : std::string();
}

}  // namespace tw

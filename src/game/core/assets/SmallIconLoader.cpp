/*
 * Keeps one ticket for the bundle of commander icons and, after the load, the list of its atlas
 * pages. A card's texture number splits into a page and a cell: the page picks the atlas from the
 * list, and both together form the sprite name, which can be built before anything is loaded. A
 * held ticket blocks a second request until Release clears it along with the list.
 */
#include "game/core/assets/SmallIconLoader.h"

#include "game/core/assets/ABInfo.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/master/ABVersionParam.h"
#include "game/master/CardParam.h"

namespace tw {
namespace {

constexpr int kGeneralIconLow = 3110;

std::string PageName(int page) {
    return fmt::format("{}_{:02}", ABInfo::GENERAL_SMALL_ICON_NAME, page);
}

// The last four digits count on across pages at 256 a page: page 2, cell 5 gives 517, so the name
// ends in "_020517".
std::string SpriteName(int page, int cell) {
    return fmt::format("{}{:04}", PageName(page), page * SmallIconLoader::PAGE_CARD_MAX + cell);
}

}  // namespace

SmallIconLoader& SmallIconLoader::GetInstance() {
    static SmallIconLoader instance;
    return instance;
}

bool SmallIconLoader::LoadAll() {
    if (isLoaded()) return false;
    const auto row = ABVersionParam::Get(ABVersionParam::eABVersion_CommanderIcon);
    // Without a ticket IsEnd would stay false, so a missing row stops here instead of leaving
    // callers to wait.
    if (!row) throw std::runtime_error("The bundle table has no row for the small commander icons");
    m_uHandle =
        DynamicAssetMaker::Instance->CreateAtlas(ABInfo::FOLDER_GENERAL_SMALL_ICON + row->m_FileName, row->m_Version,
                                                 {.order = kGeneralIconLow, .cell = Vector2(SMALL_ICON_SIZE)});
    m_fileSize = row->m_FileSize;
    return true;
}

bool SmallIconLoader::IsEnd() const {
    return isLoaded() && DynamicAssetMaker::Instance->Sync(m_uHandle);
}

void SmallIconLoader::CreateAtlas() {
    if (isLoaded() && m_AtlasList.empty()) m_AtlasList = DynamicAssetMaker::Instance->GetAtlasArray(m_uHandle);
}

void SmallIconLoader::Release() {
    if (isLoaded()) DynamicAssetMaker::Instance->DestroyAsset(std::exchange(m_uHandle, kNoTicket));
    // The list shares ownership of the pages, which would stay in memory if only the ticket were
    // given up.
    m_AtlasList.clear();
}

std::shared_ptr<Atlas> SmallIconLoader::GetIcon(int cardID) const {
    const auto card = CardParam::Get(cardID);
    // The -1 for an unknown card fails the range check below, as does a page beyond the list.
    const int page = card ? card->m_IconTextureID / PAGE_CARD_NUM : -1;
    return page >= 0 && page < std::ssize(m_AtlasList) ? m_AtlasList[page] : nullptr;
}

std::string SmallIconLoader::GetSpriteName(int cardID) {
    const auto card = CardParam::Get(cardID);
    // Texture number 1023 is page 1, cell 23, so its name ends in "_010279".
    return card ? SpriteName(card->m_IconTextureID / PAGE_CARD_NUM, card->m_IconTextureID % PAGE_CARD_NUM) : "";
}

std::shared_ptr<Atlas> SmallIconLoader::GetAdminIcon() const {
    return m_AtlasList.empty() ? nullptr : m_AtlasList.front();
}

std::string SmallIconLoader::GetAdminSpriteName() const {
    return GetAdminIcon() ? SpriteName(0, PAGE_CARD_MAX - 1) : "";
}

std::vector<std::string> SmallIconLoader::CreateMaterialNames(const std::vector<int>& pages) {
    std::vector<std::string> names;
    for (const int page : pages) names.push_back(PageName(page));
    return names;
}

}  // namespace tw

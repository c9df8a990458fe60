// The gacha screen's pictures: the atlases of the banners, the draw buttons and the large images that the list
// needs, each loaded once whatever the number of gachas that share it, and released when the screen is left.
#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/BundleCache.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/ABVersionParam.h"
#include "game/shop/gacha/ShopGachaManager.h"

namespace tw {
namespace {

/// The bundles of the gacha pictures, whose cached copies go when the server's picture version rises.
constexpr std::array<const char*, 5> kCachedBundles = {"gacha_bg_a", "gacha_banner_0000a", "gacha_banner_0000b",
                                                       "gacha_banner_0000c", "gacha_image_0000a"};
constexpr int kCastleTexLow = 2100;

// Keeps the order of first appearance; the linear search suits the few ids of a gacha list.
void AddOnce(std::vector<int>& list, int id) {
    if (std::ranges::count(list, id) == 0) list.push_back(id);
}

// Null covers three cases alike: an index that was not listed, a bundle without a ticket, and an
// asset maker that is gone. find is used because operator[] would insert an entry and does not
// work on a const map.
std::shared_ptr<Atlas> AtlasOf(const std::map<int, AssetTicket>& tickets, int index) {
    const auto found = tickets.find(index);
    if (found == tickets.end() || found->second == kNoTicket || !DynamicAssetMaker::Instance) return nullptr;
    return DynamicAssetMaker::Instance->GetAtlas(found->second);
}

// The id is padded to four digits, so id 7 gives the bundle's file name followed by 0007. An empty
// result means that there is no picture, matching the null from AtlasOf.
std::string NameOf(const std::map<int, std::string>& names, int index, int id) {
    const auto found = names.find(index);
    return found == names.end() || found->second.empty() ? "" : fmt::format("{}{:04}", found->second, id);
}

/// Asks for the atlases of the indexes of one kind. An index whose bundle the table lacks gets no picture and counts
/// as loaded. Each bundle comes in the version that the bundle table gives it, which follows from its content.
void Request(std::map<int, AssetTicket>& tickets, std::map<int, std::string>& names, int topID, Vector2 cell) {
    for (auto& [index, ticket] : tickets) {
        // For example, button id 57 has index 57 / 25 = 2 and so uses table row 950002, while
        // banner id 12 has index 12 / 5 = 2 and uses row 950012.
        const ABVersionParam::Ptr row = ABVersionParam::Get(topID + index);
        if (!row || !DynamicAssetMaker::Instance) {
            ticket = kNoTicket;
            names[index] = "";
            continue;
        }
        ticket = DynamicAssetMaker::Instance->CreateAtlas(
            row->Path(), row->m_Version,
            {.loadType = AtlasDynamicMaker::eLoadType::ABundle, .order = kCastleTexLow, .cell = cell});
        names[index] = row->m_FileName;
    }
}

// True for an empty map. The asset maker is used without a test here, so isLoadEnd makes that test
// before calling.
bool AllLoaded(const std::map<int, AssetTicket>& tickets) {
    return std::ranges::all_of(tickets, [](const auto& entry) {
        return entry.second == kNoTicket || DynamicAssetMaker::Instance->Sync(entry.second);
    });
}

}  // namespace

// dispId names the button picture, while banner_id serves both the banner and the large image, so
// two lists are enough for three kinds of atlas.
void ShopGachaManager::CreateIDArray() {
    m_ButtonIDList.clear();
    m_BannerIDList.clear();
    for (const auto& gacha : m_RDHGachaGetList.gachas) {
        if (!gacha) continue;
        AddOnce(m_ButtonIDList, gacha->dispId);
        AddOnce(m_BannerIDList, gacha->banner_id);
    }
}

// Turns ids into atlas indexes, one entry for each index: buttons 3 and 24 share index 0, and 25
// opens index 1. It needs the lists from CreateIDArray and has to run before LoadTexture, which
// asks only for the indexes entered here. Clearing the maps forgets their tickets without
// destroying them, so ReleaseTextures comes before it when any are still held.
void ShopGachaManager::InitializeKey() {
    m_GachaButtonAtlasHandleDic.clear();
    m_GachaBannerAtlasHandleDic.clear();
    m_GachaLargeImageAtlasHandleDic.clear();
    m_GachaButtonTextureNameDic.clear();
    m_GachaBannerTextureNameDic.clear();
    m_GachaLargeImageTextureNameDic.clear();
    for (const int id : m_ButtonIDList) {
        m_GachaButtonAtlasHandleDic.try_emplace(CalcButtonTextureIndex(id), kNoTicket);
        m_GachaButtonTextureNameDic.try_emplace(CalcButtonTextureIndex(id), "");
    }
    for (const int id : m_BannerIDList) {
        m_GachaBannerAtlasHandleDic.try_emplace(CalcBannerTextureIndex(id), kNoTicket);
        m_GachaBannerTextureNameDic.try_emplace(CalcBannerTextureIndex(id), "");
        m_GachaLargeImageAtlasHandleDic.try_emplace(CalcLargeImageTextureIndex(id), kNoTicket);
        m_GachaLargeImageTextureNameDic.try_emplace(CalcLargeImageTextureIndex(id), "");
    }
}

// Does nothing unless the given version is higher than the stored one. The new version is saved
// after the bundles are removed, so an interruption in between only makes the removal happen
// again.
void ShopGachaManager::DropStaleCache(int bannerABVer) {
    PlayerDataManager& player = PlayerData();
    if (player.gachaABVer >= bannerABVer) return;
    for (const char* bundle : kCachedBundles) BundleCache::Remove(bundle);
    player.gachaABVer = bannerABVer;
    LocalSaveDataManager::Instance().Save(0);
}

void ShopGachaManager::LoadTexture() {
    Request(m_GachaButtonAtlasHandleDic, m_GachaButtonTextureNameDic, GACHA_BUTTON_ABVERSION_TOP_ID, {200, 100});
    Request(m_GachaBannerAtlasHandleDic, m_GachaBannerTextureNameDic, GACHA_BANNER_ABVERSION_TOP_ID, {350, 100});
    Request(m_GachaLargeImageAtlasHandleDic, m_GachaLargeImageTextureNameDic, GACHA_LARGE_IMAGE_ABVERSION_TOP_ID,
            {500, 300});
}

// Without an asset maker there is nothing to wait for, and reporting true keeps the caller from
// waiting forever.
bool ShopGachaManager::isLoadEnd() const {
    if (!DynamicAssetMaker::Instance) return true;
    return AllLoaded(m_GachaButtonAtlasHandleDic) && AllLoaded(m_GachaBannerAtlasHandleDic) &&
           AllLoaded(m_GachaLargeImageAtlasHandleDic);
}

void ShopGachaManager::ReleaseTextures() {
    if (!DynamicAssetMaker::Instance) return;
    for (auto* tickets :
         {&m_GachaButtonAtlasHandleDic, &m_GachaBannerAtlasHandleDic, &m_GachaLargeImageAtlasHandleDic}) {
        for (auto& [index, ticket] : *tickets) {
            if (ticket != kNoTicket) DynamicAssetMaker::Instance->DestroyAsset(ticket);
            // Marking the ticket as gone makes a second call harmless and lets AtlasOf return null
            // instead of using a destroyed asset.
            ticket = kNoTicket;
        }
    }
}

std::shared_ptr<Atlas> ShopGachaManager::ButtonAtlas(int buttonID) const {
    return AtlasOf(m_GachaButtonAtlasHandleDic, CalcButtonTextureIndex(buttonID));
}

std::shared_ptr<Atlas> ShopGachaManager::BannerAtlas(int bannerID) const {
    return AtlasOf(m_GachaBannerAtlasHandleDic, CalcBannerTextureIndex(bannerID));
}

std::shared_ptr<Atlas> ShopGachaManager::LargeImageAtlas(int bannerID) const {
    return AtlasOf(m_GachaLargeImageAtlasHandleDic, CalcLargeImageTextureIndex(bannerID));
}

std::string ShopGachaManager::ButtonSprite(int buttonID) const {
    return NameOf(m_GachaButtonTextureNameDic, CalcButtonTextureIndex(buttonID), buttonID);
}

std::string ShopGachaManager::BannerSprite(int bannerID) const {
    // Banner sprites are numbered within their atlas, while buttons and large images use the whole
    // id. Banner id 12 is sprite 0002 of banner atlas 2, but its large image is sprite 0012 of
    // large-image atlas 0.
    return NameOf(m_GachaBannerTextureNameDic, CalcBannerTextureIndex(bannerID), bannerID % GACHA_BANNER_TEXTURE_NUM);
}

std::string ShopGachaManager::LargeImageSprite(int bannerID) const {
    return NameOf(m_GachaLargeImageTextureNameDic, CalcLargeImageTextureIndex(bannerID), bannerID);
}

}  // namespace tw

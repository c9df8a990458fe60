/*
 * Holds the player's items and the atlases of the gacha ticket icons. Update steps the loading:
 * request the list, wait for the reply, request every icon, wait until all are ready. A failed
 * reply opens the error window, and its dismissal sends the request again. After that, Set and Add
 * merge changes into the list that the getters search.
 */
#include "game/ui/ItemParam.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "game/api/GearApi.h"
#include "game/core/ConnectionError.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/Collection.h"
#include "game/master/ABVersionParam.h"
#include "game/ui/CommonBlackBoardController.h"

namespace tw {
namespace {

constexpr int kIconRenderOrder = 5100;
constexpr const char* kErrorTitle = "UI_main_text_030";
constexpr float kSmallIconSize = 48;
constexpr float kLargeIconSize = 60;

// The row is used unchecked, so StartLoadIcons makes sure of every id first. Ids from the first
// small ticket up to, but not including, the first large one get cells of 48; all others get 60.
AssetTicket RequestIcon(int bundleID) {
    const auto row = ABVersionParam::Get(bundleID);
    const bool isSmall = bundleID >= ABVersionParam::eABVersion_GachaTicketSmall_000 &&
                         bundleID < ABVersionParam::eABVersion_GachaTicketLarge_000;
    const Vector2 size(isSmall ? kSmallIconSize : kLargeIconSize);
    return DynamicAssetMaker::Instance->CreateAtlas(row->Path(), row->m_Version,
                                                    {.order = kIconRenderOrder, .cell = size});
}

// The test is given the item's id, not the item; with no match the result is null.
ItemParam::ItemPtr FirstOf(const std::vector<ItemParam::ItemPtr>& items, auto test) {
    const auto found = std::ranges::find_if(items, [&](const auto& item) { return test(item->itemId); });
    return found == items.end() ? nullptr : *found;
}

}  // namespace

DEFINE_COMPONENT(ItemParam) {}

void ItemParam::Ensure() {
    if (!Instance) SceneObject::Create("HeldItems")->AddComponent<ItemParam>();
}

void ItemParam::Update() {
    switch (m_eLoadingState) {
        case eLoadingState::eSetup: return setup();
        case eLoadingState::eGetList: return KickItemGetlist();
        case eLoadingState::eRetry: return WaitForRetry();
        case eLoadingState::eStartLoadTexture: return StartLoadIcons();
        case eLoadingState::eWaitLoadTexture: return WaitForIcons();
        // Icons that cannot be requested do not hold up the game: loading counts as complete, and
        // FindAtlasHandle returns 0 for them.
        case eLoadingState::eError: m_eLoadingState = eLoadingState::eComplete; return;
        case eLoadingState::eLoading:
        case eLoadingState::eComplete: return;
    }
}

void ItemParam::OnDestroy() {
    // The asset maker may have gone first, and then there is nothing to hand the tickets back to.
    if (!DynamicAssetMaker::Instance) return;
    for (const ItemABInfo& icon : m_LoadABInfo) DynamicAssetMaker::Instance->DestroyAsset(icon.m_TicketHandle);
}

void ItemParam::KickItemGetlist() {
    // Set before the request goes out, so that the next Update does not send another and a reply
    // arriving during the call is not overwritten.
    m_eLoadingState = eLoadingState::eLoading;
    GameServer::Item::Getlist(Bind(this, &ItemParam::CallbackItemGetlist), GameServer::eRetry::None);
}

void ItemParam::CallbackItemGetlist(ItemsReply& reply) {
    if (!reply.Succeeded()) return ShowError();
    SetItemList(reply.items);
    m_eLoadingState = eLoadingState::eStartLoadTexture;
}

namespace {

/// While the error window is up, the town behind it takes no touches.
void BlockTheTown(bool block) {
    if (TownScreen::Instance) TownScreen::Instance->BlockTouches(block);
}

}  // namespace

// The block on touches and the dimmer set here are both lifted in WaitForRetry, so the two methods
// must change together.
void ItemParam::ShowError() {
    BlockTheTown(true);
    if (CommonBlackBoardController::Instance)
        CommonBlackBoardController::Instance->Disp(clsCommonDefine::eLayer::UiHeightGame);
    m_Error.Open(kConnectionErrorText, kErrorTitle);
    m_eLoadingState = eLoadingState::eRetry;
}

void ItemParam::WaitForRetry() {
    // True only once per message, so the clean-up and the new request run once. Without an error
    // window the message counts as answered, and the retry follows at the next update.
    if (!m_Error.Dismissed()) return;
    BlockTheTown(false);
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    KickItemGetlist();
}

void ItemParam::StartLoadIcons() {
    std::vector<int> bundleIDs;
    for (const auto& ticket : item_param::GetList(item_param::eType::e_GachaTicket)) {
        bundleIDs.insert(bundleIDs.end(), {ticket->m_SmallABVersionID, ticket->m_LargeABVersionID});
    }
    // All ids are checked before any icon is requested, so one missing row means no icons rather
    // than some. An empty list passes and completes in WaitForIcons.
    if (!std::ranges::all_of(bundleIDs, [](int id) { return ABVersionParam::Get(id) != nullptr; })) {
        m_eLoadingState = eLoadingState::eError;
        return;
    }
    m_LoadABInfo.clear();
    for (int id : bundleIDs) m_LoadABInfo.push_back({id, RequestIcon(id)});
    m_eLoadingState = eLoadingState::eWaitLoadTexture;
}

void ItemParam::WaitForIcons() {
    const auto isReady = [](const ItemABInfo& icon) { return DynamicAssetMaker::Instance->Sync(icon.m_TicketHandle); };
    if (std::ranges::all_of(m_LoadABInfo, isReady)) m_eLoadingState = eLoadingState::eComplete;
}

ItemParam::ItemPtr ItemParam::Get(int itemID) const {
    return FirstOf(m_ItemList, [&](int id) { return id == itemID; });
}

ItemParam::ItemPtr ItemParam::Get(item_param::eType type) const {
    return FirstOf(m_ItemList, [&](int id) { return item_param::GetType(id) == type; });
}

// Counts here are totals that replace the held ones: 5 held and 3 given makes 3, where Add makes
// 8. Held items that are not named stay as they are.
void ItemParam::Set(const std::vector<RDHTypes::DeckItem>& items) {
    for (const RDHTypes::DeckItem& item : items) {
        if (const ItemPtr held = Get(item.itemId)) {
            held->count = item.count;
        } else {
            m_ItemList.push_back(std::make_shared<RDHTypes::DeckItem>(item));
        }
    }
}

void ItemParam::Add(const std::vector<RDHTypes::PlayersItem>& given) {
    for (const RDHTypes::PlayersItem& item : given) {
        // Counts of zero or less and ids without a master row are skipped, so Add can neither
        // lower a count nor list an unknown item.
        if (item.itemCnt <= 0 || !item_param::Get(item.itemId)) continue;
        if (const ItemPtr held = Get(item.itemId)) {
            held->count += item.itemCnt;
        } else {
            m_ItemList.push_back(std::make_shared<RDHTypes::DeckItem>(
                RDHTypes::DeckItem{.itemId = item.itemId, .name = GetItemName(item.itemId), .count = item.itemCnt}));
        }
    }
}

// Replaces the whole list, so items missing from the reply are dropped, unlike in Set.
void ItemParam::SetItemList(const std::vector<RDHTypes::DeckItem>& items) {
    m_ItemList = Collection::FromRecords<RDHTypes::DeckItem>(items);
}

std::string ItemParam::GetItemName(int itemID) {
    const auto row = item_param::Get(itemID);
    return row ? row->m_Name : "";
}

AssetTicket ItemParam::FindAtlasHandle(int bundleID) const {
    const auto found = std::ranges::find(m_LoadABInfo, bundleID, &ItemABInfo::m_ABVersionParamID);
    return found == m_LoadABInfo.end() ? 0 : found->m_TicketHandle;
}

// The sprite's name is the file name with four zeros added, so "ticket" gives "ticket0000"; an
// unknown id gives an empty name.
std::string ItemParam::GetGachaTicketIconTextureName(int bundleID) {
    const auto row = ABVersionParam::Get(bundleID);
    return row ? row->m_FileName + "0000" : "";
}

}  // namespace tw

/*
 * Keeps the player's commander cards in one list, beside three lists of ids: the copies marked
 * new, the commanders ever owned and the favourites that the server has yet to confirm. Marks and
 * pending favourites go by management id, ownership by card id, so copies of one commander share a
 * single ownership entry. Cards arrive from saved JSON, from the server's records or singly
 * through Add, and the ways in differ in what they do to the marks. A favourite set here stays
 * pending until a successful reply to KickFavorites takes it off.
 */
#include "game/data/CardManager.h"

#include "base/Json.h"
#include "base/Lists.h"
#include "game/api/CommanderApi.h"
#include "game/core/JsonUtil.h"
#include "game/data/Collection.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/CastleDataManager.h"

namespace tw {

void CardManager::ImportJson(const std::string& cards, const std::string& newCards, const std::string& gotCards) {
    // This import touches the cards alone, so the marks and the owned commanders are read
    // separately below. Pending favourites are not part of the saved data.
    Import(JsonMapper::ToObject<std::vector<CardDataStructure>>(cards));
    m_NewCardManagementIDList = JsonUtil::ImportList(newCards);
    m_GotCardIDList = JsonUtil::ImportList(gotCards);
}

void CardManager::ExportJson(std::string& cards, std::string& newCards, std::string& gotCards) const {
    cards = JsonMapper::ToJson(m_CardList);
    newCards = JsonUtil::ExportList(m_NewCardManagementIDList);
    gotCards = JsonUtil::ExportList(m_GotCardIDList);
}

void CardManager::Import(const std::vector<RDHTypes::DeckCard>& commanders) {
    const auto arrived = Collection::FromRecords<CardData>(commanders);
    m_CardList.insert(m_CardList.end(), arrived.begin(), arrived.end());
    // Commanders held on the server count as owned, also on a device that never saw them arrive.
    for (const CardPtr& card : arrived) {
        if (card && !IsGotCard(card->cardID)) m_GotCardIDList.push_back(card->cardID);
    }
    // The test is against this batch and not the whole list, so a second call without a Clear
    // drops the marks of the first batch. With marks 5 and 9 and arriving cards 9 and 12, mark 9
    // stays, 5 goes, and 12 gets none.
    std::erase_if(m_NewCardManagementIDList, [&](int id) { return !Collection::Find(arrived, id); });
}

void CardManager::Import(const std::vector<CardDataStructure>& records) {
    m_CardList = Collection::FromRecords<CardData>(records);
}

void CardManager::DebugImport() {
    if (!m_CardList.empty()) return;
    // The blank card is appended first and then filled in place through the reference that
    // emplace_back returns.
    for (int id : CardParam::GetKeys()) m_CardList.emplace_back(CardData::Empty())->Make(id, false);
}

// The card must not be null. Suppose copy 7 is the commander's first: it is marked, and copy 8 is
// too while 7 keeps its mark. Once MarkOldCard(7) has cleared both, a copy 9 arrives unmarked.
void CardManager::Add(const CardPtr& card) {
    m_CardList.push_back(card);
    const auto isNewCopy = [&](const CardPtr& owned) {
        return owned->cardID == card->cardID && IsNewCard(owned->managementID);
    };
    // Read before the id is recorded on the next line, after which the answer would be lost.
    const bool isFirst = !IsGotCard(card->cardID);
    if (isFirst) m_GotCardIDList.push_back(card->cardID);
    if (isFirst || std::ranges::any_of(m_CardList, isNewCopy)) m_NewCardManagementIDList.push_back(card->managementID);
}

// The pointer is taken by value because the caller may pass an element of m_CardList itself; the
// card must outlive its erasure for the two clean-ups that follow. The commander still counts as
// owned.
void CardManager::Remove(CardPtr card) {
    if (!card || !Collection::Remove(m_CardList, card->managementID)) return;
    std::erase(m_NewCardManagementIDList, card->managementID);
    RemoveAutoFavorite(card);
}

void CardManager::Replace(const CardPtr& card) {
    Collection::Replace(m_CardList, card);
}

CardPtr CardManager::GetCardDataByManageId(int managementID) const {
    return Collection::Find(m_CardList, managementID);
}

CardPtr CardManager::GetSelectedCityLordData() const {
    const UserDataManager& user = UserDataManager::Instance();
    const int town = user.GetPlayerDataManager().selectedTownID;
    // A selection outside the towns, such as -1, gives null instead of an invalid index.
    if (town < 0 || town >= user.GetCastleDataManagerCount()) return nullptr;
    const int lordID = user.GetCastleDataManager(town).loadManageID;
    return lordID > 0 ? GetCardDataByManageId(lordID) : nullptr;
}

bool CardManager::IsNewCard(int managementID) const {
    return Contains(m_NewCardManagementIDList, managementID);
}

void CardManager::MarkOldCard(int managementID) {
    Collection::Unmark(m_CardList, m_NewCardManagementIDList, managementID, &CardData::cardID);
}

bool CardManager::IsGotCard(int cardID) const {
    return Contains(m_GotCardIDList, cardID);
}

void CardManager::AddDefaultCard() {
    if (!IsGotCard(CardParam::kStartingCommander)) m_GotCardIDList.push_back(CardParam::kStartingCommander);
}

bool CardManager::IsAutoFavorite(const CardData& card) {
    const auto row = card.Param();
    if (!row) return false;
    const SystemData& settings = SystemDataManager::Instance();
    switch (row->m_Rarity) {
        case CardParam::eRarity_SR: return settings.autoFavoriteSR;
        case CardParam::eRarity_SSR: return settings.autoFavoriteSSR;
        case CardParam::eRarity_UR: return settings.autoFavoriteUR;
        default: return false;
    }
}

void CardManager::AddAutoFavorite(const CardPtr& card) {
    // The last test keeps an id from entering the pending list twice.
    if (!card || !IsAutoFavorite(*card) || IsExistAutoFavoriteList(card)) return;
    card->isFavorite = true;
    m_SetAutoFavoriteManageIDList.push_back(card->managementID);
}

void CardManager::RemoveAutoFavorite(const CardPtr& card) {
    if (card) std::erase(m_SetAutoFavoriteManageIDList, card->managementID);
}

bool CardManager::IsExistAutoFavoriteList(const CardPtr& card) const {
    return card && Contains(m_SetAutoFavoriteManageIDList, card->managementID);
}

// The manager must be owned by a shared_ptr, or the weak pointer is empty and no reply confirms
// anything. If the manager is gone when the reply comes, `callback` still runs. It runs before the
// confirmation, so it still sees the sent favourites as pending.
void CardManager::KickFavorites(std::function<void(RDHBase& reply)> callback) {
    // A copy, because the list may change before the reply. With 3 and 4 sent and 6 added
    // meanwhile, success confirms 3 and 4 and leaves 6 for the next request.
    const std::vector<int> sent = m_SetAutoFavoriteManageIDList;
    const auto onReply = [weak = weak_from_this(), sent, callback = std::move(callback)](RDHBase& reply) {
        if (callback) callback(reply);
        if (const auto self = weak.lock(); self && reply.Succeeded()) self->ConfirmFavorites(sent);
    };
    GameServer::Commander::Favorites(onReply, {.manageIds = sent, .enable = 1}, GameServer::eRetry::None);
}

void CardManager::ConfirmFavorites(const std::vector<int>& managementIDs) {
    for (int id : managementIDs) {
        // An id taken off the list during the request, by Remove or RemoveAutoFavorite, is not
        // made a favourite again. The card is looked up afresh because an import may have put
        // another object in its place.
        const bool wasPending = std::erase(m_SetAutoFavoriteManageIDList, id) > 0;
        if (const CardPtr card = GetCardDataByManageId(id); card && wasPending) card->isFavorite = true;
    }
}

}  // namespace tw

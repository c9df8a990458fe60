/*
 * Keeps the shop's state as lists of building ids and answers questions about it by searching
 * them. Levels, rewards and purchases all end in Open, which adds an id to the opened list and, if
 * asked, to the new list. What allies offer stays in a list of its own, so a building can be open
 * for either reason or for both. The owned counts live apart, in a map by kind:
 * LoadFromBuildCoundData fills it, AddBuildCount adjusts it and GetBuildLimit reads it. They are
 * not part of the exported texts, so they must be loaded before a limit is asked for.
 */
#include "game/data/town/BuildingLockManager.h"

#include <algorithm>

#include "base/Json.h"
#include "base/Lists.h"
#include "game/api/MissionApi.h"
#include "game/api/PresentApi.h"
#include "game/api/ShopApi.h"
#include "game/api/records/Search.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingStoreManager.h"
#include "game/data/town/CastleDataManager.h"

namespace tw {
namespace {

/// A lord level from which an opening is announced; what opens at the start goes unmentioned.
constexpr int kFirstAnnouncedLevel = 2;
/// Castles get their own shelf once this many listed ones are open.
constexpr int kCastlesForTheShelf = 2;

/// Rotatable kinds are counted over all their facings; the test differs from a placed building's kind.
int CountKey(BuildingParam::eID id, const BuildingRow& row) {
    // AddBuildCount and GetBuildLimit both take their key from here, so a count is found again
    // under the key it was stored with.
    return BuildingParam::SpecID(id, row.m_RotateDirection >= 2);
}

// An empty text stands for an empty list and does not reach the parser. A malformed one throws
// from here, before ImportJson has replaced a list.
std::vector<int> ReadIds(const std::string& text) {
    return text.empty() ? std::vector<int>{} : JsonMapper::ToObject<std::vector<int>>(text);
}

}  // namespace

void BuildingLockManager::ExportJson(std::string& opened, std::string& openedByFriend, std::string& newBuildings,
                                     std::string& notNotified, std::string& notNotifiedForSpeciality,
                                     std::string& favorites) const {
    // The two lists of ally notices and the owned counts get no text, so they do not survive a
    // save and load.
    opened = JsonMapper::ToJson(m_OpenedBuildingList);
    openedByFriend = JsonMapper::ToJson(m_OpenedByFriendBuildingList);
    newBuildings = JsonMapper::ToJson(m_NewBuildingList);
    notNotified = JsonMapper::ToJson(m_NotNotifiedBuildingList);
    notNotifiedForSpeciality = JsonMapper::ToJson(m_NotNotifiedBuildingListForSpeciality);
    favorites = JsonMapper::ToJson(m_FavoriteBuildingList);
}

void BuildingLockManager::ImportJson(const std::string& opened, const std::string& openedByFriend,
                                     const std::string& newBuildings, const std::string& notNotified,
                                     const std::string& notNotifiedForSpeciality, const std::string& favorites) {
    // Everything is read before anything is replaced.
    auto openedIds = ReadIds(opened), friendIds = ReadIds(openedByFriend), newIds = ReadIds(newBuildings);
    auto notified = ReadIds(notNotified), specialities = ReadIds(notNotifiedForSpeciality);
    auto favoriteIds = ReadIds(favorites);
    m_OpenedBuildingList = std::move(openedIds);
    m_OpenedByFriendBuildingList = std::move(friendIds);
    m_NewBuildingList = std::move(newIds);
    m_NotNotifiedBuildingList = std::move(notified);
    m_NotNotifiedBuildingListForSpeciality = std::move(specialities);
    // An empty text and "[]" differ here: the first keeps the current favourites, the second
    // clears them. For the other five lists both mean empty.
    if (!favorites.empty()) m_FavoriteBuildingList = std::move(favoriteIds);
}

void BuildingLockManager::Initialize() {
    // The level goes first, so that a building it opens now is not announced again as an ally's
    // offer. OnLevelUp in turn still sees the allies' list as it was before this refresh.
    OnLevelUp(PlayerData().level);
    CreateFriendBuildingList();
}

void BuildingLockManager::OnLevelUp(int level, bool announce) {
    for (const BuildingParam::eID id : BuildingParam::GetIDList()) {
        const auto row = BuildingParam::Get(id);
        // A negative level in the row means that no level opens the building. Every level up to
        // the given one counts, so a jump from 3 to 6 also opens what 4 and 5 offer. Skipping what
        // is already open keeps a repeated call from marking seen buildings as new again.
        if (!row->m_DispFlag || row->m_OpenLordLv < 0 || row->m_OpenLordLv > level || IsOpendOwn(id)) continue;
        Open(id, true);
        if (announce && row->m_OpenLordLv >= kFirstAnnouncedLevel && !IsOpendByFriend(id))
            m_NotNotifiedBuildingList.push_back(id);
    }
}

// Leaves the allies' list alone and does not check that the id has a row. With asNew, a building
// that was already open and seen becomes new again.
void BuildingLockManager::Open(BuildingParam::eID id, bool asNew) {
    AddOnce(m_OpenedBuildingList, id);
    if (asNew) MarkNewBuilding(id);
}

void BuildingLockManager::OpenAll(std::span<const int> ids, bool stopAtUnknown) {
    for (const int id : ids) {
        // Say A and C have rows and B has none: from the list A, B, C, stopAtUnknown opens just A,
        // otherwise A and C both open.
        if (!BuildingParam::Get(id)) {
            if (stopAtUnknown) return;
            continue;
        }
        Open(id, true);
    }
}

void BuildingLockManager::OnGetMissionReward(const RDHMissionGetreward& reply) {
    // The lone id is passed as a list of one, so an id without a row simply opens nothing.
    OpenAll(std::span(&reply.buildingId, 1), false);
}

void BuildingLockManager::OnGetMissionReward(const RDHTypes::SearchRewardData& reward) {
    OpenAll(reward.buildingIds, true);
}

void BuildingLockManager::OnGetPresent(const RDHPresent_BoxTake& reply) {
    OpenAll(std::span(&reply.buildingId, 1), false);
}

void BuildingLockManager::OnGetPresent(const RDHPresent_BoxTake_Many& reply) {
    OpenAll(reply.buildingIds, false);
}

void BuildingLockManager::OnBuyBuilding(const RDHBattle_Point_ShopBuy& reply) {
    OpenAll(reply.buildingIds, true);
}

void BuildingLockManager::OnBuyBuilding(const RDHRyo_ShopBuy& reply) {
    OpenAll(reply.buildingIds, true);
}

void BuildingLockManager::OnBuyBuilding(const RDHTicket_ShopBuy& reply) {
    OpenAll(reply.buildingIds, true);
}

void BuildingLockManager::MarkNewBuilding(BuildingParam::eID id) {
    AddOnce(m_NewBuildingList, id);
}

void BuildingLockManager::MarkOldBuilding(BuildingParam::eID id) {
    std::erase(m_NewBuildingList, id);
}

// Favourites do not depend on the opened lists: a building can be one without being open, and
// closing it leaves the mark in place.
void BuildingLockManager::OnSetFavoriteBuilding(BuildingParam::eID id, bool favorite) {
    if (favorite) {
        AddOnce(m_FavoriteBuildingList, id);
    } else {
        std::erase(m_FavoriteBuildingList, id);
    }
}

bool BuildingLockManager::IsFavorite(BuildingParam::eID id) const {
    return Contains(m_FavoriteBuildingList, id);
}

bool BuildingLockManager::IsOpendOwn(BuildingParam::eID id) const {
    return Contains(m_OpenedBuildingList, id);
}

bool BuildingLockManager::IsOpend(BuildingParam::eID id) const {
    return IsOpendOwn(id) || IsOpendByFriend(id);
}

bool BuildingLockManager::IsOpendByFriend(BuildingParam::eID id) const {
    return Contains(m_OpenedByFriendBuildingList, id);
}

bool BuildingLockManager::IsNewBuilding(BuildingParam::eID id) const {
    return Contains(m_NewBuildingList, id);
}

int BuildingLockManager::GetNewBuildingNumByItem(BuildingParam::eBuildingItem item) const {
    // An id without a row belongs to no tab, though GetNewBuildingNum still counts it, so the
    // badges can add up to less than that total.
    return static_cast<int>(std::ranges::count_if(m_NewBuildingList, [item](int id) {
        const auto row = BuildingParam::Get(id);
        return row && row->m_Item == item;
    }));
}

bool BuildingLockManager::IsShopCastleMenuOpened() const {
    int opened = 0;
    for (const int id : BuildingParam::GetIDListByItem(BuildingParam::eBuildingItem::eCastle)) {
        // The loop runs over the table and not over the lists, so a castle that is both opened and
        // offered by an ally counts once.
        if (BuildingParam::Get(id)->m_DispFlag && IsOpend(id)) ++opened;
    }
    return opened >= kCastlesForTheShelf;
}

bool BuildingLockManager::IsBuildingOpendByClass(BuildingParam::eBuildingClass buildingClass) const {
    // Unlike the castle shelf's test, this one ignores m_DispFlag, so an open building that the
    // shop does not list counts too.
    const auto hasClass = [buildingClass](int id) {
        const auto row = BuildingParam::Get(id);
        return row && row->m_Class == buildingClass;
    };
    return std::ranges::any_of(m_OpenedBuildingList, hasClass) ||
           std::ranges::any_of(m_OpenedByFriendBuildingList, hasClass);
}

void BuildingLockManager::LoadFromBuildCoundData() {
    // Clears first because AddBuildCount adds to what is there. Stored buildings count like placed
    // ones, so moving one to the storehouse frees no place under the limit.
    m_BuildCountData.clear();
    const UserDataManager& user = UserDataManager::Instance();
    for (int town = 0; town < user.GetCastleDataManagerCount(); ++town) {
        for (const BuildingDataPtr& building : user.GetCastleDataManager(town).GetBuildingList()) {
            AddBuildCount(building->buildingID(), 1);
        }
    }
    for (const RDHTypes::BuildingStorageData& stored : user.GetBuildingStoreManager().GetAll()) {
        AddBuildCount(stored.buildingId, 1);
    }
}

void BuildingLockManager::AddBuildCount(BuildingParam::eID id, int amount) {
    const auto row = BuildingParam::Get(id);
    if (!row) return;
    const int key = CountKey(id, *row);
    const auto found = m_BuildCountData.find(key);
    if (found == m_BuildCountData.end()) {
        m_BuildCountData[key] = amount;
        return;
    }
    found->second += amount;
    // A count of 2 with an amount of -2 comes to 0 and the entry goes; GetBuildLimit reads a
    // missing entry as 0.
    if (found->second < 1) {
        m_BuildCountData.erase(found);
    } else {
        found->second = std::min(found->second, row->m_BuildLimitNum);
    }
}

int BuildingLockManager::GetBuildLimit(BuildingParam::eID id, std::span<const BuildingParam::eID> registered) const {
    const auto row = BuildingParam::Get(id);
    if (!row) return 0;
    const auto found = m_BuildCountData.find(CountKey(id, *row));
    int count = found == m_BuildCountData.end() ? 0 : found->second;
    // The placements of a multi-build, and the one that is being placed with them.
    if (!registered.empty()) count += static_cast<int>(registered.size()) + 1;
    // With a limit of 5 and 2 owned, 3 are left. Two registered placements make the count 2 + 2 +
    // 1 = 5 and leave 0. Only the number of registered ids matters, not which they are, and the
    // result does not go below 0.
    return std::max(row->m_BuildLimitNum - count, 0);
}

}  // namespace tw

// The judging of the conditions that are states of the lord's world, and the counts that it shares with the event
// hooks and the progress texts.
#include <algorithm>

#include "game/core/screens/TutorialFlow.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/BuildingData.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/AreaParam.h"
#include "game/master/MissionParam.h"

namespace tw {
namespace {

using Class = BuildingParam::eBuildingClass;
using Item = BuildingParam::eBuildingItem;
using C = MissionParam::eColumn;

constexpr int kDeckSlots = 6;
constexpr int kMetresPerKilometre = 1000;

/// Every building record of every town, with its row when the table has one.
template <class Visit>
void ForEachBuilding(bool orWaitBuild, Visit visit) {
    const UserDataManager& user = UserDataManager::Instance();
    for (int town = 0; town < user.GetCastleDataManagerCount(); ++town) {
        for (const BuildingDataPtr& building : user.GetCastleDataManager(town).GetBuildingDataArray()) {
            // The flag picks one of two groups and never joins them: true visits only the
            // buildings that wait to be built, false only the others. With 7 standing and 2
            // waiting, the counts are 2 and 7, and the sum of both calls is the whole.
            const bool isWaiting = building->state() == eBuildingState::eWaitBuild;
            if (isWaiting == orWaitBuild) visit(*building, BuildingParam::Get(building->buildingID()));
        }
    }
}

// The row handed to the test is null when the table has no entry for the building, so a test that
// reads the row must check it first.
template <class Test>
int CountBuildings(bool orWaitBuild, Test test) {
    int count = 0;
    ForEachBuilding(orWaitBuild, [&](const BuildingData& building, const BuildingParam::Ptr& row) {
        if (test(building, row)) ++count;
    });
    return count;
}

bool AreAllVisited(const std::vector<int>& areas, bool smallIdsOnly) {
    const LocationSaveManager& location = UserDataManager::Instance().GetLocationManager();
    return std::ranges::all_of(areas, [&](int area) {
        // Event areas are passed over only on request: 501 and 504 take whole lists from AreaParam
        // and leave them out, while 502 names its areas in the row and wants each of them. The
        // event hooks judge the same conditions with the same rule.
        if (area == -1 || (smallIdsOnly && AreaParam::IsEventAreaID(area))) return true;
        return location.IsGoneArea(AreaParam::eID{area});
    });
}

/// Some finished building of at least the row's level passes the test.
template <class Test>
bool HasBuildingOfLevel(const MissionRow& row, Test test) {
    // The row's level is a minimum, so level 3 is met by a building of level 3 or 4. A building
    // without a table row does not pass, whatever the test says.
    return CountBuildings(false, [&](const BuildingData& building, const BuildingParam::Ptr& buildingRow) {
               return buildingRow && buildingRow->m_BuildingLv >= row.m_BuildingLv && test(building, *buildingRow);
           }) > 0;
}

}  // namespace

// ---- Counts ----

int MissionManager::CountBuildingNum(bool orWaitBuild) const {
    // The test ignores the row, so buildings that the table does not know count here, though they
    // are left out of the counts by item and by class.
    return CountBuildings(orWaitBuild, [](const BuildingData&, const BuildingParam::Ptr&) { return true; });
}

int MissionManager::CountBuildingNumByIDSpecial(int specID, int level, bool orWaitBuild) const {
    return CountBuildings(orWaitBuild, [&](const BuildingData& building, const BuildingParam::Ptr& row) {
        const int kind = building.buildingSpecID();
        // The first pond ID stands for the whole range 2801 to 2848, and the level is then
        // ignored. Any other ID, 2810 included, matches only itself and needs a table row of at
        // least the level.
        if (specID == BuildingSpecID_Pond_Start)
            return kind >= BuildingSpecID_Pond_Start && kind <= BuildingSpecID_Pond_End;
        return kind == specID && row && row->m_BuildingLv >= level;
    });
}

int MissionManager::CountCooperBuildingNum(bool orWaitBuild) const {
    return CountBuildings(
        orWaitBuild, [](const BuildingData&, const BuildingParam::Ptr& row) { return row && row->m_Cooperation != 0; });
}

// Takes the enum value as an int, which lets IsBuildingsMet pass plain numbers.
int MissionManager::CountBuildingNumByItem(int item, bool orWaitBuild) const {
    return CountBuildings(orWaitBuild, [item](const BuildingData&, const BuildingParam::Ptr& row) {
        return row && static_cast<int>(row->m_Item) == item;
    });
}

int MissionManager::CountBuildingNumByClass(int buildingClass, bool orWaitBuild) const {
    return CountBuildings(orWaitBuild, [buildingClass](const BuildingData&, const BuildingParam::Ptr& row) {
        return row && static_cast<int>(row->m_Class) == buildingClass;
    });
}

bool MissionManager::JudgeContainsCardIDOfArray(int itemID, int rarity, const std::vector<CardPtr>& cards) {
    // A negative item asks for nothing and holds even for an empty list of cards.
    if (itemID < 0) return true;
    // A card ID holds the item in front and the rarity in its last three digits: 12003 is item 12
    // of rarity 3. A negative rarity accepts any rarity, and null cards are skipped.
    return std::ranges::any_of(cards, [&](const CardPtr& card) {
        return card && card->cardID / 1000 == itemID && (rarity < 0 || card->cardID % 1000 == rarity);
    });
}

int MissionManager::CountFriendNum() {
    const auto& friends = GlobalData::GetInstance().friendList;
    // Null entries and friends in any state but Accepted are left out.
    return static_cast<int>(std::ranges::count_if(
        friends, [](const auto& ally) { return ally && ally->state == GameServer::eFriendState::Accepted; }));
}

std::pair<int, int> MissionManager::CountClearCpuMission(const MissionRow* row) {
    if (!row) return {0, 0};
    const std::vector<bool>& cleared = PlayerData().cpuBattleClear;
    int clearedCount = 0;
    int listed = 0;
    // Battle IDs start at 1 and the flags at 0, so battle 3 reads cleared[2]. Entries below 1 are
    // empty slots and do not count as listed. The list 3, 5, 0 against four flags with the third
    // one set gives {1, 2}.
    for (const int battle : row->m_ClearCPUBattleIDList) {
        if (battle < 1) continue;
        ++listed;
        // A battle beyond the player's record has not been cleared.
        if (battle - 1 < std::ssize(cleared) && cleared[battle - 1]) ++clearedCount;
    }
    return {clearedCount, listed};
}

// ---- The regular judging ----

bool MissionManager::IsBuildingsMet(const MissionRow& row) const {
    // The targets in the row decide what is judged, not the condition number: every target above 0
    // must be reached. A row that asks for 2 paddies and 1 hedge needs both.
    struct Line {
        int target;
        int (*current)(const MissionManager&);
        // Set for the two counts that come from the BGManager, which are compared even when the
        // target is 0 or less.
        bool alwaysCompared = false;
    };
    // The plain numbers are values of eBuildingClass and eBuildingItem and have to follow any
    // change to those enums. The false in each call leaves out the buildings that still wait to be
    // built.
    const Line lines[] = {
        {row.m_BuildingCooplation, [](const MissionManager& m) { return m.CountCooperBuildingNum(false); }},
        {row.m_BuildingPaddy, [](const MissionManager& m) { return m.CountBuildingNumByClass(4, false); }},
        {row.m_BuildingTree, [](const MissionManager& m) { return m.CountBuildingNumByClass(6, false); }},
        {row.m_BuildingFarm, [](const MissionManager& m) { return m.CountBuildingNumByClass(5, false); }},
        {row.m_BuildingStore, [](const MissionManager& m) { return m.CountBuildingNumByItem(1, false); }},
        {row.m_buildingCastle, [](const MissionManager& m) { return m.CountBuildingNumByItem(0, false); }},
        {row.m_BuildingCommerce, [](const MissionManager& m) { return m.CountBuildingNumByItem(4, false); }},
        {row.m_BuildingDecorate, [](const MissionManager& m) { return m.CountBuildingNumByItem(3, false); }},
        {row.m_BuildingSpecial, [](const MissionManager& m) { return m.CountBuildingNumByClass(9, false); }},
        {row.m_BuildingBG,
         [](const MissionManager&) { return UserDataManager::Instance().GetBGManager().GetOwnBGNum(); }, true},
        {row.m_BuildingMeal, [](const MissionManager& m) { return m.CountBuildingNumByItem(2, false); }},
        {row.m_BuildingDirection,
         [](const MissionManager&) { return UserDataManager::Instance().GetBGManager().GetOwnEffectNum(); }, true},
        {row.m_BuildingHedge, [](const MissionManager& m) { return m.CountBuildingNumByClass(14, false); }},
        {row.m_BuildingStoneWall, [](const MissionManager& m) { return m.CountBuildingNumByClass(13, false); }},
        {row.m_BuildingRoad, [](const MissionManager& m) { return m.CountBuildingNumByClass(15, false); }},
        {row.m_BuildingWaterCourse, [](const MissionManager& m) { return m.CountBuildingNumByClass(16, false); }},
        {row.m_BuildingRake, [](const MissionManager& m) { return m.CountBuildingNumByClass(17, false); }},
    };
    bool met = true;
    for (const Line& line : lines) {
        // The count stands before met, so it is taken for each compared line even after one has
        // failed. Once false, met cannot become true again.
        if (line.target > 0 || line.alwaysCompared) met = line.current(*this) >= line.target && met;
    }
    for (int event = 1; event <= 10; ++event) {
        const int target = row.GetBuildingEvent(event);
        // Events are numbered from 1 and their classes follow eEvent1 without a gap: event 3 is
        // eEvent1 + 2, the class that CountsBuilding takes for condition 71.
        const int eventClass = static_cast<int>(Class::eEvent1) + event - 1;
        if (target > 0) met = CountBuildingNumByClass(eventClass, false) >= target && met;
    }
    return met;
}

bool MissionManager::IsTownMet(const MissionRow& row) const {
    switch (row.m_ConditionID) {
        case 1:
            // Every pair in use must hold, and a kind below 1 marks an unused one. The single
            // m_BuildingLv applies to all pairs. This looks at what stands now, where condition 51
            // counts buildings as they finish.
            for (int pair = 0; pair < MissionParam::kBuildingPairs; ++pair) {
                const int kind = row.m_BuildingIDList.at(pair);
                if (kind >= 1 &&
                    CountBuildingNumByIDSpecial(kind, row.m_BuildingLv, false) < row.m_BuildingNumList.at(pair))
                    return false;
            }
            return true;
        case 31:
            return HasBuildingOfLevel(row, [&](const BuildingData& building, const BuildingRow&) {
                // A negative kind accepts any building, so that only the level decides.
                const int wanted = row.m_BuildingIDList.at(0);
                return wanted < 0 || building.buildingSpecID() == wanted;
            });
        case 32:
            return HasBuildingOfLevel(
                row, [](const BuildingData&, const BuildingRow& r) { return r.m_Item == Item::eMeal; });
        case 33:
            return HasBuildingOfLevel(
                row, [](const BuildingData&, const BuildingRow& r) { return r.m_Item == Item::eCommerce; });
        case 34:
            return HasBuildingOfLevel(
                row, [](const BuildingData&, const BuildingRow& r) { return r.m_Item == Item::eDecoration; });
        // Buildings that still wait to be built do not count towards the total.
        case 35: return CountBuildingNum(false) >= row.m_TotalBuildingNum;
        default:
            // 29 and 30 are not judged here.
            return row.m_ConditionID >= 2 && row.m_ConditionID <= 28 && IsBuildingsMet(row);
    }
}

bool MissionManager::IsCommandersMet(const MissionRow& row, const PlayerDataManager& player) {
    const CardManager& cards = UserDataManager::Instance().GetCardManager();
    switch (row.m_ConditionID) {
        case 201: return cards.GetCardNum() >= row.m_CardNum;
        case 202: {
            const auto all = cards.GetAllCardArray();
            return std::ranges::any_of(all, [&](const CardPtr& card) { return card && card->lv >= row.m_CardLv; });
        }
        case 203: return player.limitBreakCount >= row.m_CardLimitBreakNum;
        case 204:
            // Some deck holds every entry that names a card; an entry of item 0 or below asks for nothing.
            return std::ranges::any_of(player.unitDataArray, [&](const std::vector<CardPtr>& deck) {
                // All entries have to be found in one and the same deck; cards spread over two
                // decks do not add up. The entries are looked up one by one and do not use a card
                // up, so one card can answer two of them.
                return std::ranges::all_of(row.m_CardList, [&](const MissionParam::CardElem& entry) {
                    return entry.m_CardItem <= 0 ||
                           JudgeContainsCardIDOfArray(entry.m_CardItem, entry.m_CardRarity, deck);
                });
            });
        case 205:
            return std::ranges::any_of(player.unitDataArray, [&](const std::vector<CardPtr>& deck) {
                // A deck fails when it has fewer than six entries, or when one of them is null,
                // has managementID 0 or has no Param. Each card then needs the wanted family in
                // either of its two family fields.
                return deck.size() >= kDeckSlots && std::ranges::all_of(deck, [&](const CardPtr& card) {
                           const auto param = card && card->managementID != 0 ? card->Param() : nullptr;
                           return param && (static_cast<int>(param->m_Family1) == row.m_CardFamily ||
                                            static_cast<int>(param->m_Family2) == row.m_CardFamily);
                       });
            });
        default: return false;
    }
}

bool MissionManager::IsConditionMet(const MissionRow& row) {
    UserDataManager& user = UserDataManager::Instance();
    const PlayerDataManager& player = user.GetPlayerDataManager();
    const GlobalData& session = GlobalData::GetInstance();
    const int condition = row.m_ConditionID;
    // A mission without a record reads as 0 here. This function only compares: the event hooks do
    // the adding, so judging again changes no count.
    const auto own = [&](int column) {
        const Record record = SeachMissionData(row.m_ID);
        return record ? record->GetData(column) : 0;
    };
    // Reads the record that no single mission owns, so its counts can be older than the mission
    // that is judged.
    const auto shared = [&](int column) {
        const Record record = SeachMissionData(SHARED_RECORD_ID);
        return record ? record->GetData(column) : 0;
    };
    if (condition >= 1 && condition <= 35) return IsTownMet(row);
    if (condition >= 201 && condition <= 205) return IsCommandersMet(row, player);
    switch (condition) {
        case 101: return static_cast<int>(player.kome) >= row.m_ParamMeal;
        case 102: return static_cast<int>(player.zeni) >= row.m_ParamCommerce;
        case 301: return CountFriendNum() >= row.m_FriendNum;
        case 302: return own(C::e_FriendGood) >= row.m_FriendGoodNum;
        case 352: return shared(C::e_FriendGood) >= row.m_FriendGoodNum;
        // Of 401 to 411 only 401, 402 and 408 are judged here, the ones that compare totals. The
        // others, such as 403, need the numbers of a single battle, which OnBattleResult takes
        // from its reply.
        case 401: return session.battleRecord.count >= row.m_BattleJoin;
        case 402: return session.battleRecord.win >= row.m_BattleWin;
        case 408: return session.battleRecord.kill >= row.m_BattleDefeatUnit;
        case 501: return AreAllVisited(AreaParam::GetIDListByPrefID(row.m_LocationPrefID), true);
        case 502: return AreAllVisited(row.m_LocationAreaIDList, false);
        case 503:
            return session.playerGet &&
                   session.playerGet->totalMovement / kMetresPerKilometre >= row.m_LocationTotalMove;
        case 504: return AreAllVisited(AreaParam::GetIDListByDistrictID(row.m_LocationDistrict), true);
        case 505: return own(C::e_LocatonCheckInCount) >= row.m_LocationCheckInCount;
        // Divides as the check-in hook does, so both reach the same verdict: 4999 m counts as 4.
        case 553: return own(C::e_LocationTotalMove) / kMetresPerKilometre >= row.m_LocationTotalMove;
        case 555: return shared(C::e_LocatonCheckInCount) >= row.m_LocationCheckInCount;
        case 801: return SystemDataManager::Instance().IsEnableFennoryID();
        case 901:
            // While a TutorialFlow exists, the level alone is not enough and the clear waits for
            // CLEAR_MISSION_STATE. Without an instance the level decides.
            return player.level >= row.m_ParamLevel &&
                   (!TutorialFlow::Instance || TutorialFlow::Instance->GetState() == TutorialFlow::CLEAR_MISSION_STATE);
        default:
            // The others, 554 among them, are not judged here.
            return false;
    }
}

void MissionManager::RegularJudge() {
    for (const int id : GetKeyList()) {
        // The state is asked when the walk reaches the id, not beforehand. If clearing the second
        // of three missions starts the first and the third, the third is judged in this walk and
        // the first not before the next call.
        if (GetSuccessState(id) != eStarted) continue;
        const auto row = MissionParam::Get(id);
        // IsConditionMet works from the present state alone, so a mission whose target was already
        // reached when it started is cleared here without a new event.
        if (row && IsConditionMet(*row)) Clear(id);
    }
}

}  // namespace tw

/*
 * Turns a mission id into the condition rows that the detail window shows, and decides whether
 * those rows may be tapped to jump. The constructor loads the mission's master row, picks a family
 * of conditions by id range and lets that family's Add function append cells; most of these
 * functions return the jump flag. Targets come from the master row. Current numbers come either
 * from live state, such as buildings, cards and session records, or from counters kept per
 * mission, read through OwnCounter and SharedCounter. The small row builders at the top fix how a
 * number, a flag or a bare sentence is stored in a cell.
 */
#include "game/mission/QuestTopDispData.h"

#include <algorithm>
#include <string>

#include "game/cards/UnitUtil.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/BattleDataManager.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/search/SearchManager.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/data/town/BuildingUtil.h"
#include "game/master/AreaParam.h"
#include "game/master/BuildingParam.h"
#include "game/master/CardParam.h"
#include "game/master/ClanParam.h"
#include "game/master/GameMessage.h"
#include "game/master/MissionParam.h"
#include "game/master/SearchParam.h"
#include "game/master/cpu_battle_list.h"
#include "game/mission/QuestTopShared.h"
#include "messages/mission.h"

namespace tw {
namespace {

using Cell = QuestTopDispData::CellData;
using Disp = QuestTopDispData::eNumDispState;
using Class = BuildingParam::eBuildingClass;
using C = MissionParam::eColumn;

// Movement is counted in metres while a mission's distance target is in kilometres; DistanceRow
// converts between them.
constexpr int kMetresPerKilometre = 1000;
/// A remaining distance this short is shown as this, never as a smaller figure.
constexpr float kShortestDistance = 0.1f;
/// A series without a recorded turn count counts as this many turns.
constexpr int kNoRecordedTurns = 99;
/// Rarity numbers that a card id can carry, for an entry that asks for any rarity.
constexpr int kRarities = 10;

// A mission without a record reads as 0, so its row simply shows no progress.
int OwnCounter(int missionID, int column) {
    const MissionManager::Record record = QuestTop::Missions().SeachMissionData(missionID);
    return record ? record->GetData(column) : 0;
}

// The shared totals sit in the same store as the missions' own counters, under a reserved id and
// with the same column numbers. Conditions 352 and 555 read them where 302 and 505 read the
// mission's own record.
int SharedCounter(int column) {
    return OwnCounter(MissionManager::SHARED_RECORD_ID, column);
}

// Gives an empty name for an unknown kind, so callers can build a title without a null check.
std::string BuildingName(int kind) {
    const BuildingParam::Ptr row = BuildingParam::GetBySpecID(kind);
    return row ? row->m_Name : std::string();
}

// The lock manager works with building ids, so the kind is converted first.
bool IsOpenedKind(int kind) {
    return UserDataManager::Instance().GetBuildingLockManager().IsOpend(BuildingUtil::GetBuildingID(kind));
}

bool IsOpenedClass(int buildingClass) {
    return UserDataManager::Instance().GetBuildingLockManager().IsBuildingOpendByClass(
        static_cast<Class>(buildingClass));
}

/// Finished things cut to the target, and those under way cut to what is still missing.
Cell CountRow(std::string title, int target, int finished, int underWay) {
    // Example: target 10 with 8 finished and 5 under way gives current 8 and progress 2. With 12
    // finished it gives current 10, progress 0 and a complete row.
    Cell cell;
    cell.m_Title = std::move(title);
    cell.m_DestNum = static_cast<float>(target);
    cell.m_CurrentNum = static_cast<float>(std::min(finished, target));
    // std::clamp needs an upper bound that is not below the lower one. Cutting finished to the
    // target before subtracting keeps the remainder from going negative.
    cell.m_ProgressNum = static_cast<float>(std::clamp(underWay, 0, std::max(0, target - std::min(finished, target))));
    cell.m_bComplete = finished >= target;
    cell.m_NumDispState = Disp::eNormal;
    return cell;
}

// Unlike CountRow, this keeps the current number uncut, so 12 of 10 is stored as 12, and it sets
// no progress under way.
Cell PlainRow(std::string title, int current, int target) {
    Cell cell;
    cell.m_Title = std::move(title);
    cell.m_CurrentNum = static_cast<float>(current);
    cell.m_DestNum = static_cast<float>(target);
    cell.m_bComplete = current >= target;
    cell.m_NumDispState = Disp::eNormal;
    return cell;
}

// A yes-or-no condition is stored as 1 of 1 or 0 of 1, so it uses the same fraction label and
// gauge as a counted one.
Cell FlagRow(std::string title, bool flag) {
    Cell cell = PlainRow(std::move(title), flag ? 1 : 0, 1);
    cell.m_bComplete = flag;
    return cell;
}

// For conditions whose sentence says it all: only the title is set, and everything else keeps the
// defaults of CellData, completion included.
Cell TitleRow(std::string title) {
    Cell cell;
    cell.m_Title = std::move(title);
    return cell;
}

/// One building column of the row: its title, its target, how to count it and, where it has one, its lock class.
struct BuildingColumn {
    const char* title;
    // A pointer to member, so one table can name a different target field for each condition; it
    // is read as row.*column.target.
    int MissionRow::*target;
    // Selects which counting call AddBuildingState makes for the column.
    enum class eCount { eCooper, eClass, eItem, eOwnEffects, eOwnBackgrounds } count;
    // A class number for eClass and an item number for eItem; the other ways of counting ignore
    // it.
    int kind = 0;
    // With -1 no lock is looked up and the cell keeps its default m_OpendBuilding. It is separate
    // from kind because item and class numbers differ: 商業建物 is counted by item 4 but unlocked by
    // class 7.
    int lockClass = -1;
};

using Count = BuildingColumn::eCount;

/// Conditions 2 to 18, by id; the event buildings 19 to 28 follow the same pattern by class.
const BuildingColumn* BuildingStateColumn(int condition) {
    // The position in this table is the condition id minus 2, so the order of the entries is part
    // of their meaning: the first is condition 2 and the seventeenth is condition 18. Inserting or
    // moving an entry shifts the conditions after it.
    static const BuildingColumn kColumns[] = {
        {"共同建物", &MissionRow::m_BuildingCooplation, Count::eCooper},
        {"田んぼ", &MissionRow::m_BuildingPaddy, Count::eClass, 4, 4},
        {"木", &MissionRow::m_BuildingTree, Count::eClass, 6, 6},
        {"畑", &MissionRow::m_BuildingFarm, Count::eClass, 5, 5},
        {"蔵", &MissionRow::m_BuildingStore, Count::eItem, 1, 1},
        {"商業建物", &MissionRow::m_BuildingCommerce, Count::eItem, 4, 7},
        // The special buildings are counted here by their item, while the judge counts them by their class.
        {"特殊建物", &MissionRow::m_BuildingSpecial, Count::eItem, 5, 9},
        {"装飾建物", &MissionRow::m_BuildingDecorate, Count::eItem, 3, 8},
        {"演出", &MissionRow::m_BuildingDirection, Count::eOwnEffects},
        {"城", &MissionRow::m_buildingCastle, Count::eItem, 0, 0},
        {"背景", &MissionRow::m_BuildingBG, Count::eOwnBackgrounds},
        {"食糧建物", &MissionRow::m_BuildingMeal, Count::eItem, 2, 11},
        {"石垣", &MissionRow::m_BuildingStoneWall, Count::eClass, 13, 13},
        {"生垣", &MissionRow::m_BuildingHedge, Count::eClass, 14, 14},
        {"道", &MissionRow::m_BuildingRoad, Count::eClass, 15, 15},
        {"水路", &MissionRow::m_BuildingWaterCourse, Count::eClass, 16, 16},
        {"泉", &MissionRow::m_BuildingRake, Count::eClass, 17, 17},
    };
    return condition >= 2 && condition <= 18 ? &kColumns[condition - 2] : nullptr;
}

// Ten event buildings have consecutive classes from here on. Both the state conditions 19 to 28
// and the counting conditions 69 to 78 map onto them.
constexpr int kFirstEventClass = 19;

// Expects a condition from 2 to 28, which AddBuildings checks before calling.
void AddBuildingState(const MissionRow& row, std::vector<Cell>& cells) {
    const MissionManager& missions = QuestTop::Missions();
    const int condition = row.m_ConditionID;
    if (condition >= 19) {
        // Condition 19 is event 1 and class 19; condition 28 is event 10 and class 28.
        const int event = condition - 18;
        const int eventClass = kFirstEventClass + event - 1;
        // The count calls are made twice throughout the building rows: false supplies the finished
        // number and true the number under way, in the order CountRow takes them.
        Cell cell = CountRow("イベント" + std::to_string(event), row.GetBuildingEvent(event),
                             missions.CountBuildingNumByClass(eventClass, false),
                             missions.CountBuildingNumByClass(eventClass, true));
        cell.m_OpendBuilding = IsOpenedClass(eventClass);
        cells.push_back(std::move(cell));
        return;
    }
    // The dereference relies on the range: ids from 19 up have already returned and the caller
    // lets none below 2 through, so the lookup cannot give null here.
    const BuildingColumn& column = *BuildingStateColumn(condition);
    const int target = row.*column.target;
    const BGManager& backgrounds = UserDataManager::Instance().GetBGManager();
    Cell cell;
    switch (column.count) {
        // Effects and backgrounds are counted as owned, with nothing under way, hence PlainRow in
        // place of CountRow.
        case Count::eOwnEffects: cell = PlainRow(column.title, backgrounds.GetOwnEffectNum(), target); break;
        case Count::eOwnBackgrounds: cell = PlainRow(column.title, backgrounds.GetOwnBGNum(), target); break;
        case Count::eCooper:
            cell = CountRow(column.title, target, missions.CountCooperBuildingNum(false),
                            missions.CountCooperBuildingNum(true));
            break;
        case Count::eClass:
            cell = CountRow(column.title, target, missions.CountBuildingNumByClass(column.kind, false),
                            missions.CountBuildingNumByClass(column.kind, true));
            break;
        case Count::eItem:
            cell = CountRow(column.title, target, missions.CountBuildingNumByItem(column.kind, false),
                            missions.CountBuildingNumByItem(column.kind, true));
            break;
    }
    // This must follow the switch, because each case replaces the whole cell and would wipe a flag
    // set earlier.
    if (column.lockClass >= 0) cell.m_OpendBuilding = IsOpenedClass(column.lockClass);
    cells.push_back(std::move(cell));
}

/// The building kind of a row's first pair, or 0.
int FirstKind(const MissionRow& row) {
    return row.m_BuildingIDList.empty() ? 0 : row.m_BuildingIDList.front();
}

// Completes a sentence whose caller has already written レベル: a target level of 5 gives 5まで改築する.
std::string LevelText(const MissionRow& row) {
    return std::to_string(row.m_BuildingLv) + "まで改築する";
}

/// The building event conditions 53 to 78 count the own counter of the column (id − 36) by this class.
int EventCountClass(int condition) {
    // Each id here is 50 above the state condition for the same kind of building, so 53 pairs with
    // 3. Ids 60 and 62 are absent: they pair with the effects and backgrounds of 10 and 12, which
    // have no class. They get -1, and AddBuildings then adds no row.
    static const std::pair<int, int> kClasses[] = {
        {53, 4}, {54, 6},  {55, 5},  {56, 1},  {57, 7},  {58, 9},  {59, 8},
        {61, 0}, {63, 11}, {64, 13}, {65, 14}, {66, 15}, {67, 16}, {68, 17},
    };
    // Condition 69 gives class 19 and condition 78 gives class 28.
    if (condition >= 69 && condition <= 78) return kFirstEventClass + condition - 69;
    for (const auto& [id, buildingClass] : kClasses) {
        if (id == condition) return buildingClass;
    }
    return -1;
}

/// The row's field for a counter column of the building block (16 to 42).
int BuildingTarget(const MissionRow& row, int column) {
    // Event columns are consecutive, and GetBuildingEvent numbers them from 1, hence the + 1.
    if (column >= C::e_BuildingEvent1 && column <= C::e_BuildingEvent10) {
        return row.GetBuildingEvent(column - C::e_BuildingEvent1 + 1);
    }
    switch (column) {
        case C::e_BuildingPaggy: return row.m_BuildingPaddy;
        case C::e_BuildingTree: return row.m_BuildingTree;
        case C::e_BuildingFarm: return row.m_BuildingFarm;
        case C::e_BuildingStore: return row.m_BuildingStore;
        case C::e_BuildingCommerce: return row.m_BuildingCommerce;
        case C::e_BuildingSpecial: return row.m_BuildingSpecial;
        case C::e_BuildingDecorate: return row.m_BuildingDecorate;
        case C::e_BuildingCastle: return row.m_buildingCastle;
        case C::e_BuildingMeal: return row.m_BuildingMeal;
        case C::e_BuildingStoneWall: return row.m_BuildingStoneWall;
        case C::e_BuildingHedge: return row.m_BuildingHedge;
        case C::e_BuildingRoad: return row.m_BuildingRoad;
        case C::e_BuildingWaterCourse: return row.m_BuildingWaterCourse;
        case C::e_BuildingRake: return row.m_BuildingRake;
        // A condition added to EventCountClass needs its column listed here as well; with a target
        // of 0, CountRow would mark the row complete from the start.
        default: return 0;
    }
}

// Appends the rows for conditions 1 to 78 and returns whether they may be tapped to jump. An id in
// that range with no case and no class adds nothing and returns false.
bool AddBuildings(const MissionRow& row, std::vector<Cell>& cells) {
    const MissionManager& missions = QuestTop::Missions();
    const int condition = row.m_ConditionID;
    if (condition == 1) {
        for (int pair = 0; pair < MissionParam::kBuildingPairs; ++pair) {
            // Kinds and targets are two parallel lists that may be shorter than kBuildingPairs; a
            // missing entry reads as 0. A pair without a kind is an empty slot and gets no row.
            const int kind = pair < std::ssize(row.m_BuildingIDList) ? row.m_BuildingIDList[pair] : 0;
            if (kind <= 0) continue;
            const int target = pair < std::ssize(row.m_BuildingNumList) ? row.m_BuildingNumList[pair] : 0;
            std::string title = BuildingName(kind);
            // The level is named only above 1, but it is passed to both counts in every case, so
            // the title and the numbers speak of the same level.
            if (row.m_BuildingLv > 1) title += " Lv." + std::to_string(row.m_BuildingLv);
            Cell cell =
                CountRow(std::move(title), target, missions.CountBuildingNumByIDSpecial(kind, row.m_BuildingLv, false),
                         missions.CountBuildingNumByIDSpecial(kind, row.m_BuildingLv, true));
            cell.m_OpendBuilding = IsOpenedKind(kind);
            cells.push_back(std::move(cell));
        }
        return true;
    }
    if (condition >= 2 && condition <= 28) {
        AddBuildingState(row, cells);
        return true;
    }
    switch (condition) {
        // Conditions 31 to 34 ask for one building raised to a level. They show the sentence
        // alone, without a figure, and do not jump. For 31 the sentence names the building if the
        // row gives a kind, and otherwise asks for any building.
        case 31:
            cells.push_back(TitleRow(FirstKind(row) > 0 ? BuildingName(FirstKind(row)) + "を\nレベル" + LevelText(row)
                                                        : "どれか一つの建物を\nレベル" + LevelText(row)));
            return false;
        case 32: cells.push_back(TitleRow("どれか一つの食糧建物を\nレベル" + LevelText(row))); return false;
        case 33: cells.push_back(TitleRow("どれか一つの商業建物を\nレベル" + LevelText(row))); return false;
        case 34: cells.push_back(TitleRow("どれか一つの装飾建物を\nレベル" + LevelText(row))); return false;
        case 35:
            cells.push_back(CountRow("建物数", row.m_TotalBuildingNum, missions.CountBuildingNum(false),
                                     missions.CountBuildingNum(true)));
            return false;
        // Shares its target field with condition 35, but the current number is the mission's own
        // counter and not the buildings that stand now.
        case 41:
            cells.push_back(PlainRow("取壊回数", OwnCounter(row.m_ID, C::e_TotalBuildingNum), row.m_TotalBuildingNum));
            return false;
        case 51: {
            const int target = row.m_BuildingNumList.empty() ? 0 : row.m_BuildingNumList.front();
            Cell cell = PlainRow("建築回数", OwnCounter(row.m_ID, C::e_BuildingNum1), target);
            // A row without a kind counts as not open, so the window shows its m_Unattainable
            // mark.
            cell.m_OpendBuilding = FirstKind(row) > 0 && IsOpenedKind(FirstKind(row));
            cells.push_back(std::move(cell));
            return false;
        }
        case 52:
            cells.push_back(
                PlainRow("建築回数", OwnCounter(row.m_ID, C::e_BuildingCooplation), row.m_BuildingCooplation));
            return true;
        default: break;
    }
    const int buildingClass = EventCountClass(condition);
    if (buildingClass < 0) return false;
    // Condition 53 reads counter column 17 and condition 78 reads column 42. The same column
    // number selects the target in BuildingTarget, which keeps target and counter paired.
    const int column = condition - 36;
    // Finished is what the mission has counted for itself, while under way comes from the
    // buildings of that class being worked on now.
    Cell cell = CountRow("建築回数", BuildingTarget(row, column), OwnCounter(row.m_ID, column),
                         missions.CountBuildingNumByClass(buildingClass, true));
    cell.m_OpendBuilding = IsOpenedClass(buildingClass);
    cells.push_back(std::move(cell));
    return true;
}

/// The name of the commander an entry asks for, with its rarity; an entry of any rarity names the commander alone.
std::string CardEntryTitle(const MissionParam::CardElem& entry) {
    // A card id is the item times 1000 plus the rarity: item 12 with rarity 3 is card 12003. A
    // negative rarity in the entry means that any will do.
    if (entry.m_CardRarity >= 0) {
        const CardParam::Ptr card = CardParam::Get(entry.m_CardItem * 1000 + entry.m_CardRarity);
        return card ? card->m_Name + UnitUtil::RarityName(card->m_Rarity, 0) : std::string();
    }
    // Not every rarity need exist for a commander, so the ids are tried from 0 to 9 and the first
    // card found supplies the name.
    for (int rarity = 0; rarity < kRarities; ++rarity) {
        if (const CardParam::Ptr card = CardParam::Get(entry.m_CardItem * 1000 + rarity)) return card->m_Name;
    }
    return std::string();
}

// Returns no jump flag; the constructor derives it from the condition id and from whether a row
// was added.
void AddCardsAndAllies(const MissionRow& row, std::vector<Cell>& cells) {
    const PlayerDataManager& player = PlayerData();
    const int id = row.m_ID;
    switch (row.m_ConditionID) {
        case 101: cells.push_back(PlainRow("食糧値", static_cast<int>(player.kome), row.m_ParamMeal)); break;
        case 102: cells.push_back(PlainRow("商業値", static_cast<int>(player.zeni), row.m_ParamCommerce)); break;
        case 201:
            cells.push_back(
                PlainRow("武将カード所持数", UserDataManager::Instance().GetCardManager().GetCardNum(), row.m_CardNum));
            break;
        case 202:
            cells.push_back(TitleRow("武将カードのレベルを" + std::to_string(row.m_CardLv) + "まで上げる"));
            break;
        case 203: cells.push_back(PlainRow("限界突破回数", player.limitBreakCount, row.m_CardLimitBreakNum)); break;
        // One title per requested card; entries without an item are empty slots and are skipped.
        case 204:
            for (const MissionParam::CardElem& entry : row.m_CardList) {
                if (entry.m_CardItem > 0) cells.push_back(TitleRow(CardEntryTitle(entry)));
            }
            break;
        case 205: cells.push_back(TitleRow(ClanParam::Get(row.m_CardFamily) + "のカード6枚で部隊をつくる")); break;
        case 301: cells.push_back(PlainRow("盟友数", MissionManager::CountFriendNum(), row.m_FriendNum)); break;
        case 302:
            cells.push_back(PlainRow("いいねを送った回数", OwnCounter(id, C::e_FriendGood), row.m_FriendGoodNum));
            break;
        case 303:
            cells.push_back(PlainRow("遊びに行った回数", OwnCounter(id, C::e_FriendVisit), row.m_FriendVisitNum));
            break;
        // Same column and same target field as condition 302, but read from the shared record
        // instead of the mission's own.
        case 352:
            cells.push_back(PlainRow("いいねを送った累計回数", SharedCounter(C::e_FriendGood), row.m_FriendGoodNum));
            break;
        default: break;
    }
}

// Conditions 401 to 411 read the field battle record and 412 to 415 the single battle record. The
// two groups share target fields, so 401 and 412 differ only in where the current number comes
// from.
void AddBattles(const MissionRow& row, std::vector<Cell>& cells) {
    const GlobalData& session = GlobalData::GetInstance();
    const RDHTypes::BattleRecord& field = session.battleRecord;
    const RDHTypes::BattleRecord& single = session.singleBattleRecord;
    // Builds the sentence for a feat within one sortie: head, target number, tail. These rows
    // carry no progress figure.
    const auto once = [&](const char* head, int target, const char* tail) {
        cells.push_back(TitleRow(head + std::to_string(target) + tail));
    };
    switch (row.m_ConditionID) {
        case 401: cells.push_back(PlainRow("出陣回数", field.count, row.m_BattleJoin)); break;
        case 402: cells.push_back(PlainRow("勝利回数", field.win, row.m_BattleWin)); break;
        case 403: once("一回の出陣で", row.m_BattleDefeatOne, "回部隊撃破する"); break;
        case 404: once("一回の出陣で槍部隊を", row.m_BattleDefeatLancer, "回撃破する"); break;
        case 405: once("一回の出陣で鉄砲部隊を", row.m_BattleDefeatGanner, "回撃破する"); break;
        case 406: once("一回の出陣で弓部隊を", row.m_BattleDefeatArcher, "回撃破する"); break;
        case 407: once("一回の出陣で騎馬部隊を", row.m_BattleDefeatCavalry, "回撃破する"); break;
        case 408: cells.push_back(PlainRow("部隊撃破数", field.kill, row.m_BattleDefeatUnit)); break;
        case 409: once("一回の出陣で櫓を", row.m_BattleBuildTower, "回建築する"); break;
        case 410: once("一回の出陣で櫓を", row.m_BattleDestroyTower, "回破壊する"); break;
        case 411: once("一回の出陣でスキルを", row.m_BattleUseSkill, "回発動する"); break;
        case 412: cells.push_back(PlainRow("出陣回数", single.count, row.m_BattleJoin)); break;
        case 413: cells.push_back(PlainRow("勝利回数", single.win, row.m_BattleWin)); break;
        case 414: cells.push_back(PlainRow("部隊撃破数", single.kill, row.m_BattleDefeatUnit)); break;
        case 415: cells.push_back(PlainRow("スキル使用数", single.skill, row.m_BattleUseSkill)); break;
        default: break;
    }
}

// The target is the length of the list itself, so 3 visited areas out of 8 read as 3 of 8. An area
// listed twice would count twice on both sides.
Cell AreaRow(const std::vector<int>& areas) {
    const LocationSaveManager& location = UserDataManager::Instance().GetLocationManager();
    const int visited = static_cast<int>(
        std::ranges::count_if(areas, [&](int area) { return location.IsGoneArea(AreaParam::eID{area}); }));
    return PlainRow("登録エリア数", visited, static_cast<int>(areas.size()));
}

// The cell holds what remains and not what was covered. With a target of 5 km and 4200 m moved,
// the row shows 0.8km.
Cell DistanceRow(const MissionRow& row, int movementMetres) {
    float rest = static_cast<float>(row.m_LocationTotalMove) -
                 static_cast<float>(movementMetres) / static_cast<float>(kMetresPerKilometre);
    // The window prints one decimal, so 0.04 km left would read 0.0km on an unfinished row; it is
    // raised to 0.1. Only positive rests are raised, so the completion test below is unaffected.
    if (rest > 0 && rest < kShortestDistance) rest = kShortestDistance;
    Cell cell;
    cell.m_Title = "残り距離";
    cell.m_CurrentNum = rest;
    cell.m_bComplete = rest <= 0;
    cell.m_NumDispState = Disp::eDistance;
    return cell;
}

// The area rows of 501, 502 and 504 do not jump; the distance and check-in rows do.
bool AddLocations(const MissionRow& row, std::vector<Cell>& cells) {
    const GlobalData& session = GlobalData::GetInstance();
    switch (row.m_ConditionID) {
        case 501: cells.push_back(AreaRow(AreaParam::GetIDListByPrefID(row.m_LocationPrefID))); return false;
        case 502: cells.push_back(AreaRow(row.m_LocationAreaIDList)); return false;
        case 503:
            // Without playerGet the movement counts as 0 and the full distance remains.
            cells.push_back(DistanceRow(row, session.playerGet ? session.playerGet->totalMovement : 0));
            return true;
        case 504: cells.push_back(AreaRow(AreaParam::GetIDListByDistrictID(row.m_LocationDistrict))); return false;
        case 505:
            cells.push_back(
                PlainRow("位置登録回数", OwnCounter(row.m_ID, C::e_LocatonCheckInCount), row.m_LocationCheckInCount));
            return true;
        // Measures the movement counted in the mission's own record, where condition 503 uses the
        // total of the session.
        case 553: cells.push_back(DistanceRow(row, OwnCounter(row.m_ID, C::e_LocationTotalMove))); return true;
        case 555:
            cells.push_back(
                PlainRow("累計位置登録回数", SharedCounter(C::e_LocatonCheckInCount), row.m_LocationCheckInCount));
            return true;
        default: return false;
    }
}

bool IsCpuBattleCleared(int battle) {
    // Battle ids start at 1 and the record at 0, so battle 3 is cleared[2]. The bounds are tested
    // first, which keeps the index valid.
    const std::vector<bool>& cleared = PlayerData().cpuBattleClear;
    // A battle beyond the lord's record has not been cleared.
    return battle >= 1 && battle - 1 < std::ssize(cleared) && cleared[battle - 1];
}

std::string NumberText(int value) {
    return std::to_string(value);
}

/// The rows of a mission that counts battles against the computer in its own started-battle record.
bool AddCpuRecordRows(const MissionRow& row, std::vector<Cell>& cells) {
    using GameMessage::eKeyword;
    const StartedBattleMissionStructure record =
        UserDataManager::Instance().GetBattleDataManager().GetCpuRecord(row.m_ID);
    // A mission id of 0 marks an empty record; then there are no rows and no jump.
    if (record.m_missionID == 0) return false;
    // The list may hold zeros as empty slots, so its size does not tell whether particular battles
    // are named.
    const bool targeted = std::ranges::any_of(row.m_ClearCPUBattleIDList, [](int id) { return id > 0; });
    std::string subject;
    bool jump = true;
    // Named battles take precedence over the condition id: with targets set, conditions 603 and
    // 605 get the common subject too and keep the jump.
    if (targeted) {
        subject = GameMessage::Get(Msg::DailyBattleMissionTargetSubject);
    } else if (row.m_ConditionID == 605) {
        subject = "個人戦";
        jump = false;
    } else if (row.m_ConditionID == 603) {
        subject = "東西戦";
        jump = false;
    } else {
        subject = GameMessage::Get(Msg::DailyBattleMissionAllSubject);
    }
    const auto verb = [](GameMessage::eID id, int target) {
        return GameMessage::Get(id, eKeyword::NUM1, NumberText(target));
    };
    const auto kill = [](const char* unit, int target) {
        return GameMessage::Get(Msg::DailyBattleMissionKillVerb,
                                {{eKeyword::STR1, unit}, {eKeyword::NUM1, NumberText(target)}});
    };
    // The position of each entry is the index into record.m_count, so join must stay at 0, win at
    // 1 and so on up to skill use at 9. Reordering the list would pair targets with the wrong
    // counts.
    const std::pair<int, std::string> targets[] = {
        {row.m_BattleJoin, verb(Msg::DailyBattleMissionJoinVerb, row.m_BattleJoin)},
        {row.m_BattleWin, verb(Msg::DailyBattleMissionWinVerb, row.m_BattleWin)},
        {row.m_BattleDefeatUnit, kill("敵部隊", row.m_BattleDefeatUnit)},
        {row.m_BattleDefeatArcher, kill("弓部隊", row.m_BattleDefeatArcher)},
        {row.m_BattleDefeatLancer, kill("槍部隊", row.m_BattleDefeatLancer)},
        {row.m_BattleDefeatCavalry, kill("騎馬部隊", row.m_BattleDefeatCavalry)},
        {row.m_BattleDefeatGanner, kill("鉄砲部隊", row.m_BattleDefeatGanner)},
        {row.m_BattleDefeatNinja, "で忍者部隊を\n" + NumberText(row.m_BattleDefeatNinja) + "部隊、撃破する。"},
        {row.m_BattleDefeatGunCavalry,
         "で騎馬鉄砲部隊を\n" + NumberText(row.m_BattleDefeatGunCavalry) + "部隊、撃破する。"},
        {row.m_BattleUseSkill, verb(Msg::DailyBattleMissionUseSkillVerb, row.m_BattleUseSkill)},
    };
    for (size_t kind = 0; kind < std::size(targets); ++kind) {
        const auto& [target, text] = targets[kind];
        // Targets of 0 are not asked for and get no row, yet the index still advances. A mission
        // that asks only for 3 wins shows one row, fed by m_count[1].
        if (target > 0) cells.push_back(PlainRow(subject + text, record.m_count[kind], target));
    }
    return jump;
}

bool AddCpuBattles(const MissionRow& row, std::vector<Cell>& cells) {
    switch (row.m_ConditionID) {
        case 601:
            // Empty slots are skipped. A battle missing from the master data still gets its row,
            // with an empty title.
            for (const int battle : row.m_ClearCPUBattleIDList) {
                if (battle <= 0) continue;
                const cpu_battle_list::Ptr stage = cpu_battle_list::Get(battle);
                cells.push_back(FlagRow(stage ? stage->m_Name : std::string(), IsCpuBattleCleared(battle)));
            }
            return true;
        case 602:
        case 603:
        case 605: return AddCpuRecordRows(row, cells);
        case 604: {
            const auto series = cpu_consecutive_battle_list::Get(row.m_ConsecutiveBattleID);
            const std::string title =
                GameMessage::Get(Msg::ConsecutiveBattleMissionClearTurn,
                                 {{GameMessage::eKeyword::STR1, series ? series->m_Name : std::string()},
                                  {GameMessage::eKeyword::NUM1, NumberText(row.m_ConsecutiveBattleClearTurn)}});
            int turns = GlobalData::GetInstance().GetConsecutiveTurn(row.m_ConsecutiveBattleID, false);
            // The lookup's -1 would pass the comparison below as a very quick clear. As 99 turns
            // it fails a limit of 10, so the row stays open.
            if (turns == -1) turns = kNoRecordedTurns;
            cells.push_back(FlagRow(title, turns <= row.m_ConsecutiveBattleClearTurn));
            return true;
        }
        default: return false;
    }
}

// The gain is cut to the target so that the rest the window computes ends at 0: 700 gained of 500
// is stored as 500 of 500.
Cell GainRow(const char* title, int gained, int target) {
    Cell cell = PlainRow(title, std::min(gained, target), target);
    cell.m_NumDispState = Disp::eRest;
    return cell;
}

bool AddOthers(const MissionRow& row, std::vector<Cell>& cells) {
    switch (row.m_ConditionID) {
        case 701: {
            // While searches are closed the mission has no rows and no jump.
            if (!GlobalData::GetInstance().IsSearchOpen()) return false;
            const SearchManager& searches = UserDataManager::Instance().GetSearchManager();
            for (const int search : row.m_ClearSearchIDList) {
                if (search <= 0) continue;
                const SearchParam::Ptr searchRow = SearchParam::Get(search);
                const bool cleared = searches.IsClearSearch(search);
                const SearchManager::DataPtr data = searches.GetData(search);
                Cell cell = PlainRow(searchRow ? searchRow->m_Name : std::string(), cleared ? 1 : 0, 1);
                // A search that has started but is not cleared fills the progress part of the
                // gauge while the row stays at 0 of 1. A cleared one gets no progress, so bar and
                // progress together stay within 1. The data pointer may be null and is tested
                // before its state is read.
                cell.m_ProgressNum = !cleared && data && data->m_eState == SearchData::State::Started ? 1 : 0;
                cells.push_back(std::move(cell));
            }
            return true;
        }
        case 801:
            cells.push_back(
                FlagRow("フェノリー連携が行われているか", SystemDataManager::Instance().IsEnableFennoryID()));
            return true;
        case 901: {
            // The level alone is not enough: if a TutorialFlow exists, it must also have arrived
            // at CLEAR_MISSION_STATE. Without one only the level counts.
            const bool reached =
                PlayerData().level >= row.m_ParamLevel &&
                (!TutorialFlow::Instance || TutorialFlow::Instance->GetState() == TutorialFlow::CLEAR_MISSION_STATE);
            Cell cell =
                PlainRow("城主レベル" + NumberText(row.m_ParamLevel) + "以上を満たしているか", reached ? 1 : 0, 1);
            // The 0 or 1 serves only to set completion; in this state the window blanks the figure
            // and hides the gauge.
            cell.m_NumDispState = Disp::eNone;
            cells.push_back(std::move(cell));
            return false;
        }
        case 902:
            // Either currency may be left out of the mission; a target below 1 gives no row, so
            // the window shows one row or two.
            if (row.m_GetZeni >= 1)
                cells.push_back(GainRow("銭を獲得", OwnCounter(row.m_ID, C::e_GetZeni), row.m_GetZeni));
            if (row.m_GetKome >= 1)
                cells.push_back(GainRow("米を獲得", OwnCounter(row.m_ID, C::e_GetKome), row.m_GetKome));
            return false;
        default: return false;
    }
}

}  // namespace

QuestTopDispData::QuestTopDispData(int missionID) : m_MissionID(missionID) {
    const MissionParam::Ptr row = MissionParam::Get(missionID);
    // An unknown id leaves the record without rows, and the jump flag keeps its default.
    if (!row) return;
    const int condition = row->m_ConditionID;
    if (condition >= 1 && condition <= 78) {
        m_bJumpEnabled = AddBuildings(*row, m_CellDataList);
    } else if (condition >= 101 && condition <= 352) {
        AddCardsAndAllies(*row, m_CellDataList);
        // Card and resource conditions, 101 to 205, do not jump. Ally conditions from 301 do,
        // provided a row was actually added.
        m_bJumpEnabled = condition >= 301 && !m_CellDataList.empty();
    } else if (condition >= 401 && condition <= 415) {
        // Battle rows leave m_bJumpEnabled at its default.
        AddBattles(*row, m_CellDataList);
    } else if (condition >= 501 && condition <= 555) {
        m_bJumpEnabled = AddLocations(*row, m_CellDataList);
    } else if (condition >= 601 && condition <= 605) {
        m_bJumpEnabled = AddCpuBattles(*row, m_CellDataList);
    } else {
        // Also receives the ids in the gaps between the ranges, such as 353 to 400; AddOthers
        // knows none of those, so they end with no rows and no jump.
        m_bJumpEnabled = AddOthers(*row, m_CellDataList);
    }
}

}  // namespace tw

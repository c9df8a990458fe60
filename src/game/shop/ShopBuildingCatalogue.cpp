/*
 * Builds the lists of buildings or scenery that a shop page shows, from the master tables and the
 * player's unlock state. Setup stores the page's state and selection, then fills either the
 * building list or the two scenery lists. Building rows pass through Matches, which decides by
 * item kind, by mission condition or by speciality. ArrangeShopBuildingList rebuilds the building
 * list before it filters or sorts, so it depends on the state and selection that Setup left
 * behind.
 */
#include "game/shop/ShopBuildingCatalogue.h"

#include <algorithm>

#include "base/Text.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/data/town/BuildingUtil.h"
#include "game/master/AreaParam.h"
#include "game/master/BGParam.h"
#include "game/master/BuildingParam.h"
#include "game/master/MissionParam.h"

namespace tw {
namespace {

using eClass = BuildingParam::eBuildingClass;
using eItem = BuildingParam::eBuildingItem;
using eDataState = ShopBuildingCatalogue::eDataState;
using eArrangeType = ShopBuildingCatalogue::eArrangeType;

/// A mission's conditions come in two runs with the same meaning, from 1 and from 51.
constexpr int kSecondRun = 50;

// Folds the second run onto the first: 53 becomes 3, while 50 and below stay as they are.
int Condition(int conditionID) {
    return conditionID > kSecondRun ? conditionID - kSecondRun : conditionID;
}

/// The class that a mission condition asks for, for the conditions that name one.
std::optional<eClass> ConditionClass(int condition) {
    switch (condition) {
        case 3: return eClass::ePaddy;
        case 4: return eClass::eTree;
        case 5: return eClass::eFarm;
        case 8: return eClass::eSpecial;
        case 14: return eClass::eStoneWall;
        case 15: return eClass::eHedge;
        case 16: return eClass::eRoad;
        case 17: return eClass::eWatercourse;
        case 18: return eClass::eRake;
        default: break;
    }
    constexpr int kFirstEvent = 19;
    constexpr int kLastEvent = 28;
    if (condition >= kFirstEvent && condition <= kLastEvent) {
        // Relies on the event classes standing next to each other in the enum, in the order of
        // their conditions. Condition 21 gives the class two places after eEvent1.
        return static_cast<eClass>(static_cast<int>(eClass::eEvent1) + condition - kFirstEvent);
    }
    return std::nullopt;
}

// States without an item kind of their own give nullopt, and Matches then decides them by other
// means.
std::optional<eItem> ItemOf(eDataState state) {
    switch (state) {
        case eDataState::eMeal: return eItem::eMeal;
        case eDataState::eCommerce: return eItem::eCommerce;
        case eDataState::eManufacture: return eItem::eSpecial;
        case eDataState::eView: return eItem::eDecoration;
        case eDataState::eCastle: return eItem::eCastle;
        default: return std::nullopt;
    }
}

BuildingLockManager& Locks() {
    return UserDataManager::Instance().GetBuildingLockManager();
}

/// Negative, zero or positive as a comes before, with or after b in ascending order.
int CompareRows(eArrangeType type, const BuildingRow& a, const BuildingRow& b) {
    switch (type) {
        case eArrangeType::eID: return a.m_Sort - b.m_Sort;
        case eArrangeType::eName: return Text::CompareKana(a.m_Kana, b.m_Kana);
        // The operands are swapped so that open buildings come first in ascending order: with a
        // open and b locked this is 0 - 1 = -1, which puts a ahead.
        case eArrangeType::eOpen: return int{Locks().IsOpend(b.m_ID)} - int{Locks().IsOpend(a.m_ID)};
        case eArrangeType::eCost: return a.m_Cost - b.m_Cost;
        case eArrangeType::eBuildingTime: return a.m_BuildingTime - b.m_BuildingTime;
        case eArrangeType::eZeniProduction: return a.m_Commerce - b.m_Commerce;
        case eArrangeType::eKomeProduction: return a.m_Meal - b.m_Meal;
        // The remaining types are filters or have no order; equal rows keep their places under the
        // stable sort.
        default: return 0;
    }
}

bool Keeps(eArrangeType filter, const BuildingRow& row) {
    switch (filter) {
        // The test reads the explanation text itself, so rewording that text in the master data
        // changes which buildings pass.
        case eArrangeType::eSpecialite: return row.m_OpenExplanation.find("特産品") != std::string::npos;
        case eArrangeType::eAnimation: return row.m_AnimID >= 1;
        // Stands for eFavorite, the only other type that ArrangeShopBuildingList passes in.
        default: return Locks().IsFavorite(row.m_ID);
    }
}

}  // namespace

// Picks the page on which a mission's goal can be met. Both runs of conditions lead to the same
// page, so 7 and 57 both give eCommerce. A known mission with no page of its own gets eMission,
// whose list is matched row by row; only an unknown mission gives nullopt.
std::optional<eDataState> ShopBuildingCatalogue::DataStateForMission(int missionID) {
    const MissionParam::Ptr mission = MissionParam::Get(missionID);
    if (!mission) return std::nullopt;
    switch (Condition(mission->m_ConditionID)) {
        case 7: return eDataState::eCommerce;
        case 9: return eDataState::eView;
        case 10:
        case 12: return eDataState::eBG;
        case 13: return eDataState::eMeal;
        default: return eDataState::eMission;
    }
}

// The state and selection must be stored first, since the list builders read them. Only the lists
// of the chosen kind are rebuilt; the others keep their old content, which is why Count also asks
// IsBG.
void ShopBuildingCatalogue::Setup(eDataState dataState, const Selection& selection) {
    m_DataState = dataState;
    m_Selection = selection;
    if (IsBG()) {
        SetupSceneryLists();
    } else {
        SetupIDList();
    }
}

int ShopBuildingCatalogue::Count() const {
    return IsBG() ? static_cast<int>(m_BGIDList.size() + m_EffectIDList.size())
                  : static_cast<int>(m_BuildingIDList.size());
}

// Lists buildings in the key order of the master table and joins their names into m_Names. Rows
// with m_DispFlag off are left out in every state, missions included.
void ShopBuildingCatalogue::SetupIDList() {
    m_BuildingIDList.clear();
    m_Names.clear();
    for (const int id : BuildingParam::GetKeys()) {
        const BuildingParam::Ptr row = BuildingParam::Get(id);
        if (!row->m_DispFlag) continue;
        // A mission also lists what is still locked, so that the player learns how to open it.
        if (m_DataState != eDataState::eMission && row->m_LateDispFlg && !Locks().IsOpend(id)) continue;
        if (!Matches(*row)) continue;
        m_BuildingIDList.push_back(id);
        if (m_DataState != eDataState::eSpeciality) m_Names += row->m_Name;
    }
    // A speciality page carries the speciality's name instead of the names of the buildings that
    // make it.
    if (m_DataState == eDataState::eSpeciality) {
        if (const auto speciality = SpecialityParam::Get(m_Selection.specialityID)) m_Names += speciality->m_Name;
    }
}

// The item kind is tried first, and a state that has one never reaches the switch. States that
// neither step knows match nothing.
bool ShopBuildingCatalogue::Matches(const BuildingRow& row) const {
    if (const auto item = ItemOf(m_DataState)) return row.m_Item == *item;
    switch (m_DataState) {
        case eDataState::eMission: return MatchesMission(row);
        case eDataState::eSpeciality: {
            const auto speciality = SpecialityParam::Get(m_Selection.specialityID);
            // An unknown speciality matches no row, which leaves the list empty.
            return speciality && row.m_ID == speciality->m_BuildingID;
        }
        default: return false;
    }
}

// Conditions 1 and 51 are tested before folding because they are treated differently here: 1 wants
// one particular building, 51 matches none. The rest are folded, so 52 asks for a cooperation
// value of at least 1, just as 2 does, and 53 asks for the paddy class, just as 3 does.
bool ShopBuildingCatalogue::MatchesMission(const BuildingRow& row) const {
    const MissionParam::Ptr mission = MissionParam::Get(m_Selection.missionID);
    if (!mission) return false;
    const int condition = mission->m_ConditionID;
    if (condition == 1) {
        const auto& kinds = mission->m_BuildingIDList;
        const int index = m_Selection.conditionIndex;
        // A mission may name several buildings, and conditionIndex picks the one to list. An index
        // outside them matches nothing.
        return index >= 0 && index < static_cast<int>(kinds.size()) &&
               row.m_ID == BuildingUtil::GetBuildingID(kinds[static_cast<size_t>(index)]);
    }
    if (condition == 51) return false;
    switch (Condition(condition)) {
        case 2: return row.m_Cooperation >= 1;
        case 6: return row.m_Item == eItem::eStore;
        default: break;
    }
    // A condition that names no class gives nullopt, so no row matches.
    const auto wanted = ConditionClass(Condition(condition));
    return wanted && row.m_Class == *wanted;
}

// Backgrounds and castle effects have separate tables and separate unlock checks, so their ids
// stay in two lists. A row marked for late display stays hidden until the player has opened it.
void ShopBuildingCatalogue::SetupSceneryLists() {
    const BGManager& owned = UserDataManager::Instance().GetBGManager();
    m_BGIDList.clear();
    m_EffectIDList.clear();
    m_Names.clear();
    for (const int id : BGParam::GetKeys()) {
        const BGParam::Ptr row = BGParam::Get(id);
        if (!row->m_DispFlag || (row->m_LateDispFlag && !owned.IsOpendBG(id))) continue;
        m_BGIDList.push_back(id);
        m_Names += row->m_Name;
    }
    for (const int id : CastleEffectParam::GetKeys()) {
        const CastleEffectParam::Ptr row = CastleEffectParam::Get(id);
        if (!row->m_DispFlag || (row->m_LateDispFlag && !owned.IsOpendEffect(id))) continue;
        m_EffectIDList.push_back(id);
        m_Names += row->m_Name;
    }
}

void ShopBuildingCatalogue::ArrangeShopBuildingList(eArrangeType arrangeType, eSortOrder sortOrder) {
    // Starting from the full list keeps filters from piling up: choosing favourites after
    // specialities brings back the buildings that the earlier filter removed.
    SetupIDList();
    const auto rowOf = [](int id) { return BuildingParam::Get(id); };
    switch (arrangeType) {
        case eArrangeType::eSpecialite:
        case eArrangeType::eAnimation:
        case eArrangeType::eFavorite:
            // The filters ignore sortOrder; what remains stays in master key order.
            std::erase_if(m_BuildingIDList, [&](int id) { return !Keeps(arrangeType, *rowOf(id)); });
            return;
        case eArrangeType::eMax: return;
        default: break;
    }
    // The sign flips the comparison rather than the finished list, so ties keep master key order
    // in both directions. For costs 300 and 100 in descending order, -1 * (300 - 100) is negative
    // and 300 comes first.
    const int sign = sortOrder == eSortOrder::eDesc ? -1 : 1;
    std::ranges::stable_sort(m_BuildingIDList,
                             [&](int a, int b) { return sign * CompareRows(arrangeType, *rowOf(a), *rowOf(b)) < 0; });
}

// The arrays are static, so the returned span stays valid after the call. Castles are not offered
// cost, speciality or production.
std::span<const eArrangeType> ShopBuildingCatalogue::OfferedTypes() const {
    static constexpr eArrangeType kCastleTypes[] = {eArrangeType::eID, eArrangeType::eName, eArrangeType::eOpen,
                                                    eArrangeType::eBuildingTime, eArrangeType::eFavorite};
    static constexpr eArrangeType kBuildingTypes[] = {eArrangeType::eID,
                                                      eArrangeType::eName,
                                                      eArrangeType::eOpen,
                                                      eArrangeType::eCost,
                                                      eArrangeType::eSpecialite,
                                                      eArrangeType::eBuildingTime,
                                                      eArrangeType::eZeniProduction,
                                                      eArrangeType::eKomeProduction,
                                                      eArrangeType::eFavorite};
    if (m_DataState == eDataState::eCastle) return kCastleTypes;
    return kBuildingTypes;
}

// Treats the two lists as one, backgrounds first: with 5 backgrounds, index 7 is the effect at 7 -
// 5 = 2. The index must lie from 0 to below Count(), as nothing here checks it.
ShopBuildingCatalogue::SceneryEntry ShopBuildingCatalogue::SceneryAt(int dataIndex) const {
    const bool isBG = dataIndex < static_cast<int>(m_BGIDList.size());
    const int id = isBG ? m_BGIDList[static_cast<size_t>(dataIndex)]
                        : m_EffectIDList[static_cast<size_t>(dataIndex) - m_BGIDList.size()];
    // The explicit pointer type gives both branches of the conditional one common type, the row
    // base that backgrounds and effects share.
    return {id, isBG, isBG ? std::shared_ptr<const SceneryRow>(BGParam::Get(id)) : CastleEffectParam::Get(id)};
}

}  // namespace tw

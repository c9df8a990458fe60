// What specialities open, and the login repairs of what rewards opened.
#include <algorithm>

#include "base/Lists.h"
#include "game/api/MissionApi.h"
#include "game/api/SearchApi.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/SaveSections.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/master/AreaParam.h"
#include "game/master/MissionParam.h"
#include "game/master/SearchParam.h"

namespace tw {
namespace {

/// The building that a speciality opens; none for -1 or a missing row.
std::optional<int> BuildingOf(int specialityID) {
    const auto row = SpecialityParam::Get(specialityID);
    // The building's own row is not checked here: OnGetSpecialty and OnGetSpecialtyByPresent look
    // it up themselves, CreateFriendBuildingList does not.
    if (!row || row->m_BuildingID == -1) return std::nullopt;
    return row->m_BuildingID;
}

}  // namespace

// Builds the new offer beside the old list and compares the two. If A and B were offered before
// and B and C are now, C is noted as opened, A as closed, and B stays quiet. A building the lord
// has opened himself gets neither notice, since it remains available to him. Notices are added to
// those still waiting.
void BuildingLockManager::CreateFriendBuildingList() {
    std::vector<int> offered;
    for (const int speciality : UserDataManager::Instance().GetLocationManager().GetFriendSpecialityIDList()) {
        const auto building = BuildingOf(speciality);
        // Two allies with specialities for the same building make one offer and at most one
        // notice.
        if (!building || Contains(offered, *building)) continue;
        offered.push_back(*building);
        if (!Contains(m_OpenedByFriendBuildingList, *building) && !Contains(m_OpenedBuildingList, *building))
            m_NotNotifiedOpenedBuildingListOfFriend.push_back(*building);
    }
    for (const int before : m_OpenedByFriendBuildingList) {
        if (!Contains(offered, before) && !Contains(m_OpenedBuildingList, before))
            m_NotNotifiedClosedBuildingListOfFriend.push_back(before);
    }
    // Must come last, because both loops above compare with the previous offer.
    m_OpenedByFriendBuildingList = std::move(offered);
}

void BuildingLockManager::OnGetSpecialty(int specialityID) {
    const auto building = BuildingOf(specialityID);
    const auto row = building ? BuildingParam::Get(*building) : nullptr;
    if (!row) return;
    // Read before Open adds the id; afterwards the building would look open every time and no
    // notice would be queued.
    const bool wasOpen = Contains(m_OpenedBuildingList, *building);
    Open(*building, true);
    if (!wasOpen && row->m_DispFlag) m_NotNotifiedBuildingListForSpeciality.push_back(*building);
}

// Marks the building as new like OnGetSpecialty, but queues no notice.
void BuildingLockManager::OnGetSpecialtyByPresent(int specialityID) {
    const auto building = BuildingOf(specialityID);
    if (building && BuildingParam::Get(*building)) Open(*building, true);
}

void BuildingLockManager::CorrectGotSpeciality(const std::vector<int>& serverIDs) {
    std::vector<int> onlyLocal;
    for (const int owned : UserDataManager::Instance().GetLocationManager().GetSpecialityIDList()) {
        if (owned == -1 || Contains(serverIDs, owned)) continue;
        if (const auto row = SpecialityParam::Get(owned)) onlyLocal.push_back(row->m_BuildingID);
    }
    std::vector<int> fromServer;
    for (const int speciality : serverIDs) {
        const auto row = SpecialityParam::Get(speciality);
        if (!row || !BuildingParam::Get(row->m_BuildingID)) continue;
        SaveSections::AddUnique(fromServer, row->m_BuildingID);
        Open(row->m_BuildingID, false);
    }
    for (const int building : onlyLocal) {
        // The comparison is by building and not by speciality: if a local speciality and a
        // different one from the server both open A, A stays open.
        if (building == -1 || Contains(fromServer, building)) continue;
        std::erase(m_OpenedBuildingList, building);
        // The new mark goes too, or the shop's badges would still count a closed building.
        MarkOldBuilding(building);
    }
}

void BuildingLockManager::CorrectMissionClear(const RDHMissionGetlist& reply) {
    for (const RDHTypes::Mission& mission : reply.missions) {
        if (mission.reward == 1) CorrectMissionClear(mission.id);
    }
}

void BuildingLockManager::CorrectMissionClear(int missionID) {
    const auto row = MissionParam::Get(missionID);
    if (row && row->m_RewardBuildingID != -1) Open(row->m_RewardBuildingID, false);
}

void BuildingLockManager::CorrectSearchClear(const RDHSearchGet_Histories& reply) {
    for (const RDHTypes::SearchHistory& history : reply.histories) {
        const auto row = SearchParam::Get(history.search_id);
        if (!row) continue;
        // The cap keeps Root from being asked for a level past the last. Levels start at 1, so a
        // depth of 3 opens the rewards of levels 1, 2 and 3 if the cap allows, and a depth of 0
        // opens none.
        for (int level = 1; level <= std::min(history.depth, SearchParam::SEARCH_COUNT_MAX); ++level) {
            if (const int building = row->Root(level).m_RewardBuildingID; building != -1) Open(building, false);
        }
    }
}

}  // namespace tw

/*
 * Carries the user save as a set of texts, so that each feature's section can be passed on and
 * parsed by itself. The Has checks treat a group of related sections as a unit: with one of them
 * missing, the whole group counts as missing. IsOlderThan lets a reader of the save choose by the
 * version that wrote it.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Fields.h"

namespace tw {

/// The user save. Each member is the JSON text of one section, and is empty when the save lacks that section.
struct UserDataStrings {
    /// Compared as text, as the repairs of old saves always were: "2.10.0" is older than "2.7.2".
    bool IsOlderThan(const std::string& version) const { return appversion < version; }
    // A save that has `gear` but lacks `newGear` or `gotGear` gives false.
    bool HasGear() const { return !gear.empty() && !newGear.empty() && !gotGear.empty(); }
    // `challengeMissionData` is not asked for, so a save without it still counts as having
    // missions.
    bool HasMissions() const {
        return !missionForward.empty() && !missionClear.empty() && !addedMission.empty() &&
               !notNotifiedClearMission.empty();
    }
    bool HasSearches() const {
        return !clearData.empty() && !timeOutData.empty() && !searchData.empty() && !addedSearch.empty() &&
               !levelupData.empty() && !searchSystemData.empty();
    }

    std::string playerdata;
    std::string card, newCard, gotCard;
    std::string gear, newGear, gotGear;

    std::string towns;
    std::string opendBuildingData, opendBuildingDataFriend, notNotifiedBuildingData;
    std::string notNotifiedBuildingDataForSpeciality, favoriteBuilding, oldBuilding;
    std::string buildingStorageData;
    std::string bg, oldBG, openedBG, notNotifiedBG;
    std::string castleEffect, oldCastleEffect, openedCastleEffect, notNotifiedCastleEffect;

    std::string missionForward, missionClear, addedMission, notNotifiedClearMission, challengeMissionData;
    std::string clearData, timeOutData, searchData, addedSearch, levelupData, searchSystemData;
    std::string goneLocation, lastGetLocationTime, gotSpeciality, oldSpeciality, newAreaID;

    std::string battleMapData, cpuRecordData;
    // Optional keeps a save without decks apart from one whose list of decks is empty, which a
    // plain vector could not do.
    std::optional<std::vector<std::string>> battleEntryDecks, battleEntryDecks_raid;

    std::string notification;
    /// The version of the game that wrote the save.
    std::string appversion;

    // This order is not that of the declarations above: `opendBuildingData` stands second here,
    // before the cards. The save's sections follow this list.
    FIELDS(playerdata, opendBuildingData, opendBuildingDataFriend, notNotifiedBuildingData,
           notNotifiedBuildingDataForSpeciality, favoriteBuilding, oldBuilding, card, newCard, gotCard, towns,
           missionForward, missionClear, addedMission, notNotifiedClearMission, bg, oldBG, openedBG, notNotifiedBG,
           castleEffect, oldCastleEffect, openedCastleEffect, notNotifiedCastleEffect, goneLocation,
           lastGetLocationTime, gotSpeciality, oldSpeciality, battleMapData, battleEntryDecks, battleEntryDecks_raid,
           buildingStorageData, cpuRecordData, clearData, timeOutData, searchData, addedSearch, levelupData,
           searchSystemData, appversion, newAreaID, notification, gear, newGear, gotGear, challengeMissionData);
};

}  // namespace tw

// Towns, visits and the storehouse.
#pragma once

#include <string>
#include <vector>

#include "game/api/Endpoint.h"
#include "game/api/records/Town.h"

namespace tw {

// A town's code is its index plus 1, and `gridData` its binary record in base64.

struct TownSaveBody {
    std::string name;
    std::string gridData;
    int townCd = 0;
    int playersCommanderId = 0;
    int selectedTownCd = 0;
    FIELDS(name, gridData, townCd, playersCommanderId, selectedTownCd);
};
ENDPOINT(206, Town, Save, "town/save", TownSaveBody, RDHBase);

struct TownCodeBody {
    int townCd = 0;
    FIELDS(townCd);
};
struct RDHTownLoad : RDHBase {
    std::string name;
    std::string gridData;
    int townCd = 0;
    int liked = 0;
    REPLY_FIELDS(name, gridData, townCd, liked);
};
ENDPOINT(204, Town, Load, "town/load", TownCodeBody, RDHTownLoad, .hasQuery = true);

/// Code 0 asks for the town that its owner has selected.
struct RDHTownVisit : RDHBase {
    std::string name;
    std::string gridData;
    int townCd = 0;
    int level = 0;  ///< The owner's.
    int liked = 0;
    bool isLiked = false;  ///< By the visitor.
    std::vector<int> addedFriendSpecialityIds;

    // The town's lord; the id is 0 or less for none.
    int commanderId = 0;
    int commanderLevel = 0;
    int commanderArousal = 0;
    int commanderBreakCount = 0;
    int p_commanderBreakCount = 0;
    int sp_commanderBreakCount = 0;
    REPLY_FIELDS(name, gridData, townCd, level, liked, isLiked, addedFriendSpecialityIds, commanderId, commanderLevel,
                 commanderArousal, commanderBreakCount, p_commanderBreakCount, sp_commanderBreakCount);
};
ENDPOINT(205, Town, Visit, "town/visit", PlayersTownBody, RDHTownVisit, .hasQuery = true);

/// Names the ally who helps to raise a building.
ENDPOINT(47, Coop_Building, Build, "coop_building/build", PlayerBody, RDHBase);

// ---- The server's copy of the storehouse ----

struct RDHBuilding_StorageGet_List : RDHBase {
    std::vector<RDHTypes::BuildingStorageData> buildings;
    REPLY_FIELDS(buildings);
};
ENDPOINT(12, Building_Storage, Get_List, "building_storage/get_list", PageBody, RDHBuilding_StorageGet_List,
         .hasQuery = true);

/// The town as it is after the move, with the slots and the buildings that went in or came out.
struct StorageMoveBody {
    std::string name;
    std::string gridData;
    int townCd = 0;
    int playersCommanderId = 0;
    std::vector<int> slotIds;
    int selectedTownCd = 0;
    std::vector<int> buildingIds;
    FIELDS(name, gridData, townCd, playersCommanderId, slotIds, selectedTownCd, buildingIds);
};
ENDPOINT(10, Building_Storage, Put, "building_storage/put", StorageMoveBody, RDHBase);
ENDPOINT(13, Building_Storage, Take, "building_storage/take", StorageMoveBody, RDHBase);

struct StorageSlotsBody {
    std::vector<int> slotIds;
    FIELDS(slotIds);
};
ENDPOINT(11, Building_Storage, Delete, "building_storage/delete", StorageSlotsBody, RDHBase);

}  // namespace tw

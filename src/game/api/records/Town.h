// Towns and stored buildings as they travel to and from the server.
#pragma once

#include <string>

#include "base/Fields.h"

namespace tw::RDHTypes {

struct TownData {
    std::string name;
    std::string gridData;        ///< The town's binary record in base64.
    int townCd = 0;              ///< The town's index plus 1.
    int playersCommanderId = 0;  ///< The management id of the town's lord.
    FIELDS(name, gridData, townCd, playersCommanderId);
};

struct BuildingStorageData {
    int id = 0;  ///< The storehouse slot.
    int buildingId = 0;
    FIELDS(id, buildingId);
};

}  // namespace tw::RDHTypes

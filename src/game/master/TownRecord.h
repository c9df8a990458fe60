// A town as it travels in the field "gridData": little-endian bytes in base64.
//
//     int32 count, count × building, int64 rice, int64 coins, int32 background, int32 effect, int32 lord
//     building: int32 id, one byte each of x, y, facing, chip and state, then two times as int32 seconds since 2014
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "base/Fields.h"
#include "game/master/ConnectChip.h"

namespace tw {

/// The numbers are stored.
enum class eBuildingState {
    eNone = -1,
    eMove,
    eWaitBuild,
    eIdle,
    eSelected,
    eWaitDestruct,
    eWaitExtention,
    eWaitAddStore
};

/// The building shows its site and a timer.
constexpr bool IsUnderWork(eBuildingState state) {
    using enum eBuildingState;
    return state == eWaitBuild || state == eWaitDestruct || state == eWaitExtention;
}

struct BuildingDataStructure {
    int buildingID = 0;
    // The covered cell with the smallest x and y.
    float gridX = 0;
    float gridY = 0;
    eDirection direction{};
    eConnectChipItem chipState{};
    eBuildingState state{};
    /// The end of the running construction, extension or destruction.
    DateTime buildEndTime;
    DateTime nextProductTime;

    bool operator==(const BuildingDataStructure&) const = default;
};

struct TownRecord {
    /// The time from which the record counts its seconds.
    static DateTime StandardTime() { return {2014, 1, 1}; }

    /// Nothing when the text is not base64, or when its length is not that of its count of buildings, with or without
    /// the lord. The lord is not read. Ids, cells and
    /// states are as the sender wrote them, and a stored -1 comes back as 255.
    static std::optional<TownRecord> Decode(std::string_view base64);
    std::string Encode() const;

    /// What a new lord starts with: a keep inside its wall, and the two storehouses.
    static TownRecord InitialTown();
    /// A finished town of 560 buildings over the whole grid.
    static TownRecord ShowcaseTown();

    std::vector<BuildingDataStructure> buildings;
    int64_t kome = 0;
    int64_t zeni = 0;
    int bgID = 1;
    int effectID = -1;
    int lordManageID = 0;

    bool operator==(const TownRecord&) const = default;
};

}  // namespace tw

// One of the lord's towns: its buildings, the rice and coins that wait in its pools, its name, background, effect and
// lord. The user save keeps it as JSON; the server sees it as the town's binary record (TownRecord).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Fields.h"
#include "game/data/town/BuildingData.h"

namespace tw {

namespace RDHTypes {
struct TownData;
}

/// The JSON form of one placed building. STANDARD_TIME is always the epoch of the binary record.
struct BuildingDataJson {
    DateTime STANDARD_TIME = TownRecord::StandardTime();
    int buildingID = 0;
    float gridX = 0;
    float gridY = 0;
    int direction = 0;
    int chipState = 0;
    int state = 0;
    DateTime buildEndTime;
    DateTime nextProductTime;
    FIELDS(STANDARD_TIME, buildingID, gridX, gridY, direction, chipState, state, buildEndTime, nextProductTime);
};

/// The JSON form of one town, as the user save's "towns" holds it.
struct CastleDataStructure {
    std::vector<BuildingDataJson> m_BuildingList;
    int64_t kome = 0;
    int64_t zeni = 0;
    std::string name;
    std::optional<std::string> introduction;  ///< Always null.
    int m_BGID = 1;
    int m_EffectID = -1;
    int m_LordManageID = 0;
    bool m_bNewCastle = false;
    FIELDS(m_BuildingList, kome, zeni, name, introduction, m_BGID, m_EffectID, m_LordManageID, m_bNewCastle);
};

class CastleDataManager {
public:
    static constexpr const char* kDefaultName = "たーんうぃっく";

    /// Makes the town a new lord's: the initial town, producing from now, named after the player.
    void Initialize();

    /// Replaces the buildings, stocks, background and effect from a binary record. Throws std::invalid_argument for
    /// text that is not a whole record, and then changes nothing.
    void ImportBinary(std::string_view base64);
    std::string ExportBinary() const;
    /// The town as "player/set_all" sends it; the caller sets `townCd`.
    RDHTypes::TownData ExportTownData() const;

    /// An empty name is written, and read, as the player's name.
    std::string ExportJson() const;
    CastleDataStructure ExportStructure() const;
    void Import(const CastleDataStructure& town);
    /// Throws JsonError for text that is not one town.
    void ImportJson(std::string_view json);

    /// The list holds the given records themselves.
    void Import(std::vector<BuildingDataPtr> buildings) { m_BuildingList = std::move(buildings); }
    void AddBuilding(BuildingDataPtr building) { m_BuildingList.push_back(std::move(building)); }
    void RemoveBuilding(const BuildingDataPtr& building);
    void ClearBuilding() { m_BuildingList.clear(); }
    bool IsExistBuilding(int specID) const { return CountBuilding(specID) > 0; }
    int CountBuilding(int specID) const;
    const std::vector<BuildingDataPtr>& GetBuildingList() const { return m_BuildingList; }
    std::vector<BuildingDataPtr> GetBuildingDataArray() const { return m_BuildingList; }

    void ClearMoney() { zeni = 0; }
    void ClearRice() { kome = 0; }

    int64_t kome = 0;
    int64_t zeni = 0;
    std::string name = kDefaultName;
    int bgID = 1;
    int effectID = -1;
    int loadManageID = 0;  ///< The management id of the lord's card; 0 for none.
    bool bNewCastle = false;

private:
    void TakeRecord(const TownRecord& record);

    std::vector<BuildingDataPtr> m_BuildingList;
};

}  // namespace tw

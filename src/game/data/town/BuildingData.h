// One building placed in a town: its stored record, and the kind that all its levels share.
#pragma once

#include <memory>

#include "engine/Math.h"
#include "game/master/BuildingParam.h"
#include "game/master/TownRecord.h"

namespace tw {

class BuildingData {
public:
    /// Every field 0 and both times the minimum.
    BuildingData() = default;
    explicit BuildingData(const BuildingDataStructure& record);

    /// Setting the id works its kind out again when the id has a row; without one the old kind stays.
    BuildingParam::eID buildingID() const { return m_record.buildingID; }
    void SetBuildingID(BuildingParam::eID id);
    void Make(BuildingParam::eID id) { SetBuildingID(id); }
    /// The id shared by every level (and, for a rotatable building, every facing); 0 while the id has no row.
    int buildingSpecID() const;

    /// Whether the table has the next level.
    bool IsLevelUpEnable() const;
    void LevelUp();

    float gridX() const { return m_record.gridX; }
    float gridY() const { return m_record.gridY; }
    void SetPos(Vector2 position);
    Vector2 GetPos() const { return {m_record.gridX, m_record.gridY}; }
    eDirection direction() const { return m_record.direction; }
    void SetDirection(eDirection direction) { m_record.direction = direction; }
    eConnectChipItem chipState() const { return m_record.chipState; }
    void SetChipState(eConnectChipItem chip) { m_record.chipState = chip; }
    eBuildingState state() const { return m_record.state; }
    void SetState(eBuildingState state) { m_record.state = state; }
    DateTime buildEndTime() const { return m_record.buildEndTime; }
    void SetBuildEndTime(DateTime time) { m_record.buildEndTime = time; }
    DateTime NextProductTime() const { return m_record.nextProductTime; }
    void SetNextProductTime(DateTime time) { m_record.nextProductTime = time; }

    /// A copy of the record, for the save and for counting.
    BuildingDataStructure GetDataRaw() const { return m_record; }

    /// What one pay-out brings, with the lord's factor for this building. Without an argument the lord is that of the
    /// selected town; with a town id, that town's. 0 without a row.
    int CalcZeniProduct() const;
    int CalcZeniProduct(int townID) const;
    int CalcZeniProduct(float coefficient) const;
    int CalcKomeProduct() const;
    int CalcKomeProduct(int townID) const;
    int CalcKomeProduct(float coefficient) const;

    /// After a full pool was emptied: a building that fills the pool of this class starts a new period now.
    void SetupProductTimeForPayStore(BuildingParam::eBuildingClass storeClass);

private:
    float LordCoefficient(int townID, bool coins) const;

    BuildingDataStructure m_record;
    mutable int m_BuildingSpecID = 0;
};

using BuildingDataPtr = std::shared_ptr<BuildingData>;

}  // namespace tw

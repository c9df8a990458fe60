// The building storehouse: buildings taken out of a town whole wait here, one record each, until they are placed
// again or destroyed. A section of the user save. The flows that store a building check the capacity first.
#pragma once

#include <string>
#include <vector>

#include "game/api/records/Town.h"

namespace tw {

class BuildingStoreManager {
public:
    /// What the storehouse holds before any is bought.
    static constexpr int kBaseCapacity = 8;

    void Add(const RDHTypes::BuildingStorageData& record) { m_BuildingStoreDataList.push_back(record); }
    /// Removes the first record with the same storage id, if there is one.
    void Delete(const RDHTypes::BuildingStorageData& record);
    /// A record to Add: its storage id is one above the highest held, or 1.
    RDHTypes::BuildingStorageData CreateStorageData(int buildingID) const;
    void SortByIndex();

    std::vector<RDHTypes::BuildingStorageData> GetAll() const { return m_BuildingStoreDataList; }
    int GetDataCount() const { return static_cast<int>(m_BuildingStoreDataList.size()); }
    void Clear() { m_BuildingStoreDataList.clear(); }
    /// The base and what the server says was bought.
    int GetCapacity() const;

    /// A JSON array of {"managementID", "buildingID"}.
    void ExportJson(std::string& text) const;
    /// Replaces the records. Throws JsonError, and keeps the records, for a text that is not such an array.
    void ImportJson(const std::string& text);

private:
    std::vector<RDHTypes::BuildingStorageData> m_BuildingStoreDataList;
};

}  // namespace tw

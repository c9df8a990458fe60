/*
 * Keeps stored buildings as a list of records told apart by storage id, so the same building can
 * wait there several times. CreateStorageData only makes a record: it has to be added before the
 * next one is made, or both get the same id.
 */
#include "game/data/town/BuildingStoreManager.h"

#include <algorithm>

#include "base/Json.h"
#include "game/api/records/Player.h"
#include "game/data/GlobalData.h"

namespace tw {
namespace {

/// The save's form of one record, whose names differ from the server's.
struct StoredBuildingJson {
    int managementID = 0;
    int buildingID = 0;
    FIELDS(managementID, buildingID);
};

}  // namespace

void BuildingStoreManager::Delete(const RDHTypes::BuildingStorageData& record) {
    const auto found = std::ranges::find(m_BuildingStoreDataList, record.id, &RDHTypes::BuildingStorageData::id);
    if (found != m_BuildingStoreDataList.end()) m_BuildingStoreDataList.erase(found);
}

RDHTypes::BuildingStorageData BuildingStoreManager::CreateStorageData(int buildingID) const {
    // Held ids 2 and 7 give 8; once 7 is deleted, the next is 3, so an id can be used again after
    // its record is gone.
    int highest = 0;
    for (const RDHTypes::BuildingStorageData& record : m_BuildingStoreDataList) highest = std::max(highest, record.id);
    return {.id = highest + 1, .buildingId = buildingID};
}

void BuildingStoreManager::SortByIndex() {
    std::ranges::stable_sort(m_BuildingStoreDataList, std::less{}, &RDHTypes::BuildingStorageData::id);
}

int BuildingStoreManager::GetCapacity() const {
    // Without the server's player data, the capacity is the base alone.
    const auto& player = GlobalData::GetInstance().playerGet;
    return kBaseCapacity + (player ? player->extraBldgStorCapacity : 0);
}

void BuildingStoreManager::ExportJson(std::string& text) const {
    std::vector<StoredBuildingJson> records;
    for (const RDHTypes::BuildingStorageData& record : m_BuildingStoreDataList)
        records.push_back({record.id, record.buildingId});
    text = JsonMapper::ToJson(records);
}

void BuildingStoreManager::ImportJson(const std::string& text) {
    // Parsed before the clear, so a throw here leaves the list untouched.
    const auto records = JsonMapper::ToObject<std::vector<StoredBuildingJson>>(text);
    m_BuildingStoreDataList.clear();
    for (const StoredBuildingJson& record : records) {
        m_BuildingStoreDataList.push_back({.id = record.managementID, .buildingId = record.buildingID});
    }
}

}  // namespace tw

/*
 * Holds one town and converts it between live building objects, the base64 record and the JSON of
 * the save. A new town and a base64 record both enter through TakeRecord, a saved one through
 * Import, and each of these replaces the whole building list. The JSON form carries more than the
 * record: the name and the new-castle flag travel only in it.
 */
#include "game/data/town/CastleDataManager.h"

#include <algorithm>
#include <stdexcept>

#include "base/Json.h"
#include "game/api/records/Town.h"
#include "game/core/LocalClock.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"

namespace tw {
namespace {

// FromJson is the mirror of this: a field added to one and not the other is lost between saving
// and loading. The enums are saved as numbers, so renumbering them would change what existing
// saves mean.
BuildingDataJson ToJson(const BuildingDataStructure& record) {
    return {.buildingID = record.buildingID,
            .gridX = record.gridX,
            .gridY = record.gridY,
            .direction = static_cast<int>(record.direction),
            .chipState = static_cast<int>(record.chipState),
            .state = static_cast<int>(record.state),
            .buildEndTime = record.buildEndTime,
            .nextProductTime = record.nextProductTime};
}

BuildingDataStructure FromJson(const BuildingDataJson& json) {
    return {.buildingID = json.buildingID,
            .gridX = json.gridX,
            .gridY = json.gridY,
            .direction = static_cast<eDirection>(json.direction),
            .chipState = static_cast<eConnectChipItem>(json.chipState),
            .state = static_cast<eBuildingState>(json.state),
            .buildEndTime = json.buildEndTime,
            .nextProductTime = json.nextProductTime};
}

// Used on export and on import alike, so a town without a name takes the player's in both
// directions.
std::string NameOrPlayers(const std::string& name) {
    return name.empty() ? PlayerData().name : name;
}

}  // namespace

void CastleDataManager::Initialize() {
    TakeRecord(TownRecord::InitialTown());
    for (const BuildingDataPtr& building : m_BuildingList) {
        const auto row = BuildingParam::Get(building->buildingID());
        if (row && row->HasOutput()) {
            // Production starts from the moment the town is made: the first output is due one full
            // production time from now. Buildings without output keep the time from the record.
            building->SetNextProductTime(LocalClock::GetNowTime().AddSeconds(row->m_ProductTime));
        }
    }
    // Copies the name as it is now, so the player's data has to be in place before a town is
    // initialized.
    name = PlayerData().name;
    bNewCastle = true;
}

void CastleDataManager::ImportBinary(std::string_view base64) {
    // The whole record is read before anything is replaced, so a cut record from a peer leaves the town as it was.
    const std::optional<TownRecord> record = TownRecord::Decode(base64);
    if (!record) throw std::invalid_argument("the town's record is cut or is not base64");
    TakeRecord(*record);
}

// Leaves name, loadManageID and bNewCastle as they were; a caller that needs them changed sets
// them itself, as Initialize does for the name and the flag.
void CastleDataManager::TakeRecord(const TownRecord& record) {
    m_BuildingList.clear();
    for (const BuildingDataStructure& building : record.buildings) {
        // Each building becomes a new object, so a pointer kept from before the call no longer
        // belongs to this town.
        m_BuildingList.push_back(std::make_shared<BuildingData>(building));
    }
    kome = record.kome;
    zeni = record.zeni;
    bgID = record.bgID;
    effectID = record.effectID;
}

std::string CastleDataManager::ExportBinary() const {
    TownRecord record{.kome = kome, .zeni = zeni, .bgID = bgID, .effectID = effectID, .lordManageID = loadManageID};
    for (const BuildingDataPtr& building : m_BuildingList) record.buildings.push_back(building->GetDataRaw());
    return record.Encode();
}

RDHTypes::TownData CastleDataManager::ExportTownData() const {
    return {.name = name, .gridData = ExportBinary(), .playersCommanderId = loadManageID};
}

CastleDataStructure CastleDataManager::ExportStructure() const {
    CastleDataStructure town{.kome = kome,
                             .zeni = zeni,
                             .name = NameOrPlayers(name),
                             .m_BGID = bgID,
                             .m_EffectID = effectID,
                             .m_LordManageID = loadManageID,
                             .m_bNewCastle = bNewCastle};
    for (const BuildingDataPtr& building : m_BuildingList)
        town.m_BuildingList.push_back(ToJson(building->GetDataRaw()));
    return town;
}

std::string CastleDataManager::ExportJson() const {
    return JsonMapper::ToJson(ExportStructure());
}

void CastleDataManager::Import(const CastleDataStructure& town) {
    // Unlike TakeRecord, this also replaces the name, the lord and the new-castle flag.
    m_BuildingList.clear();
    for (const BuildingDataJson& building : town.m_BuildingList) {
        m_BuildingList.push_back(std::make_shared<BuildingData>(FromJson(building)));
    }
    kome = town.kome;
    zeni = town.zeni;
    name = NameOrPlayers(town.name);
    bgID = town.m_BGID;
    effectID = town.m_EffectID;
    loadManageID = town.m_LordManageID;
    bNewCastle = town.m_bNewCastle;
}

void CastleDataManager::ImportJson(std::string_view json) {
    // Parsing ends before Import starts, so a text that does not parse leaves the town unchanged.
    Import(JsonMapper::ToObject<CastleDataStructure>(json));
}

void CastleDataManager::RemoveBuilding(const BuildingDataPtr& building) {
    // Compares pointers and not contents: another object with the same id and place removes
    // nothing. The owned counts in BuildingLockManager are not adjusted here.
    std::erase(m_BuildingList, building);
}

int CastleDataManager::CountBuilding(int specID) const {
    // Counts within this town alone; buildings in other towns or in the storehouse are not
    // included.
    return static_cast<int>(std::ranges::count_if(
        m_BuildingList, [specID](const BuildingDataPtr& building) { return building->buildingSpecID() == specID; }));
}

}  // namespace tw

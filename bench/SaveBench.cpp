// What a save and the master tables cost: the user's data is written after every confirmed change, and the tables are
// read at every start.
#include <memory>

#include "Budget.h"
#include "base/Json.h"
#include "game/data/CardManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/CardParam.h"
#include "game/master/MasterTable.h"
#include "game/master/TownRecord.h"
#include "support/MasterData.h"

namespace tw {
namespace {

constexpr int kCards = 500;
constexpr int kFullTowns = 3;
/// The save's cipher key is eight characters; which ones does not change the cost.
constexpr const char* kKey = "benchkey";

/// 500 commanders and three towns of the 560-building showcase.
void FillSave() {
    LoadMasterData();
    UserDataManager::Create();
    UserDataManager& user = UserDataManager::Instance();
    const auto& rows = CardParam::GetAll();
    for (int card = 0; card < kCards; ++card) {
        const int id = rows[card % rows.size()]->m_EnumValue;
        user.GetCardManager().Add(std::make_shared<CardData>(id, 1 + card % 50, CardProgress{}, card + 1));
    }
    const std::string showcase = TownRecord::ShowcaseTown().Encode();
    for (int town = 0; town < kFullTowns; ++town) user.GetCastleDataManager(town).ImportBinary(showcase);
}

}  // namespace

BUDGET(SaveExportAndEncrypt, "ms", 11) {
    FillSave();
    // The bytes of the user's file, as a save writes them: the export inside its envelope line, encrypted.
    return Milliseconds([] {
        const std::string file = LocalSaveDataManager::EncryptRecord(UserDataManager::Instance(), kKey);
        if (file.size() < kCards * 100) std::abort();
    });
}

BUDGET(ParseAllMasterTables, "ms", 50) {
    return Milliseconds([] { MasterTables::LoadFolder(MasterDataFolder()); }, 11);
}

}  // namespace tw

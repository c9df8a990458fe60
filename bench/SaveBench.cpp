// What a save and the master tables cost: the user's data is written after every confirmed change, and the tables are
// read at every start.
#include <memory>

#include <fmt/format.h>
#include "Budget.h"

#include "base/Json.h"
#include "game/data/CardManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/CardParam.h"
#include "game/master/MasterTable.h"
#include "game/master/TownRecord.h"
#include "platform/Crypto.h"
#include "support/MasterData.h"

namespace tw {
namespace {

constexpr int kSavedCards = 500;
constexpr int kFullTowns = 3;
/// The save's cipher key is eight characters; which ones does not change the cost.
constexpr const char* kKey = "benchkey";

/// 500 commanders and three towns of the 560-building showcase.
void FillSave() {
    LoadMasterData();
    UserDataManager::Create();
    UserDataManager& user = UserDataManager::Instance();
    const auto& rows = CardParam::GetAll();
    for (int card = 0; card < kSavedCards; ++card) {
        const int id = rows[card % rows.size()]->m_EnumValue;
        user.GetCardManager().Add(std::make_shared<CardData>(id, 1 + card % 50, CardProgress{}, card + 1));
    }
    const std::string showcase = TownRecord::ShowcaseTown().Encode();
    for (int town = 0; town < kFullTowns; ++town) user.GetCastleDataManager(town).ImportBinary(showcase);
}

}  // namespace

/// The bytes of the user's file, as a save writes them (the export inside its envelope line, encrypted), against the
/// cipher alone over as many bytes, timed by turns. The file format fixes the cipher, whose chain of blocks is serial,
/// so the cipher is the floor; the export runs beside it on another thread and should add little. Ten runs on a busy
/// machine gave 1.04 to 1.30 (12 to 15 ms in all); the budget leaves a third more than the worst.
BUDGET(SaveExportAndEncryptOverCipherAlone, "ratio", 1.73) {
    FillSave();
    const auto save = [] {
        const std::string file = LocalSaveDataManager::EncryptRecord(UserDataManager::Instance(), kKey);
        if (file.size() < kSavedCards * 100) std::abort();
    };
    const std::string sameSize(LocalSaveDataManager::EncryptRecord(UserDataManager::Instance(), kKey).size(), 'a');
    const auto cipherAlone = [&] {
        if (Crypto::EncryptDes(sameSize, kKey, kKey).size() < sameSize.size()) std::abort();
    };
    const Turns turns = InTurns(
        save, cipherAlone, [] {}, [] {}, 40);
    fmt::print("SaveExportAndEncrypt {:.3g} ms, the cipher alone {:.3g} ms\n", turns.first, turns.second);
    return turns.ratio;
}

BUDGET(ParseAllMasterTables, "ms", 50) {
    return Milliseconds([] { MasterTables::LoadFolder(MasterDataFolder()); }, 11);
}

}  // namespace tw

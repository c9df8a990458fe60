/*
 * Fills the session's shared tempBattleEntryInfo while the component awakes, following the
 * settings placed on it. One path copies a row of cpu_battle_list into a new regulation and also
 * sets the sortie options; the other writes a one-to-one regulation by hand and leaves options and
 * saved settings alone. Either way the new entry is filled in first and then replaces the old one
 * whole, so a reader has to come after this Awake.
 */
#include "game/lobby/sortie/BattleUnitSelectEntryPreview.h"

#include "game/core/screens/LobbyScreens.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/master/cpu_battle_list.h"

namespace tw {

DEFINE_COMPONENT(BattleUnitSelectEntryPreview) {
    SETTINGS(battleID, autoSelect, single);
}

namespace {

// Goes through the IDs in list order and skips rows bound to a period or to a run of consecutive
// battles. Null when no row fits, which Awake takes as nothing to prepare.
cpu_battle_list::Ptr FirstWithHelper() {
    for (const int id : cpu_battle_list::GetIDList()) {
        const auto row = cpu_battle_list::Get(id);
        if (row && row->m_reinforce && row->m_LimitPeriodID == 0 && row->m_ConsecutiveBattleID == 0) return row;
    }
    return nullptr;
}

constexpr int kSingleType = 11;
constexpr int kSingleDecks = 3;

}  // namespace

void BattleUnitSelectEntryPreview::PrepareSingle() {
    auto entry = std::make_shared<GlobalData::TempBattleEntryInfo>();
    entry->battleEntrySide = 1;
    RDHTypes::BattleRegulation& regulation = *entry->regulation;
    regulation.battle_id = 1;
    regulation.name = "一騎討ち";
    regulation.type = kSingleType;
    regulation.status = static_cast<GameServer::eBattleStatus>(-1);
    // The entry is on side 1, so the sortie selection's LimitOf reads this east value and lets
    // three decks be chosen.
    regulation.east_unit_max = kSingleDecks;
    GlobalData::GetInstance().tempBattleEntryInfo = std::move(entry);
}

void BattleUnitSelectEntryPreview::Awake() {
    if (single) return PrepareSingle();
    const auto row = battleID > 0 ? cpu_battle_list::Get(battleID) : FirstWithHelper();
    // Without a row the session keeps whatever entry and options it had.
    if (!row) return;
    auto entry = std::make_shared<GlobalData::TempBattleEntryInfo>();
    entry->vsCPU = true;
    entry->battleEntrySide = 1;
    RDHTypes::BattleRegulation& regulation = *entry->regulation;
    // As the battle table makes it from the row: it allows one deck more than the row's limit.
    regulation.id = row->m_ID;
    regulation.battle_id = row->m_ID;
    regulation.name = row->m_Name;
    regulation.map_id = row->m_MapID;
    regulation.initPosID = row->m_InitPosID;
    regulation.turn_max = row->m_Turn;
    regulation.rule = static_cast<GameServer::eBattleRule>(row->m_Rule);
    regulation.environment = row->m_Environment;
    regulation.type = row->m_Type + 2;
    regulation.east_unit_max = row->m_UnitMax + 1;
    regulation.card_id = row->m_CardID;
    regulation.treasureBox_lot_id = row->m_TreasureboxLotID;
    GlobalData::GetInstance().tempBattleEntryInfo = std::move(entry);
    // The automatic choice needs both this option and the saved cpuAutoSelectSortie. The sortie
    // selection clears the option once it has chosen, so it has to be set for each entry.
    SortieSelection::options.isAutoSelectSortie = true;
    SortieSelection::options.isSelfSelectBattleHelper = false;
    // The setting is saved and outlasts the preview; a false autoSelect leaves it as it is and
    // does not switch it off.
    if (autoSelect) {
        LocalSaveDataManager::GetSystemData().cpuAutoSelectSortie = true;
        LocalSaveDataManager::Instance().SaveSystem();
    }
}

}  // namespace tw

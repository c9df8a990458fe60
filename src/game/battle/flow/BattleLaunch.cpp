#include "game/battle/flow/BattleLaunch.h"

#include <fmt/format.h>

#include "game/core/clsGameMaster.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/cpu_battle_list.h"

namespace tw {
namespace {

constexpr int kDeckCount = 3;

GameServer::eSideFirst SideFirst(cpu_battle_list::eFirstMove first) {
    using enum cpu_battle_list::eFirstMove;
    // The player is East in a battle against the computer.
    return first == West || first == Enemy ? GameServer::eSideFirst::West : GameServer::eSideFirst::East;
}

/// The regulation of a battle against the computer, made from its row.
std::shared_ptr<RDHTypes::BattleRegulation> Regulation(const CpuBattleRow& row) {
    auto regulation = std::make_shared<RDHTypes::BattleRegulation>();
    regulation->id = row.m_ID;
    regulation->battle_id = row.m_ID;
    regulation->name = row.m_Name;
    regulation->map_id = row.m_MapID;
    regulation->initPosID = row.m_InitPosID;
    regulation->turn_max = row.m_Turn;
    regulation->rule = static_cast<GameServer::eBattleRule>(row.m_Rule);
    regulation->environment = row.m_Environment;
    regulation->side_first = SideFirst(row.m_SideFirst);
    regulation->type = row.m_Type + 2;
    regulation->consecutive_battle_id = row.m_ConsecutiveBattleID;
    regulation->next_battle_id = row.m_NextBattleID;
    return regulation;
}

/// The first battle of the table without a time limit that is, or is not, the first of a series.
cpu_battle_list::Ptr FirstBattle(bool series) {
    for (const int id : cpu_battle_list::GetIDList()) {
        const auto row = cpu_battle_list::Get(id);
        if (!row || row->m_LimitPeriodID != 0) continue;
        if (!series && row->m_Type == cpu_battle_list::CPU_Normal && row->m_ConsecutiveBattleID == 0) return row;
        if (series && row->m_ConsecutiveBattleID > 0 &&
            cpu_battle_list::GetConsecutiveBattleList(row->m_ConsecutiveBattleID).front() == row) {
            return row;
        }
    }
    return nullptr;
}

std::string StartComputerBattle(bool series) {
    const auto row = FirstBattle(series);
    if (!row)
        return series ? "The tables hold no series of battles" : "The tables hold no plain battle against the computer";
    PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
    std::vector<BattleDataManager::Deck> decks;
    std::vector<int> deckIDs;
    for (int deck = 0; deck < std::ssize(player.unitDataArray) && std::ssize(decks) < kDeckCount; ++deck) {
        if (!player.GetLeader(deck)) continue;
        decks.emplace_back(player.unitDataArray[deck]);
        deckIDs.push_back(deck);
    }
    if (decks.empty()) return "The player has no deck with a commander to take into battle";
    BattleEntryInfo::SwitchNormal();
    BattleEntryInfo::Clear(false, false);
    BattleEntryInfo::BattleInfo& slot = *BattleEntryInfo::current();
    slot.isEntry = true;
    slot.vsCPU = true;
    slot.regulation = Regulation(*row);
    slot.deckIDs = deckIDs;
    slot.battleEntrySide = static_cast<int>(BattleEntryInfo::eSide::East);
    slot.enemyFactorTypeID = row->m_enemyFactorTypeID;
    slot.playerFactorTypeID = row->m_playerFactorTypeID;
    slot.battleEntryDecks = std::move(decks);
    BattleEntryInfo::StoreToPlayerData();
    LocalSaveDataManager::Instance().Save(0);
    clsGameMaster::SetMasterMode(clsGameMaster::eGameMasterMode::Battle);
    return {};
}

}  // namespace

std::string StartBattleOfKind(std::string_view kind, bool automatic) {
    if (clsGameMaster::GetMasterMode() != clsGameMaster::eGameMasterMode::Castle) {
        return "A battle starts from the town: start stocked and wait for the town first";
    }
    if (automatic) {
        LocalSaveDataManager::GetSystemData().AI_ON_inCPU = true;
        LocalSaveDataManager::Instance().SaveSystem();
    }
    if (kind == "cpu" || kind == "series") return StartComputerBattle(kind == "series");
    static constexpr std::string_view kLater[] = {"raid", "field", "psb", "siege", "tutorial"};
    if (std::ranges::find(kLater, kind) != std::end(kLater)) {
        return fmt::format("A battle of the kind {} cannot be started yet: only cpu and series are built", kind);
    }
    return fmt::format("There is no battle of the kind {}: cpu, series, raid, field, psb, siege or tutorial", kind);
}

}  // namespace tw

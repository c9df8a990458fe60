// The result of a battle against the computer: who won, what it brought, and its booking into the player's data.
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/flow/BattleResults.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/cpu_battle_list.h"

#include <algorithm>

namespace tw {

namespace {

using eResult = GameServer::eBattleResult;
using eReason = GameServer::eBattleResultReason;
using eRule = GameServer::eBattleRule;

PlayerDataManager& Player() {
    return UserDataManager::Instance().GetPlayerDataManager();
}

/// A side's units at the end; under a boss battle only the boss counts on the computer's side.
SideTally Tally(const Battle& battle, const BattleUnitManager::List& units, bool playerSide, eRule rule) {
    SideTally tally;
    const int turn = battle.turnCount.load();
    for (const BattleUnit* unit : units) {
        const bool ordinary = !unit->IsBuilding();
        const bool counts = rule == eRule::BossBattle ? playerSide || unit->isBoss : ordinary;
        if (counts) ++tally.total;
        const bool dead = unit->isDeadTSafe() || battle.GetTurnHP(unit->userID, unit->deckID, turn, -1) < 1;
        if (!dead) continue;
        if (rule == eRule::Occupy && unit->UnitType == eUnitType::Headquarters)
            tally.headquartersFallen = true;
        else if (counts)
            ++tally.dead;
    }
    return tally;
}

}  // namespace

VsCpuDecision DecideVsCpuResult(eRule rule, const SideTally& east, const SideTally& west, bool playerEast) {
    VsCpuDecision decision;
    const auto loses = [&](bool eastLoses) {
        decision.result = eastLoses == playerEast ? eResult::Lose : eResult::Win;
    };
    if (rule == eRule::TurnElapsed) {
        if ((playerEast ? east : west).wipedOut()) {
            decision.result = eResult::Lose;
            decision.reason = eReason::Destroy;
        } else {
            decision.result = eResult::Win;
        }
        return decision;
    }
    const bool occupy = rule == eRule::Occupy;
    bool westStep = false;
    if (east.wipedOut()) {
        decision.reason = eReason::Destroy;
        if (west.wipedOut())
            westStep = true;
        else
            loses(true);
    } else if (occupy && east.headquartersFallen) {
        decision.reason = eReason::Fall;
        loses(true);
    } else if (west.wipedOut()) {
        decision.reason = eReason::Destroy;
        loses(false);
        return decision;
    } else {
        westStep = true;
    }
    if (westStep && occupy && (west.wipedOut() || west.headquartersFallen)) {
        decision.reason = !playerEast && west.wipedOut() && !west.headquartersFallen ? eReason::Destroy : eReason::Fall;
        loses(false);
    }
    return decision;
}

bool MarkCpuBattleCleared(std::vector<bool>& cleared, int battleId) {
    if (battleId < 1 || battleId > static_cast<int>(cleared.size()) || cleared[battleId - 1]) return false;
    cleared[battleId - 1] = true;
    return true;
}

void BattleMainManager::VSCPU_Getresult() {
    Save();
    const Battle& battle = *m_battle;
    const auto regulation = BattleEntryInfo::regulation();
    const eRule rule = regulation ? regulation->rule : eRule::Unknown;
    const bool playerEast = BattleEntryInfo::battleEntrySide() == 1;
    const SideTally east = Tally(battle, battle.units.eastUnitList(), playerEast, rule);
    const SideTally west = Tally(battle, battle.units.westUnitList(), !playerEast, rule);
    const VsCpuDecision decision = DecideVsCpuResult(rule, east, west, playerEast);

    RDHBattleGetresult result;
    result.resultCode = GameServer::eResult::SUCCESS;
    result.result = decision.result;
    result.reason = decision.reason;
    result.fieldId = regulation ? regulation->battle_id : 0;
    result.battlePointTotal = Player().battlePoint;
    result.lv = Player().level;
    const bool won = decision.result == eResult::Win;
    if (won && battle.settings.currentCPUBattle) {
        result.rewardZeni = battle.settings.currentCPUBattle->m_Zeni;
        result.rewardKome = battle.settings.currentCPUBattle->m_Kome;
    }
    result.total_record.count = 1;
    result.total_record.win = won ? 1 : 0;
    // The drop store has one slot a turn; a battle longer than the store reads no further than its end.
    if (won && BattleEntryInfo::current()) {
        const BattleEntryInfo::Drops& drops = BattleEntryInfo::current()->dropData_vsCPU;
        const int last = std::min(battle.turnCount.load(), static_cast<int>(drops.size()) - 1);
        for (int turn = 1; turn <= last; ++turn) {
            if (!drops[turn]) continue;
            for (const DropData_vsCPU& drop : *drops[turn]) {
                if (drop.kome > 0) result.dropKome += drop.kome;
                if (drop.ryo > 0) result.dropZeni += drop.ryo;
            }
        }
    }
    // TODO(battleresults): claim the dropped cards, the battle card, the challenge use and the series' treasure box
    CallbackGetResult(result);
}

void BattleMainManager::CallbackGetResult(const RDHBattleGetresult& reply) {
    if (m_mode == eMode::None || reply.IsErrorHappened()) return;
    // Only a good reply is kept: a failed one would hide the later good one and its rewards.
    if (!reply.Succeeded()) return;
    if (!m_resultStored) m_resultData = reply;
    m_resultStored = true;
    RDHBattleGetresult& result = m_resultData;
    const bool won = result.result == eResult::Win;
    const bool playerEast = BattleEntryInfo::battleEntrySide() == 1;
    m_winSide = result.result == eResult::Draw ? GameServer::eBattleWinSide::Draw
                : won == playerEast            ? GameServer::eBattleWinSide::East
                                               : GameServer::eBattleWinSide::West;
    const auto regulation = BattleEntryInfo::regulation();
    if (won && result.receipt == 0 && regulation &&
        MarkCpuBattleCleared(Player().cpuBattleClear, regulation->battle_id)) {
        LocalSaveDataManager::Instance().Save(0);
    }
    m_resultReason = result.reason;
    SetMode(eMode::WaitProcess, true);
    PushCallback([this] { SetMode(eMode::BattleFinish, true); });

    if (result.receipt == 0) {
        Player().AddKome(result.dropKome + result.rewardKome);
        Player().AddZeni(result.dropZeni + result.rewardZeni);
        Player().UpdateBattlePoint(result.battlePointTotal);
        // TODO(battleresults): the granted cards and gear become the player's
    }
    m_GetZeniNum = result.dropZeni + result.rewardZeni;
    m_GetKomeNum = result.dropKome + result.rewardKome;
    m_GetTreasureNum = static_cast<int>(result.dropCommanders.size() + result.rewardCommanders.size());
    m_GetGearNum = static_cast<int>(result.dropGears.size());
    // A battle that has ended is not offered again as running.
    BattleEntryInfo::ClearPlayerData();
    LocalSaveDataManager::Instance().Save(0);
    if (won) result.receipt = 1;
}

}  // namespace tw

// The result of a battle against the computer: who won, what it brought, and its booking into the player's data.
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/flow/BattleResults.h"
#include "game/battle/hud/result/BattleResultWindow.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/CardManager.h"
#include "game/data/GearManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/master/CardGrowthParams.h"
#include "game/master/GearData.h"
#include "game/master/cpu_battle_list.h"
#include "game/master/cpu_party_list.h"
#include "game/ui/ScreenKit.h"

#include <algorithm>

namespace tw {

namespace {

using eResult = GameServer::eBattleResult;
using eReason = GameServer::eBattleResultReason;
using eRule = GameServer::eBattleRule;

/// The coin that the tutorial's battle shows as dropped.
constexpr int kTutorialCoin = 100;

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

namespace {

/// Who won a battle on the device, from the two sides' tallies.
VsCpuDecision DecideLocalResult(const Battle& battle, eRule rule, bool playerEast, bool tutorial) {
    // In a local raid the computer's units stand in a corps of their own, on the side opposite the player.
    const bool raidEnemies = battle.isUnitedSiege();
    const auto& eastUnits = raidEnemies && !playerEast ? battle.units.enemyUnitList() : battle.units.eastUnitList();
    const auto& westUnits = raidEnemies && playerEast ? battle.units.enemyUnitList() : battle.units.westUnitList();
    SideTally east = Tally(battle, eastUnits, playerEast, rule);
    SideTally west = Tally(battle, westUnits, !playerEast, rule);
    if (tutorial) {
        // The tutorial's battle is always won: the opponent falls, the player's side stands untouched.
        (playerEast ? west : east) = SideTally{2, 2, false};
        (playerEast ? east : west) = SideTally{2, 0, false};
    }
    return DecideVsCpuResult(rule, east, west, playerEast);
}

}  // namespace

void RaidWon(BattleUtil::RaidData& raid) {
    ++raid.level;
    raid.lose_cnt = 0;
    raid.unit_data.clear();
}

void RaidLost(BattleUtil::RaidData& raid, std::vector<BattleUtil::RaidUnitData> enemies) {
    ++raid.lose_cnt;
    raid.unit_data = std::move(enemies);
}

void ReleaseRaidDeck(BattleUtil::RaidData& raid) {
    raid.deck_index = 0;
    raid.open = false;
}

bool PlayerSideIsEast(int entrySide, BattleUtil::eCorps ownCorps) {
    return entrySide == 1 || (entrySide == 0 && ownCorps == BattleUtil::eCorps::East);
}

bool MarkCpuBattleCleared(std::vector<bool>& cleared, int battleId) {
    if (battleId < 1 || battleId > static_cast<int>(cleared.size()) || cleared[battleId - 1]) return false;
    cleared[battleId - 1] = true;
    return true;
}

void TakeLevel(PlayerDataManager& player, int level, int exp, int levelUpGems) {
    if (level > 0) player.level = level;
    player.exp = exp;
    player.ryo += levelUpGems;
}

void BattleMainManager::VSCPU_Getresult(ResultCallback callback) {
    const Battle& battle = *m_battle;
    const auto regulation = BattleEntryInfo::regulation();
    const eRule rule = regulation ? regulation->rule : eRule::Unknown;
    const bool playerEast = PlayerSideIsEast(BattleEntryInfo::battleEntrySide(), m_ownCorps);
    const bool tutorial = static_cast<bool>(TutorialFlow::Instance);
    const VsCpuDecision decision = DecideLocalResult(battle, rule, playerEast, tutorial);
    const auto& row = battle.settings.currentCPUBattle;

    RDHBattleGetresult result;
    result.resultCode = GameServer::eResult::SUCCESS;
    result.result = decision.result;
    result.reason = decision.reason;
    result.fieldId = regulation ? regulation->battle_id : 0;
    result.battlePointTotal = Player().battlePoint;
    result.lv = Player().level;
    result.exp = Player().exp;
    const bool won = decision.result == eResult::Win;
    // The claims get their key, saved with the battle before any of them goes out: a game that dies while they wait
    // takes the battle up again at its result, and claims with the same ids.
    KeyClaims();
    Save();
    const bool raid = row && row->m_RaidBattleID > 0;
    if (won && row) {
        result.rewardZeni = row->m_Zeni;
        result.rewardKome = row->m_Kome;
        if (raid) result.rewardBattlePoint = row->m_RewardBattlePoint;
    }
    result.total_record = CalcTotalRecord(won);
    m_rdhBattleGetresultData = std::move(result);
    m_getCardList.clear();
    m_getbattleCardList.clear();
    m_CPU_DropCardList.clear();
    m_CPU_RewardCardList.clear();
    m_CPU_DropGearList.clear();

    CollectLocalDrops(tutorial, won);
    for (size_t index = 0; index < m_getCardList.size(); ++index)
        m_getCardList[index].requestId = ClaimId(eClaimPlace::FirstCard, static_cast<int>(index));
    m_getresultCallback = std::move(callback);
    if (won && raid) return SendRaidRewardClaim();
    if (won && regulation) ReportWin(regulation->battle_id);
    if (won && !raid && regulation && regulation->card_id > 0) {
        const int card = regulation->card_id;
        m_getbattleCardList.push_back({.arousal = CardEvolutionParam::IsUsableOnlyPremiumLimitBreakKey(card) ? 1 : 0,
                                       .cardId = card,
                                       .battleId = regulation->battle_id,
                                       .requestId = ClaimId(eClaimPlace::BattleCard)});
        SendBattleCardClaim(m_getbattleCardList.front());
    }
    for (const CardClaim& claim : m_getCardList) SendCardClaim(claim);
    if (!m_getCardList.empty() || !m_getbattleCardList.empty()) return ShowLoading(true);
    FinishCardClaims();
}

void BattleMainManager::CollectLocalDrops(bool tutorial, bool won) {
    const auto& row = m_battle->settings.currentCPUBattle;
    // The drop store has one slot a turn; a battle longer than the store reads no further than its end.
    if (!tutorial && won && BattleEntryInfo::current()) {
        const BattleEntryInfo::Drops& drops = BattleEntryInfo::current()->dropData_vsCPU;
        const int last = std::min(m_battle->turnCount.load(), static_cast<int>(drops.size()) - 1);
        for (int turn = 1; turn <= last; ++turn) {
            if (!drops[turn]) continue;
            for (const DropData_vsCPU& drop : *drops[turn]) AddDrop(drop);
        }
    }
    if (tutorial && row) {
        const int partyID = row->m_Party[0];
        if (const auto party = cpu_party_list::Get(partyID)) {
            const int level = m_localBattle ? m_localBattle->GetDropCardLevel(partyID, party->m_LeaderID) : 1;
            m_getCardList.push_back({.partyId = partyID, .cardId = party->m_LeaderID, .level = level});
        }
        m_rdhBattleGetresultData.dropZeni += kTutorialCoin;
    }
}

void BattleMainManager::AddDrop(const DropData_vsCPU& drop) {
    if (drop.partyID > 0 && drop.cardID > 0) {
        CardClaim claim{.partyId = drop.partyID, .cardId = drop.cardID};
        if (m_localBattle) m_localBattle->GetDropCardLevel(drop.partyID, drop.cardID, claim.level, claim.arousal);
        m_getCardList.push_back(claim);
    }
    if (drop.partyID > 0 && drop.gearID > 0) m_CPU_DropGearList.push_back(drop.gearID);
    if (drop.kome > 0) m_rdhBattleGetresultData.dropKome += drop.kome;
    if (drop.ryo > 0) m_rdhBattleGetresultData.dropZeni += drop.ryo;
}

void BattleMainManager::CallbackGetResult(const RDHBattleGetresult& reply) {
    kit::ShowBusy(false);
    if (m_mode == eMode::None || reply.IsErrorHappened()) return;
    using GameServer::eResult::BATTLE_FIELD_NOT_EXIST;
    using GameServer::eResult::BATTLE_REWARD_ALREADY_COLLECTED;
    if (reply.resultCode == BATTLE_FIELD_NOT_EXIST) return SetMode(eMode::WaitClose, true);
    // Only a good reply is kept: a failed one would hide the later good one and its rewards. A result paid before
    // is shown again, its rewards booked already.
    if (!reply.Succeeded() && reply.resultCode != BATTLE_REWARD_ALREADY_COLLECTED) return;
    if (!m_resultStored) m_resultData = reply;
    m_resultStored = true;
    RDHBattleGetresult& result = m_resultData;
    const bool won = result.result == eResult::Win;
    // A randomly matched one-to-one records no entry side: the board's own corps tells which side is the lord's.
    const bool playerEast = PlayerSideIsEast(BattleEntryInfo::battleEntrySide(), m_ownCorps);
    m_winSide = result.result == eResult::Draw ? GameServer::eBattleWinSide::Draw
                : won == playerEast            ? GameServer::eBattleWinSide::East
                                               : GameServer::eBattleWinSide::West;
    const auto regulation = BattleEntryInfo::regulation();
    const bool cleared = won && result.receipt == 0 && regulation &&
                         MarkCpuBattleCleared(Player().cpuBattleClear, regulation->battle_id);
    // A won raid goes up a level and starts its next try afresh.
    BattleUtil::RaidData* raidData =
        regulation && regulation->rb_id > 0 ? Player().FindRaidData(regulation->rb_id) : nullptr;
    if (won && result.receipt == 0 && raidData) RaidWon(*raidData);
    if (cleared || (won && result.receipt == 0 && raidData)) LocalSaveDataManager::Instance().Save(0);
    m_resultReason = result.reason;
    // The window takes the result before its rewards are booked, so that its gauges run from the totals before.
    if (BattleResultWindow::Instance) BattleResultWindow::Instance->SetResult(result);
    if (result.receipt == 0) TellMissions(result);
    TutorialFlow::BattleDid(TutorialFlow::eBattleAction::Result);
    SetMode(eMode::WaitProcess, true);
    PushCallback([this] { SetMode(eMode::BattleFinish, true); });

    if (result.receipt == 0) BookResultRewards(result);
    m_GetZeniNum = result.dropZeni + result.rewardZeni;
    m_GetKomeNum = result.dropKome + result.rewardKome;
    m_GetTreasureNum = static_cast<int>(result.dropCommanders.size() + result.rewardCommanders.size());
    m_GetGearNum = static_cast<int>(result.dropGears.size());
    GoOnAfterResult(result, regulation.get(), raidData);
    LocalSaveDataManager::Instance().Save(0);
    // Booked now, won or lost: the same result shown again, after a replay of the ended battle, books nothing more.
    result.receipt = 1;
}

void BattleMainManager::TellMissions(const RDHBattleGetresult& result) {
    MissionManager& missions = UserDataManager::Instance().GetMissionManager();
    const bool vsCPU = BattleEntryInfo::vsCPU();
    BattleEntryInfo::isSingle() ? missions.OnSingleBattleResult(result, vsCPU) : missions.OnBattleResult(result, vsCPU);
    missions.OnGetKomeZeni(static_cast<int>(result.rewardZeni + result.dropZeni),
                           static_cast<int>(result.rewardKome + result.dropKome));
}

void BattleMainManager::BookResultRewards(const RDHBattleGetresult& result) {
    Player().AddKome(result.dropKome + result.rewardKome);
    Player().AddZeni(result.dropZeni + result.rewardZeni);
    Player().UpdateBattlePoint(result.battlePointTotal);
    TakeLevel(Player(), result.lv, result.exp, result.lvupRyo);
    // The server has granted these; the device's lists take them as they stand.
    CardManager& cards = UserDataManager::Instance().GetCardManager();
    for (const auto& list : {result.dropCommanders, result.rewardCommanders}) {
        for (const RDHTypes::DeckCard& card : list) cards.Add(std::make_shared<CardData>(card));
    }
    for (const RDHTypes::DeckGear& gear : result.dropGears) {
        UserDataManager::Instance().GetGearManager().Add(std::make_shared<GearData>(gear));
    }
}

void BattleMainManager::GoOnAfterResult(const RDHBattleGetresult& result, const RDHTypes::BattleRegulation* regulation,
                                        BattleUtil::RaidData* raidData) {
    const bool won = result.result == eResult::Win;
    const bool series = regulation && regulation->consecutive_battle_id > 0;
    // Only a won battle carries the series on; a lost one is no win of it.
    if (series && won && result.receipt == 0) {
        ++Player().consecutiveWinNum;
        Player().consecutiveTurn += turnCount_fixed();
    }
    const bool raid = regulation && regulation->rb_id > 0;
    KeepLastBattleUnits();
    if (won && result.receipt == 0 && regulation && regulation->next_battle_id > 0) {
        PrepareNextBattle(regulation->next_battle_id);
    } else if (won || !raid) {
        // A battle that has ended is not offered again as running; a lost raid keeps its state for the next try.
        if (won && raidData && raidData->mission_id == 0) ReleaseRaidDeck(*raidData);
        BattleEntryInfo::ClearPlayerData();
    }
}

}  // namespace tw

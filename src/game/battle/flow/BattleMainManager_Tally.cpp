// What the turn histories tell the flow: where a unit ended a turn, what the player has earned up to a turn, the
// units that a series carries into its next battle, and the enemies that a lost raid leaves behind.
#include "game/battle/flow/BattleMainManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/BattleSkillParam.h"

namespace tw {
namespace {

using eAct = GameServer::eAct;

constexpr int kReinforcementIDOffset = 200;
/// A lost raid's keep that stands fallen is stored with a little strength, so that the next try has it to take.
constexpr int kFallenKeepHPMax = 40;

bool IsAttack(const RDHTypes::BattleHistory& action) {
    return action.act && (action.act->act == eAct::Attack || action.act->act == eAct::RangeAttack);
}

bool SameUnit(const RDHTypes::ActResult& a, const RDHTypes::ActResult& b) {
    return a.playerId == b.playerId && a.deckId == b.deckId;
}

void CountDrops(const std::vector<RDHTypes::DropData>& drops, BattleMainManager::Earnings& earned) {
    for (const RDHTypes::DropData& drop : drops) {
        if (drop.kome > 0) earned.kome += drop.kome;
        if (drop.zeni > 0) earned.zeni += drop.zeni;
        if (drop.cardId > 0) ++earned.cards;
        if (drop.gearId > 0) ++earned.gears;
    }
}

}  // namespace

GridCell BattleMainManager::GetLastPos(int turn, int userID, int deckID) const {
    const auto& turns = m_battle->turnHistories;
    const TurnHistory* history = turn >= 0 && turn < std::ssize(turns) ? turns[turn].get() : nullptr;
    if (!history) return {0, 0};
    for (const auto& action : history->actions) {
        if (action && action->playerId == userID && action->deckId == deckID && !action->tracks.empty()) {
            return {action->tracks.back().x, action->tracks.back().y};
        }
    }
    for (const RDHTypes::BattleUnitData& unit : history->initial_units) {
        if (unit.playerId == userID && unit.deck_id == deckID) return {unit.x, unit.y};
    }
    return {0, 0};
}

BattleMainManager::Earnings BattleMainManager::GetEStateTargetTurn(int turn) const {
    Earnings earned;
    if (BattleEntryInfo::vsCPU()) {
        const auto& drops = m_battle->dropData_vsCPU;
        for (int t = 1; t <= turn && t < std::ssize(drops); ++t) {
            if (!drops[t]) continue;
            for (const DropData_vsCPU& drop : *drops[t]) {
                if (drop.kome > 0) earned.kome += drop.kome;
                if (drop.ryo > 0) earned.zeni += drop.ryo;
                if (drop.cardID > 0) ++earned.cards;
                if (drop.gearID > 0) ++earned.gears;
            }
        }
        return earned;
    }
    const auto& turns = m_battle->turnHistories;
    for (int t = 1; t <= turn && t < std::ssize(turns); ++t) {
        if (turns[t]) AddTurnEarnings(*turns[t], earned);
    }
    return earned;
}

void BattleMainManager::AddTurnEarnings(const TurnHistory& history, Earnings& earned) const {
    const int player = m_battle->settings.playerID;
    const auto& actions = history.actions;
    for (size_t i = 0; i < actions.size(); ++i) {
        const RDHTypes::BattleHistory* action = actions[i].get();
        if (!action || !action->act) continue;
        const BattleUnit* unit = m_battle->units.GetUnit(action->playerId, action->deckId);
        if (!unit || unit->userID != player) continue;
        const std::vector<RDHTypes::ActResult> results = action->results.value_or(std::vector<RDHTypes::ActResult>{});
        if (IsAttack(*action)) {
            const auto kill = std::ranges::find_if(results, [this](const RDHTypes::ActResult& result) {
                return m_battle->units.GetUnit(result.playerId, result.deckId) && result.remainHp <= 0;
            });
            if (kill == results.end()) continue;
            // A target that is hit again later in the turn was not finished by this blow.
            const auto hitAgain = [&](const RDHTypes::ActResult& other) { return SameUnit(other, *kill); };
            bool again = std::any_of(kill + 1, results.end(), hitAgain);
            for (size_t j = i + 1; j < actions.size() && !again; ++j) {
                if (actions[j] && IsAttack(*actions[j]) && actions[j]->results) {
                    again = std::ranges::any_of(*actions[j]->results, hitAgain);
                }
            }
            if (!again) CountDrops(action->drops, earned);
        } else if (action->act->act == eAct::Skill) {
            const auto skill = BattleSkillParam::GetByIntelligence(action->act->actParam, unit->intelligence);
            if (skill && skill->DealsDamage() && !results.empty() && !action->drops.empty()) {
                CountDrops(action->drops, earned);
            }
        }
    }
}

void BattleMainManager::CreateNextInitialUnits() {
    const int player = m_battle->settings.playerID;
    const auto& turns = m_battle->turnHistories;
    for (auto turn = turns.rbegin(); turn != turns.rend(); ++turn) {
        if (!*turn || (*turn)->initial_units.empty()) continue;
        std::vector<RDHTypes::BattleUnitData> carried;
        for (RDHTypes::BattleUnitData unit : (*turn)->initial_units) {
            if (unit.playerId != player) continue;
            // The statuses go along, but their casters stay behind in this battle.
            for (RDHTypes::StatusChangeRecord& record : unit.statusChangeRecord) record.user_id = -1;
            carried.push_back(std::move(unit));
        }
        if (!carried.empty()) UserDataManager::Instance().GetPlayerDataManager().nextInitialUnits = std::move(carried);
        return;
    }
}

std::vector<BattleUtil::RaidUnitData> BattleMainManager::createRaidUnitData() const {
    std::vector<BattleUtil::RaidUnitData> units;
    const int player = m_battle->settings.playerID;
    for (const BattleUnit* unit : m_battle->GetEnemyList(m_ownCorps)) {
        // Reinforcements carry ids from the player's id plus 200 up, and do not stay.
        if (!unit || unit->userID >= player + kReinforcementIDOffset) continue;
        int hp = unit->HP;
        // A fallen keep stands again for the next try; its soldiers are the raid's own draw, as every chance of
        // the battle is, so that nothing the screens or other work drew decides them.
        if (unit->UnitType == eUnitType::Tenshu && hp == 0) hp = m_battle->RandomRangeTSafe(1, kFallenKeepHPMax);
        const GridCell cell = unit->GetGridPos();
        units.push_back(
            {.user_id = unit->userID, .hp = hp, .x = static_cast<int>(cell.x), .y = static_cast<int>(cell.y)});
    }
    return units;
}

}  // namespace tw

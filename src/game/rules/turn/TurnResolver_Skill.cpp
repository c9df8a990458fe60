// Skills: the skill step of a turn, the skills that deal no damage, the charges that carry their user along, and the
// status records that skills leave. The damage skills are in TurnResolver_DamageSkill.cpp.
#include <algorithm>

#include "game/master/BattleSkillEffects.h"
#include "game/rules/turn/HistoryReading.h"
#include "game/rules/turn/SkillTargets.h"
#include "game/rules/turn/TurnResolver.h"

namespace tw {

using V = BattleSkillParam::eValueType;

namespace {

constexpr float kPercent = 100;
// How one step along the grid's x and y runs on the screen.
constexpr glm::vec2 kScreenStepX{63, 33}, kScreenStepY{-63, 33};
/// The grid steps of the four facings eLT, eRT, eRB, eLB.
constexpr glm::ivec2 kFacingSteps[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

/// The most that a unit may be healed to.
int HealCeiling(const BattleUnit& unit, const BattleSkillParam::Element& skill) {
    // Without the over-maximum flag the ceiling is maxHP. With it, 1000 soldiers and a job rate of
    // 1.5 give 1500, and an unknown job leaves the rate at 1.
    if (skill.m_OverSoldierMax == 0) return unit.maxHP;
    const auto job = BattleJobParam::Get(unit.TableJob(), 0);
    return static_cast<int>(static_cast<float>(unit.maxHP) * (job ? job->m_MaxStgRate : 1));
}

int Healing(const BattleUnit& unit, const BattleSkillParam::Element& skill) {
    // The share is cut to a whole number: 0.25 of 1001 soldiers heals 250.
    return static_cast<int>(skill.m_Soldier * static_cast<float>(unit.maxHP));
}

}  // namespace

// ---- The skill step ----

void TurnResolver::SetSkillResult(TurnHistory& history) {
    using GameServer::eAct;
    // Actions are settled in list order and their results written back into the history at once,
    // because the user's status at action i depends on what the earlier actions did.
    for (int i = 0; i < std::ssize(history.actions); ++i) {
        RDHTypes::BattleHistory& act = *history.actions[i];
        if (!act.act || act.act->act != eAct::Skill) continue;
        BattleUnit* user = m_battle.units.GetUnit(act.playerId, act.deckId);
        if (!user) continue;
        // A user who is downed or sealed keeps the Skill act but gets an empty result list. That
        // differs from an unknown skill below, whose act turns into Wait.
        if (m_state.IsTurnDownSkillTurn(user->userID, user->deckID, m_turn, i) || Status(*user, i).seal_skill == 1) {
            act.results = std::vector<ActResult>{};
            continue;
        }
        const BattleSkillParam::Ptr skill = BattleSkillParam::GetByIntelligence(act.act->actParam, user->intelligence);
        if (!skill) {
            act.act->act = eAct::Wait;
            act.results = std::vector<ActResult>{};
            continue;
        }
        // A skill that does nothing but scout by day is left as it is: no results are written and
        // the user's skill points are not reset here. By night the same skill goes through the
        // full path below.
        const bool scoutsOnly = !skill->DealsDamage() && skill->m_ScoutArea != 0 &&
                                m_battle.settings.regulation->environment != GameServer::eBattleEnvironment::Night &&
                                skill->m_Turn == 0 && skill->m_ChangeTurn == 0 &&
                                BattleSkillParam::GetCnt_ChangeCancelSkill(*skill) == 0;
        if (scoutsOnly) continue;

        const GridCell aim(act.act->x, act.act->y);
        float offset = 0;
        const Units reached = SelectAvailableTargets(m_battle, i, *user, aim, skill, offset);
        if (offset > 0) act.act->invSG = 1;
        std::vector<ActResult> results;
        if (!skill->DealsDamage()) {
            results = CalcInDirectSkillActResult(i, *user, reached, *skill);
        } else {
            std::vector<DropArray> dropList;
            results = CalcDirectSkillActResult(i, *user, reached, skill, aim, offset, dropList);
            if (!results.empty()) {
                // A unit whose last hit bounced back has no drop, which leaves an empty one at the end.
                act.drops.assign(reached.size(), RDHTypes::DropData{});
                // Drops are paired with the reached units by position. With three units reached
                // and two entries in dropList, the first two are filled and the third stays empty.
                for (size_t n = 0; n < dropList.size() && n < reached.size(); ++n) act.drops[n] = dropList[n].front();
            }
        }
        // This is decided before results without a player are removed, and it must come after the
        // targets are chosen, since it changes the user's cell in unitPos.
        if (!reached.empty() && !results.empty() && skill->IsCharge()) MoveChargingUser(act, i, *user, *skill, reached);

        std::erase_if(results, [](const ActResult& r) { return !HistoryReading::HasPlayer(r); });
        // Skill points are spent only when a result is left. Otherwise the act becomes Wait and
        // the stored list is present but empty.
        if (results.empty())
            act.act->act = eAct::Wait;
        else
            user->skillpoint = 0;
        act.results = std::move(results);
    }
}

// Picks a target cell, works out the direction from it back to the user, and tries the cells along
// that line, starting at the target, until one can be entered. It reads reached.front(), so the
// caller must pass at least one unit.
void TurnResolver::MoveChargingUser(RDHTypes::BattleHistory& act, int i, BattleUnit& user, const Skill& skill,
                                    const Units& reached) {
    const bool leaps = skill.m_EffectID == BattleSkillParam::eAttackSkillEffectID::PenetrateCharge;
    const glm::ivec2 from = m_battle.unitPos[user.uniqueID];
    glm::ivec2 target = m_battle.unitPos[reached.front()->uniqueID];
    if (leaps) {
        // Starting at 1 with a strict comparison means that a covered cell next to the user does
        // not replace the first unit's cell, and that among equally distant cells the first one
        // visited stays.
        int farthest = 1;
        if (const CellMapPtr area = user.GetSkillArea()) {
            area->ForEachCell([&](glm::ivec2 cell) {
                const int distance = std::abs(from.x - cell.x) + std::abs(from.y - cell.y);
                if (area->Covers(cell) && distance > farthest) {
                    farthest = distance;
                    target = cell;
                }
            });
        }
    }
    // The vector runs from the target back to the user. For a user at (5,5) and a target at (5,8)
    // it is (189,-99), the eRB facing, so the step is (0,-1), turning is (5,7), and the landings
    // tried are (5,8), (5,7) and (5,6).
    const glm::vec2 screen =
        kScreenStepX * static_cast<float>(from.x - target.x) + kScreenStepY * static_cast<float>(from.y - target.y);
    const int facing = static_cast<int>(GetScreenDirection(screen));
    const glm::ivec2 step = kFacingSteps[facing];
    const glm::ivec2 turning = leaps ? target : target + step;

    const bool alongY = facing == 0 || facing == 2;
    // Only the distance along the facing's axis sets the number of tries, so the user's own row or
    // column is not among the landings.
    const int length = alongY ? std::abs(from.y - target.y) : std::abs(from.x - target.x);
    const auto track = [](glm::ivec2 a, glm::ivec2 b, glm::ivec2 c) {
        return std::vector<RDHTypes::TrackData>{{.y = a.y, .x = a.x}, {.y = b.y, .x = b.x}, {.y = c.y, .x = c.x}};
    };
    for (int j = 0; j < length; ++j) {
        const glm::ivec2 landing = target + step * j;
        if (!m_battle.map.HasCell(landing)) continue;
        // A cost of 0 marks ground that this job cannot enter.
        if (m_battle.map.GetChipCost(user.jobType, m_battle.map.getMapData(landing)) == 0) continue;
        bool free = true;
        // A cell is free when each unit placed there has no soldiers left and is not waiting in
        // m_reviveList, since a unit about to be revived needs its cell. An id that leads to no
        // unit blocks the cell as well.
        for (const auto& [id, cell] : m_battle.unitPos) {
            if (glm::ivec2(cell) != landing) continue;
            const BattleUnit* there = m_battle.units.GetUnitByUniqueID(id);
            const bool goneBy = there && HP(*there, leaps ? i + 1 : i) < 1 && !Contains(m_reviveList, *there);
            free = free && goneBy;
        }
        if (!free) continue;
        act.act->actTrack = track(from, turning, landing);
        // The new cell is stored right away so that later actions of the turn find the user there.
        m_battle.unitPos[user.uniqueID] = GridCell(landing);
        return;
    }
    // With nowhere to land, the track leads out and back to the start and unitPos is unchanged. A
    // track that the action already carries is kept.
    if (!act.act->actTrack) act.act->actTrack = track(from, turning, from);
}

// ---- Skills that neither harm nor heal by damage ----

RDHTypes::StatusChange TurnResolver::LandStatus(int k, const BattleUnit& unit, const Skill& elem, StatusChange prev,
                                                Records& records) {
    // The rolls are made once, before the status changes, and both passes below receive the same
    // records, so they agree on which effects took hold. The cancelling pass goes first because
    // the landing pass builds on its outcome.
    records = createSuccessStatusChangeRecord(&elem, prev, RecordsOf(unit, k));
    if (IsChangeCancelSkill(elem)) prev = m_status.AdjustStatusChange(prev, elem, unit, false, V::None, true, &records);
    return m_status.AdjustStatusChange(prev, elem, unit, true, V::None, false, &records);
}

// Lands a skill that was neither avoided nor reflected on one unit. The result comes in holding
// the unit's status before the skill and leaves holding the one after; an empty return means that
// the caller should add nothing for this unit.
std::optional<RDHTypes::ActResult> TurnResolver::LandIndirectSkill(int k, const BattleUnit& player, BattleUnit& unit,
                                                                   const Skill& elem, ActResult result,
                                                                   StatusChange& userStatus) {
    const bool lasting = elem.m_Turn > 0 || IsChangeCancelSkill(elem);
    // This must be a copy: landed refers to the status inside the result and is overwritten below.
    const StatusChange prev = *result.statusChange;
    StatusChange& landed = *result.statusChange;
    // A skill that shifts durations starts from a status rebuilt out of the unit's records with
    // the shift applied. It makes no rolls and leaves no records of its own.
    if (elem.m_ChangeTurn != 0) {
        landed = m_status.AdjustStatusChange(AdjustStatusChange(elem.m_ChangeTurn, unit), elem, unit, true, V::None,
                                             false, nullptr);
    } else if (lasting) {
        Records records;
        landed = LandStatus(k, unit, elem, prev, records);
        result.statusChangeRecord = std::move(records);
    }
    // SoldierWalk in TurnState.cpp takes over a result's status as the unit's own only when this
    // mark is set.
    landed.update = 1;
    // Incubation ends as soon as a skill lands that does not itself inflict it.
    if (landed.incubation == 1 && !elem.Inflicts(BattleSkillParam::eStateChange::Incubation)) landed.incubation = 0;
    // When the user is among the targets, the units after it in the list are judged by the user's
    // new status, and a later reflection builds on it too.
    if (&unit == &player) userStatus = landed;
    if (elem.m_ChangeTurn < 0 && BattleSkillParam::IsEmptyStatusChange(landed)) {
        // Shortening nothing leaves no result, unless the skill has nothing else to show either.
        if (GetCnt_StatusChange(elem, false, BattleSkillParam::eStatusChangeType::ChangeTurn) > 0 ||
            GetCnt_ChangeToleranceSkill(elem) > 0)
            return std::nullopt;
        return ActResult{};
    }
    // The damage field holds the full healing, while remainHp is capped. With 900 of 1000
    // soldiers, a share of 0.3 and no over-maximum, damage is 300 and remainHp is 1000.
    if (elem.m_Soldier > 0) {
        result.damage = landed.disable_recovery == 1 ? 0 : Healing(unit, elem);
        result.remainHp = std::min(HP(unit, k) + result.damage, HealCeiling(unit, elem));
    }
    return result;
}

// Gathers what bounced back from several units into one result for the user. Prevent counts are
// used up first, once per reflection; then the status lands once per reflection, each time with
// its own rolls and on top of the one before.
RDHTypes::ActResult TurnResolver::IndirectReflectedOnUser(int k, BattleUnit& player, const Skill& elem,
                                                          StatusChange userStatus, int reflected,
                                                          int reflectedRecovery) {
    const bool lasting = elem.m_Turn > 0 || IsChangeCancelSkill(elem);
    for (int n = 0; n < reflected; ++n) StatusArithmetic::RemovePreventCount(elem, userStatus);
    Records all;
    for (int n = 0; n < reflected && lasting; ++n) {
        Records records;
        userStatus = LandStatus(k, player, elem, userStatus, records);
        all.insert(all.end(), records.begin(), records.end());
    }
    ActResult own = NewResult(player);
    *own.statusChange = userStatus;
    own.statusChange->update = 1;
    own.statusChange->reflect_num = reflected;
    own.statusChangeRecord = std::move(all);
    if (elem.m_Soldier > 0) {
        // The amount was summed from the maximum strength of the units that reflected, not from
        // the user's.
        own.damage = userStatus.disable_recovery == 1 ? 0 : reflectedRecovery;
        own.remainHp = std::min(HP(player, k) + own.damage, HealCeiling(player, elem));
    }
    return own;
}

// Takes the targets in order: avoidance first, then reflection, then landing. Reflections are
// added up and answered by a single result for the user, placed after those of the targets.
std::vector<RDHTypes::ActResult> TurnResolver::CalcInDirectSkillActResult(int k, BattleUnit& player,
                                                                          const Units& effectedList,
                                                                          const Skill& elem) {
    StatusChange userStatus = Status(player, k);
    int reflected = 0, reflectedRecovery = 0;
    std::vector<ActResult> results;
    for (BattleUnit* unit : effectedList) {
        StatusChange prev = Status(*unit, k);
        // The user's own unit does not reflect its own skill.
        const bool reflects = BattleUtil::IsReflect(prev.reflect_skill, &elem, userStatus.penetrate) && unit != &player;
        if (!reflects)
            StatusArithmetic::RemovePreventCount(elem, prev);
        else
            ++reflected;

        ActResult result = NewResult(*unit);
        *result.statusChange = prev;
        const bool mayAvoid =
            unit->corps != player.corps && prev.seal_avoid == 0 && unit->avoidState == 1 && !elem.m_InvalidAvoid;
        // A random number is drawn only when the unit may avoid at all, so the conditions above
        // also decide how many numbers the skill uses.
        if (mayAvoid && m_battle.RandomRangeTSafe(0, 100) < unit->AvoidRate()) {
            result.damage = BattleUtil::AVOID_SKILL_DMG;
            results.push_back(std::move(result));
            continue;
        }
        // The reflecting unit's result carries its status without the update mark. Its share of
        // healing goes to the user instead, unless the unit is barred from recovery.
        if (reflects) {
            if (elem.m_Soldier > 0 && prev.disable_recovery == 0) reflectedRecovery += Healing(*unit, elem);
            results.push_back(std::move(result));
            continue;
        }

        if (std::optional<ActResult> landed = LandIndirectSkill(k, player, *unit, elem, std::move(result), userStatus))
            results.push_back(std::move(*landed));
    }

    if (reflected > 0)
        results.push_back(IndirectReflectedOnUser(k, player, elem, userStatus, reflected, reflectedRecovery));
    return results;
}

// ---- The closing steps of a turn ----

void TurnResolver::SetTransferResult(TurnHistory& history) {
    // New actions are gathered here and appended after the loop, because growing history.actions
    // while it is being walked would invalidate the iteration.
    std::vector<std::shared_ptr<RDHTypes::BattleHistory>> transfers;
    for (const auto& act : history.actions) {
        const BattleUnit* attacker = m_battle.units.GetUnit(act->playerId, act->deckId);
        if (!attacker || !act->act || act->act->act != GameServer::eAct::Attack) continue;
        const BattleUnit* tower = m_battle.units.GetUnitByGridPos({act->act->x, act->act->y}, -1, true, true);
        if (!tower || !Contains(m_transferList, *tower)) continue;
        ActResult result = NewResult(*tower);
        // Half the maximum appears as a negative loss, meaning a gain: a tower of 1000 gets damage
        // -500 and hp 500. SoldierWalk reaches the same 500 when it meets the Transfer act. The
        // attacker's corps in actParam is what GetTurnSide later reads as the tower's new side.
        result.damage = -(tower->maxHP / 2);
        result.hp = tower->maxHP / 2;
        const glm::ivec2 cell = tower->GetGridPos();
        transfers.push_back(std::make_shared<RDHTypes::BattleHistory>(RDHTypes::BattleHistory{
            .playerId = tower->userID,
            .deckId = tower->deckID,
            .act = std::make_shared<RDHTypes::ActData>(RDHTypes::ActData{.actParam = static_cast<int>(attacker->corps),
                                                                         .y = cell.y,
                                                                         .act = GameServer::eAct::Transfer,
                                                                         .x = cell.x}),
            .results = std::vector<ActResult>{result}}));
    }
    history.actions.insert(history.actions.end(), transfers.begin(), transfers.end());
}

// Appends one Poison action for each poisoned unit of the turn's corps that still has soldiers. It
// needs the results of the turn's actions in place, since soldiers and status are read as they
// stand after the last of them.
void TurnResolver::SetPoisonResult(TurnHistory& history) {
    const int after = static_cast<int>(history.actions.size());
    std::vector<std::shared_ptr<RDHTypes::BattleHistory>> poisoned;
    for (BattleUnit* unit : ActingList(m_battle.GetTurnCorps(m_turn))) {
        const int hp = HP(*unit, after);
        if (hp <= 0) continue;
        const StatusChange status = Status(*unit, after);
        if (status.poison_decrease_rate <= 0) continue;
        // The unit's own status decides whether poison acts at all, but a poison that was
        // reflected during this turn may supply the rate.
        const StatusChange poison = searchPoisonReflectStatusChange(&history, *unit, status);
        ActResult result = NewResult(*unit);
        result.damage = static_cast<int>(static_cast<float>(unit->maxHP) * poison.poison_decrease_rate);
        result.remainHp = std::max(hp - result.damage, 0);
        result.hp = unit->maxHP;
        // The chance to survive is drawn only when the poison would finish the unit. Success
        // leaves one soldier, and the survive mark lets SoldierWalk arrive at the same number.
        if (result.remainHp < 1 && status.survive_rate > 0 && m_battle.RandomFloatTSafe() <= status.survive_rate) {
            result.statusChange->survive = 1;
            result.remainHp = 1;
        }
        // Units put on the list here are picked up by SetReviveResult, so that step has to run
        // after this one to revive them in the same history.
        if (result.remainHp < 1 && (status.revive == 1 || RevivesByGear(*unit))) AddOnce(m_reviveList, *unit);
        const glm::ivec2 cell = unit->GetGridPos();
        poisoned.push_back(std::make_shared<RDHTypes::BattleHistory>(
            RDHTypes::BattleHistory{.playerId = unit->userID,
                                    .deckId = unit->deckID,
                                    .act = std::make_shared<RDHTypes::ActData>(
                                        RDHTypes::ActData{.y = cell.y, .act = GameServer::eAct::Poison, .x = cell.x}),
                                    .results = std::vector<ActResult>{result}}));
    }
    history.actions.insert(history.actions.end(), poisoned.begin(), poisoned.end());
}

void TurnResolver::SetReviveResult(TurnHistory& history) {
    // Taken before the loop appends anything, so the status of each revived unit is read at the
    // same action however many revivals are added.
    const int last = static_cast<int>(history.actions.size()) - 1;
    for (int id : m_reviveList) {
        BattleUnit* unit = m_battle.units.GetUnitByUniqueID(id);
        if (!unit) continue;
        ActResult result = NewResult(*unit);
        // One soldier comes back, written as a loss of -1. GetTurnHP likewise answers 1 for a unit
        // revived in the turn.
        result.damage = -1;
        result.remainHp = result.hp = 1;
        *result.statusChange = Status(*unit, last);
        // The revive status is used up by this revival and must not carry over into the stored
        // status.
        if (result.statusChange->revive == 1) result.statusChange->revive = 0;
        // unitPos is preferred because it includes charges made during this turn.
        const glm::ivec2 cell = m_battle.unitPos.contains(id) ? m_battle.unitPos[id] : unit->GetGridPos();
        history.actions.push_back(std::make_shared<RDHTypes::BattleHistory>(
            RDHTypes::BattleHistory{.playerId = unit->userID,
                                    .deckId = unit->deckID,
                                    .act = std::make_shared<RDHTypes::ActData>(
                                        RDHTypes::ActData{.y = cell.y, .act = GameServer::eAct::Revive, .x = cell.x}),
                                    .results = std::vector<ActResult>{result}}));
    }
}

// ---- Status-change records ----

TurnResolver::Records TurnResolver::createSuccessStatusChangeRecord(const Skill* skillParam, const StatusChange& prevSC,
                                                                    const Records& records) {
    if (!skillParam) return {};
    const Skill& skill = *skillParam;
    static constexpr std::pair<int, V> kRolled[] = {
        {1, V::SealSkill}, {2, V::DisCounter}, {8, V::DisAttack}, {128, V::Poison}, {256, V::SealAvoid}};
    Records made;
    const auto add = [&](V kind) { made.push_back({.changeType = static_cast<int>(kind)}); };
    for (auto [flag, kind] : kRolled) {
        if ((skill.m_StateChange & flag) == 0) continue;
        // Each flagged effect has a roll of its own. A rate of 0.25 becomes 25, so a draw of 25
        // still succeeds and 26 fails.
        if (static_cast<int>(skill.m_ChangeRateNormal * kPercent) < m_battle.RandomRangeTSafe(0, 100)) continue;
        add(kind);
        // Both poison records hang on one roll, so the poison and its rate take hold together or
        // not at all.
        if (kind == V::Poison) add(V::PoisonDecreaseRate);
    }
    // Pursuit needs no roll. A unit without it gets the record at once; one that has it gets a
    // record only if an earlier pursuit came from a skill with the same rate and maximum.
    if (skill.m_ProbabPursuitRate > 0) {
        if (prevSC.probab_pursuit_rate <= 0) {
            add(V::ProbabPursuit);
        } else {
            for (const RDHTypes::StatusChangeRecord& record : records) {
                if (record.changeType != static_cast<int>(V::ProbabPursuit)) continue;
                const BattleUnit* maker = m_battle.units.GetUnit(record.user_id, record.deck_id);
                // The skill is looked up through its maker's skill slot, or by its id when the
                // maker is not found.
                const BattleSkillParam::Ptr made_by =
                    maker ? maker->GetBattleSkill(record.skill_index) : BattleSkillParam::Get(record.skill_id);
                if (made_by && made_by->m_ProbabPursuitMax == skill.m_ProbabPursuitMax &&
                    made_by->m_ProbabPursuitRate == skill.m_ProbabPursuitRate) {
                    add(V::ProbabPursuit);
                    break;
                }
            }
        }
    }
    return made;
}

// Rebuilds a unit's status as if its records had `turn` more turns to run, or fewer when negative,
// and then replays the skills that already hit the unit in the current turn.
RDHTypes::StatusChange TurnResolver::AdjustStatusChange(int turn, const BattleUnit& unit) {
    StatusChange rebuilt;
    for (const RDHTypes::StatusChangeRecord& record : unit.statusChangeRecord) {
        // A record needs at least 2 turns after the shift to count: one with 3 turns survives a
        // shift of -1 and falls away at -2.
        if (record.turn + turn <= 1) continue;
        const auto kind = static_cast<V>(record.changeType);
        if (record.gear_id >= 1) {
            if (const auto gear = GearParam::Get(record.gear_id))
                rebuilt = StatusArithmetic::AdjustGearStatusChange(*gear, rebuilt, kind);
        } else if (const BattleSkillParam::Ptr skill = m_battle.GetRecordSkill(unit, record)) {
            rebuilt = m_status.AdjustStatusChange(rebuilt, *skill, unit, false, kind, false, nullptr);
        }
    }
    const auto& histories = m_battle.turnHistories;
    // Without a history for the current turn the records alone make up the status.
    if (m_turn < 0 || m_turn >= std::ssize(histories) || !histories[m_turn]) return rebuilt;
    for (const auto& action : histories[m_turn]->actions) {
        if (!action || !action->results || !action->act || action->act->act != GameServer::eAct::Skill) continue;
        const BattleUnit* actor = m_battle.units.GetUnit(action->playerId, action->deckId);
        const BattleSkillParam::Ptr skill =
            actor ? BattleSkillParam::GetByIntelligence(action->act->actParam, actor->intelligence) : nullptr;
        if (!skill) continue;
        for (const ActResult& result : *action->results) {
            if (result.playerId != unit.userID || result.deckId != unit.deckID) continue;
            // The stored successes are reused, so the replay draws no new rolls and repeats the
            // outcome of the first time. Cancelling comes before landing here, as it does in
            // LandStatus.
            const Records* successes = result.statusChangeRecord ? &*result.statusChangeRecord : nullptr;
            if (BattleSkillParam::IsChangeCancelSkill(*skill))
                rebuilt = m_status.AdjustStatusChange(rebuilt, *skill, unit, false, V::None, true, successes);
            rebuilt = m_status.AdjustStatusChange(rebuilt, *skill, unit, true, V::None, false, successes);
        }
    }
    return rebuilt;
}

RDHTypes::StatusChange TurnResolver::searchPoisonReflectStatusChange(const TurnHistory* history,
                                                                     const BattleUnit& battleUnit,
                                                                     const StatusChange& statusChange) {
    if (!history) return statusChange;
    for (const auto& action : history->actions) {
        if (!action || !action->results) continue;
        for (const ActResult& result : *action->results) {
            const StatusChange* status = result.statusChange.get();
            if (!status || !battleUnit.IsSameUnit(result.playerId, result.deckId)) continue;
            // The first match in action order wins, so with several reflected poisons the earliest
            // sets the rate.
            if (status->reflect_num > 0 && status->poison > 0 && status->poison_decrease_rate > 0) return *status;
        }
    }
    return statusChange;
}

}  // namespace tw

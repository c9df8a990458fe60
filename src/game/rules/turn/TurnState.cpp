// Soldiers, skill points, avoidance, side, cell, job and revival gear at a turn and action.
#include "game/rules/turn/TurnState.h"

#include <algorithm>

#include "game/rules/Battle.h"
#include "game/rules/turn/HistoryReading.h"

namespace tw {

namespace {

bool IsBy(const RDHTypes::BattleHistory& action, int playerId, int deckId) {
    return action.playerId == playerId && action.deckId == deckId;
}

/// The longest-running record of a kind: its turns, or 0 without one.
int LongestTurn(const std::vector<RDHTypes::StatusChangeRecord>& records, BattleSkillParam::eValueType kind) {
    int longest = 0;
    bool found = false;
    for (const RDHTypes::StatusChangeRecord& record : records) {
        if (record.changeType != static_cast<int>(kind)) continue;
        // The first match is taken whatever its number, so 0 does not outrank a record whose turns
        // are negative.
        if (!found || record.turn > longest) longest = record.turn;
        found = true;
    }
    return longest;
}

// An unknown job gives 1, which makes the over-maximum ceiling equal to the plain maximum.
float MaxStrengthRate(const BattleUnit& unit) {
    const auto job = BattleJobParam::Get(unit.TableJob(), 0);
    return job ? job->m_MaxStgRate : 1;
}

/// Soldiers regained, held under the ceiling that the skill allows.
int CappedGain(int gain, int hp0, int lost, int max, float strengthRate, bool overMax) {
    // With a maximum of 1000, a rate of 1.5, 1400 soldiers at the start and 100 lost, a gain of
    // 400 would reach 1700. It is trimmed to 1500 + 100 - 1400 = 200, which lands exactly on 1500.
    if (overMax) {
        if (static_cast<float>(hp0 - lost + gain) > static_cast<float>(max) * strengthRate)
            return static_cast<int>(static_cast<float>(max) * strengthRate) + lost - hp0;
        return gain;
    }
    // A unit already above its maximum gains nothing from such a skill. Otherwise the gain stops
    // at the maximum: 900 at the start, 200 lost and a gain of 500 give 300.
    if (hp0 - lost > max) return 0;
    return hp0 - lost + gain > max ? max + lost - hp0 : gain;
}

/// The soldiers that the recovery at the end of the turn gives back, on top of `hp`. A unit already above its maximum
/// takes only the recovery that may go above it, and that no further than its strength allows; `over` becomes true
/// once it is above.
int WithTurnRecovery(const RDHTypes::StatusChange& status, int hp, int max, float strengthRate, bool& over) {
    const auto share = [&](float rate) { return static_cast<int>(rate * static_cast<float>(max)); };
    // Plain recovery is not capped here; GetTurnHP cuts the total back to the maximum as long as
    // `over` stays false. With 950 of 1000 and a recovery of 0.1 this returns 1050, and the caller
    // answers 1000.
    if (!over && status.recovery > 0) hp += share(status.recovery);
    if (status.over_recovery > 0) {
        hp += share(status.over_recovery);
        if (hp > max) over = true;
        if (static_cast<float>(hp) > static_cast<float>(max) * strengthRate) hp = share(strengthRate);
    }
    return hp;
}

}  // namespace

// Turns count from 1. A missing slot and a history with neither actions nor starting units are
// treated alike, which makes the callers fall back on the live unit or on their default.
const TurnHistory* TurnState::History(int turn) const {
    const auto& histories = m_battle.turnHistories;
    if (turn < 1 || turn >= std::ssize(histories) || !histories[turn]) return nullptr;
    const TurnHistory& history = *histories[turn];
    return history.actions.empty() && history.initial_units.empty() ? nullptr : &history;
}

// Finds the unit's entry as recorded at the start of the turn. Null means that it was not
// recorded, and callers then use the live unit's values.
const RDHTypes::BattleUnitData* TurnState::StartEntry(const TurnHistory& history, int playerId, int deckId) const {
    const auto found = std::ranges::find_if(history.initial_units, [&](const RDHTypes::BattleUnitData& entry) {
        return entry.playerId == playerId && entry.deck_id == deckId;
    });
    return found == history.initial_units.end() ? nullptr : &*found;
}

BattleSkillParam::Ptr TurnState::SkillOf(const RDHTypes::BattleHistory& action) const {
    const BattleUnit* actor = m_battle.units.GetUnit(action.playerId, action.deckId);
    if (!actor || !action.act) return nullptr;
    return BattleSkillParam::GetByIntelligence(action.act->actParam, actor->intelligence);
}

// Answers 1 only when the unit's skill at index 1 matches. An unknown actor, a missing act and an
// unmatched skill give 0 as well, so 0 does not prove that the skill at index 0 was used.
int TurnState::SkillIndexOf(const RDHTypes::BattleHistory& action) const {
    const BattleUnit* actor = m_battle.units.GetUnit(action.playerId, action.deckId);
    return actor && action.act && actor->GetBattleSkillID(1) == action.act->actParam ? 1 : 0;
}

/// Whether a skill of action `j` bounced off a unit whose status then was `own`.
bool TurnState::IsReflected(const RDHTypes::BattleHistory& action, const BattleSkillParam::Element& skill,
                            const StatusChange& own, int turn, int j) const {
    // Checked first because the actor's status, needed for its penetration, takes a further
    // lookup.
    if (own.reflect_skill <= 0) return false;
    const StatusChange actor = GetTurnStatusChange(action.playerId, action.deckId, turn, j);
    return BattleUtil::IsReflect(own.reflect_skill, &skill, actor.penetrate);
}

/// A walk along a turn's actions that counts what one unit loses and regains in them, and keeps the statuses on which
/// its recovery at the end of the turn depends.
struct TurnState::SoldierWalk {
    // The walk refers to the TurnState that made it and must not outlive it; GetTurnHP keeps it as
    // a local.
    const TurnState& state;
    const int playerId, deckId, turn;
    /// The soldiers at the start of the turn, and at most.
    const int hp0, max;
    const float strengthRate;
    /// The turns left of the longest recovery and over-recovery at the start, stretched by skills that extend them.
    int recTurn, overTurn;
    /// Soldiers lost since the start; a gain lowers it.
    int lost = 0;
    bool revived = false;
    // lastHitSC is the status in the latest skill result on this unit, even one that was
    // reflected. ownSC is what the unit itself holds, set afresh at each action.
    StatusChange lastHitSC, ownSC;
    // Tells GetTurnHP whether the last action with results gave the unit a new status. If so, the
    // recovery at the end of the turn follows that status instead of the one at the start.
    bool ownFromLastAction = false;

    /// A hit that the unit survives leaves it one soldier, whatever it lost before.
    void Take(int damage, bool survived) { lost = survived ? hp0 - 1 : lost + damage; }

    int Gain(int gain, const BattleSkillParam::Element& skill) const {
        return CappedGain(gain, hp0, lost, max, strengthRate, skill.m_OverSoldierMax != 0);
    }

    /// Action `j`, which has results; `before` is the unit's own status before it.
    void Action(const RDHTypes::BattleHistory& action, int j, const StatusChange& before) {
        using GameServer::eAct;
        const eAct act = HistoryReading::ActOf(action);
        const bool byThis = IsBy(action, playerId, deckId);
        ownSC = before;
        ownFromLastAction = false;
        const BattleSkillParam::Ptr skill = act == eAct::Skill ? state.SkillOf(action) : nullptr;
        // Summed over the results of this one action, since the share is paid to the user after
        // the last of them.
        int drained = 0;
        for (const RDHTypes::ActResult& result : *action.results) {
            const bool onThis = HistoryReading::IsOn(result, playerId, deckId);
            const StatusChange* sc = result.statusChange.get();
            if (act == eAct::Skill) {
                if (skill) SkillResult(action, j, *skill, result, onThis, byThis, drained);
            } else if (act == eAct::Attack || act == eAct::RangeAttack) {
                // An attack costs the struck unit its damage unless the attack was reflected. A
                // reflect_num of 1 turns the same damage on the attacker, so one result weighs on
                // just one of the two.
                const int reflected = sc ? sc->reflect_num : 0;
                const bool loss = (onThis && ownSC.reflect_attack == 0 && reflected == 0) || (byThis && reflected == 1);
                if (loss) Take(result.damage, sc && sc->survive == 1);
            } else if (onThis && act == eAct::Poison) {
                Take(result.damage, sc && sc->survive == 1);
            } else if (onThis && act == eAct::Revive) {
                revived = true;
            }
        }

        if (!byThis) return;
        // A skill that drains gives its user a share of what it took, unless the user may not recover.
        if (skill && skill->m_Soldier > 0 && lastHitSC.disable_recovery != 1 && hp0 - lost >= 1 &&
            (skill->m_OverSoldierMax == 1 || hp0 - lost <= max)) {
            // Draining 600 with a share of 0.5 offers the user 300, cut down by Gain to what its
            // ceiling allows. Without the over-maximum flag, a user already above its maximum does
            // not get here.
            lost -= Gain(static_cast<int>(static_cast<float>(drained) * skill->m_Soldier), *skill);
        }
        // Sets the count so that hp0 - lost is half the maximum: from 0 soldiers and a maximum of
        // 1000, lost becomes -500. Losses from earlier in the turn are wiped out.
        if (act == eAct::Transfer) lost = hp0 - max / 2;
    }

    /// One result of a skill: what it does to the unit, and, for the unit's own skill, what it drains.
    void SkillResult(const RDHTypes::BattleHistory& action, int j, const BattleSkillParam::Element& skill,
                     const RDHTypes::ActResult& result, bool onThis, bool byThis, int& drained) {
        const StatusChange* sc = result.statusChange.get();
        if (onThis) {
            // Stored before the reflection check, because the drain in Action and the survive and
            // deadly-blow tests below read it.
            lastHitSC = sc ? *sc : StatusChange{};
            if (!byThis && state.IsReflected(action, skill, ownSC, turn, j)) return;
            if (sc && sc->update == 1) {
                ownSC = *sc;
                ownFromLastAction = true;
                // Extends only effects that are already running. An over-recovery with 1 turn left
                // and a skill of +2 comes to 3, which passes the test at the end of GetTurnHP; one
                // at 0 stays off.
                if (skill.m_ChangeTurn >= 1) {
                    if (recTurn >= 1) recTurn += skill.m_ChangeTurn;
                    if (overTurn >= 1) overTurn += skill.m_ChangeTurn;
                }
            }
            // For a recovery skill the damage field holds the soldiers regained, so it lowers the
            // loss.
            if (skill.m_Type == BattleSkillParam::eSkillType::Recovery) {
                lost -= Gain(result.damage, skill);
                return;
            }
            // Damage at or below MISS_DAMAGE stands for a hit that did not land. A skill that
            // deals no damage still costs soldiers when its result carries a deadly blow.
            if (result.damage > BattleUtil::MISS_DAMAGE && (skill.DealsDamage() || lastHitSC.deadly_blow == 1)) {
                Take(result.damage, lastHitSC.survive == 1);
            }
        }
        // Collects from the unit's own damage skill over its targets. A reflected result gives
        // nothing to drain.
        if (byThis && skill.DealsDamage() && skill.m_Soldier > 0) {
            if (sc && sc->reflect_num > 0) return;
            if (result.damage > BattleUtil::MISS_DAMAGE) drained += result.damage;
        }
    }
};

// Starts from the soldiers recorded at the start of the turn and replays its first i actions; -1
// means the whole turn. With i = 2, actions 0 and 1 count and action 2 does not. Without a history
// for the turn it answers with the live unit's soldiers.
int TurnState::GetTurnHP(int playerId, int deckId, int turn, int i, bool beforeRecovery) const {
    const BattleUnit* unit = m_battle.units.GetUnit(playerId, deckId);
    if (!unit) return 0;
    const TurnHistory* history = History(turn);
    if (!history) return unit->HP;

    const int max = unit->maxHP;
    const RDHTypes::BattleUnitData* start = StartEntry(*history, playerId, deckId);
    const int hp0 = start ? start->hp : unit->HP;
    const StatusChange startSC = start && start->statusChange ? *start->statusChange : StatusChange{};
    // Once true, the final cut to the maximum is skipped, so a unit that went above it by an
    // over-maximum effect keeps the surplus.
    bool over = unit->HP > max || (start && hp0 > max);
    const std::vector<RDHTypes::StatusChangeRecord> noRecords;
    const auto& startRecords = start ? start->statusChangeRecord : noRecords;
    SoldierWalk walk{.state = *this,
                     .playerId = playerId,
                     .deckId = deckId,
                     .turn = turn,
                     .hp0 = hp0,
                     .max = max,
                     .strengthRate = MaxStrengthRate(*unit),
                     .recTurn = LongestTurn(startRecords, BattleSkillParam::eValueType::Recovery),
                     .overTurn = LongestTurn(startRecords, BattleSkillParam::eValueType::OverRecovery)};

    const int count = static_cast<int>(history->actions.size());
    if (i == -1) i = count;
    // The unit's own status before each action, walked along with the actions rather than rebuilt for each.
    StatusChange walked = BattleUtil::CloneStatusChange(unit->GetStatusChange());
    for (int j = 0; j < i && j < count; ++j) {
        const auto& action = history->actions[j];
        // The copy has to be taken before the status advances, since an action is judged by what
        // the unit held when it began. The status advances for actions without results too, so
        // that it stays in step with the index.
        const StatusChange before = walked;
        AdvanceStatus(walked, action, playerId, deckId);
        if (HistoryReading::HasResults(action)) walk.Action(*action, j, before);
    }

    // A revival outweighs the losses and gains of the whole walk and leaves one soldier.
    int result = walk.revived ? 1 : i <= 0 ? hp0 : hp0 - walk.lost;
    if (!walk.revived && result > max) over = true;

    // The recovery at the end of the turn.
    StatusChange recSC = walk.ownFromLastAction ? walk.ownSC : startSC;
    // An effect on its last turn no longer gives soldiers: it needs at least 2 turns left,
    // counting extensions made during the turn.
    if (walk.recTurn <= 1) recSC.recovery = 0;
    if (walk.overTurn <= 1) recSC.over_recovery = 0;
    // Recovery is added only after the full list of actions, for a living unit of the corps whose
    // turn the battle is in. That corps goes by the battle's turnCount, not by the `turn` asked
    // about.
    const bool recovers = !beforeRecovery && i == count && m_battle.GetTurnCorps(m_battle.turnCount) == unit->corps &&
                          result >= 1 && recSC.disable_recovery == 0;
    if (recovers) result = WithTurnRecovery(recSC, result, walk.max, walk.strengthRate, over);
    return over ? result : std::min(result, max);
}

// Answers 0 for an unknown unit or a turn without history.
int TurnState::GetTurnSkillPoint(int playerId, int deckId, int turn) const {
    const BattleUnit* unit = m_battle.units.GetUnit(playerId, deckId);
    const TurnHistory* history = History(turn);
    if (!unit || !history) return 0;
    const RDHTypes::BattleUnitData* start = StartEntry(*history, playerId, deckId);
    const int base = start ? start->sp : unit->skillpoint;
    // Once the unit has used a skill with results, its starting points no longer matter: the
    // answer is what later skills gave, less 1. If it began with 3, used its skill in action 2 and
    // gained 2 in action 4, it has 1. Without such a use, the effects of the whole turn are added
    // to the start.
    for (int j = 0; j < std::ssize(history->actions); ++j) {
        const auto& action = history->actions[j];
        if (HistoryReading::HasResults(action) && HistoryReading::ActOf(*action) == GameServer::eAct::Skill &&
            IsBy(*action, playerId, deckId))
            return calcTotalSkillPoint_afterSkill(*history, playerId, deckId, turn, j) - 1;
    }
    return base + SkillPointsAfter(*history, playerId, deckId, turn, 0);
}

int TurnState::calcTotalSkillPoint_afterSkill(const TurnHistory& history, int playerId, int deckId, int turn,
                                              int k) const {
    // Counting begins after action k, so the skill's own effect on points is left out.
    return SkillPointsAfter(history, playerId, deckId, turn, k + 1);
}

/// What skills from action `first` on gave or took, one effect counting per action.
int TurnState::SkillPointsAfter(const TurnHistory& history, int playerId, int deckId, int turn, int first) const {
    int sum = 0;
    const BattleUnit* unit = m_battle.units.GetUnit(playerId, deckId);
    StatusChange walked = unit ? BattleUtil::CloneStatusChange(unit->GetStatusChange()) : StatusChange{};
    int walkedTo = 0;
    for (int j = first; j < std::ssize(history.actions); ++j) {
        const auto& action = history.actions[j];
        if (!HistoryReading::HasResults(action) || HistoryReading::ActOf(*action) != GameServer::eAct::Skill) continue;
        const BattleSkillParam::Ptr skill = SkillOf(*action);
        if (!skill || skill->m_EffectSkillPoint == 0) continue;
        // A skill that struck the unit several times still counts once, and an avoided hit does
        // not count.
        const bool hit = std::ranges::any_of(*action->results, [&](const RDHTypes::ActResult& result) {
            return HistoryReading::IsOn(result, playerId, deckId) && result.damage != BattleUtil::AVOID_SKILL_DMG;
        });
        if (!hit) continue;
        // When the history is the one stored for this turn, the status is carried forward to just
        // before action j and kept for the next round, so no action is replayed twice. Another
        // history object cannot be walked that way and takes a full lookup.
        if (History(turn) != &history)
            walked = GetTurnStatusChange(playerId, deckId, turn, j);
        else
            for (; walkedTo < j; ++walkedTo) AdvanceStatus(walked, history.actions[walkedTo], playerId, deckId);
        if (!IsReflected(*action, *skill, walked, turn, j)) sum += skill->m_EffectSkillPoint;
    }
    return sum;
}

int TurnState::GetTurnAvoid(int playerId, int deckId, int turn) const {
    const BattleUnit* unit = m_battle.units.GetUnit(playerId, deckId);
    if (!unit || !History(turn)) return 0;
    // Avoidance chosen on the unit's own turn holds through the other corps' next turn, so on that
    // turn the history before it is read. If turn 5 belongs to the other corps, turn 4 decides.
    const TurnHistory* history = m_battle.GetTurnCorps(turn) == unit->corps ? History(turn) : History(turn - 1);
    if (!history) return 0;
    return std::ranges::any_of(history->actions, [&](const auto& action) {
        return action && IsBy(*action, playerId, deckId) && HistoryReading::ActOf(*action) == GameServer::eAct::Avoid;
    });
}

GameServer::eSide TurnState::GetTurnSide(int playerId, int deckId, int turn) const {
    const BattleUnit* unit = m_battle.units.GetUnit(playerId, deckId);
    if (!unit) return GameServer::eSide::Unknown;
    BattleUtil::eCorps corps = unit->corps;
    // Only towers change sides; other units keep the side of their corps.
    if (unit->UnitType != eUnitType::Tower) return BattleUtil::GetSide(corps);
    // Transfers are followed from turn 1 on, and the last one up to `turn` decides the side.
    for (int t = 1; t <= turn && t < std::ssize(m_battle.turnHistories); ++t) {
        if (!m_battle.turnHistories[t]) continue;
        for (const auto& action : m_battle.turnHistories[t]->actions) {
            if (!HistoryReading::HasResults(action) || HistoryReading::ActOf(*action) != GameServer::eAct::Transfer)
                continue;
            for (const RDHTypes::ActResult& result : *action->results) {
                if (HistoryReading::IsOn(result, playerId, deckId))
                    corps = static_cast<BattleUtil::eCorps>(action->act->actParam);
            }
        }
    }
    return BattleUtil::GetSide(corps);
}

// An unknown unit gives kNoCell, and a turn without history gives the live cell. Otherwise the
// walked track sets the cell and charges then move it on.
GridCell TurnState::GetTurnPos(int playerId, int deckId, int turn, int i) const {
    const BattleUnit* unit = m_battle.units.GetUnit(playerId, deckId);
    if (!unit) return kNoCell;
    const TurnHistory* history = History(turn);
    if (!history) return unit->GetGridPos();

    // The end of the unit's last track is taken from the whole turn, whatever i is; i limits only
    // the charges below.
    std::optional<GridCell> pos;
    for (const auto& action : history->actions) {
        if (action && IsBy(*action, playerId, deckId) && !action->tracks.empty())
            pos = GridCell(action->tracks.back().x, action->tracks.back().y);
    }
    if (!pos) {
        const RDHTypes::BattleUnitData* start = StartEntry(*history, playerId, deckId);
        pos = start ? GridCell(start->x, start->y) : unit->GetGridPos();
    }
    const int count = static_cast<int>(history->actions.size());
    if (i == -1) i = count;
    for (int j = 0; j < i && j < count; ++j) {
        const auto& action = history->actions[j];
        if (!HistoryReading::HasResults(action) || !IsBy(*action, playerId, deckId) ||
            HistoryReading::ActOf(*action) != GameServer::eAct::Skill)
            continue;
        const auto skill = BattleSkillParam::GetByIntelligence(action->act->actParam, unit->intelligence);
        const auto& track = action->act->actTrack;
        // A charge ends where its track ends. A charge that found no landing has a track ending at
        // its start, so it leaves the unit in place.
        if (skill && skill->IsCharge() && track && !track->empty()) pos = GridCell(track->back().x, track->back().y);
    }
    return *pos;
}

// Follows job-changing skills through the turn. The last one that hit the unit decides.
CardParam::eJobType TurnState::GetTurnJob(int playerId, int deckId, int turn) const {
    const BattleUnit* unit = m_battle.units.GetUnit(playerId, deckId);
    if (!unit) return CardParam::eJobType::eInvalid;
    const TurnHistory* history = History(turn);
    if (!history) return unit->jobType;
    const RDHTypes::BattleUnitData* start = StartEntry(*history, playerId, deckId);
    const auto startJob = start ? static_cast<CardParam::eJobType>(start->job_type) : unit->jobType;
    const int firstCard = start && !start->deck_cards.empty() ? start->deck_cards[0].cardId
                          : unit->deckCards.empty()           ? 0
                                                              : unit->deckCards[0].cardId;
    CardParam::eJobType job = startJob;
    for (const auto& action : history->actions) {
        if (!HistoryReading::HasResults(action) || HistoryReading::ActOf(*action) != GameServer::eAct::Skill) continue;
        const BattleSkillParam::Ptr skill = SkillOf(*action);
        if (!skill || skill->m_Type != BattleSkillParam::eSkillType::Other ||
            skill->m_ChangeJob == CardParam::eJobType::eInvalid)
            continue;
        const bool changed = std::ranges::any_of(*action->results, [&](const RDHTypes::ActResult& result) {
            return HistoryReading::IsOn(result, playerId, deckId) && result.damage != BattleUtil::AVOID_SKILL_DMG;
        });
        if (!changed) continue;
        // The comparison is with the job at the start of the turn, not with the latest one. A
        // skill that changes to that same job turns the unit back to the job of its first card
        // instead.
        if (startJob != skill->m_ChangeJob) {
            job = skill->m_ChangeJob;
        } else {
            const auto card = CardParam::Get(firstCard);
            job = card ? card->m_JobType : startJob;
        }
    }
    return job;
}

int TurnState::GetTurnReviveGearFlg(int playerId, int deckId, int turn) const {
    const BattleUnit* unit = m_battle.units.GetUnit(playerId, deckId);
    if (!unit) return 0;
    const auto gear = unit->Gear();
    if (!gear || gear->m_Revive == 0) return 0;
    const TurnHistory* history = History(turn);
    // Without a history the gear counts as unused, and having a revive effect is enough for 1.
    if (!history) return gear->m_Revive > 0 ? 1 : 0;
    const RDHTypes::BattleUnitData* start = StartEntry(*history, playerId, deckId);
    const int flag = start ? start->revive_gear_flg : unit->reviveGearFlg;
    if (flag == 0) return 0;
    for (const auto& action : history->actions) {
        if (!HistoryReading::HasResults(action) || HistoryReading::ActOf(*action) != GameServer::eAct::Revive) continue;
        const bool onThis = std::ranges::any_of(
            *action->results, [&](const RDHTypes::ActResult& r) { return HistoryReading::IsOn(r, playerId, deckId); });
        // A revival in this turn uses up the gear, unless the unit's live status still has a
        // revive effect, in which case the flag stays.
        if (onThis && unit->GetStatusChange().revive == 0) return 0;
    }
    return flag;
}

// The battle's own queries, which the unit rules ask.

int Battle::GetTurnHP(int playerId, int deckId, int turn, int i, bool beforeRecovery) const {
    // A TurnState is built for each query, so the answer reflects the histories as they stand at
    // the call, including a turn whose actions are still being settled.
    return TurnState(*this).GetTurnHP(playerId, deckId, turn, i, beforeRecovery);
}

GridCell Battle::GetTurnPos(int playerId, int deckId, int turn, int i) const {
    return TurnState(*this).GetTurnPos(playerId, deckId, turn, i);
}

RDHTypes::StatusChange Battle::GetTurnStatusChange(int playerId, int deckId, int turn, int i) const {
    return TurnState(*this).GetTurnStatusChange(playerId, deckId, turn, i);
}

}  // namespace tw

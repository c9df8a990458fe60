// A unit's status and records at a turn and action, and its status for a new turn.
#include <algorithm>

#include "game/master/BattleSkillEffects.h"
#include "game/master/CitySkillParam.h"
#include "game/rules/Battle.h"
#include "game/rules/turn/HistoryReading.h"
#include "game/rules/turn/TurnState.h"

namespace tw {

using V = BattleSkillParam::eValueType;
using Records = TurnState::Records;
using ValueTypes = StatusArithmetic::ValueTypes;

namespace {

// Records written for a lord's skill carry this in place of a unit's deck, and the checks on
// `deck_id` below recognise them by it.
constexpr int kLordDeck = CitySkillParam_Battle::LORD_DECK_ID;

// False when the result has no status at all, so a caller may dereference `statusChange` once this
// has returned true.
bool Updates(const RDHTypes::ActResult& result) {
    return result.statusChange && result.statusChange->update == 1;
}

// Judges a skill that lands on the unit; what the unit does itself is judged by BreaksHiding.
bool EndsHiding(const BattleSkillParam::Element& skill) {
    return skill.DealsDamage() || skill.m_IncCngCancel != 0;
}

// Drops all records of the kind, whoever caused them, so no duplicate stays behind to bring the
// effect back at the rebuild.
void RemoveKind(Records& records, V kind) {
    std::erase_if(records,
                  [&](const RDHTypes::StatusChangeRecord& r) { return r.changeType == static_cast<int>(kind); });
}

// Points into the stored result, or is null when it has no list, so it must not be kept longer
// than the history.
const Records* SuccessesOf(const RDHTypes::ActResult& result) {
    return result.statusChangeRecord ? &*result.statusChangeRecord : nullptr;
}

/// The roulette's outcomes in the order in which the first one set counts.
constexpr int RDHTypes::StatusChange::*kRouletteFlags[] = {
    &RDHTypes::StatusChange::seal_skill, &RDHTypes::StatusChange::disable_counter,
    &RDHTypes::StatusChange::disable_attack, &RDHTypes::StatusChange::deadly_blow,
    &RDHTypes::StatusChange::disable_recovery};

// Runs parallel to `kCounterKinds`: CalcCurrentStatus finds a kind's position there and uses it as
// the index here. PDisAttack, at position 2, leads to `prevent_disable_attack`. Add to both tables
// at the same place or the wrong count is lowered.
constexpr int RDHTypes::StatusChange::*kCounters[] = {
    &RDHTypes::StatusChange::prevent_seal_skill, &RDHTypes::StatusChange::prevent_disable_counter,
    &RDHTypes::StatusChange::prevent_disable_attack, &RDHTypes::StatusChange::prevent_deadly_blow,
    &RDHTypes::StatusChange::prevent_poison};
constexpr V kCounterKinds[] = {V::PSealSkill, V::PDisCounter, V::PDisAttack, V::PDeadlyBlow, V::PPoison};

/// Protections whose fall marks the switch that they blocked.
constexpr std::pair<int RDHTypes::StatusChange::*, V> kBlocking[] = {
    {&RDHTypes::StatusChange::prevent_seal_skill, V::SealSkill},
    {&RDHTypes::StatusChange::prevent_disable_counter, V::DisCounter},
    {&RDHTypes::StatusChange::prevent_disable_attack, V::DisAttack},
    {&RDHTypes::StatusChange::prevent_poison, V::Poison},
};

/// Whether an action by the unit itself ends its hiding.
bool BreaksHiding(const RDHTypes::BattleHistory& action, const BattleSkillParam::Element* ownSkill, int playerId,
                  int deckId) {
    using GameServer::eAct;
    switch (HistoryReading::ActOf(action)) {
        case eAct::Skill: {
            // A skill that cannot be found is treated like one that does not hide, so it ends the
            // hiding.
            if (!ownSkill || !ownSkill->Inflicts(BattleSkillParam::eStateChange::Incubation)) return true;
            // A hiding skill spares its user only if it took on the user too. When it updated
            // other units alone, the user comes out of hiding.
            return !std::ranges::any_of(*action.results, [&](const RDHTypes::ActResult& r) {
                return HistoryReading::IsOn(r, playerId, deckId) && Updates(r);
            });
        }
        case eAct::Attack:
        case eAct::RangeAttack: return true;
        // Poison leaves the unit hidden while it has soldiers: a `remainHp` of 1 keeps the hiding,
        // 0 ends it.
        case eAct::Poison: return action.results->front().remainHp < 1;
        default: return false;
    }
}

/// The record lines of one skill result, brought in line with the running status as the replay changes it.
struct SkillRecords {
    // The references and the pointer borrow from the replay and the history, so changes to
    // `running` and `active` land in the caller's Replay and this object must not outlive the call
    // that built it.
    const StatusArithmetic& status;
    const BattleSkillParam::Element& skill;
    int user, deck, index;
    const Records* successes;
    RDHTypes::StatusChange& running;
    Records& active;

    // Hands over `running` as it stands at this moment, so the new status has to be assigned
    // before this is called.
    void Keep(bool add, const ValueTypes* prevented = nullptr) const {
        status.calcStatusChangeRecord(&skill, running, user, deck, index, active, successes, add, nullptr, prevented);
    }
};

/// A roulette's outcome counts only when it sealed or disabled something.
void ApplyRoulette(const SkillRecords& records, const RDHTypes::StatusChange& k, bool damages) {
    // `deadly_blow` is not among the tests: a result with that flag alone returns here and leaves
    // the status and records as they were.
    if (k.seal_skill != 1 && k.disable_counter != 1 && k.disable_attack != 1 && k.disable_recovery != 1) return;
    RDHTypes::StatusChange& running = records.running;
    // The status comes first, because the record calculation on the next line is given the changed
    // one.
    running = StatusArithmetic::AdjustRouletteStatusChange(k, running);
    StatusArithmetic::calcRoulletteStatusChangeRecord(k, running, records.skill, records.user, records.deck,
                                                      records.index, records.active);
    // For a damaging skill the remaining protection is taken from the stored result instead of
    // being worked out, and it must be in place before the records are brought in line.
    if (damages) running.prevent_deadly_blow = k.prevent_deadly_blow;
    records.Keep(true);
}

/// A lasting skill that took: its change is worked out again once for each time that it was thrown back, or once;
/// the protections that it spent leave their counts, and those that fell mark what they blocked.
void ApplyLasting(const SkillRecords& records, const BattleUnit& unit, const RDHTypes::StatusChange& k, bool cancels,
                  bool damages, Records& ended) {
    const BattleSkillParam::Element& skill = records.skill;
    RDHTypes::StatusChange& running = records.running;
    // A `reflect_num` of 3 gives three rounds; 0 or 1 gives one.
    const int times = k.reflect_num >= 1 ? k.reflect_num : 1;
    for (int n = 0; n < times; ++n) {
        // Needs `running` as it was before this round, so it stands ahead of everything that
        // changes it.
        StatusArithmetic::CalcStatusChangeRecordCount(running, k, ended, records.active, V::None);
        // Protections are used up here only by a skill that was not thrown back.
        if (k.reflect_num == 0) StatusArithmetic::RemovePreventCount(skill, running);
        ValueTypes prevented;
        RDHTypes::StatusChange next;
        if (cancels) {
            // A cancelling skill takes two passes. The first pass's status goes to the records
            // with `add` false; the second starts from what the first left, so the two cannot be
            // swapped or merged.
            running = records.status.AdjustStatusChange(running, skill, unit, false, V::None, true, records.successes);
            records.Keep(false);
            next = records.status.AdjustStatusChange(running, skill, unit, true, V::None, false, records.successes);
        } else {
            next = records.status.AdjustStatusChange(running, skill, unit, true, V::None, false, records.successes);
            // Compares the status before and after, so it has to run before `running` is replaced.
            // Any drop counts, not just one to zero: `prevent_poison` going from 2 to 1 puts
            // Poison on the list.
            for (auto [counter, kind] : kBlocking) {
                if (next.*counter < running.*counter) prevented.push_back(kind);
            }
        }
        running = next;
        if (damages) running.prevent_deadly_blow = k.prevent_deadly_blow;
        // For a cancelling skill the `prevented` list is passed empty, since the comparison is
        // made in the other branch.
        records.Keep(true, &prevented);
    }
}

}  // namespace

// An `i` of 3 replays actions 0 to 2, and one beyond the end stops at the last action. For an `i`
// below 1 the live status comes back unchanged, and for an unknown unit a default one.
RDHTypes::StatusChange TurnState::GetTurnStatusChange(int playerId, int deckId, int turn, int i) const {
    const BattleUnit* unit = m_battle.units.GetUnit(playerId, deckId);
    if (!unit) return {};
    // The replay overwrites this status action by action, so it works on a copy and leaves the
    // unit's own alone.
    StatusChange status = BattleUtil::CloneStatusChange(unit->GetStatusChange());
    const TurnHistory* history = History(turn);
    if (!history || i < 1) return status;
    for (int j = 0; j < i && j < std::ssize(history->actions); ++j)
        AdvanceStatus(status, history->actions[j], playerId, deckId);
    return status;
}

// An attack or an ordinary skill stores the whole resulting status, so the old one is replaced,
// not added to. A roulette is merged field by field. Other acts can change nothing but the hiding.
void TurnState::AdvanceStatus(StatusChange& status, const std::shared_ptr<RDHTypes::BattleHistory>& action,
                              int playerId, int deckId) const {
    using GameServer::eAct;
    if (!HistoryReading::HasResults(action)) return;
    const eAct act = HistoryReading::ActOf(*action);
    const BattleSkillParam::Ptr skill = act == eAct::Skill ? SkillOf(*action) : nullptr;
    const bool byThis = action->playerId == playerId && action->deckId == deckId;
    // Worked out here but applied after the loop, because a status copied from a result may still
    // show the unit as hidden.
    const bool brk = byThis && BreaksHiding(*action, skill.get(), playerId, deckId);

    for (const RDHTypes::ActResult& result : *action->results) {
        if (!HistoryReading::IsOn(result, playerId, deckId)) continue;
        if (act == eAct::Attack || act == eAct::RangeAttack) {
            // A result without an update does not end the search; a later one on the same unit may
            // still carry the new status.
            if (!Updates(result)) continue;
            status = BattleUtil::CloneStatusChange(*result.statusChange);
            break;
        }
        if (act != eAct::Skill || !skill) continue;
        if (skill->m_SPMultiAtkID == BattleSkillParam::eSPMultiAtkID::Roulette) {
            // One side of the conditional is a temporary, so the result is one too, and binding it
            // to a const reference keeps it alive to the end of this block.
            const StatusChange& r = result.statusChange ? *result.statusChange : StatusChange{};
            if (std::ranges::any_of(kRouletteFlags, [&](auto flag) { return r.*flag == 1; })) {
                // The four protections are taken over as soon as any outcome is set, even when
                // `update` is not 1; the outcome itself needs the update.
                status.prevent_seal_skill = r.prevent_seal_skill;
                status.prevent_disable_counter = r.prevent_disable_counter;
                status.prevent_deadly_blow = r.prevent_deadly_blow;
                status.prevent_disable_attack = r.prevent_disable_attack;
                if (r.update == 1) {
                    // Cannot come up empty, since the enclosing test has just found a set flag.
                    // With both `seal_skill` and `disable_attack` at 1, the earlier entry wins and
                    // only `seal_skill` is set.
                    const auto first = std::ranges::find_if(kRouletteFlags, [&](auto flag) { return r.*flag == 1; });
                    status.** first = 1;
                }
            }
        } else {
            if (!Updates(result)) continue;
            status = BattleUtil::CloneStatusChange(*result.statusChange);
        }
        // Comes after the copy, which could otherwise put the hiding back. A roulette gets here
        // even when none of its flags was set.
        if (status.incubation == 1 && EndsHiding(*skill)) status.incubation = 0;
        // One result per action counts: the first that was not skipped above.
        break;
    }
    // Last of all, so that the unit's own action wins over whatever the stored status says.
    if (status.incubation == 1 && brk) status.incubation = 0;
}

// Only skills are replayed here. With `i` below 1, or without a history, the live records come
// back as they are; an unknown unit gives an empty list.
Records TurnState::GetTurnStatusChangeRecord(int playerId, int deckId, int turn, int i) const {
    const BattleUnit* unit = m_battle.units.GetUnit(playerId, deckId);
    if (!unit) return {};
    Records records = unit->statusChangeRecord;
    const TurnHistory* history = History(turn);
    if (!history || i < 1) return records;
    for (int j = 0; j < i && j < std::ssize(history->actions); ++j) {
        const auto& action = history->actions[j];
        if (!HistoryReading::HasResults(action) || HistoryReading::ActOf(*action) != GameServer::eAct::Skill) continue;
        const BattleSkillParam::Ptr skill = SkillOf(*action);
        if (!skill) continue;
        // Takes the first updating result on the unit; further ones in the same action add
        // nothing.
        const auto hit = std::ranges::find_if(*action->results, [&](const RDHTypes::ActResult& r) {
            return HistoryReading::IsOn(r, playerId, deckId) && Updates(r);
        });
        if (hit == action->results->end()) continue;
        // Works from the status stored with the result, where ReplayTurn uses its own running
        // status.
        m_status.calcStatusChangeRecord(skill.get(), *hit->statusChange, action->playerId, action->deckId,
                                        SkillIndexOf(*action), records, SuccessesOf(*hit), true, nullptr, nullptr);
    }
    return records;
}

// Sums the points of the skills that reached the unit: -2 and +1 make -1 and give true, while -1
// and +1 make 0 and give false.
bool TurnState::IsTurnDownSkillTurn(int playerId, int deckId, int turn, int i) const {
    const TurnHistory* history = History(turn);
    if (!history || i < 1) return false;
    int sum = 0;
    for (int j = 0; j < i && j < std::ssize(history->actions); ++j) {
        const auto& action = history->actions[j];
        if (!HistoryReading::HasResults(action) || HistoryReading::ActOf(*action) != GameServer::eAct::Skill) continue;
        const BattleSkillParam::Ptr skill = SkillOf(*action);
        if (!skill) continue;
        for (const RDHTypes::ActResult& result : *action->results) {
            // There is no break, so a skill with two results on the unit counts twice. An avoided
            // one counts for nothing.
            if (HistoryReading::IsOn(result, playerId, deckId) && result.damage != BattleUtil::AVOID_SKILL_DMG)
                sum += skill->m_EffectSkillPoint;
        }
    }
    return sum < 0;
}

// ---- The status for a new turn ----

struct TurnState::Replay {
    // What the steps of one replay share: CarryOver fills it from the start of the turn,
    // ReplayTurn changes it, and CalcCurrentStatus reads it to rebuild the new status.
    StatusChange running;
    // `active` holds what goes on into the new turn. `ended` holds what ran out, kept because its
    // remaining counts must still be taken off.
    Records active, ended;
    // Set once a skill with an `m_ChangeTurn` has taken; `ended` is then ignored at the end.
    bool durationsChanged = false;
};

void TurnState::CarryOver(const BattleUnit& unit, const TurnHistory& history, StatusChange& running, Records& active,
                          Records& ended) const {
    const RDHTypes::BattleUnitData* start = nullptr;
    // Runs through to the end, so the last entry counts if a unit is listed twice.
    for (const RDHTypes::BattleUnitData& entry : history.initial_units) {
        if (entry.playerId == unit.userID && entry.deck_id == unit.deckID) start = &entry;
    }
    // A unit missing from the turn's opening list starts the replay with a default status and no
    // records.
    if (!start) return;
    running = BattleUtil::CloneStatusChange(start->statusChange ? *start->statusChange : StatusChange{});
    const bool ownSide = unit.corps == m_battle.settings.ownCorps;
    for (const RDHTypes::StatusChangeRecord& old : start->statusChangeRecord) {
        RDHTypes::StatusChangeRecord moved = old;
        // Never goes below 1. A record with 3 turns left goes on with 2, one with 2 goes on with
        // 1, and one with 1 moves to `ended`.
        moved.turn = old.turn < 2 ? 1 : old.turn - 1;
        // Gear has no skill to look up, and its `pt` of 0 keeps it out of the subtraction of ended
        // counts in CalcCurrentStatus.
        if (old.gear_id >= 1) {
            moved.pt = 0;
            moved.skill_id = 0;
        } else {
            const BattleSkillParam::Ptr skill = m_battle.GetRecordSkill(unit, old);
            // A record whose skill cannot be found goes into neither list.
            if (!skill) continue;
            // An own-side lord's record keeps its stored id, because
            // IsEffectableCityBattleSkillChange compares that id with the battle's skill.
            moved.skill_id = old.deck_id == kLordDeck && ownSide && old.skill_id >= 1 ? old.skill_id : skill->m_ID;
        }
        (old.turn >= 2 ? active : ended).push_back(moved);
    }
}

void TurnState::ApplySkillResult(const BattleUnit& unit, const RDHTypes::BattleHistory& action,
                                 const RDHTypes::ActResult& result, bool missed, Replay& replay) const {
    const BattleSkillParam::Ptr skill = SkillOf(action);
    if (!skill || !result.statusChange) return;
    const StatusChange& k = *result.statusChange;
    const SkillRecords records{.status = m_status,
                               .skill = *skill,
                               .user = action.playerId,
                               .deck = action.deckId,
                               .index = SkillIndexOf(action),
                               .successes = SuccessesOf(result),
                               .running = replay.running,
                               .active = replay.active};
    StatusChange& running = replay.running;
    const bool damages = skill->m_DamageRate > 0;
    // The roulette has its own path and returns before the hiding test at the end of this method.
    if (skill->m_SPMultiAtkID == BattleSkillParam::eSPMultiAtkID::Roulette) return ApplyRoulette(records, k, damages);

    if (k.update == 1 && result.damage != BattleUtil::AVOID_SKILL_DMG) {
        // Cleared before the change is worked out, so that the calculation starts from a unit no
        // longer hidden.
        if (skill->DealsDamage()) running.incubation = 0;
        const bool cancels = BattleSkillParam::IsChangeCancelSkill(*skill);
        if (skill->m_Turn > 0 || cancels || BattleSkillParam::IsReducePreventSkill(*skill) ||
            skill->m_ChangeTurn != 0) {
            // Durations are changed before the skill's own records join `active`, so these are not
            // in the list that it works on.
            if (skill->m_ChangeTurn != 0) {
                bool recalc = false;
                m_status.CalcChangeRecordSkillTurn(unit, *skill, replay.ended, running, replay.active, recalc);
                replay.durationsChanged = true;
            }
            ApplyLasting(records, unit, k, cancels, damages, replay.ended);
        } else if (damages) {
            running.prevent_deadly_blow = k.prevent_deadly_blow;
            records.Keep(true);
        } else if (skill->m_PDamageRate > 0) {
            // The running status stays as it is here; only the records are brought in line.
            records.Keep(true);
        }
    }

    // Also reached by results that the block above passed over, so a damaging skill can end the
    // hiding without an update. A miss leaves the unit hidden.
    if (!missed && running.incubation == 1 && EndsHiding(*skill)) {
        if (damages) running.prevent_deadly_blow = k.prevent_deadly_blow;
        running.incubation = 0;
        records.Keep(true);
    }
}

void TurnState::ReplayTurn(const BattleUnit& unit, const TurnHistory& history, Replay& replay) const {
    using GameServer::eAct;
    const int playerId = unit.userID, deckId = unit.deckID;
    for (const auto& action : history.actions) {
        if (!HistoryReading::HasResults(action)) continue;
        const eAct act = HistoryReading::ActOf(*action);
        const bool byThis = action->playerId == playerId && action->deckId == deckId;
        const BattleSkillParam::Ptr skill = act == eAct::Skill ? SkillOf(*action) : nullptr;
        const bool brk = byThis && BreaksHiding(*action, skill.get(), playerId, deckId);
        const auto onThis = [&](const RDHTypes::ActResult& r) { return HistoryReading::IsOn(r, playerId, deckId); };

        // When a hidden unit hides itself again, the old hiding and its records go first, so that
        // the new one replaces them and does not stand beside them.
        const bool keepsHiding = byThis && skill && skill->Inflicts(BattleSkillParam::eStateChange::Incubation);
        if (keepsHiding && replay.running.incubation == 1 &&
            std::ranges::any_of(*action->results,
                                [&](const RDHTypes::ActResult& r) { return onThis(r) && Updates(r); })) {
            replay.running.incubation = 0;
            RemoveKind(replay.active, V::Incubation);
        }
        // Looked up over the whole action in advance: a single miss on the unit holds for all of
        // the action's results on it.
        const bool missed = std::ranges::any_of(*action->results, [&](const RDHTypes::ActResult& r) {
            return onThis(r) && r.damage == BattleUtil::MISS_DAMAGE;
        });

        for (const RDHTypes::ActResult& result : *action->results) {
            if (!onThis(result) || !result.statusChange) continue;
            if (act == eAct::Attack || act == eAct::RangeAttack) {
                // An attack changes the status here only through the attacker's gear, and the kind
                // of change is read from the first stored record. Without records or gear there is
                // nothing to apply.
                if (!result.statusChangeRecord || result.statusChangeRecord->empty()) continue;
                const BattleUnit* actor = m_battle.units.GetUnit(action->playerId, action->deckId);
                const auto gear = actor ? actor->Gear() : nullptr;
                if (!gear) continue;
                const auto type = static_cast<V>(result.statusChangeRecord->front().changeType);
                replay.running = StatusArithmetic::AdjustGearStatusChange(*gear, replay.running, type);
                m_status.calcStatusChangeRecord(nullptr, replay.running, action->playerId, action->deckId, 0,
                                                replay.active, SuccessesOf(result), true, gear.get(), nullptr);
            } else if (act == eAct::Revive) {
                // The flag and the records go together; a record left behind would give the effect
                // back when the status is rebuilt.
                replay.running.revive = 0;
                RemoveKind(replay.active, V::Revive);
            } else if (act == eAct::Skill) {
                ApplySkillResult(unit, *action, result, missed, replay);
            }
        }
        // Waits until all results are applied, since one of them may have set the hiding again.
        if (replay.running.incubation == 1 && brk) {
            replay.running.incubation = 0;
            RemoveKind(replay.active, V::Incubation);
        }
    }
}

// From the second turn on, CarryOver and ReplayTurn run in that order and the new status is
// rebuilt from the records that are left. On the first turn only the lords' skills are applied and
// the returned status stays at its defaults. `skill_point` is touched on the first turn alone.
RDHTypes::StatusChange TurnState::CalcCurrentStatus(int playerId, int deckId, Records& newSCRecord, StatusChange& newSC,
                                                    int& skill_point) const {
    const BattleUnit* unit = m_battle.units.GetUnit(playerId, deckId);
    Replay replay;
    newSCRecord.clear();
    // An unknown unit leaves `newSC` and `skill_point` as the caller passed them; only the records
    // are emptied.
    if (!unit) return replay.running;
    const int turnCount = m_battle.turnCount;
    if (turnCount >= 2) {
        if (const TurnHistory* history = History(turnCount - 1)) {
            CarryOver(*unit, *history, replay.running, replay.active, replay.ended);
            newSC = {};
            ReplayTurn(*unit, *history, replay);

            StatusChange rebuilt;
            // Starts from a default status, so an effect lives on only through a record. Each
            // record is applied for its own `changeType` alone, even if its skill has several
            // effects.
            for (const RDHTypes::StatusChangeRecord& record : replay.active) {
                if (record.gear_id >= 1) {
                    if (const auto gear = GearParam::Get(record.gear_id))
                        rebuilt =
                            StatusArithmetic::AdjustGearStatusChange(*gear, rebuilt, static_cast<V>(record.changeType));
                } else if (const BattleSkillParam::Ptr skill = m_battle.GetRecordSkill(*unit, record)) {
                    rebuilt = m_status.AdjustStatusChange(rebuilt, *skill, *unit, false,
                                                          static_cast<V>(record.changeType), false, nullptr);
                }
            }
            newSC = rebuilt;
            // The rebuild gives protections at full strength, but the replay knows what was spent.
            // If the records give 3 and the running status has 1 left, the new status gets 1.
            for (int StatusChange::*counter : kCounters) {
                if (rebuilt.*counter >= 1) newSC.*counter = replay.running.*counter;
            }
            if (replay.durationsChanged) replay.ended.clear();
            for (const RDHTypes::StatusChangeRecord& ended : replay.ended) {
                const auto kind = std::ranges::find(kCounterKinds, static_cast<V>(ended.changeType));
                // Skips kinds that are not counted and records with nothing left to take off.
                if (kind == std::end(kCounterKinds) || ended.pt <= 0) continue;
                int& counter = newSC.*kCounters[kind - std::begin(kCounterKinds)];
                // Takes off the share of a protection that ran out: 3 less an ended 2 leaves 1,
                // and 1 less 2 stops at 0.
                counter = std::max(counter - static_cast<int>(ended.pt), 0);
            }
        }
    } else if (turnCount == 1) {
        ApplyLordSkills(*unit, newSC, replay.active, skill_point);
    }
    // The move empties `active`, so it must come after the rebuild has read it.
    newSCRecord = std::move(replay.active);
    return replay.running;
}

// The town's lord goes first and the battle's lord builds on the status and records that he left.
// The row starts at null for each of them, so one lord's skill cannot pass over to the other.
void TurnState::ApplyLordSkills(const BattleUnit& unit, StatusChange& newSC, Records& active, int& skill_point) const {
    for (bool town : {true, false}) {
        std::shared_ptr<const CityBattleSkillRow> row;
        if (!IsEffectableCityBattleSkillChange(unit, town, newSC, active, row)) continue;
        const BattleSkillParam::Ptr skill = BattleSkillParam::GetElemFromCBattleSkillParam(row.get(), true);
        if (skill) SetCityBattleSkillParamChange(unit, *skill, town, row->m_ID, newSC, active, skill_point);
    }
}

bool TurnState::IsEffectableCityBattleSkillChange(const BattleUnit& player, bool townCommander, StatusChange& newSC,
                                                  Records& record_list,
                                                  std::shared_ptr<const CityBattleSkillRow>& c_skill) const {
    const BattleSettings& settings = m_battle.settings;
    const int battleSkill = settings.currentCPUBattle ? settings.currentCPUBattle->m_CitySkillID : -1;
    // A lord's skill already on record is not applied again: the live status and the record are
    // handed back and the answer is false. For the town's lord any lord's record will do; for the
    // battle's lord the id must match.
    for (const RDHTypes::StatusChangeRecord& record : player.statusChangeRecord) {
        if (record.deck_id != kLordDeck || !(townCommander || record.skill_id == battleSkill)) continue;
        newSC = player.GetStatusChange();
        record_list.push_back(record);
        return false;
    }
    const bool enemy = player.corps != settings.ownCorps;
    if (!settings.vsCPU) {
        // Between players each unit takes the lord of its own player's town, as the server listed him, when his skill
        // is not one for battles against the computer only; such a battle has no town skill of its own.
        if (!townCommander) return false;
        c_skill = m_battle.TownLordSkillOf(player.userID);
        if (c_skill && CitySkillParam_Battle::IsSkillCPUOnly(*c_skill)) return false;
    } else if (townCommander && enemy) {
        c_skill = CitySkillParam_Battle::Get(player.enemyCitySkillID);
    } else if (townCommander && player.isAllied) {
        if (settings.helperLord) {
            // With no helper's lord, or one without a skill, `c_skill` keeps the caller's value;
            // ApplyLordSkills passes null, which ends in false below.
            if (auto lent = BattleUtil::GetCityBattleSkill(*settings.helperLord)) c_skill = std::move(lent);
        }
    } else if (townCommander) {
        // A `consecutiveWinNum` above 0 shuts out the town's skill even when one is set.
        if (!settings.citySkillParam || settings.consecutiveWinNum > 0) return false;
        c_skill = settings.citySkillParam;
    } else if (!enemy) {
        // -1 is the value set above for a battle without a computer opponent's entry.
        if (battleSkill == -1) return false;
        c_skill = CitySkillParam_Battle::Get(battleSkill);
    }
    // Catches lookups that found nothing, and enemy units asked about the battle's lord, for whom
    // no branch above sets a skill.
    if (!c_skill) return false;

    const auto job = static_cast<int>(player.TableJob());
    // The condition has one bit per job. With 5, binary 101, jobs 0 and 2 qualify and job 1 does
    // not. A building with a job below 1 skips the test.
    if (!player.IsBuilding() ? !(c_skill->m_TargetCondition >> job & 1)
                             : job >= 1 && !(c_skill->m_TargetCondition >> job & 1))
        return false;
    return BattleUtil::isClanRestrictionAvailable(c_skill->m_ClanRestriction, player.clan);
}

void TurnState::SetCityBattleSkillParamChange(const BattleUnit& player, const BattleSkillParam::Element& elem,
                                              bool townCommander, int skill_id, StatusChange& newSC,
                                              Records& record_list, int& skill_point) const {
    // The skill is applied in full first; `c` then shows what came of it and `v` what the skill
    // itself brings. The steps below compare the two.
    newSC = m_status.AdjustStatusChange(newSC, elem, player, true, V::None, false, nullptr);
    const auto v = GetValueTypesByElem(elem);
    auto c = BattleSkillParam::GetValueTypesByStatusChange(newSC);
    const BattleSkillParam::Ptr own = player.GetBattleSkill(0);
    const bool onlyThis = GetCnt_StatusChange(elem, false, 50) < 1 && GetCnt_ChangeToleranceSkill(elem) < 1;
    // True when a change of range would do nothing: there is no skill of its own, it reaches
    // everything already, or it stands at the limit in the direction of the change. The null test
    // comes first because the later ones dereference `own`.
    const bool idleRange = !own || BattleSkillParam::AreaType(own->m_AreaID) == BattleSkillParam::eArea::All ||
                           (v[V::SkillRange] > 0 && player.skillRange(*own) == BattleUtil::SKILL_RANGE_MAX) ||
                           (v[V::SkillRange] < 0 && player.skillRange(*own) <= BattleUtil::SKILL_RANGE_MIN);
    const int area = own ? player.skillAreaID(*own) : 0;
    const int areaChange = static_cast<int>(v[V::SkillArea]);
    // Growth is idle when the last two digits of the area id are at the maximum, shrinking when
    // the calculation returns the same id.
    const bool idleArea = !own || (areaChange > 0 && area % 100 == BattleUtil::SKILL_AREA_MAX) ||
                          (areaChange < 0 && BattleSkillParam::CalcSkillAreaID(area, areaChange) == area);
    // Both the table and the status are zeroed, so that the loop below also drops the records and
    // the two stay in agreement.
    if (onlyThis && idleRange) {
        c[V::SkillRange] = 0;
        newSC.skill_range = 0;
    }
    if (onlyThis && idleArea) {
        c[V::SkillArea] = 0;
        newSC.skill_area = 0;
    }
    for (int x = 0; x < BattleSkillParam::kValueTypeCount; ++x) {
        const auto kind = static_cast<V>(x);
        // A kind that ends at 0 loses its earlier records as well, and the lord's skill adds none
        // for it.
        if (c[kind] == 0) {
            RemoveKind(record_list, kind);
        } else if (v[kind] != 0) {
            // Between players the record names the unit's own player, whose lord it is.
            const int user = m_battle.settings.vsCPU ? m_battle.settings.playerID : player.userID;
            // The town's lord is recorded with 0 in place of the skill id, the battle's lord with
            // the real one.
            record_list.push_back(
                StatusArithmetic::CreateSCRecord(user, kLordDeck, elem.m_Turn, kind, 0, townCommander ? 0 : skill_id, 0,
                                                 static_cast<float>(GetCnt_PreventCount(kind, elem))));
        }
    }
    if (elem.m_EffectSkillPoint != 0) skill_point += elem.m_EffectSkillPoint;
}

// Writes only the kinds it has something for, so the caller's initial values stay in the others.
// Before the second turn, or without a history or a stored starting status, both outputs are left
// untouched.
void TurnState::CalcCurrentStatus(int playerId, int deckId, StatusChange& newSC,
                                  RDHTypes::StatusChangeTurn& newSCTurn) const {
    if (m_battle.turnCount < 2) return;
    const TurnHistory* history = History(m_battle.turnCount - 1);
    if (!history) return;
    const RDHTypes::BattleUnitData* start = StartEntry(*history, playerId, deckId);
    if (!start || !start->statusChange) return;

    // The nineteen kinds that the counters cover, in each of the two records.
    const auto forEachKind = [](auto visit) {
        visit(&StatusChange::atk, &RDHTypes::StatusChangeTurn::atk);
        visit(&StatusChange::str, &RDHTypes::StatusChangeTurn::str);
        visit(&StatusChange::def, &RDHTypes::StatusChangeTurn::def);
        visit(&StatusChange::intll, &RDHTypes::StatusChangeTurn::intll);
        visit(&StatusChange::mobility, &RDHTypes::StatusChangeTurn::mobility);
        visit(&StatusChange::range, &RDHTypes::StatusChangeTurn::range);
        visit(&StatusChange::recovery, &RDHTypes::StatusChangeTurn::recovery);
        visit(&StatusChange::horse, &RDHTypes::StatusChangeTurn::horse);
        visit(&StatusChange::gun, &RDHTypes::StatusChangeTurn::gun);
        visit(&StatusChange::spear, &RDHTypes::StatusChangeTurn::spear);
        visit(&StatusChange::archer, &RDHTypes::StatusChangeTurn::archer);
        visit(&StatusChange::skill, &RDHTypes::StatusChangeTurn::skill);
        visit(&StatusChange::ninja, &RDHTypes::StatusChangeTurn::ninja);
        visit(&StatusChange::gun_horse, &RDHTypes::StatusChangeTurn::gun_horse);
        visit(&StatusChange::head, &RDHTypes::StatusChangeTurn::head);
        visit(&StatusChange::tower, &RDHTypes::StatusChangeTurn::tower);
        visit(&StatusChange::food_warehouse, &RDHTypes::StatusChangeTurn::food_warehouse);
        visit(&StatusChange::seal_skill, &RDHTypes::StatusChangeTurn::seal_skill);
        visit(&StatusChange::disable_counter, &RDHTypes::StatusChangeTurn::disable_counter);
    };
    // A start without counters reads as all zeros, so nothing is carried over from it.
    const RDHTypes::StatusChangeTurn startTurns =
        start->statusChangeTurn ? *start->statusChangeTurn : RDHTypes::StatusChangeTurn{};
    forEachKind([&](auto value, int RDHTypes::StatusChangeTurn::*turns) {
        // A counter of 2 goes on as 1 with its value; one of 1 or 0 has run out, and neither
        // counter nor value is written.
        if (startTurns.*turns <= 1) return;
        newSCTurn.*turns = startTurns.*turns - 1;
        newSC.*value = (*start->statusChange).*value;
    });
    for (const auto& action : history->actions) {
        if (!HistoryReading::HasResults(action)) continue;
        for (const RDHTypes::ActResult& result : *action->results) {
            if (!HistoryReading::IsOn(result, playerId, deckId) || !result.statusChange) continue;
            const RDHTypes::StatusChangeTurn turns =
                result.statusChangeTurn ? *result.statusChangeTurn : RDHTypes::StatusChangeTurn{};
            forEachKind([&](auto value, int RDHTypes::StatusChangeTurn::*counter) {
                // Receiving an effect again replaces its remaining turns, whether or not `update`
                // is 1. Kinds with a value of 0 keep their counter.
                if ((*result.statusChange).*value != 0) newSCTurn.*counter = turns.*counter;
            });
            if (result.statusChange->update == 1)
                forEachKind([&](auto value, int RDHTypes::StatusChangeTurn::*) {
                    // An update replaces all the covered values, zeros included, so the last
                    // updating result of the turn decides them.
                    newSC.*value = (*result.statusChange).*value;
                });
        }
    }
}

}  // namespace tw

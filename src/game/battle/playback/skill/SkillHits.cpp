/*
 * Turns the list of results of one skill into a record for each target, with its hits, its status
 * afterwards and any reflection. MapSkillResults lists the targets first, then a ResultReader
 * takes them in order while one shared index moves through the results, and later steps work from
 * what the reader noted. During the reading the live units carry lowered protections, so their
 * saved statuses must be put back before the mapping returns. ResetTargetArray later rebuilds such
 * a record around the user who receives a reflection. The remaining functions answer single
 * questions from the history or a status.
 */
#include "game/battle/playback/skill/SkillHits.h"

#include <algorithm>
#include <array>
#include <map>

#include "game/rules/Battle.h"
#include "game/rules/BattleUtil.h"

namespace tw {
namespace {

using Skill = BattleSkillParam::Element;

/// A protection that a skill can take away, and the status count that it lowers.
struct Lowering {
    // A negative value in this field is what takes the protection away; other values have no
    // lowering effect.
    int Skill::*skill;
    int RDHTypes::StatusChange::*count;
};
// Each row must pair a skill field with the count of the same protection, since the loop that uses
// the table has no other link between them.
constexpr std::array<Lowering, 5> kLowerings{{
    {&Skill::m_PreventSealSkill, &RDHTypes::StatusChange::prevent_seal_skill},
    {&Skill::m_PreventDisCounter, &RDHTypes::StatusChange::prevent_disable_counter},
    {&Skill::m_PreventDisAttack, &RDHTypes::StatusChange::prevent_disable_attack},
    {&Skill::m_PreventDeadlyBlow, &RDHTypes::StatusChange::prevent_deadly_blow},
    {&Skill::m_PreventPoison, &RDHTypes::StatusChange::prevent_poison},
}};

/// The ailments that a roulette can land on, in the order of its slots, with the protection against each.
struct RouletteAilment {
    int RDHTypes::StatusChange::*flag;
    // Null for an ailment without a protection, so it has to be tested before it is used.
    int RDHTypes::StatusChange::*guard;
};
// The order carries meaning: the position of a row becomes part of the number at which the
// roulette stops, and the first matching row wins when a status has several flags set.
constexpr std::array<RouletteAilment, 5> kRouletteAilments{{
    {&RDHTypes::StatusChange::seal_skill, &RDHTypes::StatusChange::prevent_seal_skill},
    {&RDHTypes::StatusChange::disable_counter, &RDHTypes::StatusChange::prevent_disable_counter},
    {&RDHTypes::StatusChange::deadly_blow, &RDHTypes::StatusChange::prevent_deadly_blow},
    {&RDHTypes::StatusChange::disable_attack, &RDHTypes::StatusChange::prevent_disable_attack},
    {&RDHTypes::StatusChange::disable_recovery, nullptr},
}};
// The index of the deadly_blow row above. It must be changed together with the order of the table.
constexpr int kDeadlyBlowSlot = 2;

// A count of 3 and a skill value of -1 leave 2. A count that is already 0 stays there.
void LowerProtections(RDHTypes::StatusChange& status, const Skill& skill) {
    for (const auto [lowered, count] : kLowerings) {
        if (skill.*lowered < 0 && status.*count > 0) status.*count += skill.*lowered;
    }
}

bool InflictsRouletteAilment(const RDHTypes::StatusChange& status) {
    return std::ranges::any_of(kRouletteAilments, [&](const RouletteAilment& a) { return status.*a.flag == 1; });
}

// Compares a protection count before and after a hit: 2 to 1 gives Prevent, 1 to 0 gives
// Prevent_End. A count that was not positive, stayed the same or rose gives None.
BattleSkillParam::ePreventState PreventStateBetween(int before, int after) {
    using BattleSkillParam::ePreventState;
    if (before < 1 || after >= before) return ePreventState::None;
    return after == 0 ? ePreventState::Prevent_End : ePreventState::Prevent;
}

/// Lists the units that the results name, in result order.
std::vector<std::shared_ptr<BattleUnit>> CollectTargets(const Battle& battle,
                                                        const std::vector<RDHTypes::ActResult>& results,
                                                        bool eachResult) {
    std::vector<std::shared_ptr<BattleUnit>> targets;
    for (const RDHTypes::ActResult& result : results) {
        BattleUnit* unit = battle.units.GetUnit(result.playerId, result.deckId);
        if (!unit) continue;
        // A unit hit several times is listed once, at its first result. With eachResult set, it is
        // listed again for each result that names it.
        if (!eachResult && std::ranges::any_of(targets, [&](const auto& t) { return t.get() == unit; })) continue;
        targets.push_back(unit->shared_from_this());
    }
    return targets;
}

/// The states of deadly-blow protection, hit by hit, for a skill that can deal a deadly blow. `resultOf` names the
/// result that each hit was read from, or -1.
void MarkPreventStates(SkillHits& hits, const std::vector<RDHTypes::ActResult>& results, const Skill& skill,
                       const std::vector<std::vector<int>>& resultOf,
                       const std::vector<RDHTypes::StatusChange>& lowered) {
    const bool roulette = skill.m_SPMultiAtkID == BattleSkillParam::eSPMultiAtkID::Roulette;
    for (int j = 0; j < hits.targetNum(); ++j) {
        SkillTarget& target = hits.targets[j];
        for (size_t k = 0; k < resultOf[j].size(); ++k) {
            const int r = resultOf[j][k];
            if (r < 0 || !results[r].statusChange) continue;
            const int amount = target.multiDamage[k];
            // Roulette hits that missed or are not to be displayed used up no protection worth
            // showing, so they stay at None.
            if (roulette && (amount == BattleUtil::MISS_DAMAGE || amount == BattleUtil::UNDISP_DAMAGE)) continue;
            const RDHTypes::StatusChange& now = *results[r].statusChange;
            // The first hit has no earlier result to compare with, so it uses the status kept
            // after the skill's own lowering. Otherwise that lowering would look like a blocked
            // blow. Starting from 2, results of 1 and 0 give Prevent and then Prevent_End.
            if (k == 0) {
                if (roulette && now.deadly_blow != 1) continue;
                target.preventDeadlyBlow[0] =
                    PreventStateBetween(lowered[j].prevent_deadly_blow, now.prevent_deadly_blow);
                continue;
            }
            const int before = resultOf[j][k - 1];
            // Without a status on the previous hit there is no count to compare with, and the
            // state stays None.
            if (before < 0 || !results[before].statusChange) continue;
            target.preventDeadlyBlow[k] =
                PreventStateBetween(results[before].statusChange->prevent_deadly_blow, now.prevent_deadly_blow);
        }
    }
}

/// Reads the results, one for each hit and grouped by target, onto the targets in turn: the reading index runs on
/// from one target to the next.
///
/// Protections are lowered while the results are read, and each unit gets back the status it had, even when it is
/// listed more than once.
struct ResultReader {
    // The target list must be complete before this runs, because the per-target vectors take their
    // size from it. An empty result list makes `last` -1, and then no hit is read.
    ResultReader(const Battle& battle, const std::vector<RDHTypes::ActResult>& results, const Skill& skill,
                 SkillHits& hits)
        : battle(battle),
          results(results),
          skill(skill),
          hits(hits),
          attackNum(SkillHitCount(skill)),
          roulette(skill.m_SPMultiAtkID == BattleSkillParam::eSPMultiAtkID::Roulette),
          last(static_cast<int>(results.size()) - 1),
          lowered(hits.targets.size()),
          resultOf(hits.targets.size()) {}

    // Must be called once for each target in list order, since each call starts where the previous
    // one left the index.
    void ReadTarget(int j) {
        SkillTarget& target = hits.targets[j];
        const RDHTypes::StatusChange current = LowerTarget(j);
        // When no result supplied a status, the target gets the one its unit had before any
        // lowering. LowerTarget has just made sure that an entry for it exists.
        if (!ReadHits(j, current)) {
            target.statusChange = BattleUtil::CloneStatusChange(saved.at(target.unit->uniqueID));
            target.statusChangeRecord = target.unit->statusChangeRecord;
        }
        // The roulette landed on no ailment, so it stops at the first miss, or at the hit count if
        // there is none. With three hits, a miss at index 1 gives 1 and no miss gives 3. A landing
        // gives 4 or more, so the two ranges do not overlap.
        if (roulette && target.stopRouletteNum == 0) {
            const auto miss = std::ranges::find(target.multiDamage, BattleUtil::MISS_DAMAGE);
            target.stopRouletteNum = static_cast<int>(miss - target.multiDamage.begin());
        }
    }

    /// A reflection of a target that was not hit itself comes after all the targets' results.
    void ReadTrailingReflection() {
        // Equality with `last` means that exactly one result is left over after all targets were
        // read.
        if (!hits.reflectResult && r == last && results[r].statusChange && results[r].statusChange->reflect_num >= 1)
            hits.reflectResult = results[r];
    }

    // Must run after the last target is read, and on every way out, or the units would keep the
    // lowered protections.
    void RestoreStatuses() {
        for (const auto& [uniqueID, status] : saved)
            battle.units.GetUnitByUniqueID(uniqueID)->GetStatusChange() = status;
    }

    const Battle& battle;
    const std::vector<RDHTypes::ActResult>& results;
    const Skill& skill;
    SkillHits& hits;
    const int attackNum;
    const bool roulette;
    const int last;
    // The next result to read. It belongs to the reader, not to a target, and is never set back.
    int r = 0;
    // The first status seen for each unit, by its unique ID.
    std::map<int, RDHTypes::StatusChange> saved;
    // Each target's status after lowering, the starting point for judging its first hit.
    std::vector<RDHTypes::StatusChange> lowered;
    // For each target and hit, the index of its result, or -1 if none was read.
    std::vector<std::vector<int>> resultOf;

private:
    /// Gives target `j` a hit for each of the skill's hits, keeps its unit's status, and lowers its protections
    /// unless it reflects the skill or is dead. Returns the lowered status.
    RDHTypes::StatusChange LowerTarget(int j) {
        SkillTarget& target = hits.targets[j];
        BattleUnit& unit = *target.unit;
        // Every hit starts as not displayed, so hits for which the results run out keep that
        // marker.
        target.multiDamage.assign(attackNum, BattleUtil::UNDISP_DAMAGE);
        target.deadlyBlow.assign(attackNum, false);
        target.preventDeadlyBlow.assign(attackNum, BattleSkillParam::ePreventState::None);
        resultOf[j].assign(attackNum, -1);
        // try_emplace keeps an existing entry. When a unit is listed a second time its live status
        // is already lowered, and overwriting the entry would lose the original.
        saved.try_emplace(unit.uniqueID, unit.GetStatusChange());
        RDHTypes::StatusChange current = BattleUtil::CloneStatusChange(unit.GetStatusChange());
        if (current.reflect_skill < 1 && !unit.isDead()) {
            LowerProtections(current, skill);
            unit.SetStatusChange(current);
        }
        lowered[j] = current;
        return current;
    }

    /// Reads target `j`'s hits from the results. Returns whether one of them gave it its status after the skill.
    bool ReadHits(int j, const RDHTypes::StatusChange& current) {
        SkillTarget& target = hits.targets[j];
        bool hasRow = false;
        // The first status set wins. A reflection in an early hit therefore keeps its status even
        // though the final hit would also supply one.
        const auto setRow = [&](const RDHTypes::StatusChange& status, const RDHTypes::ActResult& result) {
            if (hasRow) return;
            target.statusChange = status;
            target.statusChangeRecord = result.statusChangeRecord.value_or(std::vector<RDHTypes::StatusChangeRecord>{});
            hasRow = true;
        };
        for (int k = 0; k < attackNum && r <= last; ++k, ++r) {
            const RDHTypes::ActResult& result = results[r];
            resultOf[j][k] = r;
            target.multiDamage[k] = result.damage;
            // The damage is kept and the result is used up even when it carries no status.
            if (!result.statusChange) continue;
            const RDHTypes::StatusChange& status = *result.statusChange;
            // Only the very last result of the whole list can be the reflection.
            if (r == last && status.reflect_num >= 1) hits.reflectResult = result;
            if (result.damage != BattleUtil::MISS_DAMAGE && status.deadly_blow == 1) target.deadlyBlow[k] = true;
            // Marks the first hit beyond the regular count. With m_AttackNum 1 and m_AttackNumMax
            // 2, that is k = 1, provided it did not miss.
            if (k != 0 && k == skill.m_AttackNum && result.damage != BattleUtil::MISS_DAMAGE) hits.doubleEffect = true;

            // Only the first hit can decide the ailment. LandRoulette moves the index past this
            // target's results itself, so the loop must be left with break, which skips its own
            // increment.
            if (roulette && k == 0 && InflictsRouletteAilment(status)) {
                setRow(LandRoulette(j, status, current), result);
                break;
            }
            if (roulette) {
                // Each hit without an ailment overwrites the last, so the final one remains. The
                // target's status is then just the lowered one.
                target.roulleteSC = status;
                if (k == attackNum - 1) setRow(current, result);
                continue;
            }
            if (k == attackNum - 1 || status.reflect_num >= 1) {
                const BattleUnit* hit = battle.units.GetUnit(result.playerId, result.deckId);
                // A negative first value is a marker and not damage, so the result's status is not
                // used. The live status of the unit named by the result is taken instead, or the
                // lowered one if there is no such unit.
                setRow(target.multiDamage[0] < 0 ? (hit ? hit->GetStatusChange() : current) : status, result);
            }
        }
        return hasRow;
    }

    /// The roulette has decided the ailment of the first result `status`; the other results of this target are its
    /// hits, and reading goes on after them. Returns the target's status after the skill.
    RDHTypes::StatusChange LandRoulette(int j, const RDHTypes::StatusChange& status,
                                        const RDHTypes::StatusChange& current) {
        SkillTarget& target = hits.targets[j];
        bool stateChange = false;
        RDHTypes::StatusChange row = AdjustRouletteStatusChange(target, attackNum, status, current, stateChange);
        // For an ailment the first value is hidden. For a deadly blow it stays, as it is real
        // damage to show.
        if (stateChange) target.multiDamage[0] = BattleUtil::UNDISP_DAMAGE;
        for (int m = 1; m < attackNum && r + m <= last; ++m) {
            target.multiDamage[m] = results[r + m].damage;
            resultOf[j][m] = r + m;
        }
        target.roulleteSC = status;
        // The clamp covers a list that ends early. With three hits, r = 4 and last = 5, one more
        // hit is read and r becomes 6 instead of 7.
        r = std::min(r + attackNum, last + 1);
        return row;
    }
};

/// Whether the user takes the reflected damage without being among the targets.
void MarkOwnNotTarget(SkillHits& hits, const std::vector<RDHTypes::ActResult>& results, const BattleUnit& user,
                      int attackNum) {
    // Beyond this point the results cannot be empty, because the reflection was copied from one of
    // them.
    if (!hits.reflectResult) return;
    if (attackNum >= 2) {
        // Three hits on one enemy followed by a single result for the user make two targets but
        // only four results, fewer than the six that two full targets need.
        hits.ownNotTarget = std::ssize(results) < attackNum * hits.targetNum();
    } else {
        const RDHTypes::ActResult& back = results.back();
        hits.ownNotTarget =
            user.IsSameUnit(back.playerId, back.deckId) && back.statusChange && back.statusChange->reflect_num >= 1;
    }
}

}  // namespace

// The larger of the two counts is the number of results set aside for each target.
int SkillHitCount(const Skill& skill) {
    return std::max(skill.m_AttackNum, skill.m_AttackNumMax);
}

SkillHits MapSkillResults(const Battle& battle, const RDHTypes::BattleHistory& history, const BattleUnit& user,
                          const Skill& skill) {
    static const std::vector<RDHTypes::ActResult> kNone;
    const std::vector<RDHTypes::ActResult>& results = history.results ? *history.results : kNone;
    // In this area type each result becomes a target of its own, so the same unit may appear more
    // than once.
    const bool unitCross = BattleSkillParam::AreaType(skill.m_AreaID) == BattleSkillParam::eArea::UnitCross;

    SkillHits hits;
    for (auto& unit : CollectTargets(battle, results, unitCross)) hits.targets.push_back({.unit = std::move(unit)});

    // From here until the statuses are restored the units are altered, so an early return must not
    // be added in between.
    ResultReader reader(battle, results, skill, hits);
    for (int j = 0; j < hits.targetNum(); ++j) reader.ReadTarget(j);
    reader.ReadTrailingReflection();
    // Needs the final reflectResult, so it follows the trailing read.
    MarkOwnNotTarget(hits, results, user, reader.attackNum);
    if (skill.m_ChangeRate > 0) MarkPreventStates(hits, results, skill, reader.resultOf, reader.lowered);
    if (skill.m_RetreatRate > 0)
        hits.retreatCnt = static_cast<int>(battle.GetDeadUnitList(user.corps, battle.turnCount, 0).size());

    reader.RestoreStatuses();
    return hits;
}

std::vector<RDHTypes::ActResult> DefenceInvalidResults(const RDHTypes::BattleHistory& history, const Skill& skill,
                                                       bool vsCPU) {
    std::vector<RDHTypes::ActResult> collected;
    if (!history.results) return collected;
    int count = 0;
    for (const RDHTypes::ActResult& result : *history.results) {
        if (!result.statusChange || result.statusChange->defence_invalid < 1) continue;
        // Online each target's hits repeat the mark, and the last one stands for them.
        if (vsCPU || ++count >= skill.m_AttackNumMax) {
            collected.push_back(result);
            count = 0;
        }
    }
    return collected;
}

// Builds the status after a landing from `sc`, the status before it, and `r_sc`, the one the
// roulette reported. If no ailment is set in `r_sc`, it returns a plain copy and leaves
// stateChange and the stop number as they were.
RDHTypes::StatusChange AdjustRouletteStatusChange(SkillTarget& target, int attackNum,
                                                  const RDHTypes::StatusChange& r_sc, const RDHTypes::StatusChange& sc,
                                                  bool& stateChange) {
    RDHTypes::StatusChange change = BattleUtil::CloneStatusChange(sc);
    const auto ailment =
        std::ranges::find_if(kRouletteAilments, [&](const RouletteAilment& a) { return r_sc.*a.flag == 1; });
    if (ailment == kRouletteAilments.end()) return change;
    const int slot = static_cast<int>(ailment - kRouletteAilments.begin());
    // A count lower than before means that the protection absorbed the ailment. A guard going from
    // 2 to 1 is recorded as 1 and the flag is left alone; with no guard, or an unchanged one, the
    // flag is set.
    if (ailment->guard && r_sc.*ailment->guard < sc.*ailment->guard)
        change.*ailment->guard = r_sc.*ailment->guard;
    else
        change.*ailment->flag = 1;
    stateChange = slot != kDeadlyBlowSlot;
    // Slot 2 with three hits gives 6. The offset keeps landings above the numbers used for misses.
    target.stopRouletteNum = slot + attackNum + 1;
    return change;
}

// Relies on the live unit still having its status from before the skill. A unit that gains the
// reflection from this skill does not reflect it.
bool isSkillReflectingGrantedThisTurn(const RDHTypes::StatusChange& statusChange, const BattleUnit& target) {
    return statusChange.reflect_skill == 1 && target.GetStatusChange().reflect_skill == 0;
}

// Drops the targets that reflected the skill and any entry of the user, then appends the user as a
// target with a single hit. The old entries are moved from, so references to them must not be
// kept.
void ResetTargetArray(SkillHits& hits, const std::shared_ptr<BattleUnit>& user) {
    int before = user->GetStatusChange().prevent_deadly_blow;
    std::vector<SkillTarget> kept;
    for (SkillTarget& target : hits.targets) {
        if (target.unit->IsSameUnit(*user)) {
            // If the user was also hit directly, the count left by that hit is the right starting
            // point for the reflected one. Otherwise the live count stands.
            if (target.statusChange.reflect_num == 0) before = target.statusChange.prevent_deadly_blow;
            continue;
        }
        if (target.statusChange.reflect_skill == 0 ||
            isSkillReflectingGrantedThisTurn(target.statusChange, *target.unit))
            kept.push_back(std::move(target));
    }
    SkillTarget self{.unit = user};
    if (hits.reflectResult) {
        const RDHTypes::ActResult& reflected = *hits.reflectResult;
        if (reflected.statusChange) self.statusChange = *reflected.statusChange;
        self.statusChangeRecord = reflected.statusChangeRecord.value_or(std::vector<RDHTypes::StatusChangeRecord>{});
        self.multiDamage = {reflected.damage};
    } else {
        self.multiDamage = {BattleUtil::UNDISP_DAMAGE};
    }
    self.deadlyBlow = {self.statusChange.deadly_blow == 1};
    self.hpAtStart = user->HP;
    // The vectors for hits all have one element, in step with multiDamage.
    self.shownHits = {false};
    self.preventDeadlyBlow = {PreventStateBetween(before, self.statusChange.prevent_deadly_blow)};
    kept.push_back(std::move(self));
    hits.targets = std::move(kept);
}

// Looks for a unit that took damage, has HP left and carries the survive mark. A result without a
// status never counts.
bool IsSurviveUnitsExist(const RDHTypes::BattleHistory& history) {
    if (!history.results) return false;
    return std::ranges::any_of(*history.results, [](const RDHTypes::ActResult& r) {
        return r.damage > 0 && r.remainHp > 0 && r.statusChange && r.statusChange->survive == 1;
    });
}

}  // namespace tw

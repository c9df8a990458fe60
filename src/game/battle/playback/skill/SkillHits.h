// What one resolved skill use did to each of its targets, hit by hit, read from the results of its history. The
// playback of the skill shows exactly this and writes the statuses into the units at its end.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/api/records/Battle.h"
#include "game/master/BattleSkillParam.h"

namespace tw {

class Battle;
class BattleUnit;

/// One target of a skill and what each hit did to it. Hit amounts of 0 or more are soldiers; the markers are
/// BattleUtil's MISS_DAMAGE, UNDISP_DAMAGE and AVOID_SKILL_DMG.
struct SkillTarget {
    std::shared_ptr<BattleUnit> unit;
    std::vector<int> multiDamage;
    std::vector<bool> deadlyBlow;
    std::vector<BattleSkillParam::ePreventState> preventDeadlyBlow;
    /// The status that the target has after the skill, and its records.
    RDHTypes::StatusChange statusChange;
    std::vector<RDHTypes::StatusChangeRecord> statusChangeRecord;
    /// For a roulette skill, the status of the result that its roulette lands on.
    std::optional<RDHTypes::StatusChange> roulleteSC;
    /// The roulette slot it stops on: the hits come first, then the five ailments.
    int stopRouletteNum = 0;
    /// The playback's bookkeeping: the soldiers when it began, and the hits whose numbers it has shown.
    int hpAtStart = 0;
    std::vector<bool> shownHits;
    /// The next hit that the target's own unit effect shows, where it times them.
    int skillDamageIndex = 0;

    int FirstHit() const { return multiDamage.empty() ? 0 : multiDamage.front(); }
    /// This entry carries a reflected result, which only the reflected part of the playback shows.
    bool IsReflectedEntry() const { return statusChange.reflect_num >= 1; }
};

struct SkillHits {
    std::vector<SkillTarget> targets;
    /// The result that throws the skill back at its user; empty when nothing reflected it.
    std::optional<RDHTypes::ActResult> reflectResult;
    /// Some target's first hit of the delayed second effect is no miss.
    bool doubleEffect = false;
    /// The user takes reflected damage although it is not among the targets.
    bool ownNotTarget = false;
    /// For a skill with a retreat rate, the dead of the user's corps.
    int retreatCnt = 0;

    int targetNum() const { return static_cast<int>(targets.size()); }
};

/// The step's count of hits on each target: the larger of the skill's certain and possible hits.
int SkillHitCount(const BattleSkillParam::Element& skill);

/// Maps the history's results, one for each hit and grouped by target, onto the targets and their hits. A unit is
/// listed once, or once for each of its results when the area is a cross around units. Every target gets one entry
/// with a hit for each of the skill's hits: a hit that no result reaches shows nothing, and a target whose results
/// carry no status keeps its own. The units' statuses are the same afterwards as before.
SkillHits MapSkillResults(const Battle& battle, const RDHTypes::BattleHistory& history, const BattleUnit& user,
                          const BattleSkillParam::Element& skill);

/// The results whose status ignores defence, which are written into their units when the skill ends: all of them
/// against the computer, else the last one on each target.
std::vector<RDHTypes::ActResult> DefenceInvalidResults(const RDHTypes::BattleHistory& history,
                                                       const BattleSkillParam::Element& skill, bool vsCPU);

/// The roulette of target `index` has landed on an ailment of the result `r_sc`: the target's status `sc` with that
/// ailment, or with its lowered protection when one absorbed it. Sets `stateChange` for every ailment but the deadly
/// blow and moves the roulette's stop to the ailment's slot; a result with no ailment changes nothing.
RDHTypes::StatusChange AdjustRouletteStatusChange(SkillTarget& target, int attackNum,
                                                  const RDHTypes::StatusChange& r_sc, const RDHTypes::StatusChange& sc,
                                                  bool& stateChange);

/// The reflected part: the targets that did not throw the skill back, then the user with the reflected result as
/// its only hit. Its protection against a deadly blow is compared with what it had before: its own entry's count
/// when it was among the targets without reflecting, else its present one.
void ResetTargetArray(SkillHits& hits, const std::shared_ptr<BattleUnit>& user);

/// Whether the target was given its reflection by this very skill, so that it does not yet apply to it.
bool isSkillReflectingGrantedThisTurn(const RDHTypes::StatusChange& statusChange, const BattleUnit& target);

/// Some result shows a unit that outlived a defeating hit by its survive status.
bool IsSurviveUnitsExist(const RDHTypes::BattleHistory& history);

}  // namespace tw

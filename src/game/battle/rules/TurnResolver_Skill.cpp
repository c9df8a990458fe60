// Skills: who they reach, what they do to each, what bounces back, and the charges that carry their user along.
#include <algorithm>

#include "game/battle/model/AttackElement.h"
#include "game/battle/rules/SkillTargets.h"
#include "game/battle/rules/TurnResolver.h"
#include "game/master/BattleSkillEffects.h"

namespace tw {

using namespace RDHTypes;
using namespace BattleSkillParam;
using BattleUtil::eCorps;
using GameServer::eAct;
using V = eValueType;

namespace {

// Starting value of the search for the nearest target in CalcDirectSkillActResult. With an empty
// target list it stays as it is.
constexpr int kFarAway = 100;
// Change rates are fractions, while the draws that they are compared with run from 0 to 100, so a
// rate is multiplied by this first.
constexpr float kPercent = 100;
// How one step along the grid's x and y runs on the screen.
constexpr glm::vec2 kScreenStepX{63, 33}, kScreenStepY{-63, 33};
/// The grid steps of the four facings eLT, eRT, eRB, eLB.
constexpr glm::ivec2 kFacingSteps[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
/// The ailments that a random-ailment skill draws from, in the order of the draw.
constexpr int kAilmentSeal = 1, kAilmentCounter = 2, kAilmentDeadly = 4, kAilmentAttack = 8, kAilmentRecovery = 64;
// The order is part of the outcome, because the draw picks an index into the flags that the skill
// carries. With flags 1 and 8 set, index 0 is the seal and index 1 the attack ailment; reordering
// the array would give other ailments for the same random numbers.
constexpr int kRandomAilments[] = {kAilmentSeal, kAilmentCounter, kAilmentDeadly, kAilmentAttack, kAilmentRecovery};

// Only Up and All count as cancelling; any other value leaves the revival or survival in place.
bool CancelsReviveOrSurvive(int cancel) {
    using enum eChangeCancelState;
    return cancel == static_cast<int>(Up) || cancel == static_cast<int>(All);
}

/// The most that a unit may be healed to.
int HealCeiling(const BattleUnit& unit, const Element& skill) {
    // Without the row's permission the ceiling is the plain maximum. With it, the job's rate
    // applies, so a maximum of 1000 and a rate of 1.5 give 1500; a missing job row counts as a
    // rate of 1.
    if (skill.m_OverSoldierMax == 0) return unit.maxHP;
    const auto job = BattleJobParam::Get(unit.TableJob(), 0);
    return static_cast<int>(static_cast<float>(unit.maxHP) * (job ? job->m_MaxStgRate : 1));
}

// The heal is a share of the target's maximum, not of its present soldiers, and the fraction is
// cut off: 0.25 of 1001 gives 250.
int Healing(const BattleUnit& unit, const Element& skill) {
    return static_cast<int>(skill.m_Soldier * static_cast<float>(unit.maxHP));
}

// A player id of 0 marks a result that was never filled in, such as the slot of a hit on a target
// that was already dead.
bool HasPlayer(const ActResult& result) {
    return result.playerId != 0;
}

}  // namespace

// ---- The skill step ----

void TurnResolver::SetSkillResult(TurnHistory& history) {
    // The index of an action doubles as the moment at which statuses and soldiers are asked for,
    // so the actions are worked through in list order and the index is handed on to the
    // calculations.
    for (int i = 0; i < std::ssize(history.actions); ++i) {
        BattleHistory& act = *history.actions[i];
        if (!act.act || act.act->act != eAct::Skill) continue;
        BattleUnit* user = m_battle.units.GetUnit(act.playerId, act.deckId);
        if (!user) continue;
        // A sealed or turned-down skill keeps its act but gets an empty result list. The user's
        // skill points are left alone, since the reset further down is not reached.
        if (m_state.IsTurnDownSkillTurn(user->userID, user->deckID, m_turn, i) || Status(*user, i).seal_skill == 1) {
            act.results = std::vector<ActResult>{};
            continue;
        }
        // The row depends on the user's intelligence as well as on the act's parameter. If there
        // is none, the act turns into a wait.
        const Ptr skill = GetByIntelligence(act.act->actParam, user->intelligence);
        if (!skill) {
            act.act->act = eAct::Wait;
            act.results = std::vector<ActResult>{};
            continue;
        }
        // A skill that does nothing but scout is left here exactly as it came: no results are
        // written and the skill points stay. At night, or with a turn effect or a cancel in its
        // row, it goes through the normal calculation.
        const bool scoutsOnly = !skill->DealsDamage() && skill->m_ScoutArea != 0 &&
                                m_battle.settings.regulation->environment != GameServer::eBattleEnvironment::Night &&
                                skill->m_Turn == 0 && skill->m_ChangeTurn == 0 && GetCnt_ChangeCancelSkill(*skill) == 0;
        if (scoutsOnly) continue;

        const GridCell aim(act.act->x, act.act->y);
        float offset = 0;
        // The offset is filled in by the target selection. Above 0 it marks the act through invSG,
        // and for a damage skill it also raises the damage of the hits.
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
                act.drops.assign(reached.size(), DropData{});
                for (size_t n = 0; n < dropList.size() && n < reached.size(); ++n) act.drops[n] = dropList[n].front();
            }
        }
        // The target check must come first, because the move reads the front of the reached list.
        if (!reached.empty() && !results.empty() && skill->IsCharge()) MoveChargingUser(act, i, *user, *skill, reached);

        // Empty results have to go before the test below; otherwise a skill whose slots all stayed
        // empty would count as having worked and would cost its user the skill points.
        std::erase_if(results, [](const ActResult& r) { return !HasPlayer(r); });
        if (results.empty())
            act.act->act = eAct::Wait;
        else
            user->skillpoint = 0;
        act.results = std::move(results);
    }
}

// Picks the cell where a charge ends, searching from the target back towards the user, and records
// the path as three points: start, turning point and landing. With from (5,2), target (5,5) and
// facing 2, the step is (0,-1) and the length 3, so the cells tried are (5,5), (5,4) and (5,3).
void TurnResolver::MoveChargingUser(BattleHistory& act, int i, BattleUnit& user, const Skill& skill,
                                    const Units& reached) {
    // A penetrating charge heads for the farthest covered cell of the skill area rather than for
    // the first target. As the search starts at 1, a cell must be at least two steps away to
    // replace that target, and among equally distant cells the first one visited wins.
    const bool leaps = skill.m_EffectID == eAttackSkillEffectID::PenetrateCharge;
    const glm::ivec2 from = m_battle.unitPos[user.uniqueID];
    glm::ivec2 target = m_battle.unitPos[reached.front()->uniqueID];
    if (leaps) {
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
    const glm::vec2 screen =
        kScreenStepX * static_cast<float>(from.x - target.x) + kScreenStepY * static_cast<float>(from.y - target.y);
    // The screen vector runs from the target to the user, so the facing taken from it yields a
    // step that leads back towards the user.
    const int facing = static_cast<int>(GetScreenDirection(screen));
    const glm::ivec2 step = kFacingSteps[facing];
    const glm::ivec2 turning = leaps ? target : target + step;

    // Only the distance along the axis of the facing counts. If it is 0, no cell is tried and the
    // fallback at the end writes the track.
    const bool alongY = facing == 0 || facing == 2;
    const int length = alongY ? std::abs(from.y - target.y) : std::abs(from.x - target.x);
    const auto track = [](glm::ivec2 a, glm::ivec2 b, glm::ivec2 c) {
        // Designated initialisers have to follow the order of declaration, which is why y stands
        // before x here.
        return std::vector<TrackData>{{.y = a.y, .x = a.x}, {.y = b.y, .x = b.x}, {.y = c.y, .x = c.x}};
    };
    for (int j = 0; j < length; ++j) {
        const glm::ivec2 landing = target + step * j;
        // The cell must be known to exist before its map data is read. A chip cost of 0 for the
        // user's job rules the cell out as a landing.
        if (!m_battle.map.HasCell(landing)) continue;
        if (m_battle.map.GetChipCost(user.jobType, m_battle.map.getMapData(landing)) == 0) continue;
        bool free = true;
        // A cell is free when no unit stands on it, or when those on it have no soldiers left and
        // are not waiting to be revived. A unit on the revive list still holds its cell, because
        // SetReviveResult brings it back at the position stored in unitPos. An id without a unit
        // blocks the cell too.
        for (const auto& [id, cell] : m_battle.unitPos) {
            if (glm::ivec2(cell) != landing) continue;
            const BattleUnit* there = m_battle.units.GetUnitByUniqueID(id);
            const bool goneBy = there && HP(*there, leaps ? i + 1 : i) < 1 && !Contains(m_reviveList, *there);
            free = free && goneBy;
        }
        if (!free) continue;
        act.act->actTrack = track(from, turning, landing);
        // The stored position must move along with the track, since later charges and the revival
        // step of the same turn read unitPos.
        m_battle.unitPos[user.uniqueID] = GridCell(landing);
        return;
    }
    // With no free cell the user runs to the turning point and back to its start, and unitPos
    // stays unchanged. A track that the act already has is kept.
    if (!act.act->actTrack) act.act->actTrack = track(from, turning, from);
}

// ---- Skills that neither harm nor heal by damage ----

RDHTypes::StatusChange TurnResolver::LandStatus(int k, const BattleUnit& unit, const Skill& elem, StatusChange prev,
                                                Records& records) {
    // The chances are rolled once, before either adjustment, so that the cancelling and the adding
    // pass work from the same successes. The cancelling pass comes first, as otherwise it could
    // strip what this very skill has just added.
    records = createSuccessStatusChangeRecord(&elem, prev, RecordsOf(unit, k));
    if (IsChangeCancelSkill(elem)) prev = m_status.AdjustStatusChange(prev, elem, unit, false, V::None, true, &records);
    return m_status.AdjustStatusChange(prev, elem, unit, true, V::None, false, &records);
}

// Works out the results of a skill without damage in two stages: one result per target, then a
// single extra one for the user if any target threw the skill back. The user's status is carried
// through the loop, because the user may be a target itself and the reflections have to build on
// what landed there.
std::vector<ActResult> TurnResolver::CalcInDirectSkillActResult(int k, BattleUnit& player, const Units& effectedList,
                                                                const Skill& elem) {
    StatusChange userStatus = Status(player, k);
    int reflected = 0, reflectedRecovery = 0;
    const bool lasting = elem.m_Turn > 0 || IsChangeCancelSkill(elem);
    std::vector<ActResult> results;
    for (BattleUnit* unit : effectedList) {
        StatusChange prev = Status(*unit, k);
        // A unit does not reflect its own skill. A target that lets the skill through pays with
        // its prevention counts; for a reflecting one they stay, and the user pays instead, once
        // per reflection, after the loop.
        const bool reflects = BattleUtil::IsReflect(prev.reflect_skill, &elem, userStatus.penetrate) && unit != &player;
        if (!reflects)
            StatusArithmetic::RemovePreventCount(elem, prev);
        else
            ++reflected;

        ActResult result = NewResult(*unit);
        *result.statusChange = prev;
        const bool mayAvoid =
            unit->corps != player.corps && prev.seal_avoid == 0 && unit->avoidState == 1 && !elem.m_InvalidAvoid;
        // The draw comes last in the condition, so a random number is used up only for a target
        // that can avoid at all. Changing the order would shift the random sequence for what
        // follows.
        if (mayAvoid && m_battle.RandomRangeTSafe(0, 100) < unit->AvoidRate()) {
            result.damage = BattleUtil::AVOID_SKILL_DMG;
            results.push_back(std::move(result));
            continue;
        }
        if (reflects) {
            // What bounces back is measured by the soldiers of the reflecting targets. Two of them
            // with maxima of 1000 and 2000 and a share of 0.25 send 750 to the user.
            if (elem.m_Soldier > 0 && prev.disable_recovery == 0) reflectedRecovery += Healing(*unit, elem);
            results.push_back(std::move(result));
            continue;
        }

        StatusChange& landed = *result.statusChange;
        // A skill that changes turns starts from a status rebuilt out of the unit's records with
        // shifted turns, not from prev.
        if (elem.m_ChangeTurn != 0) {
            landed = m_status.AdjustStatusChange(AdjustStatusChange(elem.m_ChangeTurn, *unit), elem, *unit, true,
                                                 V::None, false, nullptr);
        } else if (lasting) {
            Records records;
            landed = LandStatus(k, *unit, elem, prev, records);
            result.statusChangeRecord = std::move(records);
        }
        landed.update = 1;
        // Incubation ends as soon as a skill lands that does not inflict it again.
        if (landed.incubation == 1 && !elem.Inflicts(eStateChange::Incubation)) landed.incubation = 0;
        // Later targets test reflection against the user's penetrate, and the reflected effects
        // start from this status, so it has to follow what the skill did to the user.
        if (unit == &player) userStatus = landed;
        if (elem.m_ChangeTurn < 0 && IsEmptyStatusChange(landed)) {
            // Shortening nothing leaves no result, unless the skill has nothing else to show either.
            if (GetCnt_StatusChange(elem, false, eStatusChangeType::ChangeTurn) > 0 ||
                GetCnt_ChangeToleranceSkill(elem) > 0)
                continue;
            // The empty result has no player, so SetSkillResult erases it again; until then it
            // keeps the list non-empty for the charge check.
            results.push_back(ActResult{});
            continue;
        }
        if (elem.m_Soldier > 0) {
            // The status after landing decides, so a skill that itself blocks recovery heals
            // nothing. The damage field holds the full heal while only the remaining soldiers are
            // capped: 900 of 1000 healed by 250 gives a damage of 250 and 1000 remaining.
            result.damage = landed.disable_recovery == 1 ? 0 : Healing(*unit, elem);
            result.remainHp = std::min(HP(*unit, k) + result.damage, HealCeiling(*unit, elem));
        }
        results.push_back(std::move(result));
    }

    if (reflected > 0) {
        for (int n = 0; n < reflected; ++n) StatusArithmetic::RemovePreventCount(elem, userStatus);
        Records all;
        // Each reflection lands separately on the outcome of the one before, with its own rolls,
        // and the records of all of them are collected for the single result.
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
            own.damage = userStatus.disable_recovery == 1 ? 0 : reflectedRecovery;
            own.remainHp = std::min(HP(player, k) + own.damage, HealCeiling(player, elem));
        }
        results.push_back(std::move(own));
    }
    return results;
}

// ---- Damage skills ----

std::vector<ActResult> TurnResolver::CalcDirectSkillActResult(int k, BattleUnit& player, const Units& effectedList,
                                                              const Ptr& elemPtr, GridCell tarPos,
                                                              float scapegoat_offset,
                                                              std::vector<DropArray>& dropList) {
    // Fills a table of results with one row per target and one slot per hit. Each hit is decided
    // in a fixed order: avoidance, whether it lands, amount, reflection, status, deadly blow,
    // survival, and last drop and revival. These steps draw from the same random source, so moving
    // one changes the outcome of the others.
    const Skill& elem = *elemPtr;
    // A user who has already fallen yields no results, which SetSkillResult turns into a wait.
    const int userHP = HP(player, k);
    if (userHP < 1) return {};
    int nearest = kFarAway;
    for (const BattleUnit* unit : effectedList) {
        // The smallest distance over all targets is taken once and handed to the damage of each of
        // them, so a distant target counts with the same charge distance as the closest.
        nearest = std::min(nearest,
                           GetGridDistance(player.GetNextGridPos(false, -1), unit->GetNextGridPos(false, -1), false));
    }
    // This must stand before the next two statements, which read the user's status through
    // GetStatusChange and need the one at action k.
    const StatusSwap userAsThen(player, Status(player, k));
    StatusChange own = StatusArithmetic::AdjustStatusChange(player.GetStatusChange(), {});
    const int penetrate = player.GetStatusChange().penetrate;
    const bool lasting = elem.m_Turn > 0 || IsChangeCancelSkill(elem);
    const auto pattern = elem.m_SPMultiAtkID;
    // Under Random the hits are dealt out among the living targets; under Roulette a target may
    // draw an ailment in place of ordinary damage. Both keep their plan in the units' sortValue.
    const bool spread = pattern == eSPMultiAtkID::Random, randomAilment = pattern == eSPMultiAtkID::Roulette;

    int hits = std::max(elem.m_AttackNum, elem.m_AttackNumMax);
    // Slots that no hit fills stay empty results, which the caller drops.
    std::vector<ActResult> slots(hits * effectedList.size());
    // The row width is kept apart, because hits may shrink below for the spread pattern while the
    // slots stay laid out for the larger number.
    const int stride = hits;

    // Who gets how many hits under the two random patterns.
    Units alive;
    // Fallen units get no sortValue here. That is harmless to the loop below, which leaves them at
    // their first hit before reading it.
    for (BattleUnit* unit : effectedList) {
        if (HP(*unit, k) > 0) alive.push_back(unit);
    }
    const int ailments = static_cast<int>(
        std::ranges::count_if(kRandomAilments, [&](int flag) { return (elem.m_StateChange & flag) != 0; }));
    if (randomAilment) {
        // A sortValue above hits stands for an ailment, 1 up to hits for that many ordinary hits,
        // and 0 for a miss. With 1 hit and 3 ailments, a draw of 2 or more gives 4, an ailment;
        // otherwise a second draw between 0 and 1 decides between a miss and one hit.
        for (BattleUnit* unit : alive) {
            const int r = m_battle.RandomRangeTSafe(0, ailments + hits);
            unit->sortValue = r > hits ? ailments + hits : m_battle.RandomRangeTSafe(0, hits);
        }
    } else if (spread) {
        for (BattleUnit* unit : alive) unit->sortValue = 0;
        // With nobody alive this value is meaningless, but the loop's own check for an empty list
        // keeps it from being used.
        const float share = 1.0f / static_cast<float>(alive.size());
        for (int n = 0; n < elem.m_AttackNum && !alive.empty(); ++n) {
            const float x = m_battle.RandomFloatTSafe();
            for (size_t index = 0; index < alive.size(); ++index) {
                // The range from 0 to 1 is cut into equal parts, one per living target. With three
                // of them, a draw of 0.5 lies between 1/3 and 2/3 and gives the hit to index 1.
                if (share * static_cast<float>(index) <= x && x < share * static_cast<float>(index + 1)) {
                    ++alive[index]->sortValue;
                    break;
                }
            }
        }
        // Spread skills get no extra hits, so the rows are worked through only up to the basic
        // number.
        hits = elem.m_AttackNum;
    }

    // Totals over all targets, kept for the single blow that ReflectOntoUser deals at the end.
    int trackedHP = userHP, reflectedDamage = 0, reflectCount = 0;
    Units reflectedHits;
    for (size_t t = 0; t < effectedList.size(); ++t) {
        BattleUnit& unit = *effectedList[t];
        const auto gear = unit.Gear();
        // One blank entry is put in from the start, since the drop list is read through front,
        // which needs a non-empty array.
        DropArray dropArray{DropData{}};
        if (hits < 1) {
            dropList.push_back(dropArray);
            continue;
        }
        // Read once per target: each hit starts again from this status, and what must run on from
        // hit to hit is carried over explicitly.
        const StatusChange turnStatus = Status(unit, k);
        bool reflected = false, extended = false, dropped = false, survived = false, firstLanded = true;
        int sum = 0;
        const auto slot = [&](int h) -> ActResult& { return slots[t * stride + h]; };
        for (int h = 0; h < hits; ++h) {
            ActResult& result = slot(h) = ActResult{};
            int defenderHP = HP(unit, k);
            if (h == 0 && defenderHP < 1) break;
            if (h > 0) {
                // Soldiers are asked for as of action k, so the damage of the earlier hits of this
                // skill is subtracted here. From 1000, after hits of 300 and 400, the third hit
                // meets 300. A unit that has survived a fatal hit stands at 1 instead.
                defenderHP -= sum;
                if (defenderHP < 1 && survived) defenderHP = 1;
            }
            result = NewResult(unit);

            // Avoidance is rolled once, at the first hit, and holds for the whole row, so a target
            // avoids either the entire skill or none of it.
            if (h == 0 && unit.corps != player.corps && turnStatus.seal_avoid == 0 && unit.avoidState == 1 &&
                !elem.m_InvalidAvoid && m_battle.RandomRangeTSafe(0, 100) < unit.AvoidRate()) {
                for (int other = 0; other < hits; ++other) {
                    slot(other) = NewResult(unit);
                    slot(other).damage = BattleUtil::AVOID_SKILL_DMG;
                }
                break;
            }

            bool lands = true;
            if (spread || randomAilment) {
                lands = unit.sortValue > 0;
                // An ordinary plan counts down by one per hit: a sortValue of 2 with 3 hits lands
                // twice and then misses. A value above hits is left for the ailment branch to
                // clear.
                if (lands && unit.sortValue <= hits) --unit.sortValue;
                // As the plan only counts down, a miss at the first hit means that nothing of it
                // lands later, and the lasting status is withheld at the last hit.
                if (!lands && h == 0) firstLanded = false;
            }
            if (elem.m_AttackNumMax > elem.m_AttackNum && h >= elem.m_AttackNum) {
                // The extra hits share one roll, made at the first of them. With 2 basic and 4
                // possible hits, hits 3 and 4 both land or both miss.
                if (h == elem.m_AttackNum) extended = m_battle.RandomFloatTSafe() <= elem.m_AttackNumMaxRate;
                lands = extended;
            }

            int amount = 0;
            if (!lands) {
                result.damage = BattleUtil::MISS_DAMAGE;
            } else {
                {
                    // The braces around this block limit how long the target stands in the status
                    // it had at action k, which the damage calculation needs.
                    const StatusSwap unitAsThen(unit, turnStatus);
                    if (randomAilment && unit.sortValue > hits) {
                        // Clearing the plan makes the remaining planned hits on this target miss,
                        // so it draws at most one ailment this way.
                        unit.sortValue = 0;
                        StatusChange& drawn = *result.statusChange;
                        // The guard counts are copied by hand because the general status branch
                        // further down is skipped under this pattern.
                        drawn.prevent_seal_skill = turnStatus.prevent_seal_skill;
                        drawn.prevent_disable_counter = turnStatus.prevent_disable_counter;
                        drawn.prevent_deadly_blow = turnStatus.prevent_deadly_blow;
                        drawn.prevent_disable_attack = turnStatus.prevent_disable_attack;
                        drawn.prevent_poison = turnStatus.prevent_poison;
                        std::vector<int> choices;
                        for (int flag : kRandomAilments) {
                            const bool fits = flag != kAilmentDeadly || !unit.IsBuilding();
                            if ((elem.m_StateChange & flag) != 0 && fits) choices.push_back(flag);
                        }
                        int index = m_battle.RandomRangeTSafe(0, ailments - 1);
                        // The deadly flag is not among the choices for a building, so the index is
                        // drawn again from a range that is one shorter. With flags 1, 4 and 8, a
                        // building has two choices and draws from 0 to 1.
                        if ((elem.m_StateChange & kAilmentDeadly) != 0 && unit.IsBuilding())
                            index = m_battle.RandomRangeTSafe(0, ailments - 2);
                        // An empty list gives no ailment.
                        const int ailment = index >= 0 && index < std::ssize(choices) ? choices[index] : 0;
                        const auto guarded = [&](int StatusChange::*state, int StatusChange::*guard) {
                            // The flag is set even if a guard absorbs the ailment. What tells the
                            // two cases apart is that a guard goes down by one and update is not
                            // set here.
                            drawn.*state = 1;
                            if (drawn.*guard >= 1)
                                drawn.*guard -= 1;
                            else
                                drawn.update = 1;
                        };
                        if (ailment == kAilmentSeal)
                            guarded(&StatusChange::seal_skill, &StatusChange::prevent_seal_skill);
                        if (ailment == kAilmentCounter)
                            guarded(&StatusChange::disable_counter, &StatusChange::prevent_disable_counter);
                        if (ailment == kAilmentAttack)
                            guarded(&StatusChange::disable_attack, &StatusChange::prevent_disable_attack);
                        if (ailment == kAilmentDeadly) {
                            drawn.deadly_blow = 1;
                            if (drawn.prevent_deadly_blow >= 1)
                                drawn.prevent_deadly_blow -= 1;
                            else
                                amount = defenderHP;
                        }
                        if (ailment == kAilmentRecovery) drawn.disable_recovery = drawn.update = 1;
                    } else {
                        // The fallen friends are counted only for a skill whose row has a retreat
                        // rate; otherwise the damage gets 0.
                        const int dead =
                            elem.m_RetreatRate > 0
                                ? static_cast<int>(m_battle.GetDeadUnitList(player.corps, m_turn, k).size())
                                : 0;
                        const AttackContext context{.aim = tarPos,
                                                    .hitsCentre = unit.centerPosInSkillArea,
                                                    .deadFriends = dead,
                                                    .chargeDistance = nearest,
                                                    .attackerHP = userHP};
                        // Built anew for each hit, because the defender's soldiers shrink from hit
                        // to hit. The attacker's stay those at the start of the skill.
                        const AttackElement element(player, unit, defenderHP, elemPtr, false, context);
                        amount = element.DamageAt(m_battle.RandomFloatTSafe());
                    }
                    // The flag stays set for the rest of the row, so the count goes up by
                    // reflecting targets and not by hits. Roulette skills and hits on the user
                    // itself are not reflected.
                    if (!reflected && !randomAilment && &unit != &player &&
                        BattleUtil::IsReflect(turnStatus.reflect_skill, &elem, penetrate)) {
                        reflected = true;
                        ++reflectCount;
                    }
                }
                // Flat damage is simply scaled: 200 with an offset of 0.5 becomes 300. Spread
                // skills leave the offset out.
                if (scapegoat_offset > 0 && !spread) {
                    if (elem.m_PDamageRate <= 0) {
                        amount = static_cast<int>(static_cast<float>(amount) * (1 + scapegoat_offset));
                    } else {
                        float total = 0;
                        // Percentage damage is applied again to what is left, once per whole unit
                        // of the offset and in part for the rest. With 1000 soldiers, a rate of
                        // 0.5, an amount of 500 and an offset of 1.5, the first round takes 250
                        // and the second half of 125, so 312 is added.
                        for (float left = scapegoat_offset; left > 0; left = std::max(left - 1, 0.0f)) {
                            const float taken = elem.m_PDamageRate * static_cast<float>(defenderHP - amount - total);
                            total += left < 1 ? left * taken : taken;
                        }
                        amount += static_cast<int>(total);
                    }
                }
                result.damage = amount;
                result.remainHp = defenderHP - amount;
                result.hp = unit.maxHP;
                if (reflected) {
                    // The unit is listed once per reflected hit, and ReflectOntoUser makes one
                    // deadly-blow attempt per entry. The target keeps its soldiers, while the
                    // amount is saved up for the user.
                    reflectedHits.push_back(&unit);
                    result.remainHp = defenderHP;
                    reflectedDamage += amount;
                }
            }
            // If the user is caught in its own skill, the reflected damage must later come off
            // what is left, not off the starting soldiers.
            if (&unit == &player) trackedHP = lands ? result.remainHp : defenderHP;

            const bool last = h == hits - 1;
            // A reflected hit leaves the target's status as it was and skips the deadly blow,
            // survival, drop and revival below.
            if (reflected) {
                if (last && firstLanded) *result.statusChange = turnStatus;
                sum += amount;
                continue;
            }
            if (!randomAilment) {
                StatusChange sc = turnStatus;
                if (h == 0) StatusArithmetic::RemovePreventCount(elem, sc);
                // Only the last hit carries the lasting effects, so they land once however many
                // hits there are.
                if (last && firstLanded) {
                    if (sc.incubation == 1 && !elem.Inflicts(eStateChange::Incubation)) sc.incubation = 0;
                    StatusChange landed = sc;
                    if (elem.m_ChangeTurn != 0) {
                        landed = AdjustStatusChange(elem.m_ChangeTurn, unit);
                    } else if (lasting) {
                        Records records = createSuccessStatusChangeRecord(&elem, sc, RecordsOf(unit, k));
                        const bool cancels = IsChangeCancelSkill(elem);
                        if (elem.m_Turn > 0) {
                            if (cancels)
                                landed =
                                    m_status.AdjustStatusChange(landed, elem, unit, false, V::None, true, &records);
                            landed = m_status.AdjustStatusChange(landed, elem, unit, true, V::None, false, &records);
                        } else {
                            // Without turns, lasting can only be true because of a cancel, so this
                            // is the cancelling pass alone.
                            landed =
                                m_status.AdjustStatusChange(landed, elem, unit, !cancels, V::None, cancels, &records);
                        }
                        result.statusChangeRecord = std::move(records);
                    }
                    *result.statusChange = landed;
                } else {
                    // Hits before the last report just the guards against a deadly blow, which the
                    // roll below may spend.
                    result.statusChange->prevent_deadly_blow = sc.prevent_deadly_blow;
                }
                // Each hit began again from turnStatus, so the count is taken over from the hit
                // before. Without this a single guard would stop a deadly blow at every hit; with
                // it, a guard spent at the first hit is gone at the second.
                if (h > 0) result.statusChange->prevent_deadly_blow = slot(h - 1).statusChange->prevent_deadly_blow;
                if (last && firstLanded) {
                    result.statusChange->update = 1;
                    // The reflected effects build on this status if the user is one of its own
                    // targets.
                    if (&unit == &player) own = *result.statusChange;
                }

                if (defenderHP > 0 && !unit.IsBuilding() && elem.Inflicts(eStateChange::DeadlyBlow)) {
                    float rate = elem.m_ChangeRate;
                    if (elem.m_DeadlyBlowReduceRate > 0) {
                        const int distance =
                            GetGridDistance(player.GetNextGridPos(false, -1), unit.GetNextGridPos(false, -1), true);
                        // The chance falls with each step beyond the first: 0.5 with a reduction
                        // of 0.1 at distance 3 leaves 0.3, which is compared as 30. A rate below 0
                        // needs no clamp, since no draw from 0 upwards lies under it.
                        rate -= static_cast<float>(distance - 1) * elem.m_DeadlyBlowReduceRate;
                    }
                    if (m_battle.RandomRangeTSafe(0, 100) < rate * kPercent) {
                        if (result.statusChange->prevent_deadly_blow >= 1)
                            result.statusChange->prevent_deadly_blow -= 1;
                        else
                            result.statusChange->deadly_blow = 1;
                    }
                }
                // The flag alone does not kill: a hit that missed keeps its miss. The amount is
                // raised too, because the drop, the revival and the running sum go by it.
                if (lands && result.statusChange->deadly_blow == 1) {
                    result.damage = defenderHP;
                    result.remainHp = 0;
                    amount = defenderHP;
                }

                // The skill's cancel takes away the survival, except from a unit that reflects
                // this skill while the row's reflect cancel is below 1.
                if (sc.survive_rate > 0 && CancelsReviveOrSurvive(elem.m_SurviveCancel) &&
                    !(elem.m_ReflectSkillCancel < 1 && BattleUtil::IsReflect(sc.reflect_skill, &elem, penetrate)))
                    sc.survive_rate = 0;
                // Only a landed hit can save a unit; one that missed keeps a survival that came before it.
                const bool saves = survived || (lands && defenderHP > 0 && result.remainHp < 1 && sc.survive_rate > 0 &&
                                                m_battle.RandomFloatTSafe() <= sc.survive_rate);
                // Once a unit is saved, its later hits in this row report the survival again and
                // leave it at 1. The damage shown is not reduced.
                if (saves) {
                    survived = true;
                    result.statusChange->survive = 1;
                    result.remainHp = 1;
                }
            }

            // Taken only at the hit that brings a living target down, and not again once a drop
            // has been given.
            if (amount > 0 && !dropped && defenderHP > 0 && result.remainHp < 1) {
                StatusChange rv = turnStatus;
                if (rv.revive == 1 && CancelsReviveOrSurvive(elem.m_ReviveCancel) &&
                    !(elem.m_ReflectSkillCancel < 1 && BattleUtil::IsReflect(rv.reflect_skill, &elem, penetrate)))
                    rv.revive = 0;
                // A revival by status holds the drop back, whereas one by gear does not. The
                // search through the earlier entries keeps a unit from dropping twice within one
                // skill.
                if (rv.revive == 0) {
                    const bool listedBefore = std::ranges::any_of(dropList, [&](const DropArray& drops) {
                        return drops.front().playerId == unit.userID && drops.front().deckId == unit.deckID;
                    });
                    if (!listedBefore) {
                        dropArray = TakeDrop(player, unit);
                        dropped = true;
                    }
                }
                // Nothing is revived here; the unit is only noted, and SetReviveResult deals with
                // the list.
                if (rv.revive == 1 || RevivesByGear(unit)) AddOnce(m_reviveList, unit);
            }
            if (amount > 0 && defenderHP > 0 && result.remainHp < 1 && unit.UnitType == eUnitType::Tower)
                AddOnce(m_transferList, unit);
            sum += amount;
        }
        if (!reflected) dropList.push_back(dropArray);
    }

    // Has to wait until all targets are done, as it needs the full reflected damage and the user's
    // final soldiers. Its result goes behind the slots.
    if (reflectCount > 0)
        ReflectOntoUser(slots, k, player, elem, own, trackedHP, reflectedDamage, reflectCount, reflectedHits);
    return slots;
}

// Turns everything that bounced back into one result for the user: the damage as a sum, the
// lasting effects once per reflecting target, and the deadly blow tried once per reflected hit
// until one gets through.
void TurnResolver::ReflectOntoUser(std::vector<ActResult>& results, int k, BattleUnit& user, const Skill& elem,
                                   StatusChange own, int trackedHP, int reflectedDamage, int count,
                                   const Units& reflectedHits) {
    ActResult result = NewResult(user);
    result.damage = reflectedDamage;
    result.remainHp = trackedHP - reflectedDamage;
    result.hp = user.maxHP;
    for (int n = 0; n < count; ++n) StatusArithmetic::RemovePreventCount(elem, own);
    Records all;
    for (int n = 0; n < count; ++n) {
        Records records;
        own = LandStatus(k, user, elem, own, records);
        all.insert(all.end(), records.begin(), records.end());
    }
    *result.statusChange = own;
    result.statusChange->update = 1;
    result.statusChange->reflect_num = count;
    result.statusChangeRecord = std::move(all);

    // A user already brought down by its own skill gets neither a deadly blow nor a chance to
    // survive.
    if (trackedHP > 0) {
        for (const BattleUnit* hit : reflectedHits) {
            if (user.IsBuilding() || !elem.Inflicts(eStateChange::DeadlyBlow)) break;
            float rate = elem.m_ChangeRate;
            if (elem.m_DeadlyBlowReduceRate > 0) {
                const int distance =
                    GetGridDistance(user.GetNextGridPos(false, -1), hit->GetNextGridPos(false, -1), true);
                // The reduced chance is held at 0 or above, and distance 0 gives none. From 0.5
                // with a reduction of 0.2, distance 2 leaves 0.3, while distance 4 would give -0.1
                // and becomes 0.
                rate = distance == 0 ? 0
                                     : std::max(elem.m_ChangeRate - (distance - 1) * elem.m_DeadlyBlowReduceRate, 0.0f);
            }
            if (m_battle.RandomRangeTSafe(0, 100) >= rate * kPercent) continue;
            StatusChange& status = *result.statusChange;
            if (status.prevent_deadly_blow < 1) {
                // The deadly blow is marked only if the reflected damage would not kill by itself.
                // The damage is then raised to all the user has, which the revival check below
                // relies on. Either way the attempts end here.
                if (reflectedDamage < trackedHP) {
                    status.deadly_blow = 1;
                    result.remainHp = 0;
                    result.damage = reflectedDamage = trackedHP;
                }
                break;
            }
            // A guard absorbs this success and the next hit tries again, so with one guard it
            // takes two successes to bring the user down.
            status.prevent_deadly_blow -= 1;
        }
        // Survival is judged by the status after the reflected effects have landed, so a skill
        // that takes it away also does so when thrown back.
        if (result.remainHp < 1 && own.survive_rate > 0 && m_battle.RandomFloatTSafe() <= own.survive_rate) {
            result.statusChange->survive = 1;
            result.remainHp = 1;
        }
    }
    if (reflectedDamage > 0 && trackedHP > 0 && result.remainHp < 1) {
        // The user's status at action k is read afresh, and a cancel in the row counts against its
        // own revival as well.
        StatusChange rv = Status(user, k);
        if (rv.revive == 1 && CancelsReviveOrSurvive(elem.m_ReviveCancel)) rv.revive = 0;
        if (rv.revive > 0 || RevivesByGear(user)) AddOnce(m_reviveList, user);
        if (user.UnitType == eUnitType::Tower) AddOnce(m_transferList, user);
    }
    results.push_back(std::move(result));
}

// ---- The closing steps of a turn ----

void TurnResolver::SetTransferResult(TurnHistory& history) {
    // Collected apart and appended after the loop, because growing the action list while iterating
    // over it would invalidate the iterators.
    std::vector<std::shared_ptr<BattleHistory>> transfers;
    for (const auto& act : history.actions) {
        const BattleUnit* attacker = m_battle.units.GetUnit(act->playerId, act->deckId);
        if (!attacker || !act->act || act->act->act != eAct::Attack) continue;
        const BattleUnit* tower = m_battle.units.GetUnitByGridPos({act->act->x, act->act->y}, -1, true, true);
        if (!tower || !Contains(m_transferList, *tower)) continue;
        ActResult result = NewResult(*tower);
        // The negative damage is the gain: half the maximum by integer division, so 1001 gives
        // -500 and 500 soldiers. The attacker's corps travels in the act's parameter.
        result.damage = -(tower->maxHP / 2);
        result.hp = tower->maxHP / 2;
        const glm::ivec2 cell = tower->GetGridPos();
        transfers.push_back(std::make_shared<BattleHistory>(BattleHistory{
            .playerId = tower->userID,
            .deckId = tower->deckID,
            .act = std::make_shared<ActData>(ActData{
                .actParam = static_cast<int>(attacker->corps), .y = cell.y, .act = eAct::Transfer, .x = cell.x}),
            .results = std::vector<ActResult>{result}}));
    }
    history.actions.insert(history.actions.end(), transfers.begin(), transfers.end());
}

// Poison takes effect at the end of the action list and touches only units of the corps whose turn
// it is. The number of actions is fixed at the start and the new ones are gathered apart, so all
// units are judged at the same moment.
void TurnResolver::SetPoisonResult(TurnHistory& history) {
    const int after = static_cast<int>(history.actions.size());
    std::vector<std::shared_ptr<BattleHistory>> poisoned;
    for (BattleUnit* unit : ActingList(m_battle.GetTurnCorps(m_turn))) {
        const int hp = HP(*unit, after);
        if (hp <= 0) continue;
        const StatusChange status = Status(*unit, after);
        if (status.poison_decrease_rate <= 0) continue;
        // Only the rate comes from the result of this search; survival and revival go by the
        // unit's own status.
        const StatusChange poison = searchPoisonReflectStatusChange(&history, *unit, status);
        ActResult result = NewResult(*unit);
        // Measured by the maximum, not by what is left: 0.25 of 1000 takes 250, and a unit with
        // 200 ends at 0.
        result.damage = static_cast<int>(static_cast<float>(unit->maxHP) * poison.poison_decrease_rate);
        result.remainHp = std::max(hp - result.damage, 0);
        result.hp = unit->maxHP;
        if (result.remainHp < 1 && status.survive_rate > 0 && m_battle.RandomFloatTSafe() <= status.survive_rate) {
            result.statusChange->survive = 1;
            result.remainHp = 1;
        }
        // Poison can still add to the revive list, so SetReviveResult has to run after this step.
        if (result.remainHp < 1 && (status.revive == 1 || RevivesByGear(*unit))) AddOnce(m_reviveList, *unit);
        const glm::ivec2 cell = unit->GetGridPos();
        poisoned.push_back(std::make_shared<BattleHistory>(
            BattleHistory{.playerId = unit->userID,
                          .deckId = unit->deckID,
                          .act = std::make_shared<ActData>(ActData{.y = cell.y, .act = eAct::Poison, .x = cell.x}),
                          .results = std::vector<ActResult>{result}}));
    }
    history.actions.insert(history.actions.end(), poisoned.begin(), poisoned.end());
}

void TurnResolver::SetReviveResult(TurnHistory& history) {
    // Fixed before the loop, so the revivals appended on the way do not move the moment at which
    // the statuses are read.
    const int last = static_cast<int>(history.actions.size()) - 1;
    for (int id : m_reviveList) {
        BattleUnit* unit = m_battle.units.GetUnitByUniqueID(id);
        if (!unit) continue;
        ActResult result = NewResult(*unit);
        result.damage = -1;
        result.remainHp = result.hp = 1;
        *result.statusChange = Status(*unit, last);
        // A revival granted by status is used up by this. One that comes from gear leaves no mark
        // here.
        if (result.statusChange->revive == 1) result.statusChange->revive = 0;
        // The stored position comes first, as charges of this turn update it; the unit's own grid
        // position is the fallback.
        const glm::ivec2 cell = m_battle.unitPos.contains(id) ? m_battle.unitPos[id] : unit->GetGridPos();
        history.actions.push_back(std::make_shared<BattleHistory>(
            BattleHistory{.playerId = unit->userID,
                          .deckId = unit->deckID,
                          .act = std::make_shared<ActData>(ActData{.y = cell.y, .act = eAct::Revive, .x = cell.x}),
                          .results = std::vector<ActResult>{result}}));
    }
}

// ---- Status-change records ----

TurnResolver::Records TurnResolver::createSuccessStatusChangeRecord(const Skill* skillParam, const StatusChange& prevSC,
                                                                    const Records& records) {
    // Rolls which effects of the skill succeed and returns one record per success. Callers pass
    // the list on to the adjustments, so a chance is decided once and not again there. A null
    // skill gives an empty list.
    if (!skillParam) return {};
    const Skill& skill = *skillParam;
    static constexpr std::pair<int, V> kRolled[] = {
        {1, V::SealSkill}, {2, V::DisCounter}, {8, V::DisAttack}, {128, V::Poison}, {256, V::SealAvoid}};
    Records made;
    const auto add = [&](V kind) { made.push_back({.changeType = static_cast<int>(kind)}); };
    for (auto [flag, kind] : kRolled) {
        if ((skill.m_StateChange & flag) == 0) continue;
        // One draw is made per effect that the skill carries, and a draw equal to the rate still
        // succeeds: 0.25 becomes 25, so 25 passes and 26 fails.
        if (static_cast<int>(skill.m_ChangeRateNormal * kPercent) < m_battle.RandomRangeTSafe(0, 100)) continue;
        add(kind);
        // The poison and its decrease rate are recorded together, so the one does not succeed
        // without the other.
        if (kind == V::Poison) add(V::PoisonDecreaseRate);
    }
    if (skill.m_ProbabPursuitRate > 0) {
        // Pursuit is not rolled. It is granted freely to a unit without one; a unit that has it
        // gets more only if an earlier record comes from a skill with the same rate and the same
        // maximum. The first match ends the search, so at most one record is added.
        if (prevSC.probab_pursuit_rate <= 0) {
            add(V::ProbabPursuit);
        } else {
            for (const StatusChangeRecord& record : records) {
                if (record.changeType != static_cast<int>(V::ProbabPursuit)) continue;
                const BattleUnit* maker = m_battle.units.GetUnit(record.user_id, record.deck_id);
                // The skill is looked up through the unit that made the record, by its skill
                // index; the plain skill id serves only if that unit cannot be found.
                const Ptr made_by = maker ? maker->GetBattleSkill(record.skill_index) : Get(record.skill_id);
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

// Rebuilds a unit's status as if its effects had their turns changed by the given number: first
// the stored records that still last, then the skills of the current turn on top. The order
// matters, since a cancel from this turn has to meet the older effects already in place.
RDHTypes::StatusChange TurnResolver::AdjustStatusChange(int turn, const BattleUnit& unit) {
    StatusChange rebuilt;
    for (const StatusChangeRecord& record : unit.statusChangeRecord) {
        // A record counts only while more than one turn is left after the change. With 3 turns, a
        // change of -1 leaves 2 and keeps it, while -2 leaves 1 and drops it.
        if (record.turn + turn <= 1) continue;
        const auto kind = static_cast<V>(record.changeType);
        if (record.gear_id >= 1) {
            if (const auto gear = GearParam::Get(record.gear_id))
                rebuilt = StatusArithmetic::AdjustGearStatusChange(*gear, rebuilt, kind);
        } else if (const Ptr skill = m_battle.GetRecordSkill(unit, record)) {
            rebuilt = m_status.AdjustStatusChange(rebuilt, *skill, unit, false, kind, false, nullptr);
        }
    }
    const auto& histories = m_battle.turnHistories;
    // Without a history for this turn there is nothing to replay, and the stored records alone
    // make up the status.
    if (m_turn < 0 || m_turn >= std::ssize(histories) || !histories[m_turn]) return rebuilt;
    for (const auto& action : histories[m_turn]->actions) {
        if (!action || !action->results || !action->act || action->act->act != eAct::Skill) continue;
        const BattleUnit* actor = m_battle.units.GetUnit(action->playerId, action->deckId);
        const Ptr skill = actor ? GetByIntelligence(action->act->actParam, actor->intelligence) : nullptr;
        if (!skill) continue;
        for (const ActResult& result : *action->results) {
            if (result.playerId != unit.userID || result.deckId != unit.deckID) continue;
            // The successes recorded at the time are passed along, so the replay repeats those
            // rolls instead of making new ones.
            const Records* successes = result.statusChangeRecord ? &*result.statusChangeRecord : nullptr;
            if (IsChangeCancelSkill(*skill))
                rebuilt = m_status.AdjustStatusChange(rebuilt, *skill, unit, false, V::None, true, successes);
            rebuilt = m_status.AdjustStatusChange(rebuilt, *skill, unit, true, V::None, false, successes);
        }
    }
    return rebuilt;
}

// Looks for a poison that the unit received through its own reflected skill and returns the status
// of the first such result, which SetPoisonResult uses for the rate. With no match or no history
// the given status comes back unchanged.
RDHTypes::StatusChange TurnResolver::searchPoisonReflectStatusChange(const TurnHistory* history,
                                                                     const BattleUnit& battleUnit,
                                                                     const StatusChange& statusChange) {
    if (!history) return statusChange;
    for (const auto& action : history->actions) {
        if (!action || !action->results) continue;
        for (const ActResult& result : *action->results) {
            const StatusChange* status = result.statusChange.get();
            if (!status || !battleUnit.IsSameUnit(result.playerId, result.deckId)) continue;
            if (status->reflect_num > 0 && status->poison > 0 && status->poison_decrease_rate > 0) return *status;
        }
    }
    return statusChange;
}

}  // namespace tw

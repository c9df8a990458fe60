// Plain attacks, counter-attacks, range attacks and the hidden units that movers run into.
#include <algorithm>

#include "game/rules/AttackElement.h"
#include "game/rules/BattleRangeUtility.h"
#include "game/rules/turn/HistoryReading.h"
#include "game/rules/turn/SkillTargets.h"
#include "game/rules/turn/TurnResolver.h"

namespace tw {

using V = BattleSkillParam::eValueType;

namespace {

/// How far from a hidden unit a pusher looks for a free cell.
constexpr int kPushRings = 10;

// Copes with a record that has no act data, because SetCounterAttackResult looks up the cell
// before it checks act.act.
GridCell TargetCell(const RDHTypes::BattleHistory& act) {
    return act.act ? GridCell(act.act->x, act.act->y) : kNoCell;
}

}  // namespace

// ---- Shared pieces ----

int TurnResolver::HP(const BattleUnit& unit, int i) const {
    return m_state.GetTurnHP(unit.userID, unit.deckID, m_turn, i, false);
}

// Index i means the state before action i, so i + 1 gives the state that action i has left behind.
// CounterAttack relies on this to see the statuses that the attack it answers has just put on both
// units.
RDHTypes::StatusChange TurnResolver::Status(const BattleUnit& unit, int i) const {
    return m_state.GetTurnStatusChange(unit.userID, unit.deckID, m_turn, i);
}

TurnResolver::Records TurnResolver::RecordsOf(const BattleUnit& unit, int i) const {
    return m_state.GetTurnStatusChangeRecord(unit.userID, unit.deckID, m_turn, i);
}

// Makes one random draw per call, so two hits with the same units and soldiers can still differ.
// Callers first put the statuses of the moment on both units with StatusSwap; a call outside those
// scopes would reckon with whatever status the units carry at the time.
int TurnResolver::Damage(BattleUnit& attacker, const BattleUnit& defender, int defenderHP,
                         std::optional<GridCell> aim) {
    const AttackElement element(attacker, defender, defenderHP, nullptr, false, {.aim = aim});
    const float draw = m_battle.RandomFloatTSafe();
    return element.DamageAt(draw);
}

// Both the gear's own flag and the unit's reviveGearFlg must be 1. A unit without gear gives
// false.
bool TurnResolver::RevivesByGear(const BattleUnit& unit) const {
    const auto gear = unit.Gear();
    return gear && gear->m_Revive == 1 && unit.reviveGearFlg == 1;
}

// Units are compared by uniqueID, so the lists hold plain numbers and stay usable without the unit
// pointers.
bool TurnResolver::Contains(const Ids& list, const BattleUnit& unit) const {
    return std::ranges::count(list, unit.uniqueID) > 0;
}

void TurnResolver::AddOnce(Ids& list, const BattleUnit& unit) const {
    if (!Contains(list, unit)) list.push_back(unit.uniqueID);
}

// Gives the result its own fresh status objects. Survive and ReflectionRecord write through
// statusChange without a null check, so a result handed to them has to come from here and not from
// a bare ActResult{}.
RDHTypes::ActResult TurnResolver::NewResult(const BattleUnit& unit) const {
    return {.playerId = unit.userID,
            .deckId = unit.deckID,
            .statusChange = std::make_shared<StatusChange>(),
            .statusChangeTurn = std::make_shared<RDHTypes::StatusChangeTurn>()};
}

// The record carries the name of one unit but the soldiers of the attacker, who takes the damage:
// an attacker with 800 soldiers and a reflected 300 gives remainHp 500. The mark reflect_num = 1
// tells it from an ordinary hit, and CounterAttack looks for that mark.
RDHTypes::ActResult TurnResolver::ReflectionRecord(const BattleUnit& named, int damage, const BattleUnit& attacker,
                                                   int attackerHP) const {
    ActResult record = NewResult(named);
    record.damage = damage;
    record.hp = attacker.maxHP;
    record.remainHp = attackerHP - damage;
    record.statusChange->reflect_num = 1;
    return record;
}

/// The chance of keeping one soldier against a defeating blow; once kept, the later hits of the act keep it too.
void TurnResolver::Survive(ActResult& result, int hpBefore, float rate, bool& latch) {
    // The roll is made just when a living unit would fall below 1 and has a positive rate, so
    // other hits use up no random number. If the roll fails, later hits start from hpBefore below
    // 1 and get no second chance.
    if (!latch) latch = hpBefore > 0 && result.remainHp < 1 && rate > 0 && m_battle.RandomFloatTSafe() <= rate;
    if (!latch) return;
    result.statusChange->survive = 1;
    result.remainHp = 1;
}

// Replaces the result's status object instead of adding to it. It therefore has to run before
// Survive, whose survive mark would otherwise be thrown away with the old object.
void TurnResolver::GearStatus(ActResult& result, const GearParam::Element* gear, const StatusChange& against) {
    if (!gear || gear->m_AtkAdd_Rate <= 0 || m_battle.RandomFloatTSafe() > gear->m_AtkAdd_Rate) return;
    auto type = V::None;
    result.statusChange = std::make_shared<StatusChange>(CalcGearStatusChange(*gear, against, type));
    result.statusChangeRecord = std::vector<RDHTypes::StatusChangeRecord>{{.changeType = static_cast<int>(type)}};
}

// Turns the act into a wait with one blank result. It writes through act.act, so the caller must
// have checked that pointer.
void TurnResolver::Cancel(RDHTypes::BattleHistory& act) {
    act.act->act = GameServer::eAct::Wait;
    act.results = std::vector<ActResult>{ActResult{}};
}

// Reads the status from before the blow. A unit with a revive status leaves no drop, and neither
// does one of the player's own corps; units that will come back are listed once, however many acts
// defeat them.
void TurnResolver::BookKill(RDHTypes::BattleHistory& act, BattleUnit& attacker, BattleUnit& defender,
                            const StatusChange& before) {
    if (before.revive == 0 && defender.corps != m_battle.settings.ownCorps) {
        act.drops = TakeDrop(attacker, defender);
    }
    if (before.revive == 1 || RevivesByGear(defender)) AddOnce(m_reviveList, defender);
}

TurnResolver::DropArray TurnResolver::TakeDrop(BattleUnit& attacker, BattleUnit& defender) {
    DropArray drops = CheckDrop(attacker, defender, m_currentCardNum, m_currentGearNum);
    for (const RDHTypes::DropData& drop : drops) {
        // The counts go into the next CheckDrop, so a later kill in the same turn already sees the
        // cards and gear that earlier kills have dropped.
        if (drop.cardId > 0) ++m_currentCardNum;
        if (drop.gearId > 0) ++m_currentGearNum;
    }
    // Relies on CheckDrop returning one element even when nothing falls. Such an all-zero drop
    // still goes back to the caller but is not kept in m_dropDataList.
    const RDHTypes::DropData& first = drops.front();
    if (first.cardId > 0 || first.gearId > 0 || first.kome > 0 || first.zeni > 0) {
        m_dropDataList.push_back({.partyID = defender.partyID,
                                  .cardID = first.cardId,
                                  .kome = first.kome,
                                  .ryo = first.zeni,
                                  .gearID = first.gearId});
    }
    return drops;
}

// ---- Plain attacks ----

void TurnResolver::SetAttackResult(TurnHistory& history) {
    for (int i = 0; i < std::ssize(history.actions); ++i) {
        RDHTypes::BattleHistory& act = *history.actions[i];
        if (!act.act) continue;
        BattleUnit* attacker = m_battle.units.GetUnit(act.playerId, act.deckId);
        BattleUnit* defender = m_battle.units.GetUnitByGridPos(TargetCell(act), -1, false, true);
        if (!defender || !attacker) continue;
        // Other acts, such as skills and range attacks, may have got their results in an earlier
        // step. Those are kept, and an act that has none receives one blank result.
        if (act.act->act != GameServer::eAct::Attack) {
            if (!act.results) act.results = std::vector<ActResult>{ActResult{}};
            continue;
        }
        // Both units are judged as they were before action i, so a target that an earlier act of
        // this turn defeated turns this attack into a wait, as does one that is still hidden.
        if (HP(*defender, i) < 1 || Status(*defender, i).incubation == 1 || HP(*attacker, i) < 1) {
            Cancel(act);
            continue;
        }
        const Records attackerRecords = RecordsOf(*attacker, i);
        // The Resolve functions below read the attacker's status from the unit itself, so this
        // swap has to stay in scope until they return. The records are fetched separately because
        // pursuit needs them as well.
        const StatusSwap attackerAsThen(*attacker, Status(*attacker, i));
        if (attacker->GetStatusChange().disable_attack == 1) {
            Cancel(act);
            continue;
        }
        const auto gear = attacker->Gear();
        if (attacker->corps == BattleUtil::eCorps::Enemy && !attacker->IsBuilding()) {
            ResolveEnemyAttack(act, i, *attacker, *defender);
        } else if (attacker->corps == BattleUtil::eCorps::Enemy || attacker->IsBuilding()) {
            // Every building aims at the units that its posted slots name, not at the cell of its act.
            ResolveBuildingAttack(act, i, *attacker);
        } else {
            ResolveAttack(act, i, *attacker, *defender, attackerRecords, gear.get());
        }
        if (!act.results) act.results = std::vector<ActResult>{ActResult{}};
    }
}

// Deals one hit, with no pursuit, gear status or survival roll and no drop. A reflecting defender
// keeps its soldiers, and a second result carries the damage back to the attacker. For example,
// 200 damage against 900 soldiers leaves 700, or 900 and a reflection of 200.
void TurnResolver::ResolveEnemyAttack(RDHTypes::BattleHistory& act, int i, BattleUnit& attacker, BattleUnit& defender) {
    const StatusChange attackerStatus = attacker.GetStatusChange();
    const StatusChange before = Status(defender, i);
    const StatusSwap defenderAsThen(defender, before);
    const bool reflects = before.reflect_attack == 1;
    const GridCell aim = defender.GetGridPos() == TargetCell(act) ? defender.GetGridPos() : TargetCell(act);
    const int hp = HP(defender, i);
    const int damage = Damage(attacker, defender, hp, aim);

    std::vector<ActResult> results(reflects ? 2 : 1);
    results[0] = NewResult(defender);
    results[0].damage = damage;
    results[0].remainHp = reflects ? hp : hp - damage;
    results[0].hp = defender.maxHP;
    // There is no test here that the defender was alive beforehand, because SetAttackResult has
    // already called off attacks on units with fewer than 1 soldier.
    if (results[0].remainHp < 1 && (before.revive >= 1 || RevivesByGear(defender))) AddOnce(m_reviveList, defender);
    if (reflects) {
        const int attackerHP = HP(attacker, i);
        results[1] = ReflectionRecord(defender, damage, attacker, attackerHP);
        if (attackerHP > 0 && results[1].remainHp < 1 && (attackerStatus.revive == 1 || RevivesByGear(attacker)))
            AddOnce(m_reviveList, attacker);
    }
    std::erase_if(results, [](const ActResult& r) { return !HistoryReading::HasPlayer(r); });
    if (results.empty()) act.act->act = GameServer::eAct::Wait;
    act.results = std::move(results);
}

// The results posted with the act serve as its list of targets: each slot that names a unit is
// overwritten with the hit on that unit. Without posted results there is nobody to hit and the act
// becomes a wait.
void TurnResolver::ResolveBuildingAttack(RDHTypes::BattleHistory& act, int i, BattleUnit& attacker) {
    const StatusChange attackerStatus = attacker.GetStatusChange();
    std::vector<ActResult> results = act.results.value_or(std::vector<ActResult>{});
    std::vector<ActResult> reflections;
    for (ActResult& slot : results) {
        if (!HistoryReading::HasPlayer(slot)) continue;
        BattleUnit* target = m_battle.units.GetUnit(slot.playerId, slot.deckId);
        if (!target) continue;
        const int hp = HP(*target, i);
        const StatusChange before = Status(*target, i);
        const StatusSwap targetAsThen(*target, before);
        const int damage = Damage(attacker, *target, hp, target->GetGridPos());
        slot = NewResult(*target);
        slot.damage = damage;
        slot.hp = target->maxHP;
        if (before.reflect_attack == 1) {
            slot.remainHp = hp;
            const int attackerHP = HP(attacker, i);
            reflections.push_back(ReflectionRecord(attacker, damage, attacker, attackerHP));
            if (attackerHP > 0 && reflections.back().remainHp < 1 &&
                (attackerStatus.revive == 1 || RevivesByGear(attacker)))
                AddOnce(m_reviveList, attacker);
        } else {
            slot.remainHp = hp - damage;
        }
        if (hp > 0 && slot.remainHp < 1 && (before.revive >= 1 || RevivesByGear(*target)))
            AddOnce(m_reviveList, *target);
    }
    std::erase_if(results, [](const ActResult& r) { return !HistoryReading::HasPlayer(r); });
    // Reflections are gathered apart and added at the end, since growing the vector inside the
    // loop would invalidate the slot reference and the iteration.
    results.insert(results.end(), reflections.begin(), reflections.end());
    if (results.empty()) act.act->act = GameServer::eAct::Wait;
    act.results = std::move(results);
}

void TurnResolver::ResolveAttack(RDHTypes::BattleHistory& act, int i, BattleUnit& attacker, BattleUnit& defender,
                                 const Records& attackerRecords, const GearParam::Element* gear) {
    const StatusChange attackerStatus = attacker.GetStatusChange();
    const StatusChange before = Status(defender, i);
    const StatusSwap defenderAsThen(defender, before);
    const bool reflects = before.reflect_attack == 1;
    // A reflected attack starts from 2 so that slot 1 exists for the reflection, even when pursuit
    // adds nothing. With one pursuit hit there are 3 slots: 0 and 2 show the defender at its old
    // strength, and 1 holds the reflection.
    const int hits = CalcProbabPursuitAttackNum(attacker, attackerStatus, attackerRecords, gear, reflects ? 2 : 1);
    std::vector<ActResult> results(hits);
    const GridCell aim = defender.GetGridPos() == TargetCell(act) ? defender.GetGridPos() : TargetCell(act);
    const int attackerHP = HP(attacker, i);
    int hp = HP(defender, i);
    // One latch serves the hits and their reflections alike.
    bool latch = false;

    for (int k = 0; k < hits; ++k) {
        ActResult& result = results[k] = NewResult(defender);
        const int damage = Damage(attacker, defender, hp, aim);
        result.damage = damage;
        result.remainHp = reflects ? hp : hp - damage;
        result.hp = defender.maxHP;
        GearStatus(result, gear, before);
        Survive(result, hp, before.survive_rate, latch);

        // A kill is booked on the hit that takes the unit from at least 1 to below 1, and on no
        // later one. With 200 soldiers and three hits of 150 the remainders are 50, -100 and -250:
        // the second hit books the kill, and the third starts from -100 and is passed over.
        if (hp < 1 || result.remainHp > 0) {
            // A survivor goes on the list that SetCounterAttackResult consults, as units absent
            // from it do not strike back. A kill removes the unit again, because an earlier hit or
            // act may have listed it.
            if (hp > 0 && result.remainHp > 0) AddOnce(m_targetList, defender);
        } else {
            BookKill(act, attacker, defender, before);
            std::erase(m_targetList, defender.uniqueID);
            if (defender.UnitType == eUnitType::Tower) AddOnce(m_transferList, defender);
        }
        if (reflects) {
            // Slot 1 always holds the reflection of the latest hit.
            ActResult reflection = ReflectionRecord(defender, damage, attacker, attackerHP);
            Survive(reflection, attackerHP, before.survive_rate, latch);
            if (attackerHP > 0 && reflection.remainHp < 1 && (attackerStatus.revive == 1 || RevivesByGear(attacker)))
                AddOnce(m_reviveList, attacker);
            results[1] = std::move(reflection);
        }
        // The running count drops by the full damage even when Survive has set the reported
        // remainder to 1. With 100 soldiers and a hit of 150 it goes to -50 while the result says
        // 1; the latch then keeps later results at 1, and the kill test above skips them.
        if (!reflects) hp -= damage;
    }
    act.results = std::move(results);
}

// ---- Counter-attacks ----

void TurnResolver::SetCounterAttackResult(TurnHistory& history) {
    // The unit ids whose HPinAI holds a running count during this step. The new counter-attacks
    // are not in the history yet, so HP() cannot see their damage; HPinAI carries it from one
    // counter-attack to the next and is set back to HP at the end.
    Ids touched;
    std::vector<std::shared_ptr<RDHTypes::BattleHistory>> counters;
    for (int i = 0; i < std::ssize(history.actions); ++i) {
        const RDHTypes::BattleHistory& act = *history.actions[i];
        BattleUnit* first = m_battle.units.GetUnit(act.playerId, act.deckId);
        BattleUnit* counter = m_battle.units.GetUnitByGridPos(TargetCell(act), -1, false, true);
        if (!first || !counter || !act.act || act.act->act != GameServer::eAct::Attack ||
            !Contains(m_targetList, *counter))
            continue;
        // A unit with range gear does not strike back, and a tower neither gives nor receives a
        // counter-attack.
        if (counter->IsEquipAttackRangeGear() || first->UnitType == eUnitType::Tower ||
            counter->UnitType == eUnitType::Tower)
            continue;
        if (auto record = CounterAttack(act, i, *first, *counter, touched))
            counters.push_back(std::make_shared<RDHTypes::BattleHistory>(std::move(*record)));
    }
    // Appended after the loop on purpose. A counter-attack is itself an Attack act, so adding it
    // earlier would let the loop reach it and consider an answer to the answer.
    history.actions.insert(history.actions.end(), counters.begin(), counters.end());
    for (int id : touched) {
        if (BattleUnit* unit = m_battle.units.GetUnitByUniqueID(id)) unit->HPinAI = unit->HP;
    }
}

std::optional<RDHTypes::BattleHistory> TurnResolver::CounterAttack(const RDHTypes::BattleHistory& act, int i,
                                                                   BattleUnit& first, BattleUnit& counter,
                                                                   Ids& touched) {
    const StatusChange counterStatus = Status(counter, i + 1), firstStatus = Status(first, i + 1);
    const StatusSwap counterAsThen(counter, counterStatus);
    const StatusSwap firstAsThen(first, firstStatus);
    if (counter.avoidState == 1 && counterStatus.seal_avoid == 0) return std::nullopt;

    // A negative x means that the counter-attacker cannot reach the first unit from its cell.
    // Otherwise the cell found becomes the target of the new act.
    const GridCell cell = counter.IsAttackable(first.GetNextGridPos(false, -1), counter.GetGridPos(), first);
    if (cell.x < 0 || counterStatus.disable_counter == 1 || counterStatus.disable_attack == 1) return std::nullopt;

    int counterHP = HP(counter, i), firstHP = HP(first, i);
    // HP() gives the first unit's soldiers from before its own attack. If that attack was
    // reflected, ResolveAttack left the reflection in slot 1, and its remainHp is what the unit
    // really has now.
    if (act.results && act.results->size() >= 2) {
        const ActResult& second = (*act.results)[1];
        if (second.statusChange && second.statusChange->reflect_num == 1) firstHP = second.remainHp;
    }
    // These come last so that the running count wins over the history. A unit with 500 soldiers
    // that lost 200 to an earlier counter-attack goes on from 300, and a unit already brought
    // below 1 takes no further part.
    if (Contains(touched, first)) firstHP = first.HPinAI;
    if (Contains(touched, counter)) counterHP = counter.HPinAI;
    if (firstHP < 1 || counterHP < 1) return std::nullopt;

    const bool reflects = firstStatus.reflect_attack == 1;
    const auto gear = counter.Gear();
    RDHTypes::BattleHistory record{.playerId = counter.userID, .deckId = counter.deckID};
    std::vector<ActResult> results(reflects ? 2 : 1);
    bool latch = false;
    for (size_t j = 0; j < results.size(); ++j) {
        ActResult& result = results[j] = NewResult(first);
        const int damage = Damage(counter, first, 0, std::nullopt);
        result.damage = damage;
        result.remainHp = reflects ? firstHP : firstHP - damage;
        AddOnce(touched, first);
        first.HPinAI = result.remainHp;
        result.hp = first.maxHP;
        GearStatus(result, gear.get(), firstStatus);
        Survive(result, firstHP, firstStatus.survive_rate, latch);
        if (firstHP > 0 && result.remainHp < 1) {
            if (firstStatus.revive == 0 && first.corps != m_battle.settings.ownCorps)
                record.drops = TakeDrop(counter, first);
            else if (firstStatus.revive == 1 || RevivesByGear(first))
                AddOnce(m_reviveList, first);
        }
        if (reflects) {
            ActResult reflection = ReflectionRecord(first, damage, counter, counterHP);
            Survive(reflection, counterHP, counterStatus.survive_rate, latch);
            AddOnce(touched, counter);
            counter.HPinAI = reflection.remainHp;
            if (counterHP > 0 && reflection.remainHp < 1 && !Contains(m_reviveList, counter) &&
                (counterStatus.revive == 1 || RevivesByGear(counter)))
                AddOnce(m_reviveList, counter);
            results[1] = std::move(reflection);
        }
        if (!reflects) firstHP -= result.damage;
    }
    const glm::ivec2 aimed = cell;
    record.act = std::make_shared<RDHTypes::ActData>(
        RDHTypes::ActData{.y = aimed.y, .act = GameServer::eAct::Attack, .x = aimed.x});
    record.results = std::move(results);
    return record;
}

// Takes the higher maximum of the records and the gear, and adds up the rates of just those
// sources that reach it. Records with maximum 3 at 0.2 and gear with maximum 2 at 0.5 give two
// rolls at 0.2; were both maxima 3, the rolls would be at 0.7. The rolls are independent, so a
// failed one does not end the series, and num grows by at most the maximum less 1.
int TurnResolver::CalcProbabPursuitAttackNum(const BattleUnit& player, const StatusChange& sc,
                                             const Records& recordList, const GearParam::Element* gear, int num) {
    if (sc.probab_pursuit_rate <= 0 && (!gear || gear->m_ProbabPursuitRate <= 0)) return num;
    const int fromRecords = m_battle.GetProbabPursuitMax(player, recordList);
    int most = fromRecords >= 2 ? fromRecords : 1;
    if (gear) most = std::max(most, gear->m_ProbabPursuitMax);
    if (most < 2) return num;
    const float chance = (fromRecords >= most ? sc.probab_pursuit_rate : 0) +
                         (gear && gear->m_ProbabPursuitMax >= most ? gear->m_ProbabPursuitRate : 0);
    for (int extra = 0; extra < most - 1; ++extra) {
        if (m_battle.RandomFloatTSafe() <= chance) ++num;
    }
    return num;
}

// Picks one of the gear's two bonuses at random and merges it with the value the unit already has.
// `type` is written when a bonus is chosen and otherwise keeps what the caller put in, which is
// None in GearStatus.
RDHTypes::StatusChange TurnResolver::CalcGearStatusChange(const GearParam::Element& gear, const StatusChange& sc,
                                                          V& type) {
    constexpr int kWhole = 10000;
    StatusChange base = StatusArithmetic::AdjustStatusChange(sc, {});
    const int r = m_battle.RandomRangeTSafe(0, kWhole);
    const float values[] = {gear.m_AtkAdd_Atk, gear.m_AtkAdd_Def};
    const float current[] = {sc.atk, sc.def};
    const int set = (values[0] != 0) + (values[1] != 0);
    // Bonuses that are not 0 share the range equally. With both set, a draw below 5000 picks
    // attack and one from 5000 to 9999 defence; with one set, it has the whole 10000. With none
    // set nothing is chosen.
    const int share = set == 0 ? 0 : kWhole / set;
    int chosen = -1;
    if (values[0] != 0 && r < share)
        chosen = 0;
    else if (values[1] != 0 && r < share + (values[0] != 0 ? share : 0))
        chosen = 1;

    float value = 0;
    if (chosen >= 0) {
        const float v = values[chosen], q = current[chosen];
        // A factor above 1 raises and a negative one lowers. Against an opposite current value the
        // result is 0, so the two cancel out. Raises multiply: 1.2 now and a bonus of 1.5 give
        // 1.8. A bonus from 0 to 1 leaves the current value alone.
        if (v >= 0 && v <= 1)
            value = q;
        else if (v > 1)
            value = q < 0 ? 0 : q > 1 ? q * v : v;
        else if (q > 1)
            value = 0;
        else if (q < 0) {
            // Two reductions multiply what each leaves over. A current -0.2 and a bonus of -0.5
            // leave 0.8 * 0.5 = 0.4, so g is 0.6 and the value -0.6. The floor is -1.
            const float g = 1 - (q + 1) * (v + 1);
            value = g <= 1 ? -g : -1;
        } else {
            value = v;
        }
        type = chosen == 0 ? V::Atk : V::Def;
    }
    StatusArithmetic::SetStatusChangeTargetValue(value, nullptr, type, base);
    base.update = 1;
    return base;
}

// ---- Hidden units in the way ----

void TurnResolver::SetIncubationMoveResult(TurnHistory& history) {
    const glm::ivec2 size = m_battle.map.Size();
    std::vector<GridCell> occupied;
    for (const BattleUnit* unit : m_battle.units.unitList()) {
        if (!unit->isDeadTSafe()) occupied.push_back(unit->GetGridPos());
    }
    const auto cellOf = [](const RDHTypes::TrackData& t) { return GridCell(t.x, t.y); };
    // Removes one entry and not all equal ones, because a cell can be listed twice for a while. If
    // A moves from (3,3) to (4,4) while B leaves (4,4) for (5,5), the list holds (4,4) twice, and
    // B's departure must leave A's entry standing.
    const auto removeOne = [&](GridCell cell) {
        if (const auto found = std::ranges::find(occupied, cell); found != occupied.end()) occupied.erase(found);
    };
    for (const auto& act : history.actions) {
        // A track of fewer than two cells means that the unit stayed where it was.
        if (act->tracks.size() < 2) continue;
        occupied.push_back(cellOf(act->tracks.back()));
        removeOne(cellOf(act->tracks.front()));
    }

    std::vector<std::shared_ptr<RDHTypes::BattleHistory>> pushes;
    for (const auto& act : history.actions) {
        if (act->tracks.size() < 2) continue;
        const BattleUnit* mover = m_battle.units.GetUnit(act->playerId, act->deckId);
        const GridCell end = cellOf(act->tracks.back());
        BattleUnit* hidden = nullptr;
        // Looks for a living, hidden enemy of the mover on the cell where its track ends. When the
        // mover cannot be found nothing matches, and the act is passed over.
        for (BattleUnit* unit : m_battle.units.unitList()) {
            if (!unit->isDeadTSafe() && unit != mover && mover && mover->IsEnemyUnit(*unit) &&
                unit->GetStatusChange().incubation == 1 && unit->GetGridPos() == end) {
                hidden = unit;
                break;
            }
        }
        if (!hidden) continue;

        const glm::ivec2 at = hidden->GetGridPos();
        GridCell destination = at;
        // Tries the eight straight and diagonal cells at distance 1, then 2 and so on, and stops
        // at the first that is on the map and free. Ring 2 thus covers (+2,0) and (+2,+2) but not
        // (+2,+1). If nothing is free, the destination stays the unit's own cell.
        for (int ring = 1; ring <= kPushRings && destination == GridCell(at); ++ring) {
            const glm::ivec2 around[] = {{at.x + ring, at.y},        {at.x - ring, at.y},
                                         {at.x, at.y + ring},        {at.x, at.y - ring},
                                         {at.x + ring, at.y + ring}, {at.x + ring, at.y - ring},
                                         {at.x - ring, at.y + ring}, {at.x - ring, at.y - ring}};
            for (glm::ivec2 cell : around) {
                const bool inside = cell.x >= 0 && cell.y >= 0 && cell.x < size.x && cell.y < size.y;
                if (inside && std::ranges::count(occupied, GridCell(cell)) == 0) {
                    destination = cell;
                    break;
                }
            }
        }
        const glm::ivec2 dest = destination;
        auto push = std::make_shared<RDHTypes::BattleHistory>(
            RDHTypes::BattleHistory{.playerId = hidden->userID,
                                    .deckId = hidden->deckID,
                                    .act = std::make_shared<RDHTypes::ActData>(
                                        RDHTypes::ActData{.y = dest.y, .act = GameServer::eAct::Wait, .x = dest.x})});
        push->tracks = hidden->GetTrackData(destination);
        hidden->setActData(push->act.get(), push->tracks);
        // The old cell is listed for both the mover and the hidden unit, and one entry has to
        // remain for the mover. Adding the destination keeps the next pushed unit from choosing
        // the same cell.
        removeOne(hidden->GetGridPos());
        occupied.push_back(destination);
        pushes.push_back(std::move(push));
    }
    // The pushes wait until the loop is over, since inserting into the vector while iterating over
    // it would invalidate the iteration.
    history.actions.insert(history.actions.end(), pushes.begin(), pushes.end());
}

// ---- Range attacks ----

void TurnResolver::SetAreaAttackResult(TurnHistory& history) {
    for (int i = 0; i < std::ssize(history.actions); ++i) {
        RDHTypes::BattleHistory& act = *history.actions[i];
        if (!act.act || act.act->act != GameServer::eAct::RangeAttack) continue;
        BattleUnit* attacker = m_battle.units.GetUnit(act.playerId, act.deckId);
        BattleUnit* target = m_battle.units.GetUnitByGridPos(TargetCell(act), -1, false, true);
        if (!attacker || !target) continue;
        if (HP(*attacker, i) < 1 || HP(*target, i) < 1) {
            Cancel(act);
            continue;
        }
        const Records records = RecordsOf(*attacker, i);
        const StatusSwap attackerAsThen(*attacker, Status(*attacker, i));
        if (attacker->GetStatusChange().disable_attack == 1) {
            Cancel(act);
            continue;
        }
        // An enemy corps attacker keeps the results that its act already carries. If there are
        // none, the act is called off below, just like a blast that holds nobody.
        if (attacker->corps != BattleUtil::eCorps::Enemy) {
            std::vector<DropArray> blastDrops;
            act.results = createRangeAttackActResults(*attacker, *target, blastDrops, i, records);
            if (!blastDrops.empty()) {
                // The drops of the act are replaced by one entry per hit, blank ones included, so
                // that they line up with the results.
                act.drops.clear();
                for (const DropArray& drop : blastDrops) act.drops.push_back(drop.front());
            }
        }
        if (!act.results) Cancel(act);
    }
}

std::optional<std::vector<RDHTypes::ActResult>> TurnResolver::createRangeAttackActResults(
    BattleUnit& attackUnit, BattleUnit& targetUnit, std::vector<DropArray>& blastDrops, int i,
    const Records& recordList) {
    BattleRangeUtility range;
    range.CalcEquipGearAttackRangeMap(attackUnit, targetUnit.GetGridPos());
    const auto listed = range.GetAttackTargetList(attackUnit, &targetUnit, &m_battle.unitPos);
    if (listed.empty()) return std::nullopt;

    const StatusChange attackerStatus = attackUnit.GetStatusChange();
    const auto gear = attackUnit.Gear();
    // Pursuit is rolled once for the whole blast, so every unit that is hit takes the same number
    // of hits.
    const int hits = CalcProbabPursuitAttackNum(attackUnit, attackerStatus, recordList, gear.get(), 1);
    std::vector<ActResult> results, reflections;
    for (BattleUnit* defender : listed) {
        const int attackerHP = HP(attackUnit, i);
        int hp = HP(*defender, i);
        const StatusChange before = Status(*defender, i);
        if (hp < 1 || before.incubation == 1) continue;
        const StatusSwap defenderAsThen(*defender, before);
        // The latch starts anew for every defender, so a survival won by one unit does not carry
        // over to the next.
        bool latch = false;
        for (int n = 0; n < hits; ++n) {
            ActResult result = NewResult(*defender);
            const int damage = Damage(attackUnit, *defender, hp, defender->GetGridPos());
            result.damage = damage;
            if (before.reflect_attack == 1) {
                result.remainHp = hp;
                ActResult reflection = ReflectionRecord(*defender, damage, attackUnit, attackerHP);
                Survive(reflection, attackerHP, attackerStatus.survive_rate, latch);
                if (attackerHP > 0 && reflection.remainHp < 1 &&
                    (attackerStatus.revive == 1 || RevivesByGear(attackUnit)))
                    AddOnce(m_reviveList, attackUnit);
                reflections.push_back(std::move(reflection));
            } else {
                result.remainHp = hp - damage;
            }
            result.hp = defender->maxHP;
            GearStatus(result, gear.get(), before);
            Survive(result, hp, before.survive_rate, latch);

            bool dropped = false;
            if (hp >= 1 && result.remainHp <= 0) {
                if (before.revive == 0) {
                    DropArray drops = TakeDrop(attackUnit, *defender);
                    const RDHTypes::DropData& first = drops.front();
                    dropped = first.cardId > 0 || first.gearId > 0 || first.kome > 0 || first.zeni > 0;
                    if (dropped) blastDrops.push_back(std::move(drops));
                }
                if (before.revive == 1 || RevivesByGear(*defender)) AddOnce(m_reviveList, *defender);
            }
            // A hit without a drop still adds a blank entry that names the defender. This keeps
            // the drops in step with the results: entry n belongs to hit n.
            if (!dropped)
                blastDrops.push_back({RDHTypes::DropData{.playerId = defender->userID, .deckId = defender->deckID}});
            results.push_back(std::move(result));
            if (before.reflect_attack != 1) hp -= damage;
        }
    }
    // Reflections follow all the hits. Mixed in between, they would shift the results against the
    // list of drops, which has no entries for them.
    results.insert(results.end(), reflections.begin(), reflections.end());
    return results;
}

}  // namespace tw

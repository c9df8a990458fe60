// Skills that deal damage: how their hits fall on each unit, the ailment that a roulette draws, the blows that kill at
// once, the share that falls on those behind a scapegoat, and what bounces back onto the user.
#include <algorithm>

#include "game/master/BattleSkillEffects.h"
#include "game/rules/AttackElement.h"
#include "game/rules/turn/SkillTargets.h"
#include "game/rules/turn/TurnResolver.h"

namespace tw {

using V = BattleSkillParam::eValueType;

namespace {

constexpr int kFarAway = 100;
constexpr float kPercent = 100;
/// The ailments that a random-ailment skill draws from, in the order of the draw.
constexpr int kAilmentSeal = 1, kAilmentCounter = 2, kAilmentDeadly = 4, kAilmentAttack = 8, kAilmentRecovery = 64;
constexpr int kRandomAilments[] = {kAilmentSeal, kAilmentCounter, kAilmentDeadly, kAilmentAttack, kAilmentRecovery};

bool CancelsReviveOrSurvive(int cancel) {
    using enum BattleSkillParam::eChangeCancelState;
    return cancel == static_cast<int>(Up) || cancel == static_cast<int>(All);
}

/// How many of the random ailments the skill may draw.
int AilmentsOf(const BattleSkillParam::Element& skill) {
    return static_cast<int>(
        std::ranges::count_if(kRandomAilments, [&](int flag) { return (skill.m_StateChange & flag) != 0; }));
}

/// A hit's damage raised by the scapegoat's offset: by that share of itself, or, for a skill that takes a part of the
/// soldiers left, by that part again for each whole unit of the offset and by a fraction of it for the rest.
int WithScapegoatShare(int amount, const BattleSkillParam::Element& skill, float offset, int defenderHP) {
    if (skill.m_PDamageRate <= 0) return static_cast<int>(static_cast<float>(amount) * (1 + offset));
    float total = 0;
    for (float left = offset; left > 0; left = std::max(left - 1, 0.0f)) {
        const float taken = skill.m_PDamageRate * static_cast<float>(defenderHP - amount - total);
        total += left < 1 ? left * taken : taken;
    }
    return amount + static_cast<int>(total);
}

}  // namespace

/// One use of a damage skill, target after target and hit after hit. What every target shares stands here: the user,
/// the result slots, the drops and what bounces back; each step of a hit is a function of its own. The steps keep the
/// order of the random draws, on which recorded battles depend.
struct TurnResolver::DirectHits {
    /// What the hits on one target share.
    struct OnTarget {
        BattleUnit& unit;
        size_t index;
        StatusChange turnStatus;
        bool reflected = false, extended = false, dropped = false, survived = false, firstLanded = true;
        /// The damage of the hits before this one.
        int sum = 0;
        DropArray drops{RDHTypes::DropData{}};
    };

    TurnResolver& resolver;
    const int k;
    BattleUnit& player;
    const BattleSkillParam::Ptr& elemPtr;
    const Skill& elem;
    const GridCell tarPos;
    const float scapegoatOffset;
    std::vector<DropArray>& dropList;
    const int userHP;
    const int nearest;
    const int penetrate;
    const bool spread, randomAilment;
    const int ailments;
    /// Room for this many hits on each target; `hits` is how many each is walked through.
    const int stride;
    int hits = 0;
    /// Slots that no hit fills stay empty results, which the caller drops.
    std::vector<ActResult> slots;
    StatusChange own;
    int trackedHP, reflectedDamage = 0, reflectCount = 0;
    Units reflectedHits;

    ActResult& Slot(const OnTarget& target, int h) { return slots[target.index * stride + h]; }

    void HitTarget(OnTarget& target) {
        for (int h = 0; h < hits; ++h) {
            if (!Hit(target, h)) break;
        }
        if (!target.reflected) dropList.push_back(target.drops);
    }

    /// False when the target takes no more hits.
    bool Hit(OnTarget& target, int h) {
        BattleUnit& unit = target.unit;
        ActResult& result = Slot(target, h) = ActResult{};
        int defenderHP = resolver.HP(unit, k);
        if (h == 0 && defenderHP < 1) return false;
        if (h > 0) {
            defenderHP -= target.sum;
            if (defenderHP < 1 && target.survived) defenderHP = 1;
        }
        result = resolver.NewResult(unit);
        if (h == 0 && Avoids(target)) {
            for (int other = 0; other < hits; ++other) {
                Slot(target, other) = resolver.NewResult(unit);
                Slot(target, other).damage = BattleUtil::AVOID_SKILL_DMG;
            }
            return false;
        }

        const bool lands = Lands(target, h);
        int amount = 0;
        if (lands) {
            amount = LandedDamage(target, result, defenderHP);
        } else {
            result.damage = BattleUtil::MISS_DAMAGE;
        }
        if (&unit == &player) trackedHP = lands ? result.remainHp : defenderHP;

        if (target.reflected) {
            if (h == hits - 1 && target.firstLanded) *result.statusChange = target.turnStatus;
        } else {
            if (!randomAilment) StatusAfterHit(target, result, h, lands, defenderHP, amount);
            if (amount > 0 && defenderHP > 0 && result.remainHp < 1) Killed(target);
        }
        target.sum += amount;
        return true;
    }

    /// Whether the first hit on an enemy that is ready to dodge misses it, and all the hits after it.
    bool Avoids(const OnTarget& target) {
        const BattleUnit& unit = target.unit;
        return unit.corps != player.corps && target.turnStatus.seal_avoid == 0 && unit.avoidState == 1 &&
               !elem.m_InvalidAvoid && resolver.m_battle.RandomRangeTSafe(0, 100) < unit.AvoidRate();
    }

    /// Under the random patterns a hit lands where the deal put it; the hits past the skill's least number land only
    /// if the draw at the first of them extends the attack.
    bool Lands(OnTarget& target, int h) {
        bool lands = true;
        if (spread || randomAilment) {
            BattleUnit& unit = target.unit;
            lands = unit.sortValue > 0;
            if (lands && unit.sortValue <= hits) --unit.sortValue;
            if (!lands && h == 0) target.firstLanded = false;
        }
        if (elem.m_AttackNumMax > elem.m_AttackNum && h >= elem.m_AttackNum) {
            if (h == elem.m_AttackNum)
                target.extended = resolver.m_battle.RandomFloatTSafe() <= elem.m_AttackNumMaxRate;
            lands = target.extended;
        }
        return lands;
    }

    /// The damage of a hit that lands, or the ailment that a roulette draws instead; a hit that the target reflects
    /// leaves its soldiers as they were and is kept for the user.
    int LandedDamage(OnTarget& target, ActResult& result, int defenderHP) {
        BattleUnit& unit = target.unit;
        int amount = 0;
        {
            const StatusSwap unitAsThen(unit, target.turnStatus);
            if (randomAilment && unit.sortValue > hits) {
                unit.sortValue = 0;
                amount =
                    resolver.DrawAilment(*result.statusChange, target.turnStatus, unit, elem, ailments, defenderHP);
            } else {
                amount = DamageOf(unit, defenderHP);
            }
            if (!target.reflected && !randomAilment && &unit != &player &&
                BattleUtil::IsReflect(target.turnStatus.reflect_skill, &elem, penetrate)) {
                target.reflected = true;
                ++reflectCount;
            }
        }
        if (scapegoatOffset > 0 && !spread) amount = WithScapegoatShare(amount, elem, scapegoatOffset, defenderHP);
        result.damage = amount;
        result.remainHp = defenderHP - amount;
        result.hp = unit.maxHP;
        if (target.reflected) {
            reflectedHits.push_back(&unit);
            result.remainHp = defenderHP;
            reflectedDamage += amount;
        }
        return amount;
    }

    int DamageOf(const BattleUnit& unit, int defenderHP) {
        const int dead =
            elem.m_RetreatRate > 0
                ? static_cast<int>(resolver.m_battle.GetDeadUnitList(player.corps, resolver.m_turn, k).size())
                : 0;
        const AttackContext context{.aim = tarPos,
                                    .hitsCentre = unit.centerPosInSkillArea,
                                    .deadFriends = dead,
                                    .chargeDistance = nearest,
                                    .attackerHP = userHP};
        const AttackElement element(player, unit, defenderHP, elemPtr, false, context);
        return element.DamageAt(resolver.m_battle.RandomFloatTSafe());
    }

    /// The status that a hit leaves, its deadly blow, and the survival that may save the target from it.
    void StatusAfterHit(OnTarget& target, ActResult& result, int h, bool lands, int defenderHP, int& amount) {
        BattleUnit& unit = target.unit;
        const bool last = h == hits - 1;
        StatusChange sc = target.turnStatus;
        if (h == 0) StatusArithmetic::RemovePreventCount(elem, sc);
        if (last && target.firstLanded) {
            if (sc.incubation == 1 && !elem.Inflicts(BattleSkillParam::eStateChange::Incubation)) sc.incubation = 0;
            *result.statusChange = resolver.StatusAfterLastHit(k, unit, elem, sc, result);
        } else {
            result.statusChange->prevent_deadly_blow = sc.prevent_deadly_blow;
        }
        if (h > 0) result.statusChange->prevent_deadly_blow = Slot(target, h - 1).statusChange->prevent_deadly_blow;
        if (last && target.firstLanded) {
            result.statusChange->update = 1;
            if (&unit == &player) own = *result.statusChange;
        }

        if (defenderHP > 0) resolver.RollDeadlyBlow(*result.statusChange, player, unit, elem);
        if (lands && result.statusChange->deadly_blow == 1) {
            result.damage = defenderHP;
            result.remainHp = 0;
            amount = defenderHP;
        }

        if (sc.survive_rate > 0 && CancelsReviveOrSurvive(elem.m_SurviveCancel) && !ReflectionHolds(sc))
            sc.survive_rate = 0;
        // Only a landed hit can save a unit; one that missed keeps a survival that came before it.
        const bool saves = target.survived || (lands && defenderHP > 0 && result.remainHp < 1 && sc.survive_rate > 0 &&
                                               resolver.m_battle.RandomFloatTSafe() <= sc.survive_rate);
        if (saves) {
            target.survived = true;
            result.statusChange->survive = 1;
            result.remainHp = 1;
        }
    }

    /// A cancel that does not pierce a reflection leaves the status that it would cancel.
    bool ReflectionHolds(const StatusChange& sc) const {
        return elem.m_ReflectSkillCancel < 1 && BattleUtil::IsReflect(sc.reflect_skill, &elem, penetrate);
    }

    /// A hit has just killed the target: its drop, once a battle for each unit, unless it revives; its revival; and
    /// a tower's transfer.
    void Killed(OnTarget& target) {
        BattleUnit& unit = target.unit;
        if (!target.dropped) {
            StatusChange rv = target.turnStatus;
            if (rv.revive == 1 && CancelsReviveOrSurvive(elem.m_ReviveCancel) && !ReflectionHolds(rv)) rv.revive = 0;
            if (rv.revive == 0) {
                const bool listedBefore = std::ranges::any_of(dropList, [&](const DropArray& drops) {
                    return drops.front().playerId == unit.userID && drops.front().deckId == unit.deckID;
                });
                if (!listedBefore) {
                    target.drops = resolver.TakeDrop(player, unit);
                    target.dropped = true;
                }
            }
            if (rv.revive == 1 || resolver.RevivesByGear(unit)) resolver.AddOnce(resolver.m_reviveList, unit);
        }
        if (unit.UnitType == eUnitType::Tower) resolver.AddOnce(resolver.m_transferList, unit);
    }
};

std::vector<RDHTypes::ActResult> TurnResolver::CalcDirectSkillActResult(int k, BattleUnit& player,
                                                                        const Units& effectedList,
                                                                        const BattleSkillParam::Ptr& elemPtr,
                                                                        GridCell tarPos, float scapegoat_offset,
                                                                        std::vector<DropArray>& dropList) {
    const Skill& elem = *elemPtr;
    const int userHP = HP(player, k);
    if (userHP < 1) return {};
    int nearest = kFarAway;
    for (const BattleUnit* unit : effectedList) {
        nearest = std::min(nearest,
                           GetGridDistance(player.GetNextGridPos(false, -1), unit->GetNextGridPos(false, -1), false));
    }
    // The user fights as it stood before this act, also when what it reflects comes back to it.
    const StatusSwap userAsThen(player, Status(player, k));
    const int room = std::max(elem.m_AttackNum, elem.m_AttackNumMax);
    DirectHits run{.resolver = *this,
                   .k = k,
                   .player = player,
                   .elemPtr = elemPtr,
                   .elem = elem,
                   .tarPos = tarPos,
                   .scapegoatOffset = scapegoat_offset,
                   .dropList = dropList,
                   .userHP = userHP,
                   .nearest = nearest,
                   .penetrate = player.GetStatusChange().penetrate,
                   .spread = elem.m_SPMultiAtkID == BattleSkillParam::eSPMultiAtkID::Random,
                   .randomAilment = elem.m_SPMultiAtkID == BattleSkillParam::eSPMultiAtkID::Roulette,
                   .ailments = AilmentsOf(elem),
                   .stride = room,
                   .slots = std::vector<ActResult>(room * effectedList.size()),
                   .own = StatusArithmetic::AdjustStatusChange(player.GetStatusChange(), {}),
                   .trackedHP = userHP};
    run.hits = DealRandomHits(k, elem, effectedList, room, run.ailments);
    for (size_t t = 0; t < effectedList.size(); ++t) {
        if (run.hits < 1) {
            dropList.push_back(DropArray{RDHTypes::DropData{}});
            continue;
        }
        BattleUnit& unit = *effectedList[t];
        DirectHits::OnTarget target{.unit = unit, .index = t, .turnStatus = Status(unit, k)};
        run.HitTarget(target);
    }
    if (run.reflectCount > 0) {
        ReflectOntoUser(run.slots, k, player, elem, run.own, run.trackedHP, run.reflectedDamage, run.reflectCount,
                        run.reflectedHits);
    }
    return std::move(run.slots);
}

int TurnResolver::DealRandomHits(int k, const Skill& elem, const Units& targets, int hits, int ailments) {
    const auto pattern = elem.m_SPMultiAtkID;
    if (pattern != BattleSkillParam::eSPMultiAtkID::Roulette && pattern != BattleSkillParam::eSPMultiAtkID::Random)
        return hits;
    Units alive;
    for (BattleUnit* unit : targets) {
        if (HP(*unit, k) > 0) alive.push_back(unit);
    }
    if (pattern == BattleSkillParam::eSPMultiAtkID::Roulette) {
        for (BattleUnit* unit : alive) {
            const int r = m_battle.RandomRangeTSafe(0, ailments + hits);
            unit->sortValue = r > hits ? ailments + hits : m_battle.RandomRangeTSafe(0, hits);
        }
        return hits;
    }
    for (BattleUnit* unit : alive) unit->sortValue = 0;
    const float share = 1.0f / static_cast<float>(alive.size());
    for (int n = 0; n < elem.m_AttackNum && !alive.empty(); ++n) {
        const float x = m_battle.RandomFloatTSafe();
        for (size_t index = 0; index < alive.size(); ++index) {
            if (share * static_cast<float>(index) <= x && x < share * static_cast<float>(index + 1)) {
                ++alive[index]->sortValue;
                break;
            }
        }
    }
    return elem.m_AttackNum;
}

int TurnResolver::DrawAilment(StatusChange& drawn, const StatusChange& before, const BattleUnit& unit,
                              const Skill& elem, int ailments, int defenderHP) {
    drawn.prevent_seal_skill = before.prevent_seal_skill;
    drawn.prevent_disable_counter = before.prevent_disable_counter;
    drawn.prevent_deadly_blow = before.prevent_deadly_blow;
    drawn.prevent_disable_attack = before.prevent_disable_attack;
    drawn.prevent_poison = before.prevent_poison;
    std::vector<int> choices;
    for (int flag : kRandomAilments) {
        const bool fits = flag != kAilmentDeadly || !unit.IsBuilding();
        if ((elem.m_StateChange & flag) != 0 && fits) choices.push_back(flag);
    }
    int index = m_battle.RandomRangeTSafe(0, ailments - 1);
    if ((elem.m_StateChange & kAilmentDeadly) != 0 && unit.IsBuilding())
        index = m_battle.RandomRangeTSafe(0, ailments - 2);
    // An empty list gives no ailment.
    const int ailment = index >= 0 && index < std::ssize(choices) ? choices[index] : 0;
    const auto guarded = [&](int StatusChange::*state, int StatusChange::*guard) {
        drawn.*state = 1;
        if (drawn.*guard >= 1)
            drawn.*guard -= 1;
        else
            drawn.update = 1;
    };
    switch (ailment) {
        case kAilmentSeal: guarded(&StatusChange::seal_skill, &StatusChange::prevent_seal_skill); break;
        case kAilmentCounter: guarded(&StatusChange::disable_counter, &StatusChange::prevent_disable_counter); break;
        case kAilmentAttack: guarded(&StatusChange::disable_attack, &StatusChange::prevent_disable_attack); break;
        case kAilmentRecovery: drawn.disable_recovery = drawn.update = 1; break;
        case kAilmentDeadly:
            drawn.deadly_blow = 1;
            if (drawn.prevent_deadly_blow < 1) return defenderHP;
            drawn.prevent_deadly_blow -= 1;
            break;
        default: break;
    }
    return 0;
}

RDHTypes::StatusChange TurnResolver::StatusAfterLastHit(int k, const BattleUnit& unit, const Skill& elem,
                                                        const StatusChange& before, ActResult& result) {
    if (elem.m_ChangeTurn != 0) return AdjustStatusChange(elem.m_ChangeTurn, unit);
    if (elem.m_Turn > 0) {
        Records records;
        StatusChange landed = LandStatus(k, unit, elem, before, records);
        result.statusChangeRecord = std::move(records);
        return landed;
    }
    if (!IsChangeCancelSkill(elem)) return before;
    Records records = createSuccessStatusChangeRecord(&elem, before, RecordsOf(unit, k));
    StatusChange landed = m_status.AdjustStatusChange(before, elem, unit, false, V::None, true, &records);
    result.statusChangeRecord = std::move(records);
    return landed;
}

void TurnResolver::RollDeadlyBlow(StatusChange& status, const BattleUnit& user, const BattleUnit& unit,
                                  const Skill& elem) {
    if (unit.IsBuilding() || !elem.Inflicts(BattleSkillParam::eStateChange::DeadlyBlow)) return;
    float rate = elem.m_ChangeRate;
    if (elem.m_DeadlyBlowReduceRate > 0) {
        const int distance = GetGridDistance(user.GetNextGridPos(false, -1), unit.GetNextGridPos(false, -1), true);
        rate -= static_cast<float>(distance - 1) * elem.m_DeadlyBlowReduceRate;
    }
    if (m_battle.RandomRangeTSafe(0, 100) >= rate * kPercent) return;
    if (status.prevent_deadly_blow >= 1)
        status.prevent_deadly_blow -= 1;
    else
        status.deadly_blow = 1;
}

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

    if (trackedHP > 0) {
        for (const BattleUnit* hit : reflectedHits) {
            if (user.IsBuilding() || !elem.Inflicts(BattleSkillParam::eStateChange::DeadlyBlow)) break;
            float rate = elem.m_ChangeRate;
            if (elem.m_DeadlyBlowReduceRate > 0) {
                const int distance =
                    GetGridDistance(user.GetNextGridPos(false, -1), hit->GetNextGridPos(false, -1), true);
                rate = distance == 0 ? 0
                                     : std::max(elem.m_ChangeRate - (distance - 1) * elem.m_DeadlyBlowReduceRate, 0.0f);
            }
            if (m_battle.RandomRangeTSafe(0, 100) >= rate * kPercent) continue;
            StatusChange& status = *result.statusChange;
            if (status.prevent_deadly_blow < 1) {
                if (reflectedDamage < trackedHP) {
                    status.deadly_blow = 1;
                    result.remainHp = 0;
                    result.damage = reflectedDamage = trackedHP;
                }
                break;
            }
            status.prevent_deadly_blow -= 1;
        }
        if (result.remainHp < 1 && own.survive_rate > 0 && m_battle.RandomFloatTSafe() <= own.survive_rate) {
            result.statusChange->survive = 1;
            result.remainHp = 1;
        }
    }
    if (reflectedDamage > 0 && trackedHP > 0 && result.remainHp < 1) {
        StatusChange rv = Status(user, k);
        if (rv.revive == 1 && CancelsReviveOrSurvive(elem.m_ReviveCancel)) rv.revive = 0;
        if (rv.revive > 0 || RevivesByGear(user)) AddOnce(m_reviveList, user);
        if (user.UnitType == eUnitType::Tower) AddOnce(m_transferList, user);
    }
    results.push_back(std::move(result));
}

}  // namespace tw

/*
 * Computes the five strength values of one deck page for the editor, beside a plain version that
 * shows which values the bonuses raised or lowered. Calc drives it: AddCards sums the cards into a
 * local Sum and notes cost and slot marks in the result, then the job bonus, the arousal skills,
 * the lord's skill and the gear follow in that order. Each step works on what the one before left,
 * so reordering them changes the numbers. Of these later steps the plain sum takes only the
 * arousal.
 */
#include "game/cards/deck/UnitEditStrength.h"

#include <algorithm>

#include "game/data/CardManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/JobUnificationParam.h"
#include "game/rules/BattleUtil.h"

namespace tw {

namespace {

using Job = CardParam::eJobType;

// A record with an ID below 1 does not count as a commander, yet AddCards still adds its cost and
// values, because it skips only null cards.
bool IsCommander(const CardPtr& card) {
    return card && card->cardID >= 1;
}

// eMax stands for "no known job": an empty slot, a blank record or an ID without a table row.
// AddCards rules it out before comparing, or two unknown commanders would seem to share a job.
Job JobOf(const CardPtr& card) {
    const CardParam::Ptr row = IsCommander(card) ? card->Param() : nullptr;
    return row ? row->m_JobType : Job::eMax;
}

UnitEditStrength::Values ValuesOf(const CardData& card) {
    return {card.soldier, card.attack, card.defence, card.inteligence, card.agility};
}

}  // namespace

// The result is cut toward zero. A value of 200 becomes 250 at rate 1.25 and 150 at rate -0.25,
// and stays 200 at rate 0.25.
int UnitEditStrength::ApplyLordRate(int value, float rate) {
    if (rate > 1) return static_cast<int>(static_cast<float>(value) * rate);
    if (rate < 0) return static_cast<int>(static_cast<float>(value) * (1 + rate));
    return value;
}

bool UnitEditStrength::LordSkillApplies(const CityBattleSkillRow& skill, const CardPtr& leader) {
    if (skill.m_Attack == 0 && skill.m_Diffence == 0) return false;
    const CardParam::Ptr row = IsCommander(leader) ? leader->Param() : nullptr;
    if (!row) return false;
    const int job = static_cast<int>(row->m_JobType);
    // The job number picks one bit of the mask: job 3 tests bit 3, worth 8. Negative jobs are
    // refused first, since a shift by a negative count is undefined.
    if (job < 0 || (skill.m_TargetCondition >> job % 32 & 1) == 0) return false;
    const std::array families{row->m_Family1, row->m_Family2};
    return BattleUtil::isClanRestrictionAvailable(skill.m_ClanRestriction, families);
}

CitySkillParam_Battle::Ptr UnitEditStrength::LordBattleSkill() {
    const UserDataManager& user = UserDataManager::Instance();
    const int town = user.GetPlayerDataManager().selectedTownID;
    // The selected town must be in range and have castle data before its index is used to fetch
    // the lord.
    if (town < 0 || town >= user.GetCastleDataManagerCount() || !user.HasCastleData(town)) return nullptr;
    const CardPtr lord = user.GetCardManager().GetCardDataByManageId(user.GetCastleDataManager(town).loadManageID);
    return lord ? lord->GetCityBattleSkillParam() : nullptr;
}

UnitEditStrength UnitEditStrength::Calc(const UnitEditDecks::Page& page, const GearPtr& gear, float sameFollowerCoef,
                                        const CityBattleSkillRow* lordSkill, const Specials& specials) {
    UnitEditStrength result;
    Sum sum;
    // arousalRate is the one member of Sum without an initial value. Starting at 1 leaves the sums
    // unchanged when no card is aroused.
    sum.arousalRate.fill(1);
    const CardPtr leader = page.empty() ? nullptr : page[UnitEditDecks::kLeaderSlot];
    result.AddCards(page, sameFollowerCoef, specials, sum);
    // Only the favoured sum gets the job bonus, and it gets it before the arousal rate, which
    // therefore multiplies the bonus too.
    AddJobUnification(page, sum.favoured);
    for (int k = 0; k < kValueNum; ++k) {
        // The fixed part is added after the multiplication: a sum of 300 with rate 1.5 and a fixed
        // 20 gives 20 + 450 = 470.
        sum.favoured[k] =
            sum.arousalFix[k] + static_cast<int>(static_cast<float>(sum.favoured[k]) * sum.arousalRate[k]);
        sum.plain[k] = sum.arousalFix[k] + static_cast<int>(static_cast<float>(sum.plain[k]) * sum.arousalRate[k]);
    }
    if (lordSkill && LordSkillApplies(*lordSkill, leader)) {
        sum.favoured[kAttack] = ApplyLordRate(sum.favoured[kAttack], lordSkill->m_Attack);
        sum.favoured[kDefence] = ApplyLordRate(sum.favoured[kDefence], lordSkill->m_Diffence);
    }
    // The gear follows the lord's skill because its additions are worked out from the values
    // reached so far.
    AddGear(gear, sum.favoured);

    for (int k = 0; k < kValueNum; ++k) {
        // Each comparison counts as 1 or 0, so 120 against 100 gives 1 - 0 = 1. This runs before
        // the floor of 1 below, so lifting a 0 to 1 does not show as a raise.
        result.trend[k] = (sum.favoured[k] > sum.plain[k]) - (sum.favoured[k] < sum.plain[k]);
    }
    if (isEnableUnit(page)) {
        for (int& v : sum.favoured) v = std::max(v, 1);
    }
    result.value = sum.favoured;
    result.base = sum.plain;
    return result;
}

void UnitEditStrength::AddCards(const UnitEditDecks::Page& page, float sameFollowerCoef, const Specials& specials,
                                Sum& sum) {
    const CardPtr leader = page.empty() ? nullptr : page[UnitEditDecks::kLeaderSlot];
    const Job leaderJob = JobOf(leader);
    // The second bound keeps slot inside the fixed arrays specials, jobBlink and same, even for a
    // longer page.
    for (size_t slot = 0; slot < page.size() && slot < UnitEditDecks::kSlotNum; ++slot) {
        const CardPtr& card = page[slot];
        if (slot > 0) {
            // Set before the null check below, which works because IsCommander and JobOf both
            // accept an empty slot.
            jobBlink[slot] = IsCommander(card) && leaderJob != Job::eMax && JobOf(card) == leaderJob;
            if (jobBlink[slot]) jobBlink[0] = true;
        }
        if (!card) continue;
        cost += card->cost;
        float weight = 1;
        if (slot > 0) {
            same[slot] = IsCommander(leader) && leader->cardID == card->cardID;
            weight = same[slot] ? sameFollowerCoef : kFollowerWeight;
        }
        if (card->arousal >= 1) CardParam::CalcUnitArousalParams(card->cardID, sum.arousalFix, sum.arousalRate);
        std::array<float, kValueNum> rates;
        rates.fill(1);
        // Without a bonus row the rates stay at 1. Agility is also multiplied by the row's
        // separate speed rate.
        if (const cpu_special_busho::Ptr& special = specials[slot]) {
            for (size_t k = 0; k < special->m_rates.size(); ++k) rates[k] *= special->m_rates[k];
            rates[kAgility] *= special->m_speedRate;
        }
        const Values values = ValuesOf(*card);
        for (int k = 0; k < kValueNum; ++k) {
            // Each product is a float of its own, cut toward zero, as the battle counts it.
            const float favoured = static_cast<float>(values[k]) * rates[k];
            const float weighted = weight * favoured;
            const float plain = weight * static_cast<float>(values[k]);
            // Cutting happens per card, not on the total: two followers with attack 101 at weight
            // 0.5 add 50 each, so 100 and not 101.
            sum.favoured[k] += static_cast<int>(weighted);
            sum.plain[k] += static_cast<int>(plain);
        }
    }
}

// The job of the first commander, and how many of the page share it.
void UnitEditStrength::AddJobUnification(const UnitEditDecks::Page& page, Values& values) {
    // This need not be the leader: when his slot is empty, the first follower sets the job. The
    // count includes this commander, so it is at least 1.
    const auto first = std::ranges::find_if(page, IsCommander);
    if (first == page.end()) return;
    const Job job = JobOf(*first);
    const auto count =
        std::ranges::count_if(page, [&](const CardPtr& card) { return IsCommander(card) && JobOf(card) == job; });
    const auto bonus = JobUnificationParam::GetJobParam(job, static_cast<int>(count));
    if (!bonus) return;
    const Values add{bonus->m_soldier, bonus->m_attack, bonus->m_defence, bonus->m_intelligence, bonus->m_agillity};
    for (int k = 0; k < kValueNum; ++k) values[k] += add[k];
}

void UnitEditStrength::AddGear(const GearPtr& gear, Values& values) {
    const GearParam::Ptr row = GearParam::Get(gear);
    if (!row) return;
    const ExtraAbilities& abilities = gear->extraAbilities;
    using Stat = GearParam::eStat;
    values[kSoldier] += GearParam::GetAddValue(row, Stat::Strength, values[kSoldier], abilities);
    values[kAttack] += GearParam::GetAddValue(row, Stat::Attack, values[kAttack], abilities);
    values[kDefence] += GearParam::GetAddValue(row, Stat::Defence, values[kDefence], abilities);
    values[kIntelligence] += GearParam::GetAddValue(row, Stat::Intelligence, values[kIntelligence], abilities);
    // Unlike the four values above, agility gains amounts that do not depend on its current value.
    values[kAgility] += row->m_Agility_fix + GearExtraAbilityParam::CalcExtraAbility(
                                                 abilities, GearExtraAbilityParam::eExtraAbilityType::eAgility);
}

// Looks for a table row, where IsCommander looks at the ID alone. Without one, Calc leaves the
// values without the floor.
bool UnitEditStrength::isEnableUnit(const UnitEditDecks::Page& page) {
    return std::ranges::any_of(page, [](const CardPtr& card) { return card && card->Param(); });
}

}  // namespace tw

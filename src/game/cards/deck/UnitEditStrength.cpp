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

bool IsCommander(const CardPtr& card) {
    return card && card->cardID >= 1;
}

Job JobOf(const CardPtr& card) {
    const CardParam::Ptr row = IsCommander(card) ? card->Param() : nullptr;
    return row ? row->m_JobType : Job::eMax;
}

UnitEditStrength::Values ValuesOf(const CardData& card) {
    return {card.soldier, card.attack, card.defence, card.inteligence, card.agility};
}

}  // namespace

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
    if (job < 0 || (skill.m_TargetCondition >> job % 32 & 1) == 0) return false;
    const std::array families{row->m_Family1, row->m_Family2};
    return BattleUtil::isClanRestrictionAvailable(skill.m_ClanRestriction, families);
}

CitySkillParam_Battle::Ptr UnitEditStrength::LordBattleSkill() {
    const UserDataManager& user = UserDataManager::Instance();
    const int town = user.GetPlayerDataManager().selectedTownID;
    if (town < 0 || town >= user.GetCastleDataManagerCount() || !user.HasCastleData(town)) return nullptr;
    const CardPtr lord = user.GetCardManager().GetCardDataByManageId(user.GetCastleDataManager(town).loadManageID);
    return lord ? lord->GetCityBattleSkillParam() : nullptr;
}

UnitEditStrength UnitEditStrength::Calc(const UnitEditDecks::Page& page, const GearPtr& gear, float sameFollowerCoef,
                                        const CityBattleSkillRow* lordSkill, const Specials& specials) {
    UnitEditStrength result;
    Values sum{}, base{};
    std::array<int, CardParam::kArousalStatCount> arousalFix{};
    std::array<float, CardParam::kArousalStatCount> arousalRate;
    arousalRate.fill(1);

    const CardPtr leader = page.empty() ? nullptr : page[UnitEditDecks::kLeaderSlot];
    const Job leaderJob = JobOf(leader);
    for (size_t slot = 0; slot < page.size() && slot < UnitEditDecks::kSlotNum; ++slot) {
        const CardPtr& card = page[slot];
        if (slot > 0) {
            result.jobBlink[slot] = IsCommander(card) && leaderJob != Job::eMax && JobOf(card) == leaderJob;
            if (result.jobBlink[slot]) result.jobBlink[0] = true;
        }
        if (!card) continue;
        result.cost += card->cost;
        float weight = 1;
        if (slot > 0) {
            result.same[slot] = IsCommander(leader) && leader->cardID == card->cardID;
            weight = result.same[slot] ? sameFollowerCoef : kFollowerWeight;
        }
        if (card->arousal >= 1) CardParam::CalcUnitArousalParams(card->cardID, arousalFix, arousalRate);
        std::array<float, kValueNum> rates;
        rates.fill(1);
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
            sum[k] += static_cast<int>(weighted);
            base[k] += static_cast<int>(plain);
        }
    }

    // The job of the first commander, and how many of the page share it.
    const auto first = std::ranges::find_if(page, IsCommander);
    if (first != page.end()) {
        const Job job = JobOf(*first);
        const auto count =
            std::ranges::count_if(page, [&](const CardPtr& card) { return IsCommander(card) && JobOf(card) == job; });
        if (const auto bonus = JobUnificationParam::GetJobParam(job, static_cast<int>(count))) {
            const Values add{bonus->m_soldier, bonus->m_attack, bonus->m_defence, bonus->m_intelligence,
                             bonus->m_agillity};
            for (int k = 0; k < kValueNum; ++k) sum[k] += add[k];
        }
    }

    for (int k = 0; k < kValueNum; ++k) {
        sum[k] = arousalFix[k] + static_cast<int>(static_cast<float>(sum[k]) * arousalRate[k]);
        base[k] = arousalFix[k] + static_cast<int>(static_cast<float>(base[k]) * arousalRate[k]);
    }

    if (lordSkill && LordSkillApplies(*lordSkill, leader)) {
        sum[kAttack] = ApplyLordRate(sum[kAttack], lordSkill->m_Attack);
        sum[kDefence] = ApplyLordRate(sum[kDefence], lordSkill->m_Diffence);
    }

    if (const GearParam::Ptr row = GearParam::Get(gear)) {
        const ExtraAbilities& abilities = gear->extraAbilities;
        using Stat = GearParam::eStat;
        sum[kSoldier] += GearParam::GetAddValue(row, Stat::Strength, sum[kSoldier], abilities);
        sum[kAttack] += GearParam::GetAddValue(row, Stat::Attack, sum[kAttack], abilities);
        sum[kDefence] += GearParam::GetAddValue(row, Stat::Defence, sum[kDefence], abilities);
        sum[kIntelligence] += GearParam::GetAddValue(row, Stat::Intelligence, sum[kIntelligence], abilities);
        sum[kAgility] += row->m_Agility_fix + GearExtraAbilityParam::CalcExtraAbility(
                                                  abilities, GearExtraAbilityParam::eExtraAbilityType::eAgility);
    }

    for (int k = 0; k < kValueNum; ++k) result.trend[k] = (sum[k] > base[k]) - (sum[k] < base[k]);
    if (isEnableUnit(page)) {
        for (int& v : sum) v = std::max(v, 1);
    }
    result.value = sum;
    result.base = base;
    return result;
}

bool UnitEditStrength::isEnableUnit(const UnitEditDecks::Page& page) {
    return std::ranges::any_of(page, [](const CardPtr& card) { return card && card->Param(); });
}

}  // namespace tw

#include "game/cards/detail/UnitStatusBreakdown.h"

#include <algorithm>

#include "base/Number.h"
#include "game/cards/deck/UnitEditStrength.h"
#include "game/master/JobUnificationParam.h"

namespace tw {

namespace {

using Breakdown = UnitStatusBreakdown;
using Totals = std::array<int, Breakdown::kStatNum>;
constexpr int kSoldier = 0, kAttack = 1, kDefence = 2, kAgility = 4;
/// The first four values take a unit's coefficient and the favour's rates; agility has its own.
constexpr int kScaledStatNum = 4;
constexpr const char* kTimes = "×";

bool IsCommander(const CardPtr& card) {
    return card && card->cardID >= 1;
}

CardParam::eJobType JobOf(const CardPtr& card) {
    const CardParam::Ptr row = IsCommander(card) ? card->Param() : nullptr;
    return row ? row->m_JobType : CardParam::eJobType::eInvalid;
}

int Scaled(int value, float factor) {
    return static_cast<int>(static_cast<float>(value) * factor);
}

Totals ValuesOf(const CardData& card) {
    return {card.soldier, card.attack, card.defence, card.inteligence, card.agility};
}

/// A status or skill factor: above 1 it multiplies, below 0 it takes its share away, from 0 to 1 it does nothing and
/// shows "-".
void ApplyFactor(int& total, std::string& text, float factor) {
    if (factor > 1) {
        total = Scaled(total, factor);
        text = kTimes + Breakdown::F2(factor);
    } else if (factor < 0) {
        total = Scaled(total, factor + 1);
        text = kTimes + Breakdown::F2(factor + 1);
    }
}

}  // namespace

std::string UnitStatusBreakdown::F2(float value) {
    return FormatNumber(value, "F2");
}

std::string UnitStatusBreakdown::GetAddValueText(float value) {
    if (value == 1) return kNone;
    // Below 1 only a negative arousal rate can bring it; it reads as the factor it is.
    return kTimes + F2(value);
}

UnitStatusBreakdown::Texts UnitStatusBreakdown::Calc(const Source& source) {
    Texts texts;
    for (auto& stat : texts) stat.fill(kNone);
    Totals total{};
    std::array<int, CardParam::kArousalStatCount> fix{};
    std::array<float, CardParam::kArousalStatCount> coef;
    coef.fill(1);

    const std::vector<CardPtr>& cards = source.cards;
    const CardPtr leader = cards.empty() ? nullptr : cards.front();
    for (size_t i = 0; i < cards.size(); ++i) {
        const CardPtr& card = cards[i];
        if (!card) continue;
        std::array<float, kStatNum> rates;
        rates.fill(1);
        if (const cpu_special_busho::Ptr special = i < source.specials.size() ? source.specials[i] : nullptr) {
            for (int k = 0; k < kScaledStatNum && k < std::ssize(special->m_rates); ++k)
                rates[k] *= special->m_rates[k];
            rates[kAgility] *= special->m_speedRate;
        }
        // A page without a leader weighs every follower by half.
        float weight = 1;
        if (i > 0) weight = leader && leader->cardID == card->cardID ? source.sameFollowerCoef : kFollowerWeight;
        if (source.unit && source.unit->halfWeight) weight = kFollowerWeight;
        if (card->arousal >= 1) CardParam::CalcUnitArousalParams(card->cardID, fix, coef);
        const Totals values = ValuesOf(*card);
        for (int k = 0; k < kStatNum; ++k) {
            const float favoured = static_cast<float>(values[k]) * rates[k];
            total[k] += static_cast<int>(weight * favoured);
        }
    }

    const std::vector<float> noCoefficient;
    const std::vector<float>& coefficient = source.unit ? source.unit->coefficient : noCoefficient;
    const bool coefficients = !coefficient.empty();
    for (int k = 0; k < kScaledStatNum && k < std::ssize(coefficient); ++k) total[k] = Scaled(total[k], coefficient[k]);
    const auto writeColumn = [&](eParamType column, const Totals& values) {
        for (int k = 0; k < kStatNum; ++k) texts[k][column] = std::to_string(values[k]);
    };
    writeColumn(Base, total);

    // The bonus of a shared job, by the first commander's job and how many share it.
    if (!source.unit || source.unit->jobUnification) {
        const auto first = std::ranges::find_if(cards, IsCommander);
        const CardParam::eJobType job = first == cards.end() ? CardParam::eJobType::eInvalid : JobOf(*first);
        const auto count =
            std::ranges::count_if(cards, [&](const CardPtr& card) { return IsCommander(card) && JobOf(card) == job; });
        if (const auto row = first == cards.end() ? nullptr : JobUnificationParam::GetJobParam(job, int(count))) {
            Totals bonus{row->m_soldier, row->m_attack, row->m_defence, row->m_intelligence, row->m_agillity};
            for (int k = 0; k < kScaledStatNum && k < std::ssize(coefficient); ++k) {
                bonus[k] = Scaled(bonus[k], coefficient[k]);
            }
            for (int k = 0; k < kStatNum; ++k) total[k] += bonus[k];
            if (coefficients) {
                writeColumn(Base, total);
            } else {
                writeColumn(JobUnification, bonus);
            }
        }
    }

    for (int k = 0; k < kStatNum; ++k) {
        texts[k][Arousal] = GetAddValueText(coef[k]);
        texts[k][Arousal_fix] = fix[k] == 0 ? kNone : std::to_string(fix[k]);
        total[k] = fix[k] + Scaled(total[k], coef[k]);
    }

    if (source.unit) {
        ApplyFactor(total[kAttack], texts[kAttack][Skill], source.unit->atk);
        ApplyFactor(total[kDefence], texts[kDefence][Skill], source.unit->def);
    } else if (source.skill && UnitEditStrength::LordSkillApplies(*source.skill, leader)) {
        ApplyFactor(total[kAttack], texts[kAttack][Skill], source.skill->m_Attack);
        ApplyFactor(total[kDefence], texts[kDefence][Skill], source.skill->m_Diffence);
    }

    if (const GearParam::Ptr& gear = source.gear) {
        using Stat = GearParam::eStat;
        constexpr std::array kStats{Stat::Strength, Stat::Attack, Stat::Defence, Stat::Intelligence};
        const std::array<std::pair<float, int>, kScaledStatNum> bonuses{
            {{gear->m_Strength, gear->m_Strength_fix},
             {gear->m_Attack, gear->m_Attack_fix},
             {gear->m_Defence, gear->m_Defence_fix},
             {gear->m_Intelligence, gear->m_Intelligence_fix}}};
        for (int k = 0; k < kScaledStatNum; ++k) {
            total[k] += GearParam::GetAddValue(gear, kStats[k], total[k], {});
            const auto [rate, fixed] = bonuses[k];
            if (rate == 0 && fixed == 0) continue;
            // A fixed value wins over a rate.
            texts[k][Gear] = GearParam::IsFixParameter(gear, kStats[k]) ? std::to_string(fixed) : kTimes + F2(rate);
        }
        total[kAgility] += gear->m_Agility_fix;
        if (gear->m_Agility_fix != 0) texts[kAgility][Gear] = std::to_string(gear->m_Agility_fix);

        using Ability = GearExtraAbilityParam::eExtraAbilityType;
        for (int k = 0; k < kStatNum; ++k) {
            // Abilities that add nothing or take away are left out.
            const int extra = GearExtraAbilityParam::CalcExtraAbility(source.extraAbilities, static_cast<Ability>(k));
            if (extra < 1) continue;
            total[k] += extra;
            texts[k][GearExtraAbility] = std::to_string(extra);
        }
    }

    for (int& value : total) value = std::max(value, 1);
    writeColumn(Total, total);
    return texts;
}

}  // namespace tw

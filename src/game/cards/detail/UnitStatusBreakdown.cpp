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

/// The squad's values as the steps of the breakdown bring them, with the texts of the columns written so far, and
/// what the aroused commanders add and multiply once their sum is known.
struct Sum {
    Breakdown::Texts texts;
    Totals total{};
    std::array<int, CardParam::kArousalStatCount> arousalFix{};
    std::array<float, CardParam::kArousalStatCount> arousalRate;
};

void WriteColumn(Breakdown::Texts& texts, Breakdown::eParamType column, const Totals& values) {
    for (int k = 0; k < Breakdown::kStatNum; ++k) texts[k][column] = std::to_string(values[k]);
}

/// The battle's favour for the card in `place`: rates on the first four values and on agility.
std::array<float, Breakdown::kStatNum> FavourOf(const Breakdown::Source& source, size_t place) {
    std::array<float, Breakdown::kStatNum> rates;
    rates.fill(1);
    if (const cpu_special_busho::Ptr special = place < source.specials.size() ? source.specials[place] : nullptr) {
        for (int k = 0; k < kScaledStatNum && k < std::ssize(special->m_rates); ++k) rates[k] *= special->m_rates[k];
        rates[kAgility] *= special->m_speedRate;
    }
    return rates;
}

/// The leader counts in full and a follower by half, or by the weight of the leader's own commander; a
/// half-weighted unit counts every card by half. A page without a leader weighs every follower by half.
float WeightOf(const Breakdown::Source& source, size_t place) {
    if (source.unit && source.unit->halfWeight) return Breakdown::kFollowerWeight;
    if (place == 0) return 1;
    const CardPtr& leader = source.cards.front();
    return leader && leader->cardID == source.cards[place]->cardID ? source.sameFollowerCoef
                                                                   : Breakdown::kFollowerWeight;
}

/// Each card's values, favoured by the battle and weighed by its place; the aroused ones note what they bring.
void AddCommanders(const Breakdown::Source& source, Sum& sum) {
    for (size_t i = 0; i < source.cards.size(); ++i) {
        const CardPtr& card = source.cards[i];
        if (!card) continue;
        const std::array<float, Breakdown::kStatNum> rates = FavourOf(source, i);
        const float weight = WeightOf(source, i);
        if (card->arousal >= 1) CardParam::CalcUnitArousalParams(card->cardID, sum.arousalFix, sum.arousalRate);
        const Totals values = ValuesOf(*card);
        for (int k = 0; k < Breakdown::kStatNum; ++k) {
            const float favoured = static_cast<float>(values[k]) * rates[k];
            sum.total[k] += static_cast<int>(weight * favoured);
        }
    }
}

/// The bonus of a shared job, by the first commander's job and how many share it. A siege unit's coefficients scale
/// it and fold it into the base column; otherwise it has a column of its own.
void AddJobUnification(const std::vector<CardPtr>& cards, const std::vector<float>& coefficient, Sum& sum) {
    const auto first = std::ranges::find_if(cards, IsCommander);
    if (first == cards.end()) return;
    const CardParam::eJobType job = JobOf(*first);
    const auto count =
        std::ranges::count_if(cards, [&](const CardPtr& card) { return IsCommander(card) && JobOf(card) == job; });
    const auto row = JobUnificationParam::GetJobParam(job, int(count));
    if (!row) return;
    Totals bonus{row->m_soldier, row->m_attack, row->m_defence, row->m_intelligence, row->m_agillity};
    for (int k = 0; k < kScaledStatNum && k < std::ssize(coefficient); ++k) bonus[k] = Scaled(bonus[k], coefficient[k]);
    for (int k = 0; k < Breakdown::kStatNum; ++k) sum.total[k] += bonus[k];
    if (!coefficient.empty()) {
        WriteColumn(sum.texts, Breakdown::Base, sum.total);
    } else {
        WriteColumn(sum.texts, Breakdown::JobUnification, bonus);
    }
}

void ApplyArousal(Sum& sum) {
    for (int k = 0; k < Breakdown::kStatNum; ++k) {
        sum.texts[k][Breakdown::Arousal] = Breakdown::GetAddValueText(sum.arousalRate[k]);
        sum.texts[k][Breakdown::Arousal_fix] =
            sum.arousalFix[k] == 0 ? Breakdown::kNone : std::to_string(sum.arousalFix[k]);
        sum.total[k] = sum.arousalFix[k] + Scaled(sum.total[k], sum.arousalRate[k]);
    }
}

/// A battle unit's own status factors, or else the town lord's skill when it applies to the leader.
void ApplySkill(const Breakdown::Source& source, Sum& sum) {
    const CardPtr leader = source.cards.empty() ? nullptr : source.cards.front();
    if (source.unit) {
        ApplyFactor(sum.total[kAttack], sum.texts[kAttack][Breakdown::Skill], source.unit->atk);
        ApplyFactor(sum.total[kDefence], sum.texts[kDefence][Breakdown::Skill], source.unit->def);
    } else if (source.skill && UnitEditStrength::LordSkillApplies(*source.skill, leader)) {
        ApplyFactor(sum.total[kAttack], sum.texts[kAttack][Breakdown::Skill], source.skill->m_Attack);
        ApplyFactor(sum.total[kDefence], sum.texts[kDefence][Breakdown::Skill], source.skill->m_Diffence);
    }
}

/// The gear's rates or fixed values on the first four, its fixed agility, and the extra abilities that add.
void AddGear(const GearParam::Ptr& gear, const ExtraAbilities& extraAbilities, Sum& sum) {
    using Stat = GearParam::eStat;
    constexpr std::array kStats{Stat::Strength, Stat::Attack, Stat::Defence, Stat::Intelligence};
    const std::array<std::pair<float, int>, kScaledStatNum> bonuses{{{gear->m_Strength, gear->m_Strength_fix},
                                                                     {gear->m_Attack, gear->m_Attack_fix},
                                                                     {gear->m_Defence, gear->m_Defence_fix},
                                                                     {gear->m_Intelligence, gear->m_Intelligence_fix}}};
    for (int k = 0; k < kScaledStatNum; ++k) {
        sum.total[k] += GearParam::GetAddValue(gear, kStats[k], sum.total[k], {});
        const auto [rate, fixed] = bonuses[k];
        if (rate == 0 && fixed == 0) continue;
        // A fixed value wins over a rate.
        sum.texts[k][Breakdown::Gear] =
            GearParam::IsFixParameter(gear, kStats[k]) ? std::to_string(fixed) : kTimes + Breakdown::F2(rate);
    }
    sum.total[kAgility] += gear->m_Agility_fix;
    if (gear->m_Agility_fix != 0) sum.texts[kAgility][Breakdown::Gear] = std::to_string(gear->m_Agility_fix);

    using Ability = GearExtraAbilityParam::eExtraAbilityType;
    for (int k = 0; k < Breakdown::kStatNum; ++k) {
        // Abilities that add nothing or take away are left out.
        const int extra = GearExtraAbilityParam::CalcExtraAbility(extraAbilities, static_cast<Ability>(k));
        if (extra < 1) continue;
        sum.total[k] += extra;
        sum.texts[k][Breakdown::GearExtraAbility] = std::to_string(extra);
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
    Sum sum;
    for (auto& stat : sum.texts) stat.fill(kNone);
    sum.arousalRate.fill(1);
    AddCommanders(source, sum);

    const std::vector<float> noCoefficient;
    const std::vector<float>& coefficient = source.unit ? source.unit->coefficient : noCoefficient;
    for (int k = 0; k < kScaledStatNum && k < std::ssize(coefficient); ++k) {
        sum.total[k] = Scaled(sum.total[k], coefficient[k]);
    }
    WriteColumn(sum.texts, Base, sum.total);
    if (!source.unit || source.unit->jobUnification) AddJobUnification(source.cards, coefficient, sum);
    ApplyArousal(sum);
    ApplySkill(source, sum);
    if (source.gear) AddGear(source.gear, source.extraAbilities, sum);

    for (int& value : sum.total) value = std::max(value, 1);
    WriteColumn(sum.texts, Total, sum.total);
    return sum.texts;
}

}  // namespace tw

/*
 * Parses three tables about gear and answers from them who may carry a gear, which row belongs to
 * an id and level, and what the gear adds to a statistic. The bonus questions go through BonusOf,
 * which pairs a row's fixed amount and multiplier with the matching ability type, and through
 * Bonus::IsFixed, which picks between the two. Lookups by id first translate ids of the older
 * numbering.
 */
#include "game/master/GearParam.h"

#include "base/Lists.h"
#include "base/Number.h"
#include "game/master/ColumnReader.h"

namespace tw {
namespace {

using AbilityType = GearExtraAbilityParam::eExtraAbilityType;

struct Bonus {
    // True as well when both numbers are 0, so an empty bonus is a fixed 0. Taken as a multiplier,
    // a factor of 0 would remove the whole base value.
    bool IsFixed() const { return fixed != 0 || !(factor > 0); }

    int fixed = 0;
    float factor = 0;
    AbilityType ability{};
};

// A missing row or an unknown statistic gives the default Bonus, whose ability type has the value
// 0 and is therefore eStrength. A caller that goes on to sum abilities has to rule out the missing
// row first.
Bonus BonusOf(const GearParam::Ptr& row, GearParam::eStat stat) {
    if (!row) return {};
    switch (stat) {
        case GearParam::eStat::Strength: return {row->m_Strength_fix, row->m_Strength, AbilityType::eStrength};
        case GearParam::eStat::Attack: return {row->m_Attack_fix, row->m_Attack, AbilityType::eAttack};
        case GearParam::eStat::Defence: return {row->m_Defence_fix, row->m_Defence, AbilityType::eDefence};
        case GearParam::eStat::Intelligence:
            return {row->m_Intelligence_fix, row->m_Intelligence, AbilityType::eIntelligence};
    }
    return {};
}

void ReadGear(const CsvRow& cells, GearParam::Rows& rows) {
    GearRow row;
    // One reader serves all the calls below and moves on through the cells, so the order of the
    // arguments has to be that of the columns. A field added or moved in the middle shifts
    // whatever is read after it.
    ColumnReader columns(cells, 1);
    columns.Read(row.m_EnumValue, row.m_Name, row.m_GearLevel, row.m_GearLevelMax, row.m_GearLevelUpCount,
                 row.m_GearLevelUpOugon, row.m_SaleBaseMoney, row.m_Rank, row.m_Kind);
    columns.Read(row.m_Job, row.m_Lv_min, row.m_Lv_max, row.m_Clan[0], row.m_Clan[1], row.m_BushoID, row.m_Gender);
    columns.Read(row.m_Strength, row.m_Attack, row.m_Defence, row.m_Intelligence);
    columns.Read(row.m_Strength_fix, row.m_Attack_fix, row.m_Defence_fix, row.m_Intelligence_fix, row.m_Agility_fix);
    columns.Read(row.m_Move_flat, row.m_Move_forest, row.m_Move_pond, row.m_Move_water, row.m_Move_rock);
    columns.Read(row.m_Range, row.m_Atk_range, row.m_Damage_rate, row.m_Skill_recovery, row.m_Skill_resist,
                 row.m_BattleSkillID, row.m_CitySkillID);
    columns.Read(row.m_AtkAdd_Atk, row.m_AtkAdd_Def, row.m_AtkAdd_Rate, row.m_AtkAdd_Turn);
    row.m_Desc = columns.ReadLines();
    row.m_Desc_effect = columns.ReadLines();
    columns.Read(row.m_IconTextureID, row.m_CardTextureID, row.m_DamageCutRate, row.m_ProbabPursuitMax,
                 row.m_ProbabPursuitRate);
    columns.Read(row.m_ExtraAbilityNum, row.m_ExtraAbilityTableID, row.m_GrantExtraAbilityCost,
                 row.m_ResetExtraAbilityCost, row.m_Revive);

    rows.Add(cells.Int(1), std::move(row));
}

void ReadExtraAbility(const CsvRow& cells, GearExtraAbilityParam::Rows& rows) {
    GearExtraAbilityRow row;
    ColumnReader(cells, 0).Read(row.m_TableID, row.m_ParamID, row.m_Strength, row.m_Attack, row.m_Defence,
                                row.m_Intelligence, row.m_Agility, row.m_Rate);
    // Lines of one grant table share m_TableID, so the position serves as the key; with the table
    // id as key, a later line would replace the earlier one.
    rows.Add(cells.Index(), row);
}

void ReadGeneration(const CsvRow& cells, GenerateItemParam::Rows& rows) {
    // The braces fill the fields in the order in which GenerateItemRow declares them: the values
    // of ranks C, B, A and S, then the amount for one item.
    rows.Add(cells.Index(), {cells.Int(1), cells.Int(2), cells.Int(3), cells.Int(4), cells.Int(5)});
}

// The result keeps the order and length of the abilities, so the lists from GetValues and GetTypes
// match index by index.
std::vector<int> Column(const ExtraAbilities& abilities, int RDHTypes::ExtraAbility::*member) {
    std::vector<int> values;
    for (const auto& ability : abilities) values.push_back(ability.*member);
    return values;
}

}  // namespace

MASTER_TABLE(GearParam, "GearParam", ReadGear);
MASTER_TABLE(GearExtraAbilityParam, "gear_extra_ability_param", ReadExtraAbility);
MASTER_TABLE(GenerateItemParam, "GenerateItem", ReadGeneration);

bool GearRow::Fits(const CardRow& leader) const {
    const int job = static_cast<int>(leader.m_JobType);
    // The remainder is taken first, then the shift, then the test of the lowest bit. With m_Job 5,
    // binary 101, jobs 0 and 2 pass and job 1 does not. A negative job is turned away before it
    // can become a negative shift.
    if (job < 0 || (m_Job >> job % 32 & 1) == 0) return false;
    if (m_BushoID != 0 && m_BushoID != leader.m_BushoID) return false;
    // A second clan of none also matches every leader without a second clan, as stored decks expect.
    return m_Clan[0] == 0 || Contains(m_Clan, static_cast<int>(leader.m_Family1)) ||
           Contains(m_Clan, static_cast<int>(leader.m_Family2));
}

GearParam::Ptr GearParam::Get(int id) {
    // The qualified name reaches the lookup of the base class; a plain Get would call this
    // function again without end.
    return MasterTable::Get(ConvertOldToNewGearID(id));
}

GearParam::Ptr GearParam::Get(int id, int level) {
    // The id is converted before the level is added, because the conversion knows just the old ids
    // themselves. Id 2002 at level 3 becomes 2002001 and then 2002003, whereas 2002 + 2 would
    // match nothing in the list. The second conversion inside Get leaves the new id alone.
    return Get(ConvertOldToNewGearID(id) + (level == 0 ? 0 : level - 1));
}

bool GearParam::IsLimitBreakDue(int level, int limitBreakNum, const GearRow& row) {
    // With a maximum level of 10, a gear without breaks is due from level 5 and one with two
    // breaks from level 7; at level 10 nothing is due.
    return row.m_Rank == RankS && level < row.m_GearLevelMax && level >= kLimitBreakLevelRankS + limitBreakNum;
}

int GearParam::ConvertOldToNewGearID(int id) {
    static constexpr std::pair<int, int> kRenumbered[] = {{1004, 1001001},  {2002, 2002001}, {4001, 4001001},
                                                          {7001, 7001001},  {7029, 7002001}, {12771, 8001001},
                                                          {13250, 8002001}, {13728, 9001001}};
    for (const auto& [oldID, newID] : kRenumbered) {
        if (id == oldID) return newID;
    }
    // An id that is not listed passes unchanged, new ids included, so converting twice does no
    // harm.
    return id;
}

bool GearParam::IsFixParameter(const Ptr& row, eStat stat) {
    return BonusOf(row, stat).IsFixed();
}

// The number alone does not tell an amount from a multiplier; IsFixParameter does, by the same
// test.
float GearParam::GetAddValue(const Ptr& row, eStat stat) {
    const Bonus bonus = BonusOf(row, stat);
    return bonus.IsFixed() ? static_cast<float>(bonus.fixed) : bonus.factor;
}

int GearParam::GetAddValue(const Ptr& row, eStat stat, int base, const ExtraAbilities& abilities) {
    // Without this return, a missing row would still collect the strength abilities, through the
    // default type of Bonus.
    if (!row) return 0;
    const Bonus bonus = BonusOf(row, stat);
    // A multiplier covers the whole statistic, so the base is taken off again: base 200 with
    // factor 1.25 gives 250 - 200 = 50, and factor 0.5 gives -100. Abilities are added afterwards
    // and are not multiplied.
    const int added = bonus.IsFixed() ? bonus.fixed : Truncate(static_cast<float>(base) * bonus.factor) - base;
    return added + GearExtraAbilityParam::CalcExtraAbility(abilities, bonus.ability);
}

std::string GearParam::GetAddValueText(const Ptr& row, eStat stat, const std::string& suffix) {
    const Bonus bonus = BonusOf(row, stat);
    return bonus.IsFixed() ? FormatNumber(bonus.fixed) : FormatNumber(bonus.factor) + suffix;
}

std::array<float, 2> GearParam::GetValueTypesByElem(const GearRow& row) {
    return {row.m_AtkAdd_Atk, row.m_AtkAdd_Def};
}

int GearExtraAbilityParam::CalcExtraAbility(const ExtraAbilities& abilities, eExtraAbilityType type) {
    int sum = 0;
    for (const auto& ability : abilities) {
        // Several abilities of one type add up, and an empty list gives 0.
        if (ability.abilityType == static_cast<int>(type)) sum += ability.value;
    }
    return sum;
}

std::vector<int> GearExtraAbilityParam::GetValues(const ExtraAbilities& abilities) {
    return Column(abilities, &RDHTypes::ExtraAbility::value);
}

std::vector<int> GearExtraAbilityParam::GetTypes(const ExtraAbilities& abilities) {
    return Column(abilities, &RDHTypes::ExtraAbility::abilityType);
}

GenerateItemRow GenerateItemParam::Terms() {
    // By these values one gear of rank S, three of rank A or ten of rank B reach the 300 that an
    // item takes.
    constexpr GenerateItemRow kUsual{10, 30, 100, 300, 300};
    // The row is returned as a copy, so the result does not change when the table is loaded again.
    if (const Ptr row = Get()) return *row;
    const auto& all = GetAll();
    return all.empty() ? kUsual : *all.front();
}

int GenerateItemParam::ValueOfRank(const GenerateItemRow& terms, int rank) {
    switch (rank) {
        case GearParam::RankC: return terms.m_MatValueRankC;
        case GearParam::RankB: return terms.m_MatValueRankB;
        case GearParam::RankA: return terms.m_MatValueRankA;
        case GearParam::RankS: return terms.m_MatValueRankS;
        default: return 0;
    }
}

}  // namespace tw

// The tables of gear, and the bonuses that gear gives.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/master/CardParam.h"
#include "game/master/GearData.h"

namespace tw {

using ExtraAbilities = std::vector<RDHTypes::ExtraAbility>;

/// One row for each kind and level of gear, with the id kind × 1000 + level.
struct GearParam : MasterTable<struct GearRow> {
    /// Plain numbers, because ranks index lists and are sorted by.
    enum eRank { RankC, RankB, RankA, RankS };
    enum class eStat { Strength, Attack, Defence, Intelligence };

    static constexpr int kInvalidID = -1;
    static constexpr int kKindCount = 20;
    /// Above every id.
    static constexpr int kMaxID = 9001006;

    /// Also understands the ids of the older numbering.
    static Ptr Get(int id);
    /// `id` is that of level 1, and level 0 counts as level 1.
    static Ptr Get(int id, int level);
    static Ptr Get(const GearPtr& gear) { return gear ? Get(gear->gearId, gear->level) : nullptr; }
    static Ptr Get(const RDHTypes::DeckGear& gear) { return Get(gear.gearId, gear.level); }
    static int ConvertOldToNewGearID(int id);

    /// Rank-S gear stops at this level until its limit is broken, and at one level more after each break.
    static constexpr int kLimitBreakLevelRankS = 5;
    /// A rank-S gear below its maximum whose level has reached five plus its breaks so far.
    static bool IsLimitBreakDue(int level, int limitBreakNum, const GearRow& row);

    // A bonus is a fixed amount or a multiplier, and the fixed amount wins. No row means no bonus.
    static bool IsFixParameter(const Ptr& row, eStat stat);
    /// The fixed amount or the multiplier.
    static float GetAddValue(const Ptr& row, eStat stat);
    /// What the gear and its extra abilities add to a statistic of `base`.
    static int GetAddValue(const Ptr& row, eStat stat, int base, const ExtraAbilities& abilities);
    /// The fixed amount, or the multiplier followed by `suffix`.
    static std::string GetAddValueText(const Ptr& row, eStat stat, const std::string& suffix);

    /// The changes of attack and defence that a hit may inflict.
    static std::array<float, 2> GetValueTypesByElem(const GearRow& row);
};

struct GearRow {
    /// Whether a deck led by this commander may carry the gear, going by job, person and clan.
    bool Fits(const CardRow& leader) const;

    int m_EnumValue = 0;
    std::string m_Name;
    int m_GearLevel = 0;
    int m_GearLevelMax = 0;
    /// The copies and the battle points that the next level costs.
    int m_GearLevelUpCount = 0;
    int m_GearLevelUpOugon = 0;
    int m_SaleBaseMoney = 0;
    int m_Rank = 0;
    int m_Kind = 0;

    /// Bit n allows CardParam::eJobType n.
    int m_Job = 0;
    int m_Lv_min = 0;
    int m_Lv_max = 0;
    /// A first clan of 0 allows all; an unused second one is -1.
    std::array<int, 2> m_Clan{};
    /// The one person who may carry it, or 0.
    int m_BushoID = 0;
    int m_Gender = 0;

    float m_Strength = 0;
    float m_Attack = 0;
    float m_Defence = 0;
    float m_Intelligence = 0;
    int m_Strength_fix = 0;
    int m_Attack_fix = 0;
    int m_Defence_fix = 0;
    int m_Intelligence_fix = 0;
    int m_Agility_fix = 0;
    int m_Move_flat = 0;
    int m_Move_forest = 0;
    int m_Move_pond = 0;
    int m_Move_water = 0;
    int m_Move_rock = 0;
    int m_Range = 0;
    /// The area that a plain attack hits; 0 for one cell.
    int m_Atk_range = 0;
    float m_Damage_rate = 0;
    float m_Skill_recovery = 0;
    float m_Skill_resist = 0;
    int m_BattleSkillID = 0;
    int m_CitySkillID = 0;

    // The status change that a hit may inflict, its chance and its turns.
    float m_AtkAdd_Atk = 0;
    float m_AtkAdd_Def = 0;
    float m_AtkAdd_Rate = 0;
    int m_AtkAdd_Turn = 0;

    std::string m_Desc;
    std::string m_Desc_effect;
    int m_IconTextureID = 0;
    /// The bundle of the large picture.
    int m_CardTextureID = 0;
    float m_DamageCutRate = 0;
    int m_ProbabPursuitMax = 0;
    float m_ProbabPursuitRate = 0;
    int m_ExtraAbilityNum = 0;
    int m_ExtraAbilityTableID = 0;
    int m_GrantExtraAbilityCost = 0;
    int m_ResetExtraAbilityCost = 0;
    int m_Revive = 0;
};

/// One outcome of a grant: the one statistic that is not 0, drawn with the weight `m_Rate` within its table.
struct GearExtraAbilityRow {
    int m_TableID = 0;
    int m_ParamID = 0;
    int m_Strength = 0;
    int m_Attack = 0;
    int m_Defence = 0;
    int m_Intelligence = 0;
    int m_Agility = 0;
    int m_Rate = 0;
};

/// Keyed by position in the file.
struct GearExtraAbilityParam : MasterTable<GearExtraAbilityRow> {
    enum class eExtraAbilityType { eStrength, eAttack, eDefence, eIntelligence, eAgility };

    struct GrantData {
        GearPtr data;
        RDHTypes::ExtraAbility extraAbility;
        FIELDS(data, extraAbility);
    };

    /// The sum of the abilities of one type.
    static int CalcExtraAbility(const ExtraAbilities& abilities, eExtraAbilityType type);
    static bool IsActiveExtraAbilities(const ExtraAbilities& abilities) { return !abilities.empty(); }
    static std::vector<int> GetValues(const ExtraAbilities& abilities);
    static std::vector<int> GetTypes(const ExtraAbilities& abilities);
};

/// What dismantled gear of each rank is worth, and how much makes an item.
struct GenerateItemRow {
    int m_MatValueRankC = 0;
    int m_MatValueRankB = 0;
    int m_MatValueRankA = 0;
    int m_MatValueRankS = 0;
    int m_RequireGenerate = 0;
};

struct GenerateItemParam : MasterTable<GenerateItemRow> {
    static Ptr Get() { return MasterTable::Get(0); }
    /// Row 0, else the first row, else the usual values.
    static GenerateItemRow Terms();
    /// What a gear of a rank is worth when given up; 0 for an unknown rank.
    static int ValueOfRank(const GenerateItemRow& terms, int rank);
};

}  // namespace tw

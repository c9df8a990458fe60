// The tables of how commanders grow: by level, by limit break and by arousal.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/master/CardParam.h"

namespace tw {

struct CardCurveRow {
    float m_Val = 0;
};

/// Keyed by growth type and level.
struct CardParamCurveParam : MasterTable<CardCurveRow, std::pair<int, int>> {
    /// 0 when the type or the level is missing.
    static float GetParam(int growType, int level);
};

struct CardLevelRow {
    /// The total experience at which the level begins.
    int m_Exp = 0;
    int m_ExpNext = 0;
};

/// Keyed by level-up table and level. A repeated pair fails the load.
struct CardLevelParam : MasterTable<CardLevelRow, std::pair<int, int>> {
    static Ptr Get(int tableID, int level) { return MasterTable::Get({tableID, level}); }
    /// The levels of one table.
    static std::vector<int> GetKeys(int tableID);
};

/// Keyed by rarity + 1.
struct CardEvolutionParam : MasterTable<struct CardEvolutionRow> {
    static constexpr int JOB_NUM = 6;

    static Ptr OfRarity(int rarity) { return Get(rarity + 1); }
    /// Whether the card is some job's premium key at one of the rarities N to UR.
    static bool IsUsableOnlyPremiumLimitBreakKey(int cardID);
};

struct CardEvolutionRow {
    std::string m_Name;
    int m_LvRequire = 0;
    int m_LvMax = 0;
    int m_PremiumLimitBreakCount = 0;
    /// The limit-break key card.
    int m_CardId = 0;
    int m_LimitBreakCardUseCount = 0;
    int m_ArousalUseCount = 0;
    int m_PremiumLimitBreakCardID = 0;
    int m_PremiumLimitBreakCardUseCount = 0;
    int m_SPremiumLimitBreakCount = 0;
    int m_SPremiumLimitBreakCardID = 0;
    int m_SPremiumLimitBreakUseCount = 0;
    int m_PremiumLimitBreakArousalUseCount = 0;
    std::array<int, CardEvolutionParam::JOB_NUM> m_PremiumLimitBreakCardIDJobArray{};
    int m_hp = 0;
    int m_atk = 0;
    int m_def = 0;
    int m_int = 0;
    int m_curve = 0;
    float m_synth_exp_factor = 0;
    float m_sell_price_factor = 0;
    /// Rice for each material of an enhancement.
    int m_needs_food = 0;
    int m_levelupTableId = 0;
};

struct CardArousalRow {
    int m_CardId = 0;
    int m_CardUseCount = 0;
};

/// The arousal key card of each job, keyed by CardParam::eJobType.
struct CardArousalParam : MasterTable<CardArousalRow> {};

struct ArousalSkillRow {
    std::string m_Name;
    int m_Strength_fix = 0;
    int m_Attack_fix = 0;
    int m_Defence_fix = 0;
    int m_Intelligence_fix = 0;
    int m_Agility_fix = 0;
    float m_Strength = 0;
    float m_Attack = 0;
    float m_Defence = 0;
    float m_Intelligence = 0;
    float m_Agility = 0;
    int m_Move = 0;
    int m_AttackRange = 0;
    float m_Skill = 0;
    float m_Lancer = 0;
    float m_Cavalry = 0;
    float m_Archer = 0;
    float m_Gunner = 0;
    float m_Ninja = 0;
    float m_GunCavalry = 0;
    int m_JobRestriction = 0;
    std::array<CardParam::eFamily, 2> m_ClanRestriction{};
    std::string m_Explanation;
};

struct ArousalSkillParam : MasterTable<ArousalSkillRow> {};

}  // namespace tw

#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>

#include "game/master/BattleTypes.h"
#include "game/master/MasterTable.h"

namespace tw {

/// The buildings that fight as units: headquarters, towers, gates and keeps.
struct cpu_building_unit : MasterTable<struct CpuBuildingRow> {
    enum class AttackType { Arrow, Gun };
    /// Indexes `m_AnimID`.
    enum eAnimeIndex { Attack, AllAttack, Buff, DeBuff, Reinforce, Provoke, Win, Lose, AttackSkill, AttackSkill2 };
    enum class eTenshuSkillEffectType { None, SPAttack_00, SPAttack_01, Thunders, Meteor };

    static constexpr int SkillNum = 5;
    static constexpr int AnimMax = 12;
    /// The opacity of a building while units stand hidden behind it. A united siege's transparency button switches
    /// it between this and 1, for the rest of the game.
    static inline float HideUnitAlpha = 0.7f;
};

struct CpuBuildingRow {
    std::string m_Name;
    eUnitType m_typeID{};
    /// Also picks the picture.
    int m_Level = 0;
    int m_Soldier = 0;
    int m_Attack = 0;
    int m_Defence = 0;
    int m_Intelligence = 0;
    int m_Range = 0;
    cpu_building_unit::AttackType m_AttackType{};
    int m_ScoutArea = 0;
    BattleUtil::eGridScale m_GridScale{};
    /// Of the castle's picture and of the other one.
    std::array<glm::vec3, 2> m_Offset{};
    std::array<int, cpu_building_unit::SkillNum> m_BattleSkillID{};
    /// Above 1, the factor on hits to its anchor cell. The table has no column for it.
    float m_CenterRate = 0;
    float m_UseRateSkill1 = 0;
    int m_CBSkillID = 0;
    int m_DropGearID = 0;
    float m_DropGearRate = 0;
    /// The bundles of its pictures and of its skills' pictures; -1 for none.
    int m_ABverID = 0;
    int m_ABverIDSkill = 0;
    std::array<int, cpu_building_unit::AnimMax> m_AnimID{};
};

}  // namespace tw

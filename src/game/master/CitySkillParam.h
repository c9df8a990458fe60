// The skills of a town's lord. A skill id is group × 1000 + level; the lord's intelligence decides the level.
#pragma once

#include <array>
#include <string>

#include "game/master/BuildingParam.h"
#include "game/master/CardParam.h"

namespace tw {

class CardData;
struct CitySkillRow;
struct CityBattleSkillRow;

/// A table whose rows form groups of levels. They are kept by group and by place in the group.
template <class Row>
class LordSkillTable : public MasterTable<Row, std::pair<int, int>> {
    using Table = MasterTable<Row, std::pair<int, int>>;

public:
    using eID = int;
    using typename Table::Ptr;
    static constexpr eID eInvalid = -1;

    /// The level part of the id counts the group's rows from 1.
    static Ptr Get(eID id) { return GetSkillParam(id, id % kGroupSize - 1); }
    /// The row at a place of the id's group, counted from 0.
    static Ptr GetSkillParam(eID id, int skillLv) {
        return id == eInvalid ? nullptr : Table::Get({id / kGroupSize, skillLv});
    }
    /// The highest level of the id's group that the intelligence reaches, or null.
    static Ptr GetByIntelligence(eID id, int intelligence) {
        Ptr reached;
        for (int place = 0;; ++place) {
            Ptr row = GetSkillParam(id, place);
            if (!row || row->m_LvIntelligence > intelligence) return reached;
            reached = std::move(row);
        }
    }
    static std::vector<eID> GetIDList() {
        std::vector<eID> ids;
        for (const Ptr& row : Table::GetAll()) ids.push_back(row->m_ID);
        return ids;
    }

    static void Append(typename Table::Rows& rows, Row row) {
        std::pair key{row.m_ID / kGroupSize, 0};
        while (rows.Find(key)) ++key.second;
        rows.Add(key, std::move(row));
    }

private:
    static constexpr int kGroupSize = 1000;
};

struct CitySkillParam : LordSkillTable<CitySkillRow> {
    enum class eKind { e_None = -1, e_Commerce, e_Meal, e_ComAndMeal, e_ReduceTime, e_Castle, e_Search, e_Battle };

    /// Skills above this id work in battles and do nothing for the town.
    static constexpr eID kLastTownSkill = 10001000;

    // The factors of a lord on a building; 1 without a lord. BuildingData finds the lord of a town.
    static float CalcKomeCoefficient(BuildingParam::eID building, const CardData* lord);
    static float CalcZeniCoefficient(BuildingParam::eID building, const CardData* lord);
    /// Build times are multiplied by 2 minus this.
    static float CalcReduceTimeCoefficient(BuildingParam::eID building, const CardData* lord);

    static bool IsSearchSkillParam(const CitySkillRow& row);
    static bool IsBattleSkillParam(const CitySkillRow& row);
};

struct CitySkillRow {
    int m_ID = 0;
    int m_Type = 0;
    std::string m_Name;
    int m_Lv = 0;
    int m_LvIntelligence = 0;
    float m_SkillPoint = 0;

    // The two effects.
    std::array<float, 2> m_Coefficient{};
    std::array<float, 2> m_ReduceTime{};
    std::array<BuildingParam::eBuildingClass, 2> m_Target{};
    std::array<CitySkillParam::eKind, 2> m_Kind{};
    int m_KindParam = 0;

    // Added to what the storehouses hold; may be negative.
    int m_ZeniStore = 0;
    int m_KomeStore = 0;
    std::string m_Explanation;
};

/// What the skills of the kind e_Battle do for the lord's side.
struct CitySkillParam_Battle : LordSkillTable<CityBattleSkillRow> {
    /// Stands for the deck in a status change that comes from the lord.
    static constexpr int LORD_DECK_ID = -1;

    // The skill only raises drops, and only against the computer, or only against players.
    static bool IsSkillCPUOnly(const CityBattleSkillRow& row);
    static bool IsSkillPTPOnly(const CityBattleSkillRow& row);
};

/// The fields mean what those of the same name mean in a battle skill.
struct CityBattleSkillRow {
    int m_ID = 0;
    std::string m_Name;
    int m_Lv = 0, m_LvMax = 0, m_LvIntelligence = 0;
    float m_Attack = 0, m_Diffence = 0;
    int m_AvoidRateChange = 0;
    float m_Skill = 0;
    float m_Archer = 0, m_Lancer = 0, m_Cavalry = 0, m_Gunner = 0, m_Ninja = 0, m_GunCavalry = 0;
    float m_Head = 0, m_Tower = 0, m_FoodStorehouse = 0, m_Gate = 0, m_Turrent = 0, m_Yagura = 0, m_Reinforce = 0,
          m_Tenshu = 0;
    float m_Range = 0, m_Move = 0, m_Cure = 0, m_OverCure = 0;
    int m_OverCureFlg = 0;
    float m_AmplitudeLow = 0, m_AmplitudeHigh = 0;
    int m_ChangeSRange = 0, m_ChangeSArea = 0;

    // Drops against the computer and between players; cards by rarity, from N to SSR.
    std::array<float, 6> m_DropCardRate{};
    float m_DropZeniRate = 0, m_DropKomeRate = 0;
    std::array<float, 6> m_DropCardRate_PtP{};
    float m_DropZeniRate_PtP = 0, m_DropKomeRate_PtP = 0;

    int m_EffectSkillPoint = 0, m_Turn = 0, m_TargetCondition = 0;
    std::array<CardParam::eFamily, 2> m_ClanRestriction{};
    int m_PreventDeadlyBlow = 0, m_PreventSealSkill = 0, m_PreventDisAttack = 0, m_PreventDisCounter = 0,
        m_PreventPoison = 0;
    std::string m_Explanation;
    int m_StateChange = 0, m_ReflectSkill = 0, m_ReflectAttack = 0;
    float m_PoisonDecreaseRate = 0;
    int m_DefenceInvalid = 0;
    float m_BattleExpUp = 0;
    int m_ProbabPursuitMax = 0;
    float m_ProbabPursuitRate = 0, m_SurviveRate = 0;
    int m_Scapegoat = 0;
    float m_ChangeSDamage = 0;
    int m_SkillReflectPenetrate = 0;
    float m_ChangeSFDamage = 0;
    int m_Revive = 0;
};

}  // namespace tw

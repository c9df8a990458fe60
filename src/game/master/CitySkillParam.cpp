/*
 * Reads the two tables of lord skills, one for the town and one for battles, and answers from
 * their rows how a lord changes a building's output or build time and what a skill is good for.
 * Each line passes through a ColumnReader into a row, which Append files under its group. The Calc
 * methods share Factor, which goes from the lord to his card, from the card's skill id to the
 * level that his intelligence reaches, and from there to the effects that fit the building. The Is
 * methods look only at the row they are given.
 */
#include "game/master/CitySkillParam.h"

#include <algorithm>

#include "base/Lists.h"
#include "game/master/CardData.h"
#include "game/master/ColumnReader.h"

namespace tw {
namespace {

using eKind = CitySkillParam::eKind;

// Column 0 is just the label, so reading starts at column 1. The reader moves on by one column
// with each value, so the order of the arguments is the order of the file's columns: a value added
// or left out shifts all that follow.
void ReadTownSkill(const CsvRow& cells, CitySkillParam::Rows& rows) {
    if (!cells.HasLabel()) return;
    CitySkillRow row;
    ColumnReader in(cells, 1);
    in.Read(row.m_ID, row.m_Type, row.m_Name, row.m_Lv, row.m_LvIntelligence, row.m_SkillPoint);
    in.Read(row.m_Coefficient[0], row.m_ReduceTime[0], row.m_Target[0], row.m_Kind[0], row.m_KindParam);
    in.Read(row.m_Coefficient[1], row.m_ReduceTime[1], row.m_Target[1], row.m_Kind[1]);
    in.Read(row.m_ZeniStore, row.m_KomeStore);
    row.m_Explanation = in.ReadLines();
    // Append gives the row the next place in its group, so the lines of a group must stand in the
    // order of their levels. Get looks for id 5002 at place 1 of group 5, whichever row was filed
    // there.
    CitySkillParam::Append(rows, std::move(row));
}

void ReadBattleSkill(const CsvRow& cells, CitySkillParam_Battle::Rows& rows) {
    if (!cells.HasLabel()) return;
    CityBattleSkillRow row;
    ColumnReader in(cells, 1);
    in.Read(row.m_ID, row.m_Name, row.m_Lv, row.m_LvMax, row.m_LvIntelligence, row.m_Attack, row.m_Diffence,
            row.m_AvoidRateChange, row.m_Skill, row.m_Archer, row.m_Lancer, row.m_Cavalry, row.m_Gunner, row.m_Ninja,
            row.m_GunCavalry, row.m_Head, row.m_Tower, row.m_FoodStorehouse, row.m_Gate, row.m_Turrent, row.m_Yagura,
            row.m_Reinforce, row.m_Tenshu, row.m_Range, row.m_Move, row.m_Cure, row.m_OverCureFlg, row.m_AmplitudeLow,
            row.m_AmplitudeHigh, row.m_ChangeSRange, row.m_ChangeSArea);
    // One cell serves both fields. m_OverCure is still 0 here, so the swap moves the amount: a
    // cell of 30 with the flag at 1 ends as m_Cure 0 and m_OverCure 30.
    if (row.m_OverCureFlg == 1) std::swap(row.m_Cure, row.m_OverCure);
    for (float& rate : row.m_DropCardRate) in.Read(rate);
    in.Read(row.m_DropZeniRate, row.m_DropKomeRate);
    for (float& rate : row.m_DropCardRate_PtP) in.Read(rate);
    in.Read(row.m_DropZeniRate_PtP, row.m_DropKomeRate_PtP, row.m_EffectSkillPoint, row.m_Turn, row.m_TargetCondition,
            row.m_ClanRestriction[0], row.m_ClanRestriction[1], row.m_PreventDeadlyBlow, row.m_PreventSealSkill,
            row.m_PreventDisAttack, row.m_PreventDisCounter, row.m_PreventPoison);
    row.m_Explanation = in.ReadLines();
    in.Read(row.m_StateChange, row.m_ReflectSkill, row.m_ReflectAttack, row.m_PoisonDecreaseRate, row.m_DefenceInvalid,
            row.m_BattleExpUp, row.m_ProbabPursuitMax, row.m_ProbabPursuitRate, row.m_SurviveRate, row.m_Scapegoat,
            row.m_ChangeSDamage, row.m_SkillReflectPenetrate, row.m_ChangeSFDamage, row.m_Revive);
    CitySkillParam_Battle::Append(rows, std::move(row));
}

/// The product of `values` over the lord's effects that are of one of the kinds and aim at the building's class.
float Factor(BuildingParam::eID building, const CardData* lord, std::initializer_list<eKind> kinds,
             std::array<float, 2> CitySkillRow::*values) {
    const CardParam::Ptr card = lord ? lord->Param() : nullptr;
    // The limit itself still counts as a town skill. The neutral result is 1, because callers get
    // a factor and not an amount to add.
    if (!card || card->m_PoliticsSkill1 > CitySkillParam::kLastTownSkill) return 1;
    // The card's id only chooses the group; its level part plays no role. With levels that need
    // intelligence 0, 60 and 90, a lord with 75 gets the second. If he does not reach even the
    // first, the skill is null and the factor 1.
    const CitySkillParam::Ptr skill = CitySkillParam::GetByIntelligence(card->m_PoliticsSkill1, lord->inteligence);
    const BuildingParam::Ptr row = BuildingParam::Get(building);
    if (!skill || !row) return 1;

    float factor = 1;
    for (size_t i = 0; i < skill->m_Kind.size(); ++i) {
        const bool aimed =
            skill->m_Target[i] == BuildingParam::eBuildingClass::eNone || skill->m_Target[i] == row->m_Class;
        // Two fitting effects multiply: 1.2 and 1.5 give 1.8, not 1.7.
        if (aimed && Contains(kinds, skill->m_Kind[i])) factor *= ((*skill).*values)[i];
    }
    return factor;
}

// A negative rate is no bonus, so a skill that only lowers drops helps on neither side.
bool AnyBonus(const std::array<float, 6>& cards, float zeni, float kome) {
    return zeni > 0 || kome > 0 || std::ranges::any_of(cards, [](float rate) { return rate > 0; });
}

bool HelpsAgainstComputer(const CityBattleSkillRow& row) {
    return AnyBonus(row.m_DropCardRate, row.m_DropZeniRate, row.m_DropKomeRate);
}

bool HelpsAgainstPlayers(const CityBattleSkillRow& row) {
    return AnyBonus(row.m_DropCardRate_PtP, row.m_DropZeniRate_PtP, row.m_DropKomeRate_PtP);
}

}  // namespace

MASTER_TABLE(CitySkillParam, "CitySkillParam", ReadTownSkill);
MASTER_TABLE(CitySkillParam_Battle, "CitySkillParam_Battle", ReadBattleSkill);

// e_ComAndMeal is in this list and in that of CalcZeniCoefficient, so one such effect raises both
// goods by the same coefficient.
float CitySkillParam::CalcKomeCoefficient(BuildingParam::eID building, const CardData* lord) {
    return Factor(building, lord, {eKind::e_Meal, eKind::e_ComAndMeal}, &CitySkillRow::m_Coefficient);
}

float CitySkillParam::CalcZeniCoefficient(BuildingParam::eID building, const CardData* lord) {
    return Factor(building, lord, {eKind::e_Commerce, eKind::e_ComAndMeal}, &CitySkillRow::m_Coefficient);
}

// A result of 1.2 shortens a build to 0.8 of its time, and 1 leaves it as it is.
float CitySkillParam::CalcReduceTimeCoefficient(BuildingParam::eID building, const CardData* lord) {
    return Factor(building, lord, {eKind::e_ReduceTime}, &CitySkillRow::m_ReduceTime);
}

bool CitySkillParam::IsSearchSkillParam(const CitySkillRow& row) {
    return Contains(row.m_Kind, eKind::e_Search);
}

bool CitySkillParam::IsBattleSkillParam(const CitySkillRow& row) {
    return Contains(row.m_Kind, eKind::e_Battle);
}

// A skill that raises drops on both sides, or on neither, is false here and in IsSkillPTPOnly, and
// so is one with a nonzero m_EffectSkillPoint.
bool CitySkillParam_Battle::IsSkillCPUOnly(const CityBattleSkillRow& row) {
    return HelpsAgainstComputer(row) && !HelpsAgainstPlayers(row) && row.m_EffectSkillPoint == 0;
}

bool CitySkillParam_Battle::IsSkillPTPOnly(const CityBattleSkillRow& row) {
    return HelpsAgainstPlayers(row) && !HelpsAgainstComputer(row) && row.m_EffectSkillPoint == 0;
}

}  // namespace tw

/*
 * Parses the battle skill table into rows and looks them up by full id, by level or by
 * intelligence. Load passes the text to the table; for a labelled row, ReadSkill has ReadElement
 * turn the cells into an Element and stores it under the skill's number and a position. Get and
 * GetByIntelligence both go through GetSkillParam, which takes the skill's number from the id.
 * CalcSkillAreaID needs no table: it only does arithmetic on area ids.
 */
#include "game/master/BattleSkillParam.h"

#include <algorithm>
#include <utility>

#include "game/master/BattleTypes.h"
#include "game/master/ColumnReader.h"

namespace tw::BattleSkillParam {
namespace {

constexpr int kLevelsPerSkill = 1000;

/// The key is the skill's number and the row's position among that skill's rows.
using Table = MasterTable<Element, std::pair<int, int>>;

/// An effect cell above 100 carries a colour in its hundreds.
void ReadEffect(ColumnReader& cells, eAttackSkillEffectID& effect, eEffectColor& colour) {
    int cell = 0;
    cells.Read(cell);
    // 245 gives effect 45, RushCharge, in colour 2, Yellow. A cell of 100 or less is the effect
    // alone, without a colour.
    effect = static_cast<eAttackSkillEffectID>(cell > 100 ? cell % 100 : cell);
    colour = static_cast<eEffectColor>(cell > 100 ? cell / 100 : 0);
}

// The reader moves on through the cells, so the arguments below must keep the order of the
// columns. A field moved or left out would shift the ones after it.
Element ReadElement(ColumnReader cells) {
    Element e;
    int invalidAvoid = 0, changeJob = 0;
    // Held back because one cell serves two fields: it goes to m_OverCure if m_OverSoldierMax is
    // 1, otherwise to m_Cure, and the other stays 0.
    float cure = 0;
    cells.Read(e.m_ID, e.m_Type, e.m_Name, e.m_Lv, e.m_LvMax, e.m_LvIntelligence, e.m_SkillPoint, e.m_TargetType,
               e.m_AttackNum, e.m_AttackNumMax, e.m_AttackNumMaxRate, e.m_SPMultiAtkID, e.m_Soldier, e.m_OverSoldierMax,
               e.m_DamageRate, e.m_DefenceReductionRate, e.m_ResistReductionRate, e.m_DamageType, e.m_diffDamage,
               e.m_RetreatRate, e.m_ChargeMoveRate, e.m_PDamageRate);
    cells.Read(e.m_Attack, e.m_Diffence, e.m_AvoidRateChange, invalidAvoid, e.m_Skill, e.m_Lancer, e.m_Cavalry,
               e.m_Archer, e.m_Gunner, e.m_Ninja, e.m_GunCavalry, e.m_Head, e.m_Tower, e.m_FoodStorehouse, e.m_Gate,
               e.m_Turrent, e.m_Yagura, e.m_Reinforce, e.m_Tenshu);
    cells.Read(e.m_Range, e.m_Move, cure, e.m_amplitudeLow, e.m_amplitudeHigh, e.m_EffectSkillPoint, e.m_ScoutArea,
               changeJob, e.m_ChangeTurn, e.m_ChangeSDamage, e.m_ChangeSFDamage, e.m_ChangeSRange, e.m_ChangeSArea,
               e.m_ReflectSkill, e.m_ReflectAttack, e.m_ReflectPenetrate, e.m_AddPenetrate, e.m_Revive, e.m_SurviveRate,
               e.m_DefenceInvalid, e.m_ProbabPursuitMax, e.m_ProbabPursuitRate, e.m_Scapegoat, e.m_Turn);
    cells.Read(e.m_AreaID, e.m_SPAreaID, e.m_ChainDamageUpRate, e.m_SkillRange);
    e.m_Explanation = cells.ReadLines();
    ReadEffect(cells, e.m_EffectID, e.m_EffectColor);
    ReadEffect(cells, e.m_DelayEffectID, e.m_DelayEffectColor);
    cells.Read(e.m_ParticleStartColor, e.m_TargetCondition, e.m_ClanRestriction[0], e.m_ClanRestriction[1],
               e.m_ClanDamageRate, e.m_StateChange, e.m_ChangeRateNormal, e.m_ChangeRate, e.m_DeadlyBlowReduceRate,
               e.m_IncubationAttackRate);
    cells.Read(e.m_SealDamageUpRate, e.m_DisableCounterDamageUpRate, e.m_DeadlyBlowDamageUpRate,
               e.m_DisableAttackDamageUpRate, e.m_DoomCntDamageUpRate, e.m_incubationDamageUpRate,
               e.m_DisableRecoveryDamageUpRate, e.m_PoisonDamageUpRate, e.m_BuffAtkDamageRate, e.m_BuffDefDamageRate,
               e.m_BuffFdsDamageRate, e.m_BuffMovDamageRate, e.m_deBuffAtkDamageRate, e.m_deBuffDefDamageRate,
               e.m_deBuffFdsDamageRate, e.m_deBuffMovDamageRate, e.m_PoisonDecreaseRate);
    cells.Read(e.m_AtkCngCancel, e.m_DefCngCancel, e.m_SklCngCancel, e.m_LanCngCancel, e.m_CavCngCancel,
               e.m_ArcCngCancel, e.m_GunCngCancel, e.m_NinCngCancel, e.m_GCaCngCancel, e.m_RanCngCancel,
               e.m_MovCngCancel, e.m_RecCngCancel, e.m_SSkCngCancel, e.m_DCtCngCancel, e.m_DAkCngCancel,
               e.m_IncCngCancel, e.m_DomCngCancel, e.m_DRcCngCancel, e.m_PoisonCancel, e.m_SRgCngCancel,
               e.m_SArCngCancel, e.m_GatCngCancel, e.m_TurCngCancel, e.m_YagCngCancel, e.m_TenCngCancel,
               e.m_ReflectSkillCancel, e.m_ReflectAttackCancel, e.m_ReviveCancel, e.m_DefenceInvalidCancel,
               e.m_AmplitudeLowCancel, e.m_AmplitudeHighCancel, e.m_ProbabPursuitCancel, e.m_SurviveCancel,
               e.m_ScapegoatCancel);
    cells.Read(e.m_PreventDeadlyBlow, e.m_PreventSealSkill, e.m_PreventDisAttack, e.m_PreventDisCounter,
               e.m_PreventPoison, e.m_SDmCngCancel, e.m_PenetrateCancel, e.m_SFDmCngCancel, e.m_ORecCngCancel,
               e.m_ARCngCancel, e.m_SAvCancel);

    // This must come before the next line, which copies the corrected count: two zero cells end up
    // as 1 and 1.
    if (e.m_AttackNum == 0) e.m_AttackNum = 1;
    if (e.m_AttackNumMax == 0) e.m_AttackNumMax = e.m_AttackNum;
    e.m_InvalidAvoid = invalidAvoid > 0;
    (e.m_OverSoldierMax == 1 ? e.m_OverCure : e.m_Cure) = cure;
    // The cell is one above the job's enum number, so 0 becomes -1.
    e.m_ChangeJob = static_cast<CardParam::eJobType>(changeJob - 1);
    return e;
}

void ReadSkill(const CsvRow& cells, Table::Rows& rows) {
    if (!cells.HasLabel()) return;
    Element skill = ReadElement({cells, 1});
    // Takes the first free position, so the order of the rows decides the level, not the last
    // digits of the id. Ids 12001 and 12002 in that order get {12, 0} and {12, 1}. A skill's rows
    // must therefore start at level 1 and ascend without gaps, or Get finds the wrong row or none.
    std::pair key{skill.m_ID / kLevelsPerSkill, 0};
    while (rows.Find(key)) ++key.second;
    rows.Add(key, std::move(skill));
}
MASTER_TABLE(Table, "BattleSkillParam", ReadSkill);

int ResizeArea(int areaID, int change) {
    constexpr int kSquareOfNine = 2;
    const eArea type = AreaType(areaID);
    // Negative ids need their own test: -1 / 100 truncates to 0, which would pass for a Rect.
    if (areaID < 0 || type > eArea::Hammer) return areaID;

    const int size = AreaSize(areaID) + change;
    // The same shape at size 1: 203 gives 201.
    const int smallest = areaID - AreaSize(areaID) + BattleUtil::SKILL_AREA_MIN;
    switch (type) {
        // Rect is shape 0, so its size is already the whole area id.
        case eArea::Rect: return areaID < kSquareOfNine ? areaID : std::max(size, smallest);
        // Widening changes nothing here, and how far the area is narrowed plays no part.
        case eArea::All: return change < 0 ? BattleUtil::SKILL_AREA_ALL_MINUSINIT : areaID;
        case eArea::Select:
        case eArea::UnitCross: return areaID;
        case eArea::Queen:
            // A Queen narrowed to exactly 0 turns into a square: 801 with a change of -1 becomes
            // 2.
            if (size == 0) return kSquareOfNine;
            [[fallthrough]];
        // 203 changed by -1 becomes 202; changed by -5 it stops at 201.
        default: return size > 0 ? areaID + change : smallest;
    }
}

}  // namespace

void Load(const std::string& text) {
    Table::Load(text);
}

Ptr Get(int id) {
    // Levels count from 1 in the id but from 0 in the key: 12003 looks up {12, 2}.
    return GetSkillParam(id, id % kLevelsPerSkill - 1);
}

Ptr GetSkillParam(int id, int skillLv) {
    // Without this test, -1 / 1000 would truncate to 0 and look up skill 0.
    return id == -1 ? nullptr : Table::Get({id / kLevelsPerSkill, skillLv});
}

Ptr GetByIntelligence(int id, int intelligence) {
    Ptr reached;
    for (int level = 0; Ptr next = GetSkillParam(id, level); ++level) {
        // Stops at the first level out of reach, so the required intelligence must not fall as
        // levels rise. With 10, 50 and 80, an intelligence of 60 returns the second level, and 5
        // returns null.
        if (next->m_LvIntelligence > intelligence) break;
        reached = std::move(next);
    }
    return reached;
}

std::vector<int> GetIDList() {
    std::vector<int> ids;
    for (const Ptr& skill : Table::GetAll()) ids.push_back(skill->m_ID);
    return ids;
}

int CalcSkillAreaID(int areaID, int skill_area) {
    const int resized = ResizeArea(areaID, skill_area);
    // Cuts only the excess over the largest size, leaving the shape alone: 208 widened by 5 is
    // 213, which becomes 210.
    return resized - std::max(AreaSize(resized) - BattleUtil::SKILL_AREA_MAX, 0);
}

}  // namespace tw::BattleSkillParam

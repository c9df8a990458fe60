// The table of battle skills: one row for each skill and level. A full id is the skill's number times 1000 plus its
// level, and -1 means no skill. BattleSkillEffects.h classifies what a row does.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/master/BattleSkillTypes.h"
#include "game/master/CardParam.h"

namespace tw::BattleSkillParam {

// Area ids that cover units wherever they stand: 500 plus the eTargetType that they are meant for.
inline constexpr int SkillAllRange_All = 500;
inline constexpr int SkillAllRange_Own = 501;
inline constexpr int SkillAllRange_Enemy = 502;
inline constexpr int SkillAllRange_WithOutOwn = 503;
inline constexpr int SkillAllRange_PWithOutOwn = 504;

/// A range of this much or more reaches along the four straight lines only, as far as its last two digits say.
inline constexpr int kLineRange = 100;

// Seconds that a unit waits while a protection, or its end, is shown.
inline constexpr float WAIT_TIME_PREVENT = 2.2f;
inline constexpr float WAIT_TIME_PREVENT_END = 3.2f;

// A status's doomCnt once the countdown has run out, and once it was cancelled.
inline constexpr int DoomCnt_DieNum = -1;
inline constexpr int DoomCnt_CancelNum = -2;

struct Element {
    bool DealsDamage() const { return m_DamageRate > 0 || m_PDamageRate > 0; }
    bool Inflicts(eStateChange state) const { return m_StateChange >> static_cast<int>(state) & 1; }
    bool IsCharge() const {
        return m_EffectID == eAttackSkillEffectID::RushCharge || m_EffectID == eAttackSkillEffectID::PenetrateCharge;
    }

    int m_ID = 0;
    eSkillType m_Type{};
    std::string m_Name;
    int m_Lv = 0, m_LvMax = 0;
    int m_LvIntelligence = 0;  ///< The intelligence from which a unit has the skill at this level.
    int m_SkillPoint = 0;      ///< Its cost.
    eTargetType m_TargetType{};

    // Hits on each target: m_AttackNum for certain, m_AttackNumMax with the chance m_AttackNumMaxRate.
    int m_AttackNum = 0, m_AttackNumMax = 0;
    float m_AttackNumMaxRate = 0;
    eSPMultiAtkID m_SPMultiAtkID{};

    float m_Soldier = 0;       ///< Healing as a share of the maximum, or of the damage that the skill deals.
    int m_OverSoldierMax = 0;  ///< 1: healing may pass the maximum.

    float m_DamageRate = 0;  ///< From 100 up it is the damage itself.
    float m_DefenceReductionRate = 0, m_ResistReductionRate = 0;
    eDamageType m_DamageType{};
    int m_diffDamage = 0;  ///< 1: the damage is the difference between the two units' statistics.
    float m_RetreatRate = 0, m_ChargeMoveRate = 0;
    float m_PDamageRate = 0;  ///< Damage as a share of the soldiers that the target has left.

    // Changes that last m_Turn turns; eMeanType tells how their numbers read.
    float m_Attack = 0, m_Diffence = 0;
    int m_AvoidRateChange = 0;
    bool m_InvalidAvoid = false;
    // Tolerances. In a damage skill without m_Turn, those named after a job are its rates against that job.
    float m_Skill = 0, m_Lancer = 0, m_Cavalry = 0, m_Archer = 0, m_Gunner = 0, m_Ninja = 0, m_GunCavalry = 0;
    float m_Head = 0, m_Tower = 0, m_FoodStorehouse = 0, m_Gate = 0, m_Turrent = 0, m_Yagura = 0, m_Reinforce = 0;
    float m_Tenshu = 0;
    float m_Range = 0, m_Move = 0, m_Cure = 0, m_OverCure = 0, m_amplitudeLow = 0, m_amplitudeHigh = 0;
    int m_EffectSkillPoint = 0, m_ScoutArea = 0;
    CardParam::eJobType m_ChangeJob = CardParam::eJobType::eInvalid;
    int m_ChangeTurn = 0;
    float m_ChangeSDamage = 0, m_ChangeSFDamage = 0;
    int m_ChangeSRange = 0, m_ChangeSArea = 0;
    int m_ReflectSkill = 0, m_ReflectAttack = 0, m_ReflectPenetrate = 0, m_AddPenetrate = 0, m_Revive = 0;
    float m_SurviveRate = 0;
    int m_DefenceInvalid = 0, m_ProbabPursuitMax = 0;
    float m_ProbabPursuitRate = 0;
    int m_Scapegoat = 0;
    int m_Turn = 0;

    int m_AreaID = 0;
    eSPAreaID m_SPAreaID{};
    float m_ChainDamageUpRate = 0;
    int m_SkillRange = 0;

    std::string m_Explanation;
    eAttackSkillEffectID m_EffectID{};
    eEffectColor m_EffectColor{};
    eAttackSkillEffectID m_DelayEffectID{};
    eEffectColor m_DelayEffectColor{};
    eEffectColor m_ParticleStartColor{};

    int m_TargetCondition = 0;  ///< One bit for each job that the skill can affect.
    std::array<CardParam::eFamily, 2> m_ClanRestriction{};
    float m_ClanDamageRate = 0;

    int m_StateChange = 0;         ///< See Inflicts.
    float m_ChangeRateNormal = 0;  ///< The chance of each ailment.
    float m_ChangeRate = 0;        ///< The chance of a deadly blow.
    float m_DeadlyBlowReduceRate = 0, m_IncubationAttackRate = 0;

    // Damage rates against a target in a certain state.
    float m_SealDamageUpRate = 0, m_DisableCounterDamageUpRate = 0, m_DeadlyBlowDamageUpRate = 0;
    float m_DisableAttackDamageUpRate = 0, m_DoomCntDamageUpRate = 0, m_incubationDamageUpRate = 0;
    float m_DisableRecoveryDamageUpRate = 0, m_PoisonDamageUpRate = 0;
    float m_BuffAtkDamageRate = 0, m_BuffDefDamageRate = 0, m_BuffFdsDamageRate = 0, m_BuffMovDamageRate = 0;
    float m_deBuffAtkDamageRate = 0, m_deBuffDefDamageRate = 0, m_deBuffFdsDamageRate = 0, m_deBuffMovDamageRate = 0;

    float m_PoisonDecreaseRate = 0;

    // What the skill cancels, each an eChangeCancelState.
    int m_AtkCngCancel = 0, m_DefCngCancel = 0, m_SklCngCancel = 0, m_LanCngCancel = 0, m_CavCngCancel = 0;
    int m_ArcCngCancel = 0, m_GunCngCancel = 0, m_NinCngCancel = 0, m_GCaCngCancel = 0, m_RanCngCancel = 0;
    int m_MovCngCancel = 0, m_RecCngCancel = 0, m_SSkCngCancel = 0, m_DCtCngCancel = 0, m_DAkCngCancel = 0;
    int m_IncCngCancel = 0, m_DomCngCancel = 0, m_DRcCngCancel = 0, m_PoisonCancel = 0, m_SRgCngCancel = 0;
    int m_SArCngCancel = 0, m_GatCngCancel = 0, m_TurCngCancel = 0, m_YagCngCancel = 0, m_TenCngCancel = 0;
    int m_ReflectSkillCancel = 0, m_ReflectAttackCancel = 0, m_ReviveCancel = 0, m_DefenceInvalidCancel = 0;
    int m_AmplitudeLowCancel = 0, m_AmplitudeHighCancel = 0, m_ProbabPursuitCancel = 0, m_SurviveCancel = 0;
    int m_ScapegoatCancel = 0, m_SDmCngCancel = 0, m_PenetrateCancel = 0, m_SFDmCngCancel = 0, m_ORecCngCancel = 0;
    int m_ARCngCancel = 0, m_SAvCancel = 0;

    // Protections given (above 0) or taken away (below 0).
    int m_PreventSealSkill = 0, m_PreventDisAttack = 0, m_PreventDisCounter = 0, m_PreventDeadlyBlow = 0;
    int m_PreventPoison = 0;

    // Only the rows made from a town lord's skill have these.
    std::vector<float> m_DropCardRate;
    float m_DropZeniRate = 0, m_DropKomeRate = 0;
};

using Ptr = std::shared_ptr<const Element>;

/// Replaces the table. Rows that were handed out stay valid.
void Load(const std::string& text);

/// The row of exactly this skill and level, or null.
Ptr Get(int id);
/// The skill's row at a level counted from 0, or null. The level in `id` plays no part.
Ptr GetSkillParam(int id, int skillLv);
/// The highest level of the skill that this intelligence reaches, or null. The level in `id` plays no part.
Ptr GetByIntelligence(int id, int intelligence);
std::vector<int> GetIDList();

/// The area id after a status has widened or narrowed it by `skill_area`.
int CalcSkillAreaID(int areaID, int skill_area);

}  // namespace tw::BattleSkillParam

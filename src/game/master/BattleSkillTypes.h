// The enumerations of the battle skill table. Tables, replies and saves hold their numbers.
#pragma once

namespace tw::BattleSkillParam {

enum class eSkillType {
    None,
    PowerUp,
    PowerDown,
    Recovery,
    AreaAttack_Bow,
    AreaAttack_CloseRange,
    AreaAttack_Gun,
    ContinuousAttack,
    Other,
};

enum class eTargetType { All, Player, Enemy, WithoutOwn, PlayerWithoutOwn };

/// The statistic that a skill's damage grows with.
enum class eDamageType { Attack, Defence, Intelligence, MaxHP };

/// An area id is its shape times 100 plus its size.
enum class eArea {
    Rect,
    Line,
    Cross,
    Vatu,
    Range,
    All,
    Horizontal,
    Vertical,
    Queen,
    Cannon,
    Select,
    UnitCross,
    BoldLine,
    BoldCross,
    BoldVatu,
    Blast,
    Enclosing,
    Grid,
    MottledTypeOne,
    MottledTypeTwo,
    Hammer,
};

constexpr eArea AreaType(int areaID) {
    return static_cast<eArea>(areaID / 100);
}
constexpr int AreaSize(int areaID) {
    return areaID % 100;
}

enum class eSPAreaID { None, GridChain };
enum class eSPMultiAtkID { None, Random, Roulette };
enum class eEffectColor { None, Red, Yellow, Green, Blue };

/// Bit numbers of a skill's m_StateChange.
enum class eStateChange {
    SealSkill,
    DisableCounter,
    DeadlyBlow,
    DisableAttack,
    DoomCnt,
    Incubation,
    DisableRecovery,
    Poison,
    SealAvoid,
};

/// The kinds of lasting effect. A status-change record names one as its changeType.
enum class eValueType {
    None = -1,
    Atk,
    Def,
    Move,
    Range,
    Archer,
    Spear,
    Horse,
    Gun,
    Ninja,
    GunHorse,
    Skill,
    Recovery,
    SealSkill,
    DisCounter,
    DisAttack,
    DoomCnt,
    Incubation,
    DisRecovey,
    ScoutArea,
    SkillRange,
    SkillArea,
    PSealSkill,
    PDisCounter,
    PDisAttack,
    PDeadlyBlow,
    DropCardRate,
    DropZeniRate,
    DropKomeRate,
    Head,
    Tower,
    Food,
    Gate,
    Turrent,
    Yagura,
    Reinforce,
    Tenshu,
    ReflectSkill,
    Poison,
    PoisonDecreaseRate,
    Revive,
    DefenceInvalid,
    PPoison,
    ReflectAttack,
    AmplitudeLow,
    AmplitudeHigh,
    ProbabPursuit,
    Survive,
    Scapegoat,
    SkillDamage,
    AddPenetrate,
    FixDamage,
    OverRecovery,
    AvoidRateChange,
    SealAvoid,
};
inline constexpr int kValueTypeCount = static_cast<int>(eValueType::SealAvoid) + 1;

/// How the number of a value type reads. 0 always means "no change".
enum class eMeanType {
    None,
    OverOne_LessZero,   ///< A rate: 1.2 raises by a fifth, -0.2 lowers by a fifth.
    OverZero_LessZero,  ///< An offset.
    LessZero_OverOne,   ///< A rate of damage taken: below 0 protects, above 1 weakens.
    Flag,
    ScoutArea,
};

/// Which direction of an effect a cancel column removes.
enum class eChangeCancelState { None, Up, Down, All };

/// The bits of GetCnt_StatusChange's mask of effects to leave out.
namespace eStatusChangeType {
enum : int {
    Range = 1,
    EffectSkillPoint = 2,
    ScoutArea = 4,
    ChangeTurn = 8,
    ChangeSRange = 16,
    ChangeSArea = 32,
    DoomCnt = 64,
    ProbabPursuit = 128,
    Incubation = 256,
};
}

enum class eStatusChangRoughType { ParamUp, ParamDown, ToleranceUp, ToleranceDown, AbnormalState, Max };
enum class ePreventState { None, Prevent, Prevent_End };

/// What the playback of a skill shows on a unit.
enum class eDispUnitEffect {
    NoDispEffect,
    PowerUp,
    PowerDown,
    SkillRangeDown,
    SkillAreaDown,
    UpTolerance,
    DownTolerance,
    CancelState,
    Recovery,
    Attack,
    Absorb,
    ScoutAreaExtend,
    ScoutAreaNarrow,
    UpEffectTurn,
    DownEffectTurn,
    DispSmoke,
    Reflect,
};

/// How an attack skill is drawn. The two charges also change the rules: they move their user along a line.
enum class eAttackSkillEffectID {
    None,
    Area_Fall,
    Area_Arrow,
    Area_Gun,
    Area_3Rush,
    Area_ThrustRush,
    Area_Burn,
    Simplex_PenetrateArrow,
    Area_Tornado,
    Area_RiseLine,
    Area_WaveLine,
    Area_RiseCross,
    Area_Cannon,
    Area_MultiWay,
    Area_ThunderBolt,
    Area_MultiShoot_fUnder,
    Area_Gun_Pincer_fDLUR,
    Area_Gun_Pincer_fDLDR,
    Area_Gun_Pincer_fULUR,
    Area_Gun_Pincer_fFour,
    Area_Ricochet,
    Area_FireSnare,
    Area_Meteor,
    Area_FireArrows,
    Area_DimSlash,
    Area_TidalWave,
    Area_EarthQuake,
    Area_Explosion,
    Area_MushroomCloud,
    Simplex_HitArrow,
    Area_Volley,
    Area_RandArrow,
    Area_FanArrow,
    Area_BigMeteor,
    Area_Blizzard,
    Area_ProtonBeam,
    Area_TenshuThunder,
    Area_TenshuMeteor,
    Area_TenshuNAttack,
    Area_TenshuFAttack,
    Area_GlassBulletHole,
    KingsArmy,
    SpearSlow,
    PneumaticSlash,
    PoisonousBog,
    RushCharge,
    PenetrateCharge,
    FreezingFall,
    BallLightning,
    Javelin,
    HomingLaser,
    ExtraBoldLaser,
    ElectricalEmission,
    Crack,
};

}  // namespace tw::BattleSkillParam

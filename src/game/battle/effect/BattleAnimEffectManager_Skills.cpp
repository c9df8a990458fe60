// The factories of the skill animations over the board. Each copies its slot of the skill attack templates, sets the
// copy up with the skill's row and, for most, colours its particles with the row's particle start colour.
#include "base/Random.h"
#include "engine/Scenes.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/skill/BattleAttackSkillEffectBase.h"
#include "game/battle/effect/skill/BattleConcentrateEffect.h"
#include "game/battle/effect/skill/BattleCurveMove.h"
#include "game/battle/effect/skill/BattleSkillAreaBursts.h"
#include "game/battle/effect/skill/BattleSkillArmy.h"
#include "game/battle/effect/skill/BattleSkillDimSlash.h"
#include "game/battle/effect/skill/BattleSkillHomingLaser.h"
#include "game/battle/effect/skill/BattleSkillLines.h"
#include "game/battle/effect/skill/BattleSkillRicochet.h"
#include "game/battle/effect/skill/BattleSkillTidalWave.h"
#include "game/battle/effect/skill/VolleyEffect.h"
#include "game/battle/units/BattleUnitEffect.h"
#include "game/rules/BattleUnit.h"

namespace tw {
namespace {

// The slots of the skill attack templates.
enum Slot {
    // Each value is an index into m_battleSkillAttackEffectTemplate, so it has to match the order
    // in which that array is filled. Changing a number silently picks another skill's template.
    // The values are explicit because the list is not in numeric order: 22 and 23 stand before 20,
    // and 24 has no name.
    kAreaRush = 0,
    kAreaArrow = 1,
    kAreaGun = 2,
    kCutting = 3,
    kThroughArrow = 4,
    kThrustRush = 5,
    kTornado = 6,
    kRiseLine = 7,
    kWaveLine = 8,
    kCannon = 9,
    kMultiWay = 10,
    kThunderBolt = 11,
    kFourDirShot = 12,
    kRicochet = 13,
    kFireSnare = 14,
    kMeteor = 15,
    kFireArrows = 16,
    kDimSlash = 17,
    kTidalWave = 18,
    kEarthQuake = 19,
    kHitArrow = 22,
    kArrows = 23,
    kExplosion = 20,
    kMushroomCloud = 21,
    kBigMeteor = 25,
    kGlassBulletHole = 28,
    kBlizzard = 26,
    kProtonBeam = 27,
    kKingsArmy = 29,
    kSpearSlow = 30,
    kPneumaticSlash = 31,
    kPoisonousBog = 32,
    kCharge = 33,
    kFreezingFall = 34,
    kBallLightning = 35,
    kJavelin = 36,
    kHomingLaser = 37,
    kExtraBoldLaser = 38,
    kElectricalEmission = 39,
    // The highest slot. The template array needs at least 41 entries for it to be found; with
    // fewer, SkillTemplate returns null and the crack factory returns -1.
    kCrack = 40,
};

/// The freezing fall's nine layouts of falling ice.
constexpr int kFreezingSeeds[] = {7, 12, 14, 17, 25, 31, 37, 44, 49};

}  // namespace

// Looks a slot up without ever reading outside the array. A negative slot or one past the end
// gives null, the same answer as an entry that holds no template, so callers need only one test.
std::shared_ptr<Template> BattleAnimEffectManager::SkillTemplate(int slot) const {
    // std::ssize gives a signed size, so the signed slot compares correctly. With 30 templates
    // loaded, slot 29 is read and slot 30 gives null.
    return slot >= 0 && slot < std::ssize(m_battleSkillAttackEffectTemplate)
               ? m_battleSkillAttackEffectTemplate[static_cast<size_t>(slot)]
               : nullptr;
}

// Spawns a copy of the slot's template under the parent and makes it the current effect, the one a
// following SetColor call works on. Callers therefore have to colour their copy before another one
// is made here.
template <class Effect>
Ref<Effect> BattleAnimEffectManager::MakeSkill(int slot, const Ref<SceneObject>& parent) {
    const std::shared_ptr<Template> source = SkillTemplate(slot);
    // Leaves before m_effect is touched, so the previously made effect stays current. This is why
    // each caller returns on an empty result before it reaches SetColor: going on would recolour
    // that earlier effect.
    if (!source) return {};
    const Ref<Effect> effect = Spawn<Effect>(*source, parent);
    // Recorded at once, before the caller has set the copy up, so the colour pass finds this
    // object without being handed it.
    m_effect = ObjectOf(effect);
    return effect;
}

// Shared path of the skills that need nothing beyond BattleAttackSkillEffectBase: make the copy,
// set it up, colour it, register it. baseIgnore goes to the effect's own set-up and colorIgnore to
// the manager's colour pass. The two are separate because some skills give different lists.
// Returns -1 if no copy could be made.
int BattleAnimEffectManager::AreaSkill(int slot, Vector3 pos, const Skill& elem, int atk_num, bool colorChangeInUpdate,
                                       std::optional<std::vector<int>> baseIgnore, std::vector<int> colorIgnore,
                                       bool overLifetime, const Ref<SceneObject>& parent) {
    const Ref<BattleAttackSkillEffectBase> effect = MakeSkill<BattleAttackSkillEffectBase>(slot, parent);
    if (!effect) return -1;
    // baseIgnore is handed over by move and must not be read after this line. An absent list and
    // an empty one are different values, and the optional keeps that difference as far as
    // SetParams.
    effect->SetParams(pos, &elem, atk_num, colorChangeInUpdate, std::move(baseIgnore), 0);
    SetColor(skillfx::ParticleStartColor(elem), colorIgnore, overLifetime);
    return Add(effect);
}

// Shared path of the rush, arrow and gun area attacks. It turns the target units into the grid
// cells they stand on and resolves the area before setting the effect up. Unlike AreaSkill it
// makes no SetColor call.
int BattleAnimEffectManager::AreaAttack(int slot, Vector3 pos, float zoom_scale, const Skill& elem,
                                        const BattleUnit* user, GridCell t_pos, const std::vector<BattleUnit*>& targets,
                                        int atk_num) {
    const Ref<BattleUnitEffect> effect = MakeSkill<BattleUnitEffect>(slot);
    if (!effect) return -1;
    std::vector<GridCell> cells;
    // Null entries are skipped, so cells may be shorter than targets and their indices need not
    // line up: for targets A, null, B it holds two cells, and B's is at index 1, not 2.
    for (const BattleUnit* target : targets)
        if (target) cells.push_back(target->GetGridPos());
    // The user is asked first, because the area it reports for this skill may differ from the one
    // in the row. Without a user the row's m_AreaID is used as it stands.
    const int area = user ? user->skillAreaID(elem) : elem.m_AreaID;
    // An empty target list is allowed: the effect then gets no cells and a null first target. The
    // test is needed because front() on an empty vector is undefined behaviour.
    effect->SetAttack(pos, zoom_scale, elem, area, t_pos, cells, targets.empty() ? nullptr : targets.front(), atk_num);
    return Add(effect);
}

// The rush, arrow and gun forms differ in nothing but the slot they pass to AreaAttack, so a
// change to their shared set-up belongs there.
int BattleAnimEffectManager::ActivateAreaRushAttackEffect(Vector3 pos, float zoom_scale, const Skill& elem,
                                                          const BattleUnit* user, GridCell t_pos,
                                                          const std::vector<BattleUnit*>& targets, int atk_num) {
    return AreaAttack(kAreaRush, pos, zoom_scale, elem, user, t_pos, targets, atk_num);
}

int BattleAnimEffectManager::ActivateAreaArrowAttackEffect(Vector3 pos, float zoom_scale, const Skill& elem,
                                                           const BattleUnit* user, GridCell t_pos,
                                                           const std::vector<BattleUnit*>& targets, int atk_num) {
    return AreaAttack(kAreaArrow, pos, zoom_scale, elem, user, t_pos, targets, atk_num);
}

int BattleAnimEffectManager::ActivateAreaGunAttackEffect(Vector3 pos, float zoom_scale, const Skill& elem,
                                                         const BattleUnit* user, GridCell t_pos,
                                                         const std::vector<BattleUnit*>& targets, int atk_num) {
    return AreaAttack(kAreaGun, pos, zoom_scale, elem, user, t_pos, targets, atk_num);
}

// Passes true for colorChangeInUpdate, as the tornado, cannon and mushroom cloud do. The other
// skills made through AreaSkill pass false.
int BattleAnimEffectManager::ActivateCuttingAttackEffect(Vector3 pos, const Skill& elem, int atk_num) {
    return AreaSkill(kCutting, pos, elem, atk_num, true, std::nullopt, {}, false);
}

// Has its own body instead of using AreaSkill because BattleSkillThrustRush also needs a
// direction. The order is the same: make, set up, colour, register.
int BattleAnimEffectManager::ActivateThrustRushEffect(Vector3 pos, eDirection dir, const Skill& elem, int atk_num) {
    const Ref<BattleSkillThrustRush> effect = MakeSkill<BattleSkillThrustRush>(kThrustRush);
    if (!effect) return -1;
    effect->SetParam(pos, dir, &elem, atk_num);
    SetColor(skillfx::ParticleStartColor(elem), {}, false);
    return Add(effect);
}

// The copy is spawned under the caller's parent. tracks and points are passed as separate lists,
// one of grid cells and one of positions, and go to SetParam unchanged; nothing here checks that
// their lengths agree.
int BattleAnimEffectManager::ActivateChargeAttackEffect(const Ref<SceneObject>& parent,
                                                        const std::vector<GridCell>& tracks,
                                                        const std::vector<Vector3>& points, const Skill& elem,
                                                        BattleUnit* attacker, eDirection dir,
                                                        std::vector<BattleChargeSkillEffect::Target> targets,
                                                        const Ref<SceneObject>& standIn) {
    const Ref<BattleChargeSkillEffect> effect = MakeSkill<BattleChargeSkillEffect>(kCharge, parent);
    if (!effect) return -1;
    // targets is taken by value and moved on, so the caller's list is unaffected if passed as a
    // copy, and it must not be read here afterwards.
    effect->SetParam(tracks, points, &elem, attacker, dir, std::move(targets), standIn);
    SetColor(skillfx::ParticleStartColor(elem), {}, false);
    return Add(effect);
}

// Shares BattleBowSkillEffect with ActivateHitArrowEffect. The slot and the last SetParam
// argument, true here and false there, are all that separates the two. Neither runs the manager's
// colour pass.
int BattleAnimEffectManager::ActivateThroughArrowEffect(Vector3 pos, const Skill& elem, Vector3 from) {
    const Ref<BattleBowSkillEffect> effect = MakeSkill<BattleBowSkillEffect>(kThroughArrow);
    if (!effect) return -1;
    effect->SetParam(pos, &elem, from, true);
    return Add(effect);
}

int BattleAnimEffectManager::ActivateHitArrowEffect(Vector3 pos, const Skill& elem, Vector3 from) {
    const Ref<BattleBowSkillEffect> effect = MakeSkill<BattleBowSkillEffect>(kHitArrow);
    if (!effect) return -1;
    effect->SetParam(pos, &elem, from, false);
    return Add(effect);
}

// The position is fixed at the origin, so the place of the effect can only come from the attacker
// and the target cell. No colour pass is made.
int BattleAnimEffectManager::ActivateGlassBulletHoleEffect(const Skill& elem, BattleUnit* attacker, GridCell tarPos) {
    const Ref<BattleBulletholeSkillEffect> effect = MakeSkill<BattleBulletholeSkillEffect>(kGlassBulletHole);
    if (!effect) return -1;
    effect->SetParams({0, 0, 0}, &elem, attacker, tarPos);
    return Add(effect);
}

int BattleAnimEffectManager::ActivateTornadoEffect(Vector3 pos, const Skill& elem, int atk_num) {
    return AreaSkill(kTornado, pos, elem, atk_num, true, std::nullopt, {}, false);
}

// len goes to the effect as given, whereas the wave line and the extra bold laser take an area ID
// in the same place. Both are plain ints, so mixing them up would still compile.
int BattleAnimEffectManager::ActivateRiseLineEffect(Vector3 pos, eDirection dir, int len, const Skill& elem,
                                                    int atk_num) {
    const Ref<BattleSkillRiseLine> effect = MakeSkill<BattleSkillRiseLine>(kRiseLine);
    if (!effect) return -1;
    effect->SetParam(pos, dir, len, &elem, atk_num);
    SetColor(skillfx::ParticleStartColor(elem), {}, false);
    return Add(effect);
}

int BattleAnimEffectManager::ActivateWaveLineEffect(Vector3 pos, eDirection dir, int areaID, const Skill& elem,
                                                    int atk_num) {
    const Ref<BattleSkillWaveLine> effect = MakeSkill<BattleSkillWaveLine>(kWaveLine);
    if (!effect) return -1;
    effect->SetParam(pos, dir, areaID, &elem, atk_num);
    SetColor(skillfx::ParticleStartColor(elem), {}, false);
    return Add(effect);
}

int BattleAnimEffectManager::ActivateCannonEffect(Vector3 pos, const Skill& elem, int atk_num) {
    return AreaSkill(kCannon, pos, elem, atk_num, true, std::nullopt, {}, false);
}

// The skill row is a pointer here and may be null, unlike in most factories. The board position is
// a Vector2 rather than a GridCell, and targets is a span, a view of cells that the caller owns.
int BattleAnimEffectManager::ActivateThunderBoltEffect(int areaID, Vector2 t_pos, std::span<const GridCell> targets,
                                                       BattleSkillParam::eSPAreaID sp_areaID, const Skill* elem,
                                                       int atk_num) {
    const Ref<BattleSkillThunderBolt> effect = MakeSkill<BattleSkillThunderBolt>(kThunderBolt);
    if (!effect) return -1;
    effect->SetParam(areaID, t_pos, targets, sp_areaID, elem, atk_num);
    // ParticleStartColor needs a row to read, so without one the colour pass is skipped and the
    // effect is still registered. SetParam above receives the null as it is.
    if (elem) SetColor(skillfx::ParticleStartColor(*elem), {}, false);
    return Add(effect);
}

// effectID is passed only to SetParam. The template is always the one in kFourDirShot, so the ID
// does not choose which template is copied.
int BattleAnimEffectManager::ActivateFourDirShotEffect(int effectID, int areaID, GridCell t_pos,
                                                       std::span<const GridCell> targets,
                                                       BattleSkillParam::eSPAreaID sp_areaID, const Skill& elem,
                                                       int atk_num) {
    const Ref<BattleSkillFourDirShot> effect = MakeSkill<BattleSkillFourDirShot>(kFourDirShot);
    if (!effect) return -1;
    effect->SetParam(effectID, areaID, t_pos, targets, sp_areaID, &elem, atk_num);
    SetColor(skillfx::ParticleStartColor(elem), {}, false);
    return Add(effect);
}

// Takes both a position and a target cell, along with the area ID, and passes them on
// independently; nothing here derives one from the other.
int BattleAnimEffectManager::ActivateFireSnareEffect(Vector3 pos, int areaID, GridCell t_pos,
                                                     std::span<const GridCell> targets,
                                                     BattleSkillParam::eSPAreaID sp_areaID, const Skill& elem,
                                                     int atk_num) {
    const Ref<BattleSkillFireSnare> effect = MakeSkill<BattleSkillFireSnare>(kFireSnare);
    if (!effect) return -1;
    effect->SetParam(pos, areaID, t_pos, targets, sp_areaID, &elem, atk_num);
    SetColor(skillfx::ParticleStartColor(elem), {}, false);
    return Add(effect);
}

// The unnamed int is accepted and ignored, so the value passed there has no effect.
// ActivateFireArrowsEffect does the same.
int BattleAnimEffectManager::ActivateMeteorEffect(Vector3 pos, int, const Skill& elem, int atk_num) {
    return AreaSkill(kMeteor, pos, elem, atk_num, false, std::nullopt, {}, false);
}

int BattleAnimEffectManager::ActivateFireArrowsEffect(Vector3 pos, int, const Skill& elem, int atk_num) {
    return AreaSkill(kFireArrows, pos, elem, atk_num, false, std::nullopt, {}, false);
}

int BattleAnimEffectManager::ActivateTidalWaveEffect(const Skill& elem, int atk_num) {
    const Ref<BattleSkillTidalWave> effect = MakeSkill<BattleSkillTidalWave>(kTidalWave);
    if (!effect) return -1;
    effect->SetParams(&elem, atk_num);
    SetColor(skillfx::ParticleStartColor(elem), {}, false);
    return Add(effect);
}

// Called without a position: the origin is passed to AreaSkill, as in the other factories that
// ActivateBoardSkillEffect reaches through it.
int BattleAnimEffectManager::ActivateEarthQuakeEffect(const Skill& elem, int atk_num) {
    return AreaSkill(kEarthQuake, {0, 0, 0}, elem, atk_num, false, std::nullopt, {}, false);
}

// Index 0 is given twice, once to the effect's set-up and once to the colour pass. Both lists have
// to change together if the template's order changes.
int BattleAnimEffectManager::ActivateExplosionEffect(const Skill& elem, int atk_num) {
    return AreaSkill(kExplosion, {0, 0, 0}, elem, atk_num, false, std::vector{0}, {0}, false);
}

int BattleAnimEffectManager::ActivateMushroomCloudEffect(const Skill& elem, int atk_num) {
    return AreaSkill(kMushroomCloud, {0, 0, 0}, elem, atk_num, true, std::nullopt, {}, true);
}

// Indices 3 and 5 are left out in both places, the effect's own set-up and the manager's colour
// pass. They depend on the order of the parts in the template.
int BattleAnimEffectManager::ActivateBigMeteorEffect(const Skill& elem, int atk_num) {
    return AreaSkill(kBigMeteor, {0, 0, 0}, elem, atk_num, false, std::vector{3, 5}, {3, 5}, false);
}

int BattleAnimEffectManager::ActivateBlizzardEffect(const Skill& elem, int atk_num) {
    return AreaSkill(kBlizzard, {0, 0, 0}, elem, atk_num, false, std::vector{3}, {3}, false);
}

int BattleAnimEffectManager::ActivateProtonBeamEffect(const Skill& elem, int atk_num) {
    return AreaSkill(kProtonBeam, {0, 0, 0}, elem, atk_num, false, std::nullopt, {}, false);
}

int BattleAnimEffectManager::ActivatePneumaticSlashEffect(const Skill& elem, int atk_num) {
    // One list serves both the effect's set-up and the colour pass, so the two cannot drift apart.
    // AreaSkill takes its lists by value, so passing keep twice makes two copies.
    const std::vector<int> keep{4, 5, 6, 7, 8, 9, 10};
    return AreaSkill(kPneumaticSlash, {0, 0, 0}, elem, atk_num, false, keep, keep, true);
}

int BattleAnimEffectManager::ActivatePoisonousBogEffect(const Skill& elem, int atk_num) {
    return AreaSkill(kPoisonousBog, {0, 0, 0}, elem, atk_num, false, std::nullopt, {}, true);
}

// Follows the steps of AreaSkill but cannot call it, because the seed has to be set between making
// the copy and setting it up. The colour pass uses overLifetime true and ignores no index.
int BattleAnimEffectManager::ActivateFreezingFallEffect(const Skill& elem, int atk_num) {
    const Ref<BattleAttackSkillEffectBase> effect = MakeSkill<BattleAttackSkillEffectBase>(kFreezingFall);
    if (!effect) return -1;
    // One of nine fixed layouts of the falling ice.
    const int seed = kFreezingSeeds[skillfx::Dice().Range(0, static_cast<int>(std::size(kFreezingSeeds)))];
    // The seed is changed while the system is stopped, and Play then starts it with the new
    // layout. If the template has no system 0, the seed is dropped and the skill still runs.
    if (const Ref<ParticleSystem> first = effect->System(0)) {
        first->Stop();
        first->SetRandomSeed(static_cast<uint32_t>(seed));
        first->Play();
    }
    effect->SetParams({0, 0, 0}, &elem, atk_num, false, std::nullopt, 0);
    SetColor(skillfx::ParticleStartColor(elem), {}, true);
    return Add(effect);
}

// Here the two lists differ: index 5 is ignored in the effect's set-up, but the colour pass gets
// an empty list. The javelin, the electrical emission and the crack follow the same pattern.
int BattleAnimEffectManager::ActivateBallLightningEffect(const Skill& elem, int atk_num) {
    return AreaSkill(kBallLightning, {0, 0, 0}, elem, atk_num, false, std::vector{5}, {}, true);
}

int BattleAnimEffectManager::ActivateJavelinEffect(const Skill& elem, int atk_num) {
    return AreaSkill(kJavelin, {0, 0, 0}, elem, atk_num, false, std::vector{0}, {}, true);
}

int BattleAnimEffectManager::ActivateExtraBoldLaserEffect(Vector3 pos, eDirection dir, int areaID, const Skill& elem,
                                                          int atk_num) {
    const Ref<BattleSkillExtraBoldLaser> effect = MakeSkill<BattleSkillExtraBoldLaser>(kExtraBoldLaser);
    if (!effect) return -1;
    effect->SetParam(pos, dir, areaID, &elem, atk_num);
    SetColor(skillfx::ParticleStartColor(elem), {}, false);
    return Add(effect);
}

int BattleAnimEffectManager::ActivateElectricalEmissionEffect(const Skill& elem, int atk_num) {
    // The even indices from 0 to 10 are ignored by the effect's set-up only; the colour pass still
    // gets an empty list.
    return AreaSkill(kElectricalEmission, {0, 0, 0}, elem, atk_num, false, std::vector{0, 2, 4, 6, 8, 10}, {}, true);
}

int BattleAnimEffectManager::ActivateCrackEffect(const Skill& elem, int atk_num) {
    return AreaSkill(kCrack, {0, 0, 0}, elem, atk_num, false, std::vector{0}, {}, true);
}

// Maps an effect ID to the factories that need just the row and the attack number. The result has
// three outcomes: nullopt means the ID is not handled here, -1 means it is but no effect could be
// made, and anything else is what Add returned.
std::optional<int> BattleAnimEffectManager::ActivateBoardSkillEffect(BattleSkillParam::eAttackSkillEffectID id,
                                                                     const Skill& elem, int atk_num) {
    using E = BattleSkillParam::eAttackSkillEffectID;
    switch (id) {
        case E::Area_TidalWave: return ActivateTidalWaveEffect(elem, atk_num);
        case E::Area_EarthQuake: return ActivateEarthQuakeEffect(elem, atk_num);
        case E::Area_Explosion: return ActivateExplosionEffect(elem, atk_num);
        case E::Area_MushroomCloud: return ActivateMushroomCloudEffect(elem, atk_num);
        case E::Area_BigMeteor: return ActivateBigMeteorEffect(elem, atk_num);
        case E::Area_Blizzard: return ActivateBlizzardEffect(elem, atk_num);
        case E::Area_ProtonBeam: return ActivateProtonBeamEffect(elem, atk_num);
        case E::PneumaticSlash: return ActivatePneumaticSlashEffect(elem, atk_num);
        case E::PoisonousBog: return ActivatePoisonousBogEffect(elem, atk_num);
        case E::FreezingFall: return ActivateFreezingFallEffect(elem, atk_num);
        case E::BallLightning: return ActivateBallLightningEffect(elem, atk_num);
        case E::Javelin: return ActivateJavelinEffect(elem, atk_num);
        case E::ElectricalEmission: return ActivateElectricalEmissionEffect(elem, atk_num);
        case E::Crack: return ActivateCrackEffect(elem, atk_num);
        // Keeps other IDs apart from a failed spawn, so a caller can try another factory on
        // nullopt. A new board skill needs its own case above, or it ends here.
        default: return std::nullopt;
    }
}

int BattleAnimEffectManager::ActivateHomingLaserEffect(const Skill& elem, BattleUnit& player, int atk_num,
                                                       const std::vector<BattleUnit*>& target,
                                                       const std::vector<bool>& avoid) {
    // The lasers take the skill's colour themselves; the manager's colour pass is left out.
    const Ref<BattleSkillHomingLaser> effect = MakeSkill<BattleSkillHomingLaser>(kHomingLaser);
    if (!effect) return -1;
    // target and avoid are passed as parallel-looking lists without comparing their sizes here, so
    // the caller is responsible for keeping them in step.
    effect->SetParam(player, &elem, atk_num, target, avoid);
    return Add(effect);
}

int BattleAnimEffectManager::ActivateRicochetEffect(Vector3 centerPos, Vector3 pos, BattleUnit* target, float wait,
                                                    const Skill* elem) {
    const Ref<BattleSkillRicochet> effect = MakeSkill<BattleSkillRicochet>(kRicochet);
    if (!effect) return -1;
    // The row is not part of this set-up; it serves only to pick the colour below, and a null row
    // leaves the template's colours unchanged by the manager.
    effect->SetParam(centerPos, pos, target, wait);
    if (elem) SetColor(skillfx::ParticleStartColor(*elem), {}, false);
    return Add(effect);
}

int BattleAnimEffectManager::ActivateMultiWayEffect(Vector3 pos, float scale, int attackNum, float wait,
                                                    const Skill* elem) {
    const Ref<BattleSkillMultiWay> effect = MakeSkill<BattleSkillMultiWay>(kMultiWay);
    if (!effect) return -1;
    // Unlike the ricochet, this effect receives the row itself, which may be null. The colour pass
    // below needs its own test for the same reason.
    effect->SetParam(pos, scale, attackNum, wait, elem);
    if (elem) SetColor(skillfx::ParticleStartColor(*elem), {}, false);
    return Add(effect);
}

int BattleAnimEffectManager::ActivateDimSlashEffect(BattleUnit& unit, Vector3 pos,
                                                    const std::vector<BattleUnit*>& targets,
                                                    const std::vector<int>& attack_num,
                                                    const std::vector<std::vector<bool>>& deadlyBlow,
                                                    const Skill& elem) {
    // Made without becoming the current effect, so the colour pass leaves it alone.
    const std::shared_ptr<Template> source = SkillTemplate(kDimSlash);
    // Spawns directly instead of through MakeSkill, so m_effect still refers to whatever was made
    // before. Adding a SetColor call to this method would therefore colour that other effect.
    const Ref<BattleSkillDimSlash> effect =
        source ? Spawn<BattleSkillDimSlash>(*source, {}) : Ref<BattleSkillDimSlash>();
    if (!effect) return -1;
    effect->SetParams(unit, pos, targets, attack_num, deadlyBlow, &elem);
    return Add(effect);
}

int BattleAnimEffectManager::ActivateKingsArmyEffect(const Skill& elem, BattleUnit* attacker, GridCell tarPos) {
    const Ref<BattleSkillKingsArmy> effect = MakeSkill<BattleSkillKingsArmy>(kKingsArmy);
    if (!effect) return -1;
    effect->SetParams({0, 0, 0}, &elem, attacker, tarPos);
    SetColor(skillfx::ParticleStartColor(elem), {}, false);
    return Add(effect);
}

// Takes two world positions instead of a cell: from fills the position argument that the king's
// army leaves at the origin, and target is the last one.
int BattleAnimEffectManager::ActivateSpearSlowEffect(const Skill& elem, BattleUnit* attacker, Vector3 from,
                                                     Vector3 target) {
    const Ref<BattleSkillSpearSlow> effect = MakeSkill<BattleSkillSpearSlow>(kSpearSlow);
    if (!effect) return -1;
    effect->SetParams(from, &elem, attacker, target);
    SetColor(skillfx::ParticleStartColor(elem), {}, false);
    return Add(effect);
}

// Shared path of the volley, random and fan arrows. All three copy the same kArrows template, and
// the ID passed to SetParams is what tells VolleyEffect which of them to play.
int BattleAnimEffectManager::ArrowSkill(BattleSkillParam::eAttackSkillEffectID id, GridCell tarPos,
                                        BattleUnit* attacker, const std::vector<BattleUnit*>& targets,
                                        const Skill& elem, const std::vector<std::vector<int>>& damage) {
    const Ref<VolleyEffect> effect = MakeSkill<VolleyEffect>(kArrows);
    if (!effect) return -1;
    effect->SetParams(tarPos, attacker, targets, &elem, id, damage);
    SetColor(skillfx::ParticleStartColor(elem), {}, false);
    return Add(effect);
}

// This and the two wrappers after it fix the ID so that callers cannot pass one that VolleyEffect
// was not meant for here; they add nothing else.
int BattleAnimEffectManager::ActivateVolleyEffect(GridCell tarPos, BattleUnit* attacker,
                                                  const std::vector<BattleUnit*>& targets, const Skill& elem,
                                                  const std::vector<std::vector<int>>& damage) {
    return ArrowSkill(BattleSkillParam::eAttackSkillEffectID::Area_Volley, tarPos, attacker, targets, elem, damage);
}

int BattleAnimEffectManager::ActivateRandArrowEffect(GridCell tarPos, BattleUnit* attacker,
                                                     const std::vector<BattleUnit*>& targets, const Skill& elem,
                                                     const std::vector<std::vector<int>>& damage) {
    return ArrowSkill(BattleSkillParam::eAttackSkillEffectID::Area_RandArrow, tarPos, attacker, targets, elem, damage);
}

int BattleAnimEffectManager::ActivateFanArrowEffect(GridCell tarPos, BattleUnit* attacker,
                                                    const std::vector<BattleUnit*>& targets, const Skill& elem,
                                                    const std::vector<std::vector<int>>& damage) {
    return ArrowSkill(BattleSkillParam::eAttackSkillEffectID::Area_FanArrow, tarPos, attacker, targets, elem, damage);
}

// Its template is a member of its own, not a slot of the skill array, so it does not go through
// MakeSkill and the current effect stays as it was.
int BattleAnimEffectManager::ActivateConcentrateEffect(float zoom_scale, BattleUnit& unit,
                                                       const Ref<SceneObject>& target, GridCell tarPos,
                                                       const Ref<SceneObject>& parent, int type, float speed,
                                                       float offset_y) {
    if (!m_battleConcentrateEffectTemplate) return -1;
    const Ref<BattleConcentrateEffect> effect =
        Spawn<BattleConcentrateEffect>(*m_battleConcentrateEffectTemplate, parent);
    if (!effect) return -1;
    // type arrives as a plain int and is cast without a range check, so the caller must pass a
    // value that BattleConcentrateEffect::eType defines.
    effect->SetParam(zoom_scale, unit, target, tarPos, static_cast<BattleConcentrateEffect::eType>(type), speed);
    // Replaces the whole local position of system 1, not just its height: x becomes 0 and z
    // becomes -1. With offset_y 0.5 it sits at (0, 0.5, -1) relative to its parent. A template
    // without that system skips the step.
    if (const Ref<ParticleSystem> gather = effect->System(1)) gather->Object()->SetLocalPosition({0, offset_y, -1});
    return Add(effect);
}

// Uses the separate rising template and, like the concentrate effect, leaves m_effect alone. The
// trail colour comes from the caller, so no skill row is needed.
int BattleAnimEffectManager::ActivateRisingEffect(Vector3 staPos, Vector3 tarPos, const Ref<SceneObject>& parent,
                                                  Color trailColor, bool trail, int num, bool tail, float spd_coef) {
    if (!m_RisingTemplate) return -1;
    const Ref<BattleCurveMove> effect = Spawn<BattleCurveMove>(*m_RisingTemplate, parent);
    if (!effect) return -1;
    effect->SetParam(staPos, tarPos, trailColor, trail, num, tail, spd_coef);
    return Add(effect);
}

// Spawned without a parent. The row may be null and is handed to SetParams in that state; nothing
// here reads it, and no colour pass follows.
int BattleAnimEffectManager::ActivatePreventEffect(Vector3 pos, const Skill* elem, float delay, bool break_tol) {
    if (!m_battlePreventEffectTemplate) return -1;
    const Ref<PreventEffect> effect = Spawn<PreventEffect>(*m_battlePreventEffectTemplate);
    if (!effect) return -1;
    effect->SetParams(pos, elem, delay, break_tol);
    return Add(effect);
}

}  // namespace tw

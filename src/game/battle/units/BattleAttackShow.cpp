/*
 * Plays one attack in steps that Update drives frame by frame: Strike starts a blow, FireShots
 * sends off its missiles, and Hit takes the losses off the targets and floats their numbers. The
 * constructor stores the damage by target and starts the first strike itself. After that
 * `m_attackIndex` counts the hits landed, `m_shots` tells whether a volley is still in the air,
 * and `m_pursuitWait` holds back the next strike. Skip sends the remaining hits through the same
 * Hit, so an attack cut short costs the targets the same soldiers. Damage and ShowLoss are static
 * and use none of this state.
 */
#include "game/battle/units/BattleAttackShow.h"

#include <algorithm>

#include "base/MathFunc.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/battle/units/BattleBuildingUnitObject.h"
#include "game/battle/units/BattleDamageNumber.h"
#include "game/battle/units/BattleHitLook.h"
#include "game/battle/units/BattleShot.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/core/SoundManager.h"
#include "game/data/SystemDataManager.h"
#include "game/master/BattleTypes.h"
#include "game/master/GameMessage.h"
#include "game/rules/BattleUnit.h"
#include "messages/battle_hits.h"
#include "messages/battle_skill.h"

namespace tw {
namespace {

using eJobType = CardParam::eJobType;
using eSE = SoundManager::eSE;

/// The shot leaves 0.2 s into the strike, as the bow is drawn or the gun raised.
constexpr float kShotDelay = 0.2f;
/// A pursuit strikes this long after the hit before it.
constexpr float kPursuitWait = 1.4f;
/// Flights: seconds, and the arc's height in chip pixels.
constexpr float kArrowSeconds = 0.5f, kArrowArc = 64, kKunaiSeconds = 0.3f, kShellSeconds = 0.22f;
/// The figure's object stands on the middle of its cell; its chest and the point a shot aims at are this high.
constexpr float kChest = 30, kAim = 26, kCellCentre = 52;
/// A number rises from the target's feet, clear of the icon over its head; a text from its chest.
constexpr float kNumberAt = -10, kTextAt = 36;
/// Seconds a text floats: a miss, a dodge, a deadly blow, a pursuit.
constexpr float kMissSeconds = 3.0f, kAvoidSeconds = 2.5f, kDeadlyBlowSeconds = 1.5f, kPursuitSeconds = 1.0f;
constexpr Color kRed{1, 0.15f, 0.1f, 1};
/// Numbers and shots draw in front of every figure near them.
constexpr float kInFront = 2;
/// How far a hit jolts its target, in chip pixels, and the most that any shake may.
constexpr float kRecoilPixels = 3, kMaxRecoilPixels = 12;

// Lengths given in chip pixels are multiplied by this where they are used: at a scale of 0.5, the
// 26 of `kAim` becomes 13. Depths such as `kInFront` are not scaled.
float Px() {
    return BattleMapChipManager::chipScale();
}

void PlaySe(eSE se, float pitch = 1) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(se, 1, pitch);
}

// The range is the reach to either side, so Spread(8) gives something from -8 to 8.
float Spread(float range) {
    return MathFunc::RandomRange(-range, range);
}

// The position is relative to the object's parent. Whatever is placed by it must hang under that
// same parent, and FireShots, which mixes the attacker's feet with a target's, needs both under
// one board.
Vector3 FeetOf(const Ref<SceneObject>& shown) {
    return shown->LocalPosition();
}

/// A building looses its volley from this high over its cell.
constexpr float kRoof = 70;

/// The battle's skill effects are switched off on this device.
bool EffectsOff() {
    // Only -1 counts as off; any other setting leaves the effects on.
    return SystemDataManager::Instance().battleSkillEffect == -1;
}

const char* ShotSprite(BattleHitLook::eShot shot) {
    switch (shot) {
        case BattleHitLook::eShot::Arrow: return "arrow_00";
        case BattleHitLook::eShot::Kunai: return "kunai_00";
        case BattleHitLook::eShot::Shell: return "BattleHits_shell";
        case BattleHitLook::eShot::None: break;
    }
    return "";
}

}  // namespace

// Row i of `m_damage` belongs to target i of `m_targets`, and Hit relies on that. A null target
// therefore still gets an empty handle and an empty row.
BattleAttackShow::BattleAttackShow(BattleUnit& attacker, const std::vector<BattleUnit*>& targets, GridCell targetPos,
                                   const DamageList& damages)
    : m_attacker(attacker.weak_from_this()), m_targetPos(targetPos) {
    // Set before the loop, so an attacker that is also among the targets ends with the value
    // worked out there. The sounds in Hit and FireShots test it for -1.
    attacker.tolerance = 1;
    // Cells side by side are 1 apart and count as next to each other; a diagonal step, about 1.41,
    // does not.
    m_nextToTarget = glm::distance(attacker.GetGridPos(), targetPos) < 1.1f;
    m_building = attacker.IsBuilding();
    m_guns = m_building && attacker.BuildingElem &&
             attacker.BuildingElem->m_AttackType == cpu_building_unit::AttackType::Gun;
    m_multiDamageNum = 1;
    for (BattleUnit* target : targets) {
        m_targets.push_back(target ? target->weak_from_this() : std::weak_ptr<BattleUnit>{});
        const auto found = target ? damages.find(target->uniqueID) : damages.end();
        m_damage.push_back(found != damages.end() ? found->second : std::vector<int>{});
        // The longest row sets the number of hits: rows of 2 and 1 give 2, and the second target
        // sits out the last one. It starts at 1, so an attack without any damage still plays one
        // strike.
        m_multiDamageNum = std::max(m_multiDamageNum, static_cast<int>(m_damage.back().size()));
        if (target)
            target->tolerance =
                BattleHitLook::ShownTolerance(BattleHitLook::JobRate(target->GetStatusChange(), attacker.TableJob()));
    }
    // Must stay last, since it reads the target's cell and `m_building`.
    Strike();
}

// Looked up afresh at each call and not kept, so a figure that leaves the board in mid-attack
// comes back as null.
Ref<BattleUnitObject> BattleAttackShow::Figure() const {
    const auto attacker = m_attacker.lock();
    return attacker ? BattleUnitObject::Of(*attacker) : Ref<BattleUnitObject>{};
}

Ref<SceneObject> BattleAttackShow::Shown() const {
    const auto attacker = m_attacker.lock();
    return attacker ? BattleUnitObject::ShownOf(*attacker) : Ref<SceneObject>{};
}

// When this is true Hit plays no sound of its own, because FireShots has already played the
// shell's.
bool BattleAttackShow::ShotSoundsItself() const {
    const auto attacker = m_attacker.lock();
    if (m_building) return m_guns;
    return attacker && BattleHitLook::ShotSoundsItself(attacker->jobType, m_nextToTarget);
}

// Entries stay in the list after their shots end. The test counts on a Ref turning false once its
// object is gone.
bool BattleAttackShow::ShotsFlying() const {
    return std::ranges::any_of(m_shots, [](const Ref<SceneObject>& shot) { return static_cast<bool>(shot); });
}

Ref<BattleBuildingUnitObject> BattleAttackShow::Building() const {
    const auto attacker = m_attacker.lock();
    return attacker && m_building ? BattleBuildingUnitObject::Of(*attacker) : Ref<BattleBuildingUnitObject>{};
}

// The hit count alone is not enough: the last hit may land while later arrows still fly or the
// attacker's clip still runs. A missing figure or building counts as idle.
bool BattleAttackShow::IsDone() const {
    const Ref<BattleUnitObject> figure = Figure();
    const Ref<BattleBuildingUnitObject> building = Building();
    return m_attackIndex >= m_multiDamageNum && m_pursuitWait <= 0 && !ShotsFlying() &&
           !(figure && figure->IsAttacking()) && !(m_compound && building && building->IsCompoundAnimRunning());
}

// Resets only what belongs to a single strike. `m_attackIndex` is left alone, so a pursuit goes on
// with the next hit.
void BattleAttackShow::Strike() {
    m_strikeSeconds = 0;
    m_fired = m_struck = false;
    if (const Ref<BattleUnitObject> figure = Figure()) figure->Attack(m_targetPos);
    const auto attacker = m_attacker.lock();
    const Ref<BattleBuildingUnitObject> building = Building();
    // If the animation does not start, `m_compound` is false and Update fires the building's
    // volley after `kShotDelay` instead.
    m_compound = attacker && building && !EffectsOff() &&
                 building->StartCompoundAnim(BattleBuildingUnitObject::AttackAnimID(*attacker, building->LessenNum()));
}

bool BattleAttackShow::Update(float seconds) {
    const auto attacker = m_attacker.lock();
    // Nothing to watch: no attacker on the board, or a building whose volley the device does not show.
    if (!attacker || !Shown() || (!m_building && !Figure()) || (m_building && EffectsOff())) {
        // The hits must still land when there is nothing to watch, or the targets would keep
        // soldiers that the attack has cost them.
        Skip();
        return true;
    }
    // A frame spent waiting does nothing else. Time beyond the wait is dropped: with 0.1 s left
    // and a frame of 0.25 s, the new strike still starts from 0.
    if (m_pursuitWait > 0) {
        m_pursuitWait -= seconds;
        if (m_pursuitWait <= 0) Strike();
        return false;
    }
    m_strikeSeconds += seconds;
    if (m_compound) {
        // The animation's steps loose the volley; one that has loosed none by its end lets the hits land.
        const Ref<BattleBuildingUnitObject> building = Building();
        if (building && !building->TakeFiredSlots().empty()) {
            FireShots();
        } else if (!m_fired && !(building && building->IsCompoundAnimRunning())) {
            // With `m_fired` set and no shot in the list, the test for landing below holds in this
            // same frame.
            m_fired = true;
        }
    } else if (!m_fired && m_strikeSeconds >= kShotDelay) {
        // Also reached by attackers that throw nothing: FireShots then only sets `m_fired`, and
        // the hit waits for the figure's blow.
        FireShots();
    }
    // One strike lands one hit, which `m_struck` ensures. An empty list after firing counts as
    // landed, so an archer whose targets are not on the board does not wait forever. The figure is
    // used untested because the check at the top has returned for a unit without one.
    if (!m_struck && m_attackIndex < m_multiDamageNum) {
        // A building's hit waits for its whole volley, an archer's for its first arrow, the others' for the blow.
        const bool landed = m_building ? m_fired && !ShotsFlying()
                            : BattleHitLook::HitsOnLanding(attacker->jobType)
                                ? m_fired && (m_shots.empty() || !m_shots.front())
                                : Figure()->HasStruck();
        if (landed) {
            m_struck = true;
            Hit();
            // One arrow's arrival stands for the whole volley of a hit that more follow.
            if (m_multiDamageNum >= 2) {
                for (Ref<SceneObject>& shot : m_shots) {
                    if (shot) shot->Destroy();
                }
                // Emptied too, so that the first entry in the pursuit is its own first arrow and
                // not a spent one.
                m_shots.clear();
            }
            // A building looses every hit in its one volley.
            while (m_building && m_attackIndex < m_multiDamageNum) Hit();
            // Hit has already moved the index on: after the first of two hits it is 1, below 2,
            // and the wait begins. A building has landed everything by now and never pursues.
            if (m_attackIndex < m_multiDamageNum) {
                m_pursuitWait = kPursuitWait;
                if (const Ref<SceneObject> shown = Shown()) {
                    BattleDamageNumber::ShowText(shown->Parent(), FeetOf(shown) + Vector3(0, kTextAt * Px(), -kInFront),
                                                 GameMessage::Get(Msg::BattleText_ProbabPursuitInvocate),
                                                 BattleHitLook::NumberColor(BattleHitLook::eNumColor::UP), 0.8f,
                                                 kPursuitSeconds, 0.4f);
                }
                PlaySe(eSE::eSkill_Invoke, 1.5f);
            }
        }
    }
    return IsDone();
}

void BattleAttackShow::FireShots() {
    // A compound animation may loose more than one volley; the hit waits for every shot.
    if (m_fired && !m_compound) return;
    // Set before the early returns, so that a strike which sends off nothing does not leave Update
    // waiting for a shot.
    m_fired = true;
    const auto attacker = m_attacker.lock();
    const Ref<SceneObject> shown = Shown();
    if (!attacker || !shown) return;
    const BattleHitLook::eShot shot = m_building ? (m_guns ? BattleHitLook::eShot::Shell : BattleHitLook::eShot::Arrow)
                                                 : BattleHitLook::ShotOf(attacker->jobType, m_nextToTarget);
    if (shot == BattleHitLook::eShot::None) return;
    const Ref<SceneObject> board = shown->Parent();
    // The arrow's start adds `kChest` again further down, so only the difference goes in here: 70
    // - 30 = 40, and 40 + 30 puts a building's shot at 70 chip pixels.
    const Vector3 feet = FeetOf(shown) + Vector3(0, m_building ? (kRoof - kChest) * Px() : 0, 0);
    const bool mounted = attacker->jobType == eJobType::eGunCavalry;
    for (const std::weak_ptr<BattleUnit>& handle : m_targets) {
        const auto target = handle.lock();
        const Ref<SceneObject> aimed = target ? BattleUnitObject::ShownOf(*target) : Ref<SceneObject>{};
        if (!aimed) continue;
        BattleShot::Flight flight;
        flight.sprite = ShotSprite(shot);
        const Vector3 at = FeetOf(aimed);
        // One depth serves the whole flight, taken from the nearer of the two figures: with feet
        // at z 5 and 3 the shot flies at 1, in front of both.
        const float depth = std::min(feet.z, at.z) - kInFront;
        flight.to = {at.x + Spread(8 * Px()), at.y + kAim * Px() + Spread(6 * Px()), depth};
        flight.from = {feet.x, feet.y + kChest * Px(), depth};
        switch (shot) {
            case BattleHitLook::eShot::Arrow:
                flight.arc = kArrowArc * Px();
                flight.seconds = kArrowSeconds;
                break;
            case BattleHitLook::eShot::Kunai: flight.seconds = kKunaiSeconds; break;
            // Only shells come here, since None has returned above.
            default: {
                if (!m_building) {
                    const eDirection facing = FacingTowards(attacker->GetGridPos(), m_targetPos);
                    const Vector2 muzzle = BattleHitLook::MuzzleOffset(facing, mounted) * 0.6f;
                    // The muzzle's height is lowered by 52 * 0.6 = 31.2 chip pixels to count from
                    // the figure's object: a height of 100 in the table becomes 60 - 31.2 = 28.8.
                    flight.from = {feet.x + muzzle.x * Px(), feet.y + (muzzle.y - kCellCentre * 0.6f) * Px(), depth};
                }
                flight.seconds = kShellSeconds;
                flight.flash = true;
                break;
            }
        }
        // Appended, not replaced, so that the volleys of one compound animation gather in the list
        // and the hit waits for all of them.
        m_shots.push_back(BattleShot::Fire(board, flight)->Object());
        // Arrows fly one to each target; a gun fires once, at the first.
        if (shot == BattleHitLook::eShot::Shell) break;
    }
    // Played once for the volley, however many arrows fly. Knives get no sound here.
    if (shot == BattleHitLook::eShot::Arrow) {
        if (SoundManager::Instance) SoundManager::Instance->PlaySe(eSE::Attack2, 1, 1, 0.4f);
    } else if (shot == BattleHitLook::eShot::Shell) {
        PlaySe(attacker->tolerance == -1 ? eSE::eEnpower_Crack : eSE::Attack3);
    }
}

void BattleAttackShow::Hit() {
    const auto attacker = m_attacker.lock();
    // Counts the targets that are gone or have no hit left at this index. Only if that is all of
    // them does the blow stay silent; a dodged hit is not counted.
    int missed = 0;
    for (size_t i = 0; i < m_targets.size(); ++i) {
        const auto target = m_targets[i].lock();
        const std::vector<int>& row = m_damage[i];
        if (!target || m_attackIndex >= static_cast<int>(row.size())) {
            ++missed;
            continue;
        }
        const int damage = row[static_cast<size_t>(m_attackIndex)];
        const Ref<SceneObject> shown = BattleUnitObject::ShownOf(*target);
        // The dodge value is a mark and not a loss, so it must not reach Damage. Its text shows at
        // the first hit only, so a pursuit does not repeat it.
        if (damage != BattleUtil::AVOID_SKILL_DMG) {
            Damage(attacker.get(), *target, damage);
        } else if (m_attackIndex == 0 && shown) {
            BattleDamageNumber::ShowText(shown->Parent(), FeetOf(shown) + Vector3(0, kTextAt * Px(), -kInFront),
                                         GameMessage::Get(Msg::BattleText_AvoidSkill),
                                         BattleHitLook::NumberColor(BattleHitLook::eNumColor::UP), 0.8f, kAvoidSeconds,
                                         0.2f);
        }
    }
    if (attacker && missed < static_cast<int>(m_targets.size()) && !ShotSoundsItself())
        PlaySe(attacker->tolerance == -1 ? eSE::eEnpower_Crack : eSE::Attack);
    // Moves on even when no target was left to hit. The loops in Update and Skip depend on this to
    // end.
    if (m_attackIndex < m_multiDamageNum) ++m_attackIndex;
}

void BattleAttackShow::Damage(const BattleUnit* attacker, BattleUnit& target, int damage, bool reflected) {
    // The soldiers are lowered first, because ShowLoss hands the target's present HP to its
    // figure.
    target.HP = BattleHitLook::HPAfterHit(target.HP, damage);
    ShowLoss(attacker, target, damage, reflected);
}

void BattleAttackShow::ShowLoss(const BattleUnit* attacker, BattleUnit& target, int damage, bool reflected) {
    ShowLoss(attacker, target, damage, HitShow{.reflected = reflected});
}

// 0.15 gives 3 pixels and 0.6 gives 12. Anything stronger stays at 12, and a negative strength
// gives 0.
float BattleAttackShow::RecoilPixels(float amplitude) {
    return std::clamp(amplitude / 0.15f * kRecoilPixels, 0.f, kMaxRecoilPixels);
}

// The figure or building reacts first, whatever the damage value. Then one thing at most floats
// up: nothing for an undisplayed hit, a text for a miss or a deadly blow, otherwise the number.
void BattleAttackShow::ShowLoss(const BattleUnit* attacker, BattleUnit& target, int damage, const HitShow& how) {
    // Both values are marks, not amounts. They never jolt the figure and must not be printed as
    // numbers.
    const bool marker = damage == BattleUtil::UNDISP_DAMAGE || damage == BattleUtil::MISS_DAMAGE;
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(target)) {
        figure->TakeHit(target.HP);
        // The blow jolts the unit, unless it lands on a unit that takes no harm from it.
        const bool jolts =
            target.tolerance >= 1 || (how.skill && (how.skill->m_PDamageRate > 0 || how.skill->m_DamageRate >= 100));
        // A target of tolerance -1 stays still under a plain attack, but a skill with an
        // `m_DamageRate` of 100 jolts it.
        if (!marker && jolts) figure->Shake(how.shakeTime, RecoilPixels(0.15f), how.shakeDelay);
    }
    if (const Ref<BattleBuildingUnitObject> building = BattleBuildingUnitObject::Of(target)) building->TakeHit();
    const Ref<SceneObject> shown = BattleUnitObject::ShownOf(target);
    if (!shown) return;
    const Ref<SceneObject> board = shown->Parent();
    const Vector3 feet = FeetOf(shown);
    if (damage == BattleUtil::UNDISP_DAMAGE) return;
    if (damage == BattleUtil::MISS_DAMAGE) {
        BattleDamageNumber::ShowText(board, feet + Vector3(0, kTextAt * Px(), -kInFront),
                                     GameMessage::Get(Msg::BattleText_Miss), kRed, 1, kMissSeconds);
        return;
    }
    if (how.hitEffect)
        BattleShot::Flash(board, "BattleHits_spark", feet + Vector3(Spread(10 * Px()), kAim * Px(), -kInFront), 1.3f,
                          0.3f);
    // Comes after the spark, so a deadly blow still flashes, and returns before the number.
    if (how.deadlyBlow) {
        BattleDamageNumber::ShowText(board, feet + Vector3(0, (kTextAt - 4) * Px(), -kInFront),
                                     GameMessage::Get(Msg::BattleText_DeadlyBlow_DispMessage), kRed, 0.5f,
                                     kDeadlyBlowSeconds);
        return;
    }
    const RDHTypes::StatusChange& theirs = target.GetStatusChange();
    const GearParam::Ptr gear = target.Gear();
    BattleHitLook::NumberFacts facts;
    facts.skill = how.skill;
    facts.skillDamage = how.skillDamage;
    facts.tolerance = target.tolerance;
    facts.targetCutsDamage = gear && gear->m_DamageCutRate > 0;
    facts.reflected = how.reflected;
    // Looked at for plain attacks only. A skill, an unknown attacker or reflection on either side
    // leaves the fact at its default.
    if (attacker && !how.skill) {
        const RDHTypes::StatusChange& own = attacker->GetStatusChange();
        facts.defenceBroken = own.defence_invalid == 1 && own.reflect_attack == 0 && theirs.reflect_attack == 0;
    }
    // Numbers scatter so that those of quick hits do not cover each other: up to 64 / 3, about 21
    // chip pixels, to either side, and from 10 below the feet to 6 above. They lie one step nearer
    // than the texts and the spark.
    const Vector3 at =
        feet + Vector3(Spread(64 * Px()) / 3, kNumberAt * Px() + MathFunc::RandomRange(0.f, 16 * Px()), -kInFront - 1);
    BattleDamageNumber::ShowNumber(board, at, damage, BattleHitLook::DamageNumberLook(facts));
}

// Shots and wait are cleared before the hits land, so nothing is left to arrive later. A second
// call lands nothing more, as the index has reached the count.
void BattleAttackShow::Skip() {
    for (Ref<SceneObject>& shot : m_shots) {
        if (shot) shot->Destroy();
    }
    m_shots.clear();
    m_pursuitWait = 0;
    while (m_attackIndex < m_multiDamageNum) Hit();
    if (const Ref<BattleUnitObject> figure = Figure()) figure->SkipAttack();
    if (const Ref<BattleBuildingUnitObject> building = Building(); building && m_compound)
        building->ClearCompoundAnimSprite();
    // From here on IsDone no longer asks about the building's animation.
    m_compound = false;
}

}  // namespace tw

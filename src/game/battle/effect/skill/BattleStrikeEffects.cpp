/*
 * Three strike animations: an arrow flying to its target, an image of the attacker stabbing the
 * target from behind, and shots that crack holes in glass. The arrow is settled entirely in
 * SetParam, which matches the impact's start delays to the flight time. The stab and the shots run
 * on clocks in Update, the stab through a slide, its hits and a fade, the shots through an aiming
 * pause and then one Fire per interval. The stab deals its damage itself, so its hits must be
 * dealt exactly once, however the clock moves.
 */
#include "game/battle/effect/skill/BattleStrikeEffects.h"

#include <cmath>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "game/battle/units/BattleAttackShow.h"
#include "game/battle/units/BattleHitLook.h"
#include "game/battle/units/BattleShot.h"
#include "game/battle/units/BattleUnitLook.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/core/SoundManager.h"
#include "game/rules/BattleUnit.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {

using SE = SoundManager::eSE;

DEFINE_COMPONENT(BattleBowSkillEffect) {}
DEFINE_COMPONENT(BattleBackStabSkillEffect) {}
DEFINE_COMPONENT(BattleBulletholeSkillEffect) {}

namespace {

constexpr float kRadToDeg = 57.29578f;

// Finds inactive sprites too, so an image can be set up before it is shown. A null root gives a
// null result.
Ref<Sprite> FirstSprite(const Ref<SceneObject>& root) {
    return root ? root->GetComponentInChildren<Sprite>(Search::IncludeInactive) : Ref<Sprite>{};
}

void PlaySe(SE se, float pitch) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(se, 1, pitch);
}

}  // namespace

// ---- The arrow

Ref<TweenPosition> BattleBowSkillEffect::Flight() const {
    const Ref<Sprite> arrow = FirstSprite(m_rootSprite);
    return ComponentOf<TweenPosition>(arrow);
}

// Zero when there is no tween, so the impact is then not held back.
float BattleBowSkillEffect::flightSeconds() const {
    const Ref<TweenPosition> flight = Flight();
    return flight ? flight->duration : 0;
}

void BattleBowSkillEffect::SetParam(Vector3 pos, const skillfx::Skill* elem, Vector3 from, bool penetrate) {
    if (m_rootParticle) m_rootParticle->SetPosition(pos);
    if (m_rootSprite) m_rootSprite->SetPosition(from);
    const Ref<Sprite> arrow = FirstSprite(m_rootSprite);
    // Without an arrow picture the impact keeps its own start delays and does not wait for a
    // flight.
    if (!arrow || !m_rootSprite) return;
    // The flight in the sprite root's own units, in which the template's lift and timing are written.
    const Vector3 offset = m_rootSprite->InverseTransformVector(pos - from);
    // An offset of (1, 1) gives 45 degrees, so the hit arrow turns to -45 and the through arrow to
    // 135.
    const float angle = std::atan2(offset.y, offset.x) * kRadToDeg;
    // The through arrow's picture hangs head down in its template, the hit arrow's stands head up.
    arrow->Object()->SetLocalEulerAngles({0, 0, penetrate ? angle + 90 : angle - 90});
    // The through arrow flies ten times the distance, so its target lies a tenth of the way along.
    // The chest lift is added after the scaling and stays the same for both.
    const Vector3 end = (penetrate ? offset * 10.0f : offset) + Vector3(0, kChest, 0);
    const float length = glm::length(end);
    if (elem && elem->m_EffectColor != skillfx::eTint::None)
        arrow->SetColor(skillfx::EffectColor(elem->m_EffectColor, 255));
    if (const Ref<TweenPosition> flight = arrow->Object()->GetComponent<TweenPosition>()) {
        flight->from = arrow->Object()->LocalPosition();
        flight->to = flight->from + end;
        // For a target 5 units off, leaving the lift aside, the hit arrow takes 5 * 0.08 + 0.1 =
        // 0.5 s. The through arrow covers 50 units in 5.2 s, and its impact starts after 0.52 s.
        flight->duration = penetrate ? length * 0.1f + 0.2f : length * 0.08f + 0.1f;
        flight->ForceReset(true);
        flight->Play(true);
    }
    // The hit arrow's impact bursts where it sticks; the through arrow's bursts as it passes.
    const float arrival = penetrate ? flightSeconds() * 0.1f : flightSeconds();
    // The arrival is added to each system's own delay, which keeps the stagger between them.
    for (const Ref<ParticleSystem>& system : m_particles)
        if (system) system->SetStartDelay(system->startDelay() + arrival);
}

// ---- The back stab

std::string BattleBackStabSkillEffect::PoseSprite(const std::string& attackerSprite, eDirection facing, bool attack) {
    // "unit_" + side + job, then the facing's letter and the frame.
    const size_t cut = attackerSprite.size() >= 3 ? attackerSprite.size() - 3 : 0;
    // The last three characters are the letter and the two digits of the frame: a name ending in
    // a01, for facing 2 and the attack, ends in c05. A name of three characters or fewer has no
    // stem and gives an empty result, on which the callers leave the sprite as it is.
    const std::string stem = attackerSprite.substr(0, cut);
    if (stem.empty()) return {};
    static constexpr char kLetters[] = {'a', 'b', 'c', 'd'};
    const int index = static_cast<int>(facing);
    // A facing outside 0 to 3 keeps the letter the name already has. The stem is not empty here,
    // so cut is a valid index.
    const char letter = index >= 0 && index < 4 ? kLetters[index] : attackerSprite[cut];
    return stem + letter + (attack ? "05" : "01");
}

Ref<Sprite> BattleBackStabSkillEffect::Image() const {
    return FirstSprite(m_rootSprite);
}

void BattleBackStabSkillEffect::SetParam(Vector3 pos, BattleUnit& attacker, BattleUnit& target,
                                         std::vector<int> damage) {
    // Only the addresses are kept, so both units must outlive the animation's use of them.
    m_attacker = &attacker;
    m_target = &target;
    // Reads how a unit looks on the board now. The atlas, sprite and size are filled in only when
    // its figure has the body object.
    const auto figureOf = [](BattleUnit& unit) {
        Figure figure{.world = skillfx::WorldOf(unit), .facing = unit.direction};
        if (const Ref<BattleUnitObject> object = BattleUnitObject::Of(unit)) {
            if (const Ref<SceneObject> body = object->Object()->Find("Commander/Body")) {
                if (const Ref<Sprite> sprite = body->GetComponent<Sprite>()) {
                    figure.atlas = sprite->GetAtlas();
                    figure.sprite = sprite->SpriteName();
                }
                figure.size = Vector2(body->WorldScale());
            }
        }
        return figure;
    };
    Figure stabber = figureOf(attacker);
    Figure victim = figureOf(target);
    // The caller's point overrides the place worked out from the target unit.
    victim.world = pos;
    SetParam(stabber, victim, std::move(damage));
}

// Sets the scene from plain figures. With m_target null the hits are still counted and heard, but
// no damage is dealt.
void BattleBackStabSkillEffect::SetParam(const Figure& attacker, const Figure& target, std::vector<int> damage) {
    Object()->SetPosition(target.world);
    m_damage = std::move(damage);
    m_dir = target.facing;
    m_attackerSprite = attacker.sprite;
    const Ref<Sprite> image = Image();
    // The image steps out behind the target: behind its back for the facing, a little above or below it.
    static constexpr Vector2 kBehind[] = {{48, 32}, {-48, 32}, {-48, 80}, {48, 80}};
    static constexpr Vector3 kSmear[] = {{324, -10, -7}, {232, -30, 30}, {153, 0, 52}, {72, 25, 28}};
    const int facing = static_cast<int>(m_dir);
    if (image) {
        image->SetAtlas(attacker.atlas);
        if (const std::string pose = PoseSprite(attacker.sprite, m_dir, false); !pose.empty())
            image->SetSpriteName(pose);
        if (attacker.size != Vector2(0) && m_rootSprite) {
            const Vector3 world = m_rootSprite->WorldScale();
            // The local scale is divided by the root's so that the image comes out as large as the
            // attacker's body: a size of 2 under a root scaled 0.5 needs 4. A zero root scale
            // skips this, as it cannot be divided by.
            if (world.x != 0 && world.y != 0)
                image->Object()->SetLocalScale({attacker.size.x / world.x, attacker.size.y / world.y, 1});
        }
        if (facing >= 0 && facing < 4) {
            // The tables are in hundredths of a unit, so facing 0 puts the image at (0.48, 0.32).
            // Facings 0 and 1 raise it one depth step, 2 and 3 lower it by one.
            image->Object()->SetLocalPosition({kBehind[facing] * 0.01f, 0});
            image->SetDepth(image->Depth() + (facing < 2 ? 1 : -1));
        }
    }
    if (facing >= 0 && facing < 4)
        if (const Ref<ParticleSystem> slash = System(0)) slash->Object()->SetLocalEulerAngles({0, 0, kSmear[facing].x});
    m_StateCnt = 0;
}

void BattleBackStabSkillEffect::Update() {
    m_StateCnt += Time::Delta();
    const Ref<Sprite> image = Image();
    const int facing = static_cast<int>(m_dir);
    // The flag makes this step run once, on the first frame at or past its time, however long that
    // frame was.
    if (!m_slid && m_StateCnt >= kSlideAt) {
        m_slid = true;
        // The image slides in on the target and takes the last frame of its strike.
        static constexpr Vector2 kSlide[] = {{-128, 64}, {128, 64}, {128, -64}, {-128, -64}};
        if (image) {
            if (const Ref<TweenPosition> slide = image->Object()->GetComponent<TweenPosition>()) {
                slide->from = image->Object()->LocalPosition();
                // For facing 0 the image slides from (0.48, 0.32) by (-1.28, 0.64) to (-0.8,
                // 0.96). Any other facing than 0 to 3 leaves it in place.
                slide->to = slide->from + (facing >= 0 && facing < 4 ? Vector3(kSlide[facing] * 0.01f, 0) : Vector3(0));
                slide->ForceReset(true);
                slide->Play(true);
            }
            if (const std::string pose = PoseSprite(m_attackerSprite, m_dir, true); !pose.empty())
                image->SetSpriteName(pose);
        }
    }
    // Called on every frame from the strike on; DealDue itself keeps track of what has been dealt.
    if (m_StateCnt >= kStrikeAt) DealDue();
    if (!m_faded && m_StateCnt >= kFadeFrom && m_StateCnt < kFadeUntil && image) {
        const Ref<TweenPosition> slide = image->Object()->GetComponent<TweenPosition>();
        // The fade waits for the slide to finish, because it uses the same position tween for the
        // image's rise.
        if (!slide || !slide->IsEnabled()) {
            m_faded = true;
            const Ref<TweenAlpha> fade = TweenAlpha::Begin(image->Object(), 0.2f, 0);
            fade->from = 1;
            fade->to = 0;
            if (slide) {
                slide->from = image->Object()->LocalPosition();
                slide->to = slide->from + Vector3(0, 0.32f, 0);
                slide->duration = 0.2f;
                slide->ForceReset(true);
                slide->Play(true);
            }
        }
    }
    if (m_StateCnt >= kEndAt) killRequest = true;
}

// Deals each hit whose time has come. The loop lets one long frame deal several, and m_hitsDealt
// keeps any from being dealt twice.
void BattleBackStabSkillEffect::DealDue() {
    const float since = m_StateCnt - kStrikeAt;
    while (m_hitsDealt < static_cast<int>(m_damage.size()) &&
           since >= kFirstHit + kHitStep * static_cast<float>(m_hitsDealt)) {
        const int value = m_damage[static_cast<size_t>(m_hitsDealt)];
        // Counted before the target is tested, so the loop also ends when there is no target.
        ++m_hitsDealt;
        if (!m_target) continue;
        BattleAttackShow::Damage(m_attacker, *m_target, value);
        if (m_target->tolerance == -1) m_noDamage = true;
    }
    // An empty damage list still gets its sound, on the first call after the strike. Otherwise the
    // sound goes with the first hits dealt, and a tolerance of -1 among those selects the crack.
    if (!m_soundPlayed && (m_hitsDealt > 0 || m_damage.empty())) {
        // One sound for the blow: the crack when the target shrugs it off.
        m_soundPlayed = true;
        PlaySe(m_noDamage ? SE::eEnpower_Crack : SE::Attack, 1);
    }
    m_dispDamage = m_hitsDealt >= static_cast<int>(m_damage.size());
}

void BattleBackStabSkillEffect::DealRemainingHits() {
    // Moves the clock one full step past the last hit, so all of them fall due at once: with three
    // hits the last is due at kFirstHit + 2 * kHitStep and the clock stands at 3 steps. The max
    // keeps a clock that is already later from running back.
    m_StateCnt = std::max(m_StateCnt, kStrikeAt + kFirstHit + kHitStep * static_cast<float>(m_damage.size()));
    DealDue();
}

void BattleBackStabSkillEffect::Deactivate() {
    SkillAnimEffect::Deactivate();
    // Lets go of the attacker's atlas, which the image had only borrowed.
    if (const Ref<Sprite> image = Image()) image->SetAtlas(nullptr);
}

// ---- The glass bullet holes

void BattleBulletholeSkillEffect::SetParams(Vector3 pos, const skillfx::Skill* elem, BattleUnit* attacker,
                                            GridCell tarPos) {
    using skillfx::Rgb;
    Object()->SetPosition(pos);
    m_attacker = attacker;
    m_tarPos = tarPos;
    m_SeNum = 0;
    m_atkAnimIndex = 0;
    m_stateCnt = 0;
    if (!elem) return;
    // When fewer attacks are set than the maximum, this plays the remainder in the delayed colour:
    // 3 of 8 leaves 5 shots. Otherwise it plays m_AttackNum shots.
    const bool delayed = elem->m_AttackNum < elem->m_AttackNumMax;
    m_atkNum = delayed ? elem->m_AttackNumMax - elem->m_AttackNum : elem->m_AttackNum;
    const skillfx::eTint tint = delayed ? elem->m_DelayEffectColor : elem->m_EffectColor;
    static const skillfx::TintTable kHoleTint{Rgb(255, 64, 64), Rgb(255, 255, 64), Rgb(64, 255, 64), Rgb(64, 64, 255)};
    if (tint != skillfx::eTint::None) skillfx::SetStartColor(m_particles, kHoleTint[tint]);
    m_waitDelay = kAimSeconds;
    if (m_attacker)
        if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*m_attacker)) figure->TurnTowards(tarPos);
}

void BattleBulletholeSkillEffect::Update() {
    const float seconds = Time::Delta();
    // The interval clock stands still until the aim is over.
    if (m_waitDelay > 0) {
        m_waitDelay -= seconds;
        return;
    }
    // The value set after the last shot, 10 * SE_INTERVAL, lies beyond this limit and so ends the
    // firing for good.
    if (m_stateCnt >= 2 * SE_INTERVAL) return;
    m_stateCnt += seconds;
    if (m_atkAnimIndex == 0 && m_stateCnt >= 0.5f * SE_INTERVAL) m_atkAnimIndex = 1;
    if (m_atkAnimIndex != 1 || m_stateCnt < SE_INTERVAL) return;
    Fire();
    // With three shots, Fire runs about one, two and three intervals after the aim. The count is
    // compared only after a shot, so at least one is fired.
    if (m_SeNum < m_atkNum) {
        m_stateCnt = 0;
        m_atkAnimIndex = 0;
    } else {
        m_stateCnt = 10 * SE_INTERVAL;
    }
}

void BattleBulletholeSkillEffect::Fire() {
    ++m_SeNum;
    // The gunner fires: its strike, a shell from its muzzle to the target cell with the muzzle's flash.
    const Ref<BattleUnitObject> figure = m_attacker ? BattleUnitObject::Of(*m_attacker) : Ref<BattleUnitObject>{};
    const Ref<BattleGridManager>& grid = BattleObject::s_Grid;
    // Without a figure or a grid the shell is left out, but the sound and the hole still come.
    if (figure && grid) {
        figure->AttackInSkill(m_tarPos);
        const Ref<SceneObject> board = figure->Object()->Parent();
        const Vector2 muzzle = BattleHitLook::MuzzleOffset(m_attacker->direction, false);
        const float chip = BattleMapChipManager::chipScale();
        BattleShot::Flight flight;
        flight.sprite = "BattleHits_shell";
        // Both ends of the flight are in the space of the figure's parent, the board on which the
        // shell is made.
        flight.from = figure->Object()->LocalPosition() + Vector3(muzzle * chip, -1);
        flight.to = Vector3(grid->GridPosToBGPos(m_tarPos) + grid->xAxis() * 0.5f + grid->yAxis() * 0.5f, -1);
        flight.seconds = 0.1f;
        flight.flash = true;
        BattleShot::Fire(board, flight);
    }
    // The sources are kept so that Deactivate can stop shots that are still sounding.
    if (SoundManager::Instance)
        if (Ref<AudioSource> source = SoundManager::Instance->PlaySeMulti(SE::Attack3, 1, SE_PITCH))
            m_SeList.push_back(std::move(source));
    // A hole cracks in the glass from one of the systems, picked at random.
    if (!m_particles.empty()) {
        // The upper bound is exclusive, so the pick is a valid index. The list must not be empty
        // here, which the test above ensures.
        const int pick = skillfx::Dice().Range(0, static_cast<int>(m_particles.size()));
        if (const Ref<ParticleSystem>& system = m_particles[static_cast<size_t>(pick)]) system->Emit(1);
    }
}

void BattleBulletholeSkillEffect::Deactivate() {
    SkillAnimEffect::Deactivate();
    if (SoundManager::Instance)
        for (const Ref<AudioSource>& source : m_SeList) SoundManager::Instance->StopSeMulti(source);
    m_SeList.clear();
}

}  // namespace tw

/*
 * Sends one particle system at each target and bends its particles' flight so that they close in
 * by a fixed time. SetParam writes a record for each laser with its launch and strike times,
 * measured on a single clock that Update advances. Update steers a record between those times; at
 * the end Steer marks it hit and calls Strike if the skill took effect. Records hold their units
 * weakly beside a stored point, so a unit may vanish while its laser is in flight.
 */
#include "game/battle/effect/skill/BattleSkillHomingLaser.h"

#include "game/battle/units/BattleUnitObject.h"
#include "game/core/SoundManager.h"
#include "game/effects/runtime/Shaker.h"
#include "game/rules/BattleUnit.h"
#include "game/rules/BattleUtil.h"

namespace tw {

// `threshold` caps the length of the pull and `intensity` scales what is left after the cap, so
// together they decide how sharply a laser can turn.
DEFINE_COMPONENT(BattleSkillHomingLaser) {
    SETTINGS(threshold, intensity);
}

namespace {

/// The lasers leave from just over the user's head.
constexpr Vector3 kMuzzle{0, 0.2f, 0};
/// And aim at this far above the target's feet, scaled by the board's zoom.
constexpr float kAimLift = 0.1f;
// Both count from the laser's own turn: at an interval of 0.4 the third laser's turn comes at 0.8,
// it is steered after 0.96 and it strikes at 2.05.
constexpr float kLaunch = 0.16f, kStrike = 1.25f;
/// A laser after the first is taken away this long after it struck.
constexpr float kReleaseAfter = 1;
constexpr int kManyTargets = 10;

struct Tint {
    Color color;
    float size;
};
Tint TintOf(skillfx::eTint tint) {
    using skillfx::eTint;
    using skillfx::Rgb;
    switch (tint) {
        case eTint::Red: return {Rgb(255, 0, 0, 192), 0.07f};
        case eTint::Yellow: return {Rgb(255, 255, 32, 96), 0.07f};
        case eTint::Green: return {Rgb(0, 255, 0, 96), 0.07f};
        case eTint::Blue: return {Rgb(0, 0, 255, 192), 0.08f};
        case eTint::None: break;
    }
    return {Rgb(0, 255, 255, 255), 0.06f};
}

}  // namespace

// Worked out afresh on each call, so a laser follows a unit that moves. Once the unit is gone, the
// point stored at the start takes over.
Vector3 BattleSkillHomingLaser::AimOf(const TargetInfo& info) {
    const std::shared_ptr<BattleUnit> unit = info.unit.lock();
    return (unit ? skillfx::WorldOf(*unit) : info.point) + Vector3(0, kAimLift * skillfx::Zoom(), 0);
}

void BattleSkillHomingLaser::SetParam(BattleUnit& attacker, const skillfx::Skill* elem, int atk_num,
                                      const std::vector<BattleUnit*>& targets, const std::vector<bool>& avoided) {
    std::vector<Target> aims;
    for (size_t i = 0; i < targets.size(); ++i) {
        BattleUnit* unit = targets[i];
        // A null target still gets an entry, which keeps the launch order and the `avoided` list
        // in step with `targets`.
        Target& aim = aims.emplace_back();
        if (unit) aim.unit = unit->weak_from_this(), aim.point = skillfx::WorldOf(*unit);
        aim.avoided = i < avoided.size() && avoided[i];
        aim.reflected =
            unit && elem &&
            BattleUtil::IsReflect(unit->GetStatusChange().reflect_skill, elem, attacker.GetStatusChange().penetrate);
    }
    SetParam(skillfx::WorldOf(attacker), elem, atk_num, aims, IntervalFor(static_cast<int>(aims.size())));
}

// Nine targets at 0.4 launch the last laser after 3.2 seconds, ten at 0.25 after 2.25.
float BattleSkillHomingLaser::IntervalFor(int targets) {
    return skillfx::Simple() ? 0 : targets >= kManyTargets ? 0.25f : 0.4f;
}

void BattleSkillHomingLaser::SetParam(Vector3 from, const skillfx::Skill* elem, int atk_num,
                                      const std::vector<Target>& targets, float interval) {
    m_skillElem = elem ? std::make_shared<const skillfx::Skill>(*elem) : nullptr;
    Object()->SetPosition(from + kMuzzle);
    const int count = static_cast<int>(targets.size());
    m_interval = interval;
    if (elem) {
        // Without a tint the glow keeps the template's colour and size.
        if (const skillfx::eTint tint = skillfx::ChooseTint(*elem, atk_num); tint != skillfx::eTint::None) {
            if (const Ref<ParticleSystem> glow = System(1)) {
                const Tint t = TintOf(tint);
                glow->SetStartColor(t.color);
                glow->SetStartSize(t.size);
            }
        }
    }
    const Ref<ParticleSystem> first = System(0);
    for (int i = 0; i < count; ++i) {
        const Target& target = targets[static_cast<size_t>(i)];
        TargetInfo info;
        info.unit = target.unit;
        info.point = target.point;
        const float at = static_cast<float>(i) * m_interval;
        info.waitTime = at + kLaunch;
        info.endTime = at + kStrike;
        info.avoidSkill = target.avoided;
        info.reflected = target.reflected;
        if (i == 0 || !first) {
            info.particle = first;
        } else {
            // Each further laser is a copy of the first, launched the interval later.
            const Ref<SceneObject> copy = first->Object()->Clone(m_rootParticle ? m_rootParticle : Object());
            // The copy brings along the first laser's own offset and scale; resetting them puts it
            // at its parent's origin.
            copy->SetLocalPosition({0, 0, 0});
            copy->SetLocalScale({1, 1, 1});
            info.particle = copy->GetComponent<ParticleSystem>();
            info.cloned = true;
            if (info.particle) {
                // Stopped first, so that the new delay counts from a fresh start.
                info.particle->Stop();
                info.particle->SetStartDelay(at);
                info.particle->Play();
            }
        }
        m_targets.push_back(info);
    }
}

void BattleSkillHomingLaser::Update() {
    const float seconds = Time::Delta();
    m_stateCnt += seconds;
    for (size_t i = 0; i < m_targets.size(); ++i) {
        TargetInfo& info = m_targets[i];
        if (!info.hit && m_stateCnt > info.waitTime) {
            // This branch runs on every frame of the flight, so the flag keeps the launch sound to
            // one for each laser.
            if (!info.playShotSE) {
                info.playShotSE = true;
                if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eSkill_Invoke, 1, 2.5f);
            }
            Steer(info, seconds);
        } else if (info.hit && i > 0 && m_stateCnt - info.endTime > kReleaseAfter) {
            // Only lasers after the first come here; the first stays until Deactivate. Release
            // empties the record's particle, so the calls of later frames return at once.
            Release(info);
        }
    }
}

void BattleSkillHomingLaser::Steer(TargetInfo& info, float seconds) {
    if (!info.particle) return;
    const Vector3 aim = AimOf(info);
    const bool ends = m_stateCnt >= info.endTime;
    skillfx::Rewrite(*info.particle, m_scratch, [&](Particle& p, int) {
        // At the strike time the particles are ended wherever they are, so none flies on past its
        // target.
        if (ends) {
            p.remainingLifetime = 0;
            p.velocity = Vector3(0);
            return;
        }
        // Pulled so as to reach the aim at nine tenths of its remaining life.
        const float T = std::max(p.remainingLifetime * 0.9f, 1e-3f);
        // Solves position + velocity * T + a * T * T / 2 = aim for the acceleration. From rest,
        // one unit away with one second left, T is 0.9 and the pull about 2.47. The floor under T
        // prevents a division by zero at the very end.
        Vector3 a = 2.0f * (aim - p.position - p.velocity * T) / (T * T);
        // The pull grows steeply as T shrinks. A length of 400 against a threshold of 100 is
        // multiplied by 0.25, which keeps its direction.
        if (const float length = glm::length(a); length > threshold) a *= threshold / length;
        p.velocity += a * seconds * intensity;
    });
    if (!ends) return;
    // Set for avoided and reflected lasers too, since it is what ends the steering and allows the
    // release.
    info.hit = true;
    if (!info.reflected && !info.avoidSkill) Strike(info);
}

void BattleSkillHomingLaser::Strike(TargetInfo& info) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::Attack, 1, 0.6f);
    // The sound and the sparks need no unit; a target given only as a point goes without the
    // shake.
    if (const std::shared_ptr<BattleUnit> unit = info.unit.lock()) {
        unit->tolerance = 1;
        // The target shakes for 1.5 s after a tenth of a second; its soldiers are the playback's to show.
        if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit))
            Shaker::Activate(figure->Object(), true, 1.5f, 3, 1, 0.1f);
    }
    const Ref<ParticleSystem> sparks = System(kSparkSystem);
    if (!sparks) return;
    const Vector3 at = AimOf(info);
    // Five bursts of 4 make 20 sparks. The emitter moves before each burst, by at most 0.02 either
    // way on both axes.
    for (int k = 0; k < kSparksPerStrike; ++k) {
        const float dx = skillfx::Dice().Range(-0.06f, 0.06f);
        const float dy = skillfx::Dice().Range(-0.04f, 0.04f);
        sparks->Object()->SetPosition(at + Vector3(dx / 3, dy * 0.5f, 0));
        sparks->Emit(4);
    }
}

// Only copies are destroyed; the first laser belongs to the effect itself and is merely stopped.
// Emptying the reference makes a second call do nothing.
void BattleSkillHomingLaser::Release(TargetInfo& info) {
    if (!info.particle) return;
    info.particle->Stop();
    if (info.cloned) info.particle->Object()->Destroy();
    info.particle = {};
}

void BattleSkillHomingLaser::Deactivate() {
    SkillAnimEffect::Deactivate();
    for (TargetInfo& info : m_targets) {
        Release(info);
        info.unit.reset();
    }
    m_targets.clear();
}

}  // namespace tw

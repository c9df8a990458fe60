/*
 * Flies a set of sprites along quadratic curves and lights the target as they land. SetParam sizes
 * the per-curve arrays, picks the speeds, then runs PlanCurve and StartFlight for each curve, and
 * outside tail mode PlaceLanding. Update then advances each active sprite by its own timer and
 * hands it to Arrive once its path is used up. Index i means the same curve in all the arrays, and
 * their length, not the number of sprites, bounds the loop in Update. Nothing moves until SetParam
 * has run, since the arrays start empty.
 */
#include "game/battle/effect/skill/BattleCurveMove.h"

#include <cmath>

#include "base/MathFunc.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/battle/effect/skill/SkillAnimKit.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(BattleCurveMove) {
    BINDS(m_sprite, m_spriteLight, m_particle, m_trailRenderer);
}

namespace {

constexpr float kDegrees = 57.29578f;

// Restarts the tweens found on the object itself, so that a sprite or light used before plays its
// animation again from the beginning.
void PlayFromStart(const Ref<SceneObject>& object) {
    for (const Ref<UITweener>& tween : object->GetComponents<UITweener>()) {
        tween->ForceReset(true);
        tween->Play(true);
    }
}

}  // namespace

void BattleCurveMove::SetParam(Vector3 starPos, Vector3 tarPos, Color trailColor, bool dispTrail, int num,
                               bool dispTail, float spd_coef) {
    m_toPos = tarPos;
    m_dispTrail = dispTrail;
    m_dispTail = dispTail;
    // The length of a grid step is taken in the parent's space, because the start and target
    // points are given there too; without a parent the effect's own object stands in.
    m_gridLen = skillfx::GridStep(Object()->Parent() ? *Object()->Parent() : *Object());
    // The clamp keeps later indexing into m_sprite in range; a negative count becomes 0, and then
    // nothing flies.
    num = std::clamp(num, 0, static_cast<int>(m_sprite.size()));
    const size_t n = static_cast<size_t>(num);
    m_fromPos.assign(n, {}), m_ctrlPos.assign(n, {}), m_prevPos.assign(n, {});
    m_timeCnt.assign(n, 0), m_dist.assign(n, 0), m_waitTime.assign(n, 0), m_speed.assign(n, 0);

    // Tail mode is tested last, so it wins when both flags are set: a start of 50 that loses 0.25
    // a frame instead of 1.5 that gains 0.15. The coefficient scales only the starting speed,
    // never the change per frame.
    if (dispTrail || skillfx::Simple()) SPEED = 1.5f, ACCELE = 0.15f;
    if (dispTail) SPEED = 50, ACCELE = -0.25f;
    SPEED *= spd_coef;
    if (spd_coef > 1) {
        for (const Ref<Sprite>& sprite : m_sprite)
            if (sprite)
                if (const Ref<TweenScale> grow = sprite->Object()->GetComponent<TweenScale>()) {
                    // The sprites' growth follows a quarter of the coefficient: 2 halves both ends
                    // of the tween, 4 leaves them as they are, 8 doubles them. This must come
                    // before StartFlight, which restarts the tweens.
                    grow->from = grow->from * (spd_coef * 0.25f);
                    grow->to = grow->to * (spd_coef * 0.25f);
                }
    }
    Random& dice = skillfx::Dice();
    for (size_t i = 0; i < n; ++i) {
        PlanCurve(i, starPos, tarPos, dispTrail, dispTail, dice);
        StartFlight(i, trailColor, dispTrail, dispTail);
    }
    // Sprites beyond the curves in use are switched off here, as Update never reaches them.
    for (size_t i = n; i < m_sprite.size(); ++i)
        if (m_sprite[i]) m_sprite[i]->Object()->SetActive(false);
    if (dispTail) {
        if (m_spriteLight) m_spriteLight->Object()->SetActive(false);
        if (m_particle) m_particle->Object()->SetActive(false);
        return;
    }
    PlaceLanding(tarPos, trailColor, dispTrail);
    Object()->SetLocalScale({1, 1, 1});
}

void BattleCurveMove::PlanCurve(size_t i, Vector3 starPos, Vector3 tarPos, bool dispTrail, bool dispTail,
                                Random& dice) {
    Vector3 start = starPos;
    if (!dispTail) {
        // Each axis is shifted by a whole number from 0 to 10, with an even chance of either sign,
        // so that the lights don't all leave from one point.
        float x = static_cast<float>(dice.Range(0, 11));
        if (dice.Value() > 0.5f) x = -x;
        float y = static_cast<float>(dice.Range(0, 11));
        if (dice.Value() > 0.5f) y = -y;
        start += Vector3(x, y, 0);
    }
    m_fromPos[i] = start;
    m_dist[i] = glm::length(tarPos - start);
    // The side to bend to: across the path, and less the steeper the path.
    const Vector2 along{tarPos.x - start.x, tarPos.y - start.y};
    // A path without length can't be normalized; it gets a zero direction, and its zero distance
    // later makes the offset zero as well.
    const Vector2 d = glm::length(along) > 0 ? glm::normalize(along) : Vector2(0);
    Vector2 side{0, 0};
    if (d.y == 0) {
        side = {0, 1};
    } else if (d.x != 0) {
        // This is the perpendicular of the path that points upwards. For a direction of (0.6, 0.8)
        // it starts as (0.8, 0.6), and because both signs agree x is turned to -0.8, which gives a
        // dot product of 0. An upright path skips both branches, keeps a zero side and flies
        // straight.
        side = glm::normalize(Vector2(1, std::abs(d.x / d.y)));
        if ((d.x > 0) == (d.y > 0)) side.x = -side.x;
    }
    // The bend is 1 for a level path and 0 for an upright one. A path of (30, 40) has length 50
    // and bend 0.2, so with a share of 0.3 its control point lies 3 units off the middle.
    const float bend = 1 - std::sin(std::atan2(std::abs(along.y), std::abs(along.x)));
    const float share = static_cast<float>(dice.Range(20, 46)) * 0.01f;
    const Vector3 offset = Vector3(side, 0) * (m_dist[i] * share * bend);
    const Vector3 middle = (start + tarPos) * 0.5f;
    // Without a trail, neighbouring curves bend to opposite sides, even ones below and odd ones
    // above; with a trail they all bend upwards.
    m_ctrlPos[i] = dispTrail || i % 2 == 1 ? middle + offset : middle - offset;
}

void BattleCurveMove::StartFlight(size_t i, Color trailColor, bool dispTrail, bool dispTail) {
    const Ref<Sprite>& sprite = m_sprite[i];
    if (sprite) {
        sprite->Object()->SetActive(true);
        sprite->Object()->SetLocalPosition(m_fromPos[i]);
        sprite->Object()->SetLocalScale({0, 0, 0});
        PlayFromStart(sprite->Object());
    }
    m_speed[i] = SPEED;
    m_prevPos[i] = m_fromPos[i];
    m_timeCnt[i] = 0;
    // Curves leave a tenth of a second apart: curve 0 at once, curve 3 after 0.3 seconds.
    m_waitTime[i] = static_cast<float>(i) * 0.1f;
    const Ref<TrailRenderer> trail = i < m_trailRenderer.size() ? m_trailRenderer[i] : Ref<TrailRenderer>();
    if (dispTrail) {
        // The trail renderer draws only when both flags are set; with dispTrail alone it is
        // disabled and just the sprite's colour tween runs.
        if (trail) trail->SetEnabled(dispTail);
        if (sprite)
            if (const Ref<TweenColor> tint = sprite->Object()->GetComponent<TweenColor>()) {
                tint->from = trailColor;
                tint->to = TRAIL_COLOR;
                tint->ForceReset(true);
                tint->Play(true);
            }
    } else if (trail) {
        trail->Object()->SetActive(false);
    }
    if (dispTail && i == 0 && sprite)
        if (const Ref<ParticleSystem> tail = sprite->Object()->GetComponentInChildren<ParticleSystem>()) tail->Play();
}

void BattleCurveMove::PlaceLanding(Vector3 tarPos, Color trailColor, bool dispTrail) {
    if (m_spriteLight) {
        m_spriteLight->Object()->SetLocalPosition(tarPos);
        // The light stays disabled until Arrive turns it on, so it doesn't show at the target
        // while the curves are still in the air.
        m_spriteLight->SetEnabled(false);
        if (dispTrail) m_spriteLight->SetColor({trailColor.r, trailColor.g, trailColor.b, 0.75f});
    }
    if (m_particle) {
        if (dispTrail) m_particle->SetStartColor({trailColor.r, trailColor.g, trailColor.b, 0.75f});
        m_particle->Object()->SetLocalPosition(tarPos);
    }
}

void BattleCurveMove::Update() {
    const float seconds = Time::Delta();
    for (size_t i = 0; i < m_timeCnt.size(); ++i) {
        const Ref<Sprite>& sprite = m_sprite[i];
        // Arrive deactivates the sprite, so this test also keeps a finished curve from landing
        // twice.
        if (!sprite || !sprite->Object()->IsActive()) continue;
        if (m_waitTime[i] > 0) {
            m_waitTime[i] -= seconds;
            continue;
        }
        m_timeCnt[i] += seconds;
        // The change is applied once a frame, not scaled by the frame's seconds, so the shape of
        // the flight depends on the frame rate.
        m_speed[i] += ACCELE;
        // A path of no length is over at once.
        const float t = m_dist[i] > 0 ? m_gridLen / m_dist[i] * m_timeCnt[i] * m_speed[i] : 2;
        if (t <= 1) {
            const Vector2 at = MathFunc::Bezier(Vector2(m_fromPos[i]), Vector2(m_toPos), Vector2(m_ctrlPos[i]), t);
            const Vector3 now{at, 0};
            if (!m_dispTail) {
                const Vector3 step = now - m_prevPos[i];
                // The sprite's picture points up, hence the 90 degrees taken off: a step straight
                // to the right turns it to -90. m_prevPos must still hold the last frame's point
                // here.
                sprite->Object()->SetLocalEulerAngles({0, 0, std::atan2(step.y, step.x) * kDegrees - 90});
            }
            sprite->Object()->SetLocalPosition(now);
            m_prevPos[i] = now;
        } else {
            Arrive(i);
        }
    }
}

void BattleCurveMove::Arrive(size_t i) {
    m_sprite[i]->Object()->SetLocalPosition(m_toPos);
    m_sprite[i]->Object()->SetActive(false);
    // The count is shared by all curve effects. With a trail, only the first two arrivals since
    // Init flash the light; without one, every arrival does, and it is counted as well.
    if (m_CurveCnt < 2 || !m_dispTrail) {
        ++m_CurveCnt;
        if (m_spriteLight) {
            m_spriteLight->SetEnabled(true);
            PlayFromStart(m_spriteLight->Object());
        }
    }
    // A burst still playing is left to run, so curves that land close together share it.
    if (!m_dispTrail && m_particle && !m_particle->IsPlaying()) m_particle->Play();
}

}  // namespace tw

/*
 * Flies an arrow sprite along a Bezier curve and shows the spark of a hit. Both effects read a
 * positional argument list in SetParams, wait out a delay in Update and end through KillRequest.
 * An arrow told to rest stays at its end for a while and has the effect manager create a hit
 * there, so the first effect can start the second. SetParams must have accepted its arguments
 * first, since Update does nothing until the sprite exists.
 */
#include <cmath>
#include <numbers>

#include "base/Log.h"
#include "base/MathFunc.h"
#include "base/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/core/clsCommonDefine.h"
#include "game/effects/runtime/EffectManagerEx.h"
#include "game/effects/sprites/BattleSpriteEffects.h"
#include "game/master/ABVersionParam.h"
#include "widgets/Sprite.h"
#include "widgets/UITweener.h"

namespace tw {
namespace {

/// The only sprite whose flight bends into an arc.
constexpr const char* kCurvedSprite = "arrow_00";
/// A resting arrow stays this long, stuck where it landed and shown this far down its length.
constexpr float kRestSeconds = 0.5F;
constexpr float kRestFill = 0.7F;
/// The hit that a resting arrow leaves stands a little beyond its end.
constexpr float kRestHitAt = 1.03F;
constexpr float kArrowScale = 0.3F;
constexpr float kHitScale = 0.5F;

// Reads one argument by its position. A list that is too short and a value that does not convert
// to T both give the fallback, so a mistyped argument passes without a message.
template <class T>
T Arg(const EffectParams& objs, size_t index, T otherwise = {}) {
    if (index >= objs.size()) return otherwise;
    return objs[index].As<T>().value_or(otherwise);
}

float Degrees(float radians) {
    return radians * 180 / std::numbers::pi_v<float>;
}

}  // namespace

DEFINE_COMPONENT(EffectArrow) {}

void EffectArrow::SetParams(const EffectParams& objs) {
    const BattleSpriteStage& stage = BattleSpriteStage::Current();
    if (objs.size() < 6 || !stage.IsSet()) return Refuse("param num error");
    // Arguments beyond the ninth are logged and ignored; the effect still runs.
    if (objs.size() > 9) Log::Info("EffectArrow : param num error");
    m_toPos = Arg<Vector3>(objs, 0);
    m_fromPos = Arg<Vector3>(objs, 1);
    m_parent = Arg<Ref<SceneObject>>(objs, 2);
    const float height = Arg<float>(objs, 3);
    const float size = Arg<float>(objs, 4);
    m_waitTime = Arg<float>(objs, 5);
    const std::string sprite = Arg<std::string>(objs, 6, kCurvedSprite);
    m_speed = Arg<float>(objs, 7, SPEED);
    m_restArrow = Arg<bool>(objs, 8, false);

    // Both ends rise by the same amount, so the length and the slope of the flight stay as given.
    const float raise = height * stage.unitScale;
    m_fromPos.y += raise;
    m_toPos.y += raise;
    m_prevPos = m_fromPos;
    m_dist = glm::length(m_toPos - m_fromPos);
    m_gridLen = glm::length(stage.gridXAxis);
    // With the control point in the middle the curve is a straight line flown at an even pace,
    // which is what the other sprites use.
    m_ctrlPos = (m_fromPos + m_toPos) * 0.5F;
    if (sprite == kCurvedSprite) {
        // Bend across the flight, upwards: a quarter of the distance for a level flight, nothing for a vertical one.
        const Vector2 v(m_toPos - m_fromPos);
        const Vector2 d = glm::length(v) > 0 ? glm::normalize(v) : Vector2(0);
        Vector2 bend(0);
        if (d.y == 0) {
            bend = {0, 1};
        } else if (d.x != 0) {
            // This is the perpendicular of d with its y kept positive, so that the arc bulges
            // upwards. For d = (0.6, 0.8) it gives (0.8, 0.6), and the equal signs turn x to -0.8;
            // the dot product with d is then 0.
            bend = glm::normalize(Vector2(1, std::abs(d.x / d.y)));
            if ((d.x < 0) == (d.y < 0)) bend.x = -bend.x;
        }
        // The sine of the climb is 0 for a level flight and 1 for a vertical one. A level flight
        // of 300 units lifts the control point by 75, and the curve itself peaks at half of that,
        // 37.5. A flight of (300, 400) has a sine of 0.8 and lifts it by 500 * 0.25 * 0.2 = 25.
        const float steep = std::sin(std::atan2(std::abs(v.y), std::abs(v.x)));
        m_ctrlPos += Vector3(bend * (m_dist * 0.25F * (1 - steep)), 0);
    }
    Hang(m_parent, m_fromPos, stage.unitScale * kArrowScale * size);
    m_spriteArrow = AddSprite("Arrow", stage.atlasHi, sprite);
    m_ratio = 0;
}

void EffectArrow::Update() {
    if (!IsAlive() || !m_spriteArrow) return;
    const float delta = Time::Delta();
    // The frame that uses up the delay also returns, so the flight begins one frame later with its
    // clock at zero.
    if (m_waitTime > 0) {
        m_waitTime -= delta;
        return;
    }
    // Tested before the flight code, so that an arrow at rest no longer moves; the frame that ends
    // the rest asks for removal.
    if (m_endWaitTime > 0) {
        m_endWaitTime -= delta;
        if (m_endWaitTime <= 0) KillRequest();
        return;
    }
    m_timeCnt += delta;
    // Speed counts grid steps a second. With a step of 60, a distance of 300 and a speed of 5,
    // half a second gives 0.2 * 2.5 = 0.5, the middle of the flight.
    m_ratio = (m_gridLen / m_dist) * (m_timeCnt * m_speed);
    // The curve is not clamped: the last frame may overshoot the end a little.
    const Vector2 at = MathFunc::Bezier(Vector2(m_fromPos), Vector2(m_toPos), Vector2(m_ctrlPos), m_ratio);
    const Vector3 position(at, 0);
    Object()->SetLocalPosition(position);
    const Vector3 step = position - m_prevPos;
    Vector3 euler = m_spriteArrow->Object()->LocalEulerAngles();
    // The picture points up at zero turn, hence the 90 degrees: a step straight to the right has
    // an angle of 0 and turns the sprite to -90.
    euler.z = Degrees(std::atan2(step.y, step.x)) - 90;
    m_spriteArrow->Object()->SetLocalEulerAngles(euler);
    m_prevPos = position;
    // The sprite appears only after it has left its start, when its turn comes from a real step.
    if (position != m_fromPos && !m_spriteArrow->IsEnabled()) m_spriteArrow->SetEnabled(true);
    if (m_ratio < 1) return;
    if (!m_restArrow) {
        KillRequest();
        return;
    }
    m_endWaitTime = kRestSeconds;
    // Takes back the overshoot of the last frame before the arrow rests.
    Object()->SetLocalPosition(m_toPos);
    m_spriteArrow->SetDrawType(SpriteType::Filled);
    m_spriteArrow->SetFillDirection(FillDirection::Vertical);
    m_spriteArrow->SetFillAmount(kRestFill);
    // A ratio above 1 continues the curve past its end: on a straight flight of 300 units, 1.03
    // lies 9 units further.
    DispHitEffect(MathFunc::Bezier(Vector2(m_fromPos), Vector2(m_toPos), Vector2(m_ctrlPos), kRestHitAt));
}

void EffectArrow::DispHitEffect(const Vector2& point) {
    if (!EffectManagerEx::Instance) return;
    // The master row decides file and version when there is one; otherwise the built-in template
    // is used with version 1.
    const auto bundle = ABVersionParam::Get(EffectHit::kRecord);
    EffectManagerEx::Instance->Create(
        bundle ? bundle->m_FileName : EffectHit::kTemplate, bundle ? bundle->m_Version : 1,
        clsCommonDefine::EffectMiddleGame, EffectManagerEx::eType::Particles, Vector3(0), true, true,
        {Vector3(point, 0), BattleSpriteStage::Current().effectRoot, 0.0F, 0.0F, 1.5F, 0.0F});
}

DEFINE_COMPONENT(EffectHit) {
    HANDLERS(cbFinished);
}

void EffectHit::SetParams(const EffectParams& objs) {
    const BattleSpriteStage& stage = BattleSpriteStage::Current();
    if (objs.size() < 6 || !stage.IsSet()) return Refuse("param num error");
    if (objs.size() != 6) Log::Info("EffectHit : param num error");
    const Vector3 base = Arg<Vector3>(objs, 0);
    m_parent = Arg<Ref<SceneObject>>(objs, 1);
    const float x = Arg<float>(objs, 2) * stage.unitScale;
    const float y = Arg<float>(objs, 3) * stage.unitScale;
    const float size = Arg<float>(objs, 4);
    m_waitTime = Arg<float>(objs, 5);
    m_state = eState::Wait;
    Hang(m_parent, base + Vector3(x, y, 0), stage.unitScale * kHitScale * size);
    const int turn = Random::Shared().Range(0, 360);
    Object()->SetLocalEulerAngles({0, 0, static_cast<float>(turn)});
    m_spriteHit = AddSprite("Spark", stage.atlasAdditive, "damage_00");
    // The template's tweeners grow and turn the spark from a child of "Root".
    if (const Ref<SceneObject> burst = Root().Find("Burst")) m_spriteHit->Object()->SetParent(burst);
}

void EffectHit::Update() {
    if (!IsAlive() || !m_spriteHit) return;
    const float delta = Time::Delta();
    if (m_waitTime > 0) {
        m_waitTime -= delta;
        return;
    }
    m_timeCnt += delta;
    // The spark is started once. After that Update only counts time, and cbFinished hides the
    // spark and ends the effect.
    if (m_state != eState::Wait) return;
    m_spriteHit->SetEnabled(true);
    PlayTween(Object(), true, 0);
    m_state = eState::Hit;
}

void EffectHit::cbFinished() {
    if (m_spriteHit) m_spriteHit->SetEnabled(false);
    KillRequest();
    m_state = eState::Finish;
}

}  // namespace tw

/*
 * Drives a beam between two points out of lightning bolts, a flare of rays at the end, travelling
 * pulses and sliding glows. Request() works out a three-point path from the latest end positions
 * and hands it to the bolts; it takes the rule's looks only while the beam is not yet alive.
 * Update() moves the wander, the pulses and the glows on, and kills the beam once bolts, flare and
 * sparks have all ended. Pulses and glows find their places on the bolts' centre line through
 * PointAt(). The component at the end feeds the builder its locators and settings.
 */
#include "game/effects/composite/EffectWeapon_ProtonPackBeam.h"

#include "base/MathFunc.h"
#include "game/core/Helper.h"
#include "game/effects/composite/EffectParts.h"
#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {
namespace {

// Start, middle and end. Request() writes these three entries of m_path by index and the lightning
// is constructed for the same count, so all of them have to change together.
constexpr int kPathPoints = 3;

}  // namespace

// m_constructed is set only after the last part is built, so a new builder that fails on the way
// keeps refusing Request().
bool EffectWeapon_ProtonPackBeam_Builder::Construct(const EffectRenderers& effectRenderer, int lightningCount,
                                                    int jointCount, int controlPointCount, bool flashFlg,
                                                    int attackCount) {
    if (effectRenderer.empty()) return false;
    m_path.assign(kPathPoints, Vector3(0));

    ConcentrateRay2DRule& ray = *m_rayRule;
    ray.birthRate = 1;
    ray.rotateSpeed = {-16, 16};
    ray.lifeSpanSec = {0.8f, 1.2f};
    ray.uvSwapFlg = false;
    ray.fadeInFlg = false;
    ray.fadeInSpeed = 0.3f;
    if (!ConstructWithRule(m_ray, m_rayRule, effectRenderer, ConcentrateRayInitParam(RAY_UNIT_COUNT))) return false;

    EffectLightningLineBuilder::Rule& bolts = *m_lightningRule;
    bolts.cpUpdateTimingSec = 0.25f;
    bolts.zzUpdateTimingSec = {0.2f, 0.3f};
    bolts.startPointFixFlg = bolts.endPointFixFlg = bolts.bundleFlg = true;
    bolts.zzUpdateTimingFadeFlg = false;
    bolts.fadeSpeed = 0.2f;
    bolts.flashWidthScale = 3;
    if (!m_lightning.Construct(effectRenderer,
                               {lightningCount, jointCount, kPathPoints, controlPointCount, flashFlg})) {
        return false;
    }
    // The rule is handed over once. Request() and StartLooks() later edit this same object rather
    // than setting another.
    m_lightning.SetRule(m_lightningRule);
    m_lightning.SetPath(m_path);

    m_attack.clear();
    // A negative count is taken as 0; with no slots, AttackRequest() answers -1.
    for (int i = 0; i < std::max(attackCount, 0); ++i) {
        AttackData& attack = *m_attack.emplace_back(std::make_unique<AttackData>());
        EffectEasyParticleRule& rule = *attack.particleRule;
        rule.birthRate = 0.33333334f;
        // With no birth radius, velocity or gravity the sparks stay where they are born, so a
        // pulse's trail comes from MovePulses() shifting the centre between requests.
        rule.birthRadius = RangeF::zero;
        rule.birthRadiusScale = Vector3(1);
        rule.birthAngle = RangeF::zero;
        rule.velocty = rule.gravity = rule.accelerationRate = RangeF::zero;
        rule.rotSpeed = RangeF::zero;
        rule.lifeSpanSec = {0.1f, 0.2f};
        rule.isBlink = false;
        rule.blinkSpanSec = RangeF::zero;
        rule.notFadeFlg = true;
        EasyParticle::InitParam pool;
        pool.m_particleCount = PARTICLE_UNIT_COUNT;
        if (!attack.particle.Construct(effectRenderer, pool)) return false;
        attack.particle.SetRule(attack.particleRule);
    }
    if (!m_primBillboard.Construct(effectRenderer, ABSORB_BILLBOARD_COUNT)) return false;
    m_constructed = true;
    return true;
}

Vector3 EffectWeapon_ProtonPackBeam_Builder::NewWanderPoint() const {
    // Both below 2π and taken as degrees: the wander leans a few degrees off the forward axis.
    const float a = Helper::GetFRandom(0, 6.2831855f);
    const float b = Helper::GetFRandom(0, 6.2831855f);
    // Needs m_rule to be set. With a width of 0.5 the offset is 0 to 1 long.
    const float length = Helper::GetFRandom(0, 2 * m_rule->width);
    return Euler({a, b, 0}) * Vector3(0, 0, 1) * length;
}

// Only a request gives the bolts a new path. After SetPos() alone, Update() moves the flare to the
// new end while the bolts keep the path of the last request.
bool EffectWeapon_ProtonPackBeam_Builder::Request() {
    if (!m_constructed || !m_rule) return false;
    const Rule& rule = *m_rule;
    const float w = rule.width;
    EffectLightningLineBuilder::Rule& bolts = *m_lightningRule;
    // Read again on each request, so a changed width reaches a living beam's bolts, while the
    // flare keeps the size StartLooks() gave it. A width of 0.5 gives bolts 0.2 to 0.3 wide and
    // control points up to 1.5 out.
    bolts.widthRange = {0.4f * w, 0.6f * w};
    bolts.controlPointRange = {0, 3 * w};
    bolts.zigzagRange = {0, w};
    const Vector3 mid = (m_startPos + m_endPos) / 2.0f;
    Vector3 sag(0);
    if (m_isAlive)
        sag = FollowEnds(rule, mid);
    else
        StartLooks(rule, mid);
    // The curve runs from the second point at rate 0 to the third at rate 1; the outer two only
    // shape its bend.
    const Vector3 wander = MathFunc::CatmullRom(m_middlePosPath[0], m_middlePosPath[1], m_middlePosPath[2],
                                                m_middlePosPath[3], m_middlePosRate);
    Vector3 jitter(0);
    // The struggle goes into the path only, not into m_middlePos, so the shakes of successive
    // requests don't add up.
    if (rule.struggleFlg) {
        jitter.x = Helper::GetFRandom(-2 * w, 2 * w);
        jitter.y = Helper::GetFRandom(-2 * w, 2 * w);
        jitter.z = Helper::GetFRandom(-2 * w, 2 * w);
    }
    m_path[0] = m_startPos;
    m_path[1] = m_middlePos + wander - sag + jitter;
    m_path[2] = m_endPos;
    m_lightning.SetPath(m_path);
    m_lightning.Request();
    m_ray.SetCenterPos(m_endPos);
    m_ray.Request();
    m_isAlive = true;
    return true;
}

Vector3 EffectWeapon_ProtonPackBeam_Builder::FollowEnds(const Rule& rule, Vector3 mid) {
    const Vector3 n = Normalized(m_startPos - m_endPos);
    // Drops the part of the lag that runs along the beam, leaving only the sideways part, then
    // closes a share of that. With the centre at (5, 0, 0) on a beam along x, a middle at (3, 1,
    // 0) becomes (5, 1, 0), and a returnRate of 0.25 brings it to (5, 0.75, 0). The share is taken
    // per request, not per second, so more frequent requests pull the middle in faster.
    const Vector3 projected = m_middlePos - n * glm::dot(m_middlePos - mid, n);
    m_middlePos = Lerp(projected, mid, rule.returnRate);
    Vector3 sag(0);
    // The bend grows with the beam's length up to detourMax: at a level of 0.2 and a maximum of 2,
    // a length of 5 bends by 1 and a length of 20 by 2 instead of 4. It is returned rather than
    // stored, so it doesn't count against maxDistance below.
    if (rule.detourLevel != 0) {
        sag = LookRotation(n) * Vector3(0, 1, 0) *
              std::min(rule.detourMax, glm::length(m_startPos - m_endPos) * rule.detourLevel);
    }
    const Vector3 off = m_middlePos - mid;
    if (glm::dot(off, off) >= rule.maxDistance * rule.maxDistance) {
        m_middlePos = mid + Normalized(off) * rule.maxDistance;
    }
    return sag;
}

void EffectWeapon_ProtonPackBeam_Builder::StartLooks(const Rule& rule, Vector3 mid) {
    const float w = rule.width;
    EffectLightningLineBuilder::Rule& bolts = *m_lightningRule;
    bolts.fadeSpeed = rule.fadeSpeed;
    bolts.flashWidthScale = rule.flashWidthScale;
    bolts.uvRect = rule.uvRect;
    bolts.color = rule.color;
    bolts.flashUVRect = rule.flashUVRect;
    bolts.flashColor = rule.flashColor;
    m_middlePos = mid;
    // All four points are needed at once, as the first spline step already reads every one.
    for (Vector3& point : m_middlePosPath) point = NewWanderPoint();
    ConcentrateRay2DRule& head = *m_rayRule;
    head.insideRadiusRange = Both(-0.5f * w);
    head.outsideRadiusRange = Both(2 * w);
    head.insideWidthRange = head.outsideWidthRange = Both(w);
    head.uv = rule.headUVRect;
    head.color = rule.headColor;
    // The glow picture is optional, and ValidateBuilder() doesn't ask for it.
    if (rule.absorbUVRect) {
        for (int k = 0; k < ABSORB_BILLBOARD_COUNT; ++k) m_primBillboard.SetUV(k, rule.absorbUVRect);
    }
    // Absorbing starts switched off, so SetAbsorbFlg(true) has to come after the beam's first
    // request; set earlier, it is lost here.
    m_absorbAlphaRate = 0;
    m_absorbFlg = false;
}

Vector3 EffectWeapon_ProtonPackBeam_Builder::PointAt(float rate) const {
    const std::vector<Vector3>& points = m_lightning.GetBaseCalcPoint();
    const int n = static_cast<int>(points.size());
    if (n == 0) return Lerp(m_startPos, m_endPos, rate);
    // Spreads the rate over the gaps between points. With 9 points, 0.3 gives 2.4: the curve
    // between points 2 and 3, four tenths of the way. A rate of 1 gives 8.0, the last point
    // itself, and the clamped neighbours below keep the indices inside the list at both ends.
    const float h = rate * static_cast<float>(n - 1);
    const int i = static_cast<int>(h);
    const int p1 = i < n ? i : n - 1;
    const int p0 = std::max(p1 - 1, 0);
    const int p2 = p1 + 1 < n ? p1 + 1 : n - 1;
    const int p3 = p2 + 1 < n ? p2 + 1 : n - 1;
    return MathFunc::CatmullRom(points[p0], points[p1], points[p2], points[p3], h - static_cast<float>(i));
}

// The bolts update before the pulses and glows, which read the centre line from them. The glows
// don't count as living, so they can't keep a beam going by themselves.
void EffectWeapon_ProtonPackBeam_Builder::Update() {
    if (!m_isAlive) return;
    const Rule& rule = *m_rule;
    const float t = EffectHelper::GetRateDelta(1);
    Wander(rule);
    m_lightning.Update();
    int living = m_lightning.IsAlive() ? 1 : 0;
    m_ray.SetCenterPos(m_endPos);
    m_ray.Update();
    if (m_ray.IsAlive()) ++living;
    living += MovePulses(t);
    SlideAbsorbGlow(rule, t);
    if (living == 0) Kill();
}

void EffectWeapon_ProtonPackBeam_Builder::Wander(const Rule& rule) {
    m_middlePosRate += EffectHelper::GetRateDelta(rule.moveRateSpeed);
    if (m_middlePosRate <= 1) return;
    // Keeps the overshoot, so 1.03 goes on at 0.03. The old third point becomes the new second
    // one, which makes the end of one stretch the start of the next and keeps the middle from
    // jumping.
    m_middlePosRate -= 1;
    m_middlePosPath[0] = m_middlePosPath[1];
    m_middlePosPath[1] = m_middlePosPath[2];
    m_middlePosPath[2] = m_middlePosPath[3];
    m_middlePosPath[3] = NewWanderPoint();
}

int EffectWeapon_ProtonPackBeam_Builder::MovePulses(float t) {
    int living = 0;
    const float length = glm::length(m_endPos - m_startPos);
    for (const auto& slot : m_attack) {
        AttackData& attack = *slot;
        // A pulse that reaches its end is held there and goes on spraying; its slot stays taken
        // until AttackKill(). On a beam 10 long, a speed of 5 over 0.1 seconds adds 0.05 to the
        // rate.
        if (attack.isAlive) {
            // On a beam of no length a pulse is at its end at once.
            attack.rate = length > 0 ? attack.rate + attack.rateSign * attack.speed * t / length
                                     : (attack.rateSign > 0 ? 1.0f : 0.0f);
            if (attack.rate >= 1) {
                attack.rate = 1;
                attack.isReached = true;
            } else if (attack.rate <= 0) {
                attack.rate = 0;
                attack.isReached = true;
            }
            attack.particle.SetCenterPos(PointAt(attack.rate));
            attack.particle.Request();
        }
        // Idle slots are updated too, and sparks they still have count towards keeping the beam
        // alive.
        attack.particle.Update();
        if (attack.particle.IsAlive()) ++living;
    }
    return living;
}

void EffectWeapon_ProtonPackBeam_Builder::SlideAbsorbGlow(const Rule& rule, float t) {
    if (m_absorbAlphaRate > 0) {
        for (int k = 0; k < ABSORB_BILLBOARD_COUNT; ++k) {
            // Spaces the glows evenly: 0.125 is one part in ABSORB_BILLBOARD_COUNT, so the two
            // must change together. Past the end a glow wraps round to the start.
            float g = static_cast<float>(k) * 0.125f + m_absorbRate;
            if (g > 1) g -= 1;
            // One width across at the start of the beam, growing to three at its end.
            const float size = (2 * g + 1) * rule.width;
            m_primBillboard.SetPos(k, PointAt(g));
            m_primBillboard.SetWidth(k, size);
            m_primBillboard.SetHeight(k, size);
            m_primBillboard.SetColor(k, rule.absorbColor.WithAlpha(rule.absorbColor.a * m_absorbAlphaRate));
        }
        m_primBillboard.SetEnabled(true);
        m_primBillboard.Update();
    }
    // The rate falls, so the glows run from the end back to the start. Both absorb "speeds" are
    // divisors and thus times in seconds: a slide of 3 takes three seconds for the whole beam, and
    // a fade of 0.2 a fifth of a second. Larger values are slower.
    m_absorbRate -= t / rule.absorbSlideSpeed;
    if (m_absorbRate < 0) m_absorbRate += 1;
    if (m_absorbRate > 1) m_absorbRate -= 1;
    const float before = m_absorbAlphaRate;
    const float step = t / rule.absorbFadeSpeed;
    m_absorbAlphaRate =
        m_absorbFlg ? std::min(1.0f, m_absorbAlphaRate + step) : std::max(0.0f, m_absorbAlphaRate - step);
    if (before > 0 && m_absorbAlphaRate <= 0) m_primBillboard.SetEnabled(false);
    if (before <= 0 && m_absorbAlphaRate > 0) m_primBillboard.SetEnabled(true);
}

int EffectWeapon_ProtonPackBeam_Builder::AttackRequest(bool isFromStart, float size, float speed) {
    for (int id = 0; id < std::ssize(m_attack); ++id) {
        AttackData& attack = *m_attack[id];
        if (attack.isAlive) continue;
        EffectEasyParticleRule& rule = *attack.particleRule;
        // Sparks grow by a third over their life: a size of 2 gives 1.125 to 1.875 at birth and
        // 1.5 to 2.5 at death.
        rule.birthWidth = rule.birthHeight = {0.5625f * size, 0.9375f * size};
        rule.deadWidth = rule.deadHeight = {0.75f * size, 1.25f * size};
        if (m_rule) {
            rule.color = m_rule->particleColor;
            rule.UV = m_rule->particleUVRect;
        }
        attack.rateSign = isFromStart ? 1.0f : -1.0f;
        attack.rate = isFromStart ? 0.0f : 1.0f;
        attack.speed = speed;
        attack.isAlive = true;
        attack.isReached = false;
        return id;
    }
    return -1;
}

bool EffectWeapon_ProtonPackBeam_Builder::AttackIsAlive(int id) const {
    return IsSlot(id) && m_attack[id]->isAlive;
}

// Stays true after AttackKill() until the slot is given out again, so an id should be dropped once
// its pulse is killed.
bool EffectWeapon_ProtonPackBeam_Builder::AttackIsReached(int id) const {
    return IsSlot(id) && m_attack[id]->isReached;
}

bool EffectWeapon_ProtonPackBeam_Builder::AttackKill(int id) {
    if (!IsSlot(id) || !m_attack[id]->isAlive) return false;
    m_attack[id]->particle.Kill();
    m_attack[id]->isAlive = false;
    return true;
}

bool EffectWeapon_ProtonPackBeam_Builder::AttackKill() {
    if (!m_constructed) return false;
    for (const auto& attack : m_attack) {
        attack->particle.Kill();
        attack->isAlive = false;
    }
    return true;
}

bool EffectWeapon_ProtonPackBeam_Builder::Kill() {
    if (!m_isAlive) return false;
    m_lightning.Kill();
    m_ray.Kill();
    for (const auto& attack : m_attack) attack->particle.Kill();
    m_primBillboard.Minimize();
    m_primBillboard.SetEnabled(false);
    // The next beam then starts at the beginning of its new spline.
    m_middlePosRate = 0;
    m_isAlive = false;
    return true;
}

void EffectWeapon_ProtonPackBeam_Builder::Dest() {
    m_lightning.Dest();
    m_ray.Dest();
    for (const auto& attack : m_attack) attack->particle.Dest();
    m_primBillboard.Dest();
}

DEFINE_COMPONENT(EffectWeapon_ProtonPackBeam) {
    SETTINGS(m_lightningCount, m_jointCount, m_controlPointCount, m_attackCount, m_flashFlg, m_rule);
}

bool EffectWeapon_ProtonPackBeam::Request() {
    if (IsBroken()) return false;
    // Reads the locators first, so that the path is built from where they are now.
    Pose();
    m_builder.Request();
    m_isAlive = true;
    return true;
}

bool EffectWeapon_ProtonPackBeam::ConstructBuilder(const EffectRenderers& renderers) {
    if (!m_builder.Construct(renderers, m_lightningCount, m_jointCount, m_controlPointCount, m_flashFlg,
                             m_attackCount)) {
        return false;
    }
    m_builder.SetRule(m_rule);
    return true;
}

void EffectWeapon_ProtonPackBeam::Pose() {
    const Vector3 start = LocatorPos(0), end = LocatorPos(1);
    m_builder.SetPos(start.x, start.y, start.z, end.x, end.y, end.z);
}

void EffectWeapon_ProtonPackBeam::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!m_rule) {
        problems.emplace_back("m_rule is missing");
        return;
    }
    const Rule& rule = *m_rule;
    if (rule.uvRect.empty() || rule.color.empty() || rule.headUVRect.empty() || rule.headColor.empty() ||
        rule.particleUVRect.empty() || rule.particleColor.empty()) {
        problems.emplace_back("m_rule needs pictures and colours for the bolts, the head and the pulses");
    }
    // Flash looks are asked for only when the bolts are built with a flash.
    if (m_flashFlg && (rule.flashUVRect.empty() || rule.flashColor.empty())) {
        problems.emplace_back("m_rule needs flash pictures and colours");
    }
}

}  // namespace tw

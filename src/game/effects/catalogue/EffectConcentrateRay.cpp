/*
 * Keeps a fixed pool of rays and draws each as one strip of a shared line builder. Request fills
 * free slots through Spawn, which draws everything random about a ray once; Update then ages the
 * rays, works out their vertices from those draws and ends the effect when none is left. A slot's
 * lifeSpanRate ties these together: Spawn sets it to 1, it runs down towards 0, and at 0 the slot
 * is free again. One template serves the three kinds, with the differences settled at compile time
 * by RayKind.
 */
#include "game/effects/catalogue/EffectConcentrateRay.h"

namespace tw {
namespace {

/// A ray dims over its last fifth, and faster still over its last tenth.
constexpr float kFadeOutShare = 5;
// At a rate of 0.15 the first fade leaves 0.75 of the alpha; at 0.05 it leaves 0.25, which the
// second halves to 0.125. At exactly 0.1 the second factor is 1, so there is no jump where it sets
// in.
constexpr float kLastTenth = 0.1F;

}  // namespace

DEFINE_COMPONENT(EffectConcentrateRay) {
    SETTINGS(m_initParam, m_rule);
}
DEFINE_COMPONENT(EffectConcentrateRay2D) {
    SETTINGS(m_initParam, m_rule);
}
DEFINE_COMPONENT(EffectConcentrateRay2DCustom) {
    SETTINGS(m_initParam, m_rule);
}

template <class RuleT, RayKind Kind>
bool ConcentrateRayBuilderBase<RuleT, Kind>::Construct(const EffectRenderers& effectRenderer,
                                                       const InitParam& initParam) {
    if (effectRenderer.empty() || initParam.m_rayCount < 1 || initParam.m_divideCount < 0) return false;
    m_rayCount = initParam.m_rayCount;
    // VertexCount() reads this, so it has to be set before the strips are built.
    m_divideCount = initParam.m_divideCount;
    // A default Param has a lifeSpanRate of 0, so the whole pool starts out free.
    m_param.assign(static_cast<size_t>(m_rayCount), {});
    if (!m_primLine.Construct(effectRenderer, m_rayCount, VertexCount())) return false;
    m_effectRenderer = effectRenderer;
    return true;
}

// Needs a rule with at least one uv and one colour to pick from, and an index inside the pool.
// Values that hold for the ray's whole life go straight to the strip here; those that change are
// stored in the Param for Update.
template <class RuleT, RayKind Kind>
void ConcentrateRayBuilderBase<RuleT, Kind>::Spawn(int i, const Quaternion& birth) {
    const Rule& rule = *m_rule;
    Param& param = m_param[i];
    param.lifeSpanRate = 1;
    param.lifeSpanSec = EffectRandom::Draw(rule.lifeSpanSec);
    param.fadeInAlphaRate = rule.fadeInFlg ? 0.0F : 1.0F;
    if constexpr (Kind == RayKind::Space) {
        const float a = Helper::GetFRandom(-180, 180);
        const float b = Helper::GetFRandom(-rule.birthRotRange / 2, rule.birthRotRange / 2);
        // Tilts away from the birth direction by b, then rolls that tilt round it by a. A
        // birthRotRange of 60 keeps b within 30 degrees either way, so the rays fill a cone.
        // Stored as Euler angles because Update adds the spin to each of them.
        param.rotate = ToEuler(birth * AngleAxis(a, {0, 0, 1}) * AngleAxis(b, {1, 0, 0}));
        const float x = EffectRandom::Draw(rule.rotateSpeed);
        const float y = EffectRandom::Draw(rule.rotateSpeed);
        const float z = EffectRandom::Draw(rule.rotateSpeed);
        param.rotateSpeed = {x, y, z};
    } else {
        if constexpr (Kind == RayKind::Flat) {
            param.rotate = {0, 0, Helper::GetFRandom(-180, 180)};
        } else {
            param.rotate = {0, 0, EffectRandom::Draw(rule.birthRotAngle)};
        }
        param.rotateSpeed = {0, 0, EffectRandom::Draw(rule.rotateSpeed)};
    }
    param.color = EffectRandom::Pick(rule.color);
    // The index of the last vertex, and at least 1, so it can serve as a divisor. A divide count
    // of 2 gives four vertices at 0, 1/3, 2/3 and 1 along the ray.
    const float last = static_cast<float>(m_divideCount + 1);
    if constexpr (Kind == RayKind::FlatCustom) {
        param.insideRadiusBirth = EffectRandom::Draw(rule.insideRadiusBirthRange);
        param.outsideRadiusBirth = EffectRandom::Draw(rule.outsideRadiusBirthRange);
        param.insideRadiusDead = EffectRandom::Draw(rule.insideRadiusDeadRange);
        param.outsideRadiusDead = EffectRandom::Draw(rule.outsideRadiusDeadRange);
        param.insideWidthBirth = EffectRandom::Draw(rule.insideWidthBirthRange);
        param.outsideWidthBirth = EffectRandom::Draw(rule.outsideWidthBirthRange);
        param.insideWidthDead = EffectRandom::Draw(rule.insideWidthDeadRange);
        param.outsideWidthDead = EffectRandom::Draw(rule.outsideWidthDeadRange);
    } else {
        // The dead fields stay unset for these kinds, as Update reads them only for the custom
        // rays.
        param.insideRadiusBirth = EffectRandom::Draw(rule.insideRadiusRange);
        param.outsideRadiusBirth = EffectRandom::Draw(rule.outsideRadiusRange);
        const float inner = EffectRandom::Draw(rule.insideWidthRange);
        const float outer = EffectRandom::Draw(rule.outsideWidthRange);
        for (int j = 0; j < VertexCount(); ++j) {
            m_primLine.SetWidth(i, j, Lerp(inner, outer, static_cast<float>(j) / last));
        }
    }
    const UVRect& uv = *EffectRandom::Pick(rule.uv);
    for (int j = 0; j < VertexCount(); ++j) {
        const float s = static_cast<float>(j) / last;
        // The picture runs along the ray: with an x of 0.25 and a width of 0.5, u goes from 0.25
        // at the inner end to 0.75 at the outer.
        m_primLine.SetUV(i, j, {uv.calcX() + s * uv.calcWidth(), uv.calcY()});
        m_primLine.SetVWidth(i, j, uv.calcHeight());
    }
    m_primLine.SetUVSwap(i, rule.uvSwapFlg);
}

// Starts rays in free slots only and leaves living ones alone. With 10 slots, 8 of them living, a
// count of 5 starts 2 rays; the other 3 are dropped and the result is still true.
template <class RuleT, RayKind Kind>
bool ConcentrateRayBuilderBase<RuleT, Kind>::Request() {
    if (!m_rule || m_param.empty()) return false;
    const Rule& rule = *m_rule;
    int left = EffectRandom::BirthCount(rule.birthRate, m_rayCount);
    // A draw of no rays still counts as a successful play; an Update that finds none living then
    // ends it.
    if (left == 0) {
        m_isAlive = true;
        return true;
    }
    const Quaternion birth = Euler(m_birthRot);
    for (int i = 0; i < m_rayCount && left > 0; ++i) {
        if (m_param[i].lifeSpanRate > 0) continue;
        Spawn(i, birth);
        --left;
    }
    m_primLine.SetEnabled(true);
    m_isAlive = true;
    return true;
}

template <class RuleT, RayKind Kind>
void ConcentrateRayBuilderBase<RuleT, Kind>::Update() {
    if (!m_isAlive) return;
    // Request sets m_isAlive only after it has seen a rule, so the rule must stay set for as long
    // as the effect lives.
    const Rule& rule = *m_rule;
    // The part of one second this frame covers, which turns degrees a second into degrees.
    const float spin = EffectHelper::GetRateDelta(1);
    const float fadeIn = EffectHelper::GetRateDelta(rule.fadeInSpeed);
    const float last = static_cast<float>(m_divideCount + 1);
    const bool anyAlive = AgeElements(
        m_param, m_rayCount,
        [&](int i) {
            // Only the two first vertices go; a ray is drawn from them to its others.
            m_primLine.HidePoints(i, 2);
        },
        [&](int i, Param& param, float) {
            const float rate = param.lifeSpanRate;
            float alpha = param.color.a * std::clamp(kFadeOutShare * rate, 0.0F, 1.0F);
            if (rate < kLastTenth) alpha *= rate / kLastTenth;
            if (rule.fadeInFlg) {
                param.fadeInAlphaRate = std::min(1.0F, param.fadeInAlphaRate + fadeIn);
                alpha *= param.fadeInAlphaRate;
            }
            const Vector3 direction = Kind == RayKind::Space ? Euler(param.rotate) * Vector3(0, 0, 1)
                                                             : AngleAxis(param.rotate.z, {0, 0, 1}) * Vector3(0, 1, 0);
            float ri = param.insideRadiusBirth, ro = param.outsideRadiusBirth;
            float wi = 0, wo = 0;
            if constexpr (Kind == RayKind::FlatCustom) {
                // The rate falls from 1 to 0, so the dead value comes first: from a birth radius
                // of 1 to a dead one of 0.2, a rate of 0.25 gives 0.4.
                ri = Lerp(param.insideRadiusDead, param.insideRadiusBirth, rate);
                ro = Lerp(param.outsideRadiusDead, param.outsideRadiusBirth, rate);
                wi = Lerp(param.insideWidthDead, param.insideWidthBirth, rate);
                wo = Lerp(param.outsideWidthDead, param.outsideWidthBirth, rate);
            }
            // Flat rays are laid out round zero because the frame built from m_center places them
            // below; adding the centre here would count it twice.
            const Vector3 origin = Kind == RayKind::Space ? m_center : Vector3(0);
            for (int j = 0; j < VertexCount(); ++j) {
                const float s = static_cast<float>(j) / last;
                m_primLine.SetPos(i, j, origin + direction * (ri + s * (ro - ri)));
                if constexpr (Kind == RayKind::FlatCustom) m_primLine.SetWidth(i, j, wi + s * (wo - wi));
                m_primLine.SetColor(i, j, param.color.WithAlpha(alpha * (1 - s)));
            }
            // Turned after the vertices are placed, so a new ray is first shown at the angle it
            // was drawn with.
            param.rotate += param.rotateSpeed * spin;
        });
    if constexpr (Kind == RayKind::Space) {
        m_primLine.Update();
    } else {
        Matrix4 frame;
        // Without a frame the rays have aged, but the strips are not refreshed and the check for
        // the end waits for a later update.
        if (!FlatFrame(m_center, frame)) return;
        m_primLine.Update({0, 0, 1}, frame);
    }
    if (!anyAlive) Kill();
}

template <class RuleT, RayKind Kind>
bool ConcentrateRayBuilderBase<RuleT, Kind>::Kill() {
    if (!m_isAlive) return false;
    // Frees every slot, so the next request has the full pool to fill.
    for (Param& param : m_param) param.lifeSpanRate = 0;
    m_primLine.Minimize();
    m_primLine.SetEnabled(false);
    m_isAlive = false;
    return true;
}

// The member bodies live in this source file, so each kind used elsewhere must be instantiated
// here or it will not link.
template class ConcentrateRayBuilderBase<ConcentrateRayRule, RayKind::Space>;
template class ConcentrateRayBuilderBase<ConcentrateRay2DRule, RayKind::Flat>;
template class ConcentrateRayBuilderBase<ConcentrateRay2DCustomRule, RayKind::FlatCustom>;

template <class BuilderT>
void ConcentrateRayEffect<BuilderT>::ValidateBuilder(std::vector<std::string>& problems) const {
    // The members come from a base that depends on BuilderT, so they are found only through
    // this->.
    if (!this->m_rule) return (void)problems.emplace_back("m_rule is missing");
    if (this->m_rule->uv.empty() || this->m_rule->color.empty())
        problems.emplace_back("m_rule needs a uv and a colour");
    if (!(std::min(this->m_rule->lifeSpanSec.min, this->m_rule->lifeSpanSec.max) > 0)) {
        problems.emplace_back("m_rule.lifeSpanSec must lie above 0");
    }
    if (this->m_initParam.m_rayCount < 1 || this->m_initParam.m_divideCount < 0) {
        problems.emplace_back("m_initParam needs a ray and no negative divide count");
    }
}

}  // namespace tw

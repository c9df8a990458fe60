/*
 * Runs a fixed pool of ripples in which one number, the share of life left, tells a living slot
 * (above 0) from a free one. Construct sizes the pool; Request fills free slots through Spawn;
 * Update ages the living ones and passes each to Draw or, at its end, to Hide. The Kind parameter
 * selects the branches at compile time, so an instantiation draws through either the mesh or the
 * billboard. The rule must be set before Request and stay set while ripples live, because Draw
 * reads it again.
 */
#include "game/effects/catalogue/EffectRipple.h"

namespace tw {
namespace {

/// Fade-in over the first fifth of a life, when asked for, and out over its last quarter.
constexpr float kRippleFadeInStart = 0.8F;
constexpr float kRippleFadeOutShare = 4;
/// The corners of a square, in vertex order.
constexpr float kRippleCornerX[4] = {-1, 1, -1, 1};
constexpr float kRippleCornerZ[4] = {-1, -1, 1, 1};

}  // namespace

DEFINE_COMPONENT(EffectBaseRipple) {
    SETTINGS(m_initParam, m_rule);
}
DEFINE_COMPONENT(EffectBillboardRipple) {
    SETTINGS(m_initParam, m_rule);
}
DEFINE_COMPONENT(EffectBulgeRipple) {
    SETTINGS(m_initParam, m_rule);
}

template <class RuleT, RippleKind Kind>
bool RippleBuilderBase<RuleT, Kind>::Construct(const EffectRenderers& effectRenderer, const InitParam& initParam) {
    if (effectRenderer.empty() || initParam.m_rippleCount < 1) return false;
    const int count = initParam.m_rippleCount;
    if constexpr (Kind == RippleKind::Billboard) {
        if (!m_billboard.Construct(effectRenderer, count)) return false;
    } else {
        if (!m_mesh.Reserve(effectRenderer, 4 * count, 6 * count)) return false;
        for (int i = 0; i < count; ++i) {
            const int v = 4 * i;
            // The two triangles share the edge between corners 1 and 2; for the second square v is
            // 4 and the order reads 4, 6, 5, 5, 6, 7. It depends on the corner numbering of
            // kRippleCornerX and kRippleCornerZ, which the UVs in Spawn follow too.
            const int order[6] = {v, v + 2, v + 1, v + 1, v + 2, v + 3};
            for (int k = 0; k < 6; ++k) m_mesh.SetIndex(6 * i + k, order[k]);
        }
        m_mesh.UploadIndices();
    }
    m_effectRenderer = effectRenderer;
    m_rippleCount = count;
    m_param.assign(static_cast<size_t>(count), {});
    return true;
}

template <class RuleT, RippleKind Kind>
void RippleBuilderBase<RuleT, Kind>::Spawn(int i) {
    const Rule& rule = *m_rule;
    Param& param = m_param[i];
    // The position is copied at birth, so a later SetPos moves only ripples that have yet to
    // spawn.
    param.centerPos = m_pos;
    param.lifeSpanRate = 1;
    param.lifeSpanSec = EffectRandom::Draw(rule.lifeSpanSec);
    param.birthRadius = EffectRandom::Draw(rule.birthRadius);
    param.deadRadius = EffectRandom::Draw(rule.deadRadius);
    if constexpr (Kind == RippleKind::Bulge) {
        param.birthHeight = EffectRandom::Draw(rule.birthHeight);
        param.deadHeight = EffectRandom::Draw(rule.deadHeight);
    }
    param.color = EffectRandom::Pick(rule.color);
    if constexpr (Kind == RippleKind::Bulge) param.quat = Euler(m_rot);
    const std::shared_ptr<UVRect>& uv = EffectRandom::Pick(rule.uv);
    if constexpr (Kind == RippleKind::Billboard) {
        m_billboard.SetPos(i, m_pos);
        m_billboard.SetUV(i, uv);
        m_billboard.SetEnabled(true);
    } else {
        const float x = uv->calcX(), y = uv->calcY(), w = uv->calcWidth(), h = uv->calcHeight();
        m_mesh.SetUV(4 * i, {x, y});
        m_mesh.SetUV(4 * i + 1, {x + w, y});
        m_mesh.SetUV(4 * i + 2, {x, y + h});
        m_mesh.SetUV(4 * i + 3, {x + w, y + h});
        m_mesh.SetEnabled(true);
    }
}

template <class RuleT, RippleKind Kind>
bool RippleBuilderBase<RuleT, Kind>::Request() {
    if (!m_rule || m_param.empty()) return false;
    const Rule& rule = *m_rule;
    int left = EffectRandom::BirthCount(rule.birthRate, m_rippleCount);
    // A request that draws no births still succeeds. It marks the builder alive, and the next
    // Update kills it again if no ripple is living.
    if (left == 0) {
        m_isAlive = true;
        return true;
    }
    // One easing serves the whole pool, so a changed moveType also alters ripples that are already
    // living.
    getRate = EffectHelper::Get_GetRateRoutine(rule.moveType, false);
    for (int i = 0; i < m_rippleCount && left > 0; ++i) {
        if (m_param[i].lifeSpanRate > 0) continue;
        Spawn(i);
        --left;
        m_isAlive = true;
    }
    if constexpr (Kind != RippleKind::Billboard) m_mesh.UploadUVs();
    return true;
}

// A slot keeps its place in the buffers after its ripple ends, so it is shrunk to nothing and made
// transparent instead of being removed.
template <class RuleT, RippleKind Kind>
void RippleBuilderBase<RuleT, Kind>::Hide(int i) {
    if constexpr (Kind == RippleKind::Billboard) {
        m_billboard.SetWidth(i, 0);
        m_billboard.SetHeight(i, 0);
        m_billboard.SetAlpha(i, 0.0F);
    } else {
        for (int k = 0; k < 4; ++k) {
            m_mesh.SetVertex(4 * i + k, Vector3(0));
            m_mesh.SetColor(4 * i + k, Color::Clear());
        }
    }
}

template <class RuleT, RippleKind Kind>
void RippleBuilderBase<RuleT, Kind>::Draw(int i, float rate) {
    const Param& param = m_param[i];
    const float t = getRate(rate);
    const float r = Lerp(param.deadRadius, param.birthRadius, t);
    Color color = param.color.GetReverseLerp(rate);
    // The rate falls from 1 to 0. With fade-in, a rate of 0.9 gives 0.1 / 0.2 = 0.5; near the end,
    // a rate of 0.125 gives 4 * 0.125 = 0.5.
    const float fade = m_rule->fadeInFlg && rate > kRippleFadeInStart
                           ? (1 - rate) / (1 - kRippleFadeInStart)
                           : std::clamp(kRippleFadeOutShare * rate, 0.0F, 1.0F);
    color.a *= fade;
    if constexpr (Kind == RippleKind::Billboard) {
        m_billboard.SetWidth(i, r);
        m_billboard.SetHeight(i, r);
        m_billboard.SetColor(i, color);
    } else {
        float h = 0;
        // The lift trails the radius: at t = 0.5 the radius is halfway between its ends, while the
        // height still has 0.75 of its birth value in the mix.
        if constexpr (Kind == RippleKind::Bulge) h = Lerp(param.deadHeight, param.birthHeight, 1 - (1 - t) * (1 - t));
        for (int k = 0; k < 4; ++k) {
            const Vector3 corner(kRippleCornerX[k] * r, h, kRippleCornerZ[k] * r);
            m_mesh.SetVertex(4 * i + k, param.centerPos + (Kind == RippleKind::Bulge ? param.quat * corner : corner));
            m_mesh.SetColor(4 * i + k, color);
        }
    }
}

template <class RuleT, RippleKind Kind>
void RippleBuilderBase<RuleT, Kind>::Update() {
    if (!m_isAlive) return;
    bool anyAlive = false, anyLive = false;
    for (int i = 0; i < m_rippleCount; ++i) {
        Param& param = m_param[i];
        if (!(param.lifeSpanRate > 0)) continue;
        // Set before ageing, so it also counts a ripple that ends in this frame and the vertices
        // cleared by Hide still get uploaded. anyAlive counts just the survivors and decides on
        // Kill.
        anyLive = true;
        param.lifeSpanRate -= EffectHelper::GetRateDelta(param.lifeSpanSec);
        if (param.lifeSpanRate <= 0) {
            Hide(i);
            continue;
        }
        Draw(i, param.lifeSpanRate);
        anyAlive = true;
    }
    if constexpr (Kind == RippleKind::Billboard) {
        m_billboard.Update();
    } else if (anyLive) {
        m_mesh.UploadVertices();
        m_mesh.UploadColors();
    }
    if (!anyAlive) Kill();
}

template <class RuleT, RippleKind Kind>
bool RippleBuilderBase<RuleT, Kind>::Kill() {
    if (!m_isAlive) return false;
    // Zeroed rates free every slot, so the next request starts with an empty pool.
    for (Param& param : m_param) param.lifeSpanRate = 0;
    if constexpr (Kind == RippleKind::Billboard) {
        m_billboard.Minimize();
        m_billboard.SetEnabled(false);
    } else {
        m_mesh.Minimize();
        m_mesh.SetEnabled(false);
    }
    m_isAlive = false;
    return true;
}

template <class RuleT, RippleKind Kind>
void RippleBuilderBase<RuleT, Kind>::Dest() {
    m_mesh.Dest();
    m_billboard.Dest();
}

// The member definitions live in this source file, so each pairing of rule and kind that a builder
// derives from needs its instantiation here.
template class RippleBuilderBase<RippleRule, RippleKind::Ground>;
template class RippleBuilderBase<RippleRule, RippleKind::Billboard>;
template class RippleBuilderBase<BulgeRippleRule, RippleKind::Bulge>;

template <class BuilderT>
void RippleEffect<BuilderT>::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!this->m_rule) return (void)problems.emplace_back("m_rule is missing");
    if (this->m_rule->uv.empty() || this->m_rule->color.empty())
        problems.emplace_back("m_rule needs a uv and a colour");
    // The ends of the range may come in either order, so the smaller one is tested: a range from 0
    // to 2 is refused.
    if (!(std::min(this->m_rule->lifeSpanSec.min, this->m_rule->lifeSpanSec.max) > 0)) {
        problems.emplace_back("m_rule.lifeSpanSec must lie above 0");
    }
    if (this->m_initParam.m_rippleCount < 1) problems.emplace_back("m_initParam.m_rippleCount must be at least 1");
}

}  // namespace tw

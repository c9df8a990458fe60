/*
 * Draws a fading ribbon through the last recorded positions of a moving point. Request pushes the
 * current position onto the history and restores full opacity; Update samples a curve through the
 * history, sends it to the line and lowers the opacity a little. As long as requests keep coming
 * the ribbon stays bright, and once they stop it fades until Update kills it. Construct and
 * SetRule must both come before the first request.
 */
#include "game/effects/fireworks/EffectDirection_EasyLine.h"

#include <algorithm>

#include "base/MathFunc.h"
#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/EffectMeshRenderer.h"
#include "game/effects/runtime/EffectPrimBase.h"

namespace tw {
namespace {

constexpr int kFewestVertices = 2;
/// The ribbon is drawn from the third recorded point on.
constexpr int kPointsToDraw = 3;

}  // namespace

bool EffectDirection_EasyLine_Builder::Construct(const EffectRenderers& effectRenderer, int vertexCount,
                                                 int historyCount) {
    if (effectRenderer.empty() || historyCount < 1) return false;
    m_historyCount = historyCount;
    m_vertexCount = std::max(vertexCount, kFewestVertices);
    if (!m_primLine.Construct(effectRenderer, 1, m_vertexCount)) return false;
    // Filled last, after every step that can fail, because Request takes an empty path to mean
    // that the builder wasn't built.
    m_path.assign(m_historyCount, Vector3(0));
    return true;
}

void EffectDirection_EasyLine_Builder::LayPicture() {
    if (!m_rule || !m_rule->uvRect) return;
    const UVRect& uv = *m_rule->uvRect;
    // At least 1, since Construct raises the count to two, so the division below is sound.
    const float last = static_cast<float>(m_vertexCount - 1);
    for (int v = 0; v < m_vertexCount; ++v) {
        // With five vertices and a picture at x 0.5 of width 0.25, vertex 2 gets 0.5 + 2 / 4 *
        // 0.25 = 0.625.
        m_primLine.SetUV(0, v, {uv.calcX() + static_cast<float>(v) / last * uv.calcWidth(), uv.calcY()});
        m_primLine.SetVWidth(0, v, uv.calcHeight());
    }
}

bool EffectDirection_EasyLine_Builder::Request() {
    if (m_path.empty() || !m_rule) return false;
    // The picture is laid once per life. Width and colours are read from the rule on every Update,
    // so changes to those show at once, but a new uvRect waits for the next life.
    if (!m_isAlive) LayPicture();
    m_nowCount = std::min(m_nowCount + 1, m_historyCount);
    // Every point moves one place back and the oldest falls off the end, which frees the head for
    // the new one.
    std::shift_right(m_path.begin(), m_path.end(), 1);
    m_path[0] = m_pos;
    if (m_nowCount >= kPointsToDraw) m_primLine.SetEnabled(true);
    m_alphaRate = 1;
    m_isAlive = true;
    return true;
}

void EffectDirection_EasyLine_Builder::Update() {
    if (!m_isAlive) return;
    const Rule& rule = *m_rule;
    if (m_primLine.enabled()) {
        const float n = static_cast<float>(m_vertexCount);
        const int last = m_nowCount - 1;
        for (int v = 0; v < m_vertexCount; ++v) {
            const float share = static_cast<float>(v) / n;
            // The vertices spread over the recorded points only, not the whole history. With 16
            // vertices and 4 points, vertex 15 has share 0.9375 and t = 3.75, so k = 3. The share
            // stays below 1, so k never passes the last point and the bottom colour is approached
            // but not quite reached.
            const float t = share * static_cast<float>(m_nowCount);
            const int k = static_cast<int>(t);
            // The curve runs between the middle two points and needs a neighbour on each side. At
            // the ends the nearest recorded point stands in for a missing one, which also keeps
            // unrecorded slots out of the curve.
            const Vector3 pos = MathFunc::CatmullRom(m_path[std::min(std::max(k - 1, 0), last)],
                                                     m_path[std::min(k, last)], m_path[std::min(k + 1, last)],
                                                     m_path[std::min(k + 2, last)], t - static_cast<float>(k));
            Color color = Lerp(rule.topColor, rule.bottomColor, share);
            color.a *= m_alphaRate;
            m_primLine.SetPos(0, v, pos);
            m_primLine.SetWidth(0, v, rule.width);
            m_primLine.SetColor(0, v, color);
        }
        m_primLine.Update();
    }
    // Runs even while the line is still hidden, so a builder that got only one or two requests
    // dies as well.
    m_alphaRate -= EffectHelper::GetRateDelta(rule.fadeSpeed);
    if (m_alphaRate <= 0) Kill();
}

bool EffectDirection_EasyLine_Builder::Kill() {
    if (!m_isAlive) return false;
    m_primLine.Minimize();
    m_primLine.SetEnabled(false);
    // The old points stay in the path but count as unrecorded, so a new life doesn't draw a streak
    // from where the last one ended.
    m_nowCount = 0;
    m_isAlive = false;
    return true;
}

DEFINE_COMPONENT(EffectDirection_EasyLine) {
    SETTINGS(m_vertexCount, m_historyCount, m_rule);
}

bool EffectDirection_EasyLine::ConstructBuilder(const EffectRenderers& renderers) {
    return ConstructWithRule(m_builder, m_rule, renderers, m_vertexCount, m_historyCount);
}

void EffectDirection_EasyLine::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!m_rule) {
        problems.emplace_back("m_rule is missing");
        // The checks below read the rule, so nothing more can be said without one.
        return;
    }
    // Written as a negation so that a value that is not a number is reported too.
    if (!(m_rule->fadeSpeed > 0)) problems.emplace_back("m_rule.fadeSpeed must be above 0");
    if (m_historyCount < 1) problems.emplace_back("m_historyCount must be at least 1");
}

}  // namespace tw

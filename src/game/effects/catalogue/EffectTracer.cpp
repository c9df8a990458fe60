/*
 * Draws trails behind moving points, as a camera-facing line or as a band between two points, and
 * a smooth line through a set of control points. Both tracers share one trail, which keeps the
 * recent positions and a row of spline places for each edge. Its length is a balance: each Request
 * adds two to the history count and each Update takes the erase speed away, so a trail lasts while
 * requests keep coming and then shrinks until Update kills it. The curved line keeps no history
 * and is computed afresh from its control points at each Update. The effect objects at the end
 * pass their settings and locator positions to the builders before stepping them.
 */
#include "game/effects/catalogue/EffectTracer.h"

#include "base/MathFunc.h"

namespace tw {
namespace {

/// A trail holds at least four control points, the spline's span.
constexpr int kFewestControlPoints = 4;

}  // namespace

DEFINE_COMPONENT(EffectLineTracer) {
    SETTINGS(m_initParam, m_rule);
}
DEFINE_COMPONENT(EffectBandTracer) {
    SETTINGS(m_initParam, m_rule);
}
DEFINE_COMPONENT(EffectCurvedLine) {
    SETTINGS(m_divideCount, m_width, m_startColor, m_endColor, m_uvRect, m_straightRate);
}

// The trail.

template <int Rows>
void TracerTrail<Rows>::Init(const TracerInitParam& initParam) {
    // Advance reads history entries 0 to 3 for the newest two segments, so smaller settings are
    // raised to four.
    m_controlPointCount = std::max(initParam.m_controlPointCount, kFewestControlPoints);
    m_interpolateCount = std::max(initParam.m_interpolateCount, 0);
    for (auto& row : m_vertices) row.assign(static_cast<size_t>(GetBaseVertexCount()), Vector3(0));
    m_historyCount = 0;
}

template <int Rows>
bool TracerTrail<Rows>::Advance(int eraseSpeed, const std::array<Vector3, Rows>& current, bool& reset) {
    // With an erase speed of 1 and a request before each update, the count after this line goes 1,
    // 2, 3: the first update collapses the trail, the second only records a position and the third
    // computes the first curve. At a speed of 2 or more, one request an update cannot make the
    // trail grow.
    m_historyCount -= eraseSpeed;
    if (m_historyCount == 1) {
        // The trail collapses onto its point.
        for (int r = 0; r < Rows; ++r) {
            // The whole history is filled, not just its first entry, so that a trail of three
            // points finds a real position in entry 3 when the spline reads it.
            m_historyPos[r].fill(current[r]);
            std::ranges::fill(m_vertices[r], current[r]);
        }
        reset = true;
        return true;
    }
    // The newest position is always entry 0, and the older ones move one place towards the end.
    for (int r = 0; r < Rows; ++r) {
        auto& history = m_historyPos[r];
        std::shift_right(history.begin(), history.end(), 1);
        history[0] = current[r];
    }
    const int count = m_historyCount;
    // The position is recorded, but the places stay as they were; the callers take false as
    // nothing new to draw.
    if (count < 3) return false;
    const int n = m_interpolateCount;
    const int segment = n + 1;
    for (int r = 0; r < Rows; ++r) {
        auto& history = m_historyPos[r];
        std::vector<Vector3>& v = m_vertices[r];
        // A segment is one control point followed by its n interpolated places. The newest segment
        // has no newer neighbour and uses its own start twice; one update later that neighbour
        // exists, so the segment is computed once more. After that its four control points no
        // longer change and copying is enough.
        if (n > 0) {
            // Older segments move back by one; only the newest two are computed again.
            for (int s = count - 1; s >= 2; --s) {
                // Runs from the oldest segment to the newer ones, so that no segment is
                // overwritten before it has been copied.
                std::copy_n(v.begin() + (s - 1) * segment, segment, v.begin() + s * segment);
            }
            // Places past the living trail fold onto its last place and so have no length. With a
            // count of 5 and 3 interpolated places, a segment is 4 long, place 19 is the last and
            // everything from 20 on is filled with it.
            const Vector3 last = v[static_cast<size_t>(count * segment - 1)];
            std::fill(v.begin() + count * segment, v.end(), last);
            for (int s = 0; s < 2; ++s) {
                for (int k = 0; k <= n; ++k) {
                    // The rate stops short of 1, since that point is the first place of the next
                    // segment: with n of 3 it takes 0, 0.25, 0.5 and 0.75.
                    const float t = static_cast<float>(k) / static_cast<float>(segment);
                    v[static_cast<size_t>(s * segment + k)] = MathFunc::CatmullRom(
                        history[std::max(s - 1, 0)], history[s], history[s + 1], history[s + 2], t);
                }
            }
        } else {
            for (int j = count - 2; j >= 0; --j) v[j + 1] = v[j];
            std::fill(v.begin() + count, v.end(), v[count - 1]);
            v[0] = history[0];
        }
    }
    return true;
}

template class TracerTrail<1>;
template class TracerTrail<2>;

// The line tracer.

bool EffectLineTracerBuilder::Construct(const EffectRenderers& effectRenderer, const InitParam& initParam) {
    if (effectRenderer.empty()) return false;
    Init(initParam);
    if (!m_primLine.Construct(effectRenderer, 1, GetBaseVertexCount())) return false;
    // A default rule lets the builder draw before any setter is called, and the raised flags make
    // the first drawn update write UVs and colours.
    m_rule = Rule{.eraseSpeed = 1,
                  .width = 1,
                  .UV = std::make_shared<UVRect>(),
                  .tipColor = Color::White(),
                  .lastColor = Color::White()};
    m_changeUV = m_changeColor = true;
    return true;
}

bool EffectLineTracerBuilder::Request() {
    if (!m_primLine.IsConstructed()) return false;
    // Adds two against the erase speed, up to the control point count; a request on a living trail
    // lengthens it and does not restart it.
    m_historyCount = std::min(m_controlPointCount, m_historyCount + 2);
    m_primLine.SetEnabled(true);
    m_isAlive = true;
    return true;
}

void EffectLineTracerBuilder::Update() {
    if (!m_isAlive) return;
    // Checked before Advance, so a trail that collapsed in the last update without a new request
    // ends here.
    if (m_historyCount < 2) {
        Kill();
        return;
    }
    bool reset = false;
    const bool moved = Advance(m_rule.eraseSpeed, {m_locatorPos}, reset);
    const std::vector<Vector3>& v = m_vertices[0];
    const int count = GetBaseVertexCount();
    if (moved) {
        for (int j = 0; j < count; ++j) {
            m_primLine.SetPos(0, j, v[j]);
            m_primLine.SetWidth(0, j, m_rule.width);
        }
    }
    // The collapsed trail reaches the mesh with the next update of the line.
    if (reset || !moved) return;
    const float last = static_cast<float>(count - 1);
    // Without a UV rectangle the flag stays up, and the write waits for the first update that has
    // one.
    if (m_changeUV && m_rule.UV) {
        const UVRect& uv = *m_rule.UV;
        for (int j = 0; j < count; ++j) {
            m_primLine.SetUV(0, j, {static_cast<float>(j) / last * uv.calcWidth() + uv.calcX(), uv.calcY()});
            m_primLine.SetVWidth(0, j, uv.calcHeight());
        }
        m_changeUV = false;
    }
    if (m_changeColor) {
        for (int j = 0; j < count; ++j) {
            m_primLine.SetColor(0, j, Lerp(m_rule.tipColor, m_rule.lastColor, static_cast<float>(j) / last));
        }
        m_changeColor = false;
    }
    m_primLine.Update();
}

bool EffectLineTracerBuilder::Kill() {
    if (!m_isAlive) return false;
    m_primLine.Minimize();
    m_primLine.SetEnabled(false);
    // The next trail writes its colours again.
    m_changeColor = true;
    m_historyCount = 0;
    m_isAlive = false;
    return true;
}

// The band tracer.

bool EffectBandTracerBuilder::Construct(const EffectRenderers& effectRenderer, const InitParam& initParam) {
    if (effectRenderer.empty()) return false;
    Init(initParam);
    const int count = GetBaseVertexCount();
    // With 16 places and 3 interpolated ones this gives 12 quads, joining places 0 to 12, and 72
    // indices.
    const int quads = count - m_interpolateCount - 1;
    if (!m_mesh.Reserve(effectRenderer, 2 * count, quads * 6)) return false;
    // Two triangles between each pair of places along the trail; the last few places are not joined.
    for (int a = 0; a < quads; ++a) {
        const int at = a * 6;
        // The first row of vertices is the top edge and the second, starting at count, the bottom
        // edge, so a and count + a face each other across the band.
        m_mesh.SetIndex(at, a);
        m_mesh.SetIndex(at + 1, count + a);
        m_mesh.SetIndex(at + 2, a + 1);
        m_mesh.SetIndex(at + 3, count + a);
        m_mesh.SetIndex(at + 4, a + 1);
        m_mesh.SetIndex(at + 5, count + a + 1);
    }
    // The indices are written only here; later updates upload just positions, UVs and colours.
    m_mesh.UploadAll();
    m_rule = Rule{.eraseSpeed = 1,
                  .UV = std::make_shared<UVRect>(0, 0, 1, 1),
                  .tipColor = Color::White(),
                  .lastColor = Color::White()};
    m_changeUV = m_changeColor = true;
    return true;
}

bool EffectBandTracerBuilder::Request() {
    if (!m_mesh.IsReserved()) return false;
    if (!m_isAlive) m_historyCount = 0;
    m_historyCount = std::min(m_controlPointCount, m_historyCount + 2);
    m_mesh.SetEnabled(true);
    m_isAlive = true;
    return true;
}

void EffectBandTracerBuilder::WriteVertices() {
    const int count = GetBaseVertexCount();
    for (int j = 0; j < count; ++j) {
        m_mesh.SetVertex(j, m_vertices[0][j]);
        m_mesh.SetVertex(count + j, m_vertices[1][j]);
    }
    m_mesh.UploadVertices();
}

void EffectBandTracerBuilder::Update() {
    if (!m_isAlive) return;
    if (m_historyCount < 2) {
        Kill();
        return;
    }
    bool reset = false;
    const bool moved = Advance(m_rule.eraseSpeed, {m_locatorPosTop, m_locatorPosBottom}, reset);
    // The vertices are uploaded at once, so a collapsed band shows in the same update, while the
    // line tracer returns before updating its mesh.
    if (moved) WriteVertices();
    if (reset || !moved) return;
    const int count = GetBaseVertexCount();
    const float last = static_cast<float>(count - 1);
    if (m_changeUV && m_rule.UV) {
        const UVRect& uv = *m_rule.UV;
        for (int j = 0; j < count; ++j) {
            const float u = static_cast<float>(j) / last * uv.calcWidth() + uv.calcX();
            m_mesh.SetUV(j, {u, uv.calcY()});
            m_mesh.SetUV(count + j, {u, uv.calcY() + uv.calcHeight()});
        }
        m_mesh.UploadUVs();
        m_changeUV = false;
    }
    if (m_changeColor) {
        for (int j = 0; j < count; ++j) {
            const Color color = Lerp(m_rule.tipColor, m_rule.lastColor, static_cast<float>(j) / last);
            m_mesh.SetColor(j, color);
            m_mesh.SetColor(count + j, color);
        }
        m_mesh.UploadColors();
        m_changeColor = false;
    }
}

bool EffectBandTracerBuilder::Kill() {
    if (!m_isAlive) return false;
    m_mesh.Minimize();
    m_mesh.SetEnabled(false);
    m_historyCount = 0;
    m_isAlive = false;
    return true;
}

// The curved line.

bool EffectCurvedLineBuilder::Construct(const EffectRenderers& effectRenderer, int divideCount) {
    // A divide count of 0 or more keeps the divisor m_divideCount + 1, used by the setters and
    // Update, at 1 or above.
    if (effectRenderer.empty() || divideCount < 0) return false;
    m_divideCount = divideCount;
    m_points.assign(static_cast<size_t>(VertexCount()), Vector3(0));
    return m_primLine.Construct(effectRenderer, 1, VertexCount());
}

void EffectCurvedLineBuilder::SetWidth(float startWidth, float endWidth) {
    const float last = static_cast<float>(m_divideCount + 1);
    for (int i = 0; i < VertexCount(); ++i) {
        m_primLine.SetWidth(0, i, Lerp(startWidth, endWidth, static_cast<float>(i) / last));
    }
}

void EffectCurvedLineBuilder::SetColor(const Color& startColor, const Color& endColor) {
    const float last = static_cast<float>(m_divideCount + 1);
    for (int i = 0; i < VertexCount(); ++i) {
        m_primLine.SetColor(0, i, Lerp(startColor, endColor, static_cast<float>(i) / last));
    }
}

void EffectCurvedLineBuilder::SetUV(const UVRect& uvRect) {
    const float last = static_cast<float>(m_divideCount + 1);
    for (int i = 0; i < VertexCount(); ++i) {
        m_primLine.SetUV(0, i, {uvRect.calcX() + static_cast<float>(i) / last * uvRect.calcWidth(), uvRect.calcY()});
        m_primLine.SetVWidth(0, i, uvRect.calcHeight());
    }
}

bool EffectCurvedLineBuilder::Request() {
    // A living line refuses a second request, unlike the tracers, which are extended by it.
    if (m_isAlive || !m_primLine.IsConstructed()) return false;
    m_isHide = false;
    m_isAlive = true;
    m_primLine.SetEnabled(true);
    return true;
}

void EffectCurvedLineBuilder::Update() {
    if (!m_isAlive || m_isHide || !m_controlPointTransform) return;
    const auto& points = *m_controlPointTransform;
    const int count = static_cast<int>(points.size());
    if (count < 2 || !points[0] || !points[1]) return;
    // One missing control point skips the whole update; the line stays alive with the shape it
    // last had.
    if (std::ranges::any_of(points, [](const Ref<SceneObject>& point) { return !point; })) return;
    const auto at = [&](int i) { return points[i]->Position(); };
    const Vector3 first = at(0), last = at(count - 1);
    // The spline needs a neighbour beyond each end. It is placed along the end point's own forward
    // axis, at the distance to the next control point times the curve scale, so turning an end
    // point bends the curve near it.
    const Vector3 start = first + points[0]->Rotation() * Vector3(0, 0, 1) * glm::length(first - at(1)) * m_curveScale;
    const Vector3 end =
        last + points[count - 1]->Rotation() * Vector3(0, 0, 1) * glm::length(last - at(count - 2)) * m_curveScale;
    // Indices outside the points fall on these two extra neighbours, however far past the end they
    // lie.
    const auto control = [&](int i) { return i < 0 ? start : i >= count ? end : at(i); };
    const float span = static_cast<float>(m_divideCount + 1);
    for (int i = 0; i < VertexCount(); ++i) {
        const float t = static_cast<float>(i) / span;
        const Vector3 straight = Lerp(first, last, t);
        Vector3 point = straight;
        if (m_straightRate < 1) {
            // The whole part picks the segment and the rest is the rate within it. With 3 points,
            // t of 0.75 gives u of 1.5, halfway between points 1 and 2. At t of 1, s is the last
            // point with a rate of 0, and both points after it resolve to the end neighbour.
            const float u = static_cast<float>(count - 1) * t;
            const int s = static_cast<int>(u);
            const Vector3 curve = MathFunc::CatmullRom(control(s - 1), control(s), control(s + 1), control(s + 2),
                                                       u - static_cast<float>(s));
            point = m_straightRate <= 0 ? curve : Lerp(curve, straight, m_straightRate);
        }
        m_points[i] = point;
        m_primLine.SetPos(0, i, point);
    }
    m_primLine.Update();
}

bool EffectCurvedLineBuilder::Kill() {
    if (!m_isAlive) return false;
    m_primLine.Minimize();
    m_primLine.SetEnabled(false);
    m_isAlive = false;
    return true;
}

void EffectCurvedLineBuilder::Hide() {
    if (!m_isAlive || m_isHide) return;
    // Only the mesh is switched off. The line stays alive, Update skips it, and the first Update
    // after Show computes its shape from the current control points.
    m_primLine.SetEnabled(false);
    m_isHide = true;
}

void EffectCurvedLineBuilder::Show() {
    if (!m_isAlive || !m_isHide) return;
    m_primLine.SetEnabled(true);
    m_isHide = false;
}

// The effect objects.

void EffectLineTracer::StepBuilder() {
    // The rule is passed on at each step, so changes to it reach a living trail; the position must
    // be set before Update, which records it.
    m_builder.SetEraseSpeed(m_rule->eraseSpeed);
    m_builder.SetWidth(m_rule->width);
    m_builder.SetTipColor(m_rule->tipColor);
    m_builder.SetLastColor(m_rule->lastColor);
    m_builder.SetUV(m_rule->UV);
    m_builder.SetLocatorPos(Locator().Position());
    m_builder.Update();
}

void EffectBandTracer::Update() {
    // Requests come first, so a band started here is also stepped in the same frame. Once neither
    // condition holds, the living band is still stepped and shrinks away by itself.
    if (m_isAutoResume || IsActive()) Request();
    if (IsAlive()) StepBuilder();
}

void EffectBandTracer::StepBuilder() {
    m_builder.SetEraseSpeed(m_rule->eraseSpeed);
    m_builder.SetTipColor(m_rule->tipColor);
    m_builder.SetLastColor(m_rule->lastColor);
    m_builder.SetUV(m_rule->UV);
    // Locator 0 leads the top edge and locator 1 the bottom edge.
    m_builder.SetLocatorPos(Locator(0).Position(), Locator(1).Position());
    m_builder.Update();
}

Ref<SceneObject> EffectCurvedLine::GetLocator(int id) const {
    return id >= 0 && id < GetLocatorCount() ? m_transLocator[id] : nullptr;
}

bool EffectCurvedLine::ConstructBuilder(const EffectRenderers& renderers) {
    if (!m_builder.Construct(renderers, m_divideCount)) return false;
    m_builder.SetControlPointTransform(m_transLocator);
    return true;
}

bool EffectCurvedLine::Request() {
    // The builder is asked last, so a living or broken effect never starts it.
    if (IsAlive() || IsBroken() || !m_builder.Request()) return false;
    // Width, colour and UV are handed over once a request, while StepBuilder passes the straight
    // rate at each step.
    m_builder.SetWidth(m_width);
    m_builder.SetColor(m_startColor, m_endColor);
    if (m_uvRect) m_builder.SetUV(*m_uvRect);
    m_isAlive = true;
    return true;
}

void EffectCurvedLine::StepBuilder() {
    m_builder.SetStraightRate(m_straightRate);
    m_builder.Update();
}

}  // namespace tw

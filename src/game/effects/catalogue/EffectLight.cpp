/*
 * Builds three kinds of procedural mesh and animates them by rewriting their vertices, each in a
 * builder that an effect component drives. Construct reserves the mesh and writes its indices,
 * Request starts or feeds the effect, Update redraws it, and Kill shuts the mesh off and readies
 * the builder for another request. The spot light lives by the balance of requests against fading,
 * the shadow rewrites just what its change flags name, and the gloss keeps a fixed pool of bands
 * in one mesh. The spot light and shadow components hand over their locator's pose before Update,
 * which draws from the last pose given.
 */
#include "game/effects/catalogue/EffectLight.h"

#include <cmath>
#include <numbers>

namespace tw {
namespace {

/// The shadow shrinks as its object rises to one and a half sizes above the ground.
constexpr float kShadowRise = 1.5F;
/// The corners of a square, in vertex order, and its two triangles.
constexpr float kCornerX[4] = {-1, 1, -1, 1};
constexpr float kCornerZ[4] = {-1, -1, 1, 1};
// Both triangles wind the same way. The gloss uses this pattern too, so its corners must come in
// the same order.
constexpr int kSquare[6] = {0, 2, 1, 1, 2, 3};

}  // namespace

DEFINE_COMPONENT(EffectSpotLight) {
    SETTINGS(m_initParam, m_rule);
}
DEFINE_COMPONENT(EffectBlobShadow) {
    SETTINGS(m_size, m_color, m_UV);
}
DEFINE_COMPONENT(EffectCommon_BoardGross) {
    SETTINGS(m_grossCount, m_rule);
}

// The spot light.

bool EffectSpotLightBuilder::Construct(const EffectRenderers& effectRenderer, const InitParam& initParam) {
    // Each plane is a strip of two rows with m_divideCount + 2 columns. Two planes with one
    // division have 3 columns, so they need 12 vertices and 24 indices; the second plane's rows
    // start at vertices 6 and 9 and its indices at 12.
    if (effectRenderer.empty() || initParam.m_overlapCount < 1 || initParam.m_divideCount < 0) return false;
    m_overlapCount = initParam.m_overlapCount;
    m_divideCount = initParam.m_divideCount;
    const int columns = m_divideCount + 2;
    if (!m_mesh.Reserve(effectRenderer, 2 * columns * m_overlapCount, 6 * (m_divideCount + 1) * m_overlapCount)) {
        return false;
    }
    for (int j = 0; j < m_overlapCount; ++j) {
        const int row0 = 2 * columns * j, row1 = row0 + columns;
        for (int k = 0; k <= m_divideCount; ++k) {
            const int at = 6 * (k + j * (m_divideCount + 1));
            const int order[6] = {row0 + k, row0 + k + 1, row1 + k, row1 + k, row0 + k + 1, row1 + k + 1};
            for (int n = 0; n < 6; ++n) m_mesh.SetIndex(at + n, order[n]);
        }
    }
    m_mesh.UploadIndices();
    return true;
}

bool EffectSpotLightBuilder::Request() {
    if (!m_rule || !m_mesh.IsReserved()) return false;
    // The UVs are written just when the light starts from dark, so a new uvRect in the rule shows
    // at the next start.
    if (!m_isAlive) {
        const UVRect& uv = m_rule->uvRect ? *m_rule->uvRect : *UVRect::zero();
        const int columns = m_divideCount + 2;
        for (int j = 0; j < m_overlapCount; ++j) {
            for (int l = 0; l < columns; ++l) {
                const float u =
                    uv.calcU() + static_cast<float>(l) / static_cast<float>(m_divideCount + 1) * uv.calcUSize();
                m_mesh.SetUV(2 * columns * j + l, {u, uv.calcV()});
                m_mesh.SetUV(2 * columns * j + columns + l, {u, uv.calcV() + uv.calcVSize()});
            }
        }
        m_mesh.UploadUVs();
        m_mesh.SetEnabled(true);
    }
    // Update takes one step off after drawing, so a request in each frame nets one step up. With a
    // step of 0.1 the light is drawn at 0.2, 0.3 and so on; once at 1 it falls to 0.9 after the
    // draw and is lifted back to 1 before the next.
    m_alphaRate = std::min(1.0F, m_alphaRate + 2 * EffectHelper::GetRateDelta(m_rule->fadeSpeed));
    m_isAlive = true;
    return true;
}

void EffectSpotLightBuilder::Update() {
    if (!m_isAlive) return;
    const Rule& rule = *m_rule;
    const Quaternion turn = Euler(m_rot);
    m_colorChangeRate -= EffectHelper::GetRateDelta(rule.colorChangeSpeed);
    const int colours = static_cast<int>(rule.color.size());
    // The rate runs from 1 down to 0 during one change of colour. Adding 1 instead of setting 1
    // keeps the overshoot: -0.1 becomes 0.9. It starts at 0, so the first update already begins a
    // change. A random pick may land on the same colour, which then holds for that change.
    if (m_colorChangeRate <= 0) {
        m_colorIDOld = m_colorID;
        const int next = rule.colorChangeIsRandom ? Helper::GetIRandom() : m_colorID + 1;
        m_colorID = colours > 0 ? next % colours : 0;
        m_colorChangeRate += 1;
    }
    // Eases in and out: rate 1 gives 0, the old colour, 0.5 gives an even mix, and 0 gives 1, the
    // new colour.
    const float blend = (std::cos(m_colorChangeRate * std::numbers::pi_v<float>) + 1) * 0.5F;
    const Color colour =
        colours > 0 ? Lerp(rule.color[m_colorIDOld % colours], rule.color[m_colorID], blend) : Color::Clear();
    const int columns = m_divideCount + 2;
    // Half a turn is enough because a plane reaches out to both sides of the axis: three planes
    // stand at 0, 60 and 120 degrees.
    for (int j = 0; j < m_overlapCount; ++j) {
        // The planes stand evenly round the beam's axis.
        const Quaternion plane =
            turn * AngleAxis(static_cast<float>(j) / static_cast<float>(m_overlapCount) * 180, {0, 0, 1});
        for (int l = 0; l < columns; ++l) {
            const float s = static_cast<float>(l) / static_cast<float>(m_divideCount + 1);
            const float w = Lerp(rule.rootWidth, rule.topWidth, s);
            // The light keeps its full alpha over the near half of the beam and fades to nothing
            // at the far end: s = 0.75 gives 0.5. This is worked out per column, so without inner
            // divisions the fade runs evenly from root to end.
            const Color faded = colour.WithAlpha(colour.a * m_alphaRate * std::min(1.0F, 2 * (1 - s)));
            const int top = 2 * columns * j + l, bottom = top + columns;
            m_mesh.SetVertex(top, m_pos + plane * Vector3(w, 0, s * rule.length));
            m_mesh.SetVertex(bottom, m_pos + plane * Vector3(-w, 0, s * rule.length));
            m_mesh.SetColor(top, faded);
            m_mesh.SetColor(bottom, faded);
        }
    }
    m_mesh.UploadVertices();
    m_mesh.UploadColors();
    m_alphaRate -= EffectHelper::GetRateDelta(rule.fadeSpeed);
    // Once the requests stop, the light fades a step per update and ends itself here.
    if (m_alphaRate <= 0) Kill();
}

bool EffectSpotLightBuilder::Kill() {
    if (!m_isAlive) return false;
    m_mesh.Minimize();
    m_mesh.SetEnabled(false);
    m_alphaRate = 0;
    m_isAlive = false;
    return true;
}

// The blob shadow.

bool EffectBlobShadowBuilder::Construct(const EffectRenderers& effectRenderer) {
    if (!m_mesh.Reserve(effectRenderer, 4, 6)) return false;
    for (int n = 0; n < 6; ++n) m_mesh.SetIndex(n, kSquare[n]);
    m_mesh.UploadIndices();
    // All flags are raised so that the first Update writes the whole mesh, even if no setter was
    // called.
    m_changeVertices = m_changeUV = m_changeColor = true;
    return true;
}

bool EffectBlobShadowBuilder::Request() {
    if (m_isAlive || !m_mesh.IsReserved()) return false;
    m_isHide = false;
    m_scale = 0;
    m_mesh.SetEnabled(true);
    m_isAlive = true;
    return true;
}

// The setters only raise flags, so a shadow that doesn't change costs no upload.
void EffectBlobShadowBuilder::SetPos(const Vector3& pos) {
    if (pos == m_pos) return;
    m_pos = pos;
    m_changeVertices = true;
}

void EffectBlobShadowBuilder::SetSize(float size) {
    if (size == m_size) return;
    m_size = size;
    m_changeVertices = true;
}

void EffectBlobShadowBuilder::SetGroundHeight(float height) {
    if (height == m_height) return;
    m_height = height;
    m_changeVertices = m_changeColor = true;
}

void EffectBlobShadowBuilder::Update() {
    // Changes made while hidden stay flagged and are drawn after Show.
    if (!m_isAlive || m_isHide) return;
    if (m_changeVertices) {
        // The rise is the height above the ground in units of 1.5 sizes. A shadow of size 2 whose
        // object is 1.5 up has rise 0.5 and scale 0.5; an object below the ground counts as on it.
        const float rise = (m_pos.y - m_height) / (m_size * kShadowRise);
        const float scale = rise < 0 ? 1 : std::clamp(1 - rise, 0.0F, 1.0F);
        // The alpha depends on the scale, so the vertices must be handled before the colours for
        // both to change in the same frame.
        if (scale != m_scale) m_changeColor = true;
        m_scale = scale;
        // Even at scale 0 a quarter of the width remains, and half of the alpha below. Size 2 at
        // scale 0.5 gives a half width of 0.625 and 0.75 of the alpha.
        const float half = (0.75F * scale + 0.25F) * m_size * 0.5F;
        for (int k = 0; k < 4; ++k) {
            m_mesh.SetVertex(k, {m_pos.x + kCornerX[k] * half, m_height, m_pos.z + kCornerZ[k] * half});
        }
        m_mesh.UploadVertices();
        m_changeVertices = false;
    }
    if (m_changeColor) {
        const Color colour = m_color.WithAlpha((0.5F * m_scale + 0.5F) * m_color.a);
        for (int k = 0; k < 4; ++k) m_mesh.SetColor(k, colour);
        m_mesh.UploadColors();
        m_changeColor = false;
    }
    if (m_changeUV) {
        const float u = m_UV.calcU(), v = m_UV.calcV(), w = m_UV.calcUSize(), h = m_UV.calcVSize();
        m_mesh.SetUV(0, {u, v});
        m_mesh.SetUV(1, {u + w, v});
        m_mesh.SetUV(2, {u, v + h});
        m_mesh.SetUV(3, {u + w, v + h});
        m_mesh.UploadUVs();
        m_changeUV = false;
    }
}

// Hiding collapses the square to a point but leaves the builder alive, so Request still returns
// false; Show is the way back.
void EffectBlobShadowBuilder::Hide() {
    if (!m_isAlive || m_isHide) return;
    for (int k = 0; k < 4; ++k) {
        m_mesh.SetVertex(k, Vector3(0));
        m_mesh.SetColor(k, Color::Clear());
    }
    m_mesh.UploadVertices();
    m_mesh.UploadColors();
    m_isHide = true;
}

void EffectBlobShadowBuilder::Show() {
    if (!m_isAlive || !m_isHide) return;
    m_changeVertices = m_changeColor = true;
    m_isHide = false;
}

bool EffectBlobShadowBuilder::Kill() {
    if (!m_isAlive) return false;
    m_mesh.Minimize();
    m_mesh.SetEnabled(false);
    // The mesh no longer holds the square, so the next life must write it again even if position
    // and colour are unchanged.
    m_changeVertices = m_changeColor = true;
    m_isAlive = false;
    return true;
}

// The board gloss.

bool EffectCommon_BoardGrossBuilder::Construct(const EffectRenderers& effectRenderer, int grossCount) {
    if (effectRenderer.empty() || grossCount < 1) return false;
    if (!m_mesh.Reserve(effectRenderer, 8 * grossCount, 12 * grossCount)) return false;
    // A band is two squares of four vertices, one on each side of its middle line. The middle
    // corners are stored twice so that each square can use the same index pattern.
    for (int j = 0; j < 2 * grossCount; ++j) {
        for (int n = 0; n < 6; ++n) m_mesh.SetIndex(6 * j + n, 4 * j + kSquare[n]);
    }
    m_mesh.UploadIndices();
    m_param.assign(static_cast<size_t>(grossCount), {});
    return true;
}

bool EffectCommon_BoardGrossBuilder::Request() {
    if (!m_rule || m_param.empty()) return false;
    const Rule& rule = *m_rule;
    // A band starts only if the draw succeeds and a slot is free, meaning its lifeSpanRate is not
    // above 0. Otherwise the request still returns true and the running bands go on.
    if (rule.birthRate >= Helper::GetFRandom(0, 1)) {
        const auto free = std::ranges::find_if(m_param, [](const Param& p) { return p.lifeSpanRate <= 0; });
        if (free != m_param.end()) {
            Param& param = *free;
            const int base = 8 * static_cast<int>(free - m_param.begin());
            param.grossWidthLevel = std::clamp(EffectRandom::Draw(rule.grossWidthLevel), 0.0F, 1.0F);
            param.slopeAngleLevel = std::clamp(EffectRandom::Draw(rule.slopeAngleLevel), 0.0F, 1.0F);
            param.lifeSpanSec = EffectRandom::Draw(rule.lifeSpanSec);
            param.lifeSpanRate = 1;
            param.color = EffectRandom::Pick(rule.color);
            const UVRect& uv = *EffectRandom::Pick(rule.uvRect);
            const float x = uv.calcX(), y = uv.calcY(), w = uv.calcWidth(), h = uv.calcHeight();
            const Vector2 coords[8] = {{x, y},         {x + w, y},         {x, y + h / 2}, {x + w, y + h / 2},
                                       {x, y + h / 2}, {x + w, y + h / 2}, {x, y + h},     {x + w, y + h}};
            for (int k = 0; k < 8; ++k) m_mesh.SetUV(base + k, coords[k]);
        }
    }
    m_mesh.UploadUVs();
    m_mesh.SetEnabled(true);
    m_isAlive = true;
    return true;
}

void EffectCommon_BoardGrossBuilder::Clip(float k, float e, float width, float height, Vector2& start, Vector2& end) {
    // A level edge would divide by its slope; it runs straight across the board at its height.
    if (k == 0) {
        const float y = std::clamp(e, 0.0F, height);
        start = {0, y};
        end = {width, y};
        return;
    }
    // For a falling line, the start is on the left or top side and the end on the right or bottom
    // side. With k = -0.5 and e = 3 on a board of 4 by 2, the line runs from (2, 2) to (4, 1). A
    // line wholly off the board shrinks to a single corner, so a band outside has no area.
    const float y0 = std::max(e, 0.0F);
    start = y0 > height ? Vector2(std::min(width, (height - e) / k), height) : Vector2(0, y0);
    const float yW = e + k * width;
    end = yW < 0 ? Vector2(std::clamp(-e / k, 0.0F, width), 0) : Vector2(width, std::min(height, yW));
}

void EffectCommon_BoardGrossBuilder::Update() {
    if (!m_isAlive) return;
    // StepBands counts a band in the frame in which it ends, so the kill comes one update later.
    if (StepBands() == 0) Kill();
}

int EffectCommon_BoardGrossBuilder::StepBands() {
    const Rule& rule = *m_rule;
    const float W = rule.width, H = rule.height;
    const Quaternion turn = Euler(m_rot);
    const Vector3 middle(W / 2, H / 2, 0);
    // Bands are laid out with the board's lower left corner at the origin; taking off the middle
    // makes m_pos the centre and the pivot of the turn.
    const auto world = [&](const Vector2& p) { return m_pos + turn * (Vector3(p, 0) - middle); };
    int running = 0;
    for (size_t j = 0; j < m_param.size(); ++j) {
        Param& param = m_param[j];
        if (!(param.lifeSpanRate > 0)) continue;
        ++running;
        const int base = 8 * static_cast<int>(j);
        const float rate = param.lifeSpanRate;
        const Color colour = param.color.GetReverseLerp(rate);
        const float thickness = param.grossWidthLevel * H * 0.25F;
        const float k = -(H / W) * param.slopeAngleLevel;
        // The leading edge starts at the lower left corner, and the distance is just enough for
        // the trailing edge to reach the upper right one. With W = 4, H = 2 and both levels 1,
        // thickness is 0.5 and k is -0.5, so leading runs from 0 to 4.5 and trailing ends at 4,
        // where its line meets the right side at height 2.
        const float leading = (1 - rate) * (thickness + H - k * W);
        const float trailing = leading - thickness;
        Vector2 p1, p2, q1, q2;
        Clip(k, leading, W, H, p1, p2);
        Clip(k, trailing, W, H, q1, q2);
        const Vector2 corners[8] = {p1, p2, (p1 + q1) / 2.0F, (p2 + q2) / 2.0F, (p1 + q1) / 2.0F, (p2 + q2) / 2.0F,
                                    q1, q2};
        for (int n = 0; n < 8; ++n) {
            m_mesh.SetVertex(base + n, world(corners[n]));
            m_mesh.SetColor(base + n, colour);
        }
        param.lifeSpanRate -= EffectHelper::GetRateDelta(param.lifeSpanSec);
        if (param.lifeSpanRate < 0) {
            // Collapses the band that was just written, before the upload below, so that its last
            // shape doesn't stay on the board.
            for (int n = 0; n < 8; ++n) m_mesh.SetVertex(base + n, Vector3(0));
            OnBandEnded(static_cast<int>(j));
        }
    }
    m_mesh.UploadVertices();
    m_mesh.UploadColors();
    return running;
}

bool EffectCommon_BoardGrossBuilder::Kill() {
    if (!m_isAlive) return false;
    m_mesh.Minimize();
    m_mesh.SetEnabled(false);
    // Frees every slot without calling OnBandEnded, so bands cut short are not reported.
    for (Param& param : m_param) param.lifeSpanRate = 0;
    m_isAlive = false;
    return true;
}

// The effect objects.

void EffectSpotLight::StepBuilder() {
    m_builder.SetPos(Locator().Position());
    m_builder.SetRot(EulerOf(Locator()));
    m_builder.Update();
}

void EffectSpotLight::ValidateBuilder(std::vector<std::string>& problems) const {
    // Returns at once because the checks below read the rule. Writing them as !(x > 0) also
    // catches NaN.
    if (!m_rule) return (void)problems.emplace_back("m_rule is missing");
    if (m_rule->color.empty()) problems.emplace_back("m_rule needs a colour");
    if (!(m_rule->fadeSpeed > 0) || !(m_rule->colorChangeSpeed > 0)) {
        problems.emplace_back("m_rule.fadeSpeed and m_rule.colorChangeSpeed must be above 0");
    }
}

bool EffectBlobShadow::Request() {
    // The builder refuses while alive, so colour and UVs are taken at the start of a life only.
    // SetColor raises no flag, but the colour flag is still up from Construct or Kill.
    if (IsBroken() || !m_builder.Request()) return false;
    m_builder.SetColor(m_color);
    if (m_UV) m_builder.SetUV(*m_UV);
    m_isAlive = true;
    return true;
}

void EffectBlobShadow::StepBuilder() {
    // The size is passed on in each step, so a change to it shows during play.
    m_builder.SetSize(m_size);
    m_builder.SetPos(Locator().Position());
    m_builder.Update();
}

// Adds a line for each problem found. Request picks from both lists and StepBands divides by the
// width, so a gloss must pass these checks before it plays.
void ValidateBoardGloss(const EffectCommon_BoardGrossBuilder::Rule* rule, int grossCount,
                        std::vector<std::string>& problems) {
    if (!rule) return (void)problems.emplace_back("m_rule is missing");
    if (rule->uvRect.empty() || rule->color.empty()) problems.emplace_back("m_rule needs a uvRect and a colour");
    if (!(rule->width > 0) || !(rule->height > 0)) problems.emplace_back("the board needs a width and a height");
    if (grossCount < 1) problems.emplace_back("m_grossCount must be at least 1");
}

}  // namespace tw

/*
 * Flies and tumbles flat pieces by writing their corners straight into renderer slices. Construct
 * must succeed first: it lays down the index pattern once, and from then on piece i owns a fixed
 * run of vertices. Birth draws the motion and the picture, Step writes places and colours from the
 * slot and then advances it, and AfterStep sends both to the renderers. Pictures change only at
 * birth, so they are sent apart, in AfterBirths.
 */
#include "game/effects/runtime/EffectEasyParticle_Confetti_Builder.h"

#include "base/Number.h"
#include "game/core/Helper.h"

namespace tw {
namespace {

constexpr float kHalfTurn = 180;
/// The shade runs from 0.6 to 1 with the tilt about x and y.
constexpr float kShadeFloor = 0.8f;
constexpr float kShadeSpan = 0.2f;

// The remainder keeps the sign of the angle, so each term lies between -179 and 179 and the sum
// may darken or brighten: 90 and 45 give 135 / 360 * 0.2 + 0.8 = 0.875, and -90 twice gives 0.7.
float ShadeOf(const Vector3& rot) {
    const int x = Truncate(rot.x) % 180;
    const int y = Truncate(rot.y) % 180;
    return static_cast<float>(x + y) / 360 * kShadeSpan + kShadeFloor;
}

}  // namespace

const EffectEasyParticle_Confetti_Builder::Shape EffectEasyParticle_Confetti_Builder::kQuad{
    4, {{{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}}, {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}, {0, 2, 1, 1, 2, 3}, 6};
// The fourth corner and the last three indices are padding that the two counts of 3 keep out of
// the loops.
const EffectEasyParticle_Confetti_Builder::Shape EffectEasyParticle_Confetti_Builder::kTriangle{
    3, {{{1, 1}, {-1, 1}, {0, -1}, {0, 0}}}, {{{0, 0}, {1, 0}, {0.5f, 1}, {0, 0}}}, {0, 2, 1, 0, 0, 0}, 3};

bool EffectEasyParticle_Confetti_Builder::Construct(const EffectRenderers& effectRenderer, const InitParam& initParam) {
    const int count = std::max(initParam.m_particleCount, 0);
    if (!m_slices.Reserve(effectRenderer, m_shape.corners * count, m_shape.indices * count)) return false;
    for (int i = 0; i < count; ++i) {
        // In the quad kit, piece 2 owns indices 12 to 17 and fills them with 8, 10, 9, 9, 10, 11.
        for (int k = 0; k < m_shape.indices; ++k) {
            m_slices.SetIndex(m_shape.indices * i + k, m_shape.corners * i + m_shape.triangles[k]);
        }
    }
    for (const auto& buffer : m_slices.Buffers()) buffer->UpdateTriIndices();
    return Allocate(count);
}

void EffectEasyParticle_Confetti_Builder::Birth(int i) {
    Param& slot = m_param[i];
    const float pitch = Helper::GetFRandom(m_rule->birthAngle.min, m_rule->birthAngle.max);
    const float roll = Helper::GetFRandom(-kHalfTurn, kHalfTurn);
    const Vector3 direction =
        Euler(m_rot) * (AngleAxis(roll, {0, 0, 1}) * (AngleAxis(pitch, {1, 0, 0}) * Vector3(0, 0, 1)));
    slot.pos = direction * m_rule->birthRadius.GetRandom() * m_rule->birthRadiusScale + m_pos;
    slot.velocity = direction * m_rule->velocty.GetRandom();
    slot.gravity = m_rule->gravity.GetRandom();
    slot.accelerationRate = m_rule->accelerationRate.GetRandom();
    const float x = Helper::GetFRandom(-kHalfTurn, kHalfTurn);
    const float y = Helper::GetFRandom(-kHalfTurn, kHalfTurn);
    const float z = Helper::GetFRandom(-kHalfTurn, kHalfTurn);
    slot.rot = {x, y, z};
    // The drawn speed, shared out at random among the three angles.
    const float speed = m_rule->rotSpeed ? m_rule->rotSpeed->GetRandom() : 0;
    slot.rotVelocity = EasyParticle::RandomDirection() * speed;

    const UVRect& uv = *m_rule->UV[EasyParticle::RandomIndex(m_rule->UV.size())];
    const Vector2 corner(uv.calcX(), uv.calcY());
    const Vector2 size(uv.calcWidth(), uv.calcHeight());
    for (int k = 0; k < m_shape.corners; ++k)
        m_slices.SetUV(m_shape.corners * i + k, corner + m_shape.picture[k] * size);
}

void EffectEasyParticle_Confetti_Builder::AfterBirths() {
    m_slices.Send(PrimBuilder::Change::UVs);
    m_slices.SetEnabled(true);
}

void EffectEasyParticle_Confetti_Builder::Park(int i) {
    // All corners in one point leave triangles without area, so a parked piece shows nothing
    // although its indices stay in the buffer.
    for (int k = 0; k < m_shape.corners; ++k) m_slices.SetVertex(m_shape.corners * i + k, Vector3(0));
}

void EffectEasyParticle_Confetti_Builder::Step(int i, float t) {
    Param& slot = m_param[i];
    Color color = EasyParticle::ColorOf(*m_rule, slot) * m_colorScale;
    color.a *= EasyParticle::Fade(slot.lifeSpanRate, EasyParticle::kFadeOutTenth);
    color.a *= EasyParticle::Blink(slot);
    const float shade = ShadeOf(slot.rot);
    // Only the colour is darkened; the alpha already carries fade and blink.
    const Color shaded{color.r * shade, color.g * shade, color.b * shade, color.a};

    const Quaternion rotation = Euler(slot.rot);
    const Vector2 half(EasyParticle::WidthOf(slot) * 0.5f, EasyParticle::HeightOf(slot) * 0.5f);
    for (int k = 0; k < m_shape.corners; ++k) {
        const int at = m_shape.corners * i + k;
        m_slices.SetVertex(at, rotation * Vector3(m_shape.place[k] * half, 0) + slot.pos);
        m_slices.SetColor(at, shaded);
    }

    const Vector3 old = slot.pos;
    slot.pos += slot.velocity * t;
    // The place has already used the old velocity, and gravity is taken after the growth: with t
    // 0.5, a rate of 1 and gravity 10, a y velocity of 4 moves the piece by 2 and becomes 4 * 1.5
    // - 5 = 1.
    slot.velocity *= 1 + t * slot.accelerationRate;
    slot.velocity.y -= t * slot.gravity;
    slot.rot += slot.rotVelocity * t;
    if (m_rule->controler) m_rule->controler(old, slot);
}

bool EffectEasyParticle_Confetti_Builder::AfterStep(int living) {
    if (living == 0) return false;
    m_slices.Send(PrimBuilder::Change::Vertices);
    m_slices.Send(PrimBuilder::Change::Colors);
    return true;
}

void EffectEasyParticle_Confetti_Builder::Collapse() {
    for (const auto& buffer : m_slices.Buffers()) {
        buffer->Minimize();
        buffer->SetEnabled(false);
    }
}

}  // namespace tw

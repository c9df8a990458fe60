/*
 * Draws a volley of icicles as one quad mesh and sheds smoke and sparkles from two particle pools
 * that the whole volley shares. The builder's first Request goes through Summon, which fixes each
 * path, colour and UV; Update then rewrites the vertices from two rates, one for growth and one
 * for flight. A growth rate above zero marks a summoned volley, so the same Request then means
 * launch. The component turns activations into these requests and ends once the builder has killed
 * itself.
 */
#include "game/effects/composite/EffectEnemy_Lich_Icicle.h"

#include "game/core/Helper.h"
#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/EffectMeshRenderer.h"
#include "game/effects/runtime/EffectPrimBase.h"

namespace tw {
namespace {

/// The rule that both particle kinds start from.
void ParticleRule(EffectEasyParticleRule& rule, float birthRate, bool blinks) {
    rule.birthRate = birthRate;
    rule.birthAngle = {-180, 180};
    rule.rotSpeed = RangeF{0, 0};
    rule.gravity = {0, 0};
    rule.accelerationRate = {0, 0};
    rule.lifeSpanSec = {0.4f, 0.6f};
    rule.isBlink = blinks;
    rule.blinkSpanSec = {0.15f, 0.3f};
}

/// Sizes of `unit`, born within `reach`, flying out by half a unit over the longest life.
void SizeParticles(EffectEasyParticleRule& rule, float unit, float reach, float longestLife) {
    rule.birthRadius = {0, reach};
    // Birth and death share one range, so the size range does not shift with age: a unit of 2
    // gives 0.8 to 1.2 at both ends.
    rule.birthWidth = rule.deadWidth = rule.birthHeight = rule.deadHeight = {0.4f * unit, 0.6f * unit};
    rule.velocty = {0, 0.5f * unit * longestLife};
}

}  // namespace

bool EffectEnemy_Lich_Icicle_Builder::Construct(const EffectRenderers& effectRendererIcicle,
                                                const EffectRenderers& effectRendererParticle, int dartsCount,
                                                int overlapCount, int smokeCount, int brightCount) {
    if (effectRendererIcicle.empty() || effectRendererParticle.empty()) return false;
    m_dartsCount = std::max(dartsCount, 0);
    m_overlapCount = std::max(overlapCount, 0);
    m_param.assign(m_dartsCount, Param{});
    // Each icicle owns a block of neighbouring quads, its planes first and its plate last: 5
    // icicles with 2 planes each reserve 5 * 3 = 15.
    if (m_dartsCount > 0 && !m_mesh.Reserve(effectRendererIcicle, m_dartsCount * QuadsPerIcicle())) return false;

    const float darts = static_cast<float>(m_dartsCount);
    // Update requests the pool once for each icicle, so the rate is divided by their number too: 5
    // icicles and 10 particles give 0.02.
    ParticleRule(*m_smokeRule, 1 / darts / static_cast<float>(smokeCount), false);
    EasyParticle::InitParam pool;
    pool.m_particleCount = smokeCount;
    m_smoke.Construct(effectRendererParticle, pool);
    m_smoke.SetRule(m_smokeRule);
    ParticleRule(*m_brightRule, 1 / darts / static_cast<float>(brightCount), true);
    pool.m_particleCount = brightCount;
    m_bright.Construct(effectRendererParticle, pool);
    m_bright.SetRule(m_brightRule);
    return true;
}

bool EffectEnemy_Lich_Icicle_Builder::Request() {
    // A volley in flight can't be summoned anew or relaunched until Kill has cleared the departure
    // flag.
    if (!m_rule || (m_isAlive && m_isDeparture)) return false;
    if (m_fadeRate > 0) {
        // The launch: the paths of the summon hold, and the icicles are at full size at once.
        m_isDeparture = true;
        m_fadeRate = 1;
    } else {
        Summon();
    }
    m_mesh.SetEnabled(true);
    m_isAlive = true;
    return true;
}

void EffectEnemy_Lich_Icicle_Builder::Summon() {
    const Rule& rule = *m_rule;
    // Only the yaw is kept, so the gathering place stays upright even when the target lies far
    // above or below the start.
    const float yaw = ToEuler(LookRotation(m_endPos - m_startPos)).y;
    const Quaternion heading = Euler({0, yaw, 0});
    const int quads = QuadsPerIcicle();
    for (int j = 0; j < m_dartsCount; ++j) {
        // Below 2π and taken as degrees: the icicles gather in a narrow fan to the right of the heading.
        const float theta = Helper::GetDegreeRandom();
        const Vector3 v = Euler({0, 0, theta}) * Vector3(1, 0, 0);
        Param& icicle = m_param[j];
        icicle.startPos = m_startPos + heading * Vector3(v.x * rule.birthWidthRange, v.y * rule.birthHeightRange, 0);
        icicle.endPos = m_endPos;
        // The flight is a straight line, so this one rotation holds until arrival. It is taken for
        // each icicle because their starts differ while the end is shared.
        icicle.quat = LookRotation(icicle.endPos - icicle.startPos);
        for (int k = 0; k < m_overlapCount; ++k) {
            m_mesh.SetQuadColor(j * quads + k, rule.color);
            m_mesh.SetQuadUV(j * quads + k, *rule.uv, true);
        }
        // The plate takes the last quad of the block: with 2 planes, icicle 1 has quads 3 to 5 and
        // its plate is quad 5. Update must use the same layout.
        m_mesh.SetQuadColor(j * quads + m_overlapCount, rule.partitionColor);
        m_mesh.SetQuadUV(j * quads + m_overlapCount, *rule.partitionUV);
    }
    m_mesh.Push(PrimBuilder::Change::Colors);
    m_mesh.Push(PrimBuilder::Change::UVs);

    const float longestLife = m_smokeRule->lifeSpanSec.max;
    const float reach = rule.brightSize + rule.width;
    SizeParticles(*m_smokeRule, rule.smokeSize, reach, longestLife);
    m_smokeRule->color = rule.smokeColor;
    m_smokeRule->UV = rule.smokeUVRect;
    SizeParticles(*m_brightRule, rule.brightSize, reach, longestLife);
    m_brightRule->color = rule.brightColor;
    m_brightRule->UV = rule.brightUVRect;
    // The flight rate stays at 1, the start of the path, until a launch lets Update count it down.
    m_lifeSpanRate = 1;
}

void EffectEnemy_Lich_Icicle_Builder::Update() {
    if (!m_isAlive) return;
    const Rule& rule = *m_rule;
    // The first step above zero also makes IsReady true, so from here on a request launches
    // instead of summoning.
    m_fadeRate = std::min(1.0f, m_fadeRate + EffectHelper::GetRateDelta(rule.fadeSpeed));
    const float w = rule.width * m_fadeRate, l = rule.length * m_fadeRate, p = w * rule.partitionScale;
    // Each plane reaches to both sides of the axis, so half a turn holds the whole star: 2 planes
    // stand at 0 and 90 degrees, 3 at 0, 60 and 120. With no planes the division is skipped and
    // only the plate is drawn.
    const float step = m_overlapCount > 0 ? 180.0f / static_cast<float>(m_overlapCount) : 0;
    const std::array<Vector3, 4> plane{Vector3(0, w, l), Vector3(0, w, 0), Vector3(0, -w, l), Vector3(0, -w, 0)};
    const std::array<Vector3, 4> plate{Vector3(p, p, 0), Vector3(-p, p, 0), Vector3(p, -p, 0), Vector3(-p, -p, 0)};
    const int quads = QuadsPerIcicle();
    // Squaring makes the flight speed up: with half the time left t is 0.75, a quarter of the way
    // flown; with a quarter left it is 0.4375, over half the way.
    const float t = 1 - (1 - m_lifeSpanRate) * (1 - m_lifeSpanRate);
    for (int j = 0; j < m_dartsCount; ++j) {
        const Param& icicle = m_param[j];
        const Vector3 pos = Lerp(icicle.endPos, icicle.startPos, t);
        // An icicle that has arrived is folded away and sheds nothing more, while the builder
        // lives on for the particles still in the air.
        if (m_lifeSpanRate <= 0) {
            for (int q = 0; q < quads; ++q) m_mesh.CollapseQuad(j * quads + q);
            continue;
        }
        // The pools are shared, so the position has to be set right before each request, or
        // particles would be born at the previous icicle.
        m_smoke.SetPos(pos);
        m_smoke.Request();
        m_bright.SetPos(pos);
        m_bright.Request();
        for (int k = 0; k < m_overlapCount; ++k) {
            // The spin about the icicle's own axis is applied first and the turn towards the
            // target second; swapped, the planes would no longer cross along the flight.
            const Quaternion r = icicle.quat * Euler({0, 0, step * static_cast<float>(k)});
            m_mesh.SetQuad(j * quads + k,
                           {r * plane[0] + pos, r * plane[1] + pos, r * plane[2] + pos, r * plane[3] + pos});
        }
        // The plate sits a third of the current length ahead of the icicle's position, so it moves
        // forward as the icicle grows.
        const Vector3 o = icicle.quat * Vector3(0, 0, 1) * l / 3.0f;
        const Quaternion& r = icicle.quat;
        m_mesh.SetQuad(j * quads + m_overlapCount, {r * plate[0] + o + pos, r * plate[1] + o + pos,
                                                    r * plate[2] + o + pos, r * plate[3] + o + pos});
    }
    m_mesh.Push(PrimBuilder::Change::Vertices);
    // Counted down after the drawing, so the first frame of the flight still shows the icicles at
    // their start. Without a launch the volley waits with no time limit.
    if (m_isDeparture) m_lifeSpanRate = std::max(0.0f, m_lifeSpanRate - EffectHelper::GetRateDelta(rule.lifeSpanSec));
    m_smoke.Update();
    m_bright.Update();
    const int live = (m_lifeSpanRate > 0 ? 1 : 0) + (m_smoke.IsAlive() ? 1 : 0) + (m_bright.IsAlive() ? 1 : 0);
    if (live == 0) Kill();
}

bool EffectEnemy_Lich_Icicle_Builder::Kill() {
    if (!m_isAlive) return false;
    m_lifeSpanRate = 0;
    // Zero growth makes the next request a summon again.
    m_fadeRate = 0;
    m_isDeparture = false;
    m_mesh.Minimize();
    m_mesh.SetEnabled(false);
    m_smoke.Kill();
    m_bright.Kill();
    m_isAlive = false;
    return true;
}

void EffectEnemy_Lich_Icicle_Builder::Dest() {
    m_mesh.Dest();
    m_smoke.Dest();
    m_bright.Dest();
}

DEFINE_COMPONENT(EffectEnemy_Lich_Icicle) {
    SETTINGS(m_materialIcicle, m_materialParticle, m_dartsCount, m_overlapCount, m_smokeCount, m_brightCount, m_rule);
}

void EffectEnemy_Lich_Icicle::Update() {
    // Every activation, and an auto-resume once, gives exactly one request.
    if (m_isAutoResume || IsActive()) {
        m_isAutoResume = false;
        m_isActive = false;
        Request();
    }
    if (!IsAlive()) return;
    StepBuilder();
    if (!m_builder.IsAlive()) KillRequest();
}

bool EffectEnemy_Lich_Icicle::Request() {
    // A live volley whose growth is still zero would be summoned a second time by the builder, so
    // the request is refused here.
    if (IsBroken() || (!m_builder.IsReady() && m_isAlive)) return false;
    // Posing before a launch does no harm to the paths: the builder copied both points into each
    // icicle at the summon, so locators that moved since don't bend the flight.
    Pose();
    m_builder.Request();
    m_isAlive = true;
    return true;
}

bool EffectEnemy_Lich_Icicle::ConstructBuilder(const EffectRenderers&) {
    const RendererSets sets = FindRendererSets(m_materialIcicle, m_materialParticle);
    // The icicles draw in the decal set, smoke and sparkles both in the additive one; the
    // renderers passed in are not used.
    if (!sets.complete() ||
        !m_builder.Construct(sets.decal, sets.additive, m_dartsCount, m_overlapCount, m_smokeCount, m_brightCount)) {
        return false;
    }
    m_builder.SetRule(m_rule);
    return true;
}

void EffectEnemy_Lich_Icicle::Pose() {
    m_builder.SetStartPos(LocatorPos(0));
    m_builder.SetEndPos(LocatorPos(1));
}

void EffectEnemy_Lich_Icicle::ValidateBuilder(std::vector<std::string>& problems) const {
    ValidateMaterials(m_materialIcicle, problems);
    ValidateMaterials(m_materialParticle, problems);
    // Written as a negated comparison, the check also catches NaN. The overlap count is left
    // unchecked because zero is valid and leaves the plates alone.
    if (!m_rule) {
        problems.emplace_back("m_rule is missing");
    } else if (!(m_rule->lifeSpanSec > 0) || !(m_rule->fadeSpeed > 0)) {
        problems.emplace_back("m_rule.lifeSpanSec and m_rule.fadeSpeed must be above 0");
    }
    if (m_dartsCount < 1 || m_smokeCount < 1 || m_brightCount < 1) {
        problems.emplace_back("an icicle, a smoke and a sparkle at least");
    }
}

}  // namespace tw

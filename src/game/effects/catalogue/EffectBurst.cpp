/*
 * Turns tuning rules into puffs and coins: Construct sizes the pools, SetRule and SetPos feed
 * them, and Request starts the elements. The base burst fills a mesh of its own, four vertices a
 * puff, and ages each puff's rate from 1 down to 0; when the last one ends, Kill frees the builder
 * for another request. The grenade runs two such bursts on rules it rewrites from its own at each
 * request. The splash hands its coins to a confetti particle builder that calls back into
 * Bounding. The effect objects at the end check the templates and choose renderers.
 */
#include "game/effects/catalogue/EffectBurst.h"

#include <cmath>

#include "game/effects/runtime/EffectPrimBase.h"

namespace tw {
namespace {

/// A puff fades in over the first twentieth of its life and out over its last third.
constexpr float kFadeInStart = 0.95F;
constexpr float kFadeOutShare = 3;
/// The corners of a puff in the camera's plane, in vertex order, and its two triangles.
constexpr float kCornerX[4] = {-1, 1, -1, 1};
constexpr float kCornerY[4] = {1, 1, -1, -1};
constexpr int kSquare[6] = {0, 2, 1, 1, 2, 3};
/// The smoke of a grenade stands a quarter of its radius above the blast.
constexpr float kSmokeRise = 0.25F;

}  // namespace

DEFINE_COMPONENT(EffectBaseBurst) {
    SETTINGS(m_initParam, m_rule);
}
DEFINE_COMPONENT(EffectGrenadeBurst) {
    SETTINGS(m_effectRendererDecal, m_effectRendererDecalAdd, m_materialDecal, m_materialDecalAdd, m_rule);
}
DEFINE_COMPONENT(EffectSplashOut) {
    SETTINGS(m_coinCount, m_rule);
}

// The base burst.

bool EffectBaseBurstBuilder::Construct(const EffectRenderers& effectRenderer, const InitParam& initParam) {
    if (effectRenderer.empty() || initParam.m_smokeCount < 1) return false;
    const int count = initParam.m_smokeCount;
    if (!m_mesh.Reserve(effectRenderer, 4 * count, 6 * count)) return false;
    for (int i = 0; i < count; ++i) {
        // Puff i owns vertices 4i to 4i + 3, so puff 1 gets the indices 4, 6, 5, 5, 6, 7. This
        // layout never changes afterwards, which is why the indices are uploaded only here.
        for (int n = 0; n < 6; ++n) m_mesh.SetIndex(6 * i + n, 4 * i + kSquare[n]);
    }
    m_mesh.UploadIndices();
    m_smokeCount = count;
    m_effectRenderer = effectRenderer;
    m_param.assign(static_cast<size_t>(count), {});
    return true;
}

// Refills the whole pool from the rule. Radius and life are drawn once and shared by the burst,
// while sizes, gravity, colour and picture are drawn for each puff. The rule's colour and UV lists
// must not be empty, since Pick takes a modulo of their length.
bool EffectBaseBurstBuilder::Request() {
    if (m_isAlive || !m_rule || m_param.empty()) return false;
    const Rule& rule = *m_rule;
    const float radius = EffectRandom::Draw(rule.baseRadius);
    const float life = EffectRandom::Draw(rule.lifeSpanSec);
    float angle = Helper::GetFRandom(0, 360);
    for (int i = 0; i < m_smokeCount; ++i) {
        Param& param = m_param[i];
        if (param.lifeSpanRate > 0) continue;
        param.birthSmokeSize = EffectRandom::Draw(rule.birthSmokeSize);
        param.deadSmokeSize = EffectRandom::Draw(rule.deadSmokeSize);
        const float u = Helper::GetFRandom(0, 1);
        const Vector3 direction = AngleAxis(angle, {0, 0, 1}) * Vector3(0, 1, 0);
        // Cubing u crowds the puffs towards the rim, and half the final size is taken off so that
        // large puffs reach less far. With radius 2, u 0.5 and final size 1 the distance is 2 *
        // 0.875 - 0.5 = 1.25. The floor of 0 keeps a puff larger than its throw from landing on
        // the opposite side.
        param.deadPos = direction * std::max(0.0F, radius * (1 - u * u * u) - 0.5F * param.deadSmokeSize);
        param.gravity = EffectRandom::Draw(rule.gravity);
        param.gravitySpeed = 0;
        param.lifeSpanRate = 1;
        param.lifeSpanSec = life * Helper::GetFRandom(0.9F, 1.1F);
        param.color = EffectRandom::Pick(rule.color);
        const UVRect& uv = *EffectRandom::Pick(rule.UV);
        const float x = uv.calcX(), y = uv.calcY(), w = uv.calcWidth(), h = uv.calcHeight();
        m_mesh.SetUV(4 * i, {x, y});
        m_mesh.SetUV(4 * i + 1, {x + w, y});
        m_mesh.SetUV(4 * i + 2, {x, y + h});
        m_mesh.SetUV(4 * i + 3, {x + w, y + h});
        // The puffs of a burst spread evenly round the centre; only the direction matters past a full turn.
        angle += 360 / static_cast<float>(m_smokeCount);
        if (angle > 360) angle -= 720;
    }
    m_mesh.UploadUVs();
    m_mesh.SetEnabled(true);
    m_isAlive = true;
    return true;
}

void EffectBaseBurstBuilder::Update() {
    if (!m_isAlive) return;
    // The frame's share of a life of one second, so the gravity below builds up at the same pace
    // whatever a puff's own life is.
    const float t = EffectHelper::GetRateDelta(1);
    Matrix4 frame;
    // Without a camera the burst waits, its lives held, for one.
    if (!FlatFrame(m_center, frame)) return;
    const bool anyAlive = AgeElements(
        m_param, m_smokeCount,
        [&](int i) {
            // The mesh goes on drawing while other puffs live, so an ended puff is shrunk to a
            // single point and made transparent.
            for (int k = 0; k < 4; ++k) {
                m_mesh.SetVertex(4 * i + k, Vector3(0));
                m_mesh.SetColor(4 * i + k, Color::Clear());
            }
        },
        [&](int i, Param& param, float) {
            const float rate = param.lifeSpanRate;
            const Color colour = param.color.GetReverseLerp(rate);
            // The rate counts down, so birth is at 1. At 0.975 the alpha is 0.025 / 0.05 = 0.5, at
            // 0.5 the clamp holds it at 1, and at 0.2 it has dropped to 0.6.
            const float alpha =
                rate > kFadeInStart ? (1 - rate) / (1 - kFadeInStart) : std::clamp(kFadeOutShare * rate, 0.0F, 1.0F);
            const float s = Lerp(param.deadSmokeSize, param.birthSmokeSize, rate);
            const float rate2 = rate * rate;
            // Most of the way is covered early: at half its life a puff is already at 1 - 0.0625 =
            // 0.9375 of its distance.
            const Vector3 offset = param.deadPos * (1 - rate2 * rate2);
            for (int k = 0; k < 4; ++k) {
                const Vector3 corner(kCornerX[k] * s, kCornerY[k] * s, 0);
                m_mesh.SetVertex(4 * i + k, PlacePoint(frame, corner + offset));
                m_mesh.SetColor(4 * i + k, colour.WithAlpha(alpha));
            }
            // Gravity gathers a frame at a time.
            param.gravitySpeed += t * param.gravity;
            // This moves the target rather than the puff, along the camera's up axis, and shows
            // from the next frame on. Early in life the offset's small factor hides most of it.
            param.deadPos.y -= param.gravitySpeed;
        });
    m_mesh.UploadVertices();
    m_mesh.UploadColors();
    if (!anyAlive) Kill();
}

// Clearing the rates matters when a burst is cut short, because Request passes over any puff whose
// rate is still above 0.
bool EffectBaseBurstBuilder::Kill() {
    if (!m_isAlive) return false;
    for (Param& param : m_param) param.lifeSpanRate = 0;
    m_mesh.Minimize();
    m_mesh.SetEnabled(false);
    m_isAlive = false;
    return true;
}

// The grenade.

bool EffectGrenadeBurstBuilder::Construct(const EffectRenderers& decal, const EffectRenderers& decalAdd) {
    if (decal.empty() || decalAdd.empty()) return false;
    // The parts get rules made here, not the template's, so Request can overwrite them without
    // touching shared tuning.
    m_burstRule = std::make_shared<EffectBaseBurstBuilder::Rule>();
    m_smokeRule = std::make_shared<EffectBaseBurstBuilder::Rule>();
    return m_burst.Construct(decalAdd, EffectBaseBurstBuilder::InitParam(MAX_BURSTUNIT_COUNT)) &&
           m_smoke.Construct(decal, EffectBaseBurstBuilder::InitParam(MAX_SMOKEUNIT_COUNT));
}

// Derives both parts' rules anew each time, so a changed radius or life takes effect at the next
// blast. Ranges with equal ends pin a value that the base burst would otherwise draw.
bool EffectGrenadeBurstBuilder::Request() {
    if (m_isAlive || !m_rule || !m_burstRule) return false;
    const float r = m_rule->radius, life = m_rule->lifeSpanSec;
    EffectBaseBurstBuilder::Rule& burst = *m_burstRule;
    burst.baseRadius = {r, r};
    // Sizes scatter by a fifth either way: with radius 2 a puff is born at 0.64 to 0.96 and ends
    // at 1.28 to 1.92.
    burst.birthSmokeSize = {r * 0.4F * 0.8F, r * 0.4F * 1.2F};
    burst.deadSmokeSize = {r * 0.8F * 0.8F, r * 0.8F * 1.2F};
    burst.gravity = {0, 0};
    burst.lifeSpanSec = {life, life};
    burst.color = m_rule->burstColor;
    burst.UV = m_rule->burstUV;
    EffectBaseBurstBuilder::Rule& smoke = *m_smokeRule;
    // The smoke is thrown half as far again as the bright burst and lasts half as long again, so
    // it remains after the flash has gone.
    smoke.baseRadius = {r * 1.5F, r * 1.5F};
    smoke.birthSmokeSize = {r * 0.5F * 0.8F, r * 0.5F * 1.2F};
    smoke.deadSmokeSize = {r * 0.8F, r * 1.2F};
    // Up to slightly negative: the smoke rises.
    smoke.gravity = {0, -0.025F * r * life};
    smoke.lifeSpanSec = {life * 1.5F, life * 1.5F};
    smoke.color = m_rule->smokeColor;
    smoke.UV = m_rule->smokeUV;
    m_burst.SetRule(m_burstRule);
    m_burst.SetPos(m_pos);
    m_burst.Request();
    m_smoke.SetRule(m_smokeRule);
    m_smoke.SetPos(m_pos + Vector3(0, kSmokeRise * r, 0));
    m_smoke.Request();
    m_isAlive = true;
    return true;
}

// The splash of coins.

bool EffectSplashOutBuilder::Construct(const EffectRenderers& effectRenderer, int coinCount) {
    if (effectRenderer.empty() || coinCount < 1) return false;
    m_coinCount = coinCount;
    auto rule = std::make_shared<EffectEasyParticleConfettiRule>();
    rule->birthRate = 0;
    rule->birthRadiusScale = Vector3(1);
    rule->birthAngle = {-180, 180};
    rule->rotSpeed = RangeF{-480, 480};
    rule->isBlink = false;
    // Request writes entry 0 of both lists, so each must hold exactly this one entry from the
    // start.
    rule->color.assign(1, ColorSet{});
    rule->UV.assign(1, std::make_shared<UVRect>());
    // The builder lives as long as its particles, which call it back; it is never copied.
    rule->controler = [this](Vector3 oldPos, EffectEasyParticleConfettiParam& param) { Bounding(oldPos, param); };
    m_particleRule = rule;
    if (!m_particle.Construct(effectRenderer, EasyParticle::InitParam{.m_particleCount = coinCount})) return false;
    m_particle.SetRule(m_particleRule);
    return true;
}

bool EffectSplashOutBuilder::Request() {
    if (!m_rule || !m_particleRule) return false;
    const Rule& rule = *m_rule;
    EffectEasyParticleConfettiRule& particles = *m_particleRule;
    // Launch settings are rewritten only when the splash starts from rest; a request made while it
    // is alive adds coins under the earlier ones. The birth count below, and the ground height and
    // rebound in Bounding, are read from the rule each time.
    if (!m_isAlive) {
        particles.birthRadius = {0, rule.birthRadius};
        particles.birthWidth = particles.deadWidth = {rule.coinSize * 0.8F, rule.coinSize * 1.2F};
        particles.birthHeight = particles.deadHeight = {rule.coinSize * 0.8F, rule.coinSize * 1.2F};
        particles.velocty = {0 * rule.velocity, rule.velocity};
        particles.gravity = {rule.gravity, rule.gravity};
        particles.accelerationRate = {rule.accelerationRate, rule.accelerationRate};
        particles.rotSpeed = RangeF{-rule.rotVelocity, rule.rotVelocity};
        particles.lifeSpanSec = {rule.lifeSpanSec * 0.8F, rule.lifeSpanSec * 1.2F};
        particles.color[0] = rule.coinColor;
        particles.UV[0] = rule.coinUVRect ? rule.coinUVRect : std::make_shared<UVRect>();
    }
    // A little over the share, so that the truncation of the share times the pool never loses a coin.
    particles.birthRate = static_cast<float>(rule.birthCount) / static_cast<float>(m_coinCount) * 1.01F;
    m_particle.SetPos(m_pos);
    m_particle.Request();
    m_isAlive = true;
    return true;
}

void EffectSplashOutBuilder::Bounding(Vector3 oldPos, EffectEasyParticleConfettiParam& param) const {
    const float ground = m_rule->groundHeight;
    // Only a crossing within this step counts. A coin set exactly on the ground passes the first
    // test next time and can bounce again, while one that starts below it just keeps falling.
    if (oldPos.y < ground || param.pos.y >= ground) return;
    param.pos.y = ground;
    // A coin falling at 4 with a rebound rate of 0.5 leaves upward at 2.
    param.velocity.y = std::abs(param.velocity.y) * m_rule->reboundRate;
    param.rotVelocity = -param.rotVelocity;
}

// The effect objects.

void EffectBaseBurst::ValidateBuilder(std::vector<std::string>& problems) const {
    // Returns at once because the checks after it read through the rule.
    if (!m_rule) return (void)problems.emplace_back("m_rule is missing");
    if (m_rule->UV.empty() || m_rule->color.empty()) problems.emplace_back("m_rule needs a UV and a colour");
    // A range may be written with either end larger, so the smaller of the two is what must be
    // above 0.
    if (!(std::min(m_rule->lifeSpanSec.min, m_rule->lifeSpanSec.max) > 0)) {
        problems.emplace_back("m_rule.lifeSpanSec must lie above 0");
    }
    if (m_initParam.m_smokeCount < 1) problems.emplace_back("m_initParam.m_smokeCount must be at least 1");
}

bool EffectGrenadeBurst::ConstructBuilder(const EffectRenderers&) {
    const EffectRenderers own = FindRendererComponents();
    EffectRenderers decal, decalAdd;
    if (!own.empty()) {
        decal = {own[0]};
        // With a single renderer of its own, the smoke and the bright burst share it.
        decalAdd = {own.size() > 1 ? own[1] : own[0]};
    } else {
        decal = GetRenderers(m_materialDecal);
        decalAdd = GetRenderers(m_materialDecalAdd);
    }
    return ConstructWithRule(m_builder, m_rule, decal, decalAdd);
}

void EffectGrenadeBurst::DestBuilder() {
    RenderersDestroy(m_effectRendererDecal);
    RenderersDestroy(m_effectRendererDecalAdd);
    m_builder.Dest();
}

void EffectGrenadeBurst::ValidateBuilder(std::vector<std::string>& problems) const {
    ValidateMaterials(m_materialDecal, problems);
    ValidateMaterials(m_materialDecalAdd, problems);
    if (!m_rule) return (void)problems.emplace_back("m_rule is missing");
    const Rule& rule = *m_rule;
    // Request copies these lists into the parts' rules, where every puff picks an entry from each.
    if (rule.burstColor.empty() || rule.burstUV.empty() || rule.smokeColor.empty() || rule.smokeUV.empty()) {
        problems.emplace_back("m_rule needs colours and UVs for the burst and the smoke");
    }
    // Written as a negation so that a NaN life is reported too.
    if (!(rule.lifeSpanSec > 0)) problems.emplace_back("m_rule.lifeSpanSec must be above 0");
}

// A missing coin picture is no problem here, since Request puts a default UVRect in its place.
void EffectSplashOut::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!m_rule) return (void)problems.emplace_back("m_rule is missing");
    if (!(m_rule->lifeSpanSec > 0)) problems.emplace_back("m_rule.lifeSpanSec must be above 0");
    if (m_coinCount < 1) problems.emplace_back("m_coinCount must be at least 1");
}

}  // namespace tw

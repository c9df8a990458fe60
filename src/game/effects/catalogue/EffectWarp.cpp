/*
 * Construct sizes the buffers and creates the shared rules and paths once, and the first Request
 * of a life fills them from the template's rule. The warp's Update redraws its rings from
 * m_alphaRate, which requests raise and updates lower, so the column stands only while requests
 * keep coming; it kills itself once that rate is 0 and its sparkles are dead. The healing has no
 * rings and only feeds two particle builders. Both effects share the helix paths and sparkle
 * settings, scaled by radius and height.
 */
#include "game/effects/catalogue/EffectWarp.h"

#include "engine/Time.h"

namespace tw {
namespace {

constexpr int kPathPoints = 8;
/// The rings' corners in their plane, in vertex order, and their triangles.
constexpr float kWarpCornerX[4] = {1, -1, 1, -1};
constexpr float kWarpCornerZ[4] = {1, 1, -1, -1};
constexpr int kRing[6] = {0, 2, 1, 2, 1, 3};
/// The breath between 95 and 105 % of the full size, and how near to it the size counts as full.
constexpr float kBreathLow = 0.95F;
constexpr float kBreathHigh = 1.05F;
// An absolute length, not a share: at radius 1 the rings count as full from 0.99 to 1.01, while at
// radius 0.1 the whole breath, 0.095 to 0.105, does.
constexpr float kFullSizeTolerance = 0.01F;

/// A rule for sparkles that spiral up along the paths, filled in at the first request.
std::shared_ptr<EffectEasyParticlePathRule> SparkleRule(int count) {
    auto rule = std::make_shared<EffectEasyParticlePathRule>();
    rule->birthRate = 1 / static_cast<float>(count);
    rule->birthRadiusScale = Vector3(1);
    rule->rotSpeed = RangeF{0, 0};
    rule->isBlink = true;
    rule->blinkSpanSec = {0.2F, 0.3F};
    return rule;
}

/// One turn of a helix for each path, spread evenly in phase, climbing to 1.5 times the height.
void Helices(PathPoints& paths, float radius, float height) {
    const int count = static_cast<int>(paths.size());
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < kPathPoints; ++j) {
            // With two paths the second starts at 180 degrees, and its point 2 lies at 270 degrees
            // and 0.375 heights. The last point, 7, is 315 degrees past the start and 1.3125
            // heights up.
            const float turn =
                static_cast<float>(i) / static_cast<float>(count) * 360 + static_cast<float>(j) / kPathPoints * 360;
            paths[i].point[j] = AngleAxis(turn, {0, 1, 0}) * Vector3(1.25F * radius, 0, 0) +
                                Vector3(0, 1.5F * height * static_cast<float>(j) / kPathPoints, 0);
        }
    }
}

// Sizes follow the radius: radius 2 gives a birth radius of up to 1 and sides of 0.2 to 0.3. The
// rule is changed in place, and neither Request calls SetRule again.
void FillSparkles(EffectEasyParticlePathRule& rule, float radius, const std::vector<ColorSet>& color,
                  const std::vector<std::shared_ptr<UVRect>>& uv) {
    rule.birthRadius = rule.deadRadius = {0, 0.5F * radius};
    rule.birthWidth = rule.deadWidth = rule.birthHeight = rule.deadHeight = {0.1F * radius, 0.15F * radius};
    rule.lifeSpanSec = {0.4F, 0.6F};
    rule.color = color;
    rule.UV = uv;
}

// Each path gets all its points here because Helices writes them by index and never resizes.
std::shared_ptr<PathPoints> MakePaths(int count) {
    auto paths = std::make_shared<PathPoints>(static_cast<size_t>(std::max(count, 1)));
    for (PathPoint& path : *paths) path.point.assign(kPathPoints, Vector3(0));
    return paths;
}

}  // namespace

DEFINE_COMPONENT(EffectWarp) {
    SETTINGS(m_ringCount, m_particleCount, m_pathCount, m_rule);
}
DEFINE_COMPONENT(EffectHealing) {
    SETTINGS(m_particleCount, m_brightCount, m_pathCount, m_rule);
}

// The warp.

bool EffectWarpBuilder::Construct(const EffectRenderers& effectRenderer, int ringCount, int particleCount,
                                  int pathCount) {
    if (effectRenderer.empty() || ringCount < 1 || particleCount < 1 || pathCount < 1) return false;
    if (!m_mesh.Reserve(effectRenderer, 4 * ringCount, 6 * ringCount)) return false;
    for (int r = 0; r < ringCount; ++r) {
        // Ring 1 takes vertices 4 to 7, and its triangles are 4, 6, 5 and 6, 5, 7.
        for (int n = 0; n < 6; ++n) m_mesh.SetIndex(6 * r + n, 4 * r + kRing[n]);
    }
    m_mesh.UploadIndices();
    m_ringCount = ringCount;
    m_particlePath = MakePaths(pathCount);
    m_particleRule = SparkleRule(particleCount);
    if (!m_particle.Construct(effectRenderer, {.m_particleCount = particleCount})) return false;
    m_particle.SetRule(m_particleRule);
    m_particle.SetPath(m_particlePath);
    return true;
}

bool EffectWarpBuilder::Request() {
    if (!m_rule || !m_mesh.IsReserved()) return false;
    const Rule& rule = *m_rule;
    // Only a request that starts a life does this. The rings read radius and height from the rule
    // in each Update, but the paths and sparkles keep the values set here until the effect has
    // died and is requested again.
    if (!m_isAlive) {
        const UVRect& uv = rule.ringUVRect ? *rule.ringUVRect : *UVRect::zero();
        const float x = uv.calcX(), y = uv.calcY(), w = uv.calcWidth(), h = uv.calcHeight();
        for (int r = 0; r < m_ringCount; ++r) {
            m_mesh.SetUV(4 * r, {x, y});
            m_mesh.SetUV(4 * r + 1, {x + w, y});
            m_mesh.SetUV(4 * r + 2, {x, y + h});
            m_mesh.SetUV(4 * r + 3, {x + w, y + h});
        }
        m_mesh.UploadUVs();
        m_mesh.SetEnabled(true);
        Helices(*m_particlePath, rule.radius, rule.height);
        FillSparkles(*m_particleRule, rule.radius, rule.particleColor, rule.particleUVRect);
    }
    m_particle.SetOffset(m_pos);
    m_particle.Request();
    m_isAlive = true;
    // Twice the step that Update takes off, so a request each frame gains one step net. With
    // fadeSpeed 0.5 and frames of 0.02 s this adds 0.08, Update removes 0.04, and the column is
    // full after about half a second.
    m_alphaRate = std::min(1.0F, m_alphaRate + 2 * Time::Delta() / rule.fadeSpeed);
    return true;
}

bool EffectWarpBuilder::Update() {
    if (!m_isAlive) return false;
    const Rule& rule = *m_rule;
    // A triangle wave over 0 to 2: m_blinkRate 0.5 and 1.5 both give 0.5, the middle of the
    // breath, where the scale is 1.
    const float t = m_blinkRate <= 1 ? m_blinkRate : 2 - m_blinkRate;
    const float half = rule.radius * m_alphaRate * Lerp(kBreathLow, kBreathHigh, t);
    // The colour leads the size: at rate 0.25 it has half its alpha, and from 0.5 on all of it.
    const Color colour = rule.ringColor.WithAlpha(rule.ringColor.a * std::min(1.0F, 2 * m_alphaRate));
    for (int r = 0; r < m_ringCount; ++r) {
        // The lowest ring is already one step up: three rings over a height of 3 lie at 1, 2 and
        // 3.
        const Vector3 centre =
            m_pos + Vector3(0, static_cast<float>(r + 1) / static_cast<float>(m_ringCount) * rule.height, 0);
        for (int k = 0; k < 4; ++k) {
            m_mesh.SetVertex(4 * r + k, centre + Vector3(kWarpCornerX[k] * half, 0, kWarpCornerZ[k] * half));
            m_mesh.SetColor(4 * r + k, colour);
        }
    }
    m_mesh.UploadVertices();
    m_mesh.UploadColors();
    // Taken before the rates move on, so the answer fits the rings just drawn, even if Kill
    // follows below.
    const bool full = std::abs(half - rule.radius) <= kFullSizeTolerance;
    m_particle.Update();
    const float dt = Time::Delta();
    m_alphaRate = std::max(0.0F, m_alphaRate - dt / rule.fadeSpeed);
    m_blinkRate += dt / rule.blinkSpeed;
    if (m_blinkRate > 2) m_blinkRate -= 2;
    if (m_alphaRate <= 0 && !m_particle.IsAlive()) Kill();
    return full;
}

bool EffectWarpBuilder::Kill() {
    if (!m_isAlive) return false;
    // The next life grows from nothing, but m_blinkRate is kept, so the breath goes on from where
    // it stopped.
    m_alphaRate = 0;
    m_mesh.Minimize();
    m_mesh.SetEnabled(false);
    m_particle.Kill();
    m_isAlive = false;
    return true;
}

void EffectWarpBuilder::Dest() {
    m_mesh.Dest();
    m_particle.Dest();
}

// The healing.

bool EffectHealingBuilder::Construct(const EffectRenderers& effectRenderer, int particleCount, int brightCount,
                                     int brightPathCount) {
    if (effectRenderer.empty() || particleCount < 1 || brightCount < 1 || brightPathCount < 1) return false;
    auto disc = std::make_shared<EffectEasyParticleRule>();
    disc->birthRate = 1 / static_cast<float>(particleCount);
    // The particles start on a flat disc.
    disc->birthRadiusScale = Vector3(1, 0, 1);
    disc->birthAngle = {-180, 180};
    // Velocity and acceleration stay at 0, which leaves the movement to the gravity that Request
    // sets from the height.
    disc->velocty = {0, 0};
    disc->rotSpeed = RangeF{0, 0};
    disc->accelerationRate = {0, 0};
    disc->lifeSpanSec = {0.8F, 1.2F};
    disc->isBlink = false;
    m_particleRule = disc;
    if (!m_particle.Construct(effectRenderer, {.m_particleCount = particleCount})) return false;
    m_particle.SetRule(m_particleRule);
    m_brightPath = MakePaths(brightPathCount);
    m_brightRule = SparkleRule(brightCount);
    if (!m_bright.Construct(effectRenderer, {.m_particleCount = brightCount})) return false;
    m_bright.SetRule(m_brightRule);
    m_bright.SetPath(m_brightPath);
    return true;
}

bool EffectHealingBuilder::Request() {
    if (!m_rule || !m_particleRule) return false;
    const Rule& rule = *m_rule;
    if (!m_isAlive) {
        const float r = rule.radius, h = rule.height;
        EffectEasyParticleRule& disc = *m_particleRule;
        disc.birthRadius = {0, r};
        // From flat to tall: at radius 1 a particle is born 0.1 to 0.125 wide and 0.05 to 0.0625
        // high, and ends a quarter as wide and eight times as high.
        disc.birthWidth = {0.1F * r, 0.125F * r};
        disc.deadWidth = {0.025F * r, 0.03125F * r};
        disc.birthHeight = {0.05F * r, 0.0625F * r};
        disc.deadHeight = {0.4F * r, 0.5F * r};
        disc.gravity = {-1.2F * h, -1.8F * h};
        disc.color = rule.particleColor;
        disc.UV = rule.particleUVRect;
        Helices(*m_brightPath, r, h);
        FillSparkles(*m_brightRule, r, rule.brightColor, rule.brightUVRect);
    }
    m_particle.SetPos(m_pos);
    m_particle.Request();
    m_bright.SetOffset(m_pos);
    m_bright.Request();
    m_isAlive = true;
    return true;
}

// The effect objects.

void EffectWarpBuilder::Validate(const Rule* rule, int ringCount, int particleCount, int pathCount,
                                 std::vector<std::string>& problems) {
    if (!rule) return (void)problems.emplace_back("m_rule is missing");
    if (rule->particleColor.empty() || rule->particleUVRect.empty()) {
        problems.emplace_back("m_rule needs a particle colour and a particle UV");
    }
    // Both divide the frame time. As a negated comparison the test also catches NaN.
    if (!(rule->fadeSpeed > 0) || !(rule->blinkSpeed > 0)) {
        problems.emplace_back("m_rule.fadeSpeed and m_rule.blinkSpeed must be above 0");
    }
    if (ringCount < 1 || particleCount < 1 || pathCount < 1) problems.emplace_back("the counts must be 1 or more");
}

void EffectWarp::ValidateBuilder(std::vector<std::string>& problems) const {
    EffectWarpBuilder::Validate(m_rule.get(), m_ringCount, m_particleCount, m_pathCount, problems);
}

void EffectHealing::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!m_rule) return (void)problems.emplace_back("m_rule is missing");
    if (m_rule->particleColor.empty() || m_rule->particleUVRect.empty() || m_rule->brightColor.empty() ||
        m_rule->brightUVRect.empty()) {
        problems.emplace_back("m_rule needs colours and UVs for its particles and its brights");
    }
    if (m_particleCount < 1 || m_brightCount < 1 || m_pathCount < 1) {
        problems.emplace_back("the counts must be 1 or more");
    }
}

}  // namespace tw

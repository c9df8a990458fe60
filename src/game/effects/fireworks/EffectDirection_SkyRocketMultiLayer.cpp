/*
 * Fires a burst as a set of rings, each with its own particle pool and its own particle rule.
 * Construct fixes the number of rings and gives their rules a common setup; Request then derives
 * sizes, speeds and gravity from the burst rule and starts the rings together. Update drives them
 * until none is alive, and then ends the burst through Kill, after which another Request can
 * succeed.
 */
#include "game/effects/fireworks/EffectDirection_SkyRocketMultiLayer.h"

#include "game/effects/fireworks/EffectDirection_SkyRocketTail.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {
namespace {

/// The particles of layer i when the template names none.
int DefaultParticles(int i) {
    return 8 + 4 * i;
}

}  // namespace

void EffectDirection_SkyRocketMultiLayer_Builder::Rule::Validate(int layerCount,
                                                                 std::vector<std::string>& problems) const {
    if (colorScale.empty()) problems.emplace_back("a burst rule needs a colour scale");
    if (std::ssize(layerOption) < layerCount) {
        problems.push_back(fmt::format("a burst rule needs a layer option for each of its {} layers", layerCount));
    }
    // Looks at every option, even those beyond the layer count, but stops at the first bad one so
    // that the message appears once.
    for (const LayerOption& option : layerOption) {
        if (option.color.empty() || option.uvRect.empty()) {
            problems.emplace_back("every layer option needs colours and pictures");
            break;
        }
    }
}

bool EffectDirection_SkyRocketMultiLayer_Builder::Construct(const EffectRenderers& effectRenderer,
                                                            InitParam& initParam) {
    if (effectRenderer.empty()) return false;
    initParam.m_layerCount = std::max(initParam.m_layerCount, 1);
    const int layers = initParam.m_layerCount;
    std::vector<int>& counts =
        initParam.m_particleCount ? *initParam.m_particleCount : initParam.m_particleCount.emplace();
    // Only the missing tail is filled in: {10} with three layers becomes {10, 12, 16}. Entries
    // beyond the layer count stay in the list unused.
    for (int i = std::ssize(counts); i < layers; ++i) counts.push_back(DefaultParticles(i));
    for (int i = 0; i < layers; ++i) counts[i] = std::max(counts[i], 1);

    m_layers.clear();
    for (int i = 0; i < layers; ++i) {
        auto& ring = *m_layers.emplace_back(std::make_unique<Ring>());
        EffectEasyParticleRule& rule = *ring.rule;
        rule.birthRate = 1;
        rule.birthRadius = RangeF::zero;
        rule.birthRadiusScale = Vector3(1);
        rule.birthAngle = {-180, 180};
        rule.rotSpeed = RangeF{-180, 180};
        rule.accelerationRate = {-1, -1};
        rule.velocty = RangeF::zero;
        rule.isBlink = false;
        rule.notFadeFlg = false;
        EasyParticle::InitParam pool;
        pool.m_particleCount = counts[i];
        if (!ring.kit.Construct(effectRenderer, pool)) return false;
        // Request edits this same rule object in place and never sets it again, so the ring and
        // its kit must go on sharing it.
        ring.kit.SetRule(ring.rule);
    }
    return true;
}

bool EffectDirection_SkyRocketMultiLayer_Builder::Request() {
    if (m_isAlive || m_layers.empty() || !m_rule) return false;
    const Rule& rule = *m_rule;
    // The rule may hold more options than there are built layers, and the extra ones are ignored.
    // Fewer would make the loop below read past the end of the list.
    if (rule.colorScale.empty() || std::ssize(rule.layerOption) < LayerCount()) return false;
    const Color tint = SkyRocketFlight::Pick(rule.colorScale);
    // With basicSize 10, a life of 2 and ptclScale 1, u is 2. Layer 0 then keeps its size of 0.4
    // and has speed 1, while layer 3 grows from 0.4 to 1 and has speed 7; gravity is 2 for both.
    const float u = rule.basicSize / 5;
    for (int i = 0; i < LayerCount(); ++i) {
        const Rule::LayerOption& option = rule.layerOption[i];
        const float s = option.ptclScale;
        const float layer = static_cast<float>(i);
        EffectEasyParticleRule& sub = *m_layers[i]->rule;
        const float birth = u * 0.2f * s;
        const float dead = (0.2f + 0.1f * layer) * u * s;
        sub.birthWidth = sub.birthHeight = {birth, birth};
        sub.deadWidth = sub.deadHeight = {dead, dead};
        // Both ends of the range are equal, so the particles of a layer share one speed and stay
        // together as a ring.
        sub.velocty = {(layer + 0.5f) * u, (layer + 0.5f) * u};
        sub.gravity = {(u / rule.lifeSpanSec) * u, (u / rule.lifeSpanSec) * u};
        sub.lifeSpanSec = {rule.lifeSpanSec, rule.lifeSpanSec};
        sub.isBlink = option.isBlink;
        sub.blinkSpanSec = option.blinkSpanSec;
        sub.notFadeFlg = false;
        sub.color = option.color;
        sub.UV = option.uvRect;
    }
    // Starts the rings only once all their rules are written. The centre is read here alone, so a
    // SetPos during a burst counts from the next Request.
    for (const auto& ring : m_layers) {
        ring->kit.SetColorScale(tint);
        ring->kit.SetCenterPos(m_pos);
        ring->kit.Request();
    }
    m_isAlive = true;
    return true;
}

void EffectDirection_SkyRocketMultiLayer_Builder::Update() {
    if (!m_isAlive) return;
    int living = 0;
    // No early exit: every ring has to be updated in each step, even when an earlier one is found
    // alive.
    for (const auto& ring : m_layers) {
        ring->kit.Update();
        if (ring->kit.IsAlive()) ++living;
    }
    if (living == 0) Kill();
}

bool EffectDirection_SkyRocketMultiLayer_Builder::Kill() {
    if (!m_isAlive) return false;
    for (const auto& ring : m_layers) ring->kit.Kill();
    m_isAlive = false;
    return true;
}

void EffectDirection_SkyRocketMultiLayer_Builder::Dest() {
    for (const auto& ring : m_layers) ring->kit.Dest();
}

DEFINE_COMPONENT(EffectDirection_SkyRocketMultiLayer) {
    SETTINGS(m_initParam, m_rule);
}

void EffectDirection_SkyRocketMultiLayer::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!m_rule) {
        problems.emplace_back("m_rule is missing");
        return;
    }
    // Uses the same floor of one layer as Construct, so a setting of 0 still asks for one layer
    // option.
    m_rule->Validate(std::max(m_initParam.m_layerCount, 1), problems);
}

}  // namespace tw

// The rise of a firework rocket: a bright head that flies from a start to an end point within a fixed time, along a
// curve that wavers a little, drawn as a flicker of flat flash particles and trailing a fading line through its recent
// places. The sky rockets own one each and open their burst when it tells them that the head has arrived.
#pragma once

#include <array>
#include <memory>

#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/fireworks/EffectDirection_EasyLine.h"
#include "game/effects/runtime/EffectEasyParticle_Base_Builder.h"
#include "game/effects/runtime/EffectHelper.h"

namespace tw {

/// The pieces of a rocket's flight that the smiley and the layered rockets share: where it starts and where it bursts.
namespace SkyRocketFlight {

/// A point of the box `range` round `centre`, drawn x, y, z; the flight tilted by `birthAngle` about z and turned by a
/// yaw about y, both in degrees; and the burst point along it at a length drawn from `burstHeight`.
void Launch(const Vector3& centre, const Vector3& range, const RangeF& birthAngle, const RangeF& burstHeight,
            Vector3& start, Vector3& end);

/// The four control points of a flight from `start` to `end` that wanders by up to `ragLevel` of its length: the
/// outer two lie a third of the flight beyond each end, leaning the same few degrees aside. Draws a, b, r1, r2.
void LayPath(const Vector3& start, const Vector3& end, float ragLevel, std::array<Vector3, 4>& path);
/// The head at `rate`: the start at 1 and the end at 0.
Vector3 HeadAt(const std::array<Vector3, 4>& path, float rate);

/// An index into a non-empty list of that length: a draw below 9,999,999 modulo the length.
int PickIndex(size_t length);
template <class T>
const T& Pick(const std::vector<T>& list) {
    return list[PickIndex(list.size())];
}

}  // namespace SkyRocketFlight

/// What every rocket's rise does, whatever it leaves behind: a flicker of flat flash particles at a head that flies
/// the rule's wavering curve from the start to the end within the rule's time, feeding the trail at each step. Once
/// the head has arrived nothing more is fed, and the rise ends when the last flash and the trail have faded.
template <class RuleT, class Trail>
class SkyRocketRise : public EffectBuilderBase {
public:
    using Rule = RuleT;

    /// Before each request.
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& startPos, const Vector3& endPos) {
        m_startPos = startPos;
        m_endPos = endPos;
    }
    void GetPos(Vector3& startPos, Vector3& endPos) const {
        startPos = m_startPos;
        endPos = m_endPos;
    }
    /// The head is still on its way.
    bool IsRising() const { return m_isAlive && m_lifeSpanRate > 0; }

    void Update() {
        if (!m_isAlive) return;
        m_lifeSpanRate -= EffectHelper::GetRateDelta(m_rule->lifeSpanSec);
        if (m_lifeSpanRate > 0) {
            const Vector3 head = SkyRocketFlight::HeadAt(m_path, m_lifeSpanRate);
            m_trail.SetPos(head);
            m_trail.Request();
            m_flash.SetCenterPos(head);
            m_flash.Request();
        }
        m_trail.Update();
        m_flash.Update();
        if (!m_trail.IsAlive() && !m_flash.IsAlive()) Kill();
    }
    bool Kill() override {
        if (!m_isAlive) return false;
        m_trail.Kill();
        m_flash.Kill();
        m_lifeSpanRate = 0;
        m_isAlive = false;
        return true;
    }
    void Dest() {
        m_trail.Dest();
        m_flash.Dest();
    }

    const EffectEasyParticle_2DBase_Builder& Flash() const { return m_flash; }

protected:
    /// No flight may start while one flies, nor without a rule or sub-builders.
    bool CanLaunch() const { return !m_isAlive && m_constructed && m_rule; }
    /// Once the trail is built: the flashes' fixed tuning and pool. Marks the rise as built.
    bool ConstructFlash(const EffectRenderers& effectRenderer, int flashPtclCount) {
        EffectEasyParticleRule& flash = *m_flashRule;
        flash.birthRate = 1 / static_cast<float>(flashPtclCount);
        flash.birthRadius = RangeF::zero;
        flash.birthRadiusScale = Vector3(1);
        flash.birthAngle = {-180, 180};
        flash.rotSpeed = RangeF::zero;
        flash.gravity = RangeF::zero;
        flash.accelerationRate = {-1, -1};
        flash.isBlink = false;
        EasyParticle::InitParam pool;
        pool.m_particleCount = flashPtclCount;
        if (!ConstructWithRule(m_flash, m_flashRule, effectRenderer, pool)) return false;
        m_constructed = true;
        return true;
    }
    /// The flashes grow from half the rule's size to all of it, give or take a twentieth, within `lifeSpanSec`.
    void ShapeFlash(const RangeF& lifeSpanSec) {
        const Rule& rule = *m_rule;
        EffectEasyParticleRule& flash = *m_flashRule;
        flash.birthWidth = {rule.flashWidth * 0.95f * 0.5f, rule.flashWidth * 1.05f * 0.5f};
        flash.deadWidth = {rule.flashWidth * 0.95f, rule.flashWidth * 1.05f};
        flash.birthHeight = {rule.flashHeight * 0.95f * 0.5f, rule.flashHeight * 1.05f * 0.5f};
        flash.deadHeight = {rule.flashHeight * 0.95f, rule.flashHeight * 1.05f};
        flash.lifeSpanSec = lifeSpanSec;
        flash.color = rule.flashColor;
        flash.UV = rule.flashUVRect;
    }
    void Launch() {
        SkyRocketFlight::LayPath(m_startPos, m_endPos, m_rule->ragLevel, m_path);
        m_lifeSpanRate = 1;
        m_isAlive = true;
    }

    EffectEasyParticle_2DBase_Builder m_flash;
    std::shared_ptr<EffectEasyParticleRule> m_flashRule = std::make_shared<EffectEasyParticleRule>();
    Trail m_trail;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_startPos{0};
    Vector3 m_endPos{0};
    std::array<Vector3, 4> m_path{};
    float m_lifeSpanRate = 0;
    bool m_constructed = false;
};

struct SkyRocketTailRule {
    /// Seconds of the flight.
    float lifeSpanSec = 1;
    /// How far the curve may wander, as a share of the flight's length.
    float ragLevel = 0;
    float flashWidth = 0;
    float flashHeight = 0;
    float lineWidth = 0;
    std::vector<std::shared_ptr<UVRect>> flashUVRect;
    std::vector<ColorSet> flashColor;
    std::shared_ptr<UVRect> lineUVRect;
    Color lineColor;
    FIELDS(lifeSpanSec, ragLevel, flashWidth, flashHeight, lineWidth, flashUVRect, flashColor, lineUVRect, lineColor);

    /// What keeps a rule from flying: empty lists, no line picture, no flight time.
    void Validate(std::vector<std::string>& problems) const;
};

/// The rise trailing a fading line through the head's recent places.
class EffectDirection_SkyRocketTail_Builder : public SkyRocketRise<SkyRocketTailRule, EffectDirection_EasyLine_Builder>,
                                              public SingleRenderers<EffectDirection_SkyRocketTail_Builder> {
public:
    bool Construct(const EffectRenderers& effectRenderer, int flashPtclCount, int lineVertexCount,
                   int lineHistoryCount);
    using SingleRenderers<EffectDirection_SkyRocketTail_Builder>::Construct;

    /// Lays out a flight; false while one flies, or without a rule or sub-builders.
    bool Request() override;

    float LifeSpanRate() const { return m_lifeSpanRate; }
    const std::array<Vector3, 4>& Path() const { return m_path; }
    const EffectDirection_EasyLine_Builder& Line() const { return m_trail; }

private:
    std::shared_ptr<EffectDirection_EasyLine_Builder::Rule> m_lineRule =
        std::make_shared<EffectDirection_EasyLine_Builder::Rule>();
};

/// A tail on its own, from locator 0 to locator 1.
class EffectDirection_SkyRocketTail : public RuledComposite<EffectDirection_SkyRocketTail_Builder, 2, true> {
    COMPONENT(EffectDirection_SkyRocketTail, RuledComposite);

public:
    /// False while a flight runs.
    bool Request() override;

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override { m_builder.SetPos(LocatorPos(0), LocatorPos(1)); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    int m_flashPtclCount = 4;
    int m_vertexCount = 16;
    int m_historyCount = 16;
};

}  // namespace tw

// The rise of a firework rocket: a bright head that flies from a start to an end point within a fixed time, along a
// curve that wavers a little, drawn as a flicker of flat flash particles and trailing a fading line through its recent
// places. The sky rockets own one each and open their burst when it tells them that the head has arrived.
#pragma once

#include <array>
#include <memory>

#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/fireworks/EffectDirection_EasyLine.h"
#include "game/effects/runtime/EffectEasyParticle_Base_Builder.h"

namespace tw {

class EffectDirection_SkyRocketTail_Builder : public EffectBuilderBase {
public:
    struct Rule {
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
        FIELDS(lifeSpanSec, ragLevel, flashWidth, flashHeight, lineWidth, flashUVRect, flashColor, lineUVRect,
               lineColor);

        /// What keeps a rule from flying: empty lists, no line picture, no flight time.
        void Validate(std::vector<std::string>& problems) const;
    };

    bool Construct(const EffectRenderers& effectRenderer, int flashPtclCount, int lineVertexCount,
                   int lineHistoryCount);
    bool Construct(const Ref<EffectMeshRenderer>& effectRenderer, int flashPtclCount, int lineVertexCount,
                   int lineHistoryCount);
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

    /// Lays out a flight; false while one flies, or without a rule or sub-builders.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    float LifeSpanRate() const { return m_lifeSpanRate; }
    const std::array<Vector3, 4>& Path() const { return m_path; }
    const EffectDirection_EasyLine_Builder& Line() const { return m_line; }
    const EffectEasyParticle_2DBase_Builder& Flash() const { return m_flash; }

private:
    EffectEasyParticle_2DBase_Builder m_flash;
    std::shared_ptr<EffectEasyParticleRule> m_flashRule = std::make_shared<EffectEasyParticleRule>();
    EffectDirection_EasyLine_Builder m_line;
    std::shared_ptr<EffectDirection_EasyLine_Builder::Rule> m_lineRule =
        std::make_shared<EffectDirection_EasyLine_Builder::Rule>();
    std::shared_ptr<Rule> m_rule;
    Vector3 m_startPos{0};
    Vector3 m_endPos{0};
    std::array<Vector3, 4> m_path{};
    float m_lifeSpanRate = 0;
    bool m_constructed = false;
};

/// A tail on its own, from locator 0 to locator 1.
class EffectDirection_SkyRocketTail : public CompositeEffectOf<EffectDirection_SkyRocketTail_Builder> {
    COMPONENT(EffectDirection_SkyRocketTail, CompositeEffectOf);

public:
    using Rule = EffectDirection_SkyRocketTail_Builder::Rule;

    int GetLocatorCount() const override { return 2; }
    bool IsOneShotType() const override { return true; }
    /// False while a flight runs.
    bool Request() override;

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override { m_builder.SetPos(LocatorPos(0), LocatorPos(1)); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    int m_flashPtclCount = 4;
    int m_vertexCount = 16;
    int m_historyCount = 16;
    std::shared_ptr<Rule> m_rule;
};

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

}  // namespace tw

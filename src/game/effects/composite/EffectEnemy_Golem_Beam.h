// The golem's beam between two locators: two camera-facing lines with capped ends that fade in while requested and
// out when the requests stop, ripples that swell in place at the start, and, where the beam at full strength goes
// into the ground, ribbons that crawl up from the spot.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectShockwave.h"
#include "game/effects/catalogue/EffectSmokeTracer.h"
#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/runtime/PrimLineBuilder.h"

namespace tw {

/// Feeds the shockwave where a beam from above the ground's height to at or below it enters the ground. The test is
/// made against the ground's height, but the spot is where the beam crosses height 0, clamped to the beam and lowered
/// by `drop`.
void SprayWhereBeamEntersGround(EffectLandCrawlTracerShockwaveBuilder& shockwave, const Vector3& start,
                                const Vector3& end, float groundHeight, float drop);

/// What a beam throws about it: ripples that swell in place at its start and, where the beam at full strength goes
/// into the ground, ribbons that crawl up from the spot, sized in units of the beam's width.
class BeamSplash {
public:
    using ShockwaveRule = EffectLandCrawlTracerShockwaveBuilder::Rule;

    /// Without a positive shockwave count there is no shockwave at all.
    bool Construct(const EffectRenderers& rippleRenderer, const EffectRenderers& shockwaveRenderer, int rippleCount,
                   int shockwaveCount);
    /// Once construction has come as far as the ripple.
    bool HasRipple() const { return m_rippleRule != nullptr; }

    /// At the start of a run: the ripple's size, life and looks, and the shockwave's sizes in units of `width`, all
    /// from a beam's rule.
    template <class BeamRule>
    void Shape(const BeamRule& rule, float width);
    void Request(const Vector3& start) {
        m_ripple.SetPos(start);
        m_ripple.Request();
    }
    /// Sprays into the ground only at full strength; the count of the two parts still alive.
    int Update(bool fullStrength, const Vector3& start, const Vector3& end, float groundHeight, float width);
    void Kill();
    void Dest();

    const EffectSmokeTracerBuilder& Ripple() const { return m_ripple; }
    const EffectLandCrawlTracerShockwaveBuilder* Shockwave() const { return m_shockwave.get(); }

private:
    void ShapeRipple(float size, float cycleSpanSec, const std::vector<ColorSet>& color,
                     const std::vector<std::shared_ptr<UVRect>>& uv);
    void ShapeShockwave(float width, float scale, const std::vector<ColorSet>& color,
                        const std::vector<std::shared_ptr<UVRect>>& uv);

    EffectSmokeTracerBuilder m_ripple;
    std::shared_ptr<SmokeTracerRule> m_rippleRule;
    std::unique_ptr<EffectLandCrawlTracerShockwaveBuilder> m_shockwave;
    std::shared_ptr<ShockwaveRule> m_shockwaveRule;
};

template <class BeamRule>
void BeamSplash::Shape(const BeamRule& rule, float width) {
    ShapeRipple(rule.rippleSize, rule.rippleCycleSpanSec, rule.rippleColor, rule.rippleUVRect);
    ShapeShockwave(width, rule.shockwaveScale, rule.shockwaveColor, rule.shockwaveUVRect);
}

/// What every beam builder has besides its lines: its two ends, which a running beam follows, the fade that each
/// request raises by two steps and each frame lowers by one, and the splash about it.
class BeamBuilderBase : public EffectBuilderBase {
public:
    using ShockwaveRule = EffectLandCrawlTracerShockwaveBuilder::Rule;

    void SetStartPos(const Vector3& pos) { m_startPos = pos; }
    void SetEndPos(const Vector3& pos) { m_endPos = pos; }

    float AlphaRate() const { return m_alphaRate; }
    const EffectSmokeTracerBuilder& Ripple() const { return m_splash.Ripple(); }
    /// Empty without a shockwave.
    const EffectLandCrawlTracerShockwaveBuilder* Shockwave() const { return m_splash.Shockwave(); }

protected:
    /// A request's end, once the lines are shaped and shown: the ripple swells again and the beam brightens.
    void Brighten();
    /// A frame's end, once the lines are drawn: the splash plays, sized in units of `width`, the beam dims, and once
    /// it is dark with nothing of the splash left it is killed. The fade stays where it was, for the next run.
    void Dim(float groundHeight, float width);

    BeamSplash m_splash;
    float m_alphaRate = 0;
    Vector3 m_startPos{0};
    Vector3 m_endPos{0};
};

class EffectEnemy_Golem_Beam_Builder : public BeamBuilderBase, public SingleRenderers<EffectEnemy_Golem_Beam_Builder> {
public:
    struct Rule {
        /// The beam's width, and the length of each end cap.
        float width = 0;
        float rippleSize = 0;
        float rippleCycleSpanSec = 0;
        float shockwaveScale = 1;
        /// Kept for the templates; nothing reads it.
        float shockwaveCycleSpanSec = 0;
        /// Below this height the beam is in the ground.
        float groundHeight = 0;
        Color beamColor;
        std::shared_ptr<UVRect> beamUVRect = std::make_shared<UVRect>();
        std::vector<ColorSet> rippleColor;
        std::vector<std::shared_ptr<UVRect>> rippleUVRect;
        std::vector<ColorSet> shockwaveColor;
        std::vector<std::shared_ptr<UVRect>> shockwaveUVRect;
        FIELDS(width, rippleSize, rippleCycleSpanSec, shockwaveScale, shockwaveCycleSpanSec, groundHeight, beamColor,
               beamUVRect, rippleColor, rippleUVRect, shockwaveColor, shockwaveUVRect);
    };

    /// Without a positive shockwave count there is no shockwave at all.
    bool Construct(const EffectRenderers& effectRenderer, int rippleCount, int shockwaveCount);
    using SingleRenderers<EffectEnemy_Golem_Beam_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }

    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    const PrimLineBuilder& Lines() const { return m_primLine; }

private:
    PrimLineBuilder m_primLine;
    std::shared_ptr<Rule> m_rule;
};

/// A beam from locator 0 to locator 1 that plays while it is requested. `kShockwaveCount` is the template's default
/// count of ground ribbons.
template <class BuilderT, int kShockwaveCount>
class BeamEffect : public RuledComposite<BuilderT, 2, false> {
public:
    /// Alive whatever the builder answers, once the effect can play.
    bool Request() override {
        if (this->IsBroken()) return false;
        Pose();
        this->m_builder.Request();
        this->m_isAlive = true;
        return true;
    }

protected:
    void Pose() override {
        this->m_builder.SetStartPos(this->LocatorPos(0));
        this->m_builder.SetEndPos(this->LocatorPos(1));
    }

    int m_rippleCount = 2;
    int m_shockwaveCount = kShockwaveCount;
};

class EffectEnemy_Golem_Beam : public BeamEffect<EffectEnemy_Golem_Beam_Builder, 5> {
    COMPONENT(EffectEnemy_Golem_Beam, BeamEffect);

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void ValidateBuilder(std::vector<std::string>& problems) const override;
};

}  // namespace tw

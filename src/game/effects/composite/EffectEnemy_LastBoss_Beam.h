// The last boss's beam, a narrow core inside a wider glow that both flicker in width, with ripples swelling at the
// muzzle and, where it dips into the ground at full strength, ribbons crawling from the spot; and its poison blow, a
// burning core with a cloud of falling drops about it, all sized by one radius.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/composite/EffectBurningWisp.h"
#include "game/effects/composite/EffectEnemy_Golem_Beam.h"
#include "game/effects/runtime/EffectEasyParticle_Base_Builder.h"
#include "game/effects/runtime/PrimLineBuilder.h"

namespace tw {

class EffectEnemy_LastBoss_Beam_Builder : public BeamBuilderBase,
                                          public SingleRenderers<EffectEnemy_LastBoss_Beam_Builder> {
public:
    struct Rule {
        /// The core's width; half of it is the length of each of its end caps.
        float widthAxis = 0;
        /// The glow's width, and the unit of the shockwave's sizes.
        float widthEdge = 0;
        float rippleSize = 0;
        float rippleCycleSpanSec = 0;
        float shockwaveScale = 1;
        /// Kept for the templates; nothing reads it.
        float shockwaveCycleSpanSec = 0;
        float groundHeight = 0;
        Color beamAxisColor;
        std::shared_ptr<UVRect> beamAxisUVRect = std::make_shared<UVRect>();
        Color beamEdgeColor;
        std::shared_ptr<UVRect> beamEdgeUVRect = std::make_shared<UVRect>();
        std::vector<ColorSet> rippleColor;
        std::vector<std::shared_ptr<UVRect>> rippleUVRect;
        std::vector<ColorSet> shockwaveColor;
        std::vector<std::shared_ptr<UVRect>> shockwaveUVRect;
        FIELDS(widthAxis, widthEdge, rippleSize, rippleCycleSpanSec, shockwaveScale, shockwaveCycleSpanSec,
               groundHeight, beamAxisColor, beamAxisUVRect, beamEdgeColor, beamEdgeUVRect, rippleColor, rippleUVRect,
               shockwaveColor, shockwaveUVRect);
    };

    /// Without a positive shockwave count there is no shockwave at all.
    bool Construct(const EffectRenderers& effectRendererAxis, const EffectRenderers& effectRendererEdge,
                   int rippleCount, int shockwaveCount);
    using SingleRenderers<EffectEnemy_LastBoss_Beam_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }

    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    const PrimLineBuilder& Axis() const { return m_primLineAxis; }
    const PrimLineBuilder& Edge() const { return m_primLineEdge; }

private:
    PrimLineBuilder m_primLineAxis;
    PrimLineBuilder m_primLineEdge;
    std::shared_ptr<Rule> m_rule;
};

/// A burning core with a cloud of drops about it that fall as they grow long.
class EffectEnemy_LastBoss_PoisonBlow_Builder : public EffectBurningWispBuilder<EffectEasyParticle_Base_Builder>,
                                                public SingleRenderers<EffectEnemy_LastBoss_PoisonBlow_Builder> {
public:
    /// The core and the drops all draw on these renderers.
    bool Construct(const EffectRenderers& effectRenderer);
    using SingleRenderers<EffectEnemy_LastBoss_PoisonBlow_Builder>::Construct;

protected:
    void SizeParticles(EffectEasyParticleRule& drops, float radius) override;
    void PlaceParticles(EffectEasyParticle_Base_Builder& drops, const Vector3& pos) override { drops.SetPos(pos); }
};

class EffectEnemy_LastBoss_Beam : public BeamEffect<EffectEnemy_LastBoss_Beam_Builder, 0> {
    COMPONENT(EffectEnemy_LastBoss_Beam, BeamEffect);

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    std::vector<EffectMaterial> m_materialAxis;
    std::vector<EffectMaterial> m_materialEdge;
};

class EffectEnemy_LastBoss_PoisonBlow : public RuledComposite<EffectEnemy_LastBoss_PoisonBlow_Builder, 1, false> {
    COMPONENT(EffectEnemy_LastBoss_PoisonBlow, RuledComposite);

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override { m_builder.SetPos(LocatorPos(0)); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;
};

}  // namespace tw

// The chimera's two one-shot bolts. The launch leaves the locator along its up direction while a bulging ripple
// opens there, turned towards the camera; the strike comes straight down onto the locator and throws up a burst of
// sparks where it lands. A run cannot be restarted while it lasts.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectLightning.h"
#include "game/effects/catalogue/EffectRipple.h"
#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/runtime/EffectEasyParticle_Base_Builder.h"
#include "game/effects/runtime/PartsBuilder.h"

namespace tw {

// A bolt and a ripple started by one Request. The builder owns both parts and the rules they run
// by, and takes its sizes and looks from the shared Rule when a run starts, so later changes to
// that Rule show from the next run on.
class EffectEnemy_Chimera_LightningLaunch_Builder
    : public PartsBuilder<EffectEnemy_Chimera_LightningLaunch_Builder>,
      public SingleRenderers<EffectEnemy_Chimera_LightningLaunch_Builder> {
public:
    struct Rule {
        // The upper limit of the bolt's width; its zigzag reaches up to twice this.
        float width = 0;
        // The distance from the locator to the bolt's far end.
        float length = 0;
        /// The radius that the ripple opens to.
        float rippleSize = 0;
        std::vector<std::shared_ptr<UVRect>> lightningUVRect;
        std::vector<ColorSet> lightningColor;
        std::vector<ColorSet> flashColor;
        // Starts as an UVRect of its own and not as null, so a rule that sets no picture still
        // hands the ripple one.
        std::shared_ptr<UVRect> rippleUVRect = std::make_shared<UVRect>();
        ColorSet rippleColor;
        FIELDS(width, length, rippleSize, lightningUVRect, lightningColor, flashColor, rippleUVRect, rippleColor);
    };

    bool Construct(const EffectRenderers& effectRenderer, int lightningLineCount, int lightningJointCount);
    using SingleRenderers<EffectEnemy_Chimera_LightningLaunch_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    // Takes effect at the next accepted Request; a bolt already running is not moved by it.
    void SetPos(const Vector3& pos) { m_pos = pos; }
    // Euler angles in degrees. They aim the bolt only, as the ripple is turned by the camera.
    void SetRot(const Vector3& rot) { m_rot = rot; }

    /// False while a run lasts, and without a camera to turn the ripple to.
    bool Request() override;

    const EffectStraightLightningBuilder& Lightning() const { return m_lightning; }
    const EffectBulgeRippleBuilder& Ripple() const { return m_ripple; }

private:
    friend PartsBuilder;
    // Names the parts for PartsBuilder, which needs the friend declaration because this is
    // private. A part added to the class has to be listed here too.
    auto Parts() { return std::tie(m_lightning, m_ripple); }

    EffectStraightLightningBuilder m_lightning;
    // The same object that the bolt was given in Construct, kept so that Request can rewrite it.
    std::shared_ptr<EffectStraightLightningBuilder::Rule> m_lightningRule;
    EffectBulgeRippleBuilder m_ripple;
    // Made in Construct with one picture and one colour, the slots that Request overwrites.
    std::shared_ptr<BulgeRippleRule> m_rippleRule;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    Vector3 m_rot{0};
};

// A falling bolt and a burst of particles at its foot, started by one Request. It has no rotation
// to set: the bolt follows the y axis and the burst is angled by the camera.
class EffectEnemy_Chimera_LightningStrike_Builder
    : public PartsBuilder<EffectEnemy_Chimera_LightningStrike_Builder>,
      public SingleRenderers<EffectEnemy_Chimera_LightningStrike_Builder> {
public:
    struct Rule {
        float width = 0;
        // How high above the position the bolt begins.
        float length = 0;
        /// The scale of the sparks that fly up.
        float particleBurstSize = 0;
        std::vector<std::shared_ptr<UVRect>> lightningUVRect;
        std::vector<ColorSet> lightningColor;
        std::vector<ColorSet> flashColor;
        // Handed to the particles as whole lists, unlike the launch's ripple, which takes a single
        // picture and colour.
        std::vector<std::shared_ptr<UVRect>> particleUVRect;
        std::vector<ColorSet> particleColor;
        FIELDS(width, length, particleBurstSize, lightningUVRect, lightningColor, flashColor, particleUVRect,
               particleColor);
    };

    // particleCount is the size of the spark pool, fixed here for the builder's life and not part
    // of the Rule.
    bool Construct(const EffectRenderers& effectRenderer, int lightningLineCount, int lightningJointCount,
                   int particleCount);
    using SingleRenderers<EffectEnemy_Chimera_LightningStrike_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }

    /// False while a run lasts, and without a camera.
    bool Request() override;

    const EffectStraightLightningBuilder& Lightning() const { return m_lightning; }
    const EffectEasyParticle_Base_Builder& Particle() const { return m_particle; }
    // Valid only after Construct, which makes the rule; before that the pointer is null.
    const EffectEasyParticleRule& ParticleRule() const { return *m_particleRule; }

private:
    friend PartsBuilder;
    auto Parts() { return std::tie(m_lightning, m_particle); }

    EffectStraightLightningBuilder m_lightning;
    std::shared_ptr<EffectStraightLightningBuilder::Rule> m_lightningRule;
    EffectEasyParticle_Base_Builder m_particle;
    // Its motion settings are written once in Construct, while sizes, speeds, gravity, colours and
    // pictures are written again for each run.
    std::shared_ptr<EffectEasyParticleRule> m_particleRule;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
};

// Runs the launch at locator 0, whose rotation sets the direction of the bolt.
class EffectEnemy_Chimera_LightningLaunch
    : public RuledComposite<EffectEnemy_Chimera_LightningLaunch_Builder, 1, true> {
    COMPONENT(EffectEnemy_Chimera_LightningLaunch, RuledComposite);

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override;
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    // The counts are passed on when the builder is constructed, so changing them afterwards does
    // not alter a bolt already built.
    int m_lightningLineCount = 1;
    int m_lightningJointCount = 6;
};

// Runs the strike at locator 0 and takes only the position from it, so turning the locator changes
// nothing.
class EffectEnemy_Chimera_LightningStrike
    : public RuledComposite<EffectEnemy_Chimera_LightningStrike_Builder, 1, true> {
    COMPONENT(EffectEnemy_Chimera_LightningStrike, RuledComposite);

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override { m_builder.SetPos(LocatorPos(0)); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    int m_lightningLineCount = 1;
    int m_lightningJointCount = 6;
    // Zero asks for a pool without sparks, so the settings have to give a count for the burst to
    // show.
    int m_particleCount = 0;
};

}  // namespace tw

// The emitters that templates carry: each follows its first locator and emits on every frame while it is active.
// After Deactivate its particles finish their lives, and the first frame without one ends the play.
#pragma once

#include "game/effects/runtime/BuilderEffect.h"
#include "game/effects/runtime/EffectEasyParticle_Base_Builder.h"
#include "game/effects/runtime/EffectEasyParticle_Confetti_Builder.h"
#include "game/effects/runtime/EffectEasyParticle_Path_Builder.h"

namespace tw {

/// What the emitters share. `Emitter` fills the builder's pose before each request.
template <class BuilderT>
class EasyParticleEffect : public BuilderEffect {
public:
    using Builder_t = BuilderT;
    using Rule = typename BuilderT::Rule;

    int GetLocatorCount() const override { return 1; }
    bool IsOneShotType() const override { return false; }
    /// A colour among the arguments tints every particle of the effect.
    void SetParams(const EffectParams& objs) override {
        for (const MessageArgument& argument : objs) {
            if (const std::optional<Color> colour = argument.As<Color>()) m_colorScale = *colour;
        }
    }
    const BuilderT& GetBuilder() const { return m_builder; }
    const std::shared_ptr<Rule>& GetRule() const { return m_rule; }

protected:
    EffectBuilderBase& Builder() override { return m_builder; }
    bool ConstructBuilder(const EffectRenderers& renderers) override {
        return ConstructWithRule(m_builder, m_rule, renderers, m_initParam);
    }
    void StepBuilder() override { m_builder.Update(); }
    void DestBuilder() override { m_builder.Dest(); }
    void ValidateBuilder(std::vector<std::string>& problems) const override {
        EasyParticle::Validate(m_rule.get(), m_initParam, problems);
    }
    /// Locator 0, which a working effect always has.
    SceneObject& Emitter() const { return *GetLocator(0); }
    /// For a builder that flies in the world: locator 0's place and turn, and the effect's colour.
    void PoseInWorld() {
        m_builder.SetPos(Emitter().Position());
        m_builder.SetRot(ToEuler(Emitter().Rotation()));
        m_builder.SetColorScale(m_colorScale);
    }

    BuilderT m_builder;
    EasyParticle::InitParam m_initParam;
    std::shared_ptr<Rule> m_rule;
    Color m_colorScale;
};

/// World particles born at locator 0 and turned with it.
class EffectEasyParticle_Base : public EasyParticleEffect<EffectEasyParticle_Base_Builder> {
    COMPONENT(EffectEasyParticle_Base, EasyParticleEffect);

protected:
    void Pose() override { PoseInWorld(); }
};

/// Screen particles whose whole cloud follows locator 0.
class EffectEasyParticle_2DBase : public EasyParticleEffect<EffectEasyParticle_2DBase_Builder> {
    COMPONENT(EffectEasyParticle_2DBase, EasyParticleEffect);

protected:
    void Pose() override { m_builder.SetColorScale(m_colorScale); }
    void StepBuilder() override;
};

class EffectEasyParticle_Confetti : public EasyParticleEffect<EffectEasyParticle_Confetti_Builder> {
    COMPONENT(EffectEasyParticle_Confetti, EasyParticleEffect);

protected:
    void Pose() override { PoseInWorld(); }
};

class EffectEasyParticle_TriConfetti : public EasyParticleEffect<EffectEasyParticle_TriConfetti_Builder> {
    COMPONENT(EffectEasyParticle_TriConfetti, EasyParticleEffect);

protected:
    void Pose() override { PoseInWorld(); }
};

/// Particles along the template's paths, from locator 0's position; its rotation is not used.
class EffectEasyParticle_Path : public EasyParticleEffect<EffectEasyParticle_Path_Builder> {
    COMPONENT(EffectEasyParticle_Path, EasyParticleEffect);

protected:
    void Pose() override;
    void ValidateBuilder(std::vector<std::string>& problems) const override;

private:
    std::shared_ptr<PathPoints> m_path = std::make_shared<PathPoints>();
};

}  // namespace tw

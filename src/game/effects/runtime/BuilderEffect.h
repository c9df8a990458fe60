#pragma once

#include "game/effects/runtime/EffectBase.h"
#include "game/effects/runtime/EffectBuilderBase.h"

namespace tw {

/// The shell of an effect that owns one builder. When the object wakes it takes the renderers on its own object, or
/// else the shared renderers of `m_material`, builds its builder on them and finds its locators. Each frame it
/// requests while it is active or auto-resuming, steps the builder while the effect is alive, and ends the play when
/// the builder has died. A derived effect gives the builder, its construction, its pose and its step.
///
/// An effect whose builder cannot be built, or whose template lacks a locator, never plays and shows nothing.
class BuilderEffect : public EffectBase {
    COMPONENT(BuilderEffect, EffectBase);

public:
    bool Request() override;
    /// A one-shot effect is also switched off. Kills the builder's play at once.
    bool KillRequest() override;
    bool Kill() override;
    /// Gives the meshes back, and destroys the renderers of `m_effectRenderer`; also when the object is destroyed.
    void Dest();

    bool IsBroken() const { return m_broken; }

    void Validate(std::vector<std::string>& problems) const override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override { Dest(); }

    virtual EffectBuilderBase& Builder() = 0;
    /// False when the builder could not be built on these renderers.
    virtual bool ConstructBuilder(const EffectRenderers& renderers) = 0;
    /// Hands the locators' pose and the effect's settings to the builder before a request.
    virtual void Pose() {}
    /// One frame of the builder.
    virtual void StepBuilder() = 0;
    virtual void DestBuilder() = 0;
    /// What is wrong with the rule and the counts of the template.
    virtual void ValidateBuilder([[maybe_unused]] std::vector<std::string>& problems) const {}

    /// Renderers that go with the effect; the effect never fills it.
    EffectRenderers m_effectRenderer;
    std::vector<EffectMaterial> m_material;
    /// Requests every frame, active or not.
    bool m_isAutoResume = false;

private:
    bool m_broken = false;
};

}  // namespace tw

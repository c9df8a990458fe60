// What the composite effects share beyond the builder shell: the lookup of two renderer sets (one for the decal
// pass, one for the additive pass), the world pose of their locators, and the counts of a fire of smoke and flames.
#pragma once

#include <memory>

#include "game/effects/runtime/BuilderEffect.h"

namespace tw {

/// The renderers of an effect that draws with two styles at once.
struct RendererSets {
    EffectRenderers decal;
    EffectRenderers additive;

    bool complete() const { return !decal.empty() && !additive.empty(); }
};

/// The counts of a builder of smoke and flames: the puffs of each it holds at once.
struct SmokeAndFlameInitParam : EffectBuilderBase::InitParamBase {
    int m_smokeCount = 1;
    int m_flameCount = 1;
    FIELDS(m_smokeCount, m_flameCount);

    SmokeAndFlameInitParam() = default;
    SmokeAndFlameInitParam(int smokeCount, int flameCount) : m_smokeCount(smokeCount), m_flameCount(flameCount) {}
};

/// The base of every composite component. It is a builder shell (see BuilderEffect) whose locators are read again
/// at every request, so that a running cycle follows them.
class CompositeEffect : public BuilderEffect {
    COMPONENT(CompositeEffect, BuilderEffect);

protected:
    /// The renderers on the object itself, the first for decals and the second (or the first again) for the
    /// additive pass; else the shared renderers of the two material lists. A set stays empty when one of its
    /// renderers cannot be had.
    RendererSets FindRendererSets(const std::vector<EffectMaterial>& decal,
                                  const std::vector<EffectMaterial>& additive) const;

    /// The world position and Euler angles of locator `id`, which a working effect always has.
    Vector3 LocatorPos(int id) const { return GetLocator(id)->Position(); }
    Vector3 LocatorRot(int id) const { return ToEuler(GetLocator(id)->Rotation()); }
};

/// A composite component that drives one builder of its own, stepped by the builder's Update and released by its
/// Dest. A derived component gives the construction, the pose and the template's fields.
template <class BuilderT>
class CompositeEffectOf : public CompositeEffect {
public:
    const BuilderT& GetBuilder() const { return m_builder; }

protected:
    EffectBuilderBase& Builder() override { return m_builder; }
    void StepBuilder() override { m_builder.Update(); }
    void DestBuilder() override { m_builder.Dest(); }

    BuilderT m_builder;
};

/// A composite component on `kLocators` locators whose builder runs on the template's `m_rule`; a one-shot one is
/// switched off when it is killed.
template <class BuilderT, int kLocators, bool kOneShot>
class RuledComposite : public CompositeEffectOf<BuilderT> {
public:
    using Rule = typename BuilderT::Rule;

    int GetLocatorCount() const override { return kLocators; }
    bool IsOneShotType() const override { return kOneShot; }

protected:
    std::shared_ptr<Rule> m_rule;
};

}  // namespace tw

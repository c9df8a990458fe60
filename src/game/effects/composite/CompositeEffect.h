// What the composite effects share beyond the builder shell: the lookup of two renderer sets (one for the decal
// pass, one for the additive pass) and the world pose of their locators.
#pragma once

#include "game/effects/runtime/BuilderEffect.h"

namespace tw {

/// The renderers of an effect that draws with two styles at once.
struct RendererSets {
    EffectRenderers decal;
    EffectRenderers additive;

    bool complete() const { return !decal.empty() && !additive.empty(); }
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

}  // namespace tw

/*
 * Chooses the renderers for the decal and the additive pass, taking those on the object before the
 * shared ones of the material lists.
 */
#include "game/effects/composite/CompositeEffect.h"

#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {
namespace {

bool AllThere(const EffectRenderers& renderers) {
    return !renderers.empty() && std::ranges::all_of(renderers, [](const auto& r) { return static_cast<bool>(r); });
}

}  // namespace

DEFINE_COMPONENT(CompositeEffect) {}

RendererSets CompositeEffect::FindRendererSets(const std::vector<EffectMaterial>& decal,
                                               const std::vector<EffectMaterial>& additive) const {
    RendererSets sets;
    const EffectRenderers own = FindRendererComponents();
    if (!own.empty()) {
        // Own renderers A and B serve one pass each; A alone serves both, and a third is not used.
        sets.decal = {own[0]};
        sets.additive = {own.size() > 1 ? own[1] : own[0]};
        return sets;
    }
    sets.decal = GetRenderers(decal);
    sets.additive = GetRenderers(additive);
    // One missing renderer empties its whole set, so complete() turns false.
    if (!AllThere(sets.decal)) sets.decal.clear();
    if (!AllThere(sets.additive)) sets.additive.clear();
    return sets;
}

}  // namespace tw

// The lich's spirit: a wisp that burns at one point, a fire ball at its heart with flat sparks flying out of it in
// the plane of the screen, all sized by one radius. Its smoke and sparks draw in the decal set, its fire in the
// additive set.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/composite/EffectBurningWisp.h"

namespace tw {

class EffectEnemy_Lich_Spirit_Builder : public EffectBurningWispBuilder<EffectEasyParticle_2DBase_Builder>,
                                        public SingleRenderers<EffectEnemy_Lich_Spirit_Builder> {
public:
    /// False when either set is empty.
    bool Construct(const EffectRenderers& effectRendererDecal, const EffectRenderers& effectRendererAdditive);
    using SingleRenderers<EffectEnemy_Lich_Spirit_Builder>::Construct;

protected:
    void SizeParticles(EffectEasyParticleRule& sparks, float radius) override;
    void PlaceParticles(EffectEasyParticle_2DBase_Builder& sparks, const Vector3& pos) override {
        sparks.SetCenterPos(pos);
    }
};

class EffectEnemy_Lich_Spirit : public RuledComposite<EffectEnemy_Lich_Spirit_Builder, 1, false> {
    COMPONENT(EffectEnemy_Lich_Spirit, RuledComposite);

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override { m_builder.SetPos(LocatorPos(0)); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    std::vector<EffectMaterial> m_materialDecal;
    std::vector<EffectMaterial> m_materialAdditive;
};

}  // namespace tw

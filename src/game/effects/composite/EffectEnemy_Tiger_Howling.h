// The tiger's howl: rings that leave the locator along its forward axis, widening as they travel.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectRipple.h"
#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/runtime/PartsBuilder.h"

namespace tw {

class EffectEnemy_Tigar_Howling_Builder : public PartsBuilder<EffectEnemy_Tigar_Howling_Builder>,
                                          public SingleRenderers<EffectEnemy_Tigar_Howling_Builder> {
public:
    struct Rule {
        /// The ring's radius at the mouth, and at the end of its travel.
        float startRadius = 0;
        float endRadius = 0;
        /// How far a ring travels.
        float length = 0;
        std::vector<std::shared_ptr<UVRect>> rippleUVRect;
        std::vector<ColorSet> rippleColor;
        FIELDS(startRadius, endRadius, length, rippleUVRect, rippleColor);
    };

    bool Construct(const EffectRenderers& effectRenderer, int rippleCount);
    using SingleRenderers<EffectEnemy_Tigar_Howling_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }
    void SetRot(const Vector3& rot) { m_rot = rot; }

    bool Request() override;

    const EffectBulgeRippleBuilder& Ripple() const { return m_ripple; }
    const BulgeRippleRule& RippleRule() const { return *m_rippleRule; }

private:
    friend PartsBuilder;
    auto Parts() { return std::tie(m_ripple); }

    EffectBulgeRippleBuilder m_ripple;
    std::shared_ptr<BulgeRippleRule> m_rippleRule;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    Vector3 m_rot{0};
};

class EffectEnemy_Tigar_Howling : public RuledComposite<EffectEnemy_Tigar_Howling_Builder, 1, false> {
    COMPONENT(EffectEnemy_Tigar_Howling, RuledComposite);

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override;
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    /// No rings unless the template gives some.
    int m_rippleCount = 0;
};

}  // namespace tw

// The lizard's transfixing gaze: a spherical shell pulsing at the locator, wrapped in spinning bands, one kind
// opening towards the locator's top and spinning one way, the other opening towards its bottom and spinning back.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectShockwave.h"
#include "game/effects/catalogue/EffectWhirlwind.h"
#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/runtime/PartsBuilder.h"

namespace tw {

class EffectEnemy_Lizard_Transfix_Builder : public PartsBuilder<EffectEnemy_Lizard_Transfix_Builder>,
                                            public SingleRenderers<EffectEnemy_Lizard_Transfix_Builder> {
public:
    using WindRule = EffectWhirlwindBuilder::Rule;

    struct Rule {
        /// The size unit of the shell and the bands.
        float radius = 0;
        /// The shell's length, taken negated, and the bands' reach.
        float length = 0;
        std::shared_ptr<UVRect> shockwaveUVRect = std::make_shared<UVRect>();
        int shockwaveUVRectRepeatCount = 1;
        ColorSet shockwaveColor;
        std::vector<std::shared_ptr<UVRect>> windUVRect;
        std::vector<ColorSet> windColor;
        FIELDS(radius, length, shockwaveUVRect, shockwaveUVRectRepeatCount, shockwaveColor, windUVRect, windColor);
    };

    bool Construct(const EffectRenderers& effectRenderer, int ringCount, int ringVertexCount, int windCount,
                   int windVertexCount);
    using SingleRenderers<EffectEnemy_Lizard_Transfix_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }
    void SetRot(const Vector3& rot) { m_rot = rot; }

    bool Request() override;

    const EffectSphereShockwaveBuilder& Shockwave() const { return m_shockwave; }
    const SphereShockwaveRule& ShockwaveRule() const { return *m_shockwaveRule; }
    const EffectWhirlwindBuilder& Wind() const { return m_wind; }

private:
    friend PartsBuilder;
    auto Parts() { return std::tie(m_shockwave, m_wind); }

    EffectSphereShockwaveBuilder m_shockwave;
    std::shared_ptr<SphereShockwaveRule> m_shockwaveRule;
    EffectWhirlwindBuilder m_wind;
    std::shared_ptr<WindRule> m_windRule;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    Vector3 m_rot{0};
};

class EffectEnemy_Lizard_Transfix : public RuledComposite<EffectEnemy_Lizard_Transfix_Builder, 1, false> {
    COMPONENT(EffectEnemy_Lizard_Transfix, RuledComposite);

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override;
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    int m_ringCount = 3;
    int m_ringVertexCount = 8;
    int m_windCount = 4;
    int m_windVertexCount = 8;
};

}  // namespace tw

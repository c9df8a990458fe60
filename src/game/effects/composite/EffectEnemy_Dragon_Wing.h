// The dragon's wing: a whirlwind of spinning ring bands about the locator that rise and widen as they age. The
// builder derives every range of its whirlwind from four numbers of its rule.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectWhirlwind.h"
#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/runtime/PartsBuilder.h"

namespace tw {

class EffectEnemy_Dragon_Wing_Builder : public PartsBuilder<EffectEnemy_Dragon_Wing_Builder>,
                                        public SingleRenderers<EffectEnemy_Dragon_Wing_Builder> {
public:
    struct InitParam : InitParamBase {
        int m_windCount = 1;
        int m_windVertexCount = 2;
        FIELDS(m_windCount, m_windVertexCount);

        InitParam() = default;
        InitParam(int windCount, int windVertexCount) : m_windCount(windCount), m_windVertexCount(windVertexCount) {}
    };

    struct Rule {
        /// The unit of the bands' radii.
        float baseRadius = 0;
        /// The unit of the bands' heights, and of their widths.
        float baseHeight = 0;
        /// The mean life of a band; a request starts one band in this many on average.
        float baseLifeSpanSec = 0;
        /// The mean spin of a band, in degrees a second.
        float baseRotSpeed = 0;
        std::vector<std::shared_ptr<UVRect>> windUVRect;
        std::vector<ColorSet> windColor;
        FIELDS(baseRadius, baseHeight, baseLifeSpanSec, baseRotSpeed, windUVRect, windColor);
    };

    /// False without renderers, or when the whirlwind cannot be built with these counts.
    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam);
    using SingleRenderers<EffectEnemy_Dragon_Wing_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    /// Moves the whirlwind, its living bands too.
    void SetPos(const Vector3& pos) { m_wind.SetCenterPos(pos); }

    /// The ranges are fixed at the first request of a run; a rule changed during the run waits for the next.
    bool Request() override;

    const EffectWhirlwindBuilder& Wind() const { return m_wind; }
    const EffectWhirlwindBuilder::Rule& WindRule() const { return *m_windRule; }

private:
    friend PartsBuilder;
    auto Parts() { return std::tie(m_wind); }

    EffectWhirlwindBuilder m_wind;
    std::shared_ptr<EffectWhirlwindBuilder::Rule> m_windRule;
    std::shared_ptr<Rule> m_rule;
    int m_windCount = 0;
};

class EffectEnemy_Dragon_Wing : public RuledComposite<EffectEnemy_Dragon_Wing_Builder, 1, false> {
    COMPONENT(EffectEnemy_Dragon_Wing, RuledComposite);

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override { m_builder.SetPos(LocatorPos(0)); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    EffectEnemy_Dragon_Wing_Builder::InitParam m_initParam;
};

}  // namespace tw

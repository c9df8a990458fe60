// The skeleton's bite, drawn in the screen's plane about the bitten point: an upper and a lower fang close in and
// grow as they come, and where they meet sparks burst out and a ring flashes and widens. One bite per activation.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectSparkLine.h"
#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/runtime/Prim2DBillboardBuilder.h"

namespace tw {

class EffectEnemy_Skeleton_Fang_Builder : public EffectBuilderBase,
                                          public SingleRenderers<EffectEnemy_Skeleton_Fang_Builder> {
public:
    /// The quads: the upper fang, the lower fang and the ring.
    enum Quad { kUpperFang, kLowerFang, kRing };

    struct Rule {
        /// The size unit of the whole bite.
        float baseSize = 0;
        float widthScale = 1;
        /// Scales the fangs' heights and their travel.
        float heightScale = 1;
        float lifeSpanSec = 0;
        Color fangColor;
        std::shared_ptr<UVRect> fangUVRect = std::make_shared<UVRect>();
        Color shockwaveColor;
        std::shared_ptr<UVRect> shockwaveUVRect = std::make_shared<UVRect>();
        std::vector<ColorSet> sparkColor;
        std::vector<std::shared_ptr<UVRect>> sparkUVRect;
        FIELDS(baseSize, widthScale, heightScale, lifeSpanSec, fangColor, fangUVRect, shockwaveColor, shockwaveUVRect,
               sparkColor, sparkUVRect);
    };

    bool Construct(const EffectRenderers& effectRenderer, int sparkCount);
    using SingleRenderers<EffectEnemy_Skeleton_Fang_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }

    /// False while a bite lasts.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    float LifeSpanRate() const { return m_lifeSpanRate; }
    float ShockwaveLifeSpanRate() const { return m_shockwaveLifeSpanRate; }
    const Prim2DBillboardBuilder& Quads() const { return m_primBillboard; }
    const EffectSparkLine2DBuilder& Sparks() const { return m_spark; }

private:
    Prim2DBillboardBuilder m_primBillboard;
    EffectSparkLine2DBuilder m_spark;
    std::shared_ptr<SparkLine2DRule> m_sparkRule;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    float m_lifeSpanRate = 0;
    float m_shockwaveLifeSpanRate = 0;
};

class EffectEnemy_Skeleton_Fang : public RuledComposite<EffectEnemy_Skeleton_Fang_Builder, 1, true> {
    COMPONENT(EffectEnemy_Skeleton_Fang, RuledComposite);

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override { m_builder.SetPos(LocatorPos(0)); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    int m_sparkCount = 8;
};

}  // namespace tw

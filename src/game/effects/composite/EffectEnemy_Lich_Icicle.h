// The lich's icicles, in two stages. The first request summons a volley beside the start point, each icicle pointing
// at the target, growing in place and shedding smoke and sparkles; the second launches it, slowly at first and then
// faster, to the target, where the icicles vanish. An icicle is a star of crossed planes along its length with a
// square plate behind its tip.
#pragma once

#include <memory>

#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/composite/QuadMesh.h"
#include "game/effects/runtime/EffectEasyParticle_Base_Builder.h"

namespace tw {

class EffectEnemy_Lich_Icicle_Builder : public EffectBuilderBase,
                                        public SingleRenderers<EffectEnemy_Lich_Icicle_Builder> {
public:
    static constexpr int PARTITION_COUNT = 1;

    struct Rule {
        /// Half the breadth of a plane at full size.
        float width = 0;
        float length = 0;
        /// Half the side of the plate, as a share of the current half breadth.
        float partitionScale = 0;
        float smokeSize = 0;
        float brightSize = 0;
        /// The reach of the gathering place sideways and upwards.
        float birthWidthRange = 0;
        float birthHeightRange = 0;
        /// Seconds of the flight.
        float lifeSpanSec = 1;
        /// Seconds of the growth.
        float fadeSpeed = 1;
        std::shared_ptr<UVRect> uv = std::make_shared<UVRect>();
        Color color;
        std::shared_ptr<UVRect> partitionUV = std::make_shared<UVRect>();
        Color partitionColor;
        std::vector<std::shared_ptr<UVRect>> smokeUVRect;
        std::vector<ColorSet> smokeColor;
        std::vector<std::shared_ptr<UVRect>> brightUVRect;
        std::vector<ColorSet> brightColor;
        FIELDS(width, length, partitionScale, smokeSize, brightSize, birthWidthRange, birthHeightRange, lifeSpanSec,
               fadeSpeed, uv, color, partitionUV, partitionColor, smokeUVRect, smokeColor, brightUVRect, brightColor);
    };

    struct Param {
        /// Turns +z from the start towards the end.
        Quaternion quat{1, 0, 0, 0};
        Vector3 startPos{0};
        Vector3 endPos{0};
    };

    bool Construct(const EffectRenderers& effectRendererIcicle, const EffectRenderers& effectRendererParticle,
                   int dartsCount, int overlapCount, int smokeCount, int brightCount);
    using SingleRenderers<EffectEnemy_Lich_Icicle_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetStartPos(const Vector3& pos) { m_startPos = pos; }
    void SetEndPos(const Vector3& pos) { m_endPos = pos; }

    /// Summons the volley, or launches a summoned one; false once it flies.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    /// Summoned, and so ready to be launched.
    bool IsReady() const { return m_fadeRate > 0; }
    bool IsDeparted() const { return m_isDeparture; }
    float FadeRate() const { return m_fadeRate; }
    float LifeSpanRate() const { return m_lifeSpanRate; }
    const std::vector<Param>& Params() const { return m_param; }
    const std::vector<EffectMeshRenderer::Buffer>& Buffers() const { return m_mesh.Buffers(); }
    const EffectEasyParticle_Base_Builder& Smoke() const { return m_smoke; }

private:
    int QuadsPerIcicle() const { return m_overlapCount + PARTITION_COUNT; }
    void Summon();

    QuadMesh m_mesh;
    EffectEasyParticle_Base_Builder m_smoke;
    std::shared_ptr<EffectEasyParticleRule> m_smokeRule = std::make_shared<EffectEasyParticleRule>();
    EffectEasyParticle_Base_Builder m_bright;
    std::shared_ptr<EffectEasyParticleRule> m_brightRule = std::make_shared<EffectEasyParticleRule>();
    std::shared_ptr<Rule> m_rule;
    std::vector<Param> m_param;
    Vector3 m_startPos{0};
    Vector3 m_endPos{0};
    float m_lifeSpanRate = 0;
    float m_fadeRate = 0;
    int m_dartsCount = 0;
    int m_overlapCount = 0;
    bool m_isDeparture = false;
};

/// Gathers beside locator 0 and flies to locator 1. Every activation gives one request: the first summons, the
/// second launches.
class EffectEnemy_Lich_Icicle : public RuledComposite<EffectEnemy_Lich_Icicle_Builder, 2, true> {
    COMPONENT(EffectEnemy_Lich_Icicle, RuledComposite);

public:
    /// Refused in the frame of the summon, before the icicles have begun to grow.
    bool Request() override;
    bool IsReady() const { return m_builder.IsReady(); }

protected:
    void Update() override;
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override;
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    std::vector<EffectMaterial> m_materialIcicle;
    std::vector<EffectMaterial> m_materialParticle;
    int m_dartsCount = 5;
    int m_overlapCount = 2;
    int m_smokeCount = 10;
    int m_brightCount = 10;
};

}  // namespace tw

// A muzzle flash of mesh: crossed blades along the barrel, with a square partition a little in front of the muzzle
// and a square ring at it, growing and fading over a random life. The component keeps a pool of flashes and starts one
// on a free flash at every request, so that an activated effect keeps firing as fast as the pool allows.
#pragma once

#include <memory>

#include "game/core/Ranges.h"
#include "game/effects/composite/QuadMesh.h"
#include "game/effects/runtime/EffectBase.h"
#include "game/effects/runtime/EffectBuilderBase.h"
#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/UVRect.h"

namespace tw {

class EffectMuzzleFlash_BaseBuilder : public EffectBuilderBase, public SingleRenderers<EffectMuzzleFlash_BaseBuilder> {
public:
    static constexpr int PARTITION_COUNT = 1;
    static constexpr int RING_COUNT = 1;

    struct InitParam : InitParamBase {
        /// Blades fanned about the barrel; fewer than one become two.
        int m_overlapCount = 2;
        bool m_usePartition = true;
        EffectHelper::MOVE_TYPE m_moveType = EffectHelper::MOVE_TYPE::DECELERATION;
        FIELDS(m_overlapCount, m_usePartition, m_moveType);

        InitParam() = default;
        explicit InitParam(int overlapCount, bool usePartition = true,
                           EffectHelper::MOVE_TYPE moveType = EffectHelper::MOVE_TYPE::DECELERATION)
            : m_overlapCount(overlapCount), m_usePartition(usePartition), m_moveType(moveType) {}
    };

    struct Rule {
        RangeF widthRange;
        RangeF lengthRange;
        RangeF lifeSpanSec;
        std::vector<std::shared_ptr<UVRect>> UV;
        std::shared_ptr<UVRect> partitionUV = std::make_shared<UVRect>();
        std::shared_ptr<UVRect> ringUV = std::make_shared<UVRect>();
        std::vector<ColorSet> color;
        FIELDS(widthRange, lengthRange, lifeSpanSec, UV, partitionUV, ringUV, color);
    };

    /// The running flash.
    struct Param {
        Vector3 pos{0};
        Quaternion rot{1, 0, 0, 0};
        float width = 0;
        float length = 0;
        float lifeSpanRate = 0;
        float lifeSpanSec = 0;
        /// Into the rule's colours.
        int color = 0;
    };

    /// False without renderers or when one of them is gone.
    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam);
    using SingleRenderers<EffectMuzzleFlash_BaseBuilder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(float x, float y, float z) { m_pos = {x, y, z}; }
    void SetRot(float x, float y, float z) { m_rot = {x, y, z}; }

    /// False while a flash runs, or without a rule that has pictures and colours.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    int OverlapCount() const { return m_overlapCount; }
    const Param& GetParam() const { return m_param; }
    const std::vector<EffectMeshRenderer::Buffer>& Buffers() const { return m_mesh.Buffers(); }

private:
    void SetQuad(int quad, const std::array<Vector3, 4>& corners, const Color& color);

    QuadMesh m_mesh;
    Param m_param;
    int m_overlapCount = 2;
    bool m_usePartition = true;
    EffectHelper::GetRateRoutine getRate = EffectHelper::GetRate_Normal;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    Vector3 m_rot{0};
};

/// The pool of flashes at locator 0.
class EffectMuzzleFlashBase : public EffectBase {
    COMPONENT(EffectMuzzleFlashBase, EffectBase);

public:
    int GetLocatorCount() const override { return 1; }
    bool IsOneShotType() const override { return true; }
    /// Starts a flash on the first free builder; false when every one is busy.
    bool Request() override;
    /// Ends every running flash at once.
    bool KillRequest() override;
    bool Kill() override;
    void Dest();

    const std::vector<std::unique_ptr<EffectMuzzleFlash_BaseBuilder>>& Pool() const { return m_builder; }

    void Validate(std::vector<std::string>& problems) const override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override { Dest(); }

    std::vector<std::unique_ptr<EffectMuzzleFlash_BaseBuilder>> m_builder;
    std::vector<EffectMaterial> m_material;
    int m_muzzleFlashCount = 0;
    EffectMuzzleFlash_BaseBuilder::InitParam m_initParam;
    std::shared_ptr<EffectMuzzleFlash_BaseBuilder::Rule> m_rule;
    bool m_isAutoResume = false;
};

}  // namespace tw

// Ripples: pools of squares that appear where the effect is requested and grow or shrink from a birth radius to a
// dead radius over a drawn life, while their colour runs from its birth colour to its dead one and they fade. The
// ground ripple lies flat, the billboard ripple faces the camera, and the bulge ripple is lifted by a height and
// turned by the requester's rotation.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/CatalogueEffect.h"
#include "game/effects/catalogue/OwnMesh.h"
#include "game/effects/runtime/PrimBillboardBuilder.h"

namespace tw {

struct RippleInitParam : EffectBuilderBase::InitParamBase {
    int m_rippleCount = 1;
    RippleInitParam() = default;
    explicit RippleInitParam(int rippleCount) : m_rippleCount(rippleCount) {}
    FIELDS(m_rippleCount);
};

struct RippleRule {
    /// The radius's easing, in its falling form.
    EffectHelper::MOVE_TYPE moveType = EffectHelper::MOVE_TYPE::NORMAL;
    /// The share of the pool that a request spawns.
    float birthRate = 0;
    RangeF birthRadius;
    RangeF deadRadius;
    RangeF lifeSpanSec;
    std::vector<std::shared_ptr<UVRect>> uv;
    std::vector<ColorSet> color;
    bool fadeInFlg = false;
    FIELDS(moveType, birthRate, birthRadius, deadRadius, lifeSpanSec, uv, color, fadeInFlg);
};

struct BulgeRippleRule {
    EffectHelper::MOVE_TYPE moveType = EffectHelper::MOVE_TYPE::NORMAL;
    float birthRate = 0;
    RangeF birthRadius;
    RangeF deadRadius;
    /// The lift at birth and at the end of life.
    RangeF birthHeight;
    RangeF deadHeight;
    RangeF lifeSpanSec;
    std::vector<std::shared_ptr<UVRect>> uv;
    std::vector<ColorSet> color;
    bool fadeInFlg = false;
    FIELDS(moveType, birthRate, birthRadius, deadRadius, birthHeight, deadHeight, lifeSpanSec, uv, color, fadeInFlg);
};

/// An element: free at a rate of 0 or below. The billboard ripple keeps its place on the billboard.
struct RippleParam {
    Vector3 centerPos{0};
    float lifeSpanRate = 0;
    float lifeSpanSec = 0;
    float birthRadius = 0;
    float deadRadius = 0;
    float birthHeight = 0;
    float deadHeight = 0;
    ColorSet color;
    Quaternion quat{1, 0, 0, 0};
};

/// The three ripples; `Kind` chooses the drawing.
enum class RippleKind { Ground, Billboard, Bulge };

template <class RuleT, RippleKind Kind>
class RippleBuilderBase : public EffectBuilderBase, public SingleRenderers<RippleBuilderBase<RuleT, Kind>> {
public:
    using InitParam = RippleInitParam;
    using Rule = RuleT;
    using Param = RippleParam;

    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam);
    using SingleRenderers<RippleBuilderBase>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }
    /// Spawns by the rule's share; true once there is a rule.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    const std::vector<Param>& Params() const { return m_param; }

protected:
    void Spawn(int i);
    void Hide(int i);
    void Draw(int i, float rate);

    EffectRenderers m_effectRenderer;
    OwnMesh m_mesh;
    PrimBillboardBuilder m_billboard;
    EffectHelper::GetRateRoutine getRate = EffectHelper::GetRate_Normal;
    std::vector<Param> m_param;
    int m_rippleCount = 0;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    Vector3 m_rot{0};
};

class EffectBaseRippleBuilder : public RippleBuilderBase<RippleRule, RippleKind::Ground> {};
class EffectBillboardRippleBuilder : public RippleBuilderBase<RippleRule, RippleKind::Billboard> {
public:
    const PrimBillboardBuilder& Prim() const { return m_billboard; }
};
class EffectBulgeRippleBuilder : public RippleBuilderBase<BulgeRippleRule, RippleKind::Bulge> {
public:
    /// The turn of the next request's squares, in Euler degrees.
    void SetRot(const Vector3& rot) { m_rot = rot; }
};

template <class BuilderT>
class RippleEffect : public RuledCatalogueEffect<BuilderT, false, RippleInitParam> {
protected:
    void Pose() override {
        this->m_builder.SetPos(this->Locator().Position());
        if constexpr (requires(BuilderT b) { b.SetRot(Vector3()); }) {
            this->m_builder.SetRot(this->EulerOf(this->Locator()));
        }
    }
    void ValidateBuilder(std::vector<std::string>& problems) const override;
};

class EffectBaseRipple : public RippleEffect<EffectBaseRippleBuilder> {
    COMPONENT(EffectBaseRipple, RippleEffect);
};
class EffectBillboardRipple : public RippleEffect<EffectBillboardRippleBuilder> {
    COMPONENT(EffectBillboardRipple, RippleEffect);
};
class EffectBulgeRipple : public RippleEffect<EffectBulgeRippleBuilder> {
    COMPONENT(EffectBulgeRipple, RippleEffect);
};

}  // namespace tw

// Slashes: arc-shaped cut trails drawn as bands on one circle primitive. Over a play each band sweeps open from its
// birth angle to its dead angle while its far end drifts from its Bottom offsets to its Top offsets, and it fades out
// over the last third of its life. The plain slash is one band per slash, the cross slash two bands that cross in
// section, and the width slash a wedge with thickness cut into radial segments.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/CatalogueEffect.h"
#include "game/effects/runtime/PrimCircleBuilder.h"

namespace tw {

/// The counts of a slash builder.
struct SlashInitParam : EffectBuilderBase::InitParamBase {
    int m_slashMax = 1;
    int m_vertexCount = 2;
    SlashInitParam() = default;
    explicit SlashInitParam(int vertexCount) : m_vertexCount(vertexCount) {}
    SlashInitParam(int slashCount, int vertexCount) : m_slashMax(slashCount), m_vertexCount(vertexCount) {}
    FIELDS(m_slashMax, m_vertexCount);
};

/// What every slash's rule gives: the band's radii and heights at its inner and outer edges, how its far end drifts
/// over the play, its sweep from the birth angle to the dead angle, its colour and picture, and its life.
struct SlashBandRule {
    float radiusIn = 0;
    float radiusOut = 0;
    float heightIn = 0;
    float heightOut = 0;
    float heightOffsetBottom = 0;
    float heightOffsetTop = 0;
    float widthOffsetBottom = 0;
    float widthOffsetTop = 0;
    float birthAngle = 0;
    float deadAngle = 0;
    Color color;
    std::shared_ptr<UVRect> UV;
    bool uvLoopDirR = false;
    float lifeSpanSec = 0;
    FIELDS(radiusIn, radiusOut, heightIn, heightOut, heightOffsetBottom, heightOffsetTop, widthOffsetBottom,
           widthOffsetTop, birthAngle, deadAngle, color, UV, uvLoopDirR, lifeSpanSec);
};

/// What a request derives from a slash's rule, and the slash's running state.
struct SlashParam {
    float offsetHeight = 0;
    float offsetHeightBase = 0;
    float offsetWidth = 0;
    float offsetWidthBase = 0;
    Color color = Color::Clear();
    /// The second band's colour; only the cross slash has one.
    Color crossColor = Color::Clear();
    bool enabled = false;
};

/// The life, sweep and pose of the three slash builders. Slash i of a play takes rule i; rule 0 alone sets the life
/// and the sweep of the whole play. Each slash owns `ElementsPerSlash()` consecutive circles of the primitive.
class SlashBuilderCore : public EffectBuilderBase {
public:
    void SetPos(const Vector3& pos) { m_pos = pos; }
    void SetRot(const Vector3& rot) { m_rot = rot; }
    /// Slashes used from now on; ignored above the capacity.
    void SetRequestCount(int count);
    /// The capacity, whatever the count in use.
    int GetSlashCount() const { return m_slashMax; }
    /// These move, turn and scale the slashes in use at once, a running play too.
    void ChangePos(const Vector3& pos);
    void ChangeRot(const Vector3& rot);
    /// The scale offset of every element, scale − 1, kept across requests.
    void ChangeScl(const Vector3& scl);
    /// Holds the end state of a play, unfaded and alive, until Kill.
    void SetNotAutoDeadFlg(bool flg) { m_isNotAutoDead = flg; }
    /// Until the next request, which takes the rules' birth angles again.
    void SetBirthAngle(float angle);
    /// Not alive, or at the end of its life (a held play counts as ended).
    bool IsLifeSpanEnd() const { return !m_isAlive || m_lifeSpanRate <= 0; }
    float LifeSpanRate() const { return m_lifeSpanRate; }

    /// False, changing nothing, while alive or without rule 0.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest() { m_primCircle.Dest(); }

    const PrimCircleBuilder& Prim() const { return m_primCircle; }

protected:
    virtual int ElementsPerSlash() const = 0;
    /// Rule i, or null where there is none.
    virtual const SlashBandRule* BandRule(int i) const = 0;
    /// Fills the slash's elements from rule i, once Param i holds the band's drift and colour.
    virtual void Fill(int i) = 0;
    /// Writes the far end's offsets and the colours of slash i at the part t of its life, its alpha times `fade`.
    void Paint(int i, float t, float fade);
    /// The colour of element k of a slash.
    virtual Color ColorOf(const SlashParam& param, int k) const {
        (void)k;
        return param.color;
    }

    bool ConstructCore(const EffectRenderers& renderers, int slashMax, int vertexCount);
    /// Element k of slash i.
    int ElementOf(int i, int k) const { return i * ElementsPerSlash() + k; }
    /// The common part of a request for one element: base angle, start offsets, pose and picture.
    void PlaceElement(int element, const SlashBandRule& rule, const std::shared_ptr<UVRect>& uv);
    /// The far end's drift and the colour of a slash, from its rule.
    static void FillParam(SlashParam& param, const SlashBandRule& rule);

    PrimCircleBuilder m_primCircle;
    float m_angle = 0;
    float m_lifeSpanSec = 0;
    float m_lifeSpanRate = 0;
    int m_slashMax = 0;
    int m_slashCount = 0;
    std::vector<SlashParam> m_param;
    bool m_isNotAutoDead = false;
    Vector3 m_pos{0};
    Vector3 m_rot{0};
};

/// A slash builder on a rule of its own type, which holds the band's fields; a list of rules gives slash i rule i.
template <class RuleT, class InitParamT = SlashInitParam>
class RuledSlashBuilder : public SlashBuilderCore, public SingleRenderers<RuledSlashBuilder<RuleT, InitParamT>> {
public:
    using InitParam = InitParamT;
    using Param = SlashParam;
    using Rule = RuleT;

    /// False without renderers.
    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam) {
        return TakeInitParam(initParam) && ConstructCore(effectRenderer, initParam.m_slashMax, initParam.m_vertexCount);
    }
    using SingleRenderers<RuledSlashBuilder>::Construct;
    void SetRule(const RuleList<Rule>& rule) { m_rule.Set(rule); }
    void SetRule(std::shared_ptr<Rule> rule) { m_rule.Set(std::move(rule)); }

protected:
    /// What a builder takes from its init param besides the counts; false where it cannot be built so.
    virtual bool TakeInitParam(const InitParam& initParam) {
        (void)initParam;
        return true;
    }
    const SlashBandRule* BandRule(int i) const override { return m_rule.At(i); }

    RuleRef<Rule> m_rule;
};

/// One flat band per slash.
class EffectSlashBuilder : public RuledSlashBuilder<SlashBandRule> {
protected:
    int ElementsPerSlash() const override { return 1; }
    void Fill(int i) override;
};

/// The rule of a cross slash: two bands `width` apart, the second with a colour of its own.
struct SlashCrossRule : SlashBandRule {
    enum class CROSS_TYPE { CROSS, X, MAX };
    float width = 0;
    Color crossColor;
    CROSS_TYPE type = CROSS_TYPE::CROSS;
    FIELDS(radiusIn, radiusOut, heightIn, heightOut, heightOffsetBottom, heightOffsetTop, widthOffsetBottom,
           widthOffsetTop, width, birthAngle, deadAngle, color, UV, crossColor, type, uvLoopDirR, lifeSpanSec);
};
ENUM_NAMES(SlashCrossRule::CROSS_TYPE, CROSS, X, MAX);

/// Two bands per slash: a plus in section (CROSS, and MAX) or an X. The second band has a colour of its own.
class EffectSlashCrossBuilder : public RuledSlashBuilder<SlashCrossRule> {
public:
    using CROSS_TYPE = SlashCrossRule::CROSS_TYPE;

protected:
    int ElementsPerSlash() const override { return 2; }
    void Fill(int i) override;
    Color ColorOf(const SlashParam& param, int k) const override { return k == 0 ? param.color : param.crossColor; }
};

/// The counts of a width slash: its radial segments besides the first.
struct SlashWidthInitParam : SlashInitParam {
    int m_divideCount = 0;
    SlashWidthInitParam() = default;
    explicit SlashWidthInitParam(int vertexCount) : SlashInitParam(vertexCount) {}
    SlashWidthInitParam(int vertexCount, int divideCount) : SlashInitParam(vertexCount), m_divideCount(divideCount) {}
    SlashWidthInitParam(int slashCount, int vertexCount, int divideCount)
        : SlashInitParam(slashCount, vertexCount), m_divideCount(divideCount) {}
    FIELDS(m_slashMax, m_vertexCount, m_divideCount);
};

/// The rule of a width slash: the wedge's thickness at its thick edge.
struct SlashWidthRule : SlashBandRule {
    float width = 0;
    FIELDS(radiusIn, radiusOut, heightIn, heightOut, heightOffsetBottom, heightOffsetTop, widthOffsetBottom,
           widthOffsetTop, width, birthAngle, deadAngle, color, UV, uvLoopDirR, lifeSpanSec);
};

/// A band with thickness: a wedge in section, thick at its radiusIn edge and sharp at its radiusOut edge, cut into
/// divide count + 1 radial segments, each an upper and a lower half, that crowd towards the sharp edge and each show
/// their slice of the picture.
class EffectSlashWidthBuilder : public RuledSlashBuilder<SlashWidthRule, SlashWidthInitParam> {
protected:
    bool TakeInitParam(const InitParam& initParam) override;
    int ElementsPerSlash() const override { return 2 * (m_divCount + 1); }
    void Fill(int i) override;

    int m_divCount = 0;
};

/// The effect object of a slash builder: one-shot, on one locator, whose position, turn and scale each request
/// takes.
template <class BuilderT>
class SlashEffect
    : public RuledCatalogueEffect<BuilderT, true, typename BuilderT::InitParam, RuleList<typename BuilderT::Rule>> {
protected:
    void Pose() override {
        const SceneObject& locator = this->Locator();
        this->m_builder.SetPos(locator.Position());
        this->m_builder.SetRot(this->EulerOf(locator));
        this->m_builder.ChangeScl(locator.LocalScale());
    }
    void ValidateBuilder(std::vector<std::string>& problems) const override {
        ValidateRules(this->m_rule, problems);
        const auto& initParam = this->m_initParam;
        if (initParam.m_slashMax < 1) problems.emplace_back("m_initParam.m_slashMax must be at least 1");
        if (initParam.m_vertexCount < 2) problems.emplace_back("m_initParam.m_vertexCount must be at least 2");
    }
};

class EffectSlash : public SlashEffect<EffectSlashBuilder> {
    COMPONENT(EffectSlash, SlashEffect);
};
class EffectSlashCross : public SlashEffect<EffectSlashCrossBuilder> {
    COMPONENT(EffectSlashCross, SlashEffect);
};
class EffectSlashWidth : public SlashEffect<EffectSlashWidthBuilder> {
    COMPONENT(EffectSlashWidth, SlashEffect);
};

}  // namespace tw

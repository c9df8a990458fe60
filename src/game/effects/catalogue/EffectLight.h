// Shapes that stay while they are wanted. The spot light is a beam of crossed planes from a point that fades in while
// requested, out when the requests stop, and cycles slowly through its colours. The blob shadow lies flat on the
// ground under an object and shrinks and pales as the object rises. The board gloss sweeps bands of light
// diagonally across a flat board, as a glint over a card.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/CatalogueEffect.h"
#include "game/effects/catalogue/OwnMesh.h"

namespace tw {

class EffectSpotLightBuilder : public EffectBuilderBase, public SingleRenderers<EffectSpotLightBuilder> {
public:
    struct InitParam : EffectBuilderBase::InitParamBase {
        /// The crossed planes.
        int m_overlapCount = 1;
        /// The inner divisions along the beam.
        int m_divideCount = 0;
        InitParam() = default;
        InitParam(int overlapCount, int divideCount) : m_overlapCount(overlapCount), m_divideCount(divideCount) {}
        FIELDS(m_overlapCount, m_divideCount);
    };
    struct Rule {
        /// Half widths of a plane at the root and at the far end.
        float rootWidth = 0;
        float topWidth = 0;
        float length = 0;
        /// Seconds to fade fully in or out.
        float fadeSpeed = 0;
        bool colorChangeIsRandom = false;
        /// Seconds that one change of colour takes.
        float colorChangeSpeed = 0;
        std::shared_ptr<UVRect> uvRect;
        std::vector<Color> color;
        FIELDS(rootWidth, topWidth, length, fadeSpeed, colorChangeIsRandom, colorChangeSpeed, uvRect, color);
    };

    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam);
    using SingleRenderers<EffectSpotLightBuilder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }
    void SetRot(const Vector3& rot) { m_rot = rot; }
    /// Raises the light by two fade steps; always true once there is a rule.
    bool Request() override;
    /// Lowers it by one.
    void Update();
    bool Kill() override;
    void Dest() { m_mesh.Dest(); }

    float AlphaRate() const { return m_alphaRate; }
    const OwnMesh& Mesh() const { return m_mesh; }

private:
    int m_overlapCount = 0;
    int m_divideCount = 0;
    OwnMesh m_mesh;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    Vector3 m_rot{0};
    float m_alphaRate = 0;
    float m_colorChangeRate = 0;
    int m_colorID = 0;
    int m_colorIDOld = 0;
};

class EffectBlobShadowBuilder : public EffectBuilderBase, public SingleRenderers<EffectBlobShadowBuilder> {
public:
    bool Construct(const EffectRenderers& effectRenderer);
    using SingleRenderers<EffectBlobShadowBuilder>::Construct;
    /// False while alive.
    bool Request() override;
    void SetPos(const Vector3& pos);
    void SetSize(float size);
    void SetGroundHeight(float height);
    /// Reaches the mesh at the next rewrite of the colours.
    void SetColor(const Color& color) { m_color = color; }
    void SetUV(const UVRect& uv) {
        m_UV = uv;
        m_changeUV = true;
    }
    float Size() const { return m_size; }
    void Hide();
    void Show();
    bool IsHide() const { return m_isHide; }
    void Update();
    bool Kill() override;
    void Dest() { m_mesh.Dest(); }

    /// The share of its size that the shadow is drawn at, from 1 on the ground to 0 high above it.
    float Scale() const { return m_scale; }
    const OwnMesh& Mesh() const { return m_mesh; }

private:
    OwnMesh m_mesh;
    Vector3 m_pos{0, 9999, 0};
    float m_size = 3;
    Color m_color = Color::Black();
    UVRect m_UV{0, 1, 0.125F, -0.125F};
    float m_height = 0;
    float m_scale = 0;
    bool m_changeVertices = false;
    bool m_changeUV = false;
    bool m_changeColor = false;
    bool m_isHide = false;
};

class EffectCommon_BoardGrossBuilder : public EffectBuilderBase {
public:
    struct Rule {
        /// The chance that a request starts a band.
        float birthRate = 0;
        /// The board's size.
        float width = 0;
        float height = 0;
        /// Drawn per band and held to 0 to 1.
        RangeF grossWidthLevel;
        RangeF slopeAngleLevel;
        /// The time a band takes to cross the board.
        RangeF lifeSpanSec;
        std::vector<std::shared_ptr<UVRect>> uvRect;
        std::vector<ColorSet> color;
        FIELDS(birthRate, width, height, grossWidthLevel, slopeAngleLevel, lifeSpanSec, uvRect, color);
    };
    struct Param {
        float grossWidthLevel = 0;
        float slopeAngleLevel = 0;
        float lifeSpanSec = 0;
        float lifeSpanRate = 0;
        ColorSet color;
    };

    virtual bool Construct(const Ref<EffectMeshRenderer>& effectRenderer, int grossCount) {
        return effectRenderer && Construct(EffectRenderers{effectRenderer}, grossCount);
    }
    virtual bool Construct(const EffectRenderers& effectRenderer, int grossCount);
    virtual void Dest() { m_mesh.Dest(); }
    virtual void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    virtual void SetPos(const Vector3& pos) { m_pos = pos; }
    virtual void SetRot(const Vector3& rot) { m_rot = rot; }
    /// May start a band; true once there is a rule.
    bool Request() override;
    virtual void Update();
    bool Kill() override;

    const std::vector<Param>& Params() const { return m_param; }
    const OwnMesh& Mesh() const { return m_mesh; }
    /// The two ends of the edge line y = k x + e on the board of that size, clipped to it.
    static void Clip(float k, float e, float width, float height, Vector2& start, Vector2& end);

protected:
    /// Draws and advances every running band; returns how many ran this frame.
    int StepBands();
    /// Called by StepBands in the frame in which the band of `slot` has left the board.
    virtual void OnBandEnded([[maybe_unused]] int slot) {}
    /// The board's centre and its turn, from the last pose.
    Vector3 BoardPos() const { return m_pos; }
    Quaternion BoardTurn() const { return Euler(m_rot); }
    const Rule& GetRule() const { return *m_rule; }

private:
    OwnMesh m_mesh;
    std::shared_ptr<Rule> m_rule;
    std::vector<Param> m_param;
    Vector3 m_pos{0};
    Vector3 m_rot{0};
};

/// What is wrong with a gloss's rule and band count, for the content check and for a gloss that must then never play.
void ValidateBoardGloss(const EffectCommon_BoardGrossBuilder::Rule* rule, int grossCount,
                        std::vector<std::string>& problems);

class EffectSpotLight : public RuledCatalogueEffect<EffectSpotLightBuilder, false> {
    COMPONENT(EffectSpotLight, RuledCatalogueEffect);

protected:
    /// The beam follows its locator.
    void StepBuilder() override;
    void ValidateBuilder(std::vector<std::string>& problems) const override;
};

class EffectBlobShadow : public CatalogueEffect<EffectBlobShadowBuilder> {
    COMPONENT(EffectBlobShadow, CatalogueEffect);

public:
    int GetLocatorCount() const override { return 1; }
    bool IsOneShotType() const override { return true; }
    bool Request() override;
    void Hide() { m_builder.Hide(); }
    void Show() { m_builder.Show(); }

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override { return m_builder.Construct(renderers); }
    /// The shadow follows its locator.
    void StepBuilder() override;

    float m_size = 0.2F;
    Color m_color = Color::Black();
    std::shared_ptr<UVRect> m_UV;
};

class EffectCommon_BoardGross : public CatalogueEffect<EffectCommon_BoardGrossBuilder> {
    COMPONENT(EffectCommon_BoardGross, CatalogueEffect);

public:
    using Rule = EffectCommon_BoardGrossBuilder::Rule;
    int GetLocatorCount() const override { return 1; }
    bool IsOneShotType() const override { return false; }

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override {
        return ConstructWithRule(m_builder, m_rule, renderers, m_grossCount);
    }
    void Pose() override {
        m_builder.SetPos(Locator().Position());
        m_builder.SetRot(EulerOf(Locator()));
    }
    void ValidateBuilder(std::vector<std::string>& problems) const override {
        ValidateBoardGloss(m_rule.get(), m_grossCount, problems);
    }

    int m_grossCount = 1;
    std::shared_ptr<Rule> m_rule;
};

}  // namespace tw

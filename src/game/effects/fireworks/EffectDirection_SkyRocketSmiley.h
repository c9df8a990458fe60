// A firework whose burst is one picture, a face or whatever the rule names, that pops open where the rocket arrives:
// it faces the camera as it stood at the burst, tilted and distorted a little at random, changes colour and sinks
// slightly as it fades. The picture plays alone at its locator, or as the burst of a whole rocket.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/composite/QuadMesh.h"
#include "game/effects/fireworks/EffectDirection_SkyRocketBase.h"
#include "game/effects/fireworks/OneShotFirework.h"

namespace tw {

class EffectDirection_SkyRocketSmiley_Builder : public EffectBuilderBase,
                                                public SingleRenderers<EffectDirection_SkyRocketSmiley_Builder> {
public:
    struct Rule {
        /// The picture's nominal width and height.
        float basicSize = 0;
        float lifeSpanSec = 1;
        std::vector<ColorSet> color;
        std::vector<std::shared_ptr<UVRect>> uvRect;
        FIELDS(basicSize, lifeSpanSec, color, uvRect);

        void Validate(std::vector<std::string>& problems) const;
    };

    bool Construct(const EffectRenderers& effectRenderer);
    using SingleRenderers<EffectDirection_SkyRocketSmiley_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }
    /// The colour range of the last picture shown; none before the first.
    const std::optional<ColorSet>& GetNowColor() const { return m_color; }

    /// False while a picture shows, and without a camera to face.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest() { m_mesh.Dest(); }

    float LifeSpanRate() const { return m_lifeSpanRate; }
    const QuadMesh& Mesh() const { return m_mesh; }

private:
    QuadMesh m_mesh;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    /// Upper left, upper right, lower left, lower right, in the camera's axes.
    std::array<Vector3, 4> m_vertices{};
    float m_lifeSpanRate = 0;
    /// The camera's orientation at the burst, placed at the picture's centre.
    Matrix4 m_materix{1};
    std::optional<ColorSet> m_color;
};

/// A picture on its own at locator 0.
class EffectDirection_SkyRocketSmiley : public OneShotFirework<EffectDirection_SkyRocketSmiley_Builder> {
    COMPONENT(EffectDirection_SkyRocketSmiley, OneShotFirework);

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void ValidateBuilder(std::vector<std::string>& problems) const override;
};

class EffectDirection_SkyRocketSmileyBase_Builder
    : public SkyRocketLauncher<EffectDirection_SkyRocketSmiley_Builder>,
      public SingleRenderers<EffectDirection_SkyRocketSmileyBase_Builder> {
public:
    struct InitParam : EffectBuilderBase::InitParamBase {
        int m_flashPtclCount = 0;
        int m_lineVertexCount = 0;
        int m_lineHistoryCount = 0;
        FIELDS(m_flashPtclCount, m_lineVertexCount, m_lineHistoryCount);

        InitParam() = default;
        InitParam(int flashPtclCount, int lineVertexCount, int lineHistoryCount)
            : m_flashPtclCount(flashPtclCount),
              m_lineVertexCount(lineVertexCount),
              m_lineHistoryCount(lineHistoryCount) {}
    };

    bool Construct(const EffectRenderers& effectRendererDecal, const EffectRenderers& effectRendererAdditive,
                   const InitParam& initParam);
    using SingleRenderers<EffectDirection_SkyRocketSmileyBase_Builder>::Construct;

    const EffectDirection_SkyRocketSmiley_Builder& Picture() const { return m_fireworks; }

protected:
    // Without a camera no picture has shown yet, and there is no colour to light with.
    Color FlashColorOf(const BurstRule&) const override {
        const auto& color = m_fireworks.GetNowColor();
        return color ? color->birth : Color::Clear();
    }
};

/// A rocket that opens into a picture.
class EffectDirection_SkyRocketSmileyBase : public SkyRocketEffect<EffectDirection_SkyRocketSmileyBase_Builder> {
    COMPONENT(EffectDirection_SkyRocketSmileyBase, SkyRocketEffect);

protected:
    void ValidateBurst(const BurstRule& picture, std::vector<std::string>& problems) const override {
        picture.Validate(problems);
    }
};

}  // namespace tw

// A ribbon that trails a moving point: every request records the point at the head of a short history, and each frame
// the ribbon is drawn as a smooth curve through the history, from a top colour at the newest end towards a bottom
// colour at the oldest. When the requests stop, the whole ribbon fades out and the builder dies.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/runtime/PrimLineBuilder.h"
#include "game/effects/runtime/UVRect.h"

namespace tw {

class EffectDirection_EasyLine_Builder : public EffectBuilderBase,
                                         public SingleRenderers<EffectDirection_EasyLine_Builder> {
public:
    struct Rule {
        float width = 0;
        /// Seconds over which the ribbon fades out after the last request.
        float fadeSpeed = 0.2f;
        /// Stretched along the ribbon; none lays no picture.
        std::shared_ptr<UVRect> uvRect;
        Color topColor;
        Color bottomColor;
        FIELDS(width, fadeSpeed, uvRect, topColor, bottomColor);
    };

    /// A line needs two vertices; fewer are raised to two. False without renderers or history.
    bool Construct(const EffectRenderers& effectRenderer, int vertexCount, int historyCount);
    using SingleRenderers<EffectDirection_EasyLine_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }

    /// Records the position; never refused while alive. False only when the builder could not be built.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest() { m_primLine.Dest(); }

    int NowCount() const { return m_nowCount; }
    float AlphaRate() const { return m_alphaRate; }
    const std::vector<Vector3>& Path() const { return m_path; }
    const PrimLineBuilder& Line() const { return m_primLine; }

private:
    void LayPicture();

    PrimLineBuilder m_primLine;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    /// Newest first.
    std::vector<Vector3> m_path;
    float m_alphaRate = 0;
    int m_historyCount = 0;
    int m_nowCount = 0;
    int m_vertexCount = 0;
};

/// A trail behind locator 0 while the effect is active; after deactivation it fades out.
class EffectDirection_EasyLine : public RuledComposite<EffectDirection_EasyLine_Builder, 1, false> {
    COMPONENT(EffectDirection_EasyLine, RuledComposite);

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override { m_builder.SetPos(LocatorPos(0)); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    int m_vertexCount = 16;
    int m_historyCount = 16;
};

}  // namespace tw

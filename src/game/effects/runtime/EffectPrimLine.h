#pragma once

#include "game/effects/runtime/EffectPrimBase.h"
#include "game/effects/runtime/PrimLineBuilder.h"
#include "game/effects/runtime/UVRect.h"

namespace tw {

/// Shows the ribbons of its template.
class EffectPrimLine : public EffectPrimBase {
    COMPONENT(EffectPrimLine, EffectPrimBase);

public:
    const PrimLineBuilder& Builder() const { return m_primLineBuilder; }

protected:
    void Build(const EffectRenderers& renderers) override;
    void UpdateBuilders() override { m_primLineBuilder.Update(); }
    void DestBuilders() override { m_primLineBuilder.Dest(); }
    void ValidateData(std::vector<std::string>& problems) const override;

private:
    PrimLineBuilder m_primLineBuilder;
    std::vector<PrimLineBuilder::LineData> m_originalData;
    /// When it names a picture, the points' texture coordinates are fractions of that picture rather than of the
    /// atlas, whose layout a template cannot know.
    UVRect m_picture;
};

}  // namespace tw

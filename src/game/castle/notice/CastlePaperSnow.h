#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "widgets/Widget.h"

namespace tw {

class Material;
class ParticleSystem;

/// The paper snow of a new lord level: scraps of red, white and gold paper that drift down over the whole screen,
/// swaying and catching the light as they turn. It feeds the particle system on its object while that plays; the
/// system's own emission stays off. The object stands at the top centre of the screen.
class CastlePaperSnow : public Component {
    COMPONENT(CastlePaperSnow, Component);

public:
    /// Scraps a second, their size and their fall in UI units.
    static constexpr float RATE = 18;
    static constexpr float SCRAP_SMALL = 9, SCRAP_LARGE = 15;
    static constexpr float FALL_MIN = 70, FALL_MAX = 120;
    static constexpr float SWAY = 40;
    static constexpr float SCREEN_HEIGHT = 640;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void EmitScraps(int count, float unit);
    void Flutter(float unit);

    Ref<ParticleSystem> m_System;
    float m_Due = 0;
    float m_Time = 0;
};

/// Draws the scraps of the particle system on its object as flat pieces of its texture. Drawn as a widget, the snow
/// takes its place among the windows by its panel's depth: over the dimmer and under the navigator's window, where a
/// renderer would lie over every window of its layer or under all of them.
class CastlePaperScraps : public Widget {
    COMPONENT(CastlePaperScraps, Widget);

public:
    void Paint(Painter& painter) const override;
    void Validate(std::vector<std::string>& problems) const override;

protected:
    void Awake() override;

private:
    std::string m_texture;
    Ref<ParticleSystem> m_System;
    std::shared_ptr<Material> m_material;
};

}  // namespace tw

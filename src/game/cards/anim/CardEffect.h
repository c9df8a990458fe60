#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"

namespace tw {

struct Material;
class Panel;

/// A shine that sweeps over the pictures of the panel on its object, then rests. The pictures that carry it show the
/// shine mask texture; the effect draws them additively and slides the mask across them on the unscaled clock: from
/// 1 down to `kRestOffset`, where it holds `PAUSE_SEC`, then on down to 0 and round to 1 again. The mask is drawn so
/// that it lies outside the pictures while it rests.
class CardEffect : public Component {
    COMPONENT(CardEffect, Component);

public:
    static constexpr const char* kMaskTexture = "Texture/EnpowerAnim/ea_shine";
    /// How far the mask slides each second, and where it rests.
    static constexpr float kSpeed = 0.6f;
    static constexpr float kRestOffset = 0.45f;
    /// The pictures show half the mask's width, so that the shine is in view for only part of the slide.
    static constexpr float kMaskTiling = 0.5f;

    float Offset() const { return m_Offset; }
    bool IsPausing() const { return m_bPause; }

    /// The one frame's step, for a clock that the caller keeps.
    void Step(float seconds);

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ApplyOffset();

    Ref<Panel> m_Panel;
    std::vector<std::shared_ptr<Material>> m_masks;
    float m_Offset = 0;
    /// Set from the start of a rest until the mask next wraps round, so that it rests once a sweep.
    bool m_bPaused = false;
    bool m_bPause = false;
    float m_PauseSec = 0;
    float PAUSE_SEC = 2;
};

}  // namespace tw

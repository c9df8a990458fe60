#pragma once

#include <string_view>
#include <vector>

#include "engine/Ref.h"

namespace tw {

enum class EFFECT_RENDER_ORDER { PRE, ORDINARY, DEFERRED, MAX };
enum class EFFECT_BLENDING_MODE { BLEND, ADDITIVE, MAX };
enum class EFFECT_WRITE_MODE { ZTEST_ON, ZTEST_OFF, SPRITE, MAX };
ENUM_NAMES(EFFECT_RENDER_ORDER, PRE, ORDINARY, DEFERRED);
ENUM_NAMES(EFFECT_BLENDING_MODE, BLEND, ADDITIVE);
ENUM_NAMES(EFFECT_WRITE_MODE, ZTEST_ON, ZTEST_OFF, SPRITE);

/// Whether a mode is one of its enumeration's members, MAX excluded.
template <class Mode>
constexpr bool IsMemberOf(Mode mode) {
    return mode >= Mode{} && mode < Mode::MAX;
}

/// A style of drawing. All effects of one style share a renderer. A template writes "0 ORDINARY BLEND ZTEST_OFF".
struct EffectMaterial {
    static constexpr EFFECT_RENDER_ORDER DEFAULT_RENDER_ORDER = EFFECT_RENDER_ORDER::ORDINARY;
    static constexpr EFFECT_BLENDING_MODE DEFAULT_BLENDING_MODE = EFFECT_BLENDING_MODE::ADDITIVE;
    static constexpr EFFECT_WRITE_MODE DEFAULT_WRITE_MODE = EFFECT_WRITE_MODE::ZTEST_ON;

    int m_textureAtlasID = 0;
    EFFECT_RENDER_ORDER m_renderOrder = DEFAULT_RENDER_ORDER;
    EFFECT_BLENDING_MODE m_blendingMode = DEFAULT_BLENDING_MODE;
    EFFECT_WRITE_MODE m_writeMode = DEFAULT_WRITE_MODE;
    FIELDS(m_textureAtlasID, m_renderOrder, m_blendingMode, m_writeMode);

    /// Of the three modes.
    bool IsInRange() const {
        return IsMemberOf(m_renderOrder) && IsMemberOf(m_blendingMode) && IsMemberOf(m_writeMode);
    }
    auto operator<=>(const EffectMaterial&) const = default;
};

class EffectMeshRenderer;

/// A builder draws the same geometry into each. The empty list stands for "none to be had".
using EffectRenderers = std::vector<Ref<EffectMeshRenderer>>;

}  // namespace tw

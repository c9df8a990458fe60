// The common frame of the small effects that show one change over a unit (its sight, its effects' turns): a few
// emitters of which the change picks some, and a text that floats over the unit. It ends only when it is
// deactivated.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "game/effects/runtime/AnimEffectBase.h"

namespace tw {

class Label;
class ParticleSystem;

class BattleUnitSignEffect : public AnimEffectBase {
    COMPONENT(BattleUnitSignEffect, AnimEffectBase);

public:
    void Deactivate() override;

protected:
    void Start() override;

    /// Shows only the emitters of `used`, their sizes, speeds and fall grown by `zoom_scale` and the first of them
    /// scaled by it too; hides every text.
    void UseEmitters(std::initializer_list<size_t> used, float zoom_scale);
    /// Scales the texts by the zoom, never below 0.75 so that they stay readable when the board is drawn back, and
    /// returns that scale.
    float ScaleTexts(float zoom_scale);
    /// Moves the texts by `offset`, in the units of the texts' own positions.
    void ShiftTexts(Vector3 offset);
    /// Floats the first text from `from` to `to` over its time, after `delay`.
    void FloatText(const std::string& text, Color color, Vector3 from, Vector3 to, float delay);

    Ref<SceneObject> m_rootParticle, m_rootExplain;
    std::vector<Ref<ParticleSystem>> m_particles;
    std::vector<Ref<Label>> m_LabelEffect;
};

}  // namespace tw

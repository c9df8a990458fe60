// The common frame of the small effects that show one change over a unit (its sight, its tolerances, its effects'
// turns, a reflecting ward): a few emitters of which the change picks some, and texts that float over the unit. It
// ends only when it is deactivated.
#pragma once

#include <initializer_list>
#include <optional>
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
    /// The first shown text that has not been up long enough to be read, or -1 when all have been.
    int Skip() const;
    /// Seconds since the set-up.
    float seconds() const { return m_StateCnt; }

protected:
    void Start() override;
    void Update() override;

    /// Shows only the emitters of `used`, their sizes, speeds and fall grown by `zoom_scale` and, with
    /// `scaleFirst`, the first of them scaled by it too; hides every text.
    void UseEmitters(std::initializer_list<size_t> used, float zoom_scale, bool scaleFirst = true);
    /// Hides every text and forgets their layout.
    void HideTexts();
    /// Scales the texts by the zoom, never below 0.75 so that they stay readable when the board is drawn back, and
    /// returns that scale.
    float ScaleTexts(float zoom_scale);
    /// Moves the texts by `offset`, in the units of the texts' own positions.
    void ShiftTexts(Vector3 offset);
    /// Lays text `index` out to float from `from` to `to` over its time, after `delay`; none past the texts that the
    /// template has. PlayTexts starts them all.
    void FloatText(size_t index, const std::string& text, Color color, Vector3 from, Vector3 to, float delay);
    void PlayTexts();

    Ref<SceneObject> m_rootParticle, m_rootExplain;
    std::vector<Ref<ParticleSystem>> m_particles;
    std::vector<Ref<Label>> m_LabelEffect;
    float m_StateCnt = 0;

private:
    /// The delay of each text laid out, by its index; a text not laid out has none.
    std::vector<std::optional<float>> m_labelDelays;
};

}  // namespace tw

// The texts that say what a skill or its gear changed on a unit, floating over it: one every half second, or in the
// short presentation stacked in groups of four. A skipped presentation shows the texts again from the first unread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/battle/effect/BattleStatusChangeTexts.h"
#include "game/effects/runtime/AnimEffectBase.h"

namespace tw {

class Label;
class ParticleSystem;

class BattleUnitEffect_OnlyMes : public AnimEffectBase {
    COMPONENT(BattleUnitEffect_OnlyMes, AnimEffectBase);

public:
    using eTextType = StatusChangeTexts::eTextType;

    /// Labels per group in the short presentation.
    static constexpr int DISP_MAX = 4;
    static constexpr Vector3 POWERUP_LABELPOS_FROM{0, 0, 0};
    static constexpr Vector3 POWERUP_LABELPOS_TO{0, 0.6f, 0};
    static constexpr Vector3 POWERDOWN_LABELPOS_FROM{0, 0.8f, 0};
    static constexpr Vector3 POWERDOWN_LABELPOS_TO{0, 0.4f, 0};
    static constexpr float kTweenSeconds = 1.5f;
    static constexpr float kStepSeconds = 0.5f;

    /// How one label runs. Scene-free, so that the timing can be read in a test.
    struct LabelPlan {
        int index = 0;  ///< Of the text, and of the label that shows it.
        Vector3 from, to;
        Color color;
        std::optional<Vector3> scale;  ///< A cancelling text's own scale; none keeps the label's.
        float delay = 0;
    };
    struct Presentation {
        bool simple = false;          ///< The short presentation of skills.
        bool simpleIndirect = false;  ///< The short presentation of effects on others.
        float timeScale = 1;
        float labelScaleY = 1;  ///< The labels' own vertical scale, by which the short form stacks them.
        int unitWidth = 1;      ///< Cells across the unit; a wide unit's symbol grows with it.
    };
    /// Which symbol, with its two emitters, a change of kind `d_eff` shows.
    enum class eSymbol { Keep = -2, Hide = -1, Up = 0, Down = 1, Cancel = 2 };
    static eSymbol SymbolOf(BattleSkillParam::eDispUnitEffect d_eff);
    static std::vector<LabelPlan> PlanLabels(const std::vector<eTextType>& types, int start_index,
                                             const Presentation& presentation);

    /// Builds the texts of the change and floats those from `start_index` on over the unit at `pos`.
    void SetParam(Vector3 pos, float zoom_scale, const StatusChangeTexts::Change& change,
                  BattleSkillParam::eDispUnitEffect d_eff, int start_index, const Presentation& presentation);

    std::vector<std::string> SetStatusChangeStr(std::vector<eTextType>& textsType,
                                                BattleSkillParam::eDispUnitEffect d_eff,
                                                const StatusChangeTexts::Change& change) const {
        return StatusChangeTexts::SetStatusChangeStr(textsType, d_eff, change);
    }

    const std::vector<Ref<Label>>& labels() const { return m_LabelEffect; }
    const std::vector<Ref<SceneObject>>& symbols() const { return m_objEffect; }
    const std::vector<Ref<ParticleSystem>>& emitters() const { return m_particle; }

private:
    /// The symbols come with the short presentations, and with a change made by gear in every presentation; the
    /// short form of effects on others alone shows them only for gear.
    void ShowSymbols(float zoom_scale, BattleSkillParam::eDispUnitEffect d_eff, bool bySkill,
                     const Presentation& presentation);
    void ShowSymbol(eSymbol symbol, float scale);
    void HideSymbols();

    Ref<SceneObject> m_rootExplain;
    std::vector<Ref<Label>> m_LabelEffect;
    /// Up, down and cancel.
    std::vector<Ref<SceneObject>> m_objEffect;
    /// Two for each symbol, in the symbols' order.
    std::vector<Ref<ParticleSystem>> m_particle;
    bool m_simpleSkillEffect = false;
};

}  // namespace tw

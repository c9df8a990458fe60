// The burst that plays over one battle unit when a skill touches it: gold sparks that rise for a power-up, dark
// motes that sink for a power-down, green light and the number of the healed soldiers for a recovery, and the
// shrinking of a skill's range or area with its own texts. The status texts of the other kinds float from the
// message-only effect over the same unit.
#pragma once

#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "game/api/records/Battle.h"
#include "game/effects/runtime/AnimEffectBase.h"
#include "game/master/BattleSkillParam.h"

namespace tw {

class BattleUnit;
class Label;

class BattleUnitEffect : public AnimEffectBase {
    COMPONENT(BattleUnitEffect, AnimEffectBase);

public:
    using eDispUnitEffect = BattleSkillParam::eDispUnitEffect;
    /// The kinds of the effect's own texts.
    enum class eTextType { Up, Down, OffSetting, Prevent, Prevent_End };

    static constexpr Vector3 POWERUP_LABELPOS_FROM{0, -0.1f, 0};
    static constexpr Vector3 POWERUP_LABELPOS_TO{0, 0.25f, 0};
    static constexpr Vector3 POWERDOWN_LABELPOS_FROM{0, 0.4f, 0};
    static constexpr Vector3 POWERDOWN_LABELPOS_TO{0, 0.15f, 0};
    /// A recovery's number shows this long after the effect starts.
    static constexpr float RECOVERY_NUMBER_SECONDS = 2.5f;

    /// The templates, by what they show.
    enum class eLook { PowerUp, PowerDown, Healing };
    /// Makes the effect of a look over the unit and registers it with the battle's effect manager; null without one.
    static Ref<BattleUnitEffect> Make(eLook look, int& id);

    /// The set-up of a power-up, power-down or recovery over `target`: `dispValue` soldiers healed show 2.5 s
    /// later. Returns the seconds that its own texts need, which is always 0.
    float SetParam(Vector3 pos, float zoom_scale, const BattleSkillParam::Element* elem, eDispUnitEffect eff,
                   int dispValue, BattleUnit* target, int atk_num);
    /// The set-up of a narrowed skill range or area, with its text; `sc` is the unit's new status.
    void SetParam(Vector3 pos, float zoom_scale, eDispUnitEffect eff, const BattleSkillParam::Element& elem,
                  BattleUnit& unit, const RDHTypes::StatusChange& sc);
    /// The set-up of a recovery over time: a number unless `dispValue` is below 0.
    void SetParam(Vector3 pos, float zoom_scale, BattleUnit* target, int dispValue);

    /// Ends the waiting parts at once: a recovery's number shows now. The first of the effect's texts still to be
    /// read, or -1; a narrowed range or area answers 1.
    int Skip();
    void Deactivate() override;

    bool dispDamageSkill = false;

    /// The text of a narrowed range or area, none when the skill narrows nothing: a narrowing, or the end of a
    /// widening that was in force.
    struct Text {
        std::string text;
        eTextType type = eTextType::Down;
        bool operator==(const Text&) const = default;
    };
    static std::vector<Text> ShrinkTexts(eDispUnitEffect eff, const BattleSkillParam::Element& elem,
                                         const RDHTypes::StatusChange& inForce, const RDHTypes::StatusChange& sc);
    /// The colour of a text of a kind.
    static Color ColorOf(eTextType type);

    bool RecoveryPending() const { return !m_bDispRecov && m_recovCnt > 0; }
    int RecoveryNumber() const { return m_recovNum; }

protected:
    void Start() override;
    void Update() override;

private:
    void Scale(float zoom_scale);
    void FollowTarget();
    void ShowRecovery();
    void LayOutLabels(const std::vector<Text>& texts);

    Ref<SceneObject> m_rootParticle, m_rootExplain;
    std::vector<Ref<ParticleSystem>> m_particles;
    std::vector<Ref<Label>> m_LabelEffect;
    std::weak_ptr<BattleUnit> m_targetUnit;
    eDispUnitEffect m_dispUnitEffect = eDispUnitEffect::NoDispEffect;
    float m_StateCnt = 0;
    bool m_bDispRecov = true;
    int m_recovNum = 0;
    float m_recovCnt = 0;
    bool m_delayAttackSkill = false;
    /// Where the unit stood in the last frame, and room to move the live particles with it.
    bool m_anchored = false;
    Vector3 m_anchor{0};
    std::vector<Particle> m_buffer;
    /// Each label's delay, for the skip's reckoning.
    std::vector<float> m_labelDelays;
};

}  // namespace tw

// The burst that plays over one battle unit when a skill touches it: gold sparks that rise for a power-up, dark
// motes that sink for a power-down, green light and the number of the healed soldiers for a recovery, and the
// shrinking of a skill's range or area with its own texts. The area attacks play it over the aimed cell: a close
// blow's burst (or its fire, or its flood), a rain of arrows as wide as the area, and the volleys of guns. The status
// texts of the other kinds float from the message-only effect over the same unit.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "game/api/records/Battle.h"
#include "game/effects/runtime/AnimEffectBase.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/GridCell.h"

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
    /// The set-up of an area attack's effect over the aimed cell `t_pos`, hit `atk_num` of the skill, used over the
    /// area `areaID`: which of the template's emitters play, how wide and dense the arrows fall and in what colour,
    /// by the skill's type and effect id. `targets` are the struck units' cells; `target` the first of them, whom it
    /// follows.
    void SetAttack(Vector3 pos, float zoom_scale, const BattleSkillParam::Element& elem, int areaID, GridCell t_pos,
                   std::span<const GridCell> targets, BattleUnit* target, int atk_num);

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

    /// Which emitters of the gun template a gun skill's effect id colours and plays, and which it hides; none for an
    /// id that changes nothing.
    struct GunEmitters {
        std::vector<int> played, hidden;
    };
    static const GunEmitters* GunEmittersOf(BattleSkillParam::eAttackSkillEffectID id);
    /// The colour that an area attack's live particles take each frame, by its effect colour.
    static Color AttackColor(BattleSkillParam::eEffectColor color);
    /// The effect id that the hit shows: the delayed one past the skill's own attacks.
    BattleSkillParam::eAttackSkillEffectID effectID() const { return m_effectID; }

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
    void SetUpBow(const BattleSkillParam::Element& elem, int areaID, GridCell t_pos, std::span<const GridCell> targets);
    void SetUpCloseRange(const BattleSkillParam::Element& elem);
    void SetUpGun(const BattleSkillParam::Element& elem);
    /// The emitter at an index, or none.
    Ref<ParticleSystem> Emitter(int index) const;
    /// Gives the live particles of the emitter and of those after it the attack's colour while the first plays.
    void TintAttack(std::initializer_list<int> emitters);

    Ref<SceneObject> m_rootParticle, m_rootExplain;
    /// The sprite part of the close-range templates; none elsewhere.
    Ref<SceneObject> m_rootSprite;
    std::vector<Ref<ParticleSystem>> m_particles;
    std::vector<Ref<Label>> m_LabelEffect;
    std::weak_ptr<BattleUnit> m_targetUnit;
    eDispUnitEffect m_dispUnitEffect = eDispUnitEffect::NoDispEffect;
    float m_StateCnt = 0;
    bool m_bDispRecov = true;
    int m_recovNum = 0;
    float m_recovCnt = 0;
    bool m_delayAttackSkill = false;
    BattleSkillParam::eAttackSkillEffectID m_effectID{};
    BattleSkillParam::eEffectColor m_effectColor{};
    /// Whether the live particles take the attack's colour each frame: the row and the hit both have one.
    bool m_tintsAttack = false;
    /// Where the unit stood in the last frame, and room to move the live particles with it.
    bool m_anchored = false;
    Vector3 m_anchor{0};
    std::vector<Particle> m_buffer;
    /// Each label's delay, for the skip's reckoning.
    std::vector<float> m_labelDelays;
};

}  // namespace tw

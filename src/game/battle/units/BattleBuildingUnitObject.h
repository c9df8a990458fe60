#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/master/BattleBuildingAnimeParam.h"
#include "game/master/BattleTypes.h"
#include "game/master/GridCell.h"
#include "game/master/cpu_building_unit.h"
#include "game/rules/BattleUtil.h"

namespace tw {

class AudioSource;
class BattleUnit;
class Sprite;

/// Shows a building that fights as a unit of the battle: a headquarters' camp, a watchtower, a gun turret, a signal
/// tower or the castle keep, in its level's picture. A turret or watchtower that its hits wear down loses its
/// stages one by one, shaking in a cloud of dust, and smokes while it stands damaged; a fallen building crumbles
/// stage by stage, sinks and fades, and leaves its rubble; the keep shakes, sinks off its base and goes last. It
/// holds the rules' unit and reads it every frame.
class BattleBuildingUnitObject : public Component {
    COMPONENT(BattleBuildingUnitObject, Component);

public:
    enum class eState { Idle, WaitBuildingLessen, DisappearBuilding, DisappearTenshu, Disappear, Dead };

    static Ref<BattleBuildingUnitObject> Create(const Ref<SceneObject>& parent, BattleUnit& unit);
    static Ref<BattleBuildingUnitObject> Of(const BattleUnit& unit);
    static void DeleteAll();
    /// Whether the building's fall has been shown to its end; a unit without such a figure has nothing to wait for.
    static bool IsFallShown(const BattleUnit& unit);

    /// The picture of a building of a type at a drawn level, frame 0 or 1 of its standing clip, for its side and
    /// facing; empty for a type without pictures.
    static std::string SpriteName(eUnitType type, int level, BattleUtil::eCorps corps, eDirection facing, int frame);
    /// The stages that a turret or watchtower of a full level has lost with `hp` of `maxHP` soldiers left: one at
    /// half for levels 2 and 5, one at two thirds and two at a third for levels 3 and 6, none otherwise.
    static int LessenFor(eUnitType type, int level, int hp, int maxHP);

    /// Loses stages up to `lessenNum`, one every half second; nothing for a fallen building.
    void Lessen(int lessenNum);
    /// Takes the stages lost for the present soldiers at once, without a show.
    void SetLessen();
    /// A hit: the building flashes.
    void TakeHit();

    /// The compound animation of an attack: timed steps that show, move and fade pictures over the building (its
    /// soldiers at the slits, their smoke) and loose its volley when a step holds a shot. Returns false, and shows
    /// nothing, for an id without steps or pictures. Its first step is only shown.
    bool StartCompoundAnim(int animID);
    /// Whether its steps still run.
    bool IsCompoundAnimRunning() const { return m_compoundIndex < m_compoundSteps.size(); }
    /// The shots ("arrow", "gun_L", "gun_R", "thunder", "meteo") that the animation has loosed since the last call.
    std::vector<std::string> TakeFiredSlots() { return std::exchange(m_fired, {}); }
    /// Takes the animation's pictures away and shows the building plainly.
    void ClearCompoundAnimSprite();
    /// The animation that an attack of the building plays: its first, fewer by the stages it has lost; 0 for none.
    /// The castle keep picks its own by the kind of its attack.
    static int AttackAnimID(
        const BattleUnit& unit, int lessenNum,
        cpu_building_unit::eTenshuSkillEffectType keepAttack = cpu_building_unit::eTenshuSkillEffectType::None);
    const std::vector<Ref<Sprite>>& CompoundAnimSprites() const { return m_compoundSprites; }

    /// How much of the building shows beside others: 0.5 while an action on other units is shown, else 1.
    void SetSceneAlpha(float alpha) { m_sceneAlpha = alpha; }
    eState GetState() const { return m_state; }
    int LessenNum() const { return m_lessenNum; }
    /// The level whose picture shows.
    int ShownLevel() const { return m_shownLevel; }
    const Ref<Sprite>& Body() const { return m_body; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Build(BattleUnit& unit);
    /// The shake, the dust and the rumble with which a stage or the whole building begins to go.
    void CrumbleStart(float dustSize);
    void ShowLevel(int level);
    void StartFall(const BattleUnit& unit);
    void UpdateFall(float seconds);
    /// Leaves the ruin of the building's kind where it stood, as the upper chip of its cell; none for a camp, a tower
    /// or a storehouse.
    void LeaveRuin();
    /// Takes the ruin away again, as a revival does.
    void ClearRuin();
    /// The keep's fire, smoke and falling tiles.
    void StartCastleFall();
    /// Stops the keep's fire and smoke, once its fall has been shown or the figure goes.
    void EndCastleFall();
    void Place();
    /// Shows the current step of the compound animation: its pictures at their places, moving to them when they
    /// show already, fading in or out.
    void ShowCompoundStep(bool first);
    void UpdateCompoundAnim(float seconds);

    std::weak_ptr<BattleUnit> m_unit;
    eUnitType m_type = eUnitType::Normal;
    int m_fullLevel = 1, m_shownLevel = 1, m_lessenNum = 0, m_disappearIndex = 0;
    eState m_state = eState::Idle;
    float m_stateCnt = 0, m_frameCnt = 0, m_shake = 0, m_hitBlink = 0, m_alpha = 1, m_sink = 0;
    Ref<Sprite> m_body, m_base, m_damage;
    Vector2 m_bodySize{0};
    Ref<AudioSource> m_loopSe;
    Ref<SceneObject> m_ruin;
    GridCell m_ruinCell{0};
    /// The effect of the keep's fall while it plays; 0 without one.
    int m_castleFall = 0;
    /// The compound animation: its steps, the present one and its seconds, its pictures, and how each moves and
    /// fades within the step.
    struct Motion {
        Vector3 from{0}, to{0};
        float fromAlpha = 0, toAlpha = 0;
    };
    std::vector<BattleBuildingAnimeParam::Ptr> m_compoundSteps;
    size_t m_compoundIndex = 0;
    float m_compoundCnt = 0;
    std::vector<Ref<Sprite>> m_compoundSprites;
    std::vector<Motion> m_motions;
    std::vector<std::string> m_fired;
    float m_sceneAlpha = 1;
};

}  // namespace tw

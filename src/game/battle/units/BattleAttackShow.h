#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/GridCell.h"

namespace tw {

class BattleUnit;
class BattleBuildingUnitObject;
class BattleUnitObject;
class SceneObject;

/// Shows one unit's attack on its targets, hit by hit: the attacker strikes with its job's clip and throws what its
/// job throws (arrows, knives, shells), and each hit lands on every target at once, when the blow of the strike
/// comes or, for an archer, when the first arrow arrives. Each hit lowers the targets' soldiers (never below 0),
/// floats their number in its colour and flashes the figure; a second hit comes as a pursuit, 1.4 s later.
///
/// A building that fights looses a volley from its roof: arrows to every target, whose landing is the hit, or one
/// shell at the first. When it has a compound animation, its soldiers show at the slits and the animation's steps
/// loose the volley; one that looses none lands its hits as it ends. With the battle's skill effects switched off
/// it fires nothing, and its hits land at once.
///
/// It holds only handles: targets or figures that go away are passed over, and an attacker without a figure shows
/// every hit at once.
class BattleAttackShow {
public:
    /// Each hit of each target, by the target's unique id.
    using DamageList = std::map<int, std::vector<int>>;

    BattleAttackShow() = default;
    BattleAttackShow(BattleUnit& attacker, const std::vector<BattleUnit*>& targets, GridCell targetPos,
                     const DamageList& damages);

    /// One frame of the attack; true once every hit has landed, no shot flies and the attacker stands idle.
    bool Update(float seconds);
    /// Lands every remaining hit at once, takes the shots off the board and ends the strike.
    void Skip();

    /// One unit takes a hit: its soldiers fall by `damage` (a mark takes none), its figure flashes and the number
    /// floats in the colour of the target's tolerance; a reflected hit shows plain. `attacker` may be null.
    static void Damage(const BattleUnit* attacker, BattleUnit& target, int damage, bool reflected = false);
    /// How a hit shows on its target besides its number.
    struct HitShow {
        /// The skill that deals it; a skill's number takes the colour of its kind.
        const BattleSkillParam::Element* skill = nullptr;
        bool skillDamage = false;
        bool reflected = false;
        /// A deadly blow shows its name instead of the number.
        bool deadlyBlow = false;
        /// The target recoils for so long after so long; a time of 0 keeps it still.
        float shakeTime = 0.2f, shakeDelay = 0.2f;
        /// The spark where the blow lands.
        bool hitEffect = true;
    };
    /// Shows a loss that the caller has already taken off the target's soldiers (a poison's, say): the flash and
    /// the number, without touching the soldiers.
    static void ShowLoss(const BattleUnit* attacker, BattleUnit& target, int damage, bool reflected = false);
    static void ShowLoss(const BattleUnit* attacker, BattleUnit& target, int damage, const HitShow& how);
    /// How far a unit recoils from a hit, in chip pixels, for a shake of the rules' strength (0.15 for a hit).
    static float RecoilPixels(float amplitude);

    int HitsShown() const { return m_attackIndex; }
    int HitCount() const { return m_multiDamageNum; }
    bool IsDone() const;

private:
    void Strike();
    void FireShots();
    /// The hit of index m_attackIndex on every target that has one left.
    void Hit();
    Ref<BattleUnitObject> Figure() const;
    Ref<BattleBuildingUnitObject> Building() const;
    /// The object that shows the attacker on the board, a figure or a building; none without either.
    Ref<SceneObject> Shown() const;
    /// Whether the hit's sound is left to the shot: a gunner's shell, or a gun building's.
    bool ShotSoundsItself() const;
    bool ShotsFlying() const;

    std::weak_ptr<BattleUnit> m_attacker;
    std::vector<std::weak_ptr<BattleUnit>> m_targets;
    std::vector<std::vector<int>> m_damage;
    GridCell m_targetPos{0};
    int m_multiDamageNum = 1, m_attackIndex = 0;
    bool m_nextToTarget = false;
    /// A building's volley, and whether it looses guns rather than arrows.
    bool m_building = false, m_guns = false;
    /// Seconds into the present strike, whether its shots are out and whether its hit has landed.
    float m_strikeSeconds = 0;
    bool m_fired = false, m_struck = false;
    /// A building's compound animation runs the strike and looses its volley.
    bool m_compound = false;
    /// Seconds until the pursuit's strike.
    float m_pursuitWait = 0;
    std::vector<Ref<SceneObject>> m_shots;
};

}  // namespace tw

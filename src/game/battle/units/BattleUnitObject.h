#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/battle/units/TweenGridMove.h"
#include "game/core/assets/AssetTicket.h"
#include "game/effects/sprites/BattleSpriteEffects.h"
#include "game/master/CardParam.h"
#include "game/master/GridCell.h"

namespace tw {

class BattleUnit;
class Sprite;

/// Shows one commander's unit of the battle on the board: its figure in the side's colours, facing and walking as
/// the rules move it, striking, the numbers of its hits, and its fall (its soldiers' gauge is on its icon). It holds
/// the rules' unit and reads it every frame; the rules know nothing of it.
class BattleUnitObject : public Component, public BattleSpriteUnit {
    COMPONENT(BattleUnitObject, Component);

public:
    /// How the figure is drawn.
    enum class eUnitDisp { Normal, Black, Transparent, Actioned, UnDisp };

    /// Builds the unit's figure under `parent` (the board's object layer) on the unit's cell.
    static Ref<BattleUnitObject> Create(const Ref<SceneObject>& parent, BattleUnit& unit);
    /// The figure of a unit, or none.
    static Ref<BattleUnitObject> Of(const BattleUnit& unit);
    /// The object that shows a unit on the board: its figure, or the building it is; none without either.
    static Ref<SceneObject> ShownOf(const BattleUnit& unit);
    /// Removes every unit's figure, before a battle is built again.
    static void DeleteAll();
    /// Whether a tap on a figure selects its unit; while it does not, the tap falls through to the board's cell.
    static void SetAllTouchable(bool touchable);
    /// The figure's touch area while the unit's badge shows: its picture and the room of the badge over it, so that a
    /// tap on the badge picks the unit. A new figure starts so, since its badge starts shown.
    void SetEnableIconCollisionSize() { SetIconCollisionSize(true); }
    /// The touch area of the picture alone, while the badge is hidden: a tap above the figure goes to what is there.
    void SetDisableIconCollisionSize() { SetIconCollisionSize(false); }

    /// Where the commander's picture stands on the screen, in screen pixels, while it shows; none while it is hidden.
    std::optional<Rect> ShownFigureRect() const;

    /// Walks the route of cells, the first being where the unit stands: the commander and the members that stand
    /// out in formation each walk their own side of it and turn at its corners, and the figure stands on the last
    /// cell at the end. A route of fewer than two cells puts the figure on its last cell at once.
    void BeginMoving(std::vector<GridCell> route);
    bool IsMoving() const { return m_walking; }
    /// A skill's charge from one cell to the next, faster than a walk, with `accele` gathering speed and with or
    /// without the marching sound. The figure then stays where it ran, whatever the unit's cell, until that cell
    /// catches up with it or ReleaseCharge lets it walk there.
    void BeginChargeMoving(GridCell from, GridCell to, bool accele, bool sound);
    /// Ends the charge's run at once on its cell.
    void EndChargeMoving();
    void ReleaseCharge() { m_charging = false; }
    bool IsCharging() const { return m_charging; }
    /// Plays the run where the figure stands, `coef` times as fast; 0 goes back to standing.
    void PlayMoveAnimInSkill(float coef) { m_skillRun = std::max(coef, 0.f); }
    /// The figure is drawn hidden while a smoke covers it, before its status says that it hides.
    void HideInSmoke(bool hidden) { m_smokeHidden = hidden; }
    /// Turns to the cell and plays the strike of its facing once.
    void Attack(GridCell target);
    bool IsAttacking() const { return m_attackFrames > 0; }
    /// Whether the strike's blow has landed: its time in the clip has come, or the strike is over.
    /// Ends the strike at once, standing idle.
    void SkipAttack() { m_attackFrames = 0; }
    bool HasStruck() const { return !IsAttacking() || (m_hitSeconds >= 0 && m_attackSeconds >= m_hitSeconds); }
    /// Shows a number over the unit, without touching its soldiers: red for losses, green for recovery.
    void ShowNumber(int amount, bool recovery);
    /// Floats the number of soldiers that a recovery is about to give the unit; when they come, they show no number
    /// of their own.
    void ShowRecovery(int amount);
    /// Soldiers about to come whose number another effect floats: when they come, they show none of their own.
    void AnnounceRecovery(int amount) { m_announcedRecovery += std::max(amount, 0); }
    /// A hit that the attack's presentation floats its own number for: the figure flashes and takes `hp` as shown.
    void TakeHit(int hp);
    /// Turns to face the cell, when it is another.
    void TurnTowards(GridCell cell);
    /// Shows the soldiers of another job.
    void ChangeJob(CardParam::eJobType job) { m_job = DrawnJob(job); }
    /// The soft pulse of a unit that the player is about to move; any look but the normal one stops it.
    void StartColorTween() { m_highlight = true; }
    /// The figure's own colour again: no pulse of a chosen unit, and not faded beside others.
    void ResetColor() {
        m_highlight = false;
        m_highlightSeconds = 0;
        m_sceneAlpha = 1;
    }
    bool IsHighlighted() const { return m_highlight; }
    /// The sound of picking the unit: hooves for horsemen, steps for the others.
    static void PlaySelectSe(const BattleUnit& unit);
    /// A job that the pictures do not know is drawn as a spearman.
    static CardParam::eJobType DrawnJob(CardParam::eJobType job);
    /// Neither walking nor striking.
    bool IsIdle() const { return !IsMoving() && !IsAttacking(); }
    /// Ends the walk at once on its last cell; false when the figure was not walking.
    bool SkipMoving();
    /// Stops the walk and puts the figure back on the unit's cell, its members gathered.
    void CancelMoving();

    /// The unit falls: it loses its ambush and dodge, its soldiers go to 0 and it counts as dead; its figure fades
    /// out where it stands.
    static void Die(BattleUnit& unit);
    /// A fallen unit stands again on `cell`, its members gathered. A unit that still has soldiers keeps them; one
    /// without takes `hp` when given, one soldier when its status revives it, else its full strength. With
    /// `reviveAct` the figure fades in over a second.
    static void Revive(BattleUnit& unit, GridCell cell, int hp, bool reviveAct);
    /// A deadly hit leaves the unit standing with `hp` soldiers (one when 0 is given), unless it has more.
    static void Survive(BattleUnit& unit, int hp);
    /// The soldiers that a revival or a survival leaves the unit with (the rules of Revive and Survive).
    static int RevivedHP(int current, int hp, int maxHP, int reviveStatus);
    static int SurvivedHP(int current, int hp) { return current >= 1 ? current : hp != 0 ? hp : 1; }
    /// Whether the unit's fall has been shown to its end; a unit without a figure has nothing to wait for.
    static bool IsFallShown(const BattleUnit& unit);
    /// The unit presents its skill for `seconds`, as long as its large picture would stand; the playback waits.
    void PresentSkill(float seconds) { m_skillSeconds = std::max(seconds, 0.f), m_skillShown = 0; }
    bool IsPresentingSkill() const { return m_skillSeconds > 0; }
    /// Cuts the presentation short once it has stood half a second; false before that or when none runs.
    bool SkipSkillPresentation();
    /// Keeps the figure unseen until its unit revives (a siege player's unit waiting to come back).
    void Hide() { m_held = true; }
    /// Draws the figure at `scale` of its size: 0 keeps a unit that is still to march in unseen and untouchable,
    /// 1 is its own size.
    void SetDispScale(float scale) { m_dispScale = std::max(scale, 0.f); }
    float DispScale() const { return m_dispScale; }
    /// The hits of the skill that the figure presents are due at these times, in seconds from now.
    void SetDamageTimes(std::vector<float> times) {
        m_damageTimes = std::move(times);
        m_damageIndex = 0;
        m_damageClock = 0;
    }
    /// Whether the next hit is due; once every hit has been, the times are dropped.
    bool IsNextDamageDue();
    void NextDamage() { ++m_damageIndex; }
    /// A siege player's unit about to leave the battle stands gathered and still until it falls, or walks or strikes
    /// once more.
    void SetWaitRetireState();
    bool IsWaitingToRetire() const { return m_waitRetire; }

    /// What the figure presents that the playback waits for: a skill's effect on it, a skill it strikes back, or a
    /// message over it. Each ends by itself once its time has passed, and takes its effects with it.
    enum class eShow { None, UnitEffect, Reflect, Message };
    /// Presents `show` for `seconds`, in place of what it presented; the effects in `effects` (ids of the battle's
    /// effect manager) go at its end, with those of the presentation before.
    void StartShow(eShow show, float seconds, std::vector<int> effects = {});
    /// Adds an effect to the running presentation, or to the figure's own when none runs.
    void AddEffect(int id);
    eShow GetShow() const { return m_show; }
    /// Ends the presentation at once and takes its effects off the board.
    void EndShow();
    /// Takes the presentation's effects off the board; the presentation goes on for its time.
    void DropShowEffects();
    /// Takes every effect of the figure off the board, the presentation's and its own.
    void DeleteEffects();
    /// The figure trembles for `seconds` after `delay`, by up to `pixels` chip pixels, calming as it goes. A tremor
    /// that lasts at least as long already runs on.
    void Shake(float seconds, float pixels, float delay = 0);
    /// The figure springs aside, to the left or the right at random, and comes back.
    void PlayAvoidAction();
    /// Takes the avoid rate off the unit (a skill that no dodge escapes is upon it) until it is set to avoid anew.
    void HideAvoidMessage();
    /// Back on its cell at once after a dodge.
    void ResetRootPosition();
    /// Sideways offset of the dodge now, in chip pixels.
    float DodgeOffset() const;
    /// Hides the figure, its shadow and its foam while an effect carries it, and shows it again.
    void SetUserHidden(bool hidden) { m_userHidden = hidden; }
    /// The figure strikes its targets in a skill: it plays its strike towards the cell.
    void AttackInSkill(GridCell target) { Attack(target); }
    /// How much of the figure shows beside others: 0.5 while an action on other units is shown, else 1.
    void SetSceneAlpha(float alpha) { m_sceneAlpha = alpha; }
    /// The figure and its shadow take the poison's colour while `on`.
    void SetPoisonBlink(bool on) { m_poisonBlink = on; }
    /// Shown to the player at all: not faded out, held, hidden by an effect or undisplayed.
    bool IsDrawn() const;

    /// A text that floats over a unit.
    struct MessageSpec {
        std::string text;
        Color color = Color::White();
        float delay = 0;
        /// How far above the unit's cell it stands, in the board's units.
        float yOffset = 8;
        float scale = 0.8f;
        float duration = 3;
        /// The unit presents it (eShow::Message) and the playback waits on it.
        bool changeState = false;
        bool ignoreTimeScale = true;
    };
    /// Floats the text over the unit, unless the unit is off the board; the effect's id, or 0.
    static int UnitMessage(BattleUnit& unit, const MessageSpec& message);

    /// Sends the members out to their places in formation around the commander; false when they are out already.
    bool DeployMembers();
    /// Gathers them back into the commander.
    void CallUpMembers();
    void CallUpImmediate();
    /// The members stand in formation; a unit without members is always ready.
    bool IsDeployed() const { return m_members.empty() || m_spread >= 1; }
    /// Where the unit stands on the board's background; with `calc` while it walks, where its commander is now.
    Vector2 GetBGPos(bool calc) const;
    /// The members are on their way back into the commander.
    bool IsGathering() const { return m_spreading < 0; }
    eUnitDisp GetUnitDisp() const { return m_disp; }

    // What the dust that rises behind a walk reads of the unit.
    bool IsTweenMovePlaying() const override { return m_commander.walk.IsPlaying(); }
    Vector3 GetBGPos() const override { return Vector3(GetBGPos(true), 0); }
    int GetDirection() const override { return static_cast<int>(m_direction); }
    bool IsMounted() const override;
    /// The dust that rises behind the walk now, or 0.
    AssetTicket SandDust() const { return m_sandDust; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    /// One soldier drawn on the board, the commander or a member: its object, which walks and stands in formation,
    /// with its shadow (or the wave around it in water), its body and the foam in front of it.
    struct Figure {
        /// The member's slot among the unit's members; -1 for the commander.
        int slot = -1;
        CardParam::eJobType job{};
        Ref<SceneObject> root;
        Ref<Sprite> body, shadow, bubble;
        TweenGridMove walk;
        eDirection direction = eDirection::eRB;
        /// Its place in formation, in the unit's space.
        Vector2 place{0};
        bool inWater = false;
        /// Seconds into its wave's pulse.
        float wave = 0;
    };

    void OnClick();
    void OnScroll(float notches);
    void SetIconCollisionSize(bool withIcon);
    void Build(BattleUnit& unit);
    void StartWalk(std::vector<GridCell> route, float cellsPerSecond, bool accele, bool sound);
    /// Raises dust, or splashes in water, behind the walk that starts, when the board is not crowded with units, the
    /// walk ends where the player sees it and the unit does not walk in hiding.
    void StartSandDust(const BattleUnit& unit);
    void StopSandDust();
    Figure MakeFigure(const std::string& name, CardParam::eJobType job, float size);
    void Walk(BattleUnit& unit, float seconds);
    void FollowHP(const BattleUnit& unit);
    void RaiseNumbers(float seconds);
    void ChooseLook(const BattleUnit& unit, float seconds);
    void SetUnitDisp(eUnitDisp disp);
    void Animate(const BattleUnit& unit, float seconds);
    void Dress(const BattleUnit& unit, Figure& figure, const std::string& clip, int picture, float seconds);
    /// The strike of the facing, from afar or close by.
    std::string AttackClipName() const;
    void Place();
    void PlaceFigures();
    /// Runs the presentation, the tremor, the dodge and the fading of a hidden user for a frame.
    void UpdateShow(float seconds);
    /// The marks over a standing unit: "cannot be struck until it acts" while its presence holds, and its avoid rate
    /// while it is set to avoid; an enemy in hiding shows neither.
    void UpdateMarks(const BattleUnit& unit);
    void HideMarks();
    /// Draws nearer soldiers over farther ones, and over the unit's farther soldiers.
    void SetupDepth();
    /// The cell that a figure stands on now.
    GridCell CellUnder(const Figure& figure) const;
    /// The figures that are drawn: the commander, then the members in formation.
    bool IsShown(const Figure& figure) const { return figure.slot < 0 || m_spread > 0 || figure.walk.IsPlaying(); }

    static inline bool s_touchable = true;
    std::weak_ptr<BattleUnit> m_unit;
    /// The job whose pictures the commander shows.
    CardParam::eJobType m_job = CardParam::eJobType::eLancer;
    Figure m_commander;
    std::vector<Figure> m_members;
    /// The numbers of hits and recoveries, rising until they go.
    std::vector<Ref<SceneObject>> m_numbers;
    /// The cell the unit stands on, or walks to.
    GridCell m_cell{0};
    /// Every cell of the walk in order, and the one the commander has reached.
    std::vector<GridCell> m_routeDetail;
    size_t m_routeIndex = 0;
    bool m_walking = false;
    /// The walk plays the marching loop; a charge held where it ran; the run played in place, and how fast.
    bool m_walkSound = false;
    AssetTicket m_sandDust = 0;
    bool m_charging = false;
    float m_skillRun = 0;
    bool m_smokeHidden = false;
    eDirection m_direction = eDirection::eRB;
    std::string m_clip;
    float m_clipFrames = 0;
    float m_attackFrames = 0;
    /// Seconds since the strike began, when its blow lands (-1: at its end), and whether it strikes from afar.
    float m_attackSeconds = 0, m_hitSeconds = -1;
    bool m_ranged = false;
    /// The soldiers last shown; -1 until the first frame.
    int m_shownHP = -1;
    /// Soldiers of a recovery whose number has floated already, still to come.
    int m_announcedRecovery = 0;
    float m_hitBlink = 0;
    float m_alpha = 1;
    /// Seconds the figure takes to fade in; a revival takes longer than an ordinary appearance.
    float m_fadeInSeconds = 0.5f;
    /// Kept unseen until the unit revives.
    bool m_held = false;
    /// The share of its size that the figure is drawn at.
    float m_dispScale = 1;
    /// About to leave the battle: it stands still until it falls.
    bool m_waitRetire = false;
    /// The due times of a skill's hits, the next of them, and the seconds since they were set.
    std::vector<float> m_damageTimes;
    size_t m_damageIndex = 0;
    float m_damageClock = 0;
    /// The running presentation, its seconds and its length, and the effects that go with it.
    eShow m_show = eShow::None;
    float m_showCnt = 0, m_showWait = 0;
    std::vector<int> m_showEffects, m_ownEffects;
    /// The tremor: seconds before it starts, seconds left of it, its length and its strength in chip pixels.
    float m_shakeDelay = 0, m_shakeLeft = 0, m_shakeSeconds = 0, m_shakePixels = 0;
    Vector2 m_shakeOffset{0};
    /// The dodge: which way (0 for none) and seconds into it.
    float m_dodgeSide = 0, m_dodgeCnt = 0;
    /// Hidden by an effect that carries the figure, and how much of it shows while it fades.
    bool m_userHidden = false;
    /// The figure is fading out after a fall.
    bool m_dying = false;
    bool m_poisonBlink = false;
    float m_sceneAlpha = 1;
    float m_userAlpha = 1;
    /// Seconds left of a skill's presentation, and how long it has stood.
    float m_skillSeconds = 0, m_skillShown = 0;
    eUnitDisp m_disp = eUnitDisp::Normal;
    int m_memberCount = 0;
    /// How far the members are out, from 0 (gathered) to 1 (in formation), and which way they go.
    float m_spread = 0;
    int m_spreading = 0;
    bool m_highlight = false;
    float m_highlightSeconds = 0;
    /// The ids of the two marks over the unit (0: not shown), and the avoid mark taken off until the next avoid.
    int m_presenceMark = 0, m_avoidMark = 0;
    bool m_avoidMarkOff = false;
};

}  // namespace tw

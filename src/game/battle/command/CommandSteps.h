// The steps of the player's commands in a battle: choosing a unit, walking it to a cell on trial, attacking an enemy
// in reach, waiting, and handing the decided act to the battle's resolver. A tap on the board pushes them; each one
// sets the command state while it runs, which decides what the next tap does.
#pragma once

#include "game/rules/BattleRangeUtility.h"

#include <memory>
#include <string>

#include "game/api/RDHBase.h"
#include "game/battle/command/CommandDialogs.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/battle/playback/ProcessBase.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/GridCell.h"

namespace tw {

/// The unit stands again where its turn began, without a route, and its icon follows it.
void CancelMoving(BattleMainManager& mgr, BattleUnit& unit);

/// Sets the command state when it is made, not when the queue reaches it, so that a tap between the two already
/// sees the new state.
class PROC_StateChange : public ProcessBase {
public:
    explicit PROC_StateChange(BattleState state);
    BattleState state() const override { return m_state; }

private:
    BattleState m_state;
};

/// Makes a unit the current one, scrolls to it and offers its commands: the move for a unit that may act now, else
/// nothing more than the selection.
class PROC_SelectUnit : public ProcessBase {
public:
    PROC_SelectUnit(BattleUnit* unit, bool focus, bool dispStatus);
    BattleState state() const override { return BattleState::WaitSelectUnit; }
    bool isFinished() const override { return m_localState == eLocalState::WaitCommand; }

protected:
    void Init() override;
    void ExecLocal() override;

private:
    enum class eLocalState { WaitUnitCentering, WaitDeploying, WaitCommand };
    void PushNextCommand();

    UnitHandle m_unit;
    bool m_bFocus, m_bDispStatus;
    bool m_bActionable = false;
    ProcessPtr m_focusProc;
    float m_StateCnt = 0;
    eLocalState m_localState = eLocalState::WaitUnitCentering;
};

/// Takes the selection away: the overlays, the command lists and the status windows go, and no unit is current.
class PROC_UnselectUnit : public ProcessBase {
public:
    /// With `initInConstructor` the selection is already gone when the step is pushed.
    PROC_UnselectUnit(bool initInConstructor, bool hideWithUpdateIcon);

protected:
    void Init() override;

private:
    void Unselect();
    bool m_done = false;
    bool m_HideWithUpdateIcon;
};

/// The commands after a move on trial (or without one): the movable area again, and the root command list.
class PROC_WaitAfterMove : public ProcessBase {
public:
    BattleState state() const override { return BattleState::WaitAfterMove; }
    bool isFinished() const override { return m_finished; }

protected:
    void Init() override;
    void ExecLocal() override;

private:
    ProcessPtr m_focusProc;
    bool m_finished = false;
};

/// Opens the choice of a destination: the current unit's movable area.
class PROC_OnClickMove : public ProcessBase {
public:
    BattleState state() const override { return BattleState::WaitTentativeMove; }

protected:
    void Init() override;
};

/// Walks the current unit on trial to the tapped cell; nothing is sent yet. `fromPos` is where a second trial starts.
class PROC_OnClickDestGrid : public ProcessBase {
public:
    explicit PROC_OnClickDestGrid(GridCell touchedCell, GridCell fromPos = kNoCell);
    BattleState state() const override { return BattleState::WaitTentativeMove; }
    bool isFinished() const override { return m_localState != eLocalState::WaitTentativeMove; }
    void Abort() override;

protected:
    void Init() override;
    void ExecLocal() override;

private:
    enum class eLocalState { WaitTentativeMove, WaitMoveDecision, Error };
    GridCell m_gridPos, m_fromPos;
    /// Where the unit's turn began; the walk's own start must not replace it.
    GridCell m_turnStartPos = kNoCell;
    UnitHandle m_unit;
    ProcessPtr m_focusProcBefore, m_moveProc;
    eLocalState m_localState = eLocalState::WaitTentativeMove;
};

/// Undoes the move on trial and reopens the choice of a destination.
class PROC_OnClickCancelDest : public ProcessBase {
protected:
    void Init() override;
};

/// Decides the move: the route on trial goes to the resolver as the unit's whole act (act 0), or, with `noKickAPI`,
/// as a move that the walk itself cut short.
class PROC_OnClickDecideDest : public ProcessBase {
public:
    explicit PROC_OnClickDecideDest(bool noKickAPI = false) : m_noKickAPI(noKickAPI) {}
    BattleState state() const override { return BattleState::Main; }
    void Abort() override;

protected:
    void Init() override;

private:
    void endProc();
    UnitHandle m_unit;
    bool m_noKickAPI;
};

/// The wait command. In a field battle and a one-to-one battle it asks first, unless the player has ticked never to
/// be asked again; against the computer and in a united siege the move is decided at once.
class PROC_OnClickWait : public QuestionStep {
public:
    BattleState state() const override { return BattleState::WaitMoveDecision; }

protected:
    void Init() override;
    void OnAnswer(bool yes) override;

private:
    void Decide();
};

/// The avoid command: after the player has agreed, the unit spends its turn in the avoiding stance where its walk on
/// trial has taken it. No returns to the unit's commands.
class PROC_OnClickAvoid : public QuestionStep {
public:
    BattleState state() const override { return BattleState::Main; }
    void Abort() override;

protected:
    void Init() override;
    void OnAnswer(bool yes) override;
};

/// The build button: the tower to be, shown on the unit's cell, and the decide and cancel pair.
class PROC_OnClickBuild : public ProcessBase {
protected:
    void Init() override;
};

/// Takes the tower to be away and goes back to the unit's commands after its move, which stays.
class PROC_OnClickCancelBuild : public ProcessBase {
protected:
    void Init() override;
};

/// Decides the build: the act goes to the resolver with the route on trial, and once it is taken the tower stands
/// under construction on the unit's cell.
class PROC_OnClickDecideBuild : public ProcessBase {
public:
    explicit PROC_OnClickDecideBuild(BattleUnit* unit);
    BattleState state() const override { return BattleState::WaitBuildDecision; }
    void Abort() override;

protected:
    void Init() override;

private:
    UnitHandle m_unit;
};

/// The attack button: the attack range of the unit's kind of attack, and the choice of a target by the next touch.
class PROC_OnClickAttackType : public ProcessBase {
public:
    /// Sets the controller's attack type at once, as a touch between this and its start reads it.
    PROC_OnClickAttackType(BattleAttackType type, bool updateAttackRange);
    BattleState state() const override { return BattleState::WaitAttackTargetSelection; }
    /// The attack type of a unit's job; None for a building, whose type the controller keeps.
    static BattleAttackType OfJob(const BattleUnit& unit);

protected:
    void Init() override;

private:
    bool m_updateAttackRange;
};

/// Marks an enemy in reach as the target of an attack, shows the forecast and offers decide and cancel. With
/// `noMove` the unit attacks from where it stands. A unit whose gear widens its attack shows the area that the shot
/// would hit round the touched cell, and the forecast over every enemy in it.
/// The reach of the unit's range-attack gear round its target, as `reach` last worked it out, in the attack colour
/// and the rest of the board plain; every other unit that the shot would hit shows its forecast.
void ShowGearAttackArea(BattleMainManager& mgr, const BattleRangeUtility& reach, BattleUnit& unit, BattleUnit& target);

class PROC_MovedSelectAttackTarget : public ProcessBase {
public:
    /// Works out the gear's area round the touched cell at once.
    PROC_MovedSelectAttackTarget(BattleUnit* unit, BattleUnit* target, GridCell cell, bool noMove = false);
    BattleState state() const override { return BattleState::WaitAttackDecision; }
    bool isFinished() const override { return m_finished; }

protected:
    void Init() override;
    void ExecLocal() override;

private:
    UnitHandle m_unit, m_target;
    GridCell m_cell;
    bool m_noMove;
    BattleRangeUtility m_battleRangeUtility;
    CellMapPtr m_gearArea;
    ProcessPtr m_focusProc;
    bool m_finished = false;
};

/// Drops the chosen target and goes back one stage: to the unit's commands after its move, or to its selection.
class PROC_OnClickCancelAttack : public ProcessBase {
protected:
    void Init() override;
};

/// Leaves the list of the kinds of attack for the unit's whole row of commands, with nothing aimed at.
class PROC_OnClickCancelSelectionOfAttack : public ProcessBase {
public:
    BattleState state() const override { return BattleState::WaitCommand; }

protected:
    void Init() override;
};

/// Decides the attack on the target: the act goes to the resolver with the route on trial.
class PROC_OnClickDecideAttack : public ProcessBase {
public:
    PROC_OnClickDecideAttack(BattleUnit* unit, BattleUnit* target);
    BattleState state() const override { return BattleState::WaitAttack; }
    void Abort() override;

protected:
    void Init() override;

private:
    UnitHandle m_unit, m_target;
};

/// A skill that the unit cannot use yet, or a slot without one: the skill window with the turns still missing.
class PROC_OnClickNoSkillGeneral : public ProcessBase {
public:
    /// Shows the window at once, as the tap that made it.
    PROC_OnClickNoSkillGeneral(int slot, BattleSkillParam::Ptr skill);
    BattleState state() const override { return BattleState::WaitSkillDetail; }
};

/// A usable skill: the skill window, and the cells at which it may be aimed, or at once its area around the unit.
class PROC_OnClickSkillGeneral : public ProcessBase {
public:
    /// Takes the skill onto the current unit at once.
    PROC_OnClickSkillGeneral(int slot, BattleSkillParam::Ptr skill);
    BattleState state() const override { return m_state; }
    bool isFinished() const override { return m_finished; }
    void Abort() override;
    /// A skill without a reach that has something to take in zooms the view before its area shows.
    bool ZoomsBeforeArea() const { return !m_finished && m_skillRange < 1; }
    /// The lesson's step that points at the skill goes on once the area shows, where the next one points at its act.
    void ReportLessonStepWhenShown() { m_reportsLessonStep = true; }

protected:
    void ExecLocal() override;

private:
    UnitHandle m_unit;
    BattleSkillParam::Ptr m_skill;
    BattleState m_state;
    int m_skillRange = 0;
    int m_areaID = 0;
    ProcessPtr m_focusProc;
    /// Where the view went, which a skill without a reach zooms around once it is there.
    GridCell m_focusPos;
    /// A skill without a reach waits for the view's zoom before its area is shown.
    bool m_zooming = false;
    bool m_reportsLessonStep = false;
    bool m_finished = false;
};

/// A cell of the skill's range was chosen: its area there, and the decide and cancel pair.
class PROC_OnClickSkillRange : public ProcessBase {
public:
    /// Aims the current unit's skill at the cell at once.
    PROC_OnClickSkillRange(int areaID, GridCell pos, BattleUnit* target);
    BattleState state() const override { return BattleState::WaitSkillDecision; }

protected:
    void Init() override;

private:
    int m_areaID;
    GridCell m_pos;
    UnitHandle m_target;
};

/// Back from the shown area to the choice of a cell in the range.
class PROC_OnClickCancelSkill : public ProcessBase {
public:
    BattleState state() const override { return BattleState::WaitSkillSelect; }

protected:
    void Init() override;
};

/// Decides the skill: a sealed one is refused with its message, else the act goes to the resolver with the route on
/// trial.
class PROC_OnClickSkillDecision : public ProcessBase {
public:
    PROC_OnClickSkillDecision();
    BattleState state() const override { return BattleState::WaitSkill; }
    bool isFinished() const override { return m_finished; }
    void Abort() override;

protected:
    void Init() override;
    void ExecLocal() override;

private:
    UnitHandle m_unit;
    int m_skillID = -1;
    int m_cardID = 0;
    ProcessPtr m_sealedMessage;
    bool m_finished = false;
};

/// The player's comment: shown over his unit's icon and in the log once the battle's referee has taken it. Against
/// the computer there is no one to tell, and the step ends at once.
class PROC_SendComment : public ProcessBase {
public:
    PROC_SendComment(BattleUnit* unit, std::string message);
    bool isFinished() const override { return m_comment->finished; }
    std::string ToString() const override { return "SendComment"; }

protected:
    void Init() override;

private:
    /// What the answer needs; it outlives the step when the queue drops the step before the answer comes.
    struct Comment {
        UnitHandle unit;
        std::string message;
        bool finished = false;
    };
    /// The answer of a field or one-to-one battle; a refusal has been shown by the request queue.
    static void CallbackSetmessage(Comment& comment, const RDHBase& reply);
    /// The answer of a united siege, which may be followed by a request for the siege's next state.
    static void CallbackWtbMessage(Comment& comment, const RDHBase& reply);
    /// The accepted comment: the unit keeps it and the log shows it.
    static void Show(const Comment& comment);

    std::shared_ptr<Comment> m_comment;
};

}  // namespace tw

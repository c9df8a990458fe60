// The steps that move units on the board: a unit's walk, another player's walk in a siege, and a tower that changes
// sides.
#pragma once

#include <vector>

#include "game/api/records/Battle.h"
#include "game/battle/playback/PlaybackSupport.h"

namespace tw {

/// One unit's move in the main queue: the player's own, a replayed one, or an entry from the map's edge. The unit
/// stands on its destination once the walk ends; a move of the player's own that a hidden enemy cut short queues what
/// the battle needs next.
class PROC_MoveUnit : public ProcessBase {
public:
    enum class eLocalState { WaitDeploying, WaitMoving, WaitHitEnemyCallback, DispScrolling, FinishedMoving };

    /// To a cell without a route; a reinforcement's entry walks from where it stands with an allowance of 30.
    PROC_MoveUnit(BattleUnit* unit, GridCell gridPos, GridCell fromPos, bool collideEnemy, bool forceFollow,
                  bool reinforceEffect);
    /// To a cell, from where the unit stands.
    PROC_MoveUnit(int userID, int deckID, GridCell gridPos, bool forceFollow);
    /// Along a recorded route, which the unit's current action takes.
    PROC_MoveUnit(int userID, int deckID, std::vector<RDHTypes::TrackData> tracks, bool collideEnemy);

    BattleState state() const override { return BattleState::WaitMoveUnit; }
    bool isFinished() const override { return m_localState == eLocalState::FinishedMoving; }
    void Abort() override;

    bool IsForceStop() const { return m_forceStop; }
    /// Ends the walk at once, unless the members are still deploying.
    void Resume();
    void ResumePlay();

protected:
    void Init() override;
    void ExecLocal() override;

private:
    void StartWalk();
    /// The cells that the figure walks: the tracks, or straight from where it was sent from.
    std::vector<GridCell> Route() const;
    bool IsWalking() const;
    void Arrive();
    void AfterScroll();
    /// Focus on the unit's cell, and what the step does once it is reached.
    void ScrollToUnit(float yOffset, float wait);

    UnitHandle m_unit;
    eLocalState m_localState = eLocalState::WaitMoving;
    ProcessPtr m_focusProc;
    GridCell m_fromPos = kNoCell;
    GridCell m_destPos = kNoCell;
    float m_stateCnt = 0;
    float m_waitCnt = 0;
    int m_move = 0;
    std::vector<RDHTypes::TrackData> m_tracks;
    bool m_forceFollow = false;
    bool m_forceStop = false;
    bool m_collideEnemy = false;
    bool m_reinforceEffect = false;
};

/// Another player's move in the background queue of a united siege.
class PROC_MoveUnitBackground : public ProcessBase {
public:
    using eLocalState = PROC_MoveUnit::eLocalState;

    PROC_MoveUnitBackground(int userID, int deckID, std::vector<RDHTypes::TrackData> tracks,
                            const RDHTypes::ActData* act, bool forceFollow);

    BattleState state() const override { return BattleState::WaitMoveUnit; }
    bool isFinished() const override { return m_localState == eLocalState::FinishedMoving; }
    void Abort() override;

protected:
    void Init() override;
    void ExecLocal() override;

private:
    void Arrive();

    UnitHandle m_unit;
    eLocalState m_localState = eLocalState::WaitMoving;
    GridCell m_destPos = kNoCell;
    float m_stateCnt = 0;
    std::vector<RDHTypes::TrackData> m_tracks;
    GameServer::eAct m_act = GameServer::eAct::Wait;
    bool m_forceFollow = false;
    bool m_collideEnemy = false;
};

/// A tower that changes sides: the view goes to it, it takes the other corps with half its soldiers, and the step
/// holds 2 s.
class PROC_TransfarUnit : public ProcessBase {
public:
    enum class eLocalState { WaitFocus, WaitRecovery, FinishedTranfar };

    explicit PROC_TransfarUnit(BattleUnit* unit) : m_unit(HandleOf(unit)) {}

    BattleState state() const override { return BattleState::WaitBuild; }
    bool isFinished() const override { return m_localState == eLocalState::FinishedTranfar; }
    void Abort() override;

protected:
    void Init() override;
    void ExecLocal() override;

private:
    UnitHandle m_unit;
    ProcessPtr m_focusProc;
    eLocalState m_localState = eLocalState::WaitFocus;
    float m_Cnt = 0;
};

}  // namespace tw

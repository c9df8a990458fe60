// The steps that act on many units at once, or on one unit outside an attack: the end of ambushes, the opening's
// overview of the map, a corps' recovery at the start of its turn, the strength gauges, poison and the doom count.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "game/api/records/Battle.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/rules/BattleUtil.h"

namespace tw {

class SceneObject;

/// The board's zoom from its scale when prepared to another, eased over 0.6 s about a point of the screen given as
/// fractions of its width and height.
struct BoardZoom {
    static constexpr float SECONDS = 0.6f;
    static constexpr float OVERVIEW_SCALE = 3.0f;

    void Prepare(float endScale);
    /// Adds the frame's time to `timer` and scales the board; true once the zoom has run its time.
    bool Step(float& timer, Vector2 focus) const;

    float m_startGridScale = 0;
    float m_endGridScale = 0;
};

/// The end of the ambush of units: of those whose ambush runs out this turn, or of all once the battle has ended.
class PROC_WholeIncubationCancel : public ProcessBase {
public:
    enum class eLocalState { WaitFocusing, WaitScaling, WaitIncubationCancel, FinishedProcess };

    /// `targets` serve a united siege; others find their own.
    PROC_WholeIncubationCancel(bool finish, std::vector<BattleUnit*> targets);
    bool isFinished() const override { return m_localState == eLocalState::FinishedProcess; }

protected:
    void Init() override;
    void ExecLocal() override;

private:
    void InitOthers();
    void Reveal();

    eLocalState m_localState = eLocalState::WaitScaling;
    ProcessPtr m_focusProc;
    GridCell m_grid{};
    float m_stateCnt = 0;
    std::vector<UnitHandle> m_targetUnit;
    bool m_finish = false;
    BoardZoom m_zoom;
};

/// The flight over the map at the opening of a battle against the computer: out, over the four inner corners to the
/// player's unit, and in again. A small map only zooms out and back.
class PROC_WholeMapViewing : public ProcessBase {
public:
    enum class eLocalState { WaitScaling, WaitViewing, WaitScaling2, FinishedViewing };
    static constexpr float VIEW_SECONDS = 1.4f;
    static constexpr int POINT_COUNT = 5;

    PROC_WholeMapViewing();
    bool isFinished() const override { return m_localState == eLocalState::FinishedViewing; }
    /// Goes straight to the player's unit.
    void Skip();

protected:
    void Init() override;
    void ExecLocal() override;

private:
    void CalcGridPos();

    eLocalState m_localState = eLocalState::WaitScaling;
    std::array<GridCell, POINT_COUNT> m_grid{};
    /// The board panel's position at the start and the end of the current pan.
    Vector2 m_bgMoveStartPos{0}, m_bgMoveEndPos{0};
    float viewingW = 0;
    float m_offsetX = 0.5f;
    float m_offsetY = 0.35f;
    int m_index = 0;
    float m_scaleAtStart = 0;
    BoardZoom m_zoom;
    bool m_notScaling = false;
};

/// A corps' recovery at the start of its turn: the units' soldiers go back to where they stood before it and rise
/// to their new count 2.5 s into the presentation, or at once on a skip.
class PROC_WholeRecovery : public ProcessBase {
public:
    enum class eLocalState { WaitFocusing, WaitScaling, WaitRecovery, FinishedWholeRecovery };

    explicit PROC_WholeRecovery(BattleUtil::eCorps corps);
    /// A united siege's recovery of one unit, to `hp`.
    PROC_WholeRecovery(BattleUnit* unit, int recovery, int hp);
    bool isFinished() const override { return m_localState == eLocalState::FinishedWholeRecovery; }
    void Skip();

protected:
    void Init() override;
    void ExecLocal() override;

private:
    void RaiseSoldiers();
    void Finish();

    eLocalState m_localState = eLocalState::WaitScaling;
    ProcessPtr m_focusProc;
    GridCell m_grid{};
    float m_stateCnt = 0;
    BattleUtil::eCorps m_corps = BattleUtil::eCorps::East;
    std::array<bool, 2> m_bPlayedEffectSe{};
    std::vector<UnitHandle> m_targetUnit;
    std::vector<int> m_UnitHP;
    /// The over-recovery numbers still to rise, which a skip takes away.
    std::vector<Ref<SceneObject>> m_overRecoveryHandle;
    BoardZoom m_zoom;
    UnitHandle m_unit;  ///< The one unit of a siege's recovery.
    int m_recovery = 0;
    int m_afterHP = 0;
};

/// The two corps' strength gauges at the start of a turn, before or after its recovery.
class PROC_ChangeCorpsSoldier : public ProcessBase {
public:
    static constexpr float SECONDS = 1.5f;

    PROC_ChangeCorpsSoldier(int turn, bool beforeRecovery) : m_turn(turn), m_beforeRecovery(beforeRecovery) {}
    bool isFinished() const override { return m_init && m_cnt > SECONDS; }

protected:
    void Init() override;
    void ExecLocal() override;

private:
    float m_cnt = 0;
    int m_turn;
    bool m_beforeRecovery;
    int m_east = 0;
    int m_west = 0;
};

/// Poison eats into a unit: the view goes to it, an ambush ends if the poison fells it, then the damage blinks.
class PROC_Poison : public ProcessBase {
public:
    enum class eLocalState {
        GridFocusing,
        HideUnitStatusWindow,
        CancelIncubation,
        StartDamageAnime,
        WaitDamageAnime,
        DispSurviveEffect,
        Finished
    };
    static constexpr float WAIT_TIME = 1.5f;

    PROC_Poison(BattleUnit* unit, std::shared_ptr<RDHTypes::BattleHistory> history);
    bool isFinished() const override { return m_localState == eLocalState::Finished; }
    void Abort() override;

protected:
    void Init() override;
    void ExecLocal() override;

private:
    const RDHTypes::ActResult* Result() const;
    void AfterFocus();
    void InitCancelIncubation();
    void StartDamageAnime();
    /// The poisoned unit blinks for the blow's time, and then shows its survival if the poison left it one soldier.
    void WaitDamageAnime();
    void ShowSurvival(BattleUnit& poisoned);

    float m_WaitSecond = 0;
    ProcessPtr m_focusProc;
    UnitHandle m_unit;
    std::shared_ptr<RDHTypes::BattleHistory> m_history;
    eLocalState m_localState = eLocalState::GridFocusing;
    float m_fTimeCount = 0;
    float m_count = 0;
    float m_stateCnt = 0;
};

/// A unit's doom count: it counts down, is cancelled, or strikes and the unit dies.
class PROC_DoomCountDown : public ProcessBase {
public:
    enum class eLocalState { WaitCountDown, WaitCancel, WaitDie, Finished };
    static constexpr float CountDownCnt = 0.5f;
    static constexpr float DieCnt = 3.5f;

    PROC_DoomCountDown(BattleUnit* unit, bool cancel);
    bool isFinished() const override { return m_localState == eLocalState::Finished; }
    void Abort() override;
    /// Settles the unit at once: under a doom that strikes it is left with no soldiers.
    void Delete();

protected:
    void Init() override;
    void ExecLocal() override;

private:
    /// The doom is lifted: the ward over the unit breaks and the words say so, then the count goes from its status.
    void LiftDoom(BattleUnit& unit);
    /// The doom strikes: its effect plays over the unit, which falls.
    void StrikeDoom(BattleUnit& unit);

    eLocalState m_localState = eLocalState::WaitCountDown;
    float m_stateCnt = 0;
    UnitHandle m_unit;
    int m_EffectHandle = 0;
    bool m_died = false;
};

/// Closes the curtain, opens the current turn again, and opens the curtain.
class PROC_RestartTurn : public ProcessBase {
public:
    enum class eLocalState { FadeOut, FadeIn, Finished };

    bool isFinished() const override;

protected:
    void Init() override;
    void ExecLocal() override;

private:
    eLocalState m_localState = eLocalState::FadeOut;
    ProcessPtr m_fadeProc;
};

}  // namespace tw

// The steps that march units onto the field from the map's edge: reinforcements of a battle against the computer and
// the opening of a battle whose sides were drawn at random.
#pragma once

#include <array>
#include <vector>

#include "engine/Math.h"
#include "game/battle/playback/ArmySteps.h"

namespace tw {

/// Units of one corps that have just arrived march in from the edge nearest their centre.
class PROC_AddReinforce : public ProcessBase {
public:
    enum class eLocalState { WaitFocusing, WaitScaling, WaitMoving, FinishedProc };

    explicit PROC_AddReinforce(std::vector<BattleUnit*> units);
    bool isFinished() const override { return m_localState == eLocalState::FinishedProc; }
    /// The march was hurried: the members gather at once at its end.
    void SkipMoving() { m_skipMoving = true; }

protected:
    void Init() override;
    void ExecLocal() override;

private:
    eLocalState m_localState = eLocalState::WaitFocusing;
    ProcessPtr m_focusProc;
    std::vector<ProcessPtr> m_moveProc;
    GridCell m_grid{};
    std::vector<UnitHandle> m_reinforces;
    float m_stateCnt = 0;
    bool m_skipMoving = false;
};

/// The opening of a battle that the server matched at random: the player's units march in, a banner announces the
/// battle, the view zooms out and the allies march in too.
class PROC_RandBattleStart : public ProcessBase {
public:
    enum class eLocalState {
        WaitScrolling,
        WaitAppearPlayer,
        WaitScrollDisp,
        WaitScaling,
        WaitAppearAlly,
        FinishedProcess
    };
    static constexpr float AppearAllsWait = 2.0f;
    static constexpr std::array<Vector3, 4> ScrollDirectionTextPos{Vector3{0, 0, 0}, Vector3{-344, -16, -1},
                                                                   Vector3{-144, -16, -1}, Vector3{0, 0, 0}};
    static constexpr std::array<Vector3, 4> ScrollDirectionTextSize{Vector3{0, 0, 0}, Vector3{42, 42, 1},
                                                                    Vector3{28, 28, 1}, Vector3{24, 24, 1}};

    PROC_RandBattleStart() = default;
    BattleState state() const override { return BattleState::WaitRandBattleStart; }
    bool isFinished() const override { return m_localState == eLocalState::FinishedProcess; }
    /// Leaves a playable board, whenever it comes; nothing before Init.
    void Abort() override;

protected:
    void Init() override;
    void ExecLocal() override;

private:
    void ShowBanner();
    void MarchInAllies();
    void Ending();

    eLocalState m_localState = eLocalState::WaitScrolling;
    ProcessPtr m_focusProc;
    std::vector<UnitHandle> m_units;
    std::vector<UnitHandle> m_players;
    std::vector<GridCell> m_toGrid;
    std::vector<ProcessPtr> m_moveProc;
    float m_waitCnt = 0;
    BoardZoom m_zoom;
    bool m_bannerSet = false;
    std::vector<Vector3> ScrollDirectionTextPos_past;
    std::vector<Vector3> ScrollDirectionTextSize_past;
};

/// One unit's arrival in a united siege, shown as its first battle skill.
class PROC_Reinforce_US : public ProcessBase {
public:
    enum class eLocalState { WaitScroll, DispEffect, Finished };

    explicit PROC_Reinforce_US(BattleUnit* unit) : m_unit(HandleOf(unit)) {}
    bool isFinished() const override { return m_localState == eLocalState::Finished; }
    void Abort() override;
    /// Hurries the unit's large picture.
    void Skip();

protected:
    void Init() override;
    void ExecLocal() override;

private:
    void Finish();

    UnitHandle m_unit;
    ProcessPtr m_focusProc;
    eLocalState m_localState = eLocalState::WaitScroll;
};

}  // namespace tw

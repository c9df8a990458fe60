// Small steps that the flow, the playback builders and the big steps queue: waits, callbacks, fades, the view's scroll
// and zoom, and the opening, turn-start and closing calls of the battle. None of them imposes a command state.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "game/battle/playback/ProcessBase.h"
#include "game/master/GridCell.h"
#include "game/ui/ErrorWindow.h"

namespace tw {

class BattleUnit;
class BundleBatchDownloader;

/// Waits some seconds of scaled frame time; it ends in the first frame in which the time waited exceeds them.
class PROC_WaitTime : public ProcessBase {
public:
    explicit PROC_WaitTime(float time) : m_time(time) {}
    bool isFinished() const override { return m_cnt > m_time; }

protected:
    void ExecLocal() override;

private:
    float m_time;
    float m_cnt = 0;
};

/// Runs a piece of flow code after the steps queued before it. The code reads what it captured when it runs.
class PROC_Callback : public ProcessBase {
public:
    /// `name` names the code in diagnostics.
    explicit PROC_Callback(std::function<void()> callback, std::string name = "Callback")
        : m_callback(std::move(callback)), m_name(std::move(name)) {}
    std::string ToString() const override { return m_name; }

protected:
    void Init() override {
        if (m_callback) m_callback();
    }

private:
    std::function<void()> m_callback;
    std::string m_name;
};

/// The same, for the background queue.
class PROC_CallbackBackground : public PROC_Callback {
public:
    using PROC_Callback::PROC_Callback;
};

/// Opens the battle's first move: the roulette that shows which side begins.
class PROC_FirstmoveRoulette : public ProcessBase {
public:
    bool isFinished() const override;

protected:
    void Init() override;
};

/// The battle-start presentation.
class PROC_StartBattle : public ProcessBase {
public:
    bool isFinished() const override;

protected:
    void Init() override;
};

/// Opens the current turn; it waits for the turn banner, except in a united siege.
class PROC_StartTurn : public ProcessBase {
public:
    bool isFinished() const override;

protected:
    void Init() override;
};

/// Scrolls the board until a cell stands at a point of the screen, given as fractions of its width and height.
class PROC_GridFocusing : public ProcessBase {
public:
    enum class eLocalState { WaitFocusing, FinishedFocusing };

    PROC_GridFocusing(GridCell grid, float x_Offset, float y_Offset, float waitTime);
    bool isFinished() const override { return m_localState == eLocalState::FinishedFocusing; }

protected:
    void Init() override;
    void ExecLocal() override;

private:
    eLocalState m_localState = eLocalState::WaitFocusing;
    GridCell m_grid;
    float m_offsetX, m_offsetY, m_waitTime;
    Vector2 m_bgMoveStartPos{0}, m_bgMoveEndPos{0};
    float focusingW = 0;
};

/// Zooms the board to a scale about the screen's centre over 0.6 seconds.
class PROC_GridScaling : public ProcessBase {
public:
    enum class eLocalState { WaitScaling, FinishedScaling };

    explicit PROC_GridScaling(float scale) : m_endGridScale(scale) {}
    bool isFinished() const override { return m_localState == eLocalState::FinishedScaling; }

protected:
    void Init() override;
    void ExecLocal() override;

private:
    eLocalState m_localState = eLocalState::WaitScaling;
    float m_endGridScale;
    float m_startGridScale = 0;
    float scalingW = 0;
};

/// Waits for an animation effect of the battle to stop playing.
class PROC_WaitEffect : public ProcessBase {
public:
    explicit PROC_WaitEffect(int effHandler) : m_effHandler(effHandler) {}
    bool isFinished() const override;

private:
    int m_effHandler;
};

/// Waits while the resolver's worker runs (a wave's pass resolves beside the turn's playback), for a step that writes
/// what the worker writes. Finished at once in a battle with no local resolver.
class PROC_WaitForResolver : public ProcessBase {
public:
    bool isFinished() const override;
};

/// Writes a unit's comment into the battle log.
class PROC_Comment : public ProcessBase {
public:
    PROC_Comment(BattleUnit* unit, std::string msg, bool withAnime)
        : m_unit(unit), m_message(std::move(msg)), m_withAnime(withAnime) {}

protected:
    void Init() override;

private:
    BattleUnit* m_unit;
    std::string m_message;
    bool m_withAnime;
};

/// Opens the loading curtain over the battle, and waits until it is open.
class PROC_FadeIn : public ProcessBase {
public:
    bool isFinished() const override;

protected:
    void Init() override;
};

/// Closes the loading curtain, and waits until it is closed.
class PROC_FadeOut : public ProcessBase {
public:
    bool isFinished() const override;

protected:
    void Init() override;
};

/// Asks for the battle's result, unless the player's side of an online siege has already fallen.
class PROC_FinishBattle : public ProcessBase {
protected:
    void Init() override;
};

/// Loads bundles under the loading gauge; a failure asks whether to try again or to return to the town.
class PROC_ABLoading : public ProcessBase {
public:
    /// Lost: a bundle that the server lacks or sends damaged, named in an error window whose button leaves for the
    /// town.
    enum class eLocalState { WaitLoading, FinishedLoading, Error, Lost };

    /// Nothing to load: finished at once.
    PROC_ABLoading() = default;
    explicit PROC_ABLoading(std::vector<int> list);
    bool isFinished() const override { return m_localState == eLocalState::FinishedLoading; }

protected:
    void Init() override;
    void ExecLocal() override;
    /// Queues the list's bundles that are not cached; finished when there are none.
    void Queue();

    eLocalState m_localState = eLocalState::FinishedLoading;
    float m_waitCnt = 0;
    std::vector<int> m_cardList;

private:
    /// The one-button message of a lost bundle, or of a failed load in the tutorial.
    ErrorMessage m_Message;

    void ShowError(const BundleBatchDownloader& downloader, bool tutorial);
    void Retry();
};

/// Loads the pictures of every unit on the board: the cards' portraits and the buildings' bundles.
class PROC_CardABLoading : public PROC_ABLoading {
public:
    PROC_CardABLoading();

    /// Each bundle id once, in the order met: every commander's picture, a building's two bundles, the members'.
    static std::vector<int> BundleList(const std::vector<BattleUnit*>& units);
};

/// Turns a unit to face a cell or another unit.
class PROC_SetDirection : public ProcessBase {
public:
    PROC_SetDirection(BattleUnit* unit, GridCell tarGrid) : m_unit(unit), m_tarGrid(tarGrid) {}
    PROC_SetDirection(BattleUnit* unit, BattleUnit* target) : m_unit(unit), m_target(target) {}

protected:
    void Init() override;

private:
    BattleUnit* m_unit;
    BattleUnit* m_target = nullptr;
    GridCell m_tarGrid{-1, -1};
};

/// The same, for the background queue.
class PROC_SetDirectionBackground : public PROC_SetDirection {
public:
    using PROC_SetDirection::PROC_SetDirection;
};

/// Closes the acting unit's status window.
class PROC_HideUnitStatus : public ProcessBase {
protected:
    void Init() override;
};

/// Closes the target's status window.
class PROC_HideTargetUnitStatus : public ProcessBase {
protected:
    void Init() override;
};

/// Opens a unit's status window with its HP gauge, and waits until the window shows that unit. A window that does not
/// come within `kWaitMax` unscaled seconds (hidden controls, a unit gone meanwhile) lets the playback go on.
class PROC_DispUnitStatus : public ProcessBase {
public:
    static constexpr float kWaitMax = 2.0f;
    PROC_DispUnitStatus(BattleUnit* unit, bool reset);
    bool isFinished() const override { return m_init && m_finished; }

protected:
    void Init() override;
    void ExecLocal() override;
    /// Opens the window for the unit, and tells whether it shows the unit now.
    virtual void Open(BattleUnit& unit) const;
    virtual bool Shows(const BattleUnit& unit) const;
    bool m_reset;

private:
    std::weak_ptr<BattleUnit> m_unit;
    float m_waited = 0;
    /// Once seen, the window may change without the step starting again.
    bool m_finished = false;
};

/// Opens the target's status window, and waits until it shows that unit, as long as PROC_DispUnitStatus waits.
class PROC_DispTargetUnitStatus : public PROC_DispUnitStatus {
public:
    using PROC_DispUnitStatus::PROC_DispUnitStatus;

protected:
    void Open(BattleUnit& unit) const override;
    bool Shows(const BattleUnit& unit) const override;
};

/// Marks the unit whose act is played.
class PROC_SetCurrentUnit : public ProcessBase {
public:
    explicit PROC_SetCurrentUnit(BattleUnit* unit) : m_unit(unit) {}

protected:
    void Init() override;

private:
    BattleUnit* m_unit;
};

/// Marks the target of the act that is played.
class PROC_SetCurrentTargetUnit : public ProcessBase {
public:
    explicit PROC_SetCurrentTargetUnit(BattleUnit* unit) : m_unit(unit) {}

protected:
    void Init() override;

private:
    BattleUnit* m_unit;
};

/// Sends a unit's members out around it, and waits for them at most a second.
class PROC_DeployUnit : public ProcessBase {
public:
    enum class eLocalState { None, WaitDeploying, FinishDeploy };

    explicit PROC_DeployUnit(BattleUnit* unit) : m_unit(unit) {}
    bool isFinished() const override { return m_localState == eLocalState::FinishDeploy; }

protected:
    void Init() override;
    void ExecLocal() override;

private:
    BattleUnit* m_unit;
    eLocalState m_localState = eLocalState::None;
    float m_stateCnt = 0;
};

}  // namespace tw

// After a walk on trial that a hidden enemy stopped in a battle that the server resolves: the turn's information is
// fetched, stored and played, asked for again while the server is still advancing the turn. And in a united siege, the
// mark over a unit whose act came too late: the field had changed under it.
#pragma once

#include <memory>

#include "game/api/BattleApi.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/battle/playback/ProcessBase.h"

namespace tw {

/// The step ends once the turn has been stored and its playback queued, and also when the server refuses: then the
/// turn information from before stays as it was. Answers that come after the battle was left are dropped.
class PROC_PlayActions_GetTurnInfo : public ProcessBase {
public:
    enum class eLocalState { WaitCallGetTurnInfo, FinishedProcess };

    explicit PROC_PlayActions_GetTurnInfo(bool focus) : m_focus(focus) {}
    bool isFinished() const override { return m_localState == eLocalState::FinishedProcess; }
    void Abort() override;
    std::string ToString() const override { return "PlayActions_GetTurnInfo"; }

    /// The answer, of a field battle or, converted, of a one-to-one battle.
    void CallbackGetTurnInfo(const RDHBattleGetturninfo& reply);

    /// A turn that the server is still advancing is asked for again after a wait from this range.
    static constexpr float kRegetFrom = 0.8f, kRegetTo = 2.0f;

protected:
    void Init() override;
    void ExecLocal() override;

private:
    void Send();
    void Finish();

    bool m_focus;
    eLocalState m_localState = eLocalState::WaitCallGetTurnInfo;
    float m_regetIn = -1;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

/// A united siege refused the unit's act because its history had changed meanwhile: an exclamation over the unit for a
/// second, then the unit goes back to where it stood, a message says that the other army moved first, and the screen
/// waits for the other lords' acts.
class PROC_UnitHistoryChangedEff : public ProcessBase {
public:
    enum class eLocalState { DispExclamation, FinishedEffect };
    static constexpr float kShowSeconds = 1.0f;

    explicit PROC_UnitHistoryChangedEff(BattleUnit* unit) : m_unit(HandleOf(unit)) {}
    bool isFinished() const override { return m_localState == eLocalState::FinishedEffect; }
    BattleState state() const override { return BattleState::WaitUnitHistoryChangedEff; }
    std::string ToString() const override { return "UnitHistoryChangedEff"; }

protected:
    void Init() override;
    void ExecLocal() override;

private:
    void Finish();

    UnitHandle m_unit;
    eLocalState m_localState = eLocalState::DispExclamation;
    float m_stateCnt = 0;
};

}  // namespace tw

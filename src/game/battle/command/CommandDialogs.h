// The questions and messages of the player's commands: a command that ends a unit's turn asks first, a refused one
// says why, and an act whose cell was taken meanwhile asks whether to load the battle afresh.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/api/RDHBase.h"
#include "game/battle/command/ActSender.h"
#include "game/battle/playback/ProcessBase.h"
#include "game/ui/ScreenKit.h"

namespace tw {

/// The battle log and the player list make way for a question or a message, and come back after it; only what was
/// shown comes back.
class SidePanels {
public:
    void Hide();
    void Show();

private:
    bool m_hidePlayerList = false;
    bool m_hideLog = false;
};

/// A yes/no question of a command step over the dimmer, in the shared window or in the one with a check box.
class CommandQuestion {
public:
    void Ask(const std::string& subTitle, const std::string& text);
    void AskWithCheckBox(const std::string& subTitle, const std::string& text);
    /// Yes or no, once, when the window has closed; nothing before, nor when no window could be opened.
    std::optional<bool> Answer();
    /// Whether the box was ticked when the player answered.
    bool Checked() const { return m_checked; }
    bool IsAsking() const { return m_modal.IsHeld(); }
    /// The player has answered and the window is closing; Answer hands the answer on once it has closed.
    bool IsAnswered() const { return m_modal.IsAnswered(); }
    /// Closes the window at once and lifts the dimmer, for a step that the queue aborts.
    void CloseNow();

private:
    ScreenModal m_modal;
    SidePanels m_sidePanels;
    bool m_withCheckBox = false;
    bool m_checked = false;
};

/// A step that asks the player one question and acts on the answer. It is finished once the answer has finished it,
/// or once it is aborted, which closes the window at once.
class QuestionStep : public ProcessBase {
public:
    bool isFinished() const override { return m_finished; }
    void Abort() override;
    /// The player has answered, and the step acts on the answer as soon as the window has closed.
    bool IsAnswered() const { return !m_finished && m_question.IsAnswered(); }

protected:
    void ExecLocal() override;
    /// Hears the answer, once.
    virtual void OnAnswer(bool yes) = 0;

    CommandQuestion m_question;
    bool m_finished = false;
};

/// One message over the dimmer; the step ends once the player has closed it.
class PROC_ConfirmOneMessage : public ProcessBase {
public:
    explicit PROC_ConfirmOneMessage(std::string text) : m_text(std::move(text)) {}
    bool isFinished() const override { return m_finished; }
    void Abort() override;

protected:
    void Init() override;
    void ExecLocal() override;

private:
    std::string m_text;
    ScreenModal m_modal;
    SidePanels m_sidePanels;
    bool m_finished = false;
};

/// The unit's act was refused because another unit took its cell meanwhile. Either answer takes the act back and
/// puts the unit on the cell where its turn began; yes also loads the battle's turn afresh.
class PROC_ConfirmOverlappedPos : public QuestionStep {
public:
    explicit PROC_ConfirmOverlappedPos(UnitHandle unit) : m_unit(std::move(unit)) {}
    void Abort() override;

protected:
    void Init() override;
    void OnAnswer(bool reload) override;

private:
    UnitHandle m_unit;
};

/// The questions of the screen's own buttons, one step for all: end the turn, let the computer play the player's
/// units, leave a battle against the computer, or go back to the town from a battle that is kept. Each kind says
/// when it is asked at all, what it asks and what a yes does; a no leaves the battle as it was.
class PROC_BattleQuestion : public QuestionStep {
public:
    enum class eKind { ForceNextTurn, AutoNextTurn, ExitCPU, ReturnToCastle };
    explicit PROC_BattleQuestion(eKind kind);
    void Abort() override;
    std::string ToString() const override { return "BattleQuestion"; }

protected:
    void Init() override;
    void OnAnswer(bool yes) override;

private:
    void End();

    eKind m_kind;
    bool m_prevPauseState = false;
};

/// Leaving a united siege for good. Yes sends the retire and waits for its answer; a retire that fails says so and
/// the player is back in the siege, which is polled again.
class PROC_ConfirmExitUS : public ProcessBase {
public:
    bool isFinished() const override { return m_localState == eLocalState::EndProc; }
    void Abort() override;
    std::string ToString() const override { return "ConfirmExitUS"; }

protected:
    void Init() override;
    void ExecLocal() override;

private:
    enum class eLocalState { Confirm, WaitRetire, EndProc };
    void KickRetire();
    void CallbackRetire(const RDHBase& reply);
    void End();

    CommandQuestion m_question;
    /// The siege's request for its next state was in flight and was dropped for the retire.
    bool m_clearNextRequest = false;
    eLocalState m_localState = eLocalState::Confirm;
    /// Lets an answer that comes after the step has gone change nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace tw

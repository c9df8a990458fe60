/*
 * Puts questions and messages to the player over the battle and turns the closed window into one
 * answer for the step that asked. CommandQuestion and PROC_ConfirmOneMessage hide the side panels,
 * open a window through their modal, then poll it until it has closed, and only then bring the
 * panels back. QuestionStep does that polling for its subclasses and passes the result to
 * OnAnswer. An abort takes a shorter path: it closes the window at once, restores the panels and
 * marks the step finished.
 */
#include "game/battle/command/CommandDialogs.h"

#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/LogWindow.h"
#include "game/battle/hud/PlayerListWindow.h"
#include "game/master/GameMessage.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/SharedOverlays.h"
#include "game/ui/WaitConfirmWindow.h"
#include "messages/battle_commands.h"

namespace tw {

// ---- SidePanels

void SidePanels::Hide() {
    // The flags record what this call took away, so a second Hide before Show would forget the
    // panels hidden by the first.
    m_hidePlayerList = m_hideLog = false;
    const Ref<BattleMainManager> mgr = BattleMainManager::Instance();
    if (!mgr) return;
    if (const Ref<PlayerListWindow>& list = mgr->playerListWindow(); list && list->IsDisp()) {
        list->DispOff();
        m_hidePlayerList = true;
    }
    if (const Ref<LogWindow>& log = mgr->logWindow(); log && log->IsDisp()) {
        log->DispOff();
        m_hideLog = true;
    }
}

void SidePanels::Show() {
    const Ref<BattleMainManager> mgr = BattleMainManager::Instance();
    if (mgr && m_hidePlayerList && mgr->playerListWindow()) mgr->playerListWindow()->DispOn();
    if (mgr && m_hideLog && mgr->logWindow()) mgr->logWindow()->DispOn();
    // Clearing the flags makes a repeated Show do nothing, so CloseNow and Abort may call it even
    // after an answer has restored the panels.
    m_hidePlayerList = m_hideLog = false;
}

// ---- CommandQuestion

void CommandQuestion::Ask(const std::string& subTitle, const std::string& text) {
    ConfirmWindow* window = ConfirmWindow::Instance.Get();
    // Returning before the modal is opened leaves IsAsking false, which
    // PROC_ConfirmOverlappedPos::Init checks right after asking.
    if (!window) return;
    m_sidePanels.Hide();
    m_withCheckBox = false;
    window->SetSubTitle(subTitle);
    window->SetText(text);
    m_modal.OpenConfirm();
}

void CommandQuestion::AskWithCheckBox(const std::string& subTitle, const std::string& text) {
    WaitConfirmWindow* window = WaitConfirmWindow::Instance.Get();
    if (!window) return;
    m_sidePanels.Hide();
    m_withCheckBox = true;
    window->SetSubTitle(subTitle);
    window->SetText(text);
    m_modal.Open(*window);
}

std::optional<bool> CommandQuestion::Answer() {
    if (m_withCheckBox) {
        WaitConfirmWindow* window = WaitConfirmWindow::Instance.Get();
        if (!window) return std::nullopt;
        // The box is read as the player answers: closing the window clears it.
        const auto answer = m_modal.Answer(*window, [this](WaitConfirmWindow& w) {
            const auto pressed = w.GetAnswer();
            if (pressed != WaitConfirmWindow::eAnswer::eNone) m_checked = w.IsChecked();
            return pressed;
        });
        if (!answer) return std::nullopt;
        m_sidePanels.Show();
        return *answer == WaitConfirmWindow::eAnswer::eYes;
    }
    ConfirmWindow* window = ConfirmWindow::Instance.Get();
    if (!window) return std::nullopt;
    const auto answer = m_modal.Answer(*window);
    if (!answer) return std::nullopt;
    m_sidePanels.Show();
    return *answer == ConfirmWindow::eAnswer::eYes;
}

void CommandQuestion::CloseNow() {
    m_sidePanels.Show();
    if (!m_modal.IsHeld()) return;
    CommonWindowController* window = m_withCheckBox
                                         ? static_cast<CommonWindowController*>(WaitConfirmWindow::Instance.Get())
                                         : ConfirmWindow::Instance.Get();
    if (window && window->isOpen()) window->CloseImmediate();
    // The modal is ended even when the window is gone or has already closed, since the hold
    // belongs to the modal and not to the window.
    m_modal.End();
}

// ---- PROC_ConfirmOneMessage

void PROC_ConfirmOneMessage::Init() {
    // With no window nobody could close the message, so the step finishes at once instead of
    // waiting forever.
    if (!ErrorWindow::Instance) {
        m_finished = true;
        return;
    }
    m_sidePanels.Hide();
    m_modal.OpenMessage(m_text);
}

void PROC_ConfirmOneMessage::ExecLocal() {
    if (m_finished || !m_modal.MessageDone()) return;
    m_finished = true;
    m_sidePanels.Show();
}

void PROC_ConfirmOneMessage::Abort() {
    ProcessBase::Abort();
    m_sidePanels.Show();
    if (m_modal.IsHeld() && ErrorWindow::Instance && ErrorWindow::Instance->isOpen())
        ErrorWindow::Instance->CloseImmediate();
    m_modal.End();
    m_finished = true;
}

// ---- QuestionStep

void QuestionStep::ExecLocal() {
    if (m_finished) return;
    // The test is whether there is an answer, not what it is: a no arrives as an optional holding
    // false and still reaches OnAnswer. OnAnswer has to set m_finished itself, or the polling goes
    // on.
    if (const std::optional<bool> yes = m_question.Answer()) OnAnswer(*yes);
}

void QuestionStep::Abort() {
    ProcessBase::Abort();
    m_question.CloseNow();
    m_finished = true;
}

// ---- PROC_ConfirmOverlappedPos

void PROC_ConfirmOverlappedPos::Init() {
    m_question.Ask(GameMessage::Get(Msg::BattleOverlappedPos), GameMessage::Get(Msg::BattleConfirmOverlappedPos));
    if (!m_question.IsAsking()) {
        // Without the window there is nobody to ask: the act is taken back all the same.
        if (const auto unit = m_unit.lock()) ActSender::Unwind(Manager(), *unit);
        m_finished = true;
    }
}

void PROC_ConfirmOverlappedPos::OnAnswer(bool reload) {
    m_finished = true;
    BattleMainManager& mgr = Manager();
    if (const auto unit = m_unit.lock()) ActSender::Unwind(mgr, *unit);
    if (!reload) return;
    mgr.m_notConfirm = true;
    mgr.m_noChangeTurnEff = true;
    mgr.GetTurnInfo();
}

void PROC_ConfirmOverlappedPos::Abort() {
    // Read before the base call, which sets m_finished itself; read afterwards it would be true
    // every time and an unanswered act would never be unwound. If OnAnswer or Init has already
    // unwound the act, it isn't done twice.
    const bool answered = m_finished;
    QuestionStep::Abort();
    if (answered) return;
    if (const auto unit = m_unit.lock()) ActSender::Unwind(Manager(), *unit);
}

}  // namespace tw

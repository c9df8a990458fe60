// The questions and messages of the player's commands: a command that ends a unit's turn asks first, a refused one
// says why, and an act whose cell was taken meanwhile asks whether to load the battle afresh.
#pragma once

#include <optional>
#include <string>

#include "game/battle/command/ActSender.h"
#include "game/battle/playback/ProcessBase.h"
#include "game/ui/ScreenKit.h"

namespace tw {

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
    /// Closes the window at once and lifts the dimmer, for a step that the queue aborts.
    void CloseNow();

private:
    ScreenModal m_modal;
    bool m_withCheckBox = false;
    bool m_checked = false;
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
    bool m_finished = false;
};

/// The unit's act was refused because another unit took its cell meanwhile. Either answer takes the act back and
/// puts the unit on the cell where its turn began; yes also loads the battle's turn afresh.
class PROC_ConfirmOverlappedPos : public ProcessBase {
public:
    explicit PROC_ConfirmOverlappedPos(UnitHandle unit) : m_unit(std::move(unit)) {}
    bool isFinished() const override { return m_finished; }
    void Abort() override;

protected:
    void Init() override;
    void ExecLocal() override;

private:
    UnitHandle m_unit;
    CommandQuestion m_question;
    bool m_finished = false;
};

}  // namespace tw

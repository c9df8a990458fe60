#pragma once

#include "game/ui/CommonWindowController.h"

namespace tw {

class CheckBox;

/// A question with a tick box under it, answered by its yes, no and back buttons. Its touch blocker stands behind it
/// while it is up, and each time it opens the box starts unticked.
class TickConfirmWindow : public CommonWindowController {
    COMPONENT(TickConfirmWindow, CommonWindowController);

public:
    enum class eAnswerState { eNone, eYes, eNo, eClose };

    /// The answer while the window is fully open, eNone otherwise; reading does not clear it.
    eAnswerState GetAnswerState() const;
    bool IsChecked() const;
    /// Records the answer by the button's name, "ButtonYes", "ButtonNo" or "ButtonBack", while the window is open.
    void OnClickButton(Ref<SceneObject> button);

protected:
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    Ref<SceneObject> m_TouchBlocker;
    Ref<CheckBox> m_CheckBox;
    eAnswerState m_AnswerState = eAnswerState::eNone;
};

ENUM_NAMES(TickConfirmWindow::eAnswerState, eNone, eYes, eNo, eClose);

}  // namespace tw

#pragma once

#include "game/ui/YesNoWindow.h"

namespace tw {

class CheckBox;

/// A yes/no window with a check box, which the battle's wait command uses. Unlike ConfirmWindow it takes presses and
/// gives answers in every state.
class WaitConfirmWindow : public YesNoWindow {
    COMPONENT(WaitConfirmWindow, YesNoWindow);

public:
    enum class eAnswer { eNone, eYes, eNo };

    static inline Ref<WaitConfirmWindow> Instance;

    /// The last press, which the read clears.
    eAnswer GetAnswer();
    bool IsChecked() const;
    void OnButtonYes();
    void OnButtonNo();

protected:
    void Awake() override;
    void BeforeOpen() override;
    void BeforeClose() override;

private:
    eAnswer m_Answer = eAnswer::eNone;
    Ref<CheckBox> m_CheckBox;
};

ENUM_NAMES(WaitConfirmWindow::eAnswer, eNone, eYes, eNo);

}  // namespace tw

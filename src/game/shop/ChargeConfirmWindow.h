#pragma once

#include "game/ui/CommonWindowController.h"

namespace tw {

class CheckBox;

/// The age question that comes before the gem shop until the player has answered it once with the box ticked.
class ChargeConfirmWindow : public CommonWindowController {
    COMPONENT(ChargeConfirmWindow, CommonWindowController);

public:
    enum class eAnswerState { eNone, eYes, eNo, eClose };

    static inline Ref<ChargeConfirmWindow> Instance;

    /// The answer while the window is fully open, eNone otherwise; reading does not clear it.
    eAnswerState GetAnswerState() const;
    bool IsCheckedAdult() const;
    void OnClickButton(Ref<SceneObject> button);

protected:
    void Awake() override;
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    Ref<SceneObject> m_TouchBlocker;
    Ref<CheckBox> m_CheckBox;
    eAnswerState m_AnswerState = eAnswerState::eNone;
};

ENUM_NAMES(ChargeConfirmWindow::eAnswerState, eNone, eYes, eNo, eClose);

}  // namespace tw

#pragma once

#include <string>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Button;
class Label;
class Sprite;
class TextInput;

/// Asks whether an invitation code is to be entered. Its buttons call OnClickButton, and the answer is chosen by the
/// button's name.
class TitleInviteConfirmWindow : public CommonWindowController {
    COMPONENT(TitleInviteConfirmWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eYes, eNo };

    /// Returns the answer and forgets it.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    void OnClickButton(Ref<SceneObject> button);

protected:
    void BeforeOpen() override { m_Answer = eAnswer::eNone; }
    void BeforeClose() override { m_Answer = eAnswer::eNone; }

    eAnswer m_Answer = eAnswer::eNone;
};

}  // namespace tw

// Asks for the id of the lord to look for, beside the player's own id.
#pragma once

#include <string>
#include <utility>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Button;
class Label;
class TextInput;

class FriendSearchWindow : public CommonWindowController {
    COMPONENT(FriendSearchWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eClose, eDecide };

    // Reading clears the answer, so a press is reported once and the caller must keep the value.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    std::string GetInputText() const;
    void UpdateMain() override;

    // The two buttons just note the answer; neither closes the window itself.
    void OnButtonClose() { m_Answer = eAnswer::eClose; }
    void OnButtonDecide() { m_Answer = eAnswer::eDecide; }

protected:
    void BeforeOpen() override;
    // An unread answer goes with the window.
    void BeforeClose() override { m_Answer = eAnswer::eNone; }

private:
    eAnswer m_Answer = eAnswer::eNone;
    Ref<Label> m_LabelOwnID;
    Ref<Label> m_LabelOwnIDShadow;
    Ref<TextInput> m_Input;
    Ref<Button> m_ButtonDecide;
};

}  // namespace tw

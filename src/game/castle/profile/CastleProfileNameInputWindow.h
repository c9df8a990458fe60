#pragma once

#include <string>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Button;
class TextInput;

/// The profile's name field: it opens on the present name, and its decide button works from two characters on. The
/// longest name is the field's limit in the layout. Its buttons call OnClickButton, and the answer is chosen by the
/// button's name.
class CastleProfileNameInputWindow : public CommonWindowController {
    COMPONENT(CastleProfileNameInputWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eComplete, eClose };

    /// Returns the answer and forgets it.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    void OnButtonDecide();
    void OnButtonClose();

    void SetInitialString(const std::string& text);
    std::string GetInputText() const;

protected:
    void BeforeOpen() override { m_Answer = eAnswer::eNone; }
    void BeforeClose() override { m_Answer = eAnswer::eNone; }
    void UpdateMain() override;

    Ref<TextInput> m_LabelInput;
    Ref<Button> m_ButtonDecide;
    eAnswer m_Answer = eAnswer::eNone;
};

}  // namespace tw

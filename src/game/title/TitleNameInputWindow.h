#pragma once

#include <string>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Button;
class Label;
class Sprite;
class TextInput;

/// The lord's name; the decide button works from two characters on. Its buttons call OnClickButton, and the answer is
/// chosen by the button's name.
class TitleNameInputWindow : public CommonWindowController {
    COMPONENT(TitleNameInputWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eComplete };

    /// Returns the answer and forgets it.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    void OnClickButton(Ref<SceneObject> button);

    void SetDefaultText(const std::string& text);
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

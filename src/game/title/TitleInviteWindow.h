#pragma once

#include <string>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Button;
class Label;
class Sprite;
class TextInput;

/// The invitation code, as typed; the caller checks it. Decide answers eComplete (2). Its buttons call OnClickButton,
/// and the answer is chosen by the button's name.
class TitleInviteWindow : public CommonWindowController {
    COMPONENT(TitleInviteWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eClose, eComplete };

    /// Returns the answer and forgets it.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    void OnClickButton(Ref<SceneObject> button);

    std::string GetInputText() const;

protected:
    void BeforeOpen() override { m_Answer = eAnswer::eNone; }
    void BeforeClose() override { m_Answer = eAnswer::eNone; }

    Ref<TextInput> m_LabelInput;
    eAnswer m_Answer = eAnswer::eNone;
};

}  // namespace tw

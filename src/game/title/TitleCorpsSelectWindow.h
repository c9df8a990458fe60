#pragma once

#include <string>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Button;
class Label;
class Sprite;
class TextInput;

/// The side, East or West, that the player joins. Its buttons call OnClickButton, and the answer is chosen by the
/// button's name.
class TitleCorpsSelectWindow : public CommonWindowController {
    COMPONENT(TitleCorpsSelectWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eEast, eWest, eClose };

    /// Returns the answer and forgets it.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    void OnClickButton(Ref<SceneObject> button);

    void SetText(const std::string& strText, const std::string& strSubTitle);
    void SetWarningText(const std::string& text);

protected:
    void BeforeOpen() override { m_Answer = eAnswer::eNone; }
    void BeforeClose() override { m_Answer = eAnswer::eNone; }

    Ref<Label> m_Text;
    Ref<Label> m_SubTitle;
    Ref<Label> m_labelWarning;
    eAnswer m_Answer = eAnswer::eNone;
};

}  // namespace tw

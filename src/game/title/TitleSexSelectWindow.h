#pragma once

#include <string>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Button;
class Label;
class Sprite;
class TextInput;

/// The gender of a new lord; the caller turns eMale and eFemale into the record's genders 1 and 2. Its buttons call
/// OnClickButton, and the answer is chosen by the button's name.
class TitleSexSelectWindow : public CommonWindowController {
    COMPONENT(TitleSexSelectWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eClose, eMale, eFemale };

    /// Returns the answer and forgets it.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    void OnClickButton(Ref<SceneObject> button);

protected:
    void BeforeOpen() override { m_Answer = eAnswer::eNone; }
    void BeforeClose() override { m_Answer = eAnswer::eNone; }

    eAnswer m_Answer = eAnswer::eNone;
};

}  // namespace tw

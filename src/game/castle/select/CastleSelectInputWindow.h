#pragma once

#include <string>
#include <utility>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Button;
class Label;
class TextInput;

/// The one-line input of the town selection, for a town's name and for the lord's introduction. The decide button
/// works once the text holds the minimum length, counted in UTF-16 units as the limit is. The owner sets the limit on
/// the field itself.
class CastleSelectInputWindow : public CommonWindowController {
    COMPONENT(CastleSelectInputWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eComplete, eClose };

    /// Returns the answer and forgets it.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    /// "ButtonDecide" completes, "ButtonClose" closes.
    void OnButtonDecide();
    void OnButtonClose();

    void SetExplain(const std::string& text);
    void SetInitialString(const std::string& text);
    void NeedDecideStringLength(int length) { m_NeedStringLength = length; }
    std::string GetInputText() const;
    /// Where the owner sets the character limit.
    const Ref<TextInput>& GetInput() const { return m_LabelInput; }

protected:
    void BeforeOpen() override { m_Answer = eAnswer::eNone; }
    void BeforeClose() override { m_Answer = eAnswer::eNone; }
    void UpdateMain() override;

private:
    eAnswer m_Answer = eAnswer::eNone;
    Ref<TextInput> m_LabelInput;
    Ref<Button> m_ButtonDecide;
    Ref<Label> m_LabelExplain;
    int m_NeedStringLength = 1;
};

ENUM_NAMES(CastleSelectInputWindow::eAnswer, eNone, eComplete, eClose);

}  // namespace tw

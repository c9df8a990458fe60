#pragma once

#include <string>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Button;
class TextInput;

/// A window that asks for a name: its decide button works from two characters on, counted in UTF-16 units as the
/// server counts, and the server judges the rest. The longest name is the field's limit in the layout.
class NameInputWindow : public CommonWindowController {
    COMPONENT(NameInputWindow, CommonWindowController);

public:
    void SetInputText(const std::string& text);
    std::string GetInputText() const;

protected:
    void UpdateMain() override;

    Ref<TextInput> m_LabelInput;
    Ref<Button> m_ButtonDecide;
};

}  // namespace tw

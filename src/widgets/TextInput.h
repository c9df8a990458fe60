#pragma once

#include <functional>
#include <string>

#include "widgets/TouchArea.h"

namespace tw {

class Label;

/// A text field. A tap gives it the keyboard, with the input method for Japanese; Enter or a tap elsewhere takes it
/// away. It shows its text in its `label`, by default the first below it, and never as markup; a `password` field
/// shows a dot for each character instead.
class TextInput : public TouchArea {
    COMPONENT(TextInput, TouchArea);

public:
    const std::string& Text() const { return m_text; }
    /// Neither filtered nor limited.
    void SetText(std::string text);
    /// The longest text that can be typed, in UTF-16 units; 0 is no limit.
    int Limit() const { return m_limit; }
    void SetLimit(int limit) { m_limit = limit; }
    /// Shown faintly while the field is empty.
    void SetHint(std::string hint);
    Ref<Label> GetLabel() const { return m_label; }

    bool IsSelected() const;
    void SetSelected(bool selected);
    /// Adds text as if it had been typed. A change is reported to the `change` handler, and Enter to `submit`; both
    /// get this field.
    void Append(std::string_view typed);

    /// Gets the text so far and a typed character, and returns the character to add or 0 to refuse it.
    std::function<char32_t(const std::string& text, char32_t typed)> validator;

    void FinishLoading() override;
    void Validate(std::vector<std::string>& problems) const override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void OnSelect(bool selected);
    void ReadKeys();
    void EraseLast();
    void Show();

    Ref<Label> m_label;
    std::string m_text;
    std::string m_hint;
    int m_limit = 0;
    bool m_multiline = false;
    bool m_password = false;
    Handler m_change;
    Handler m_submit;
    Ref<SceneObject> m_caret;
    std::string m_composition;
    float m_blinkSeconds = 0;
};

}  // namespace tw

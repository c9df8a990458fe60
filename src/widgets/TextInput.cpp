/*
 * Keeps a field's committed text apart from what the input method is still composing, and draws
 * the label and the caret from both in Show. UICamera holds the selection, and OnSelect starts or
 * stops text entry to match. While the field is selected, Update passes the frame's input events
 * through ReadKeys to Append and EraseLast, which store and show the new text before they report
 * it.
 */
#include "widgets/TextInput.h"

#include <cmath>

#include "base/Text.h"
#include "engine/input/Input.h"
#include "platform/Device.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UICamera.h"

namespace tw {

DEFINE_COMPONENT(TextInput) {
    SETTINGS(m_label, m_text, m_hint, m_limit, m_multiline, m_password, m_change, m_submit, m_caret);
    HANDLERS(OnSelect);
}

namespace {

/// The caret shows for the first half of each blink.
constexpr float kBlinkSeconds = 1.0f;
/// How faint the hint is against the label's colour.
constexpr float kHintAlpha = 0.45f;
constexpr float kCaretWidth = 2;
// A share of the label's font size: at size 20 the caret is 18 high.
constexpr float kCaretHeight = 0.9f;
/// How far the caret keeps from the end of the text: a letter's strokes may reach the end of its advance.
constexpr float kCaretGap = 2;
constexpr std::string_view kCaretName = "Caret";
/// What a password field shows for each character, and for what is being composed.
constexpr std::string_view kPasswordDot = "●";

// Counts decoded characters rather than bytes, so "né", three bytes in UTF-8, gives two dots.
std::string Dots(std::string_view text) {
    std::string dots;
    for (size_t count = Text::Decode(text).size(); count > 0; --count) dots += kPasswordDot;
    return dots;
}

}  // namespace

void TextInput::SetText(std::string text) {
    m_text = std::move(text);
    Show();
}

void TextInput::SetHint(std::string hint) {
    m_hint = std::move(hint);
    Show();
}

bool TextInput::IsSelected() const {
    return UICamera::Selected() == Ref<SceneObject>(Object());
}

void TextInput::SetSelected(bool selected) {
    if (selected) {
        UICamera::Select(Object());
    } else if (IsSelected()) {
        UICamera::Select(nullptr);
    }
}

void TextInput::OnSelect(bool selected) {
    // An unfinished composition is dropped, not committed, whether the field gains or loses the
    // selection.
    m_composition.clear();
    m_blinkSeconds = 0;
    if (selected) {
        const Ref<Label> label = m_label;
        Input::StartTextEntry(label ? label->ScreenRect() : Rect{});
    } else {
        Input::StopTextEntry();
    }
    Show();
}

void TextInput::Append(std::string_view typed) {
    // The characters gather in a copy, so one call reports at most one change however much it
    // adds. With a limit of 5 and "abc" in the field, "defg" leaves "abcde" and calls m_change
    // once.
    std::string text = m_text;
    bool submitted = false;
    for (char32_t character : Text::Decode(typed)) {
        // Skipped so that a pasted "\r\n" counts as one line break.
        if (character == U'\r') continue;
        // In a single-line field a newline ends the input: "ab\ncd" adds "ab", drops "cd" and
        // submits.
        if (character == U'\n' && !m_multiline) {
            submitted = true;
            break;
        }
        // The validator sees the text with the characters already accepted in this call, not just
        // m_text.
        if (validator) character = validator(text, character);
        if (character == 0) continue;
        const std::string added = text + Text::Encode(character);
        // The limit counts what the player sees as one unit per UTF-16 unit, so that a server check agrees.
        if (m_limit > 0 && Text::Length(added) > m_limit) break;
        text = added;
    }
    // The change handler may destroy this field, so the reference is tested again before m_submit
    // is used.
    const Ref<TextInput> self(this);
    if (text != m_text) {
        m_text = std::move(text);
        Show();
        m_change(self);
    }
    if (submitted && self) m_submit(self);
}

void TextInput::EraseLast() {
    if (m_text.empty()) return;
    // Decoding first removes a whole character instead of one byte of it. A combining accent is a
    // character of its own and goes before its letter.
    std::u32string characters = Text::Decode(m_text);
    characters.pop_back();
    m_text = Text::Encode(characters);
    Show();
    m_change(Ref<TextInput>(this));
}

void TextInput::ReadKeys() {
    for (const InputEvent& event : Input::Events()) {
        // Escape, Enter or a handler can end the selection halfway through the events; the rest
        // are then no longer for this field.
        if (!IsSelected()) return;
        switch (event.type) {
            case InputEvent::Type::Text:
                // Cleared before Append, whose call to Show would otherwise draw the old
                // composition behind the text just committed.
                m_composition.clear();
                Append(event.text);
                break;
            case InputEvent::Type::Composition:
                m_composition = event.text;
                Show();
                break;
            case InputEvent::Type::Key:
                // Backspace, Enter and paste leave the committed text alone while something is
                // being composed; Escape works at any time.
                if (event.key == Key::Backspace && m_composition.empty()) {
                    EraseLast();
                } else if (event.key == Key::Enter && m_composition.empty()) {
                    if (m_multiline) {
                        Append("\n");
                    } else {
                        m_submit(Ref<TextInput>(this));
                        SetSelected(false);
                    }
                } else if (event.key == Key::Paste && m_composition.empty()) {
                    // Pasted text is filtered and limited as if it had been typed.
                    Append(Device::Clipboard());
                } else if (event.key == Key::Escape) {
                    SetSelected(false);
                }
                break;
            default: break;
        }
    }
}

void TextInput::Update() {
    if (!IsSelected()) {
        if (m_caret) m_caret->SetActive(false);
        return;
    }
    ReadKeys();
    m_blinkSeconds += Time::UnscaledDelta();
    // The selection is asked for again because ReadKeys may have ended it. At 1.3 s the remainder
    // is 0.3 and the caret shows; at 1.7 s it is hidden.
    if (m_caret) m_caret->SetActive(IsSelected() && std::fmod(m_blinkSeconds, kBlinkSeconds) < kBlinkSeconds / 2);
}

void TextInput::Show() {
    const Ref<Label> label = m_label;
    if (!label) return;
    const bool selected = IsSelected();
    const std::string typed = m_text + (selected ? m_composition : "");
    const std::string shown = m_password ? Dots(typed) : typed;
    Color color = label->GetColor();
    // A selected field shows no hint even while it is empty, so the caret stands alone.
    const bool hinting = shown.empty() && !selected && !m_hint.empty();
    label->SetPlainText(hinting ? m_hint : shown);
    // The hint's faintness is kept apart from the colour that the label was given.
    color.a = hinting ? kHintAlpha : 1;
    label->SetColor(color);
    if (m_caret) {
        SceneObject& caret = *m_caret;
        const float gap = shown.empty() ? 0 : kCaretGap / label->FontSize();
        // The end of the text is known in the label's space, but the caret may have another
        // parent, so the point goes through world space into that parent's.
        const Vector3 end =
            label->Object()->TransformPoint({shown.empty() ? label->LocalBounds().x : label->EndOfText().x + gap,
                                             shown.empty() ? 0 : label->EndOfText().y, 0});
        const Ref<SceneObject> parent = caret.Parent();
        caret.SetLocalPosition(parent ? parent->InverseTransformPoint(end) : end);
    }
}

void TextInput::OnDisable() {
    // A field that is switched off gives up the keyboard; if another field is selected, this does
    // nothing.
    SetSelected(false);
}

void TextInput::FinishLoading() {
    TouchArea::FinishLoading();
    if (!m_label) m_label = Object()->GetComponentInChildren<Label>(Search::IncludeInactive);
    if (m_label) m_label->SetMarkup(false);
    // Made only when the settings name no caret. It starts inactive, and Update switches it on
    // once the field is selected.
    if (!m_caret && m_label) {
        const Ref<SceneObject> caret = SceneObject::Create(std::string(kCaretName), Object());
        const Ref<Sprite> mark = caret->AddComponent<Sprite>();
        mark->SetSpriteName("white");
        mark->SetColor(m_label->GetColor());
        mark->SetPivot(Pivot::Left);
        mark->SetSize({kCaretWidth, m_label->FontSize() * kCaretHeight});
        caret->SetActive(false);
        m_caret = caret;
    }
    Show();
}

void TextInput::Validate(std::vector<std::string>& problems) const {
    if (!m_label) problems.push_back("a TextInput shows its text in a Label below it; add one");
}

}  // namespace tw

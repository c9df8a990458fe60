#pragma once

#include <functional>
#include <string>

#include "widgets/TouchArea.h"

namespace tw {

class Label;
class Sprite;

/// A touch area that looks pressed, hovered and disabled. It is a plain parent whose children are its plate and its
/// caption. The look is a tint over everything below and a small sinking, so the children's own colours and places
/// stay as they are.
class Button : public TouchArea {
    COMPONENT(Button, TouchArea);

public:
    static constexpr int kSilent = -1;
    /// Set by the game: plays the sound effect of a button that was clicked.
    static inline std::function<void(int sound)> playSound;

    /// A button that is not available takes no touches and looks dull. SetEnabled(false) only freezes the look.
    bool IsAvailable() const;
    void SetAvailable(bool available);
    /// Takes the normal or the disabled tint, whatever the collider does.
    void UpdateColor(bool available, bool immediate = true);

    Color defaultColor;
    Color hoverColor;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    /// How far the content sinks while pressed, in units; zero switches the effect off.
    Vector2 pressOffset{0, -2};

    /// The sound effect of a click; kSilent for none.
    int GetSound() const { return m_sound; }
    void SetSound(int sound) { m_sound = sound; }

    /// The first sprite and the first label below, active or not.
    Ref<Sprite> Background() const;
    Ref<Label> Caption() const;

    /// For drawing.
    Color Tint() const;
    Vector2 Shift() const { return m_pressed ? pressOffset : Vector2(0); }

    void FinishLoading() override;

protected:
    void OnDisable() override;
    /// Plays the click's sound.
    void OnClick();

private:
    void OnPress(bool down);
    void OnDrag();
    void OnHover(bool over);

    int m_sound = 0;
    bool m_available = true;
    bool m_pressed = false;
    bool m_hovered = false;
};

}  // namespace tw

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/master/CardData.h"

namespace tw {

class Button;
class Label;
class Sprite;
class Widget;

/// The touchable cell of a card list: a button whose child widgets the list colours by the card's state. It has three
/// looks: enabled, greyed (the card may not be chosen; colours at half strength) and dimmed (the same colours, but the
/// button component switched off), and a short state text ("出撃", "素材" and so on) that stays readable on a greyed
/// cell. Subclasses fill the widgets from their data through the three hooks.
///
/// A greyed cell keeps its collider, so that the screens still get its long touches; they ask the list whether a
/// touched cell may be picked.
class UnitEditListButtonController : public Component {
    COMPONENT(UnitEditListButtonController, Component);

public:
    /// Prepares the cell: records the colours of its widgets (the first time only), clears the state text, hides the
    /// backings and shows it enabled. Call it once per visit of a screen before the first fill.
    void Setup();

    /// The enabled look.
    bool Active() const { return m_bActive; }
    /// Shows or hides the cell's object.
    void SetDisp(bool flag);
    /// The enabled or the greyed look; nothing happens when the look is already that one.
    void SetActiveDisp(bool flag);
    /// The enabled or the dimmed look, always applied: the colours as for SetActiveDisp, and the button component
    /// itself switched on or off. The state text's backing is left alone.
    void SetActiveColor(bool flag);
    /// A state text, shown when `flag`, with its backing when `spriteBG`; no text hides the text, its backing and the
    /// sortie background.
    void SetStateText(const std::optional<std::string>& text, bool flag, bool spriteBG);
    /// Shows or hides the sortie background, always at full strength.
    void SetActiveSortieBG(bool active);
    /// The caption's colour, both as it is now and as the greyed look starts from.
    void SetInitialLabelColor(Color color);

    // The hooks of the subclasses.
    virtual void AfterSetUp() {}
    virtual void UpdateData([[maybe_unused]] const CardPtr& card) {}
    virtual void SetEmpty([[maybe_unused]] bool flag) {}

    static constexpr const char* SORTIE_BG_SPRITE = "UI_icon_sortie";
    static constexpr float GREYED_STRENGTH = 0.5f;

    /// Whether the state text shows, for tests and the screens.
    bool IsStateTextShown() const;
    bool IsSortieCaptionShown() const;
    std::string GetStateText() const;
    bool IsSortieBGShown() const;

protected:
    /// Runs Setup for a cell that a screen fills without preparing it first.
    void EnsureSetUp() {
        if (!m_bSetUp) Setup();
    }
    /// The caption, whose colour SetInitialLabelColor sets; null for a cell without one.
    virtual Ref<Label> CaptionLabel() const { return nullptr; }
    /// Paints every widget in its recorded colour at a strength; the state label keeps its own colour.
    void PaintWidgets(float strength);
    /// The sortie background's own word shows while the background does and no state text stands over it.
    void ShowSortieCaption();

    Ref<Button> m_Button;
    std::vector<Ref<Widget>> m_wigetArray;
    std::vector<Color> m_InitialColorArray;
    Ref<Label> m_LabelState;
    Ref<Sprite> m_SpriteBG;
    Ref<Sprite> m_SpriteSortieBG;
    /// What the sortie background says where no state text stands over it: a deck's card that may still be picked.
    Ref<Label> m_LabelSortie;
    Color m_LabelStateInitialColor{1};
    Color m_LabelSortieInitialColor{1};
    bool m_bActive = true;
    bool m_bSetUp = false;
};

}  // namespace tw

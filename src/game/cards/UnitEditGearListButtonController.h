#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/master/GearData.h"

namespace tw {

class Button;
class Label;
class Sprite;
class Widget;

/// What every gear cell shares, in the gear list and wherever one gear is shown in a cell: greying, a short state text
/// and the background of gear worn in a deck. The look of the gear itself is the subclass's.
///
/// The cell records the colours of the widgets below it at its first Setup and greys by halving them, so a subclass
/// must not paint those widgets after that; the state text keeps its own colour, so that it stays readable.
class UnitEditGearListButtonController : public Component {
    COMPONENT(UnitEditGearListButtonController, Component);

public:
    static constexpr float kGreyed = 0.5f;

    /// Prepares the cell for a list: finds the button and the widgets when the layout named none, records their
    /// colours the first time, clears the state text, hides the sortie background, and leaves the cell lit.
    void Setup();
    /// Shows or hides the cell's object.
    void SetDisp(bool flag);
    /// Greys the cell, or lights it, when that changes. A greyed cell still takes touches: screens open a greyed gear
    /// on a long touch and refuse to place it themselves.
    void SetActiveDisp(bool flag);
    /// Paints the lit or greyed colours whatever the cell was.
    void SetActiveColor(bool flag);
    /// Shows the text over the cell; an empty text hides it.
    void SetStateText(const std::string& text);
    /// The background of gear that a deck wears.
    void SetActiveSortieBG(bool active);

    bool IsActive() const { return m_bActive; }
    bool IsStateTextShown() const;
    bool IsSortieBGShown() const;

    virtual void AfterSetUp() {}
    virtual void UpdateData([[maybe_unused]] const GearPtr& gear) {}
    virtual void SetEmpty([[maybe_unused]] bool flag) {}

protected:
    void Awake() override;
    /// A screen may fill a cell before it first wakes; the set-up that waking does must come first.
    void EnsureSetUp() {
        if (!m_bSetUp) Setup();
    }
    /// What greying leaves alone: the state text and what stands behind it.
    Ref<SceneObject> StateObject() const;

    Ref<Button> m_Button;
    std::vector<Ref<Widget>> m_wigetArray;
    std::vector<Color> m_InitialColorArray;
    Ref<Label> m_LabelState;
    /// The band behind the state text, when the layout gives one; it shows and hides with the text.
    Ref<SceneObject> m_ObjState;
    Ref<Sprite> m_SpriteSortieBG;
    Color m_LabelStateInitialColor{1, 1, 1, 1};
    bool m_bActive = true;
    /// A list prepares its cells before they first wake; waking must not undo what it drew.
    bool m_bSetUp = false;

private:
    void Paint(bool active);
};

}  // namespace tw

// The icon of a commander that a battle brought, on the result window: a tap marks it for sale, and a sold one stays
// dimmed and untouchable.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "game/cards/UnitIcon.h"

namespace tw {

class Button;
class Label;
class Widget;

class DropUnitIcon : public UnitIcon {
    COMPONENT(DropUnitIcon, UnitIcon);

public:
    enum class eState { None, Normal, SellSelect, Selled };

    Ref<Label> m_LabelState;

    eState state() const { return m_state; }
    bool Active() const { return m_bActive; }

    /// Shows the card; a salable one begins in Normal, ready to be marked.
    void Set(int cardID, int level, int manageId, bool salable, bool dispSpIcon, int breakcnt, int preBreakcnt,
             int spreBreakcnt, int arousal);
    void SetState(eState st);
    /// Full brightness, or half with the touch off; the state label keeps its own colour.
    void SetActiveDisp(bool flg);

private:
    Ref<Button> m_Button;
    eState m_state = eState::None;
    std::vector<Ref<Widget>> m_WigetArray;
    std::vector<Color> m_InitialColorArray;
    Color m_LabelStateInitialColor;
    bool m_bActive = true;
};

}  // namespace tw

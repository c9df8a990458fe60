#pragma once

#include <string>

#include "engine/Component.h"
#include "game/cards/UnitEditListSort.h"

namespace tw {

class Label;
class UnitEditIconListButtonController;

/// The commander that follows the finger while it is dragged out of a commander list: its cell, and under it the one
/// value that the list is sorted by.
class CastleDragIconController : public Component {
    COMPONENT(CastleDragIconController, Component);

public:
    void UpdateData(const CardPtr& card, UnitEditListSort::eSortState sortState);
    /// The line for a sort key; the card's name for keys without a value of their own, such as the skill kinds.
    static std::string LabelText(const CardData& card, UnitEditListSort::eSortState sortState);

private:
    Ref<UnitEditIconListButtonController> m_Icon;
    Ref<Label> m_Label;
};

}  // namespace tw

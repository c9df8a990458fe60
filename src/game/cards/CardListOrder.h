// The order of a screen's commander list (sort key, direction, rarity and job filters) and the condition window that
// changes it, which the enhancement, sale and roster screens share.
#pragma once

#include <functional>

#include "engine/Ref.h"
#include "game/cards/UnitEditListSort.h"

namespace tw {

class ConditionWindowController;
class Label;
class ScreenModal;
class UnitEditListController;

class CardListOrder {
public:
    /// The screen's list, its condition window and the label that names the sort key; call once the scene is bound.
    void Attach(Ref<UnitEditListController> list, Ref<ConditionWindowController> window, Ref<Label> keyLabel);

    UnitEditListSort::eSortState Key() const { return m_Key; }
    int Direction() const { return m_Direction; }

    /// Sets the list up for the present key and names it on the label.
    void SetUpList() const;
    /// Sorts the list by the present key and direction.
    void SortList() const;

    /// Opens the condition window over the screen on the list's present order.
    void OpenWindow(ScreenModal& modal) const;
    /// The window's answer, once it has fully closed. A decision is taken from the window as it answers, since the
    /// window puts its switches back as it closes: the new order goes to the list, `rebuild` lays the list out again
    /// and the label names the new key.
    bool TakeAnswer(ScreenModal& modal, const std::function<void()>& rebuild);

private:
    UnitEditListSort::eSortState m_Key = UnitEditListSort::eLevel;
    int m_Direction = 1;
    Ref<UnitEditListController> m_List;
    Ref<ConditionWindowController> m_Window;
    Ref<Label> m_KeyLabel;
};

}  // namespace tw

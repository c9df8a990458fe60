#pragma once

#include "game/cards/UnitEditGearListSort.h"
#include "game/ui/ListControlerLight.h"

namespace tw {

/// The scrolling list of the player's gear, which the deck editor shows beside its decks. It orders the gear with
/// UnitEditGearListSort and greys the gear that the page's leader may not wear or that another deck carries. Its
/// cells are UnitEditIconGearListButtonController.
class UnitEditGearListController : public ListControlerLight {
    COMPONENT(UnitEditGearListController, ListControlerLight);

public:
    using eSortState = UnitEditGearListSort::eSortState;

    /// Lists the player's gear up to the highest id that lists show, and loads the captions. Call Sort next.
    void SetUp(eSortState sortState);
    /// Orders the gear; `keepScroll` leaves the list where it was.
    void Sort(eSortState state, bool keepScroll);
    /// Draws the marks of every cell again.
    void UpdateSelectedDisp() { FillAll(); }

    UnitEditGearListSort& Order() { return m_Sort; }
    eSortState GetSortState() const { return m_SortState; }
    /// The gear of a touched cell; null for an empty slot or an object that is no cell of this list.
    GearPtr GetPushedButtonData(const Ref<SceneObject>& cell) const;
    /// Whether the touched cell's gear may be put on: not greyed.
    bool IsCellActive(const Ref<SceneObject>& cell) const;

    void UpdateCell(int cellIndex, int dataIndex) override;
    using ListControlerLight::UpdateCell;

private:
    void FillAll();

    UnitEditGearListSort m_Sort;
    std::vector<GearPtr> m_GearList;
    eSortState m_SortState = UnitEditGearListSort::eName;
    float m_cellWidth = 200;
    Vector2 m_origin{0, 0};
};

}  // namespace tw

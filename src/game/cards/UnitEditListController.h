#pragma once

#include "game/cards/UnitEditListSort.h"
#include "game/ui/ListControlerLight.h"

namespace tw {

class Label;

/// The scrolling list of the player's commanders, which the deck editor and the card screens share. It orders its
/// cards with UnitEditListSort, lays the two family keys out in titled clan sections, and shows the cards that the
/// filters hold back as empty slots at the end. Its cells are UnitEditIconListButtonController.
class UnitEditListController : public ListControlerLight {
    COMPONENT(UnitEditListController, ListControlerLight);

public:
    using eSortState = UnitEditListSort::eSortState;

    /// Lists the player's cards with empty slots up to the capacity, and loads the captions. Call Sort next.
    void SetUp(eSortState sortState);
    /// Lists exactly these cards.
    void SetCardList(std::vector<CardPtr> cards);
    /// Orders, filters, lays out and refreshes every cell.
    void Sort(eSortState state, int sortType);

    /// The cards that stand in some deck: greyed with "出撃" on the sortie background. Empty slots may be in it.
    void SetSortieCardArray(std::vector<CardPtr> cards) { m_SortieCardArray = std::move(cards); }
    /// Greys every cell, as over a deck that is away.
    void SetDisableAll(bool disable) { m_bDisableAll = disable; }
    /// Draws the marks of every cell again.
    void UpdateSelectedDisp() { FillAll(); }
    /// Whether a card stands in one of the decks handed over.
    bool IsSortie(const CardPtr& card) const;
    /// The place of a cell in the ring of cells; -1 for an object that is no cell of this list.
    int CellIndexOf(const Ref<SceneObject>& cell) const;
    /// Whether a touched cell may be picked: it shows a card that is neither in a deck nor greyed.
    bool IsCellActive(const Ref<SceneObject>& cell) const;

    static constexpr const char* SORTIE_TEXT = "出撃";

    UnitEditListSort& Order() { return m_Sort; }
    const std::vector<CardPtr>& GetCardDataArray() const { return m_Sort.GetCardList(); }
    /// The card of a touched cell; null for an empty slot or an object that is no cell of this list.
    CardPtr GetPushedButtonData(const Ref<SceneObject>& cell) const;

    void UpdateCell(int cellIndex, int dataIndex) override;
    using ListControlerLight::UpdateCell;

protected:
    void Start() override;
    void Update() override;

private:
    void SetupRoop();
    void LayOutCells();
    void FillAll();

    UnitEditListSort m_Sort;
    std::vector<CardPtr> m_SortieCardArray;
    bool m_bDisableAll = false;
    Ref<Label> m_LabelIconNum;
    float m_cellWidth = 130;
    Vector2 m_origin{0, 0};
    /// The icons were not there at the last refresh.
    bool m_bWaitIcons = false;
};

}  // namespace tw

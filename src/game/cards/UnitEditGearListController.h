#pragma once

#include "game/cards/UnitEditGearListSort.h"
#include "game/ui/ListControlerLight.h"

namespace tw {

class Label;
class Panel;
class UnitEditIconGearListButtonController;

/// The scrolling list of the player's gear, which the deck editor shows beside its decks and the gear sale screen
/// fills with what may be sold. It orders the gear with UnitEditGearListSort and greys the gear that the page's leader
/// may not wear, that a deck carries or that is chosen for sale. Its cells are UnitEditIconGearListButtonController;
/// owned gear that lists do not show leaves empty slots at the end.
class UnitEditGearListController : public ListControlerLight {
    COMPONENT(UnitEditGearListController, ListControlerLight);

public:
    using eSortState = UnitEditGearListSort::eSortState;
    using eDataState = UnitEditGearListSort::eDataState;
    /// Gear shows as icons only.
    enum class eDispState { eIcon, eText };

    /// Loads the captions and lists the player's gear. Call Sort next.
    void SetUp(eSortState sortState);
    /// With `bFriend` (an ally's decks) the list stays empty and its counter reads "---/---".
    void SetUp(bool bFriend, eSortState sortState);
    /// Lists the owned gear up to the highest id that lists show, with a position for every gear owned.
    void CreateGearList();
    void SetGearList(std::vector<GearPtr> list) { m_GearList = std::move(list); }
    /// A copy of the listed gear, in display order.
    std::vector<GearPtr> GetGearDataArray() const { return m_GearList; }
    /// Orders the gear and refreshes every cell; `keepScroll` leaves the list where it was, else it goes to the top.
    void Sort(eSortState state, bool keepScroll);
    /// Fills every cell again, then its marks.
    void UpdateGear() { UpdateCell(); }
    void UpdateCell() override;
    void UpdateCell(int cellIndex, int dataIndex) override;
    /// Draws the marks of every cell again.
    void UpdateSelectedDisp();
    /// Every cell lit and prepared again, as the screen closes.
    void Delete();

    // What the marks are computed from; each takes effect at the next refresh.
    void SetJobTypeLimit(const CardPtr& leader) { m_Sort.SetJobTypeLimit(leader); }
    void SetSortieGearArray(std::vector<GearPtr> gear) { m_Sort.SetSortieGearArray(std::move(gear)); }
    void SetSaleGearArray(std::vector<GearPtr> gear) { m_Sort.SetSaleGearArray(std::move(gear)); }
    void SetDisableAll(bool flag) { m_Sort.SetDisableAll(flag); }
    /// Gear has no protection mark, so there is nothing to switch.
    void SetFavoriteDisable(bool) {}
    /// The gear sale screen sets its state before its SetUp.
    void SetDataState(eDataState state) { m_Sort.SetDataState(state); }

    UnitEditGearListSort& Order() { return m_Sort; }
    eSortState GetSortState() const { return m_SortState; }
    eDispState GetDispState() const { return m_DispState; }
    /// Gear and empty slots.
    int GetButtonNum() const { return m_ButtonNum; }
    /// The gear of a touched cell; null for an empty slot or an object that is no cell of this list.
    GearPtr GetPushedButtonData(const Ref<SceneObject>& cell) const;
    /// Whether the touched cell's gear may be put on: not greyed.
    bool IsCellActive(const Ref<SceneObject>& cell) const;

    /// Ends the panel's drag as if the finger were lifted, so that a drag that became an icon drag stops scrolling.
    void ForceDragEnd();
    Ref<Panel> GetPanel() const;
    void BackupScroll();
    void ResumeScroll();
    void ResetScroll();
    // The scroll bar's sprites: the list follows the bar.
    void OnClickScrollBarSpriteBack();
    void OnDragScrollBarSpriteForward();

protected:
    void Start() override;

private:
    void SetupRoop();
    void FillMarks(int cellIndex, int dataIndex);
    Ref<UnitEditIconGearListButtonController> Cell(int cellIndex) const;
    void SetCounter(const std::string& text, bool white);

    UnitEditGearListSort m_Sort;
    std::vector<GearPtr> m_GearList;
    eSortState m_SortState = UnitEditGearListSort::eInvalid;
    eDispState m_DispState = eDispState::eIcon;
    int m_ButtonNum = 0;
    Ref<Label> m_LabelIconNum;
    float m_cellWidth = 200;
    Vector2 m_origin{0, 0};
};

}  // namespace tw

#pragma once

#include "engine/Component.h"

namespace tw {

class Label;
class UnitEditListController;
class UnitEditSortSelectController;

/// The player's commanders on a screen of their own: the list, with the cards of the decks and the towns' lords marked,
/// a sort button that opens the sort window, where the key and the direction are chosen, and a button that steps
/// through the job filter. The deck editor and the roster
/// hold the same list with their own controls.
class UnitEditListScreen : public Component {
    COMPONENT(UnitEditListScreen, Component);

public:
    /// "ButtonSort" opens the sort window (or closes it), "ButtonJob" shows every job or the next one alone; other
    /// names do nothing.
    void OnClickButton(Ref<SceneObject> button);

protected:
    void Start() override;
    void Update() override;

private:
    void ShowCards();
    /// Hands the list the cards that stand in a deck or serve as a town's lord.
    void MarkServingCards();
    void Refresh();
    void OpenSortWindow();
    void UpdateSortWindow();

    Ref<UnitEditListController> m_List;
    Ref<UnitEditSortSelectController> m_SortSelect;
    Ref<Label> m_LabelSort;
    Ref<Label> m_LabelOrder;
    Ref<Label> m_LabelJob;
    int m_SortState = 0;
    int m_SortType = 1;
    /// 0 for every job, else the one job shown + 1.
    int m_JobFilter = 0;
    /// Shows one card of every commander when the player holds none, for a look at the screen alone.
    bool m_bPreview = false;
    bool m_bShown = false;
};

}  // namespace tw

#pragma once

#include "engine/Component.h"

namespace tw {

class Label;
class UnitEditListController;

/// The player's commanders on a screen of their own: the list with a button that steps through the sort keys and one
/// that turns the direction. The deck editor and the roster hold the same list with their own controls.
class UnitEditListScreen : public Component {
    COMPONENT(UnitEditListScreen, Component);

public:
    /// "ButtonSort" takes the next key, "ButtonOrder" turns the direction; other names do nothing.
    void OnClickButton(Ref<SceneObject> button);

protected:
    void Start() override;
    void Update() override;

private:
    void ShowCards();
    void Refresh();

    Ref<UnitEditListController> m_List;
    Ref<Label> m_LabelSort;
    Ref<Label> m_LabelOrder;
    int m_SortState = 0;
    int m_SortType = 1;
    /// Shows one card of every commander when the player holds none, for a look at the screen alone.
    bool m_bPreview = false;
    bool m_bShown = false;
};

}  // namespace tw

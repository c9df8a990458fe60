#pragma once

#include "engine/Component.h"
#include "game/cards/UnitEditGearListSort.h"

namespace tw {

class Label;
class Sprite;

/// One cell of the gear list, and the deck's gear icon: the gear's picture in the frame of its rank (or, in a layout
/// without them, a plate in the rank's colour with its letter), its name and level, and a short state text over it.
class UnitEditIconGearListButtonController : public Component {
    COMPONENT(UnitEditIconGearListButtonController, Component);

public:
    /// Without gear, or for gear that the tables lack, the cell shows empty: no labels, no rank.
    void UpdateData(const GearPtr& gear);
    /// Greys the cell and shows the marks' text; the sortie band stands behind a worn gear.
    void SetMarks(const UnitEditGearListSort::Marks& marks);

    const GearPtr& data() const { return m_data; }
    bool IsEmpty() const { return m_data == nullptr; }
    bool IsActive() const { return m_bActive; }

private:
    Ref<SceneObject> StateObject() const;
    void ShowRank(int rank);

    Ref<Sprite> m_SpriteIcon;
    Ref<Sprite> m_SpriteFrame;
    Ref<Sprite> m_SpriteRank;
    Ref<Label> m_LabelRank;
    Ref<Label> m_LabelName;
    Ref<Label> m_LabelLevel;
    Ref<Label> m_LabelState;
    /// What shows with the state text, the label's own object unless the layout gives a band behind it.
    Ref<SceneObject> m_ObjState;
    Ref<SceneObject> m_ObjContent;
    GearPtr m_data;
    bool m_bActive = true;
};

}  // namespace tw

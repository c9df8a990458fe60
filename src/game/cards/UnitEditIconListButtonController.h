#pragma once

#include "engine/Component.h"
#include "game/master/CardData.h"

namespace tw {

class Label;
class Sprite;

/// One cell of the commander list: the commander's portrait with its job mark and a strip in its rarity's colour, its
/// level and name.
/// A cell that the filters hold back, or a position past the cards, shows as an empty slot.
class UnitEditIconListButtonController : public Component {
    COMPONENT(UnitEditIconListButtonController, Component);

public:
    /// Fills the cell from a card. Without a card, or for a card that the tables lack, the cell shows empty.
    void UpdateData(const CardPtr& card);
    /// An empty slot: the plate without portrait or texts.
    void SetEmpty(bool empty);
    /// Greys the cell (colours at half strength) and shows a short state text, or restores it.
    void SetActiveDisp(bool active, const std::string& stateText = "");

    /// Lets the job mark blink, or stops it at full strength.
    void SetJobIconTween(bool blink);

    const CardPtr& data() const { return m_data; }
    bool IsEmpty() const { return m_bEmpty; }

    /// The cell shows the mark of a commander that a battle on offer favours.
    bool IsSpecialMarkShown() const;

protected:
    void Update() override;

private:
    Ref<SceneObject> StateObject() const;

    void Paint(float strength);

    Ref<Sprite> m_SpriteChara;
    Ref<Sprite> m_SpriteRarity;
    Ref<Sprite> m_SpriteJobType;
    /// The mark of a commander that a battle on offer favours.
    Ref<Sprite> m_SpriteSPIcon;
    Ref<Label> m_LabelLevel;
    Ref<Label> m_LabelName;
    Ref<Label> m_LabelState;
    /// What shows with the state text, the label's own object unless the layout gives a band behind it.
    Ref<SceneObject> m_ObjState;
    CardPtr m_data;
    bool m_bEmpty = false;
    bool m_bActive = true;
    bool m_bBlink = false;
};

}  // namespace tw

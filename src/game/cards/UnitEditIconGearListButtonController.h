#pragma once

#include "game/cards/UnitEditGearListButtonController.h"
#include "game/cards/UnitEditGearListSort.h"

namespace tw {

/// A gear cell that shows the gear's picture in the frame of its rank, its level, a mark for new gear and one for gear
/// with extra abilities. The gear list fills its cells with it, and the deck pages show their gear through it. A layout
/// may add the gear's name; the marks of commanders (job, favourite, rarity glow, town skill) stay hidden on gear.
class UnitEditIconGearListButtonController : public UnitEditGearListButtonController {
    COMPONENT(UnitEditIconGearListButtonController, UnitEditGearListButtonController);

public:
    /// Every part lit, the commanders' marks hidden, touchable.
    void AfterSetUp() override;
    /// Fills the cell from a gear. Without gear, or for a gear that the tables lack, the cell hides itself.
    void UpdateData(const GearPtr& gear) override;
    /// The list's fill: as UpdateData, with the gear's level as the caption.
    void UpdateData(const GearPtr& gear, UnitEditGearListSort::eSortState sortState);
    /// An empty slot of the list: the bare frame, no picture, no texts, not touchable. Acts only on a change.
    void SetEmpty(bool flag) override;
    /// The look of a slot that can hold gear and holds none: the blank mark alone, not touchable.
    void SetEmpty();

    const GearPtr& data() const { return m_data; }
    bool IsEmpty() const { return m_bEmpty; }

private:
    void SetTouchable(bool touchable) const;
    void ClearCaption();

    Ref<Sprite> m_SpriteBack;
    Ref<Sprite> m_SpriteChara;
    Ref<Sprite> m_SpriteJobType;
    Ref<Sprite> m_SpriteFavorite;
    Ref<Sprite> m_SpriteRareEffect;
    Ref<Sprite> m_SpriteFrame;
    Ref<Sprite> m_SpriteBlank;
    /// The level caption.
    Ref<Label> m_LabelName;
    /// The gear's name, in layouts that have room for it.
    Ref<Label> m_LabelGearName;
    Ref<Sprite> m_SpriteNew;
    Ref<Sprite> m_CitySkillIcon;
    Ref<Sprite> m_ExtraAbilityIcon;
    bool m_bEmpty = false;
    GearPtr m_data;
};

}  // namespace tw

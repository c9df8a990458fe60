#pragma once

#include "game/cards/UnitEditListButtonController.h"
#include "game/cards/UnitEditListSort.h"

namespace tw {

class Atlas;
class BoxCollider;
class Label;
class Sprite;

/// The commander icon: a cell of the commander list, a slot of a deck page, the icon under the finger while a commander
/// is dragged. It shows the portrait in its job's frame with the limit-break trim, the rarity glow and name, the job
/// mark, the favourite and new marks, the mark of a commander that the battle being entered favours, and a caption:
/// the name, or in a list the value of the sort key. It also has an empty look, the operator's look and the roster's
/// tick. Every part but the portrait may be left out of a layout.
class UnitEditIconListButtonController : public UnitEditListButtonController {
    COMPONENT(UnitEditIconListButtonController, UnitEditListButtonController);

public:
    static constexpr const char* ADMIN_CAPTION = "運営";
    /// The portrait fills this share of its frame.
    static constexpr float CHARA_IN_FRAME = 0.75f;

    /// Shows every part, with no card yet.
    void AfterSetUp() override;
    /// Fills the cell from a card, with the name as its caption, and shows its parts. No card gives the empty look; a
    /// card that the tables lack hides the cell.
    void UpdateData(const CardPtr& card) override;
    /// Fills the cell and writes the caption of a sort key: the level, cost, rarity or a value, and nothing for the
    /// other keys. `favoriteSettingMenu` is not used.
    void UpdateData(const CardPtr& card, UnitEditListSort::eSortState sortState, bool favoriteSettingMenu);
    /// An empty slot: the frame of no job and none of the card's parts. Acts only on a change, but always forgets
    /// the card.
    void SetEmpty(bool flag) override;
    /// The operator's look, for rows that the game's operator sent: the operator's picture and "運営".
    void DispAdmin();
    /// Switches the cell's touch collider, when the layout lets the cell switch it: a deck slot keeps taking touches
    /// while empty, so that commanders can be dropped on it.
    void SetActiveCollider(bool isActive);
    /// Lets the job mark blink, or stops it at full strength.
    void SetJobIconTween(bool flag);
    /// Shows or hides the roster's tick.
    void Select(bool enable);

    /// The card shown, or null.
    const CardPtr& cardData() const { return m_cardData; }
    const CardPtr& data() const { return m_cardData; }
    int cardID() const { return m_cardID; }
    bool IsEmpty() const { return m_bEmpty; }
    bool IsSelected() const;
    /// The cell shows the mark of a commander that the battle being entered favours.
    bool IsSpecialMarkShown() const;
    /// Shows or hides that mark whatever the battle, for lists that decide it themselves.
    void ShowSpecialMark(bool shown);

    /// Whether a commander earns the bonus of the battle being entered, or of some battle on offer when none is.
    static bool IsSpecialCommander(int cardID);

protected:
    void Update() override;
    Ref<Label> CaptionLabel() const override { return m_LabelName; }

private:
    void ShowPortrait(const std::shared_ptr<Atlas>& atlas, const std::string& sprite);

    Ref<Sprite> m_SpriteBack;
    Ref<Sprite> m_SpriteChara;
    Ref<Sprite> m_SpriteJobType;
    Ref<Sprite> m_SpriteSPIcon;
    Ref<Sprite> m_SpriteFavorite;
    Ref<Sprite> m_SpriteRareEffect;
    Ref<Sprite> m_SpriteFrame;
    Ref<Label> m_LabelName;
    Ref<Label> m_LabelLevel;
    Ref<Label> m_LabelRarity;
    Ref<Sprite> m_SpriteNew;
    Ref<Sprite> m_CitySkillIcon;
    Ref<SceneObject> m_FavoriteCircle;
    Ref<Sprite> m_SpriteSelected;
    bool m_bOwnCollider = true;
    int m_cardID = 0;
    bool m_bEmpty = false;
    CardPtr m_cardData;
    bool m_bBlink = false;
};

}  // namespace tw

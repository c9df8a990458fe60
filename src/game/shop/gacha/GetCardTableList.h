// The layouts of a draw's result: the grid of up to ten (or exactly eleven) commanders, and the grid of ten with the
// row of what else the draw gave beneath it.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/master/CardData.h"
#include "game/master/GearData.h"
#include "game/shop/gacha/GachaPresentInfo.h"

namespace tw {

class Atlas;
class GachaCardCell;
class GearIcon;
class ItemIcon;
class Label;
class Sprite;

/// One place of the present row: a commander, a gear or an item, and for gacha tickets the badge that counts them.
class ButtonGachaPresent : public Component {
    COMPONENT(ButtonGachaPresent, Component);

public:
    /// The badge's width without its number.
    static constexpr float FRAME_WIDTH = 48.5015f;

    /// Below 2 the badge hides; otherwise it shows the number and widens to fit it.
    void SetNum(int num);

    Ref<GachaCardCell> m_CardIcon;
    Ref<GearIcon> m_GearIcon;
    Ref<ItemIcon> m_ItemIcon;
    Ref<SceneObject> m_GetNumObject;
    Ref<Label> m_LabelNum;
    Ref<Sprite> m_SpriteFrame;
    /// The name of the gear or item under its icon, on its strip.
    Ref<SceneObject> m_CaptionObject;
    Ref<Label> m_LabelName;
};

/// The grid of up to ten commanders, in rows of five with a last, partial row centred. The cells' heights come from
/// the layout.
class GetCardTableListFor10 : public Component {
    COMPONENT(GetCardTableListFor10, Component);

public:
    static constexpr float CELL_WIDTH = 145;
    static constexpr int GRID_MAX = 10;

    /// Where the i-th of n shown cells stands across; only the first ten are placed.
    static float GridX(int i, int n, float width = CELL_WIDTH);

    void SetCardList(std::vector<CardPtr> list) { m_CardList = std::move(list); }
    const std::vector<CardPtr>& GetCardList() const { return m_CardList; }
    /// Fills the cells and places them.
    void SetUp();
    /// Shows card i in cell i, with its new mark as the player's records have it; the other cells hide.
    void UpdateCell();
    void UpdateCard() { UpdateCell(); }
    /// The card of the cell whose object (or whose parent) is `button`, or null.
    virtual CardPtr GetPushedButtonData(const Ref<SceneObject>& button) const;
    void Delete();

protected:
    void SetPosition();

    std::vector<Ref<GachaCardCell>> m_ButtonIconArray;
    std::vector<CardPtr> m_CardList;
    float m_Width = CELL_WIDTH;
};

/// The grid of ten with the present row beneath it: the eleventh card on, gear and items, up to five of them. With
/// more, a mark tells of them and the bonus windows list them.
class GetCardTableListGeneral : public GetCardTableListFor10 {
    COMPONENT(GetCardTableListGeneral, GetCardTableListFor10);

public:
    /// Where the i-th of n presents stands across: the row centred on 0.
    static float PresentX(int i, int n, float width = CELL_WIDTH);

    void SetGachaPresentList(std::vector<GachaPresentInfo> list) { m_GetGachaPresentList = std::move(list); }
    const std::vector<GachaPresentInfo>& GetGachaPresentList() const { return m_GetGachaPresentList; }
    int GetGachaPresentCount() const { return static_cast<int>(m_GetGachaPresentList.size()); }
    /// Some present is a gacha ticket.
    bool IsGetGachaTicket() const;
    /// Some present is the mallet that grants gear an extra ability.
    bool IsGetGachaKoduchi03() const;
    /// `dispOnce`: only the mark that more came; else the row, its first `dispStartIndex` presents as cards.
    void SetUpGachaPresent(bool dispOnce, int dispStartIndex);
    /// Hides the present buttons from `startIndex` on, every grid cell past the tenth and every new mark.
    void HidePresentList(int startIndex);
    void DispPresentList(int bonusCardNum);
    CardPtr GetPushedButtonData(const Ref<SceneObject>& button) const override;
    GearPtr GetPushedButtonGearData(const Ref<SceneObject>& button) const;
    /// The item of a present button that shows one; null otherwise.
    const RDHTypes::DeckItem* GetPushedButtonItemData(const Ref<SceneObject>& button) const;
    /// The present button that `button` is or lies in, or null.
    Ref<ButtonGachaPresent> FindPresentButton(const Ref<SceneObject>& button) const;
    /// Hides the new marks of the presents of that commander, or of that gear.
    void ClearNewIcon(const CardData& card);
    void ClearNewIcon(const GearData& gear);

    /// The atlas of the gear items' pictures.
    std::shared_ptr<Atlas> m_AtlasCommonLow;

private:
    std::vector<GachaPresentInfo> m_GetGachaPresentList;
    std::vector<Ref<ButtonGachaPresent>> m_ButtonGachaPresentArray;
    std::vector<Ref<Sprite>> m_SpriteNewIconArray;
    Ref<SceneObject> m_BonusObject;
    float m_PresentWidth = CELL_WIDTH;
};

}  // namespace tw

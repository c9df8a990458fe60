// The pieces with which every exchange shows its goods: the list button of one good and the panels of the chosen one.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "game/core/assets/AssetTicket.h"
#include "game/exchange/ExchangeItem.h"
#include "game/master/ABVersionParam.h"

namespace tw {

class Label;
class Sprite;

namespace exchange {

/// Puts the large icon of a gacha ticket on a sprite. Leaves the sprite as it was while the ticket's icon has not
/// arrived, and for an item that the table lacks. True when it took the icon.
bool ShowTicketIcon(Sprite& sprite, int itemId);
/// The picture of an item of the table: a ticket's icon, or one of the mallets of the common atlas. The scales are
/// those of the two kinds of picture.
void ShowItemIcon(Sprite& sprite, int itemId, Vector3 ticketScale, Vector3 itemScale);

}  // namespace exchange

/// One good in a list cell: its icon in its frame, name, end of sale, what is left and the price, with a cover that
/// shows sold out or locked. The gem exchange locks nothing and shows its building icons doubled on low-quality atlases
/// (m_bGemSet); the other exchanges cover locked goods with the lock.
///
/// The icon and its frame sit under an object scaled down from the sizes below, which keeps those sizes the same for
/// every kind of good.
class ExchangeListButtonController : public Component {
    COMPONENT(ExchangeListButtonController, Component);

public:
    static constexpr std::array<Vector2, 4> SPRITE_SIZE_ARRAY_BUILDING{{{82, 82}, {95, 95}, {108, 108}, {120, 120}}};
    static constexpr Vector3 SPRITE_SIZE_ARRAY_GEAR_OR_COMMADER{230, 230, 1};
    static constexpr Vector3 SPRITE_SIZE_ARRAY_TICKET{190, 190, 1};
    static constexpr Vector3 SPRITE_SIZE_ARRAY_KODUCHI{201.4f, 231.8f, 1};
    static constexpr Vector3 FRAME_SIZE_COMMANDER{298, 298, 1};
    static constexpr Vector3 FRAME_SIZE_GEAR{250, 250, 1};
    static constexpr Vector3 FRAME_SIZE_BUILDING{300, 300, 1};
    static constexpr const char* BUILDING_FRAME = "UI_iconframe_00_00b3";
    static constexpr const char* ITEM_FRAME = "UI_main_koduchi_iconframe";

    /// Shows a good, with the cursor on or off. A good whose master row is missing keeps the icon and frame that the
    /// cell had, and shows the server's name.
    void UpdateInfo(const ExchangeItemPtr& item, bool select);
    const ExchangeItemPtr& GetItemInfo() const { return m_ItemInfo; }
    void Select(bool select);
    /// The paying ticket beside the price; nothing for another currency.
    void UpdateCostSprite(int ticketID);

private:
    void ShowCommander(int cardId);
    void ShowGear(int gearId);
    void ShowBuilding(int buildingId);
    void ShowItem(int itemId);
    void ShowCover();

    Ref<SceneObject> m_LockObject;
    Ref<Sprite> m_SpriteSelectCursor;
    Ref<Sprite> m_SpriteFrame;
    Ref<Sprite> m_SpriteIcon;
    Ref<Sprite> m_SpriteLockIcon;
    Ref<Sprite> m_SpriteSoldOut;
    Ref<Sprite> m_SpriteCostIcon;
    Ref<Label> m_LabelName;
    Ref<Label> m_LabelDescription;
    Ref<Label> m_LabelCount;
    Ref<Label> m_LabelValue;
    bool m_bGemSet = false;
    ExchangeItemPtr m_ItemInfo;
};

/// The chosen building: its picture, kind, output, times and explanation.
class ExchangeBuildingInfo : public Component {
    COMPONENT(ExchangeBuildingInfo, Component);

public:
    static constexpr std::array<Vector2, 4> SPRITE_SIZE_ARRAY{{{82, 82}, {95, 95}, {108, 108}, {120, 120}}};
    /// The explanation's ground grows for a long explanation; its width stays as the panel lays it out.
    static constexpr float EXPLAIN_BG_TALL_HEIGHT = 120;
    static constexpr float EXPLAIN_BG_SHORT_HEIGHT = 100;

    /// Nothing for none, or a building that the table lacks.
    void UpdateInfo(const ExchangeItemPtr& item);

private:
    Ref<Sprite> m_SpriteShadow;
    Ref<Sprite> m_SpriteBuilding;
    Ref<Sprite> m_SpriteExplainBG;
    Ref<Label> m_LabelName;
    Ref<Label> m_LabelType;
    Ref<Label> m_LabelMoney;
    Ref<Label> m_LabelBuildingTime;
    Ref<Label> m_LabelKome;
    Ref<Label> m_LabelProductTime;
    Ref<Label> m_LabelExplain;
};

/// The chosen commander at level 1: icon, job, rarity, cost, statistics and skills.
class ExchangeCardInfo : public Component {
    COMPONENT(ExchangeCardInfo, Component);

public:
    /// Castle skills above this id are the battle ones.
    static constexpr int CITY_BATTLE_SKILL_FIRST = 10001000;

    void UpdateInfo(const ExchangeItemPtr& item);

private:
    Ref<Sprite> m_SpriteFrame;
    Ref<Sprite> m_SpriteIcon;
    Ref<Sprite> m_SpriteJobIcon;
    Ref<Label> m_LabelName;
    Ref<Label> m_LabelRarity;
    Ref<Label> m_LabelCost;
    Ref<Label> m_LabelLevel;
    Ref<Label> m_LabelAgility;
    Ref<Label> m_LabelSoldier;
    Ref<Label> m_LabelAttack;
    Ref<Label> m_LabelDefence;
    Ref<Label> m_LabelInteligence;
    Ref<Label> m_LabelBattleSkill;
    Ref<Label> m_LabelCastleSkill;
};

/// The chosen gear at level 1: its large picture, the jobs that may carry it, its bonuses and descriptions. The
/// picture loads one gear at a time, a step each frame; a gear chosen meanwhile waits for the running load.
class ExchangeGearInfo : public Component {
    COMPONENT(ExchangeGearInfo, Component);

public:
    enum class LoadState { Idle, LoadStart, Loading, LoadComplete };
    static constexpr Color SPRITE_COLOR_DISABLED = Color::FromBytes(124, 104, 72);
    static constexpr Color SPRITE_COLOR_ENABLED = Color::White();

    void UpdateInfo(const ExchangeItemPtr& item);
    /// One step of loading the picture of the gear asked for last.
    void GearIconLoading();
    /// Frees the picture and forgets both gears.
    void GearIconDestroy();
    bool IsGearIconLoadCompleted() const { return m_eLoadState == LoadState::LoadComplete; }
    bool IsBusy() const { return m_eLoadState != LoadState::Idle; }

protected:
    void Update() override { GearIconLoading(); }
    void OnDestroy() override { GearIconDestroy(); }

private:
    void StartLoad();
    void ShowLoaded();
    void ShowPicture(bool icon, bool frame);
    /// Frees the picture; the gear asked for next stays asked for.
    void ReleasePicture();

    LoadState m_eLoadState = LoadState::Idle;
    int m_eCurrentGearID = -1;  ///< Whose picture is loading or shown.
    int m_eLoadGearID = -1;     ///< Whose picture is asked for next.
    AssetTicket m_unLoadHandle = kNoTicket;
    std::optional<ABVersionRow> m_LoadABVersionParam;
    Ref<Sprite> m_SpriteFrame;
    Ref<Sprite> m_SpriteIcon;
    std::vector<Ref<Sprite>> m_SpriteGearTargetJobArray;
    Ref<Label> m_LabelName;
    Ref<Label> m_LabelLevel;
    Ref<Label> m_LabelAgility;
    Ref<Label> m_LabelSoldier;
    Ref<Label> m_LabelAttack;
    Ref<Label> m_LabelDefence;
    Ref<Label> m_LabelInteligence;
    Ref<Label> m_LabelDescription1;
    Ref<Label> m_LabelDescription2;
};

/// The chosen item of the item table: a ticket or a mallet, its name, explanation and how many one exchange brings.
/// The gem exchange's other goods are items of the table too, and show here.
class ExchangeItemPanel : public Component {
    COMPONENT(ExchangeItemPanel, Component);

public:
    static constexpr Vector3 SPRITE_SIZE_ARRAY_TICKET{190, 190, 1};
    static constexpr Vector3 SPRITE_SIZE_ARRAY_KODUCHI{201.4f, 231.8f, 1};

    /// Nothing for none, or an item that the table lacks.
    void UpdateInfo(const ExchangeItemPtr& item);
    /// How many of the item one exchange brings, counted as tickets or as things ("5個", "1枚").
    static std::string AmountText(const RDHTypes::ExchangeShopItem& good);

private:
    Ref<Sprite> m_SpriteItem;
    Ref<Sprite> m_SpriteFrame;
    Ref<Label> m_LabelName;
    Ref<Label> m_LabelDescription;
    Ref<Label> m_LabelAmount;
};

}  // namespace tw

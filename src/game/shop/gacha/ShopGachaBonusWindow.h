// The window that lists, one kind at a time, what a draw gave beyond what its result shows: the commanders after the
// tenth, the gear and the items, equal things merged into one row with their count.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "game/master/CardData.h"
#include "game/master/GearData.h"
#include "game/shop/gacha/GachaPresentInfo.h"
#include "game/ui/CommonWindowController.h"
#include "game/ui/ListControlerLight.h"

namespace tw {

class Atlas;
class GachaCardCell;
class GearIcon;
class ItemIcon;
class Label;
class Sprite;

/// One row: a commander, a gear or an item, and how many of it came.
struct ShopGachaBonusInfo {
    int m_Count = 1;
    CardPtr m_Card;
    GearPtr m_Gear;
    std::optional<RDHTypes::DeckItem> m_Item;

    /// The thing's name from its table; empty when the table lacks it.
    std::string Name() const;
    /// The name, and " x " with the count when more than one came.
    std::string Text() const;

    /// Equal commanders (by id) share a row that keeps the first record; so do equal gear.
    static std::vector<ShopGachaBonusInfo> Merge(std::span<const CardPtr> cards);
    static std::vector<ShopGachaBonusInfo> Merge(std::span<const GearPtr> gears);
    /// Equal items share a row. A gacha ticket's row counts the tickets of its first present and no more; any other
    /// item counts one for each present.
    static std::vector<ShopGachaBonusInfo> Merge(std::span<const GachaPresentInfo> items);
};

/// Calls `callback` on the `waitFrame`-th frame after it starts.
Routine WaitFrameAfterCallback(int waitFrame, std::function<void()> callback);

class ShopGachaBonusCellController : public Component {
    COMPONENT(ShopGachaBonusCellController, Component);

public:
    static constexpr Vector2 ICON_SIZE{95, 95};

    void UpdateData(const ShopGachaBonusInfo& info, const std::shared_ptr<Atlas>& itemAtlas);
    /// Centres the block of icon, gap and widest text in the view.
    void Lineup(Vector2 viewSize, Vector2 maxTextSize, Vector2 space);
    /// Where the icons stand across when the block of icon, gap and widest text is centred in the view.
    static float IconX(float viewWidth, float maxTextWidth, float spaceX);
    static void SetPositionX(SceneObject& object, float posX);
    void RepositionIconNew(const ShopGachaBonusInfo& info);
    void SetActiveNewIcon(bool shown);
    const ShopGachaBonusInfo& Info() const { return m_Info; }

    Ref<GachaCardCell> m_CardIcon;
    Ref<GearIcon> m_GearIcon;
    Ref<ItemIcon> m_ItemIcon;
    Ref<Label> m_LabelText;
    Ref<Sprite> m_SpriteNew;

private:
    ShopGachaBonusInfo m_Info;
};

class ShopGachaBonusListController : public ListControlerLight {
    COMPONENT(ShopGachaBonusListController, ListControlerLight);

public:
    static constexpr int CELLNUM = 7;
    static constexpr int CELL_MAX_HEIGHT = 125;
    static constexpr int CELL_MIN_HEIGHT = 117;
    static constexpr int CELLMAXPERLINE = 1;
    static constexpr int CELLCHANGEOFFSET = 250;
    static constexpr Vector4 CLIPRANGE{0, 0, 460, 332};
    static constexpr Vector2 textIconSpace{15, -5.94f};

    /// The row height for `count` rows, and where the first row stands: a short list centred, a longer one from the
    /// top below the top padding.
    static int RowHeight(int count);
    static float FirstRowY(int count, float paddingTop);

    void Setup(std::vector<ShopGachaBonusInfo> bonusArray);
    void UpdateCell(int cellIndex, int dataIndex) override;
    using ListControlerLight::UpdateCell;
    CardPtr GetPushedButtonData(const Ref<SceneObject>& pressed) const;
    GearPtr GetPushedButtonGearData(const Ref<SceneObject>& pressed) const;
    const RDHTypes::DeckItem* GetPushedButtonItemData(const Ref<SceneObject>& pressed) const;
    /// Hides the new mark of the rows that show that very record.
    void ClearNewIcon(const CardPtr& card);
    void ClearNewIcon(const GearPtr& gear);
    const std::vector<ShopGachaBonusInfo>& GetShopGachaBonusInfoArray() const { return m_BonusList; }

    /// The atlas of the gear items' pictures.
    std::shared_ptr<Atlas> m_ItemAtlas;

private:
    void InitPadding(int dataNum, float cellHeight);
    void FillRow(int cellIndex, int dataIndex);

    std::vector<Ref<ShopGachaBonusCellController>> m_BonusCellArray;
    Ref<SceneObject> m_TopDummyObject;
    Ref<SceneObject> m_BottomDummyObject;
    Ref<Label> m_Label;
    std::vector<ShopGachaBonusInfo> m_BonusList;
    Vector2 m_MaxTextSize{0, 0};
};

class ShopGachaBonusWindow : public CommonWindowController {
    COMPONENT(ShopGachaBonusWindow, CommonWindowController);

public:
    enum class eAnswerState { eNone = 0, eYes = 1, eClose = 2 };

    void SetData(std::span<const CardPtr> cards);
    void SetData(std::span<const GearPtr> gears);
    void SetData(std::span<const GachaPresentInfo> items);
    /// Not cleared by reading; opening and closing clear it.
    eAnswerState GetAnswerState() const { return m_AnswerState; }
    /// "ButtonConfirm" and "ButtonClose" of OnClickButton.
    void OnButtonConfirm();
    void OnButtonClose();
    void OnLongPressItem(Ref<SceneObject> pressed);
    void OnReleaseItem(Ref<SceneObject> = {});
    void ClearNewIcon(const CardPtr& card) { m_ShopGachaBonusListController->ClearNewIcon(card); }
    void ClearNewIcon(const GearPtr& gear) { m_ShopGachaBonusListController->ClearNewIcon(gear); }
    const Ref<ShopGachaBonusListController>& List() const { return m_ShopGachaBonusListController; }

protected:
    void BeforeOpen() override { m_AnswerState = eAnswerState::eNone; }
    void BeforeClose() override;
    void OnDestroy() override;

private:
    void Show(std::vector<ShopGachaBonusInfo> rows);

    Ref<ShopGachaBonusListController> m_ShopGachaBonusListController;
    eAnswerState m_AnswerState = eAnswerState::eNone;
};

}  // namespace tw

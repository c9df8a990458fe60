#include <gmock/gmock.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "game/master/item_param.h"
#include "game/ui/ItemIcon.h"
#include "support/MasterData.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr int kOwnQueue = 3100;
constexpr int kTicketQueue = 3400;

/// An icon in a cell, whose sprite draws from an atlas of its own until a ticket's atlas arrives.
struct ItemIconCell : testing::Test {
    ItemIconCell() {
        LoadMasterData();
        Scenes::LoadText("Cell", R"(
            <UIRoot name="Cell" layer="17">
              <Object name="Item" script="ItemIcon">
                <Sprite name="Frame" sprite="white" size="100 100"/>
                <Sprite name="Icon" bind="m_SpriteIcon" sprite="white" size="60 60"/>
              </Object>
            </UIRoot>)");
        auto material = std::make_shared<Material>();
        material->queue = kOwnQueue;
        m_atlas = std::make_shared<Atlas>(material);
        Sprite().SetAtlas(m_atlas);
    }
    ~ItemIconCell() override { World::Clear(); }

    static ItemIcon& Widget() { return *World::Find("Item")->GetComponent<ItemIcon>(); }
    static tw::Sprite& Sprite() { return *World::Find("Icon")->GetComponent<tw::Sprite>(); }
    int Queue() const { return m_atlas->GetMaterial()->queue; }

    std::shared_ptr<Atlas> m_atlas;
    std::shared_ptr<Atlas> m_gearAtlas = Atlas::Common();
};

TEST_F(ItemIconCell, GearItemsShowTheirMalletAndLeaveTheQueueAlone) {
    const int commonQueue = m_gearAtlas->GetMaterial()->queue;
    const struct {
        int item;
        const char* sprite;
    } cases[] = {{item_param::e_GearEnpower, "UI_main_koduchi"},
                 {item_param::e_GearLimitBreak, "UI_main_koduchi_02"},
                 {item_param::e_GearGrantExtraAbility, "UI_main_koduchi_03"}};
    for (const auto& [item, sprite] : cases) {
        Widget().UpdateData({.itemId = item, .count = 3}, m_gearAtlas, kTicketQueue);
        EXPECT_EQ(Sprite().SpriteName(), sprite);
        EXPECT_EQ(Sprite().GetAtlas(), m_gearAtlas);
        EXPECT_EQ(Sprite().Object()->LocalScale(), ItemIcon::GEAR_ITEM_SCALE);
        EXPECT_NE(Sprite().GetAtlasSprite(), nullptr) << sprite << " is drawn";
        EXPECT_EQ(Widget().GetItemData().itemId, item);
    }
    EXPECT_EQ(m_gearAtlas->GetMaterial()->queue, commonQueue);
    Widget().Object()->SetActive(false);
    EXPECT_EQ(m_gearAtlas->GetMaterial()->queue, commonQueue);
}

TEST_F(ItemIconCell, ATicketWithoutItsAtlasStillMovesTheQueueOnceUntilTheCellIsHidden) {
    Widget().UpdateData({.itemId = item_param::e_GachaTicket10, .count = 1}, m_gearAtlas, kTicketQueue);
    EXPECT_EQ(Sprite().SpriteName(), "white") << "the icon of a ticket whose atlas is not there yet stays";
    EXPECT_EQ(Sprite().Object()->LocalScale(), Vector3(60, 60, 1));
    EXPECT_EQ(Queue(), kTicketQueue);

    Widget().UpdateData({.itemId = item_param::e_GachaTicket10, .count = 1}, m_gearAtlas, kTicketQueue + 1);
    EXPECT_EQ(Queue(), kTicketQueue) << "once per showing";

    Widget().Object()->SetActive(false);
    EXPECT_EQ(Queue(), kOwnQueue);
    Widget().Object()->SetActive(true);
    Widget().UpdateData({.itemId = item_param::e_GachaTicket10, .count = 1}, m_gearAtlas, kTicketQueue + 1);
    EXPECT_EQ(Queue(), kTicketQueue + 1);
}

}  // namespace
}  // namespace tw

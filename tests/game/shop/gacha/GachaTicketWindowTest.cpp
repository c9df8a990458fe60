/*
 * Drives the gacha screen's ticket window, built from scene text: tickets go in through Setup, and
 * the tests read back what the rows' labels, the list controller and GetAnswer give. The fixture
 * loads the master tables before the scene, since the expected order of the rows comes from them.
 * World::Clear in the destructor takes the scene down, so each test starts from a window of its
 * own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/master/item_param.h"
#include "game/shop/gacha/ShopGachaTicketListController.h"
#include "game/shop/gacha/ShopGachaTicketTableWindow.h"
#include "support/MasterData.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"

namespace tw {
namespace {

/// The ticket window of the gacha screen, over nothing.
class GachaTicketWindow : public testing::Test, protected Driving {
protected:
    GachaTicketWindow() {
        LoadMasterData();
        Scenes::LoadText("Tickets", R"(<UIRoot name="Root" layer="19"><GachaTicketTableWindow/></UIRoot>)");
        Frames(2);
    }
    ~GachaTicketWindow() override { World::Clear(); }

    static ShopGachaTicketTableWindow& Window() {
        return *World::FindComponent<ShopGachaTicketTableWindow>(Search::IncludeInactive);
    }
    static std::string Text(const std::string& path) { return World::Find(path)->GetComponent<Label>()->Text(); }
};

TEST_F(GachaTicketWindow, TicketsStandInTheTablesOrderAndOnlyTheirRowsShow) {
    std::vector<item_param::Ptr> kinds = item_param::GetList(item_param::eType::e_GachaTicket);
    ASSERT_GE(kinds.size(), 2U);
    // Sorting by m_Order gives the order expected of the rows, however the table lists its kinds:
    // kinds[0] belongs in Ticket0 although Setup gets it second.
    std::ranges::sort(kinds, {}, [](const item_param::Ptr& kind) { return kind->m_Order; });
    // Handed over last first, with counts that tell them apart.
    Window().Setup({{.itemId = kinds[1]->m_ItemId, .name = "後", .count = 7},
                    {.itemId = kinds[0]->m_ItemId, .name = "先", .count = 3}});
    EXPECT_EQ(Text("Ticket0/Name"), "先");
    EXPECT_EQ(Text("Ticket0/Num"), "3枚");
    EXPECT_EQ(Text("Ticket1/Num"), "7枚");
    // Two tickets fill rows 0 and 1; the rows from 2 up to CELLNUM - 1 stay in the scene but
    // inactive.
    for (int row = 2; row < ShopGachaTicketListController::CELLNUM; ++row) {
        EXPECT_FALSE(World::Find("Ticket" + std::to_string(row))->IsActive()) << row;
    }
    const auto pressed = World::FindComponent<ShopGachaTicketListController>(Search::IncludeInactive)
                             ->GetPushedImageObject(World::Find("Ticket1"));
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->m_DeckItem.count, 7);
    EXPECT_EQ(pressed->m_SpriteIconObj->Name(), "Icon");
}

TEST_F(GachaTicketWindow, OnlyTheCloseButtonAnswersAndItAnswersOnce) {
    Window().OnClickButton(World::Find("Ticket0"));
    EXPECT_EQ(Window().GetAnswer(), ShopGachaTicketTableWindow::eAnswer::eNone);
    Window().OnClickButton(World::Find("TicketWindow/ButtonClose"));
    EXPECT_EQ(Window().GetAnswer(), ShopGachaTicketTableWindow::eAnswer::eClose);
    // Reading the answer uses it up: the first GetAnswer after the close gives eClose and the next
    // eNone, so a caller has to keep what it read.
    EXPECT_EQ(Window().GetAnswer(), ShopGachaTicketTableWindow::eAnswer::eNone);
}

}  // namespace
}  // namespace tw

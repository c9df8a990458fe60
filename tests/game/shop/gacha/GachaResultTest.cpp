/*
 * Checks what a player sees after a draw: how equal bonuses merge into counted rows, where rows
 * and icons stand, and how the result screen moves through its states. The row and position tests
 * call static functions without a screen. The screen tests load the result scene, hand over cards
 * and presents through Show, and call UpdateMain themselves before each frame. When there is more
 * than the row can hold, the bonus button leads through one window each for cards, gear and items,
 * and only then can the player confirm.
 */
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/data/UserDataManager.h"
#include "game/master/item_param.h"
#include "game/shop/gacha/GetCardTableList.h"
#include "game/shop/gacha/GetCardTableManager.h"
#include "game/shop/gacha/ShopGachaBonusWindow.h"
#include "support/FreshLord.h"
#include "support/MasterData.h"
#include "widgets/Button.h"
#include "widgets/Driving.h"

namespace tw {
namespace {

using TableState = GetCardTableManager::eState;
using eWindowState = CommonWindowController::eWindowState;

// Presents of this item carry their amount in getGachaTicketNum.
constexpr int kTicket = 4;
constexpr int kMallet = 12;

// Each call makes a new record, so two cards of one id are equal in kind but are not the same
// pointer.
CardPtr Card(int id) {
    return std::make_shared<CardData>(id, 1);
}

GachaPresentInfo GearPresent(int gearId) {
    return {.type = GachaPresentInfo::eType::Gear, .gear = {.gearId = gearId, .level = 1}};
}

// The item's own count stays at 1 and the tickets go into a separate field, so a row showing 3
// must have taken its number from there.
GachaPresentInfo ItemPresent(int itemId, int tickets = 0) {
    return {
        .type = GachaPresentInfo::eType::Item, .item = {.itemId = itemId, .count = 1}, .getGachaTicketNum = tickets};
}

TEST(GachaBonusRows, EqualThingsShareARowWithTheirCount) {
    LoadMasterData();
    const CardPtr a = Card(1000);
    const CardPtr b = Card(2000);
    // The first and the last card are separate records of id 1000, so they can share a row only if
    // merging goes by kind and not by pointer.
    const std::vector<CardPtr> cards = {a, b, Card(1000)};
    const auto rows = ShopGachaBonusInfo::Merge(std::span<const CardPtr>(cards));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].m_Card, a);  // the row keeps the first record of its commander
    EXPECT_EQ(rows[0].m_Count, 2);
    EXPECT_EQ(rows[1].m_Count, 1);
    // A single thing shows its bare name; the count is written from two on.
    EXPECT_EQ(rows[1].Text(), rows[1].Name());
    EXPECT_EQ(rows[0].Text(), rows[0].Name() + " x 2");

    // A ticket's row counts the tickets of its first present; other items count one for each present.
    const std::vector<GachaPresentInfo> items = {ItemPresent(kTicket, 3), ItemPresent(kMallet), ItemPresent(kTicket, 5),
                                                 ItemPresent(kMallet)};
    const auto itemRows = ShopGachaBonusInfo::Merge(std::span<const GachaPresentInfo>(items));
    ASSERT_EQ(itemRows.size(), 2u);
    // The first ticket present brings 3, and the 5 of the second is not added to it.
    EXPECT_EQ(itemRows[0].m_Count, 3);
    EXPECT_EQ(itemRows[1].m_Count, 2);
}

TEST(GachaBonusRows, AShortListIsCentredAndALongerOneStartsAtTheTop) {
    // One row stands at 0 and two begin at 62. From three rows on the start stays at 88, however
    // many follow.
    EXPECT_EQ(ShopGachaBonusListController::FirstRowY(1, 20), 0);
    EXPECT_EQ(ShopGachaBonusListController::FirstRowY(2, 20), 62);
    EXPECT_EQ(ShopGachaBonusListController::FirstRowY(3, 20), 88);
    EXPECT_EQ(ShopGachaBonusListController::FirstRowY(9, 20), 88);
    // The icons move left as the widest text grows.
    EXPECT_FLOAT_EQ(ShopGachaBonusCellController::IconX(460, 200, 15), -107.5f);
    // Both results are minus half the sum of the last two arguments: (200 + 15) / 2 is 107.5 and
    // (0 + 15) / 2 is 7.5. The icon therefore moves by half of what the text gains in width.
    EXPECT_FLOAT_EQ(ShopGachaBonusCellController::IconX(460, 0, 15), -7.5f);
}

/// The result screen alone, over the cameras of its layers.
struct GachaResultScreen : testing::Test, Driving {
    GachaResultScreen() {
        LoadFreshLord();
        Scenes::LoadText("Result", R"(
            <Camera name="CameraHit" layers="17" depth="4" script="UICamera"/>
            <UIRoot name="Root" layer="17"><GachaResult active="true"/></UIRoot>)");
        // The instance comes from the scene just loaded, so this line has to follow LoadText.
        screen = GetCardTableManager::Instance;
        screen->Object()->SetActive(true);
        Frames(2);
    }
    ~GachaResultScreen() override { World::Clear(); }

    // The data goes in before Setup, which builds the result from it. A test may call this again
    // on the same screen to show the next draw.
    void Show(std::vector<CardPtr> cards, std::vector<GachaPresentInfo> presents, bool premium = false) {
        screen->SetCardDataList(std::move(cards), std::move(presents), premium);
        screen->Setup();
        Step(2);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            screen->UpdateMain();
            Frames();
        }
    }
    Button& Find(const char* name) const { return *screen->Object()->FindRecursive(name)->GetComponent<Button>(); }
    ShopGachaBonusWindow& Bonus() const {
        return *screen->Object()->FindRecursive("BonusWindow")->GetComponent<ShopGachaBonusWindow>();
    }
    /// Waits for the bonus window to open and confirms it.
    void ConfirmBonus() {
        // Each wait gives up after 60 frames, so a window that never opens fails the assertion
        // below instead of hanging the test.
        for (int i = 0; i < 60 && Bonus().GetWindowState() != eWindowState::eOpen; ++i) Step(1);
        ASSERT_EQ(Bonus().GetWindowState(), eWindowState::eOpen);
        Bonus().OnButtonConfirm();
        for (int i = 0; i < 60 && Bonus().GetWindowState() != eWindowState::eClose; ++i) Step(1);
        // One more step lets the screen notice that the window has closed and move on to its next
        // state.
        Step(1);
    }

    Ref<GetCardTableManager> screen;
};

TEST_F(GachaResultScreen, MoreThanFitTheRowAreListedKindByKindBeforeThePlayerMayLeave) {
    std::vector<CardPtr> cards;
    for (int i = 0; i < 11; ++i) cards.push_back(Card(1000));
    // Six presents come on top of the eleven cards: one card, two gear and three items. The screen
    // keeps the three kinds apart, and the sizes checked below follow from these numbers.
    Show(cards, {{.type = GachaPresentInfo::eType::Card, .card = cards[10]},
                 GearPresent(1001001),
                 GearPresent(1001001),
                 ItemPresent(kMallet),
                 ItemPresent(kMallet),
                 ItemPresent(kTicket, 2)});
    ASSERT_EQ(screen->GetState(), TableState::eMain);
    // Until the bonuses have been seen, confirm and retry stay hidden, the back button is
    // unavailable, and the bonus list is the way on.
    EXPECT_FALSE(Find("ButtonConfirm").Object()->IsActiveInTree());
    EXPECT_FALSE(Find("ButtonRetry").Object()->IsActiveInTree());
    EXPECT_TRUE(Find("ButtonBonusList").Object()->IsActiveInTree());
    EXPECT_TRUE(screen->Object()->FindRecursive("Bonus")->IsActiveInTree());

    EXPECT_FALSE(Find("ButtonBack").IsAvailable());
    screen->OnClickBonusListButton();
    EXPECT_EQ(screen->GetState(), TableState::eGetBonusCard);
    EXPECT_EQ(screen->BonusCards().size(), 1u);
    // The screen keeps every present, so two gear are held here; they become one row only in the
    // window's list.
    ASSERT_EQ(screen->BonusGear().size(), 2u);
    EXPECT_EQ(screen->BonusItems().size(), 3u);
    ConfirmBonus();
    EXPECT_EQ(screen->GetState(), TableState::eGetBonusGear);
    EXPECT_EQ(Bonus().List()->GetShopGachaBonusInfoArray().size(), 1u);  // both gear of one kind
    ConfirmBonus();
    EXPECT_EQ(screen->GetState(), TableState::eGetBonusItem);
    // Three items make two rows: the two mallets share one and the ticket has its own.
    EXPECT_EQ(Bonus().List()->GetShopGachaBonusInfoArray().size(), 2u);
    ConfirmBonus();
    Step(1);
    EXPECT_EQ(screen->GetState(), TableState::eMain);
    EXPECT_TRUE(Find("ButtonConfirm").Object()->IsActiveInTree());
    EXPECT_FALSE(Find("ButtonBonusList").Object()->IsActiveInTree());
    EXPECT_TRUE(Find("ButtonBack").IsAvailable());
    screen->OnClickConfirmButton();
    EXPECT_EQ(screen->GetAnswer(), GetCardTableManager::eAnswer::eConfirm);

    // The next result starts without the earlier draw's bonus lists.
    Show({Card(1000)}, {});
    EXPECT_TRUE(screen->BonusCards().empty());
    EXPECT_TRUE(screen->BonusGear().empty());
    EXPECT_TRUE(screen->BonusItems().empty());
}

TEST_F(GachaResultScreen, ElevenCardsAloneHaveTheirOwnGridAndPresentsTheRow) {
    std::vector<CardPtr> cards;
    for (int i = 0; i < 11; ++i) cards.push_back(Card(1000));
    Show(cards, {});
    EXPECT_TRUE(screen->Object()->FindRecursive("Grid11")->IsActiveInTree());
    EXPECT_FALSE(screen->IsGeneralLayout());

    // A single card is enough to leave the grid for the general row once presents come with it.
    // The same screen is used again, so it must change its layout between two results.
    Show({Card(1000)}, {GearPresent(1001001), ItemPresent(kTicket, 2)});
    EXPECT_TRUE(screen->IsGeneralLayout());
    const Ref<SceneObject> general = screen->Object()->FindRecursive("General");
    ASSERT_TRUE(general && general->IsActiveInTree());
    const auto* row = general->GetComponent<GetCardTableListGeneral>().Get();
    EXPECT_TRUE(row->IsGetGachaTicket());
    EXPECT_FALSE(row->IsGetGachaKoduchi03());
    EXPECT_EQ(general->FindRecursive("Present0")->LocalPosition().x, -72.5f);
    EXPECT_TRUE(general->FindRecursive("Present1/Num")->IsActiveInTree());  // two tickets show their count
    EXPECT_TRUE(screen->Object()->FindRecursive("ButtonRetry")->IsActiveInTree());
}

// A limited commander without a picture has nothing to reveal: the result comes at once, not behind a blocker.
TEST_F(GachaResultScreen, APremiumDrawWithoutAPictureGoesStraightToTheResult) {
    // An id of 0 means there is no picture to reveal. It is set before Show, because Show runs
    // Setup at once.
    screen->SetLimitedCommanderID(0);
    Show({Card(1000), Card(2000)}, {}, true);
    // Show has run only two steps, so being in the main state already means that no reveal was
    // waited for.
    EXPECT_EQ(screen->GetState(), TableState::eMain);
    EXPECT_FALSE(screen->Object()->FindRecursive("Premium")->IsActive());
    // After this premium draw the retry button is not available, even though the screen has
    // reached its main state.
    EXPECT_FALSE(Find("ButtonRetry").IsAvailable());
}

}  // namespace
}  // namespace tw

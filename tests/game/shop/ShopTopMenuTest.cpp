/*
 * Drives the shop and battle menu through taps, handler calls and frames against a local server
 * whose replies the tests set, and checks how the estate panel is laid out on different screens.
 * The menu fixture logs in a lord with chosen flags, prices and gems; a test opens the menu in one
 * of two states, presses an entry, and reads the page's state and answer. Purchases pass through
 * the gem confirmation window and report their outcome in a message window. Login, player and
 * world are globals shared with the page, so tests set them directly, mostly before Open. The
 * panel tests load the panel without the menu.
 */
#include <gmock/gmock.h>

#include "engine/World.h"
#include "game/api/PlayerApi.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/CardParam.h"
#include "game/master/LevelParam.h"
#include "game/net/GameServer.h"
#include "game/shop/ShopAdjustEstatePanelPosition.h"
#include "game/shop/ShopAndBattleTopListController.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/Overlays.h"
#include "messages/cards.h"
#include "messages/shop.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "support/FreshLord.h"
#include "support/QueuePlayer.h"
#include "support/ReplyServer.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using Page = ShopAndBattleTopListController;
using PageAnswer = Page::eAnswerState;
using PageState = Page::eState;
using eWindowState = CommonWindowController::eWindowState;

// The price of one more deck in gems. The lord starts with exactly this many, so a single purchase
// leaves none.
constexpr int kDeckCost = 30;
// The number of extra decks at which a further purchase is refused.
constexpr int kDeckLimit = 2;
// With this login flag the shop menu ends in the rice and coin merchant and shows 13 entries; with
// the ticket flag alone it shows 12.
constexpr int kMerchantFlag = 1 << 14;
// With this login flag the battle menu gains the ticket exchange: 11 entries, against 10 with the
// merchant flag alone.
constexpr int kTicketFlag = 1 << 22;
constexpr int kDeckCell = 10;
constexpr int kCastleCell = 3;
constexpr int kRaid = 101;
/// With the ticket exchange open.
constexpr int kRaidCell = 11;

/// The shop and battle menu with the shop's estate panel over the shared overlays, against a server whose replies
/// the test gives. The test runs the page each frame, as the hub window does.
struct ShopMenu : testing::Test, Overlays {
    // The bases are built first, then the lord, the player and the server, and only then does this
    // body run. It can therefore ask the server for its port, and the level and gems set here come
    // after whatever the fresh lord brought.
    explicit ShopMenu(int flags = kMerchantFlag | kTicketFlag)
        : Overlays(R"(<ShopTopPage/><ShopEstatePanel active="true"/>)") {
        Settings::UseLocalServer(m_server.Port());
        RDHPlayerLogin login;
        login.flag = flags;
        // The first value is the price and the last is the limit.
        login.deckExtra = {kDeckCost, 1, kDeckLimit};
        GlobalData::GetInstance().SetPlayerLogin(login);
        // A new player record for each test, so extra capacities set by one test do not reach the
        // next.
        GlobalData::GetInstance().playerGet = std::make_shared<RDHTypes::Player>();
        PlayerData().level = 10;
        PlayerData().ryo = kDeckCost;
    }
    ~ShopMenu() override {
        // GameServer is static and outlives the fixture, while the reply server is destroyed right
        // after this body. Requests still waiting are dropped here so that they do not run on into
        // the next test.
        GameServer::ClearAllRequest();
        World::Clear();
    }

    // The search includes inactive objects because Open uses this lookup to reach the page before
    // activating it.
    static Page& Menu() { return *World::FindComponent<Page>(Search::IncludeInactive); }
    static Ref<SceneObject> Cell(int i) { return World::Find(fmt::format("Menus/Menu{}", i)); }
    static std::string CellName(int i) { return Cell(i)->FindRecursive("Name")->GetComponent<Label>()->Text(); }

    // Activates the page before setting it up, then runs five frames. Tests that change flags,
    // raids or the screen check do so before this call.
    void Open(CastleList::eState state) {
        Menu().Object()->SetActive(true);
        Menu().Setup(state);
        Run(5);
    }
    // Each turn waits for the network to fall idle, lets GameServer handle what arrived, updates
    // the page and then steps the world. Because of the wait, a reply is at hand on the turn after
    // its request, so the number of frames a test needs does not depend on the server's speed.
    void Run(int frames = 30) {
        for (int frame = 0; frame < frames; ++frame) {
            Http::WaitUntilIdle(std::chrono::seconds(30));
            GameServer::Update(m_player);
            Menu().UpdateMain();
            Frames();
        }
    }
    // Goes through the input like a finger, so a disabled button can refuse the tap. PressCell
    // calls the page's handler directly instead.
    void Press(const Ref<SceneObject>& button) {
        Tap(Centre(button));
        Run(20);
    }
    /// The error window's text, and its button pressed once it is open.
    std::string TakeMessage() {
        ErrorWindow& window = *ErrorWindow::Instance;
        // When the window does not open the result is empty text, so the caller's comparison
        // fails.
        if (!WaitFor(window, eWindowState::eOpen)) return "";
        const std::string text = window.Object()->FindRecursive("Text")->GetComponent<Label>()->Text();
        Press(window.Object()->FindRecursive("ButtonOk"));
        // Gives the window time to close and the page time to leave its waiting state, which
        // callers check right afterwards.
        Run();
        return text;
    }
    /// The purchases lie below the fold of the list, so they are pressed as their buttons would press them.
    void PressCell(int cell) {
        Menu().OnClickButton(Cell(cell));
        Run(20);
    }
    void PressDeck() { PressCell(kDeckCell); }
    void Buy(int cell) {
        PressCell(cell);
        // A failed assertion ends only this helper; the calling test goes on and reports its own
        // failures as well.
        ASSERT_TRUE(WaitFor(*UseGemConfirmWindow::Instance, eWindowState::eOpen));
        Press(UseGemConfirmWindow::Instance->Object()->FindRecursive("ButtonOk"));
        Run();
    }
    void BuyDeck() { Buy(kDeckCell); }

    FreshLord m_lord;
    QueuePlayer m_player;
    ReplyServer m_server;
};

TEST_F(ShopMenu, BothMenusShowTheirEntriesInOrderAndTheLastOnesOnlyOnceTheyAreOpen) {
    // With the raid closed, the shop menu shows 13 entries under the merchant flag and 12 under
    // the ticket flag, and the battle menu shows 10 and 11. An open raid adds one entry at the end
    // of the battle menu, so the ticket flag and a raid make 11 + 1 = 12.
    const struct {
        CastleList::eState state;
        int flags;
        bool raidOpen;
        int shown;
        const char* first;
        const char* last;
    } cases[] = {{CastleList::eState::eShopTop, kMerchantFlag, false, 13, "食糧", "米銭商人"},
                 {CastleList::eState::eShopTop, kTicketFlag, false, 12, "食糧", "宝玉交換"},
                 {CastleList::eState::eBattleTop, kTicketFlag, false, 11, "合戦", "札交換"},
                 {CastleList::eState::eBattleTop, kMerchantFlag, false, 10, "合戦", "黄金交換"},
                 // A raid that stands open for the lord, as one met on a search, is reached from the battle menu.
                 {CastleList::eState::eBattleTop, kTicketFlag, true, 12, "合戦", "討伐戦"},
                 {CastleList::eState::eBattleTop, kMerchantFlag, true, 11, "合戦", "討伐戦"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        RDHPlayerLogin login;
        login.flag = c.flags;
        GlobalData::GetInstance().SetPlayerLogin(login);
        // The rows share one lord, so the raid of the row before is removed before this row's raid
        // is added, open or closed.
        PlayerData().raidData.clear();
        PlayerData().AddRaidData(kRaid, 0, c.raidOpen, 1, 0);
        Open(c.state);
        // The number of cells is fixed and a menu uses the first ones. A shorter menu must switch
        // off the cells that a longer one before it had shown.
        for (int i = 0; i < Page::CELLNUM; ++i) EXPECT_EQ(Cell(i)->IsActive(), i < c.shown) << i;
        EXPECT_EQ(CellName(0), c.first);
        EXPECT_EQ(CellName(c.shown - 1), c.last);
        EXPECT_EQ(World::Find("ShopEstate/Ougon")->IsActive(), c.state == CastleList::eState::eBattleTop)
            << "the battle points stand beside the gems over the battle menu only";
    }
}

TEST_F(ShopMenu, ALockedCastleEntryIsGreyAndTellsWhyWithoutAnAnswer) {
    Open(CastleList::eState::eShopTop);
    ASSERT_FALSE(UserDataManager::Instance().GetBuildingLockManager().IsShopCastleMenuOpened());
    EXPECT_TRUE(Cell(kCastleCell)->FindRecursive("CastleLock")->IsActive());
    EXPECT_EQ(Cell(kCastleCell)->FindRecursive("Plate")->GetComponent<Sprite>()->SpriteName(),
              "UI_main_window_menu_11d");
    Press(Cell(kCastleCell));
    // The press leads to a waiting state rather than an answer, and the page is back in its main
    // state once the message is closed.
    EXPECT_EQ(Menu().GetPageState(), PageState::eWaitCastleError);
    EXPECT_EQ(TakeMessage(), GameMessage::Get(Msg::Shop_NotOpen_Castle));
    EXPECT_EQ(Menu().GetPageState(), PageState::eMain);
    // eMax is what the page returns while it has no answer to give.
    EXPECT_EQ(Menu().GetAnswer(), static_cast<int>(PageAnswer::eMax));

    Press(Cell(0));
    EXPECT_EQ(Menu().GetAnswer(), static_cast<int>(PageAnswer::eShopMeal));
    EXPECT_EQ(Menu().GetAnswer(), static_cast<int>(PageAnswer::eMax)) << "an answer is read once";
}

TEST_F(ShopMenu, TheRaidTableEntryOpensTheTableOnEveryOpenRaid) {
    PlayerData().AddRaidData(kRaid, 0, true, 1, 0);
    // The opening is static and keeps its values between visits. It is filled with those of a
    // visit to one battle, so the checks below can tell that the menu entry writes its own over
    // them.
    RaidTableScreen::opening = {.missionID = 78, .conditionIndex = -1, .targetBattleID = 48, .noReturn = true};
    Open(CastleList::eState::eBattleTop);
    // Both login flags are on here, so the ticket exchange holds cell 10 and the raid entry
    // follows in cell 11.
    PressCell(kRaidCell);
    EXPECT_EQ(Menu().GetAnswer(), static_cast<int>(PageAnswer::eRaidTable));
    const RaidTableOpening& opening = RaidTableScreen::opening;
    EXPECT_EQ(opening.missionID, -1);
    EXPECT_EQ(opening.conditionIndex, 0);
    EXPECT_EQ(opening.targetBattleID, 0) << "no one raid alone";
}

TEST_F(ShopMenu, AnEntryWhoseScreenIsMissingIsGreyAndCannotBePressed) {
    // Every screen except the unit editor counts as present. The check is set before Open so that
    // it is in place when the menu is set up.
    Menu().SetScreenCheck([](PageAnswer answer) { return answer != PageAnswer::eBattleUnitEdit; });
    Open(CastleList::eState::eBattleTop);
    const Ref<SceneObject> table = Cell(0);
    const Ref<SceneObject> deck = Cell(1);
    EXPECT_EQ(table->GetComponentInChildren<Sprite>()->GetColor(), Color::White());
    EXPECT_EQ(deck->GetComponentInChildren<Sprite>()->GetColor(), Color::Grey());
    Press(deck);
    EXPECT_EQ(Menu().GetAnswer(), static_cast<int>(PageAnswer::eMax));
    // The white entry is pressed on the same menu to show that taps do arrive, so the silence
    // before it came from the grey cell.
    Press(table);
    EXPECT_EQ(Menu().GetAnswer(), static_cast<int>(PageAnswer::eBattleTable));
}

TEST_F(ShopMenu, ADeckForExactlyItsPriceIsBoughtOnceAndTheMenuAsksForTheCountersOnce) {
    // The reply leaves no gems of either sort, which agrees with paying 30 out of 30, and reports
    // one extra deck.
    m_server.Reply("player/increase_deck_capacity",
                   R"({"resultCode":0,"extraDeckCapacity":1,"limitedRyo":0,"unlimitedRyo":0})");
    Open(CastleList::eState::eShopTop);
    BuyDeck();
    EXPECT_EQ(m_server.Sent("player/increase_deck_capacity").size(), 1u);
    EXPECT_EQ(PlayerData().ryo, 0);
    EXPECT_EQ(GlobalData::GetInstance().GetAddDeckNum(), 1);
    // The success message is still open, so this press must not begin a second purchase; the count
    // of requests at the end stays at 1.
    PressDeck();
    EXPECT_EQ(Menu().GetPageState(), PageState::eCommonError) << "taps wait while the success message is up";
    EXPECT_THAT(TakeMessage(), testing::HasSubstr("6"));
    EXPECT_EQ(Menu().GetAnswer(), static_cast<int>(PageAnswer::eUpdateParam));
    EXPECT_EQ(Menu().GetAnswer(), static_cast<int>(PageAnswer::eMax));
    EXPECT_EQ(m_server.Sent("player/increase_deck_capacity").size(), 1u);
}

// Bought towns take the slots from 3 on; the new one starts as a new lord's town, and the one bought before is kept.
TEST_F(ShopMenu, ABoughtTownTakesTheNewTermsAndStartsItsSlotAfresh) {
    constexpr int kTownCell = 6;
    constexpr int kTownCost = 25;
    // This login replaces the fixture's as a whole, its flags and deck terms included.
    RDHPlayerLogin login;
    login.townExtra = {kTownCost, 1, 3};
    GlobalData::GetInstance().SetPlayerLogin(login);
    // One town is already bought and lies in slot 3. The purchase raises the number to 2, so the
    // new town goes to slot 3 + 2 - 1 = 4.
    GlobalData::GetInstance().playerGet->extraTownCapacity = 1;
    PlayerData().ryo = kTownCost;
    // A name of its own for the lord shows where the name of slot 4 comes from.
    PlayerData().name = "堺の豪商";
    CastleDataManager& slot = UserDataManager::Instance().GetCastleDataManager(3);
    slot.name = "古い町";
    // The price stands first in townExtra: 25 pays for this town, and the reply's 30 must take its
    // place for the next one.
    m_server.Reply("player/increase_town_capacity",
                   R"({"resultCode":0,"extraTownCapacity":2,"townExtra":[30,1,3],"limitedRyo":0,"unlimitedRyo":0})");
    Open(CastleList::eState::eShopTop);
    Buy(kTownCell);
    EXPECT_EQ(slot.name, "古い町") << "the town bought before";
    EXPECT_EQ(UserDataManager::Instance().GetCastleDataManager(4).name, "堺の豪商");
    EXPECT_TRUE(UserDataManager::Instance().GetCastleDataManager(4).bNewCastle);
    EXPECT_EQ(GlobalData::GetInstance().GetTownExtraCost(), 30);
    EXPECT_EQ(GlobalData::GetInstance().playerGet->extraTownCapacity, 2);
    EXPECT_THAT(TakeMessage(), testing::StartsWith("城下町を追加しました。"));
}

TEST_F(ShopMenu, OneGemShortARefusedRequestAndTheLimitCostNothing) {
    Open(CastleList::eState::eShopTop);
    // With 29 gems against a price of 30 the confirmation still opens. The shortage is told only
    // after the player confirms, and no request is sent.
    PlayerData().ryo = kDeckCost - 1;
    BuyDeck();
    EXPECT_EQ(TakeMessage(), "宝玉が足りません。");
    EXPECT_EQ(m_server.Sent("player/increase_deck_capacity").size(), 0u);

    PlayerData().ryo = kDeckCost;
    // A result other than 0 refuses the purchase: the message ends in the code, and the gems, the
    // number of decks and the answer stay as they were.
    m_server.Reply("player/increase_deck_capacity", R"({"resultCode":305})");
    BuyDeck();
    EXPECT_THAT(TakeMessage(), testing::EndsWith("305"));
    EXPECT_EQ(PlayerData().ryo, kDeckCost);
    EXPECT_EQ(GlobalData::GetInstance().GetAddDeckNum(), 0);
    EXPECT_EQ(Menu().GetAnswer(), static_cast<int>(PageAnswer::eMax));

    GlobalData::GetInstance().playerGet->extraDeckCapacity = kDeckLimit;
    // At the limit the refusal comes before the confirmation, so the cell is only pressed; BuyDeck
    // would wait for a window that stays closed.
    PressDeck();
    EXPECT_EQ(UseGemConfirmWindow::Instance->GetWindowState(), eWindowState::eClose);
    EXPECT_EQ(TakeMessage(), GameMessage::Get(Msg::Shop_Error_Deck_Limit));
    // The one request is the refused one from before: neither the shortage nor the limit reaches
    // the server.
    EXPECT_EQ(m_server.Sent("player/increase_deck_capacity").size(), 1u);
}

TEST_F(ShopMenu, TheBattleTableOpensForAsManyCardsAsTheLimitAndIsRefusedForOneMore) {
    // The level's own capacity plus the three extra places granted on the next line; both parts
    // have to count for the first press to succeed.
    const int limit = LevelParam::Get(PlayerData().level)->commander_max + 3;
    GlobalData::GetInstance().playerGet->extraCommanderCapacity = 3;
    const auto& ids = CardParam::GetKeys();
    for (int i = 0; i < limit; ++i) {
        // The ids start over when the table runs out, while the last argument runs from 1 and
        // gives each card a number of its own.
        OwnedCards().Add(std::make_shared<CardData>(ids[i % ids.size()], 1, CardProgress{}, i + 1));
    }
    Open(CastleList::eState::eBattleTop);
    constexpr int kBattleTableCell = 0;
    Menu().OnClickButton(Cell(kBattleTableCell));
    Run(5);
    EXPECT_EQ(Menu().GetAnswer(), static_cast<int>(PageAnswer::eBattleTable));

    // The menu is not opened again between the two presses, so the cards have to be counted at the
    // press itself.
    OwnedCards().Add(std::make_shared<CardData>(ids.front(), 1, CardProgress{}, limit + 1));
    Menu().OnClickButton(Cell(kBattleTableCell));
    Run(5);
    EXPECT_EQ(Menu().GetPageState(), PageState::eWaitBattleError);
    EXPECT_EQ(TakeMessage(), GameMessage::Get(Msg::CardLimitOver));
    EXPECT_EQ(Menu().GetAnswer(), static_cast<int>(PageAnswer::eMax));
    EXPECT_EQ(Menu().GetPageState(), PageState::eMain);
}

/// The estate panel on a screen of a given size, laid out when its object starts.
struct EstatePanel : testing::Test, Driving {
    void Load(int width, int height) {
        // The size must be set before the scene is loaded, since the panel is laid out once its
        // object starts in the frames that follow.
        Screen::SetSize(width, height);
        Scenes::LoadText("Panel", R"(<UIRoot name="Hub" layer="17"><ShopEstatePanel active="true"/></UIRoot>)");
        Frames(2);
    }
    ~EstatePanel() override {
        World::Clear();
        // The screen size is global, so it is put back for the tests that come after.
        Screen::SetSize(1136, 640);
    }
    static Vector3 At(const char* path) { return World::Find(path)->LocalPosition(); }
    static Vector3 Size(const char* path) { return World::Find(path)->LocalScale(); }
};

TEST_F(EstatePanel, OnlyScreensNarrowerThanNineTenthsDrawTheRowCloser) {
    using P = ShopAdjustEstatePanelPosition;
    // At a height of 640 this screen would be about 853 wide (1024 * 640 / 768). Nine tenths of
    // 960 is 864, so it falls just on the narrow side.
    Load(1024, 768);
    EXPECT_EQ(At("ShopEstate/Money"), P::NARROW_MONEY_POS);
    EXPECT_EQ(At("ShopEstate/Meal"), P::NARROW_MEAL_POS);
    EXPECT_EQ(At("ShopEstate/Ryou"), P::NARROW_RYOU_POS);
    EXPECT_EQ(At("ShopEstate/Ougon"), P::NARROW_OUGON_POS);
    EXPECT_EQ(At("ShopEstate/ButtonArrange"), P::NARROW_ARRANGE_POS);
    for (const char* gauge : {"ShopEstate/Money/Gauge", "ShopEstate/Meal/Gauge"}) {
        const Ref<SceneObject> object = World::Find(gauge);
        EXPECT_EQ(object->FindRecursive("Frame")->LocalScale(), P::NARROW_GAUGE_FRAME_SCALE);
        EXPECT_EQ(object->FindRecursive("Bar")->LocalScale(), P::NARROW_GAUGE_BAR_SCALE);
        EXPECT_EQ(object->FindRecursive("Bar")->LocalPosition(), P::NARROW_GAUGE_BAR_POS);
    }
    // Removes the narrow panel, so the paths below can find only the one laid out for the wider
    // screen.
    World::Clear();

    Load(864, 640);  // exactly nine tenths of 960
    // The comparison is strict: a screen at the boundary itself keeps the normal row.
    EXPECT_NE(At("ShopEstate/Money"), P::NARROW_MONEY_POS);
    EXPECT_NE(World::Find("ShopEstate/Money/Gauge/Frame")->LocalScale(), P::NARROW_GAUGE_FRAME_SCALE);
}

TEST_F(EstatePanel, ALordsSixFigureCoinsAndRiceStandClearOfTheirIcons) {
    Load(1136, 640);
    for (const char* gauge : {"ShopEstate/Money/Gauge", "ShopEstate/Meal/Gauge"}) {
        const Ref<SceneObject> object = World::Find(gauge);
        const Ref<Label> label = object->FindRecursive("Label")->GetComponent<Label>();
        label->SetText("778000");
        // The label's rectangle is read only after a frame has passed with the new text.
        Frames();
        const Rect figures = label->ScreenRect();
        const Rect icon = object->FindRecursive("Icon")->GetComponent<Sprite>()->ScreenRect();
        // The left edge of the figures may touch the right edge of the icon but not lie before it.
        EXPECT_GE(figures.x, icon.x + icon.width) << gauge;
    }
}

}  // namespace
}  // namespace tw

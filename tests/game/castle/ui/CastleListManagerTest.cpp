/*
 * Drives the castle's hub window through a small scene in which one page object can stand for
 * several list states, and checks where page answers, buttons, tabs and server replies lead. A
 * test runs Setup and then Open, puts a number into a page and calls UpdateList, so that the
 * window reads the number and changes page or raises an answer. The window, the world, the request
 * queue and the settings are reached through statics, so the fixtures build them up and tear them
 * down around each test. Two further fixtures add a local reply server or the mission pages.
 */
#include <gmock/gmock.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/api/RankingApi.h"
#include "game/castle/ui/CastleListManager.h"
#include "game/data/UserDataManager.h"
#include "game/net/GameServer.h"
#include "game/ui/CastleMenuListController.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "support/AssetServer.h"
#include "support/FreshLord.h"
#include "support/QueuePlayer.h"
#include "support/ReplyServer.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UICamera.h"

namespace tw {

/// A page of the hub that answers what the test tells it and counts the hub's calls.
class HubTestPage : public CastleMenuListController {
    COMPONENT(HubTestPage, CastleMenuListController);

public:
    // -1 stands for no answer, because 0 is a real one: on the shop top it opens the meal list.
    int m_Answer = -1;
    bool m_bClosable = true;
    int m_Setups = 0;
    int m_Deletes = 0;
    int m_TabChanges = 0;

    // Hands the answer over once and falls back to -1, so the repeated UpdateList calls of one
    // test step do not act on the same answer again.
    int GetAnswer() override { return std::exchange(m_Answer, -1); }
    bool IsClosable() override { return m_bClosable; }
    void OnChangeTab(eTabState) override { ++m_TabChanges; }

protected:
    void AfterSetup(eState state) override {
        ++m_Setups;
        // An object that fills several entries of the page table is set up several times in a row.
        // Visibility depends on the state passed in alone, so the repeats give the same result.
        Object()->SetActive(IsServe(state));
    }
    void AfterDelete() override { ++m_Deletes; }
};

DEFINE_COMPONENT(HubTestPage) {}

namespace {

using ListState = CastleList::eState;
using eAnswerState = CastleList::eAnswerState;
using eWindowState = CommonWindowController::eWindowState;

// The shop top's answer that opens the meal list, as that page numbers it.
constexpr int kShopTopToMeal = 0;

// Base fixture: seven page objects under one window, with servedStates telling each object which
// list states it shows. All carry the countable test page except Plain, which runs the unmodified
// controller so that its default hooks can be tested.
struct Hub : testing::Test, Driving {
    Hub() {
        LoadFreshLord();
        Scenes::LoadText("Hub", R"(
            <UIRoot name="Screen" layer="17">
              <CastleListWindow>
                <Repeat each="Top, Catalogue, Plain, Allies, Table, Ranking, Presents" as="n">
                  <Object name="{item}" script="{item == 'Plain' ? 'CastleMenuListController' : 'HubTestPage'}"
                          servedStates="{item == 'Top' ? 'eShopTop, eBattleTop' : item == 'Catalogue' ?
                                         'eShopMeal, eShopCommerce' : item == 'Plain' ? 'eLordTop' :
                                         item == 'Allies' ? 'eFriendTop' : item == 'Table' ?
                                         'eFriendMailReceive' : item == 'Ranking' ? 'eRankingTop, eRankingList' :
                                         'ePresentTop'}">
                    <Panel name="Clip" bind="m_DraggablePanel"><Add component="UIDraggablePanel"/>
                      <Object name="Cell" bind="m_CellArray"/>
                    </Panel>
                  </Object>
                </Repeat>
              </CastleListWindow>
            </UIRoot>)");
        Frames(2);
    }
    // The world is shared by all tests in the process and searched by name, so a scene left behind
    // could answer the next test's Find("Top").
    ~Hub() override { World::Clear(); }

    static CastleListManager& Window() { return *CastleListManager::Instance; }
    // Works for the HubTestPage objects; Plain has another script and must be fetched by its own
    // type.
    static HubTestPage& Page(const char* name) { return *World::Find(name)->GetComponent<HubTestPage>(); }
    // Setup comes first, as it chooses the page that Open then brings in. The wait is bounded to
    // 30 rounds, so a window that does not open fails the check below and does not hang the run. A
    // failed ASSERT leaves this helper, not the calling test, which goes on.
    void OpenOn(ListState state) {
        Window().Setup(state);
        Window().Open();
        for (int i = 0; i < 30 && Window().GetWindowState() != eWindowState::eOpen; ++i) Frames();
        ASSERT_EQ(Window().GetWindowState(), eWindowState::eOpen);
    }
    /// A page answer, then the frames of the page change.
    void Answer(const char* page, int answer) {
        Page(page).m_Answer = answer;
        // UpdateList is called directly, with no engine frames between. Several calls are needed
        // because a page change is spread over more than one update; the extra ones find -1 in the
        // page and change nothing.
        for (int i = 0; i < 3; ++i) Window().UpdateList();
    }
};

TEST_F(Hub, EveryPageIsSetUpAndOnlyTheOneServingTheStateStaysShown) {
    OpenOn(ListState::eShopTop);
    // Each page is set up once for every state it serves: one object fills several entries of the page table.
    EXPECT_EQ(Page("Top").m_Setups, 2);
    // Catalogue serves eShopMeal and eShopCommerce, neither of them the open state, and still
    // counts two set-ups.
    EXPECT_EQ(Page("Catalogue").m_Setups, 2) << "pages that do not serve the state are set up too, and hide";
    EXPECT_TRUE(World::Find("Top")->IsActive());
    EXPECT_FALSE(World::Find("Catalogue")->IsActive());
    EXPECT_FALSE(World::Find("ButtonBack")->IsActive()) << "a new history has nothing to go back to";
}

TEST_F(Hub, APageAnswerChangesPageAndBackReturnsThroughTheHistoryUntilTheWindowAnswersBack) {
    OpenOn(ListState::eShopTop);
    Answer("Top", kShopTopToMeal);
    EXPECT_EQ(Window().GetState(), ListState::eShopMeal);
    EXPECT_THAT(Window().stateStack(), testing::ElementsAre(ListState::eShopTop));
    // Top fills two entries of the page table and was set up twice, but leaving it deletes it
    // once.
    EXPECT_EQ(Page("Top").m_Deletes, 1) << "the page left lets go of what it showed";
    EXPECT_TRUE(World::Find("Catalogue")->IsActive());
    EXPECT_TRUE(World::Find("ButtonBack")->IsActive());

    // Going back takes effect within the click: the state and the history are checked with no
    // UpdateList in between.
    Window().OnClickBackButton();
    EXPECT_EQ(Window().GetState(), ListState::eShopTop);
    EXPECT_TRUE(Window().stateStack().empty());
    EXPECT_EQ(Window().GetAnswerState(), eAnswerState::eNone);

    // The history is empty by now, so the same button has no page to return to and raises eBack
    // for whoever owns the window.
    Window().OnClickBackButton();
    EXPECT_EQ(Window().GetAnswerState(), eAnswerState::eBack);
    EXPECT_EQ(Window().GetAnswerState(), eAnswerState::eNone) << "an answer is read once";
    EXPECT_EQ(Window().GetWindowState(), eWindowState::eOpen) << "the window never closes itself";
}

// Each page numbers its answers in its own way; the window turns them into a page, an answer at once, or an answer
// behind the load animation.
TEST_F(Hub, EachPageAnswerLeadsWhereThatPageNumbersIt) {
    // One case: the page that answers, the state it is opened in and the number it gives, then the
    // state and the answer expected from the window. Checking both shows that an answer for the
    // owner leaves the page where it is.
    struct Row {
        const char* page;
        ListState state;
        int answer;
        ListState stateAfter;
        eAnswerState answerAfter;
    };
    // The same number means different things by page: 5 from Allies moves to eRankingTop without
    // an answer, while 5 from Ranking in eRankingList stays and raises eCommanderDetail. Numbers
    // that raise nothing, such as 12 on the shop top, are listed too.
    const Row rows[] = {
        {"Top", ListState::eShopTop, 25, ListState::eShopTop, eAnswerState::eKomeZeniTrade},
        {"Top", ListState::eShopTop, 24, ListState::eShopTop, eAnswerState::eRyoExchange},
        {"Top", ListState::eShopTop, 12, ListState::eShopTop, eAnswerState::eNone},
        {"Top", ListState::eBattleTop, 15, ListState::eBattleTop, eAnswerState::eCardEnpower},
        {"Top", ListState::eBattleTop, 20, ListState::eBattleTop, eAnswerState::eGearSale},
        {"Top", ListState::eBattleTop, 10, ListState::eBattleTop, eAnswerState::eGacha},
        {"Allies", ListState::eFriendTop, 8, ListState::eFriendTop, eAnswerState::eVisitFriend},
        {"Allies", ListState::eFriendTop, 5, ListState::eRankingTop, eAnswerState::eNone},
        {"Table", ListState::eFriendMailReceive, 1, ListState::eFriendMailReceive, eAnswerState::eMailReceive},
        {"Table", ListState::eFriendMailReceive, 4, ListState::eFriendMailReceive, eAnswerState::eCommanderDetail},
        {"Table", ListState::eFriendMailReceive, 6, ListState::eFriendMailReceive, eAnswerState::eVisitFriend},
        {"Table", ListState::eFriendMailReceive, 2, ListState::eFriendMailReceive, eAnswerState::eNone},
        {"Ranking", ListState::eRankingList, 4, ListState::eRankingList, eAnswerState::eVisitOtherTown},
        {"Ranking", ListState::eRankingList, 5, ListState::eRankingList, eAnswerState::eCommanderDetail},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.page << " answers " << row.answer);
        // All rows share one window. Setup puts it on the row's own state, whatever page the row
        // before ended on, such as eRankingTop.
        OpenOn(row.state);
        Answer(row.page, row.answer);
        EXPECT_EQ(Window().GetState(), row.stateAfter);
        // This read also uses the answer up, so the next row begins with eNone.
        EXPECT_EQ(Window().GetAnswerState(), row.answerAfter);
    }
}

TEST_F(Hub, APageThatOverridesNoHookAnswersNothingMayBeLeftAndNeverAllowsTheTitle) {
    OpenOn(ListState::eLordTop);
    const auto plain = World::Find("Plain")->GetComponent<CastleMenuListController>();
    EXPECT_TRUE(plain->Object()->IsActive());
    for (int i = 0; i < 3; ++i) Window().UpdateList();
    // The base controller answers 0, not -1. On the shop top 0 would open the meal list, so the
    // unchanged state below shows that the window does not read answers in eLordTop.
    EXPECT_EQ(plain->GetAnswer(), 0);
    EXPECT_EQ(Window().GetState(), ListState::eLordTop) << "a state whose answers the window does not read stays put";
    EXPECT_FALSE(Window().IsReturnTitleEnable());
    // The base IsClosable lets the page be left, so the close button gets through and raises
    // eBack.
    Window().OnClickCloseButton();
    EXPECT_EQ(Window().GetAnswerState(), eAnswerState::eBack);
    plain->Delete();
    // Delete lets go of the page's content but keeps the state it was last set up with.
    EXPECT_EQ(plain->GetStateMem(), ListState::eLordTop);
}

TEST_F(Hub, AnAnswerRaisedWhileTheWindowOpensIsKeptUntilItIsOpen) {
    Window().Setup(ListState::eShopTop);
    Window().Open();
    Frames(3);
    // Guards the premise: three frames must not be enough to finish opening, or the test would
    // prove nothing about a window that is still opening.
    ASSERT_NE(Window().GetWindowState(), eWindowState::eOpen);
    Window().OnClickCloseButton();
    // Reading early yields eNone and does not use up the pending eBack, which the last check still
    // finds.
    EXPECT_EQ(Window().GetAnswerState(), eAnswerState::eNone);
    for (int i = 0; i < 30 && Window().GetWindowState() != eWindowState::eOpen; ++i) Frames();
    EXPECT_EQ(Window().GetAnswerState(), eAnswerState::eBack);
}

// The hub runs its page only while the window is open: a touch that a page took as the window closed would open a
// window of the page's own that nothing ever answers, under a dim that stays over the town.
TEST_F(Hub, WhileTheWindowClosesNothingInItTakesATouch) {
    OpenOn(ListState::eShopTop);
    const Ref<SceneObject> close = World::Find("ButtonClose");
    // Asks the camera what lies under the middle of the button's touch area, so the result covers
    // whatever blocks the touch and not just the button's own state.
    const auto touched = [&] { return UICamera::HitTest(UICamera::TouchRect(close)->Center()); };
    // Establishes that the button can be hit while the window is open; otherwise the later
    // EXPECT_NE could pass for an unrelated reason.
    ASSERT_EQ(touched(), close);
    Window().Close();
    Frames();
    ASSERT_EQ(Window().GetWindowState(), eWindowState::eClosing);
    EXPECT_NE(touched(), close);
    // Lets the closing run to its end before the window is opened again, so the last check covers
    // a full close and reopen.
    for (int i = 0; i < 30 && Window().GetWindowState() != eWindowState::eClose; ++i) Frames();
    OpenOn(ListState::eShopTop);
    EXPECT_EQ(touched(), close) << "the open window takes touches again";
}

TEST_F(Hub, APageThatMayNotBeLeftKeepsTheLordOnIt) {
    OpenOn(ListState::eShopTop);
    Page("Top").m_bClosable = false;
    Window().OnClickCloseButton();
    // With an empty history this button would raise eBack just as the close button does, so a
    // single eNone below covers both.
    Window().OnClickBackButton();
    EXPECT_EQ(Window().GetAnswerState(), eAnswerState::eNone);
}

TEST_F(Hub, ATabPressTellsThePageAlsoWhenTheTabDidNotChange) {
    OpenOn(ListState::eShopTop);
    // A bare object with nothing but a name is enough as the sender: the window picks the tab by
    // that name.
    const auto yellow = SceneObject::Create("Yellow");
    Window().Object()->SendMessage("OnClickTab", yellow);
    Window().Object()->SendMessage("OnClickTab", yellow);
    EXPECT_EQ(Window().GetTabState(), CastleList::eTabState::eYellow);
    // The second press names the tab that is already chosen, yet the page is told again, making
    // two calls.
    EXPECT_EQ(Page("Top").m_TabChanges, 2);
}

TEST_F(Hub, TheConsecutiveRankingEntryShowsTheRankingTopWithItsBackButton) {
    // Setup alone is enough here; the window is not opened. It turns the consecutive entry into
    // the plain eRankingTop and remembers the origin in a flag.
    Window().Setup(ListState::eConsecutiveRankingTop);
    EXPECT_EQ(Window().GetState(), ListState::eRankingTop);
    EXPECT_TRUE(Window().fromConsecutiveList());
    EXPECT_TRUE(World::Find("ButtonBack")->IsActive()) << "even with a new, empty history";
    Window().Setup(ListState::eRankingList);
    EXPECT_TRUE(Window().fromConsecutiveList()) << "the ranking list keeps where the top came from";
    // Setting up a state outside the ranking pages drops the flag, so a later visit does not
    // inherit it.
    Window().Setup(ListState::eShopTop);
    EXPECT_FALSE(Window().fromConsecutiveList());
}

// On the present box the two tabs stand below the currency bar: they used to cover the foot of the rice gauge and of
// the gem count.
TEST_F(Hub, ThePresentBoxsTabsLeaveTheCurrencyBarClear) {
    OpenOn(ListState::ePresentTop);
    Frames(2);
    for (const char* tab : {"TabObject/Yellow", "TabObject/Pink"}) {
        const Rect plate = World::Find(tab)->FindRecursive("Background")->GetComponent<Sprite>()->ScreenRect();
        for (const char* store :
             {"ShopEstate/Money/Gauge/Frame", "ShopEstate/Meal/Gauge/Frame", "ShopEstate/Ryou/Amount/Background"}) {
            const Rect gauge = World::Find(store)->GetComponent<Sprite>()->ScreenRect();
            // Two rectangles are apart when one lies wholly to one side of the other on either
            // axis. Touching edges count as apart: a plate from x 0 with width 100 is clear of a
            // gauge that begins at 100.
            const bool apart = plate.x + plate.width <= gauge.x || gauge.x + gauge.width <= plate.x ||
                               plate.y + plate.height <= gauge.y || gauge.y + gauge.height <= plate.y;
            EXPECT_TRUE(apart) << tab << " covers " << store;
        }
    }
}

TEST_F(Hub, InAWaitStateBackCloseAndTabsWaitForThePageToArrive) {
    OpenOn(ListState::eShopMeal);
    // A locked building leads to the players who own it; the window waits for their list.
    const auto row = BuildingParam::First([](const BuildingRow& r) { return r.m_OpenLordLv > 5; });
    ASSERT_TRUE(row);
    const int locked = row->m_ID;
    // In the meal list the page's answer is a building's ID and not a small command number.
    Answer("Catalogue", locked);
    ASSERT_EQ(Window().GetState(), ListState::eWaitFriendSearchBySpeciality);
    EXPECT_EQ(Window().GetSelectedBuildingID(), locked);
    // The history holds the page that was left, not the wait state, so a failed wait has a page to
    // return to.
    EXPECT_THAT(Window().stateStack(), testing::ElementsAre(ListState::eShopMeal));

    Window().OnClickBackButton();
    Window().OnClickCloseButton();
    // Yellow is the tab in force, so a press on Pink would show as a change if the wait state let
    // it through.
    Window().Object()->SendMessage("OnClickTab", SceneObject::Create("Pink"));
    EXPECT_EQ(Window().GetState(), ListState::eWaitFriendSearchBySpeciality);
    EXPECT_EQ(Window().GetAnswerState(), eAnswerState::eNone);
    EXPECT_EQ(Window().GetTabState(), CastleList::eTabState::eYellow);
    // The list request is still in the static queue, where it would otherwise outlast this test.
    GameServer::ClearAllRequest();
}

TEST_F(Hub, AHelperUsedAgainIsReplacedInPlaceAndTheThirtyThirdPushesOutTheOldest) {
    const DateTime now = DateTime(2026, 12, 28, 12, 0, 0);
    // The return value tells a new entry (true) from a replaced one (false), which is why the
    // second call for user 1 expects false and the size stays 1.
    EXPECT_TRUE(Window().AddBattleHelperList({.userID = 1, .useTime = now - TimeSpan(0, 59, 0)}));
    EXPECT_FALSE(Window().IsUsableHelper(1, now)) << "59 minutes ago";
    EXPECT_FALSE(Window().AddBattleHelperList({.userID = 1, .useTime = now - TimeSpan(1, 0, 0)}));
    // The limit is inclusive: at 59 minutes the helper is still resting, at exactly 60 he can be
    // used again.
    EXPECT_TRUE(Window().IsUsableHelper(1, now)) << "60 minutes ago";
    ASSERT_EQ(Window().battleHelperList().size(), 1u);

    // IDs 2 to 33 are 32 new helpers on top of user 1, so the last one makes 33. The list keeps 32
    // and drops from the front, which leaves user 2 there.
    for (int id = 2; id <= 33; ++id) Window().AddBattleHelperList({.userID = id, .useTime = now});
    EXPECT_EQ(Window().battleHelperList().size(), 32u);
    EXPECT_EQ(Window().battleHelperList().front().userID, 2);
    EXPECT_TRUE(Window().IsUsableHelper(77, now)) << "an ally never used";
}

/// The hub against a server whose replies the test gives.
struct HubRequests : Hub {
    // The server is a member and so is already running when this body asks for its port.
    HubRequests() { Settings::UseLocalServer(m_server.Port()); }
    ~HubRequests() override {
        // This body runs before the members are destroyed and before the base clears the world, so
        // the queue is emptied while the server and the window still exist.
        GameServer::ClearAllRequest();
        Settings::Reset();
    }

    /// Frames of the window and the queue until no request is left.
    void Settle() {
        // Each round finishes the transfers, lets the queue hand out the replies and then lets the
        // window react. The order matters, as a reaction may send a further request, which the
        // next round picks up.
        for (int frame = 0; frame < 30; ++frame) {
            Http::WaitUntilIdle(std::chrono::seconds(30));
            GameServer::Update(m_player);
            Window().UpdateList();
        }
    }

    // The queue shows its messages through this object, which counts the windows it was asked for.
    QueuePlayer m_player;
    ReplyServer m_server;
};

TEST_F(HubRequests, ARefusedMailListReturnsToThePageLeftAndKeepsTheUnreadCount) {
    constexpr int kMailReceive = 3;
    GlobalData::GetInstance().mailUnReadNum = 4;
    OpenOn(ListState::eFriendTop);
    // The refused reply carries mailCount 0 on purpose: if the window took it over, the unread
    // count would drop from 4 to 0 and the check below would fail.
    m_server.ReplyToAll(R"({"resultCode":205,"mails":[],"mailCount":0})");
    Answer("Allies", kMailReceive);
    ASSERT_EQ(Window().GetState(), ListState::eWaitFriendGetMailList);
    Settle();
    EXPECT_EQ(m_player.windows, 1) << "the queue tells of the refusal";
    EXPECT_EQ(Window().GetState(), ListState::eFriendTop);
    EXPECT_TRUE(World::Find("Allies")->IsActive());
    EXPECT_TRUE(Window().stateStack().empty());
    EXPECT_EQ(GlobalData::GetInstance().mailUnReadNum, 4) << "a refused reply carries no count";

    // The same route with an accepted reply goes on to the mail page and takes the count of 9, so
    // the first half did not pass merely because counts are ignored.
    m_server.ReplyToAll(R"({"resultCode":0,"mails":[],"mailCount":9})");
    Answer("Allies", kMailReceive);
    Settle();
    EXPECT_EQ(Window().GetState(), ListState::eFriendMailReceive);
    EXPECT_TRUE(World::Find("Table")->IsActive());
    EXPECT_EQ(GlobalData::GetInstance().mailUnReadNum, 9);
}

TEST_F(HubRequests, AReloadAroundTheOwnRankAsksForFiveRowsFromThreeAbove) {
    constexpr int kLikeRanking = 1, kGetTopRanking = 2, kGetOwnRanking = 3;
    OpenOn(ListState::eRankingTop);
    m_server.ReplyToAll(R"({"resultCode":0,"rankings":[],"rank":10,"like":5})");
    Answer("Ranking", kLikeRanking);
    Settle();
    ASSERT_EQ(Window().GetState(), ListState::eRankingList);
    EXPECT_THAT(m_server.LastRequest(),
                testing::AllOf(testing::HasSubstr("get_daily_like_ranking"), testing::HasSubstr("offset=0"),
                               testing::HasSubstr("limit=100")));
    // The offset comes from the rank in the last reply: 10 - 3 = 7.
    Answer("Ranking", kGetOwnRanking);
    Settle();
    EXPECT_THAT(m_server.LastRequest(), testing::AllOf(testing::HasSubstr("offset=7"), testing::HasSubstr("limit=5")));

    m_server.ReplyToAll(R"({"resultCode":0,"rankings":[],"rank":2,"like":5})");
    // Rank 2 has to arrive in a reply before it can shape a request, so the top list is reloaded
    // first. The own-rank request then works out 2 - 3 = -1, which is raised to 0.
    Answer("Ranking", kGetTopRanking);
    Settle();
    Answer("Ranking", kGetOwnRanking);
    Settle();
    EXPECT_THAT(m_server.LastRequest(), testing::HasSubstr("offset=0")) << "never above the first row";
    EXPECT_EQ(Window().GetState(), ListState::eRankingList);
    EXPECT_EQ(Window().GetOwnRanking().rank, 2);
}

/// The mission pages in the hub as the town lays them out.
struct MissionHub : Hub {
    MissionHub() {
        // The base constructor has already loaded its own scene with a hub window. It is cleared
        // so that the names looked up below lead to the mission scene.
        World::Clear();
        Scenes::LoadText("MissionHub", AssetServicesXml() + R"(
            <Camera name="Camera" layers="17" depth="4" script="UICamera"/>
            <UIRoot name="Screen" layer="17"><CastleListWindow><MissionPages/></CastleListWindow></UIRoot>
            <MissionWindows/>)");
        Frames(2);
    }
};

TEST_F(MissionHub, TheBadgesOfTheFirstTwoTabsSitOnTheirTopRightCornersInFrontOfThem) {
    OpenOn(ListState::eQuestTop);
    for (const char* tab : {"Yellow", "Pink"}) {
        const Ref<SceneObject> badge = World::Find(fmt::format("Badge{}", tab));
        // Switches the badge on by hand, so its sprites can be measured whether or not there is
        // anything to report.
        badge->SetActive(true);
        Frames();
        const Ref<Sprite> plate = World::Find(fmt::format("Tab3Object/{}/Background", tab))->GetComponent<Sprite>();
        const Ref<Sprite> mark = badge->FindRecursive("Background")->GetComponent<Sprite>();
        const Rect under = plate->ScreenRect();
        const Vector2 middle = mark->ScreenRect().Center();
        // Screen y grows upwards, so x + width and y + height give the top right corner. For a tab
        // from x 100 with width 80, the badge's middle may lie from 164 to 196.
        EXPECT_NEAR(middle.x, under.x + under.width, 16) << tab;
        EXPECT_NEAR(middle.y, under.y + under.height, 16) << tab << ": on the tab's top edge";
        EXPECT_GT(mark->Depth(), plate->Depth()) << tab;
        // The label may share the mark's depth but must not fall behind it, or the number would be
        // covered.
        EXPECT_GE(badge->FindRecursive("Label")->GetComponent<Label>()->Depth(), mark->Depth()) << tab;
    }
}

TEST(HubRankings, TheOwnValueIsShownAsTheKindWants) {
    RDHRankingGet_Daily_Movement_Ranking movement;
    movement.rank = 4;
    movement.movement = 12345;
    // Kind 3 shows the movement in thousands and drops the rest: 12345 becomes 12.
    EXPECT_EQ(CastleListManager::OwnRankingOf(movement, 3).value, 12);
    RDHRankingGet_Consecutive_Battle_Turn_Ranking series;
    series.rank = 3;
    // The rank of 3 is not enough for kind 7: with the turn count left at its default the lord
    // counts as unranked. Once turn is 18, the same rank comes through.
    EXPECT_EQ(CastleListManager::OwnRankingOf(series, 7).rank, CastleListManager::kUnranked);
    series.turn = 18;
    EXPECT_EQ(CastleListManager::OwnRankingOf(series, 7).rank, 3);
}

}  // namespace
}  // namespace tw

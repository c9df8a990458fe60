/*
 * Plays the battle result window through whole scenes of a player's use and checks its labels,
 * buttons and gauges along with the lord's stored purse and cards. A test builds a battle result
 * by hand, gives it to the window, opens it, and moves on by touches, forced state changes or
 * passing frames. The fixture puts the global entry info, settings and purse into a known state
 * first, because the window reads these besides the result itself. Whatever needs the server goes
 * through the fixture's Run, which delivers canned replies between frames, so a reply has to be
 * set before the touch that sends its request.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/World.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/result/BattleResultMiniWindow.h"
#include "game/battle/hud/result/BattleResultWindow.h"
#include "game/battle/hud/result/DropUnitIcon.h"
#include "game/battle/hud/result/ResultRankList.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/CardManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/friends/FriendTableBalloonController.h"
#include "game/master/LevelParam.h"
#include "game/net/GameServer.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/Overlays.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "support/FreshLord.h"
#include "support/QueuePlayer.h"
#include "support/ReplyServer.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using eDispState = BattleResultWindow::eDispState;
using eWindowState = CommonWindowController::eWindowState;
using eIcon = DropUnitIcon::eState;

// The commander/getlist reply of the unknown-card test spells this same number out in its JSON, so
// the two have to change together.
constexpr int kHojo = 36000;

/// Takes the battle screen's buttons on the window, which the window leaves to the screen.
class ResultScreenButtons : public Component {
    COMPONENT(ResultScreenButtons, Component);

public:
    // Empty bodies are enough here, since the tests look at the window and not at what the battle
    // screen does on these touches.
    void OnClickRetry() {}
    void OnClickRevive() {}
    void OnClickReplay() {}
    void OnClickResultUpdate() {}
};

// Gives the live global store by reference: what a test writes here is what the window reads, and
// a later read shows what a sale or a continue has booked.
PlayerDataManager& Player() {
    return UserDataManager::Instance().GetPlayerDataManager();
}

CardManager& Cards() {
    return UserDataManager::Instance().GetCardManager();
}

/// The result window over the shared overlays, after a battle against the computer, against a server whose replies
/// the test gives by path.
struct ResultWindowTest : testing::Test, Overlays {
    ResultWindowTest()
        : Overlays(R"(<ResultScreenButtons name="BattleMaster"><BattleResultWindow/></ResultScreenButtons>)") {
        // The same 7 is the playerId of the lord's unit in the badge tests and the id in the
        // player/get reply. With another number here those would belong to somebody else.
        LocalSaveDataManager::GetSystemData().playerID = 7;
        Settings::UseLocalServer(m_server.Port());
        BattleEntryInfo::SwitchNormal();
        BattleEntryInfo::Clear(false, false);
        BattleEntryInfo::current()->vsCPU = true;
        // Tests write through this object (rb_id, type, consecutive_battle_id), so each fixture
        // makes a new one and no raid or series carries over into the next test.
        BattleEntryInfo::current()->regulation = std::make_shared<RDHTypes::BattleRegulation>();
        BattleEntryInfo::current()->regulation->name = "村はずれの見張り";
        // The sale tests reckon from this amount: a sale worth 200 ends at 1200, and a failed one
        // has to leave exactly 1000.
        Player().kome = 1000;
        Player().battlePoint = 5;
    }
    ~ResultWindowTest() override {
        // Some tests run the clock at 30 times its speed. The scale is global, so it is put back
        // here, or the next test's animations would race through their waits.
        Time::SetScale(1);
        GameServer::ClearAllRequest();
        BattleEntryInfo::Clear(false, false);
        World::Clear();
    }

    static BattleResultWindow& Window() { return *BattleResultWindow::Instance; }

    /// A result that ends the battle so, with nothing else in it.
    static RDHBattleGetresult Ended(GameServer::eBattleResult outcome) {
        RDHBattleGetresult result;
        result.result = outcome;
        return result;
    }
    /// Shows the result and plays the window open. Returns whether it opened.
    [[nodiscard]] bool Opened(const RDHBattleGetresult& result) {
        // The result goes in first, so that the window opens on finished content. The opposite
        // order is a case of its own, tested further down with a result set on a window that
        // already stands open.
        Window().SetResult(result);
        Window().Open();
        return WaitFor(Window(), eWindowState::eOpen);
    }

    /// A won battle that brought two commanders, now owned, with their icons marked for sale.
    void WinTwoCardsAndMarkThem() {
        // Leaves the window open on the description with cards 11 and 12 both marked, which is
        // where the sale tests and the details test begin. It returns void because gtest's ASSERT
        // macros need a function without a return value.
        RDHBattleGetresult result = Ended(GameServer::eBattleResult::Win);
        for (const int id : {11, 12}) {
            // The card goes to two places: into the result, which gives the window its icon, and
            // into the card manager, which makes it owned. The sale tests check both, the icon's
            // state and the manager's entry.
            result.dropCommanders.push_back({.manageId = id, .cardId = kHojo, .level = 1});
            Cards().Add(std::make_shared<CardData>(result.dropCommanders.back()));
        }
        ASSERT_TRUE(Opened(result));
        // Goes straight to the description instead of waiting for a touch, because that is the
        // state in which a click on an icon marks it for sale.
        Window().ChangeState(eDispState::eDesc);
        for (int i = 0; i < 2; ++i) Window().OnClickDropUnitIcon(Window().m_GetCardList[i]->Object());
        ASSERT_EQ(Icon(0).state(), eIcon::SellSelect);
    }
    static DropUnitIcon& Icon(int i) { return *Window().m_GetCardList[i]; }

    // The reply to commander/sell must be set before this is called, as the request goes out and
    // is answered within Run. The wait for the question to open comes before the tap, which needs
    // the button in its final place.
    void SellAndAnswerYes() {
        Window().OnClickSell();
        ASSERT_TRUE(WaitFor(*ConfirmWindow::Instance, eWindowState::eOpen));
        Tap(Centre(ConfirmWindow::Instance->Object()->FindRecursive("ButtonYes")));
        Run();
    }

    // Lets requests and animations advance together. Each round waits for the network to fall
    // idle, hands the answers over in GameServer::Update and then plays frames, so the outcome
    // does not hang on how fast the replies arrive. A request sent in answer to a reply is picked
    // up by a later round, which is how the unknown-card sale gets through its three requests in
    // one call.
    void Run(int frames = 40) {
        for (int frame = 0; frame < frames; ++frame) {
            Http::WaitUntilIdle(std::chrono::seconds(30));
            GameServer::Update(m_player);
            Frames();
        }
    }

    FreshLord m_lord;
    QueuePlayer m_player;
    // As a member it exists before the constructor's body asks for its port, and it is destroyed
    // after the destructor's body has dropped the outstanding requests.
    ReplyServer m_server;
};

// The ranking's refused proposal shows its message over the result; the battle's own result step waits on the same
// window and may close it first. Either way the list takes touches again afterwards, and the dimmer that the result
// window had put aside stays aside instead of coming back over the result.
TEST_F(ResultWindowTest, AWatchersSmallWindowRowsItsButtonsByWhatTheBattleAllows) {
    BattleResultMiniWindow& mini = *BattleResultMiniWindow::Instance;
    // Lists the x of the buttons that are shown, in the fixed order update, replay, next, so a
    // hidden button shortens the list. The expected places lie 150 apart and centred on 0: three
    // buttons take -150, 0 and 150, two take -75 and 75, and a single one stands at 0.
    const auto row = [&] {
        std::vector<float> xs;
        for (const Ref<Button>& button : {mini.m_buttonUpdate, mini.m_buttonReplay, mini.m_buttonNext}) {
            if (button->Object()->IsActive()) xs.push_back(button->Object()->LocalPosition().x);
        }
        return xs;
    };
    mini.ArrangeButtons(true, true);
    EXPECT_EQ(row(), (std::vector<float>{-150, 0, 150})) << "a running battle: update, replay, next";
    mini.ArrangeButtons(true, false);
    EXPECT_EQ(row(), (std::vector<float>{-75, 75})) << "an ended battle: replay, next";
    mini.ArrangeButtons(false, false);
    EXPECT_EQ(row(), (std::vector<float>{0}));
}

TEST_F(ResultWindowTest, ARefusedProposalFromTheRankingGivesTheListBackWhoeverClosesItsMessage) {
    using eList = ResultRankListController::eState;
    using eDimmer = CommonBlackBoardController::eState;
    CommonBlackBoardController& dimmer = *CommonBlackBoardController::Instance;
    m_server.Reply("friend/propose", R"({"resultCode":501})");
    ASSERT_TRUE(Opened(RDHBattleGetresult{}));
    Window().ChangeState(eDispState::ePersonal);
    ResultRankListController& list = *Window().m_RankListController;
    // User 20 is not the player, who is 7, so the row stands for another lord to whom a friend
    // proposal can go.
    list.SetRankDataArray({{.userID = 20, .name = "本多忠勝", .level = 35, .score = 900, .rank = 1}});
    list.AfterSetup();
    // Shows the dimmer fully and then hides it at once, to reach the put-aside state that has to
    // survive both passes below.
    dimmer.Disp(clsCommonDefine::UiHeightGame);
    Run(30);
    dimmer.HideImidiate();
    // The first pass closes the message by its own button, the second by a direct Close, as
    // another step of the battle would do it. The second pass also shows that the list takes a
    // touch again after the first.
    for (const bool closedByTheResult : {false, true}) {
        list.OnClickButton(list.m_ButtonArray[0]->Object());
        Run(20);
        Tap(Centre(list.m_Balloon->Object()->FindRecursive("Button1")));
        Run(20);
        ASSERT_EQ(list.state(), eList::eErrorFriend) << closedByTheResult;
        ASSERT_TRUE(ErrorWindow::Instance->isOpen());
        if (closedByTheResult) {
            ErrorWindow::Instance->Close();
        } else {
            Tap(Centre(ErrorWindow::Instance->Object()->FindRecursive("ButtonOk")));
        }
        Run(30);
        EXPECT_EQ(list.state(), eList::eMain) << closedByTheResult;
        EXPECT_FALSE(list.m_TouchBlocker->IsActive()) << closedByTheResult;
        EXPECT_FALSE(ErrorWindow::Instance->isOpen()) << closedByTheResult;
        EXPECT_EQ(dimmer.GetState(), eDimmer::eForceHide) << closedByTheResult;
    }
}

TEST_F(ResultWindowTest, ASaleBooksTheServersRiceAndTheSavedCollectionLacksTheSoldCards) {
    WinTwoCardsAndMarkThem();
    // Gain and total agree with the starting purse: 1000 + 200 = 1200.
    m_server.Reply("commander/sell",
                   R"({"resultCode":0,"food":200,"foodTotal":1200,"battlePoint":0,"battlePointTotal":5})");
    SellAndAnswerYes();
    EXPECT_EQ(Player().kome, 1200);
    EXPECT_EQ(Icon(0).state(), eIcon::Selled);
    EXPECT_EQ(Icon(1).state(), eIcon::Selled);
    EXPECT_EQ(Window().dispState(), eDispState::eDesc);
    // The save was written once the cards had gone: reading it back brings none of them back.
    Cards().Clear();
    ASSERT_TRUE(LocalSaveDataManager::Instance().Load(0));
    EXPECT_FALSE(Cards().GetCardDataByManageId(11));
    EXPECT_FALSE(Cards().GetCardDataByManageId(12));
}

TEST_F(ResultWindowTest, AnUnknownCardCreditsNothingAndTakesTheServersWordOnCardsAndRice) {
    WinTwoCardsAndMarkThem();
    // This code makes the window ask for the player and the card list again, hence the two further
    // replies. The 1100 in them is neither the old 1000 nor the 1200 of the successful sale, so
    // the check on the rice can tell whose number was booked.
    m_server.Reply("commander/sell", R"({"resultCode":401})");
    // The server sold the first card after all and holds the rice of it; the second is still owned.
    m_server.Reply("player/get", R"({"resultCode":0,"player":{"id":7,"food":1100,"battlePoint":5}})");
    m_server.Reply("commander/getlist", R"({"resultCode":0,"commanders":[{"manageId":12,"cardId":36000,"level":1}]})");
    SellAndAnswerYes();
    EXPECT_EQ(Window().dispState(), eDispState::eErrorNotExistCardofCommanderSale);
    EXPECT_EQ(Player().kome, 1100) << "the rice is the server's, not a local credit on top";
    EXPECT_EQ(Icon(0).state(), eIcon::Selled);
    // Card 12 is still in the server's list, so its icon keeps the mark it had, while the icon of
    // the missing card 11 turns to sold.
    EXPECT_EQ(Icon(1).state(), eIcon::SellSelect);
    EXPECT_FALSE(Cards().GetCardDataByManageId(11));
    EXPECT_TRUE(Cards().GetCardDataByManageId(12));
    // Once the message is dismissed the player is back on the description and may sell the other card.
    Tap(Centre(ErrorWindow::Instance->Object()->FindRecursive("ButtonOk")));
    Run(30);
    EXPECT_EQ(Window().dispState(), eDispState::eDesc);
    EXPECT_TRUE(Window().m_buttonSell->IsAvailable());
}

TEST_F(ResultWindowTest, AFailedSaleChangesNothingAndAsksToTryAgain) {
    WinTwoCardsAndMarkThem();
    m_server.Reply("commander/sell", R"({"resultCode":500})");
    SellAndAnswerYes();
    EXPECT_EQ(Window().dispState(), eDispState::eErrorCommanderSale);
    // The question is open again, now as the offer to retry, so the tap on its yes further down
    // needs no second touch on the sell button.
    EXPECT_TRUE(ConfirmWindow::Instance->isOpen());
    EXPECT_EQ(Player().kome, 1000);
    EXPECT_EQ(Icon(0).state(), eIcon::SellSelect);
    EXPECT_TRUE(Cards().GetCardDataByManageId(11));
    // Yes sends the same sale again.
    m_server.Reply("commander/sell",
                   R"({"resultCode":0,"food":200,"foodTotal":1200,"battlePoint":0,"battlePointTotal":5})");
    Tap(Centre(ConfirmWindow::Instance->Object()->FindRecursive("ButtonYes")));
    Run();
    EXPECT_EQ(Player().kome, 1200);
    EXPECT_EQ(Icon(1).state(), eIcon::Selled);
}

TEST_F(ResultWindowTest, TheRewardRowsOfASeriesStandClearBelowItsTabs) {
    // A series id other than 0 makes the battle part of a series, and the window then shows the
    // tabs that this test measures against.
    BattleEntryInfo::current()->regulation->consecutive_battle_id = 1;
    ASSERT_TRUE(Opened(Ended(GameServer::eBattleResult::Win)));
    Window().ChangeState(eDispState::eDesc);
    Frames(30);
    // Starts at the largest float so that the first visible tab replaces it. If it is still there
    // after the loop, no tab was shown, and the assertion below stops the test before it compares
    // rows with a meaningless edge.
    float tabsBottom = std::numeric_limits<float>::max();
    for (const Ref<Sprite>& tab : Window().m_TabSprite) {
        if (tab->Object()->IsActiveInTree()) tabsBottom = std::min(tabsBottom, tab->ScreenRect().y);
    }
    ASSERT_LT(tabsBottom, std::numeric_limits<float>::max()) << "no tab is shown";
    int rows = 0;
    for (const Ref<SceneObject>& row : Window().m_objBattleReward) {
        if (!row->IsActiveInTree()) continue;
        ++rows;
        for (const Ref<Widget>& part : row->GetComponentsInChildren<Widget>()) {
            const Rect rect = part->ScreenRect();
            // Here y grows upwards, so y is a rectangle's lower edge and y + height its upper one.
            // With the tabs' lower edge at 300, a part at y 260 passes with a height of 30 (290)
            // and fails with one of 50 (310).
            EXPECT_LE(rect.y + rect.height, tabsBottom) << row->Name() << "/" << part->Object()->Name();
        }
    }
    // Hidden rows are skipped above, so without this count the test would also pass with no row on
    // show.
    EXPECT_GE(rows, 3);
}

TEST_F(ResultWindowTest, OnlyTheChosenTabsDarkCaptionGoesWithoutTheOutlineThatBlursIt) {
    BattleEntryInfo::current()->regulation->consecutive_battle_id = 1;
    ASSERT_TRUE(Opened(Ended(GameServer::eBattleResult::Win)));
    // A series shows its own two tabs: its spoils and its record.
    for (const eDispState state : {eDispState::eRecord, eDispState::eDesc}) {
        Window().ChangeState(state);
        Frames(2);
        int chosen = 0;
        for (const Ref<Label>& caption : Window().m_TabLabels) {
            if (!caption->Object()->IsActiveInTree()) continue;
            // The chosen tab is told by its colour alone: a red channel below one half counts as
            // dark. The same flag then decides which effect the caption must have.
            const bool dark = caption->GetColor().r < 0.5f;
            chosen += dark;
            EXPECT_EQ(caption->Effect(), dark ? LabelEffect::None : LabelEffect::Outline) << caption->Text();
        }
        // Without this a window that darkened no caption, and outlined them all, would pass the
        // checks in the loop.
        EXPECT_EQ(chosen, 1);
    }
}

TEST_F(ResultWindowTest, TheBannerNameAndNextButtonFollowTheOutcome) {
    struct Case {
        GameServer::eBattleResult result;
        GameServer::eBattleResultReason reason;
        int next;
        const char* banner;
        float badge;
        const char* button;
    };
    using enum GameServer::eBattleResult;
    // The two draws differ only in their reason, and that alone changes the banner. The lost
    // battle has a next battle as well, id 5, yet its button still leads back to the town; only
    // the won one goes on.
    const Case cases[] = {
        {Win, GameServer::eBattleResultReason::Destroy, 5, "UI_battle_result_00", 110, "次へ"},
        {Lose, GameServer::eBattleResultReason::Destroy, 5, "UI_battle_result_01", 110, "城下町へ戻る"},
        {Draw, GameServer::eBattleResultReason::Timeup, 0, "UI_battle_result_02", 166, "城下町へ戻る"},
        {Draw, GameServer::eBattleResultReason{}, 0, "UI_battle_result_04", 166, "城下町へ戻る"},
    };
    for (const Case& c : cases) {
        // Has to be in place before SetResult, which is where the button's caption is chosen; the
        // window is never opened in this test.
        BattleEntryInfo::regulation()->next_battle_id = c.next;
        RDHBattleGetresult result;
        result.result = c.result;
        result.reason = c.reason;
        Window().SetResult(result);
        EXPECT_EQ(Window().m_spriteResult->SpriteName(), c.banner);
        EXPECT_FLOAT_EQ(Window().m_spriteCoprsR->Object()->LocalPosition().x, c.badge);
        EXPECT_EQ(Window().m_labelBtnNext->Text(), c.button);
        EXPECT_EQ(Window().m_labelTitle->Text(), "村はずれの見張り");
        // SetResult switches the button off whatever the outcome. It comes back when the gauges
        // have filled, as later tests show.
        EXPECT_FALSE(Window().m_buttonNext->IsAvailable());
    }
}

TEST_F(ResultWindowTest, TheBannersBadgesNameThePlayersSideAlsoWhereTheBattleGaveItAtRandom) {
    // The side he entered on names it; where he was sided at random (entry side 0) the side of his unit does.
    struct Case {
        int entrySide;
        GameServer::eSide unitSide;
        const char* badge;
    };
    using enum GameServer::eSide;
    // The last two rows both enter on side 0 and differ only in the side of the unit, so nothing
    // but the unit can account for their different badges.
    const Case cases[] = {{1, East, "UI_battle_army_00"},
                          {2, West, "UI_battle_army_01"},
                          {0, East, "UI_battle_army_00"},
                          {0, West, "UI_battle_army_01"}};
    for (const Case& c : cases) {
        BattleMainManager battle;
        BattleController::Instance = &battle;
        battle.CreateUnits({{.playerId = 7, .deck_id = 1, .side = c.unitSide, .x = 2, .y = 3, .hp = 100}});
        BattleEntryInfo::current()->battleEntrySide = c.entrySide;
        Window().SetResult(Ended(GameServer::eBattleResult::Lose));
        EXPECT_EQ(Window().m_spriteCoprsL->SpriteName(), c.badge) << "entered on side " << c.entrySide;
        EXPECT_EQ(Window().m_spriteCoprsR->SpriteName(), c.badge) << "entered on side " << c.entrySide;
        // The battle is a local of this round, so the global pointer is cleared before the object
        // behind it is destroyed.
        BattleController::Instance = nullptr;
    }
}

TEST_F(ResultWindowTest, AOneToOnesBadgesNameTheSideThatTheServerGaveTheLord) {
    // He entered as a lord of the East, and the server set him in the West, as one of two lords of the East must be.
    BattleEntryInfo::current()->regulation->type = BattleEntryInfo::kSingleBattleType;
    BattleEntryInfo::current()->vsCPU = false;
    BattleEntryInfo::current()->battleEntrySide = 1;
    BattleMainManager battle;
    BattleController::Instance = &battle;
    // The lord's own unit, player 7, stands in the West although he entered on side 1, the East.
    // The second unit fills the other side, so taking just any unit's side could give the wrong
    // answer.
    battle.CreateUnits({{.playerId = 7, .deck_id = 1, .side = GameServer::eSide::West, .x = 2, .y = 3, .hp = 100},
                        {.playerId = 8, .deck_id = 1, .side = GameServer::eSide::East, .x = 9, .y = 9, .hp = 100}});
    // The entry side stored above is still 1. The accessor answers 2, the West, because in this
    // type of battle the unit's side goes before the stored one.
    EXPECT_EQ(BattleEntryInfo::battleEntrySide(), 2);
    Window().SetResult(Ended(GameServer::eBattleResult::Lose));
    EXPECT_EQ(Window().m_spriteCoprsL->SpriteName(), "UI_battle_army_01");
    EXPECT_EQ(Window().m_spriteCoprsR->SpriteName(), "UI_battle_army_01");
    BattleController::Instance = nullptr;
}

TEST_F(ResultWindowTest, TheTreasureBoxsBonusEndsEvenAfterAFrameLongerThanItsMoment) {
    RDHBattleGetresult result = Ended(GameServer::eBattleResult::Win);
    result.treasureBoxId = 2;
    // With the receipt set the window goes straight to the description. The same box without it
    // waits for a touch first, as the test of the bonus cut short shows.
    result.receipt = 1;
    ASSERT_TRUE(Opened(result));
    ASSERT_EQ(Window().dispState(), eDispState::eDesc);
    EXPECT_FALSE(Window().m_buttonNext->IsAvailable());
    // A frame of a whole second passes over the 0.2 s to 0.6 s in which the bonus begins.
    Time::SetScale(30);
    Frames(4);
    EXPECT_TRUE(Window().m_buttonNext->IsAvailable());
}

// A battle fought again while its result window stood open gets its result after the window's opening: the gauges
// still fill and the player can go on, where the next button stayed off and only 再挑戦 took a touch.
TEST_F(ResultWindowTest, AResultSetWhileTheWindowStandsOpenFillsItsGaugesAndLetsThePlayerGoOn) {
    // Opens on a defeat and then receives a victory, so whatever Open would have prepared for the
    // second result has to come from SetResult.
    ASSERT_TRUE(Opened(Ended(GameServer::eBattleResult::Lose)));
    RDHBattleGetresult result = Ended(GameServer::eBattleResult::Win);
    result.rewardKome = 300;
    Window().SetResult(result);
    EXPECT_FALSE(Window().m_buttonNext->IsAvailable());
    // Stands for the player's touch that takes the window on to the description, where the gauges
    // fill.
    Window().OnClickAnyWhere();
    Time::SetScale(30);
    Frames(8);
    EXPECT_TRUE(Window().m_buttonNext->IsAvailable());
}

// The player cuts the box's bonus short with a touch, looks at another tab while the gauges still fill, and comes
// back: the touch area that the description puts up again must not stay over the next button once the gauges are full.
TEST_F(ResultWindowTest, AfterTheBonusWasCutShortTheFullGaugesLeaveTheNextButtonFree) {
    RDHBattleGetresult result = Ended(GameServer::eBattleResult::Win);
    result.treasureBoxId = 2;
    result.rewardKome = 300;
    ASSERT_TRUE(Opened(result));
    ASSERT_EQ(Window().dispState(), eDispState::eWaitToDesc);
    // The first touch ends the wait and brings the description up. The second, some frames later,
    // cuts the bonus short and frees the next button.
    Window().OnClickAnyWhere();
    ASSERT_EQ(Window().dispState(), eDispState::eDesc);
    Frames(8);  // past the bonus's start, before the gauges begin to fill
    Window().OnClickAnyWhere();
    ASSERT_TRUE(Window().m_buttonNext->IsAvailable());
    Window().ChangeState(eDispState::eRecord);
    Window().ChangeState(eDispState::eDesc);
    // Makes sure that the touch area really did come back with the description; otherwise its
    // absence after the gauges have filled would prove nothing.
    ASSERT_TRUE(Window().m_TouchAnyWhere->IsActive());
    Frames(40);
    EXPECT_FALSE(Window().m_TouchAnyWhere->IsActive());
    EXPECT_TRUE(Window().m_buttonNext->IsAvailable());
}

TEST_F(ResultWindowTest, ASiegeWithMoreBoxesThanPlacesShowsThoseThatFit) {
    RDHWtbResult result;
    result.result = GameServer::eWTBattleResult::WIN_EAST;
    // Seven has to stay above the number of box places in the window, or the test no longer covers
    // the case of too many boxes.
    const std::vector<std::string> boxes(7, "UI_main_takara_01");
    Window().SetResult(result, boxes);
    const int places = static_cast<int>(Window().m_spriteTreasureBox.size());
    // The index is that of the last box shown, counted from 0, so a full row gives places - 1, and
    // a siege without boxes gives -1 below.
    EXPECT_EQ(Window().clearBonusIndex(), places - 1);
    for (const Ref<Sprite>& box : Window().m_spriteTreasureBox) EXPECT_TRUE(box->Object()->IsActive());
    Window().SetResult(result, {});
    EXPECT_EQ(Window().clearBonusIndex(), -1);
    EXPECT_EQ(Window().dispState(), eDispState::eDesc);
}

// The coin and rice gauges fill to the share of the level's caps that the purse holds after the battle: a lord of a
// high level, whose caps are large, sees a small gain as a sliver.
TEST_F(ResultWindowTest, TheCoinAndRiceGaugesFillToWhatThePurseHoldsAfterTheBattleOfTheLevelsCaps) {
    for (const int level : {2, 60}) {
        Player().level = level;
        // Set again for each level, so both passes start from the same purse and differ only in
        // the level's caps.
        Player().zeni = 1000;
        Player().kome = 1000;
        const LevelParam::Ptr row = LevelParam::Get(level);
        ASSERT_TRUE(row);
        RDHBattleGetresult result = Ended(GameServer::eBattleResult::Win);
        result.rewardZeni = 300;
        // Rice comes from two sources that the window adds up: 100 dropped and 200 as the reward
        // make 300, so rice and coins both end at 1300.
        result.dropKome = 100;
        result.rewardKome = 200;
        ASSERT_TRUE(Opened(result));
        // Before the touch the gauge stands at the purse from before the battle, 1000 of the
        // level's cap.
        EXPECT_NEAR(Window().m_GageRyo->FillAmount(), 1000.0f / row->trade_max, 1e-4f) << level;
        Window().OnClickAnyWhere();
        ASSERT_EQ(Window().dispState(), eDispState::eDesc);
        for (int frame = 0; frame < 60; ++frame) Frames();
        EXPECT_EQ(Window().m_LabelRyoNum->Text(), "1300") << level;
        EXPECT_EQ(Window().m_LabelKomeNum->Text(), "1300") << level;
        EXPECT_NEAR(Window().m_GageRyo->FillAmount(), 1300.0f / row->trade_max, 1e-4f) << level;
        EXPECT_NEAR(Window().m_GageKome->FillAmount(), 1300.0f / row->food_max, 1e-4f) << level;
        // The window must be fully closed before the next level, since Opened would otherwise find
        // it open already and return without having played the opening.
        Window().Close();
        ASSERT_TRUE(WaitFor(Window(), eWindowState::eClose));
    }
}

TEST_F(ResultWindowTest, AFieldBattlesExperienceRaisesTheLevelOneStepAtATime) {
    BattleEntryInfo::current()->vsCPU = false;
    Player().level = 1;
    Player().exp = 0;
    const LevelParam::Ptr third = LevelParam::Get(3);
    ASSERT_TRUE(third);
    RDHBattleGetresult result = Ended(GameServer::eBattleResult::Win);
    result.lv = 3;
    // Puts the lord halfway through level 3: the experience at which the level starts plus half of
    // what it needs. The gauge must therefore end near 0.5; the tolerance leaves room for the
    // whole-number division.
    result.exp = third->exp + third->exp_next / 2;
    // He starts with no experience, so the whole of the new total is this battle's reward.
    result.rewardExp = result.exp;
    Window().SetResult(result);
    EXPECT_EQ(Window().m_LabelLVNum->Text(), "1");
    EXPECT_EQ(Window().m_LabelEXPNum->Text(), "+" + std::to_string(result.exp));
    Window().Open();
    ASSERT_TRUE(WaitFor(Window(), eWindowState::eOpen));
    Window().OnClickAnyWhere();
    ASSERT_EQ(Window().dispState(), eDispState::eDesc);
    std::vector<std::string> levels;
    for (int frame = 0; frame < 60; ++frame) {
        Frames();
        // Looks at the label after each step and notes it only when it has changed. A jump from 1
        // to 3 would leave the list without the "2" and fail the comparison.
        if (levels.empty() || levels.back() != Window().m_LabelLVNum->Text())
            levels.push_back(Window().m_LabelLVNum->Text());
    }
    EXPECT_EQ(levels, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_NEAR(Window().m_GageEXP->FillAmount(), 0.5f, 0.02f);
    EXPECT_TRUE(Window().m_buttonNext->IsAvailable());
}

TEST_F(ResultWindowTest, ARefusedContinueSaysWhyAndLeavesTheLostRaidAsItWas) {
    // The raid id makes this a raid, and the limit of 20 turns leaves some over, which together
    // let the window offer to fight on.
    BattleEntryInfo::regulation()->rb_id = 3;
    BattleEntryInfo::regulation()->turn_max = 20;
    Player().ryo = 50;
    ASSERT_TRUE(Opened(Ended(GameServer::eBattleResult::Lose)));
    EXPECT_TRUE(Window().m_buttonRevive->Object()->IsActive()) << "a lost raid with turns left may fight on";
    UseGemConfirmWindow& gems = *UseGemConfirmWindow::Instance;
    // Opens the question, waits until it stands and answers yes through the window's own handler.
    // The server's reply must be set before each call, because Run sends the request and takes the
    // answer.
    const auto answerYes = [&] {
        Window().openContinueDialog();
        Window().ChangeState(eDispState::eContinueConfirm);
        ASSERT_TRUE(WaitFor(gems, eWindowState::eOpen));
        gems.OnClickButton(gems.Object()->FindRecursive("ButtonOk"));
        Run();
    };
    m_server.Reply("local_raid/cont", R"({"resultCode":500})");
    answerYes();
    // The busy sign is gone, the reason is shown, and the player is back on the result with the buttons.
    EXPECT_EQ(Window().dispState(), eDispState::eDesc);
    EXPECT_TRUE(ErrorWindow::Instance->isOpen());
    EXPECT_TRUE(Window().m_Edit->IsActive());
    EXPECT_EQ(Player().ryo, 50);
    Tap(Centre(ErrorWindow::Instance->Object()->FindRecursive("ButtonOk")));
    Run(30);
    // A continue that goes through books the gems that the server names.
    m_server.Reply("local_raid/cont", R"({"resultCode":0,"limitedRyo":10,"unlimitedRyo":5})");
    answerYes();
    // The purse is set to what the server names, 10 + 5 = 15, and nothing is subtracted from the
    // old 50.
    EXPECT_EQ(Player().ryo, 15);
}

TEST_F(ResultWindowTest, TheCallToTouchTheScreenLeavesThePriceOfFightingOnReadable) {
    BattleEntryInfo::regulation()->rb_id = 3;
    BattleEntryInfo::regulation()->turn_max = 20;
    ASSERT_TRUE(Opened(Ended(GameServer::eBattleResult::Lose)));
    Window().ChangeState(eDispState::eWaitToDesc);
    Frames(10);
    ASSERT_TRUE(Window().m_LeadObject->IsActiveInTree());
    ASSERT_TRUE(Window().m_RyoObj->IsActiveInTree()) << "a lost raid with turns left shows what fighting on costs";
    // Measures the words themselves and not the whole lead object, since it is the text that must
    // not cover the price.
    const Rect lead = Window().m_LeadObject->GetComponentInChildren<Label>()->ScreenRect();
    for (const Ref<Widget>& part : Window().m_RyoObj->GetComponentsInChildren<Widget>()) {
        const Rect rect = part->ScreenRect();
        // Two rectangles are apart when one lies wholly to the right, left, above or below the
        // other; one such side is enough. Edges that touch count as apart: with the words from x
        // 100 to 300, a part that begins at 300 passes.
        const bool apart = rect.x >= lead.x + lead.width || lead.x >= rect.x + rect.width ||
                           rect.y >= lead.y + lead.height || lead.y >= rect.y + rect.height;
        EXPECT_TRUE(apart) << part->Object()->Name();
    }
}

TEST_F(ResultWindowTest, NextOnALostRaidAsksBeforeLeavingAndNoStaysOnTheResult) {
    BattleEntryInfo::regulation()->rb_id = 3;
    ASSERT_TRUE(Opened(Ended(GameServer::eBattleResult::Lose)));
    // Remembered instead of named, because a no has to lead back to whatever state the result was
    // in when next was pressed.
    const eDispState before = Window().dispState();
    Window().OnClickNext();
    EXPECT_EQ(Window().dispState(), eDispState::eRetreatConfirm);
    ASSERT_TRUE(WaitFor(*ConfirmWindow::Instance, eWindowState::eOpen));
    Tap(Centre(ConfirmWindow::Instance->Object()->FindRecursive("ButtonNo")));
    Run(30);
    EXPECT_EQ(Window().dispState(), before);
    EXPECT_EQ(Window().GetWindowState(), eWindowState::eOpen);
    // Asks a second time, which also shows that a no has not used the question up. The yes then
    // closes the window.
    Window().OnClickNext();
    ASSERT_TRUE(WaitFor(*ConfirmWindow::Instance, eWindowState::eOpen));
    Tap(Centre(ConfirmWindow::Instance->Object()->FindRecursive("ButtonYes")));
    Run(30);
    EXPECT_FALSE(Window().isOpen());
}

TEST_F(ResultWindowTest, ATownSkillsBonusIsNamedOnlyWhereTownSkillsCount) {
    RDHBattleGetresult result = Ended(GameServer::eBattleResult::Win);
    result.rewardExp = 120;
    result.rewardBonusExp = 30;
    Window().SetResult(result);
    EXPECT_EQ(Window().m_LabelSkillBonus->Text(), "") << "against the computer";
    EXPECT_EQ(Window().m_LabelSkillBonusAddNum->Text(), "");
    // The result stays the same and only the opponent changes, so the bonus line depends on this
    // flag. The labels are written in SetResult, which is why it is called again.
    BattleEntryInfo::current()->vsCPU = false;
    Window().SetResult(result);
    EXPECT_EQ(Window().m_LabelSkillBonus->Text(), "内政スキル経験値ボーナス");
    EXPECT_EQ(Window().m_LabelSkillBonusAddNum->Text(), "30");
}

TEST_F(ResultWindowTest, OnlyCommandersGivenAsTheRewardLightUpTheRowOfCards) {
    RDHBattleGetresult result = Ended(GameServer::eBattleResult::Win);
    // One result is built up in three steps: a commander dropped on the way, then one given as the
    // reward, then the mark of a result received before, which puts the light out although the
    // reward is still in it.
    result.dropCommanders.push_back({.manageId = 11, .cardId = kHojo, .level = 1});
    Window().SetResult(result);
    EXPECT_FALSE(Window().m_spriteCardBLight->IsActive()) << "dropped on the way";
    result.rewardCommanders.push_back({.manageId = 12, .cardId = kHojo, .level = 1});
    Window().SetResult(result);
    EXPECT_TRUE(Window().m_spriteCardBLight->IsActive());
    result.receipt = 1;
    Window().SetResult(result);
    EXPECT_FALSE(Window().m_spriteCardBLight->IsActive()) << "a result received before shows no cards";
}

TEST_F(ResultWindowTest, ALongTouchOnAWonCardShowsTheCommanderAndBackGivesTheResultAgain) {
    // The details live in a scene of their own that the fixture does not load. The frames after it
    // let the controller come up before its instance is read.
    Scenes::LoadText("Detail", "<CommanderDetail/>");
    Frames(2);
    const Ref<CommanderDetailController>& detail = CommanderDetailController::Instance;
    ASSERT_TRUE(detail);
    WinTwoCardsAndMarkThem();
    Window().OnLongTouchDropUnitIcon(Window().m_GetCardList[1]->Object());
    EXPECT_EQ(Window().dispState(), eDispState::eCommanderDetail);
    EXPECT_EQ(detail->GetData()->managementID, 12);
    // The window is hidden by a scale of 0 and stays open underneath, so coming back only has to
    // set the scale to 1 again.
    EXPECT_EQ(Window().Object()->LocalScale().x, 0);
    // A tap while the details are up changes no mark.
    Window().OnClickDropUnitIcon(Window().m_GetCardList[0]->Object());
    // Both cards were marked at the start, so a tap that counted would have taken this mark away.
    EXPECT_EQ(Icon(0).state(), eIcon::SellSelect);
    detail->OnClickCloseButton_Proc();
    Frames();
    EXPECT_EQ(Window().dispState(), eDispState::eDesc);
    EXPECT_EQ(Window().Object()->LocalScale().x, 1);
    // Outside a battle against the computer a tap shows the commander too.
    BattleEntryInfo::current()->vsCPU = false;
    Window().OnClickDropUnitIcon(Window().m_GetCardList[0]->Object());
    EXPECT_EQ(Window().dispState(), eDispState::eCommanderDetail);
}

}  // namespace

// Registers the handlers by name, so that the window's buttons can find them on this component. A
// handler added to the class has to be listed here too.
DEFINE_COMPONENT(ResultScreenButtons) {
    HANDLERS(OnClickRetry, OnClickRevive, OnClickReplay, OnClickResultUpdate);
}

}  // namespace tw

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "base/MathFunc.h"
#include "game/battle/BattleScreenFixture.h"
#include "game/battle/LocalRaidEntry.h"
#include "game/battle/command/ActSender.h"
#include "game/battle/hud/BattleConfirmContinueWindow.h"
#include "game/battle/hud/BattleReadyPanel.h"
#include "game/battle/hud/BattleUnitIcon.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/BattleWaitPlayerController.h"
#include "game/battle/hud/LogWindow.h"
#include "game/battle/hud/PlayerListWindow.h"
#include "game/battle/siege/BattleSiegeFlow.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/core/LocalClock.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/data/BattleEntryInfo.h"
#include "platform/Clock.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Stacking.h"
#include "widgets/TextInput.h"
#include "widgets/UIButtonMessageLight.h"
#include "widgets/UICamera.h"

namespace tw {
namespace {

/// The battle screen with a siege's own side of three lords, whose serial ids are 11, 12 and 13.
struct BattleWaitPlayerTest : BattleScreenFixture {
    BattleWaitPlayerTest() {
        bar = manager->waitPlayerController();
        for (int serial : {11, 12, 13}) AddLord(serial);
    }

    BattleUnit& AddLord(int serial) {
        auto unit = std::make_shared<BattleUnit>(manager->battle(), BattleUtil::eCorps::East, kCard);
        unit->userID = 1000 + serial;
        unit->deckID = 0;
        unit->serialID = serial;
        unit->userName = "lord" + std::to_string(serial);
        unit->maxHP = unit->HP = 500;
        unit->SetGridPos({serial - 10, 1});
        return manager->GetUnitManager().Add(std::move(unit));
    }

    /// The comments that the screen has queued to send, in order.
    std::vector<std::string> QueuedComments() const {
        std::vector<std::string> sent;
        for (const StepQueue::Step& step : manager->steps().procList()) {
            for (const ProcessPtr& process : step) {
                if (process && process->ToString() == "SendComment") sent.push_back(process->ToString());
            }
        }
        return sent;
    }

    std::vector<int> Order() const {
        std::vector<int> serials;
        for (const Ref<BattleUnitIcon>& icon : bar->UnitButton()) serials.push_back(icon->unit()->serialID);
        return serials;
    }
    const Ref<BattleUnitIcon>& ButtonOf(int serial) const {
        for (const Ref<BattleUnitIcon>& icon : bar->UnitButton()) {
            if (icon->unit()->serialID == serial) return icon;
        }
        throw std::logic_error("no button");
    }
    void Seconds(float seconds) {
        for (float left = seconds; left > 0; left -= 1.0f / 30) Frames();
    }

    static constexpr int kCard = 101001;
    Ref<BattleWaitPlayerController> bar;
};

TEST_F(BattleWaitPlayerTest, TheLineFollowsTheServersListWithTheActorLargeAtTheLeft) {
    ASSERT_TRUE(bar);
    bar->Init();
    manager->DispWaitPlayer();
    ASSERT_EQ(Order(), (std::vector<int>{11, 12, 13}));
    const std::vector<int> turns{13, 11, 12};
    bar->ForwardNextPlayer(&turns);
    EXPECT_EQ(Order(), turns);
    EXPECT_EQ(bar->actionableUnit()->serialID, 13);
    Seconds(0.6f);
    const float offset = bar->offset();
    EXPECT_EQ(ButtonOf(13)->Object()->LocalPosition(), Vector3(-388 - offset, 24, -1));
    EXPECT_FLOAT_EQ(ButtonOf(13)->Object()->LocalScale().x, BattleWaitPlayerController::L_SPRITE_MAGNI);
    EXPECT_EQ(ButtonOf(11)->Object()->LocalPosition(), Vector3(62 - 240 - offset, 0, -1));
    EXPECT_EQ(ButtonOf(11)->Object()->Name(), "Button_01") << "names follow the places again";
}

// Before a siege begins nobody acts against a clock: the bar shows who is to act first and in what order, but no time,
// where it showed 残り時間 0秒 beside the first lord under the countdown to the start.
TEST_F(BattleWaitPlayerTest, BeforeASiegeBeginsTheBarShowsItsOrderAndNoTime) {
    Clock::Freeze(DateTime(2026, 12, 14, 1, 0, 0));
    LocalClock::SetServerTime(Clock::JapanNow());
    LocalClock::ResetCheckingTimeDifference();
    bar->Init();
    manager->DispWaitPlayer();
    const Ref<SceneObject> plate = bar->Object()->FindRecursive("Left/TimeBG");
    const Ref<Label> time = ComponentOf<Label>(bar->Object()->FindRecursive("Left/Time"));
    ASSERT_TRUE(plate && time);
    manager->SetMode(BattleMode::BattleNotStartedYet, true);
    manager->m_historyChangeTime = LocalClock::GetNowTime();
    bar->ForwardNextPlayer();
    Seconds(0.6f);
    EXPECT_FALSE(plate->IsActive());
    EXPECT_FALSE(time->Object()->IsActiveInTree() && time->Alpha() > 0 && !time->Text().empty());

    manager->SetMode(BattleMode::EastTurn, true);
    manager->m_historyChangeTime = LocalClock::GetNowTime().AddSeconds(20);
    bar->ForwardNextPlayer();
    Seconds(0.6f);
    EXPECT_TRUE(plate->IsActive()) << "once the siege runs the acting lord's time shows";
    EXPECT_EQ(time->Text(), "14秒");
    Clock::Release();
    LocalClock::ResetCheckingTimeDifference();
}

// A lord's time online runs with the clock, as the server's does: on a device whose frames come late it does not
// fall behind his deadline.
TEST_F(BattleWaitPlayerTest, AnOnlineLordsTimeRunsWithTheClockWhenFramesComeLate) {
    Clock::Freeze(DateTime(2026, 12, 14, 1, 0, 0));
    LocalClock::SetServerTime(Clock::JapanNow());
    LocalClock::ResetCheckingTimeDifference();
    bar->Init();
    manager->DispWaitPlayer();
    manager->SetMode(BattleMode::EastTurn, true);
    manager->m_historyChangeTime = LocalClock::GetNowTime().AddSeconds(20);
    bar->ForwardNextPlayer();
    ASSERT_FLOAT_EQ(bar->stateCnt(), 28) << "20 seconds to the deadline";
    const auto frames = [&](int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            Clock::Advance(TimeSpan::FromSeconds(seconds));
            Frames();
        }
    };
    // The order settles and the count pauses, in frames on time; then ten frames each half a second late.
    frames(70, 1.0 / 30);
    const float before = bar->stateCnt();
    frames(10, 0.5);
    EXPECT_NEAR(bar->stateCnt(), before - 10, 0.01) << "five seconds, counted twice as fast above 12";
    Clock::Release();
    LocalClock::ResetCheckingTimeDifference();
}

TEST_F(BattleWaitPlayerTest, TheBarsGaugesFollowTheUnitsLossesAsTheirIconsOverTheMapDo) {
    bar->Init();
    manager->DispWaitPlayer();
    BattleUnit& lord = *ButtonOf(12)->unit();
    manager->GetIconManager()->CreateIcon(lord);
    lord.HP = 125;
    manager->GetIconManager()->SetHPGageDisp(lord);
    EXPECT_FLOAT_EQ(ButtonOf(12)->gaugeFill(), 0.25f);
    lord.HP = 250;
    manager->GetIconManager()->ChangeGageDisp(lord);
    Seconds(2);
    EXPECT_FLOAT_EQ(ButtonOf(12)->gaugeFill(), 0.5f);
    EXPECT_FLOAT_EQ(ButtonOf(11)->gaugeFill(), 1) << "only the unit's own button moves";
}

// Skill effects in their short form hurry the gauges too: 12 frames of wait and 16 of change, against 15 and 20.
TEST_F(BattleWaitPlayerTest, TheGaugesKeepThePaceOfTheSkillEffects) {
    bar->Init();
    manager->DispWaitPlayer();
    BattleUnit& lord = *ButtonOf(12)->unit();
    manager->GetIconManager()->CreateIcon(lord);
    const Ref<BattleUnitIcon> overMap = manager->GetIconManager()->Get(&lord);
    ASSERT_TRUE(overMap);
    const auto battleFrames = [](int count) {
        for (int i = 0; i < count; ++i) World::Step(1.0f / 30);
    };
    for (const bool shortForm : {true, false}) {
        manager->isSimpleSkillEffect(shortForm);
        lord.HP = 500;
        manager->GetIconManager()->SetHPGageDisp(lord);
        lord.HP = 250;
        manager->GetIconManager()->ChangeGageDisp(lord);
        battleFrames(11);
        EXPECT_FLOAT_EQ(overMap->gaugeFill(), 1) << shortForm;
        EXPECT_FLOAT_EQ(ButtonOf(12)->gaugeFill(), 1) << shortForm;
        battleFrames(18);
        for (const Ref<BattleUnitIcon>& icon : {overMap, ButtonOf(12)}) {
            if (shortForm)
                EXPECT_FLOAT_EQ(icon->gaugeFill(), 0.5f);
            else
                EXPECT_GT(icon->gaugeFill(), 0.5f) << "still moving";
        }
        battleFrames(10);
        EXPECT_FLOAT_EQ(overMap->gaugeFill(), 0.5f) << shortForm;
        EXPECT_FLOAT_EQ(ButtonOf(12)->gaugeFill(), 0.5f) << shortForm;
    }
}

TEST_F(BattleWaitPlayerTest, AWithdrawnCardLeavesItsOwnUnitWhereverTheLineHasMovedIt) {
    bar->Init();
    manager->DispWaitPlayer();
    bar->SetEjectLimits({0, 1, 0});
    EXPECT_TRUE(ButtonOf(12)->IsYellowCardShown());
    EXPECT_FLOAT_EQ(bar->effCnt(), BattleWaitPlayerController::YELLOW_CARD_SECONDS);
    // While the card comes, a reorder without the server's list waits.
    bar->ForwardNextPlayer();
    EXPECT_EQ(Order(), (std::vector<int>{11, 12, 13}));
    Seconds(2);
    EXPECT_FLOAT_EQ(bar->effCnt(), 0);
    // The warned lord acts; his card goes while the server's list already moves him to the end.
    const std::vector<int> acted{12, 13, 11};
    bar->ForwardNextPlayer(&acted);
    bar->SetEjectLimits({2, 0, 0});
    const std::vector<int> next{13, 11, 12};
    bar->ForwardNextPlayer(&next);
    Seconds(2);
    EXPECT_FALSE(ButtonOf(12)->IsYellowCardShown()) << "the card is held by its unit, not by the place it stood at";
    EXPECT_FALSE(ButtonOf(13)->IsYellowCardShown());
}

TEST_F(BattleWaitPlayerTest, ARevivedLordWaitsAtTheEndAndALostOneLeavesTheLine) {
    bar->Init();
    manager->DispWaitPlayer();
    BattleUnit& revived = AddLord(14);
    bar->AddUnitIcon(revived);
    bar->AddUnitIcon(revived);
    EXPECT_EQ(Order(), (std::vector<int>{11, 12, 13, 14}));
    EXPECT_FLOAT_EQ(ButtonOf(14)->Object()->LocalPosition().x, -178 - bar->offset());
    bar->RemoveUnitIcon(*manager->GetUnitManager().unitList()[0]);
    EXPECT_EQ(Order(), (std::vector<int>{12, 13, 14}));
    bar->Delete();
    EXPECT_TRUE(bar->UnitButton().empty());
    bar->ForwardNextPlayer();
    EXPECT_EQ(bar->actionableUnit(), nullptr);
}

// A lord raised by a paid continue is back in the acting order: the bar that slid away with his fall stands again,
// and he counts as just raised, which keeps his mark of invincibility back until the history that plays his revival.
TEST_F(BattleWaitPlayerTest, AContinueThatRaisesTheLordBringsTheBarBackAndMarksHimJustRaised) {
    bar->Init();
    manager->DispWaitPlayer();
    Seconds(1);
    const Vector3 shown = bar->Object()->LocalPosition();
    manager->HideWaitPlayer(false);
    Seconds(1);
    ASSERT_NE(bar->Object()->LocalPosition(), shown) << "the bar has slid away";

    BattleSiegeFlow flow(*manager);
    RDHWtbNow state;
    state.turns = {12, 13, 11};
    flow.ContinueFrom(state, false);
    EXPECT_FALSE(flow.successConti());
    Seconds(1);
    EXPECT_NE(bar->Object()->LocalPosition(), shown) << "a declined continue leaves the bar away";

    flow.ContinueFrom(state, true);
    EXPECT_TRUE(flow.successConti());
    Seconds(1);
    EXPECT_EQ(bar->Object()->LocalPosition(), shown);
}

// A lord who falls in his own turn, as when the unit he strikes fells him in answer, has no time left to count: the bar
// slides away. His act has already handed the turn back when the history that fells him plays, but the battle is still
// in his side's turn then. Felled while he waits, the bar stays.
TEST_F(BattleWaitPlayerTest, ALordFelledInHisOwnTurnTakesTheBarAwayAndOneFelledWhileWaitingLeavesIt) {
    const struct {
        BattleMode mode;
        bool slides;
    } cases[] = {{BattleMode::EastTurn, true},
                 {BattleMode::WestTurn, true},
                 {BattleMode::WaitNext, false},
                 {BattleMode::PlayingAllyAction, false}};
    for (const auto& [mode, slides] : cases) {
        bar->Init();
        manager->DispWaitPlayer();
        Seconds(1);
        const Vector3 shown = bar->Object()->LocalPosition();
        BattleSiegeFlow flow(*manager);
        manager->SetMode(mode, true);
        flow.OwnUnitFell();
        Seconds(1);
        EXPECT_EQ(bar->Object()->LocalPosition() != shown, slides) << static_cast<int>(mode);
        manager->ClearProc();
    }
}

// Before a siege begins lords come in one after another, each just as the line has been laid out again: the one that
// the layout sent to the end must not stay away behind the newcomer.
TEST_F(BattleWaitPlayerTest, ALordWhoComesAsTheLineSettlesLeavesNoEmptyPlace) {
    bar->Init();
    manager->DispWaitPlayer();
    const std::vector<int> turns{11, 12, 13};
    bar->ForwardNextPlayer(&turns);
    bar->AddUnitIcon(AddLord(14));
    Seconds(1.5f);
    ASSERT_EQ(Order(), (std::vector<int>{11, 12, 13, 14}));
    const float offset = bar->offset();
    for (int place = 1; place < 4; ++place) {
        const Ref<BattleUnitIcon>& icon = bar->UnitButton()[place];
        EXPECT_FLOAT_EQ(icon->allAlpha(), 1) << "place " << place;
        EXPECT_EQ(icon->Object()->LocalPosition(), Vector3(62.0f * place - 240 - offset, 0, -1)) << "place " << place;
        EXPECT_FLOAT_EQ(icon->Object()->LocalScale().x, BattleWaitPlayerController::SPRITE_MAGNI) << "place " << place;
    }
}

TEST_F(BattleWaitPlayerTest, AContinueOfferThatNobodyAnswersDeclinesByItself) {
    using eAnswer = BattleConfirmContinueWindow::eAnswer;
    const Ref<BattleConfirmContinueWindow>& window = manager->confirmContinueWindow();
    ASSERT_TRUE(window);
    window->Setup(false, 10);
    window->Open();
    Seconds(0.5f);
    EXPECT_EQ(window->m_LabelCnt->Text(), "");
    Seconds(1);
    EXPECT_EQ(window->m_LabelCnt->Text(), "10");
    EXPECT_TRUE(manager->IsContinueWindowOpen());
    Seconds(20);
    EXPECT_EQ(window->GetAnswer(), eAnswer::eNone) << "the last number still stands";
    Seconds(4);
    EXPECT_EQ(window->GetAnswer(), eAnswer::eNo);
    EXPECT_EQ(window->GetAnswer(), eAnswer::eNone) << "an answer is given once";
    window->Close();
    Seconds(1);
    EXPECT_FALSE(manager->IsContinueWindowOpen());
}

TEST_F(BattleWaitPlayerTest, ASiegesLogDrawerListsTheSidesAndItsCommentStandsOnTheBar) {
    using eMode = PlayerListWindow::eMode;
    const Ref<LogWindow>& log = manager->logWindow();
    const Ref<PlayerListWindow>& list = manager->playerListWindow();
    ASSERT_TRUE(log && list);
    log->InitUnitedSiege(list);
    log->InitUnitedSiege(list);
    EXPECT_EQ(list->m_CorpsButton[0]->Parent(), log->m_siegeTabPlaces[0]);
    EXPECT_EQ(log->m_buttonLog->Parent(), log->m_siegeTabPlaces.back());
    EXPECT_EQ(list->m_ObjArrows->Parent(), log->m_siegeListPlace);
    EXPECT_EQ(log->m_inputRoot->Parent(), bar->m_commentPlace);
    EXPECT_FALSE(list->m_root->IsActiveInTree()) << "the list's own drawer and its tab are out of sight";
    // Moved away from their windows, the controls still speak to them.
    const Ref<UIButtonMessageLight> sideTab = list->m_CorpsButton[1]->GetComponent<UIButtonMessageLight>();
    EXPECT_EQ(sideTab->target, list->Object());
    EXPECT_EQ(log->m_buttonEnter->GetComponent<UIButtonMessageLight>()->target, log->Object());

    // The drawer's tab opens on the own side's list; the log's tab gives the pages back and chooses no side.
    Frames();
    log->OnClickTab();
    EXPECT_EQ(log->state(), LogWindow::eState::eUnitList);
    EXPECT_EQ(list->mode(), eMode::EastList);
    EXPECT_TRUE(list->m_ObjArrows->IsActive());
    log->OnClickLog();
    EXPECT_EQ(log->state(), LogWindow::eState::eLog);
    EXPECT_EQ(list->mode(), eMode::Max);
    EXPECT_FALSE(list->m_ObjArrows->IsActive());

    // The comment can be sent only while the player's first unit is his own.
    log->CheckComment();
    EXPECT_FALSE(log->m_buttonEnter->IsAvailable()) << "no unit of the player's";
    BattleUnit& own = AddLord(14);
    manager->battle().settings.playerID = own.userID;
    own.isSelf = true;
    log->CheckComment();
    EXPECT_TRUE(log->m_buttonEnter->IsAvailable());
    EXPECT_TRUE(log->m_inputRoot->IsActive()) << "the bar's comment shows in every view";
}

TEST_F(BattleWaitPlayerTest, AnOpenDrawerKeepsTheBoardsTouchesButNotItsOwn) {
    const Ref<LogWindow>& log = manager->logWindow();
    log->DispOn();
    log->Open();
    Seconds(1);
    ASSERT_TRUE(log->isOpened());
    const Vector2 board = Pixel({400, 0});
    EXPECT_EQ(UICamera::HitTest(board), log->m_touchBlocker);
    const Vector3 tab = log->m_buttonLog->Position() / UIRoot::kUnit;
    EXPECT_EQ(UICamera::HitTest(Pixel({tab.x, tab.y + 10})), log->m_buttonLog);
    log->Close(true);
    Seconds(1);
    EXPECT_NE(UICamera::HitTest(board), log->m_touchBlocker);
    EXPECT_FALSE(log->m_touchBlocker->IsActive());
}

TEST_F(BattleWaitPlayerTest, BeforeASiegeBeginsTheReadyPanelTakesTheWordAndItsStartHandsOnWhatWasNotSent) {
    BattleEntryInfo::SwitchNormal();
    BattleEntryInfo::Clear(false, false);
    BattleEntryInfo::current()->regulation = std::make_shared<RDHTypes::BattleRegulation>();
    BattleEntryInfo::current()->regulation->rb_id = 1;
    const Ref<LogWindow>& log = manager->logWindow();
    log->InitUnitedSiege(manager->playerListWindow());
    BattleUnit& own = AddLord(14);
    own.isSelf = true;
    manager->battle().settings.playerID = own.userID;
    const Ref<BattleReadyPanel>& ready = BattleReadyPanel::Instance;
    ASSERT_TRUE(ready);
    EXPECT_FALSE(ready->Object()->IsActive()) << "out of sight until the siege waits for its start";

    manager->SetMode(BattleMode::BattleNotStartedYet, true);
    Seconds(0.5f);
    EXPECT_TRUE(ready->Object()->IsActiveInTree());
    EXPECT_FALSE(log->m_inputRoot->IsActive()) << "the panel stands in for the bar's field";
    // Before the start the word is the panel's: the bar's text is not sent, nor an empty panel.
    log->m_input->SetText("ばらばら");
    log->OnClickEnter();
    EXPECT_TRUE(QueuedComments().empty());
    ready->m_InputReady->SetText("よろしく頼む");
    ready->OnClickEnter();
    EXPECT_EQ(QueuedComments().size(), 1u);
    EXPECT_EQ(ready->Text(), "") << "the panel shows its hint again";
    EXPECT_EQ(log->m_input->Text(), "");

    // At the start the panel sinks away and what was not sent goes on in the bar's field.
    ready->m_InputReady->SetText("いざ");
    manager->SetDispNotStartedYet(true);
    Seconds(0.5f);
    EXPECT_FALSE(ready->Object()->IsActive());
    EXPECT_TRUE(log->m_inputRoot->IsActive());
    EXPECT_EQ(log->m_input->Text(), "いざ");
    EXPECT_EQ(ready->Text(), "");
    BattleEntryInfo::Clear(false, false);
}

/// A local raid: the same screen against the computer, the three lords being the player's own units.
struct LocalRaidTest : BattleWaitPlayerTest {
    LocalRaidTest() {
        EnterLocalRaid(manager->battle());
        for (BattleUnit* unit : manager->battle().units.unitList()) unit->isSelf = true;
        manager->InitRaidWaitPlayer();
        manager->DispWaitPlayer();
        // The loads that each frame of the battle waits for.
        SceneObject::Create("Assets")->AddComponent<DynamicAssetMaker>();
        Clock::Freeze(DateTime(2026, 12, 14, 1, 0, 0));
        LocalClock::SetServerTime(Clock::JapanNow());
        LocalClock::ResetCheckingTimeDifference();
    }
    ~LocalRaidTest() override {
        BattleEntryInfo::Clear(false, false);
        Clock::Release();
        LocalClock::ResetCheckingTimeDifference();
    }
    static void Later(double seconds) {
        Clock::Advance(TimeSpan::FromSeconds(seconds));
        LocalClock::ResetCheckingTimeDifference();
    }

    /// The screen's own frames, which the battle scene would run.
    void Play(float seconds) {
        for (float left = seconds; left > 0; left -= 1.0f / 30) {
            Frames();
            manager->UpdateMain();
        }
    }
    bool Actionable(int serial) const { return manager->IsUnitActionable(*ButtonOf(serial)->unit()); }
    static std::string Clock() {
        const Ref<SceneObject> count = SceneObject::Top().FindRecursive("RemainEnemy");
        return count ? count->FindRecursive("Time")->GetComponent<Label>()->Text() : "";
    }
};

TEST_F(LocalRaidTest, TheFirstUnitOfTheLineActsAloneAndGoesLastWithTheNextGivenItsWholeTime) {
    ASSERT_TRUE(BattleMainManager::IsLocalRaid());
    ASSERT_TRUE(manager->battle().isMyTurn());
    manager->SetMode(BattleMode::EastTurn, true);
    const std::vector<int> turn = Order();
    EXPECT_EQ(turn.back(), 11) << "the turn's start moves the line on";
    EXPECT_EQ(manager->changeTime(), 30);
    EXPECT_TRUE(Actionable(turn[0]));
    EXPECT_FALSE(Actionable(turn[1])) << "the others wait for their place";

    Later(10);
    EXPECT_EQ(manager->changeTime(), 20);
    BattleUnit& first = *ButtonOf(turn[0])->unit();
    ActSender::Accept(ActSender::eKind::Move, first);
    EXPECT_EQ(Order().back(), turn[0]) << "the unit that acted waits at the end";
    EXPECT_EQ(manager->changeTime(), 30) << "the next in line has his own time";
    EXPECT_TRUE(Actionable(Order()[0]));
    EXPECT_FALSE(Actionable(turn[0]));

    // A skill leaves the unit its move: the line stands.
    const std::vector<int> before = Order();
    ActSender::Accept(ActSender::eKind::Skill, *ButtonOf(before[0])->unit());
    EXPECT_EQ(Order(), before);

    // A unit that fell leaves the line when it next moves on.
    ButtonOf(before[1])->unit()->HP = 0;
    manager->SetMode(BattleMode::TurnChange, false);
    manager->SetMode(BattleMode::EastTurn, true);
    EXPECT_EQ(Order().size(), 2u);
    EXPECT_EQ(std::ranges::count(Order(), before[1]), 0);
}

TEST_F(LocalRaidTest, TheLinesOrderFollowsTheBattlesDiceAndLeavesTheTurnsChancesAlone) {
    // The order decides whose unit the lord commands next: what the screen drew before (a longer skill, a larger
    // screen) changes nothing of it, and the turns' chances draw on as if the line had never moved.
    const auto orders = [&](int shownDraws) {
        manager->battle().SeedChances(9);
        for (BattleUnit* unit : manager->battle().units.unitList()) unit->speed = 0;
        manager->InitRaidWaitPlayer();
        Random::Shared().Seed(static_cast<uint64_t>(shownDraws));
        for (int draw = 0; draw < shownDraws; ++draw) Random::Shared().Next();
        std::vector<std::vector<int>> seen;
        for (int move = 0; move < 8; ++move) {
            bar->ForwardNextPlayer();
            seen.push_back(Order());
        }
        EXPECT_EQ(manager->battle().random.State(), 9u) << "the line draws nothing of the turns' chances";
        return seen;
    };
    AddLord(14);
    AddLord(15);
    const std::vector<std::vector<int>> quiet = orders(0);
    EXPECT_EQ(orders(40), quiet);
    EXPECT_EQ(orders(77), quiet);
}

// A raid left in the lord's turn and taken up again stands in the line it was stored with: he commands the unit he
// would have, the opening of the turn he left does not move the line once more, and it moves on by the dice it would
// have rolled. A raid stored before its line was kept builds the line afresh.
TEST_F(LocalRaidTest, ARaidTakenUpAgainGoesOnInTheLineItWasStoredWith) {
    AddLord(14);
    AddLord(15);
    manager->battle().SeedChances(4);
    manager->InitRaidWaitPlayer();
    manager->SetMode(BattleMode::EastTurn, true);
    ActSender::Accept(ActSender::eKind::Move, *ButtonOf(Order()[0])->unit());
    const std::vector<int> stored = Order();
    manager->Save();
    ASSERT_TRUE(BattleEntryInfo::current()->actingLine);
    ActSender::Accept(ActSender::eKind::Move, *ButtonOf(Order()[0])->unit());
    const std::vector<int> next = Order();

    // Taken up again: the units come back without their priorities, the order dice seeded as for a new battle, and
    // only the unit that had moved before the raid was left has moved.
    const auto takeUp = [&] {
        for (BattleUnit* unit : manager->battle().units.unitList()) {
            unit->speed = 0;
            unit->enteredMove = unit->enteredAction = unit->serialID == stored.back();
        }
        manager->battle().SeedChances(99);
        manager->SetMode(BattleMode::TurnChange, false);
        manager->InitRaidWaitPlayer();
    };
    takeUp();
    EXPECT_EQ(Order(), stored);
    manager->SetMode(BattleMode::EastTurn, true);
    EXPECT_EQ(Order(), stored) << "the turn that he left had moved the line already";
    EXPECT_TRUE(Actionable(stored[0]));
    ActSender::Accept(ActSender::eKind::Move, *ButtonOf(stored[0])->unit());
    EXPECT_EQ(Order(), next);

    BattleEntryInfo::current()->actingLine.reset();
    takeUp();
    EXPECT_EQ(Order(), (std::vector<int>{11, 12, 13, 14, 15}));
}

TEST_F(LocalRaidTest, ALostRaidsFallenKeepStandsAgainWithSoldiersOfTheRaidsOwnDice) {
    // The keep's soldiers for the next try follow from the battle's draws alone, whatever else drew before.
    Battle& battle = manager->battle();
    auto keep = std::make_shared<BattleUnit>(battle, BattleUtil::eCorps::Enemy, eUnitType::Tenshu, nullptr);
    keep->userID = battle.settings.playerID + 100;
    keep->HP = 0;
    keep->SetGridPos({6, 6});
    manager->GetUnitManager().Add(std::move(keep));
    const auto keepsSoldiers = [&](uint64_t state, int otherDraws) {
        battle.SeedChances(state);
        for (int draw = 0; draw < otherDraws; ++draw) MathFunc::RandomRangeToOtherThread(1, 40);
        for (const BattleUtil::RaidUnitData& unit : manager->createRaidUnitData()) {
            if (unit.user_id == battle.settings.playerID + 100) return unit.hp;
        }
        return 0;
    };
    for (uint64_t state = 1; state <= 8; ++state) {
        SCOPED_TRACE(state);
        const int hp = keepsSoldiers(state, 0);
        EXPECT_GE(hp, 1);
        EXPECT_LE(hp, 40);
        EXPECT_NE(battle.random.State(), state) << "drawn from the battle's own source";
        EXPECT_EQ(keepsSoldiers(state, 3), hp);
        EXPECT_EQ(keepsSoldiers(state, 29), hp);
    }
}

TEST_F(LocalRaidTest, ARunOutTimeDecidesTheFirstUnitsMoveButLeavesAnActThatStands) {
    manager->SetMode(BattleMode::EastTurn, true);
    BattleUnit& first = *bar->actionableUnit();
    Seconds(34);
    EXPECT_TRUE(bar->UnitButton().front()->IsYellowCardShown()) << "the unit's move was decided for it";
    EXPECT_EQ(manager->GetCurrentUnit(), &first);

    // Once every unit has acted, the first in line keeps its act when its time runs out again.
    for (BattleUnit* unit : manager->battle().units.unitList()) unit->enteredMove = true;
    BattleUnit& acted = *bar->actionableUnit();
    manager->SetCurrentUnit(nullptr);
    Later(31);
    bar->ForwardNextPlayer();
    Seconds(3.5f);
    EXPECT_TRUE(acted.enteredMove);
    EXPECT_EQ(manager->GetCurrentUnit(), nullptr);
}

TEST_F(LocalRaidTest, TheSidesClockShowsTwoSecondsLessAndEndsTheTurnWithTheBarAndItsCount) {
    manager->SetMode(BattleMode::EastTurn, true);
    Play(1);
    EXPECT_TRUE(bar->disp());
    EXPECT_EQ(Clock(), "0:27");
    Play(26.5f);
    EXPECT_EQ(Clock(), "0:00") << "the last two seconds show nothing left";
    EXPECT_EQ(manager->mode(), BattleMode::EastTurn);
    Play(3);
    EXPECT_EQ(manager->mode(), BattleMode::TurnChange);
    Seconds(0.5f);
    EXPECT_FALSE(bar->disp()) << "the computer's turn passes without the bar";
}

TEST_F(BattleWaitPlayerTest, WhileTheBattleWaitsTheOtherSidesCommandersAreAwayAndNoBadgeShows) {
    auto made = std::make_shared<BattleUnit>(manager->battle(), BattleUtil::eCorps::Enemy, kCard);
    made->maxHP = made->HP = 500;
    made->SetGridPos({5, 5});
    BattleUnit& enemy = manager->GetUnitManager().Add(std::move(made));
    std::vector<BattleUnit*> units = manager->battle().units.unitList();
    for (BattleUnit* unit : units) manager->OnUnitCreated(*unit, false, kNoCell);
    const auto figureShown = [](const BattleUnit& unit) { return BattleUnitObject::Of(unit)->Object()->IsActive(); };
    const auto badge = [&](const BattleUnit& unit) { return manager->GetIconManager()->Get(&unit)->allAlpha(); };

    manager->SetUnitDisp_waitStartBattle();
    EXPECT_FALSE(figureShown(enemy));
    EXPECT_TRUE(figureShown(*units.front())) << "the own side waits on the field";
    for (const BattleUnit* unit : units) EXPECT_EQ(badge(*unit), 0);

    manager->EndUnitDisp_waitStartBattle();
    EXPECT_TRUE(figureShown(enemy));
    for (const BattleUnit* unit : units) EXPECT_EQ(badge(*unit), 1);
}

TEST_F(BattleWaitPlayerTest, TheOpenLogDrawerLiesOverTheBarAndTheActingLordsName) {
    bar->Init();
    manager->DispWaitPlayer();
    const Ref<LogWindow>& log = manager->logWindow();
    ASSERT_TRUE(log);
    log->Object()->FindRecursive("root")->SetActive(true);
    Frames();
    const std::vector<Stacking::Entry> drawn = Stacking::Gather();
    const auto place = [&](const Widget* widget) {
        const auto at = std::ranges::find(drawn, widget, &Stacking::Entry::widget);
        return at == drawn.end() ? -1 : static_cast<int>(at - drawn.begin());
    };
    const int plate = place(log->Object()->FindRecursive("root/Frame/Plate")->GetComponentInChildren<Widget>().Get());
    ASSERT_GE(plate, 0);
    const Ref<Label>& name = bar->UnitButton().front()->nameLabel();
    ASSERT_TRUE(name);
    EXPECT_GT(plate, place(name.Get())) << "the drawer's frame lies over the acting lord's name";
    EXPECT_GT(plate, place(bar->Object()->FindRecursive("Frame")->GetComponent<Widget>().Get()));
}

TEST_F(BattleWaitPlayerTest, TheBarStandsOverTheBoardAlsoWhileAPresentationMovesTheView) {
    bar->Init();
    manager->DispWaitPlayer();
    // A tower's picture and a badge over the board lie as deep as the board's icons do, far above the bar's depths.
    const Ref<SceneObject> board = manager->Object()->FindRecursive("Grid/View/ZoomRoot/BGScaleRoot/Builder");
    ASSERT_TRUE(board);
    const Ref<Sprite> tower = SceneObject::Create("Tower", board)->AddComponent<Sprite>();
    tower->SetDepth(1900);
    const Widget* frame = bar->Object()->FindRecursive("Frame")->GetComponent<Widget>().Get();
    for (const bool automatic : {true, false}) {
        SCOPED_TRACE(automatic ? "the player moves the view" : "a presentation moves the view");
        manager->SetAutoClipSetting(automatic);
        Frames();
        EXPECT_EQ(manager->ExistAutoClipSetting(), automatic);
        const std::vector<Stacking::Entry> drawn = Stacking::Gather();
        const auto place = [&](const Widget* widget) {
            return std::ranges::find(drawn, widget, &Stacking::Entry::widget) - drawn.begin();
        };
        ASSERT_LT(place(tower.Get()), std::ssize(drawn));
        EXPECT_GT(place(frame), place(tower.Get())) << "the bar's frame lies over the board's tower";
    }
}

/// Where the letters of a waiting name begin on the screen: past the blanks that make way for the name before it.
float LettersStart(Label& name) {
    const std::string text = name.Text();
    const Rect whole = name.ScreenRect();
    name.SetText(text.substr(text.find_first_not_of(' ')));
    const float letters = name.ScreenRect().width;
    name.SetText(text);
    return whole.Max().x - letters;
}

// The waiting names stand on two lines, the buttons in turn, so that each has the room of two buttons: names of six
// characters, as most lords' are, print whole at one readable size, none touches the one before it on its line, and
// the lines do not lie over each other.
TEST_F(BattleWaitPlayerTest, EveryWaitingLordsNameStandsWholeOnItsLineAtOneSize) {
    constexpr int kLines = BattleWaitPlayerController::NAME_LINES;
    const std::vector<std::string> names{"堺の豪商",     "甲斐の若武者", "尾張の槍衆",
                                         "尾張の鉄砲頭", "越後の知恵者", "北条"};
    for (int serial = 14; serial <= 16; ++serial) AddLord(serial);
    const auto& units = manager->GetUnitManager().EastOrWestList(BattleUtil::eCorps::East);
    ASSERT_EQ(units.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) units[i]->userName = names[i];
    const auto check = [&](size_t waiting) {
        const std::vector<Ref<BattleUnitIcon>>& buttons = bar->UnitButton();
        ASSERT_GE(buttons.size(), waiting + 1);
        std::array<float, kLines> previousEnd{-1e9f, -1e9f};
        const float height = buttons[1]->nameLabel()->ScreenRect().height;
        EXPECT_GE(height, 12.5f) << "too small to be read";
        for (size_t place = 1; place <= waiting; ++place) {
            const Ref<Label>& name = buttons[place]->nameLabel();
            const std::string& whole = buttons[place]->unit()->userName;
            EXPECT_EQ(name->Text(), whole) << "nothing cut off";
            const Rect shown = name->ScreenRect();
            float& before = previousEnd[(place - 1) % kLines];
            EXPECT_GE(shown.x - before, height / 4) << whole << " touches the name before it on its line";
            EXPECT_NEAR(shown.height, height, 0.01f) << whole << " prints at a size of its own";
            EXPECT_LE(name->PrintedSize().x * BattleWaitPlayerController::SPRITE_MAGNI,
                      kLines * BattleWaitPlayerController::BUTTON_SIZE)
                << whole;
            before = shown.Max().x;
            if (place + 1 <= waiting) {
                const Rect next = buttons[place + 1]->nameLabel()->ScreenRect();
                EXPECT_TRUE(next.Max().y <= shown.y || shown.Max().y <= next.y)
                    << whole << " and the name after it stand on one line";
            }
        }
    };
    bar->Init();
    manager->DispWaitPlayer();
    Seconds(0.6f);
    {
        SCOPED_TRACE("as the line is first laid out");
        check(names.size() - 1);
    }
    const std::vector<int> turns{12, 13, 14, 15, 16, 11};
    bar->ForwardNextPlayer(&turns);
    Seconds(0.6f);
    {
        SCOPED_TRACE("after the line has moved on, but for the lord who has just acted and leaves");
        check(names.size() - 2);
    }
    // A lord who comes back with a name shorter than all takes the size of the line, not a larger one of his own.
    units[0]->userName = "堺";
    bar->RemoveUnitIcon(*units[0]);
    bar->AddUnitIcon(*units[0]);
    Seconds(0.6f);
    {
        SCOPED_TRACE("a lord who comes back at the end");
        const Ref<Label>& newcomer = bar->UnitButton().back()->nameLabel();
        EXPECT_NEAR(newcomer->ScreenRect().height, bar->UnitButton()[1]->nameLabel()->ScreenRect().height, 0.01f);
    }
}

// A name too long for the room of two buttons makes the line's names smaller together, but never smaller than can be
// read; it stays whole, and the name after it on its own line gives way by its first characters, whose place blanks
// keep, so that the letters of the two do not run into each other. The name between them, on the other line, keeps
// its own.
TEST_F(BattleWaitPlayerTest, ALongWaitingNameStaysReadableAndTheNextOnItsLineGivesWay) {
    for (int serial = 14; serial <= 15; ++serial) AddLord(serial);
    const auto& units = manager->GetUnitManager().EastOrWestList(BattleUtil::eCorps::East);
    const auto line = [&](const std::vector<std::string>& names) {
        for (size_t i = 0; i < names.size(); ++i) units[i]->userName = names[i];
        bar->Init();
        manager->DispWaitPlayer();
        Seconds(0.6f);
        return bar->UnitButton();
    };
    constexpr const char* kLongName = "堺の豪商信長公三郎兵衛尉";
    const float sixCharacters =
        line({"堺", "甲斐の若武者", "北条", "真田の兵法者", "北条"})[1]->nameLabel()->ScreenRect().height;
    const float shortNames = line({"堺", "北条", "真田", "武田", "上杉"})[1]->nameLabel()->ScreenRect().height;
    EXPECT_NEAR(shortNames, sixCharacters, 0.01f) << "six characters are made smaller than short names";

    const std::vector<Ref<BattleUnitIcon>> buttons = line({"堺", "北条", kLongName, "越後の軍神", "上杉の軍神"});
    const Ref<Label>& longName = buttons[2]->nameLabel();
    EXPECT_EQ(longName->Text(), kLongName);
    EXPECT_LT(longName->ScreenRect().height, sixCharacters) << "the line is not made smaller for the long name";
    EXPECT_GE(longName->ScreenRect().height, 11.9f) << "made smaller than can be read";
    EXPECT_EQ(buttons[3]->nameLabel()->Text(), "越後の軍神") << "the name on the other line keeps its own";
    const Ref<Label>& next = buttons[4]->nameLabel();
    ASSERT_NE(next->Text(), "上杉の軍神");
    EXPECT_TRUE(next->Text().starts_with(" ") && next->Text().ends_with("軍神")) << next->Text();
    EXPECT_GE(LettersStart(*next) - longName->ScreenRect().Max().x, 2) << "the two names run into each other";
}

// The acting lord's name runs towards the turns that his skills need, which stand beside his large button at the
// name's height: a long name shrinks short of their plate, and a name that has room prints whole at its size.
TEST_F(BattleWaitPlayerTest, TheActingLordsNameStopsShortOfTheTurnsHisSkillsNeed) {
    const auto& units = manager->GetUnitManager().EastOrWestList(BattleUtil::eCorps::East);
    const auto acting = [&](const std::string& name) {
        units[0]->userName = name;
        bar->Init();
        manager->DispWaitPlayer();
        Seconds(0.6f);
        return bar->UnitButton().front()->nameLabel()->ScreenRect();
    };
    const Rect alone = acting("堺");
    const Rect shortName = acting("堺の豪商");
    const Rect plate = bar->m_SkillTurnBG[0]->ScreenRect();
    EXPECT_LE(shortName.Max().x, plate.x);
    EXPECT_NEAR(shortName.height, alone.height, 0.01f) << "a name that has room is not made smaller";
    const Rect longName = acting("堺の豪商信長公三郎");
    EXPECT_LE(longName.Max().x, bar->m_SkillTurnBG[0]->ScreenRect().x) << "the plate lies over the name";
    EXPECT_EQ(bar->UnitButton().front()->nameLabel()->Text(), "堺の豪商信長公三郎") << "nothing cut off";
}

// A yellow card shows the lord who has just acted large again, and his name at the acting lord's size: the fit that the
// waiting line gave it is not kept.
// A lord whose turn comes with a yellow card on his button is told once that another run-out time sends him away:
// not for another lord's card, not before his side's turn, and not a second time while the scene stays loaded.
TEST_F(BattleWaitPlayerTest, ALordActingOnAYellowCardIsWarnedOnce) {
    BattleUnit& own = *manager->GetUnitManager().EastOrWestList(BattleUtil::eCorps::East)[1];
    own.isSelf = true;
    bar->Init();
    manager->DispWaitPlayer();
    const std::vector<int> othersFirst{11, 12, 13};
    bar->ForwardNextPlayer(&othersFirst);
    bar->SetEjectLimits({1, 0, 0});
    Seconds(2);
    manager->SetMode(BattleMode::EastTurn, true);
    EXPECT_FALSE(bar->TakeEjectionWarning()) << "the card is another lord's";

    // Online the line moves on the server's list while the siege waits for the next history.
    manager->SetMode(BattleMode::WaitNext, true);
    const std::vector<int> ownFirst{12, 13, 11};
    bar->ForwardNextPlayer(&ownFirst);
    bar->SetEjectLimits({1, 0, 2});
    Seconds(2);
    ASSERT_TRUE(ButtonOf(12)->IsYellowCardShown());
    EXPECT_FALSE(bar->TakeEjectionWarning()) << "his turn has not opened yet";
    manager->SetMode(BattleMode::EastTurn, true);
    EXPECT_TRUE(bar->TakeEjectionWarning());
    EXPECT_FALSE(bar->TakeEjectionWarning()) << "told once";
}

TEST_F(BattleWaitPlayerTest, ALordShownLargeForAYellowCardHasTheActingNamesSize) {
    for (int serial = 14; serial <= 16; ++serial) AddLord(serial);
    const auto& units = manager->GetUnitManager().EastOrWestList(BattleUtil::eCorps::East);
    const std::vector<std::string> names{"尾張の鉄砲頭", "甲斐の若武者", "越後の知恵者",
                                         "近江の知恵者", "真田の兵法者", "堺の豪商人"};
    for (size_t i = 0; i < names.size(); ++i) units[i]->userName = names[i];
    bar->Init();
    manager->DispWaitPlayer();
    Seconds(0.6f);
    const Ref<Label>& name = ButtonOf(11)->nameLabel();
    const Rect acting = name->ScreenRect();
    const float actingSize = name->FontSize();
    const std::vector<int> turns{12, 13, 14, 15, 16, 11};
    bar->ForwardNextPlayer(&turns);
    Seconds(0.6f);
    ASSERT_NE(name->FontSize(), actingSize) << "waiting, the name prints at the line's size";
    // He had let his time run out: his card comes while he is shown large once more.
    bar->SetEjectLimits({0, 0, 0, 0, 0, 1});
    ASSERT_TRUE(ButtonOf(11)->IsYellowCardShown());
    EXPECT_FLOAT_EQ(ButtonOf(11)->Object()->LocalScale().x, BattleWaitPlayerController::L_SPRITE_MAGNI);
    EXPECT_EQ(name->Text(), names[0]);
    EXPECT_FLOAT_EQ(name->FontSize(), actingSize);
    EXPECT_NEAR(name->ScreenRect().height, acting.height, 0.01f);
    EXPECT_NEAR(name->ScreenRect().width, acting.width, 0.01f) << "whole, not squeezed into a waiting room";
    Seconds(2);
    EXPECT_NE(name->FontSize(), actingSize) << "back in the line, it takes the line's size again";
}

}  // namespace
}  // namespace tw

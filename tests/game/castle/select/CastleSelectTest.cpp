/*
 * Tests the choice among a lord's towns at two levels. The first part calls the calculations
 * directly: town numbering, drawing depth, production figures, the catch-up of production, the
 * experience gauge and the lord's skill lines. The second part runs the whole screen with its
 * shared windows against a local server, where buying, moving and renaming a town go through a
 * confirmation, a request and its reply. Both fixtures share the freshly loaded lord at level 1. A
 * server reply must be set before the click that sends the request.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include <cmath>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/castle/CastleStorehouse.h"
#include "game/castle/select/CastleLordSkillText.h"
#include "game/castle/select/CastlePlayerInfoController.h"
#include "game/castle/select/CastleSelectDetailData.h"
#include "game/castle/select/CastleSelectInputWindow.h"
#include "game/castle/select/CastleSelectListController.h"
#include "game/castle/select/CastleSelectManager.h"
#include "game/castle/select/CastleSelectPreviewManager.h"
#include "game/core/LocalClock.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/BuildingParam.h"
#include "game/master/CardParam.h"
#include "game/master/LevelParam.h"
#include "game/net/GameServer.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/LoadingIndicater.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "support/FreshLord.h"
#include "support/MasterData.h"
#include "support/QueuePlayer.h"
#include "support/ReplyServer.h"
#include "support/TownBuildings.h"
#include "widgets/Button.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/TextInput.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

// Of the game's table: a farm (20 rice every 600 seconds, 4 cells), a bamboo grove for decoration, and the level-1
// storehouses of coins and rice.

struct TownSelect : testing::Test, Driving {
    TownSelect() {
        // The lord is loaded first and the level set afterwards, since the expected land and town
        // counts below are those of level 1.
        LoadFreshLord();
        Player().level = 1;
    }
    ~TownSelect() override { World::Clear(); }

    static PlayerDataManager& Player() { return UserDataManager::Instance().GetPlayerDataManager(); }
    static BuildingDataPtr Place(CastleDataManager& town, int id, eBuildingState state, DateTime next = {}) {
        // The town and the test hold the same building, so a test can move its product time after
        // it has been placed. Without a time given, the default DateTime is used.
        auto building = std::make_shared<BuildingData>(
            BuildingDataStructure{.buildingID = id, .state = state, .nextProductTime = next});
        town.AddBuilding(building);
        return building;
    }
};

TEST(TownSelectList, TheLevelsTownsComeFirstAndTheBoughtOnesAreNumberedFromThree) {
    struct Case {
        int place, levelTowns, id;
    };
    // Places below the level's own count keep their number. Later ones count on from 3: place 3
    // with 2 level towns is the second bought one, 3 - 2 + 3 = 4. With 3 level towns the numbers
    // run on without a gap, so place 5 is town 5.
    for (const Case& c :
         {Case{0, 2, 0}, Case{1, 2, 1}, Case{2, 2, 3}, Case{3, 2, 4}, Case{1, 1, 3}, Case{3, 3, 3}, Case{5, 3, 5}}) {
        EXPECT_EQ(CastleSelectListController::TownIDAt(c.place, c.levelTowns), c.id)
            << "place " << c.place << " of a level with " << c.levelTowns;
    }
}

// Bought towns are numbered from 3 on, so a level must not give more than three.
TEST(TownSelectList, NoLevelGivesMoreThanThreeTowns) {
    LoadMasterData();
    for (const LevelParam::Ptr& level : LevelParam::GetAll()) {
        // With a fourth level town, place 3 would have number 3, the same as the first bought
        // town, and two towns would share one set of data.
        EXPECT_LE(level->town_num, CastleSelectListController::FIRST_BOUGHT_TOWN_ID) << "level " << level->lv;
    }
}

TEST(TownSelectPreview, ABuildingIsDrawnUnderThePanelOfItsSizeAndPlace) {
    EXPECT_EQ(CastleSelectPreviewManager::SpriteDepth(1, 0, 0), 60);
    // The fractions are cut before the sum: with places 10 and 3 and size 4 the depth is 61 - 4 -
    // 10 - 3 = 44. The same sum gives 60 and 1 for the other two cases, so a larger or farther
    // building has a lower depth.
    EXPECT_EQ(CastleSelectPreviewManager::SpriteDepth(4, 10.5f, 3.9f), 44) << "places are truncated";
    EXPECT_EQ(CastleSelectPreviewManager::SpriteDepth(2, 29, 29), 1);
}

TEST_F(TownSelect, FiguresCountWhatProducesNowAndTheCellsThatAreLeft) {
    using TownBuildings::kFarm;
    CastleDataManager town;
    Place(town, kFarm, eBuildingState::eIdle);
    // A selected building still produces; only the one waiting to be built is left out of the
    // production.
    Place(town, kFarm, eBuildingState::eSelected);
    Place(town, kFarm, eBuildingState::eWaitBuild);
    Place(town, TownBuildings::kRiceStore, eBuildingState::eIdle);
    const CastleSelectDetailData figures(&town, 0);
    // Two farms produce, each 20 rice in 600 seconds; the one under construction counts only as a building.
    EXPECT_FLOAT_EQ(figures.m_MealProduct, 240);
    EXPECT_FLOAT_EQ(figures.m_CommerceProduct, 0);
    EXPECT_EQ(figures.m_MealBuildingNum, 3);
    const int side = LevelParam::Get(1)->grid_num;
    // The farm under construction already takes up its 4 cells, so all three farms are subtracted
    // besides the storehouse.
    EXPECT_EQ(figures.m_EnptyGridNum, side * side - 3 * 4 - BuildingParam::Get(TownBuildings::kRiceStore)->m_GridNum);

    // Buildings that stand outside the open square leave fewer than none.
    CastleDataManager crowded;
    // One farm more than fits: on a side of 10, for example, 26 farms need 104 of 100 cells. The
    // result must stay negative and not be raised to 0.
    for (int i = 0; i < side * side / 4 + 1; ++i) Place(crowded, kFarm, eBuildingState::eIdle);
    EXPECT_LT(CastleSelectDetailData(&crowded, 0).m_EnptyGridNum, 0);
}

// The entry into the screen credits what the picked town produced while nobody looked, up to what its pools hold;
// both pools full, nothing is worked out and the product times wait.
TEST_F(TownSelect, ProductionIsCaughtUpIntoThePoolsUpToTheirMaxima) {
    Scenes::LoadText("Store",
                     R"(<UIRoot name="Screen" layer="15"><Object name="Store" script="CastleStorehouse"/></UIRoot>)");
    Frames(1);
    CastleStorehouse& store = *CastleStorehouse::Instance;
    CastleDataManager town;
    const DateTime now = LocalClock::GetNowTime();
    // The first product was due 1799 seconds ago, the next ones 1199 and 599 seconds ago, and the
    // fourth is due in one second. That makes exactly three cycles.
    const BuildingDataPtr farm = Place(town, TownBuildings::kFarm, eBuildingState::eIdle, now.AddSeconds(-3 * 600 + 1));
    Place(town, TownBuildings::kRiceStore, eBuildingState::eIdle);
    Place(town, TownBuildings::kCoinStore, eBuildingState::eIdle);
    store.SetCastleData(&town);
    store.SetStorehouses(town.GetBuildingList());
    // The maxima are worked out from the storehouses just handed over, so this comes after
    // SetStorehouses; the catch-up needs them as its upper bound.
    store.UpdateStoreMax(false);
    // Makes sure the 60 rice expected below are not cut off by a small pool.
    ASSERT_GT(store.GetKomePoolMax(), 100);

    CastleSelectManager::CatchUpProduction();
    EXPECT_EQ(store.GetKomePool(), 60) << "three cycles of 20";
    EXPECT_EQ(town.kome, 60) << "written into the town";
    // The product time must move past the present, or the same cycles would be credited again on
    // the next entry.
    EXPECT_GT(farm->NextProductTime(), now);

    // Nearly full: the pool takes what fits.
    town.kome = store.GetKomePoolMax() - 5;
    store.SetCastleData(&town);
    farm->SetNextProductTime(now.AddSeconds(-1));
    CastleSelectManager::CatchUpProduction();
    EXPECT_EQ(store.GetKomePool(), store.GetKomePoolMax());

    // Both full: the farm's time stays behind.
    town.zeni = store.GetZeniPoolMax();
    store.SetCastleData(&town);
    farm->SetNextProductTime(now.AddSeconds(-1));
    CastleSelectManager::CatchUpProduction();
    EXPECT_LT(farm->NextProductTime(), now);
}

TEST(TownSelectWire, CoinsAndRiceAreSentAsThirtyTwoBitNumbers) {
    EXPECT_EQ(CastleSelectManager::WireAmount(1234), 1234);
    // The amount is held at the limits instead of wrapped: a plain cast of 5,000,000,000 to 32
    // bits would give 705,032,704.
    EXPECT_EQ(CastleSelectManager::WireAmount(5'000'000'000), INT32_MAX);
    EXPECT_EQ(CastleSelectManager::WireAmount(-1), 0);
}

TEST_F(TownSelect, TheExperienceGaugeOfTheTopLevelStaysEmptyInsteadOfDividingByZero) {
    // The top level is the last one for which the table has a row, so the test follows the table
    // if levels are added.
    int top = 1;
    while (LevelParam::Get(top + 1)) ++top;
    const float ratio = CastlePlayerInfoController::ExpRatio(LevelParam::Get(top)->exp + 10, top);
    EXPECT_FALSE(std::isnan(ratio));
    // The ratio is pinned to 0 only if the table gives the top level no further experience; with
    // another value there is no division by zero to guard against.
    if (LevelParam::Get(top)->exp_next == 0) {
        EXPECT_EQ(ratio, 0);
    }
    const LevelParam::Ptr first = LevelParam::Get(1);
    // Experience counts from the start of the level, so the level's own exp is taken off first.
    // The half is an integer division on both sides, so an odd exp_next such as 15 gives 7 / 15 in
    // both.
    EXPECT_FLOAT_EQ(CastlePlayerInfoController::ExpRatio(first->exp + first->exp_next / 2, 1),
                    static_cast<float>(first->exp_next / 2) / static_cast<float>(first->exp_next));
}

// A lord not clever enough for the first level of the battle skill has none: the line says so, as it does for a lord
// without the skill.
TEST_F(TownSelect, ALordBelowTheFirstLevelOfHisBattleSkillHasNone) {
    CardParam::Ptr card;
    BattleSkillParam::Ptr first;
    for (const CardParam::Ptr& row : CardParam::GetAll()) {
        // A value of -1 marks a card without a battle skill.
        if (row->m_BattleSkill1 == -1) continue;
        const BattleSkillParam::Ptr skill = BattleSkillParam::GetSkillParam(row->m_BattleSkill1, 0);
        if (skill) {
            card = row;
            first = skill;
            break;
        }
    }
    ASSERT_TRUE(card);
    CardData lord;
    lord.cardID = card->m_EnumValue;
    // One point below what the first level asks for is the closest case that must still read as no
    // skill.
    lord.inteligence = first->m_LvIntelligence - 1;
    EXPECT_EQ(CastleLordSkillText::BattleSkill(lord).text, CastleLordSkillText::NO_BATTLE_SKILL);
    // Intelligence far above the needs of the levels must give the highest level, marked by bMax,
    // and not run past the end of the table.
    lord.inteligence = 100000;
    const LordSkillLine top = CastleLordSkillText::BattleSkill(lord);
    EXPECT_THAT(top.text, testing::StartsWith(first->m_Name + " Lv."));
    EXPECT_TRUE(top.bMax);
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

using SelectState = CastleSelectManager::eState;
using eWindowState = CommonWindowController::eWindowState;

/// The town selection over the shared windows, against a server whose replies the test gives. The lord's level has
/// one town; one more may be bought for 50 gems, three in all.
struct TownScreen : TownSelect {
    // The login data and names are set before the scene is loaded, and Setup follows only after
    // two frames, so the windows exist by the time the screen looks for them. The last Run lets
    // the opening finish before a test acts.
    TownScreen() {
        RDHPlayerLogin login;
        // In order: the price in gems, the number of towns added by one purchase, and the most
        // that can be bought.
        login.townExtra = {kPrice, 1, 3};
        GlobalData::GetInstance().SetPlayerLogin(login);
        GlobalData::GetInstance().playerGet = std::make_shared<RDHTypes::Player>();
        Player().name = "前田利家";
        UserDataManager::Instance().GetCastleDataManager(0).name = "尾山";
        Settings::UseLocalServer(m_server.Port());
        Scenes::LoadText("Towns", R"(
            <UIRoot name="Overlays" layer="17" script="SharedOverlays"
                    layouts="LoadAnimManager, ConfirmWindow, UseGemConfirmWindow, ErrorWindow,
                             CommonBlackBoardController, LoadingIndicater"/>
            <UIRoot name="Town" layer="21"><Object name="Store" script="CastleStorehouse"/></UIRoot>
            <CastleSelectScreen preview="true"/>)");
        Frames(2);
        Screen().Setup();
        Run(30);
    }
    // This body runs before the base destructor clears the world, so requests are dropped and the
    // settings restored while the screen still exists.
    ~TownScreen() override {
        GameServer::ClearAllRequest();
        Settings::Reset();
    }

    static constexpr int kPrice = 50;
    static CastleSelectManager& Screen() { return *CastleSelectManager::Instance; }
    static CommonWindowController& Window(const char* name) {
        return *World::Find(name)->GetComponent<CommonWindowController>();
    }
    // Hands the button to the window without a tap. Only the gem, confirmation and input windows
    // are covered; another window type is passed over silently, which is why the tests call the
    // error window's OnClickButton themselves.
    static void Click(CommonWindowController& window, const char* button) {
        const Ref<SceneObject> pressed = window.Object()->FindRecursive(button);
        if (auto* gems = dynamic_cast<UseGemConfirmWindow*>(&window)) gems->OnClickButton(pressed);
        if (dynamic_cast<ConfirmWindow*>(&window) || dynamic_cast<CastleSelectInputWindow*>(&window)) {
            window.Object()->SendMessage("OnClickButton", pressed);
        }
    }
    /// Frames of the screen and of the request queue.
    void Run(int frames) {
        // The reply is complete before the queue is updated, and the queue before the screen, so a
        // reply is seen by the screen in the same frame.
        for (int frame = 0; frame < frames; ++frame) {
            Http::WaitUntilIdle(std::chrono::seconds(30));
            GameServer::Update(m_player);
            Screen().UpdateMain();
            Frames();
        }
    }
    void RunUntilOpen(CommonWindowController& window) {
        // Opening takes several frames, so up to 60 are run; a window that never opens then fails
        // here instead of hanging the test.
        for (int i = 0; i < 60 && window.GetWindowState() != eWindowState::eOpen; ++i) Run(1);
        ASSERT_EQ(window.GetWindowState(), eWindowState::eOpen);
    }
    /// Picks the town of a cell as a tap does.
    void Pick(int cell) {
        // Cell names have two digits, so cell 1 is Cells/Icon01. The pick needs both press and
        // release, as the screen handles them separately.
        const Ref<SceneObject> icon = World::Find("Cells/Icon" + fmt::format("{:02}", cell));
        Screen().OnPressCastleListButton(icon);
        Screen().OnReleaseCastleListButton(icon);
    }
    void BuyOneTown() {
        // 80 gems less the price of 50 leave 30, which is what the reply reports as limitedRyo.
        // The reply is set once the window is open and before the button sends the request.
        Player().ryo = 80;
        Screen().OnClickCastleAddButton();
        RunUntilOpen(Window("UseGemConfirmWindow"));
        m_server.ReplyToAll(
            R"({"resultCode":0,"extraTownCapacity":1,"townExtra":[50,1,3],"limitedRyo":30,"unlimitedRyo":0})");
        Click(Window("UseGemConfirmWindow"), "ButtonOk");
        Run(20);
    }

    QueuePlayer m_player;
    ReplyServer m_server;
};

TEST_F(TownScreen, ABoughtTownIsTownThreeAndTheLimitAndAShortPurseSendNothing) {
    // One town owned out of four possible: one from the level and three that may be bought.
    EXPECT_EQ(World::Find("LabelNum")->GetComponent<Label>()->Text(), "1/4");
    ASSERT_EQ(Screen().GetState(), SelectState::eCastleMain);

    // One gem short is the edge case; the purse is checked when the offer is confirmed, not when
    // it is opened.
    Player().ryo = kPrice - 1;
    Screen().OnClickCastleAddButton();
    RunUntilOpen(Window("UseGemConfirmWindow"));
    Click(Window("UseGemConfirmWindow"), "ButtonOk");
    Run(1);
    EXPECT_EQ(Screen().GetState(), SelectState::eShortRyo);
    RunUntilOpen(*ConfirmWindow::Instance);
    Click(*ConfirmWindow::Instance, "ButtonNo");
    Run(30);
    EXPECT_EQ(Screen().GetState(), SelectState::eCastleMain);
    EXPECT_TRUE(m_server.Requests().empty()) << "too few gems ask for the shop, not the server";

    BuyOneTown();
    EXPECT_THAT(m_server.LastRequest(), testing::HasSubstr("increase_town_capacity"));
    EXPECT_EQ(Screen().GetState(), SelectState::eCastleMain);
    EXPECT_EQ(Player().ryo, 30);
    EXPECT_EQ(GlobalData::GetInstance().playerGet->extraTownCapacity, 1);
    // The level gives only one town, yet the first bought one is number 3, not 1. Its cell is
    // still the second, Icon01, because cells go by place and not by number.
    const CastleDataManager& bought = UserDataManager::Instance().GetCastleDataManager(3);
    EXPECT_TRUE(bought.bNewCastle);
    EXPECT_FALSE(bought.GetBuildingList().empty()) << "the starting town";
    EXPECT_EQ(World::Find("LabelNum")->GetComponent<Label>()->Text(), "2/4");
    EXPECT_TRUE(World::Find("Cells/Icon01")->IsActive()) << "the bought town's cell";
    EXPECT_EQ(Screen().TutorialTownIcon(), World::Find("Cells/Icon01")) << "the new town's cell, for the tutorial";

    const size_t sent = m_server.Requests().size();
    // Three bought towns reach the limit from the login data, so the button must lead to the
    // message at once and add no request to those already sent.
    GlobalData::GetInstance().playerGet->extraTownCapacity = 3;
    Run(30);
    Screen().OnClickCastleAddButton();
    EXPECT_EQ(Screen().GetState(), SelectState::eCastleLimitOver);
    EXPECT_EQ(CommonBlackBoardController::Instance->GetDispLayer(), clsCommonDefine::UiFrontGame)
        << "the limit's message stands in front of everything";
    EXPECT_EQ(m_server.Requests().size(), sent);
    RunUntilOpen(*ErrorWindow::Instance);
    ErrorWindow::Instance->OnClickButton();
    Run(30);
    EXPECT_EQ(Screen().GetState(), SelectState::eCastleMain);
    EXPECT_EQ(CommonBlackBoardController::Instance->GetState(), CommonBlackBoardController::eState::eHide);
}

TEST_F(TownScreen, AFullPoolsIconFlickersAndItsGaugeShowsHowFullEachPoolIs) {
    CastleDataManager& town = UserDataManager::Instance().GetCastleDataManager(0);
    Place(town, TownBuildings::kRiceStore, eBuildingState::eIdle);
    Place(town, TownBuildings::kCoinStore, eBuildingState::eIdle);
    CastleStorehouse& store = *CastleStorehouse::Instance;
    store.SetStorehouses(town.GetBuildingList());
    store.UpdateStoreMax(false);
    ASSERT_GT(store.GetZeniPoolMax(), 1);
    town.kome = store.GetKomePoolMax();
    // Rice is exactly full and coins about half, so one screen shows both cases. An odd maximum is
    // halved downwards, hence the tolerance on the coin gauge.
    town.zeni = store.GetZeniPoolMax() / 2;
    store.SetCastleData(&town);
    Run(2);
    const auto flickers = [](const char* button) {
        return World::Find(fmt::format("{}/Background", button))->GetComponent<TweenColor>()->IsEnabled();
    };
    const auto fill = [](const char* button) {
        return World::Find(fmt::format("{}/Bar", button))->GetComponent<Sprite>()->FillAmount();
    };
    EXPECT_TRUE(flickers("ButtonKome"));
    EXPECT_FLOAT_EQ(fill("ButtonKome"), 1);
    EXPECT_FALSE(flickers("ButtonCoin"));
    EXPECT_NEAR(fill("ButtonCoin"), 0.5f, 0.01f);

    // Taking rice out of the pool must stop the flicker on the next frames, without setting up the
    // screen again.
    ASSERT_GT(store.PayRice(), 0);
    Run(2);
    EXPECT_FALSE(flickers("ButtonKome")) << "emptied";
}

TEST_F(TownScreen, AFailedMoveLeavesTheOldTownCurrentAndTheScreenUsable) {
    BuyOneTown();
    Pick(1);
    EXPECT_EQ(Screen().GetSelectedTownID(), 3);
    m_server.ReplyToAll(R"({"resultCode":105})");
    Screen().OnClickCastleMoveButton();
    RunUntilOpen(*ConfirmWindow::Instance);
    Click(*ConfirmWindow::Instance, "ButtonYes");
    Run(60);
    // Towns are numbered from 1 in requests, so town 3 is sent as 4. In a move the town sent and
    // the selected one are the same.
    EXPECT_THAT(m_server.LastRequest(),
                testing::AllOf(testing::HasSubstr("town/save"), testing::HasSubstr(R"("townCd":4)"),
                               testing::HasSubstr(R"("selectedTownCd":4)")));
    EXPECT_EQ(Screen().GetState(), SelectState::eCastleMain);
    // The selected town changes only after the server has agreed. Were it set when the request is
    // sent, a failure would leave the game in a town the server does not know as current.
    EXPECT_EQ(Player().selectedTownID, 0);
    EXPECT_EQ(Screen().GetMoveState(), SubSceneScreen::MOVE_NONE);
    EXPECT_TRUE(LoadingIndicater::Instance->IsHide() || !LoadingIndicater::Instance->IsDisp())
        << "the busy sign goes on a failure too";

    // The same move is tried again without leaving the screen, which shows that the failure left
    // no state behind that blocks it.
    m_server.ReplyToAll(R"({"resultCode":0})");
    Screen().OnClickCastleMoveButton();
    RunUntilOpen(*ConfirmWindow::Instance);
    Click(*ConfirmWindow::Instance, "ButtonYes");
    Run(60);
    EXPECT_EQ(Player().selectedTownID, 3);
    EXPECT_EQ(Screen().GetMoveState(), CastleSelectManager::MOVE_CASTLE_CHANGED);
}

TEST_F(TownScreen, ARenameSendsThePickedTownAndAFailureKeepsTheOldName) {
    BuyOneTown();
    Pick(1);
    CastleSelectInputWindow& input = *World::Find("InputWindow")->GetComponent<CastleSelectInputWindow>();
    Screen().OnClickNameChangeButton();
    RunUntilOpen(input);
    EXPECT_EQ(input.GetInputText(), "前田利家") << "a bought town is named after its lord";
    EXPECT_EQ(input.GetInput()->Limit(), CastleSelectManager::NAME_LIMIT);
    // Unlike the introduction, a town's name may not be empty, so the button must be off after the
    // next frame.
    input.SetInitialString("");
    Run(1);
    EXPECT_FALSE(World::Find("InputWindow/ButtonDecide")->GetComponent<Button>()->IsAvailable());
    input.SetInitialString("金沢");
    Run(1);
    ASSERT_TRUE(World::Find("InputWindow/ButtonDecide")->GetComponent<Button>()->IsAvailable());

    m_server.ReplyToAll(R"({"resultCode":105})");
    Click(input, "ButtonDecide");
    Run(30);
    // The picked town 3 goes out as 4, while the selected one stays the current town 0, sent as 1.
    // Renaming must not move the lord.
    EXPECT_THAT(m_server.LastRequest(),
                testing::AllOf(testing::HasSubstr(R"("townCd":4)"), testing::HasSubstr(R"("selectedTownCd":1)")));
    EXPECT_EQ(UserDataManager::Instance().GetCastleDataManager(3).name, "前田利家");
    EXPECT_EQ(Screen().GetState(), SelectState::eCastleMain);

    m_server.ReplyToAll(R"({"resultCode":0})");
    Screen().OnClickNameChangeButton();
    RunUntilOpen(input);
    input.SetInitialString("金沢");
    Click(input, "ButtonDecide");
    Run(30);
    EXPECT_EQ(UserDataManager::Instance().GetCastleDataManager(3).name, "金沢");
    // The label adds 城 to the name; the stored name stays without it.
    EXPECT_EQ(World::Find("Summary/Town/TownName")->GetComponent<Label>()->Text(), "金沢城");
}

TEST_F(TownScreen, TheIntroductionNeedsNoTextAndItsFailuresAreTold) {
    CastleSelectInputWindow& input = *World::Find("InputWindow")->GetComponent<CastleSelectInputWindow>();
    Screen().OnClickMessageModifyButton();
    RunUntilOpen(input);
    EXPECT_EQ(input.GetInput()->Limit(), CastleSelectManager::INTRODUCTION_LIMIT);
    Run(1);
    EXPECT_TRUE(World::Find("InputWindow/ButtonDecide")->GetComponent<Button>()->IsAvailable()) << "empty is fine";
    input.SetInitialString("よろしく");
    m_server.ReplyToAll(R"({"resultCode":110})");
    Click(input, "ButtonDecide");
    Run(30);
    // This refusal opens a message that must be closed before the screen takes input again, and
    // the introduction stays empty meanwhile.
    EXPECT_EQ(Screen().GetState(), SelectState::eCommonError);
    EXPECT_EQ(Player().introduction, "");
    ErrorWindow::Instance->OnClickButton();
    Run(30);
    EXPECT_EQ(Screen().GetState(), SelectState::eCastleMain);

    m_server.ReplyToAll(R"({"resultCode":0})");
    Screen().OnClickMessageModifyButton();
    RunUntilOpen(input);
    input.SetInitialString("よろしく");
    Click(input, "ButtonDecide");
    Run(30);
    EXPECT_EQ(Player().introduction, "よろしく");
    EXPECT_EQ(World::Find("Summary/Town/Introduction/Text")->GetComponent<Label>()->Text(), "よろしく");
    // The introduction belongs to the lord and not to the picked town, so it goes out with the
    // player's data.
    EXPECT_THAT(m_server.LastRequest(), testing::HasSubstr("player/set"));
}

}  // namespace
}  // namespace tw

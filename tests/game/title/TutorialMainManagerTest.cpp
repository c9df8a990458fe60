// The tutorial manager's chapters, stored progress, paid currency and free draw.
#include "game/core/screens/TutorialFlow.h"
#include "game/title/TutorialMainManager.h"
#include "game/title/TutorialPurse.h"

#include <gtest/gtest.h>

#include "base/Random.h"
#include "engine/World.h"
#include "game/api/GachaApi.h"
#include "game/api/RDHBase.h"
#include "game/data/CardManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/BuildingParam.h"
#include "game/master/LevelParam.h"
#include "game/master/MissionParam.h"
#include "support/FreshLord.h"
#include "support/QuietTown.h"

namespace tw {
namespace {

using Step = TutorialMainManager::eState;

class Tutorial : public testing::Test {
protected:
    Tutorial() {
        m_manager = SceneObject::Create("Tutorial")->AddComponent<TutorialMainManager>();
        TutorialMainManager::EndTutorial();
    }
    ~Tutorial() override { World::Clear(); }

    /// Starts a chapter as every starting screen does.
    void Start(int stored) {
        TutorialMainManager::RestartTutorial();
        m_manager->startState = stored;
        m_manager->Setup();
        m_manager->StartProc();
    }

    FreshLord m_lord;
    Ref<TutorialMainManager> m_manager;
    PlayerDataManager& m_player = PlayerData();
};

TEST_F(Tutorial, ChapterTestsStartUntouchedChaptersAndCloseAbandonedOnes) {
    struct Case {
        bool (*test)();
        int PlayerDataManager::*field;
        int stored, expected;
        bool starts;
    };
    const Case cases[] = {
        {&TutorialMainManager::IsStartGPSTutorial, &PlayerDataManager::gpsTutorialState, 0, 71, true},
        {&TutorialMainManager::IsStartGPSTutorial, &PlayerDataManager::gpsTutorialState, 75, 75, true},
        {&TutorialMainManager::IsStartGPSTutorial, &PlayerDataManager::gpsTutorialState, 76, 512, false},
        {&TutorialMainManager::IsStartFriendCastleTutorial, &PlayerDataManager::friendCastleTutorialState, 0, 102,
         true},
        {&TutorialMainManager::IsStartFriendCastleTutorial, &PlayerDataManager::friendCastleTutorialState, 116, 512,
         false},
        {&TutorialMainManager::IsStartNewCastleTutorial, &PlayerDataManager::newCastleTutorialState, 137, 512, false},
        {&TutorialMainManager::IsStartEnpowerTutorial, &PlayerDataManager::enpowerTutorialState, 0, 125, true},
        {&TutorialMainManager::IsStartEnpowerTutorial, &PlayerDataManager::enpowerTutorialState, 126, 512, false},
        {&TutorialMainManager::IsStartWarehouseTutorial, &PlayerDataManager::warehouseTutorialState, 259, 259, true},
        {&TutorialMainManager::IsStartSearchTutorial, &PlayerDataManager::searchTutorialState, 512, 512, false},
        {&TutorialMainManager::IsStartMakeJointlyTutorial, &PlayerDataManager::makeJointlyTutorialState, 0, 261, true},
    };
    for (const Case& c : cases) {
        m_player.*c.field = c.stored;
        EXPECT_EQ(c.test(), c.starts) << c.stored;
        EXPECT_EQ(m_player.*c.field, c.expected) << c.stored;
    }
    TutorialMainManager::RestartTutorial();
    m_player.gpsTutorialState = 0;
    EXPECT_FALSE(TutorialMainManager::IsStartGPSTutorial()) << "a run is active";
    EXPECT_EQ(m_player.gpsTutorialState, 0);
}

// A forced return to the title ends a tutorial past its first battle through the core; the chapters must not go on
// seeing a run that is over.
TEST_F(Tutorial, ATutorialThatTheCoreEndsIsOverForTheChaptersToo) {
    TutorialMainManager::RestartTutorial();
    ASSERT_TRUE(TutorialMainManager::Instance());
    TutorialFlow::EndTutorial();
    EXPECT_FALSE(TutorialMainManager::Instance());
    m_player.gpsTutorialState = 0;
    EXPECT_TRUE(TutorialMainManager::IsStartGPSTutorial());
}

TEST_F(Tutorial, TheNextChapterStartsOnlyBeforeTheFirstBattleIsWon) {
    m_player.tutorialState = 216;
    EXPECT_FALSE(TutorialMainManager::IsStartNextChapter());
    EXPECT_EQ(m_player.tutorialState, 512);
    m_player.tutorialState = 218;
    EXPECT_TRUE(TutorialMainManager::IsStartNextChapter());
    m_player.cpuBattleClear.assign(1000, false);
    m_player.cpuBattleClear[999] = true;
    EXPECT_FALSE(TutorialMainManager::IsStartNextChapter());
    EXPECT_EQ(m_player.tutorialState, 512);
}

TEST_F(Tutorial, TheTitleAsksForTheMainTutorialUntilItsFirstPartIsOver) {
    for (const auto& [stored, runs] : {std::pair{0, true}, {95, true}, {138, false}, {200, false}, {512, false}}) {
        m_player.tutorialState = stored;
        m_manager->checkTutorialState();
        EXPECT_EQ(m_manager->checkTutorial, runs) << stored;
    }
}

TEST_F(Tutorial, ARunStoresTheStepItEntersInItsOwnChapter) {
    m_player.gpsTutorialState = 75;
    Start(75);
    EXPECT_EQ(m_manager->GetStep(), Step::eGPS_01_Explanation) << "from its start, whose report opens at once";
    EXPECT_EQ(m_player.gpsTutorialState, 72);
    EXPECT_EQ(m_player.tutorialState, 0) << "the main line is untouched";

    m_player.tutorialState = 50;
    Start(0);
    EXPECT_EQ(m_manager->GetStep(), Step::eLoad) << "a stored state without an entry waits in state 0";
    EXPECT_EQ(m_player.tutorialState, 0);
}

TEST_F(Tutorial, OnlyTheEndStopsAChapterWhileTheMainLineAlsoEndsAtItsBoundaries) {
    Start(0);
    m_player.tutorialState = 137;
    // Some steps move on by themselves as they are entered.
    while (m_manager->GetState() < 138) m_manager->gotoNextState();
    EXPECT_TRUE(m_manager->IsEndTutorial());
    m_player.gpsTutorialState = 0;
    TutorialMainManager::EndTutorial();
    ASSERT_TRUE(TutorialMainManager::IsStartGPSTutorial());
    Start(71);
    for (int step = m_manager->GetState(); step < 84; ++step) m_manager->gotoNextState();
    EXPECT_FALSE(m_manager->IsEndTutorial());
    m_manager->StopTutorial();
    EXPECT_TRUE(m_manager->IsEndTutorial());
    m_manager->SkipNextState();
    EXPECT_EQ(m_manager->GetStep(), Step::eEnd) << "the end does not move on";
}

/// A town that remembers the gems that its purse last showed.
class PurseTown : public QuietTown {
    COMPONENT(PurseTown, QuietTown);

public:
    void RefreshCurrency() override { shownRyo = PlayerData().ryo; }

    int64_t shownRyo = -1;

protected:
    void OnDestroy() override { Instance = {}; }
};

DEFINE_COMPONENT(PurseTown) {}

TEST_F(Tutorial, ThePaidCurrencyComesBackOnlyWhenTheRunReplacedIt) {
    const Ref<PurseTown> town = SceneObject::Create("Town")->AddComponent<PurseTown>();
    m_player.ryo = 40;
    Start(0);
    EXPECT_EQ(m_player.ryo, TutorialMainManager::INIT_RYO);
    EXPECT_EQ(town->shownRyo, TutorialMainManager::INIT_RYO);
    m_player.zeni = 99;
    m_manager->Delete();
    EXPECT_EQ(m_player.ryo, 40);
    EXPECT_EQ(town->shownRyo, 40) << "the town's purse shows the real gems once the run is over";
    EXPECT_EQ(m_player.zeni, 99) << "coin and rice stay as the tutorial left them";

    m_player.warehouseTutorialState = 259;
    Start(259);
    m_player.ryo = 70;  // bought during the chapter
    m_manager->Delete();
    EXPECT_EQ(m_player.ryo, 70);
}

TEST_F(Tutorial, TheGemsOfTheLevelsReachedDuringTheRunJoinTheRealPurse) {
    const LevelParam::Ptr second = LevelParam::Get(2);
    const LevelParam::Ptr third = LevelParam::Get(3);
    ASSERT_TRUE(second && third);
    m_player.level = 1;
    m_player.ryo = 40;
    Start(0);
    m_player.level = 3;  // the missions' clears, whose gems the server paid into the real purse
    m_manager->Delete();
    EXPECT_EQ(m_player.ryo, 40 + second->reward_ryo + third->reward_ryo);
}

// The first part's purse is the lord's to keep, and what he held before it, such as the day's login bonus, stands
// aside while it runs and joins it at the end. A run torn down to start again keeps it aside.
TEST_F(Tutorial, TheCoinAndRiceHeldBeforeTheFirstPartJoinItsPurseAtTheEnd) {
    const Ref<PurseTown> town = SceneObject::Create("Town")->AddComponent<PurseTown>();
    m_player.zeni = 1000;
    m_player.kome = 700;
    Start(0);
    EXPECT_EQ(m_player.zeni, 1500);
    EXPECT_EQ(m_player.kome, 0);
    m_player.zeni -= 1200;  // the farm
    EXPECT_EQ(TutorialPurse::OwnZeni(m_player), 1300) << "what the server is told";
    EXPECT_EQ(TutorialPurse::OwnKome(m_player), 700);
    m_manager->Delete();
    EXPECT_EQ(m_player.zeni, 300) << "torn down, the run keeps its purse for the next start";

    m_player.tutorialState = 35;
    Start(35);
    EXPECT_EQ(m_player.zeni, 1500) << "the farm is built again from the part's own purse";
    m_player.zeni = 2300;
    m_player.kome = 400;
    m_manager->GoToStep(Step::eABDownloading);
    ASSERT_TRUE(m_manager->IsEndTutorial());
    m_manager->Delete();
    EXPECT_EQ(m_player.zeni, 3300);
    EXPECT_EQ(m_player.kome, 1100);
    EXPECT_FALSE(TutorialPurse::IsHeld(m_player));
    EXPECT_EQ(town->shownRyo, m_player.ryo) << "the town's purse is shown again";
}

// A login while the first part is unfinished brings the server's figures, which hold the whole purse and what the
// server paid since; the part's own purse comes back and the rest stands aside. Once the part is over, the server's
// figures simply stay.
TEST_F(Tutorial, TheServerFiguresOfALoginDuringTheFirstPartStandAside) {
    TutorialPurse::Show(m_player, 500, 200);
    m_player.zeni = 1300 + 1000;  // 500 shown and 800 aside, and the next day's bonus
    m_player.kome = 200 + 1000;
    TutorialPurse::TakeServerFigures(m_player, 500, 200);
    EXPECT_EQ(m_player.zeni, 500);
    EXPECT_EQ(m_player.kome, 200);
    EXPECT_EQ(TutorialPurse::OwnZeni(m_player), 2300);
    EXPECT_EQ(TutorialPurse::OwnKome(m_player), 1200);

    m_player.tutorialState = 138;
    m_player.zeni = 2300;
    TutorialPurse::TakeServerFigures(m_player, 500, 200);
    EXPECT_EQ(m_player.zeni, 2300);
    EXPECT_FALSE(TutorialPurse::IsHeld(m_player));
    TutorialPurse::TakeServerFigures(m_player, 7, 7);
    EXPECT_EQ(m_player.zeni, 2300) << "nothing held, nothing changes";
}

// A run taken up again shows the purse that an unbroken run shows at the step it re-enters: the draw's price only
// once the server has given the drawn commander, the speed-up's only once the farm stands again.
TEST_F(Tutorial, AResumedFirstPartShowsThePurseOfAnUnbrokenRun) {
    const MissionParam::Ptr first = MissionParam::Get(1);
    const BuildingParam::Ptr farm = BuildingParam::Get(TutorialMainManager::STATIC_EID_FOOD);
    const BuildingParam::Ptr extended = BuildingParam::Get(TutorialMainManager::STATIC_EID_FOOD + 1);
    ASSERT_TRUE(first && farm && extended);
    constexpr int kFull = TutorialMainManager::INIT_RYO;
    // What the unbroken run holds once the farm is built and extended, and once the storehouse has paid out.
    const int64_t built = 1500 - farm->m_Cost - extended->m_Cost;
    const int64_t collected = built + 200;
    struct Case {
        int stored, cards, step;
        int64_t zeni, kome;
        int ryo;
    };
    const Case cases[] = {
        {5, 1, 1, 1500, 0, kFull},
        {16, 1, 9, 1500, 0, kFull},
        {17, 1, 9, 1500, 0, kFull},  // the draw never reached the server
        {17, 2, 18, 1500, 0, kFull - 500},
        {42, 2, 28, 1500, 0, kFull - 500},  // the farm, hurried before the kill, is built again
        {60, 2, 58, built, 0, kFull - 515},
        {64, 2, 62, collected, 200, kFull - 515},
        {68, 2, 85, first->m_RewardZeni + collected, first->m_RewardRice + 200, kFull - 515},
        {90, 2, 85, first->m_RewardZeni + collected, first->m_RewardRice + 200, kFull - 515},
    };
    for (const Case& c : cases) {
        CardManager& cards = OwnedCards();
        cards.Clear();
        for (int i = 0; i < c.cards; ++i) cards.Add(std::make_shared<CardData>(1000001 + i, 1));
        m_player.tutorialState = c.stored;
        Start(0);
        const int entered = m_manager->GetState();
        // Some steps move on by themselves as they are entered.
        EXPECT_TRUE(entered == c.step || entered == c.step + 1) << c.stored << " entered " << entered;
        EXPECT_EQ(m_player.zeni, c.zeni) << c.stored;
        EXPECT_EQ(m_player.kome, c.kome) << c.stored;
        EXPECT_EQ(m_player.ryo, c.ryo) << c.stored;
        m_manager->Delete();
    }
}

TEST_F(Tutorial, TheFreeDrawFallsOnlyOnListedCardsOfWeight) {
    auto list = std::make_shared<RDHGachaFlyingget_List>();
    m_manager->SetFlyinggetList(list);
    EXPECT_EQ(m_manager->GetGachaID(), TutorialMainManager::DEFAULT_GACHA_ID);
    list->items = {{11, 0}, {22, 0}};
    EXPECT_EQ(m_manager->GetGachaID(), TutorialMainManager::DEFAULT_GACHA_ID);
    list->items = {{11, 0}, {22, 3}, {33, 1}};
    int drawn[2] = {};
    for (int seed = 0; seed < 400; ++seed) {
        Random::Shared().Seed(seed);
        const int card = m_manager->GetGachaID();
        ASSERT_TRUE(card == 22 || card == 33) << card;
        ++drawn[card == 33];
    }
    EXPECT_GT(drawn[0], drawn[1]);
    EXPECT_GT(drawn[1], 0);
}

TEST_F(Tutorial, ARefusedProfileGoesBackToTheNameOrThePrefecture) {
    UserDataManager& user = UserDataManager::Instance();
    ASSERT_GE(user.GetCastleDataManagerCount(), 2);
    m_player.name = "春日";
    user.GetCastleDataManager(0).name = "春日";
    user.GetCastleDataManager(1).name = "岐阜";
    Start(0);
    m_manager->m_newPlayerName = "信長";
    const std::pair<GameServer::eResult, int> cases[] = {{GameServer::eResult::NG_WORD, 86},
                                                         {GameServer::eResult::ERROR, 88},
                                                         {GameServer::eResult::SUCCESS, 89}};  // success simply goes on
    for (const auto& [result, next] : cases) {
        RDHBase reply;
        reply.resultCode = result;
        m_manager->CallBackPlayerProfileSet(reply);
        EXPECT_EQ(m_manager->GetState(), next) << static_cast<int>(result);
    }
    EXPECT_EQ(m_player.name, "信長");
    EXPECT_EQ(user.GetCastleDataManager(0).name, "信長") << "the town named after the lord follows his name";
    EXPECT_EQ(user.GetCastleDataManager(1).name, "岐阜") << "a town that he named himself keeps its name";
}

// Steps without work of their own move on as they are entered, and the declined battle lesson ends the run on state
// 218 through 217, which clears the battle store.
TEST_F(Tutorial, StepsWithoutWorkMoveOnAndTheDeclinedLessonEndsTheRun) {
    Start(0);
    while (m_manager->GetState() < 61) m_manager->gotoNextState();
    m_manager->gotoNextState();
    EXPECT_EQ(m_manager->GetStep(), Step::eMission_01_DispMissionScroll) << "62 goes on to 63 as it is entered";

    while (m_manager->GetState() < 216) m_manager->gotoNextState();
    m_manager->gotoNextState();
    EXPECT_EQ(m_manager->GetStep(), Step::eChapter03_END);
    EXPECT_EQ(m_player.tutorialState, 218);
    EXPECT_TRUE(m_manager->IsEndTutorial());
}

}  // namespace
}  // namespace tw

#include <gtest/gtest.h>

#include <thread>

#include "base/Json.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatus.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/playback/ReinforceSteps.h"
#include "game/core/LocalClock.h"
#include "game/core/assets/CommonAssetBundle.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SavedBattle.h"
#include "game/data/UserDataManager.h"
#include "game/master/ABVersionParam.h"
#include "game/master/CardParam.h"
#include "game/net/GameServer.h"
#include "game/net/KWwww.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/Overlays.h"
#include "platform/Clock.h"
#include "platform/Http.h"
#include "platform/Worker.h"
#include "support/AssetServer.h"
#include "support/ComputerBattleEntry.h"
#include "support/FreshLord.h"
#include "support/MasterData.h"

namespace tw {
namespace {

TEST(BattleFlowTest, MusicFollowsTheBattleKindAndSwapsSixAndSeven) {
    struct Case {
        bool fighting, vsCPU, siege, single;
        int number, music;
    };
    const Case cases[] = {
        {true, false, false, false, 0, 10}, {true, true, false, false, 1, 10}, {true, true, false, false, 6, 7},
        {true, true, false, false, 7, 6},   {true, true, false, false, 8, 8},  {true, true, false, false, 9, 9},
        {false, false, false, false, 0, 6}, {false, true, false, false, 6, 7}, {false, true, false, false, 7, 7},
        {false, false, true, false, 0, 11}, {true, false, true, false, 0, 10}, {true, false, false, true, 0, 12},
        {false, false, false, true, 0, 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BattleMainManager::BattleMusic(c.fighting, c.vsCPU, c.siege, c.single, c.number), c.music)
            << "fighting " << c.fighting << " computer " << c.vsCPU << " number " << c.number;
    }
}

TEST(BattleFlowTest, TheBackdropFollowsTheHourOfTheDay) {
    const std::pair<int, const char*> cases[] = {
        {5, "BackGround_b003"},  {6, "BackGround_b001"},  {15, "BackGround_b001"}, {16, "BackGround_b002"},
        {18, "BackGround_b002"}, {19, "BackGround_b003"}, {0, "BackGround_b003"}};
    for (const auto& [hour, name] : cases) EXPECT_EQ(BattleMainManager::TimeOfDayBackground(hour), name) << hour;
}

TEST(BattleFlowTest, AStoredMapBecomesItsChipsBetweenTheSizeAndThreeZeros) {
    const BattleMapDataStructure stored{.mapdata = {1, 2, 3, 4, 5, 6}, .h = 2, .mapId = 7, .w = 3};
    EXPECT_EQ(BattleMainManager::StoredMapBytes(stored), (std::vector<uint8_t>{3, 2, 1, 2, 3, 4, 5, 6, 0, 0, 0}));
}

TEST(BattleFlowTest, TheEndBannerFollowsTheReasonAndTheRule) {
    using enum GameServer::eBattleResultReason;
    using eEnd = BattleMainManager::eEndType;
    EXPECT_EQ(BattleMainManager::EndType(Fall, 1), eEnd::Occupation);
    EXPECT_EQ(BattleMainManager::EndType(Destroy, 1), eEnd::Annihilation);
    EXPECT_EQ(BattleMainManager::EndType(Destroy, 3), eEnd::BossBattle);
    EXPECT_EQ(BattleMainManager::EndType(Timeup, 4), eEnd::DefenceSuccess);
    EXPECT_EQ(BattleMainManager::EndType(Timeup, 1), eEnd::TimeUp);
    EXPECT_EQ(BattleMainManager::EndType(Abort, 4), eEnd::TimeUp);
}

TEST(BattleFlowTest, ASiegesBannerHasNoDefenceAndATimeUpForAnAbort) {
    using enum GameServer::eWTBattleResultReason;
    using eEnd = BattleMainManager::eEndType;
    EXPECT_EQ(BattleMainManager::SiegeEndType(FALL, 4), eEnd::Occupation);
    EXPECT_EQ(BattleMainManager::SiegeEndType(DESTROY, 1), eEnd::Annihilation);
    EXPECT_EQ(BattleMainManager::SiegeEndType(DESTROY, 3), eEnd::BossBattle);
    EXPECT_EQ(BattleMainManager::SiegeEndType(TIMEUP, 4), eEnd::TimeUp);
    EXPECT_EQ(BattleMainManager::SiegeEndType(ABORT, 1), eEnd::TimeUp);
}

TEST(BattleFlowTest, TheSiegesVerdictNamesTheSideWithMorePointsAndWestOnATie) {
    EXPECT_EQ(BattleMainManager::SiegeJudgementText(120, 80),
              "[ff4000]東軍[-] 120ポイント、[0040ff]西軍[-] 80ポイント\nよって、[ff4000]東軍[-] の勝利ですじゃ！");
    EXPECT_NE(BattleMainManager::SiegeJudgementText(50, 50).find("よって、[0040ff]西軍[-] の勝利"), std::string::npos);
    EXPECT_NE(BattleMainManager::SiegeJudgementText(0, 1).find("よって、[0040ff]西軍[-]"), std::string::npos);
}

TEST(BattleFlowTest, TheShownTurnFollowsReplayRuleAndLimit) {
    BattleMainManager manager;
    auto& regulation = *manager.battle().settings.regulation;
    manager.m_turnCount = 12;
    regulation.turn_max = 10;
    EXPECT_EQ(manager.turnCount(), 10) << "a turn past the limit shows the limit";
    regulation.rule = GameServer::eBattleRule::TurnElapsed;
    EXPECT_EQ(manager.turnCount(), 12);
    regulation.rule = GameServer::eBattleRule::Extermination;
    regulation.turn_max = 0;
    manager.isFinished = true;
    EXPECT_EQ(manager.turnCount(), 11) << "a finished battle shows the turn it ended in";
    manager.replayMode = BattleReplayMode::Normal;
    manager.m_playlistTurn = 4;
    EXPECT_EQ(manager.turnCount(), 4);
    EXPECT_FALSE(manager.isLatestTurn());
}

TEST(BattleFlowTest, SettingTheSameModeKeepsItsTimer) {
    BattleMainManager manager;
    manager.SetMode(BattleMode::WaitNext, true);
    manager.m_modeTime = 3;
    manager.SetMode(BattleMode::WaitNext, true);
    EXPECT_EQ(manager.m_modeTime, 3);
    manager.SetMode(BattleMode::TurnChange, false);
    EXPECT_EQ(manager.mode(), BattleMode::TurnChange);
    EXPECT_EQ(manager.m_modeTime, 0);
}

/// A controller in the middle of loading its battle, with an empty store.
class LoadingBattleTest : public testing::Test {
protected:
    LoadingBattleTest() {
        BattleEntryInfo::SwitchNormal();
        BattleEntryInfo::Clear(false, false);
        BattleEntryInfo::current()->regulation = std::make_shared<RDHTypes::BattleRegulation>();
        manager.SetMode(BattleMode::WaitRecieveBattleInfo, false);
    }

    BattleMainManager manager;
};

TEST_F(LoadingBattleTest, AFailedOrBrokenMapIsNeverStored) {
    RDHBattleGetmap failed;
    failed.resultCode = GameServer::eResult::ERROR;
    manager.CallbackGetMapData(failed);
    EXPECT_FALSE(BattleEntryInfo::mapDataList() && !BattleEntryInfo::mapDataList()->empty());
    EXPECT_EQ(manager.mode(), BattleMode::ErrorBattleDeleted) << "the battle leaves through the error window";

    manager.SetMode(BattleMode::WaitFirstLoadTurnInfo, false);
    RDHBattleGetmap broken;
    broken.w = 3;
    broken.h = 3;
    broken.mapdata = {1, 1, 1};
    manager.CallbackGetMapData(broken);
    EXPECT_FALSE(BattleEntryInfo::mapDataList() && !BattleEntryInfo::mapDataList()->empty());

    manager.SetMode(BattleMode::WaitFirstLoadTurnInfo, false);
    RDHBattleGetmap good;
    good.w = 2;
    good.h = 1;
    good.mapdata = {4, 5};
    manager.CallbackGetMapData(good);
    ASSERT_TRUE(BattleEntryInfo::mapDataList());
    ASSERT_EQ(BattleEntryInfo::mapDataList()->size(), 1u);
    EXPECT_EQ(BattleEntryInfo::mapDataList()->front().mapdata, (std::vector<int>{4, 5}));
}

/// The same, with an asset server that holds its map bundle.
class MapBundleTest : public LoadingBattleTest {
protected:
    MapBundleTest() {
        ABVersionParam::Load("map,500000,Map/,BattleMapData,1,0,10\n");
        Scenes::LoadText("Services", R"(<Object script="CommonAssetBundle"/>)");
        World::Step();
    }
    ~MapBundleTest() override { World::Clear(); }

    /// Downloads the map until it arrives, the battle leaves, or the frames run out; returns the requests made.
    size_t Download() {
        const size_t before = m_server.Requests().size();
        manager.StartDownLoadMapData();
        for (int frame = 0; frame < 20 && manager.mode() != BattleMode::ErrorBattleDeleted; ++frame) {
            Http::WaitUntilIdle(std::chrono::seconds(10));
            World::Step();
            manager.UpdateMapDownload();
        }
        return m_server.Requests().size() - before;
    }

    AssetServer m_server;
};

TEST_F(MapBundleTest, ALostMapBundleIsFetchedOnceMoreAndThenLeavesButAFailedConnectionWaitsForTheRetry) {
    m_server.Put("Map/BattleMapData", "no bundle at all");
    EXPECT_EQ(Download(), 2u);
    EXPECT_EQ(manager.mode(), BattleMode::ErrorBattleDeleted) << "the battle leaves through the error window";

    manager.SetMode(BattleMode::WaitRecieveBattleInfo, false);
    m_server.SetDown(true);
    EXPECT_EQ(Download(), 1u);
    EXPECT_EQ(manager.mode(), BattleMode::WaitRecieveBattleInfo) << "a connection may come back: the retry waits";
}

TEST_F(LoadingBattleTest, AFieldThatCannotBeLoadedLeavesInsteadOfWaiting) {
    RDHBattleGetfieldcondition notExisting;
    notExisting.resultCode = GameServer::eResult::BATTLE_FIELD_NOT_EXIST;
    notExisting.status = GameServer::eBattleStatus::BATTLE;
    manager.CallbackLoadBattleInfo(notExisting);
    EXPECT_EQ(manager.mode(), BattleMode::ErrorBattleDeleted);

    manager.SetMode(BattleMode::WaitRecieveBattleInfo, false);
    RDHBattleGetfieldcondition deleted;
    deleted.status = GameServer::eBattleStatus::DELETED;
    manager.CallbackLoadBattleInfo(deleted);
    EXPECT_EQ(manager.mode(), BattleMode::ErrorBattleDeleted);

    manager.SetMode(BattleMode::None, false);
    manager.CallbackLoadBattleInfo(notExisting);
    EXPECT_EQ(manager.mode(), BattleMode::None) << "a reply after the battle was left changes nothing";
}

TEST_F(LoadingBattleTest, AFailedConfigurationIsNotTakenButStopsTheWait) {
    manager.m_configData.autoplay = 1;
    RDHBattleGetconfig failed;
    failed.resultCode = GameServer::eResult::ERROR;
    manager.CallbackGetConfig(failed);
    EXPECT_EQ(manager.m_configData.autoplay, 1);
    manager.m_waitConfirmProc = true;
    manager.CallbackConfig(failed);
    EXPECT_FALSE(manager.m_waitConfirmProc);
    EXPECT_EQ(manager.m_configData.autoplay, 1);
}

TEST(BattleFlowTest, ATemporaryUnitTakesACardOfItsJobOrElseAnyListedCard) {
    LoadMasterData();
    Random random;
    random.Seed(3);
    const auto listed = [](int card) { return std::ranges::count(BattleMainManager::MEMBERS_TBL, card) == 1; };
    for (int draw = 0; draw < 20; ++draw) {
        const int any = BattleMainManager::GetTempUnitID(-1, random);
        EXPECT_TRUE(listed(any)) << any;
        const int job = static_cast<int>(CardParam::Get(BattleMainManager::MEMBERS_TBL[0])->m_JobType);
        EXPECT_EQ(static_cast<int>(CardParam::Get(BattleMainManager::GetTempUnitID(job, random))->m_JobType), job);
        EXPECT_TRUE(listed(BattleMainManager::GetTempUnitID(999, random))) << "a job that no card has still ends";
    }
}

/// A player with a save of their own entering a battle against the computer.
class JoinCountTest : public LoadingBattleTest {
protected:
    JoinCountTest() {
        LocalSaveDataManager::Create();
        UserDataManager::Create();
        BattleEntryInfo::current()->regulation->battle_id = 5;
        Player().battleJoinCnt = {{.battle_id = 7, .cnt = 1}, {.battle_id = 5, .cnt = 2}};
    }

    static PlayerDataManager& Player() { return UserDataManager::Instance().GetPlayerDataManager(); }
    static std::vector<std::pair<int, int>> Counts() {
        std::vector<std::pair<int, int>> counts;
        for (const auto& count : Player().battleJoinCnt) counts.emplace_back(count.battle_id, count.cnt);
        return counts;
    }

    SaveFolder saves;
};

TEST_F(JoinCountTest, AFreshEntryCountsOnceAndAResumedOneNotAtAll) {
    manager.UpdateJoinCnt();
    EXPECT_EQ(Counts(), (std::vector<std::pair<int, int>>{{7, 1}, {5, 3}}));
    EXPECT_FALSE(manager.IsFirstBattle());

    BattleEntryInfo::current()->turnHistories = BattleEntryInfo::Turns(3);
    manager.UpdateJoinCnt();
    EXPECT_EQ(Counts(), (std::vector<std::pair<int, int>>{{7, 1}, {5, 3}})) << "a resumed battle is not counted again";

    BattleEntryInfo::current()->turnHistories.reset();
    BattleEntryInfo::current()->regulation->battle_id = 9;
    manager.UpdateJoinCnt();
    EXPECT_EQ(Counts(), (std::vector<std::pair<int, int>>{{7, 1}, {5, 3}, {9, 1}}));
    EXPECT_TRUE(manager.IsFirstBattle());
}

TEST_F(JoinCountTest, TheNextBattleOfASeriesIsBookedWithItsOwnResult) {
    RDHBattleGetresult first;
    first.result = GameServer::eBattleResult::Win;
    first.rewardKome = 100;
    manager.CallbackGetResult(first);
    EXPECT_EQ(manager.m_GetKomeNum, 100);

    // The series goes on with the same screen: the battle is ended and the next one set up.
    manager.Delete();
    manager.SetMode(BattleMode::WaitRecieveBattleInfo, false);
    RDHBattleGetresult second;
    second.result = GameServer::eBattleResult::Win;
    second.rewardKome = 30;
    manager.CallbackGetResult(second);
    EXPECT_EQ(manager.m_GetKomeNum, 30) << "the first battle's result is not taken for the second's";
}

TEST_F(JoinCountTest, AResultShownAgainAfterAReplayBooksItsRewardsOnceWonOrLost) {
    for (const GameServer::eBattleResult outcome : {GameServer::eBattleResult::Lose, GameServer::eBattleResult::Win}) {
        manager.Delete();
        manager.SetMode(BattleMode::WaitRecieveBattleInfo, false);
        Player().kome = 0;
        RDHBattleGetresult result;
        result.result = outcome;
        result.rewardKome = 500;
        manager.CallbackGetResult(result);
        // Back from watching the ended battle again, the server says that the rewards were taken.
        manager.SetMode(BattleMode::WaitRecieveBattleInfo, false);
        RDHBattleGetresult again = result;
        again.receipt = 1;
        again.resultCode = GameServer::eResult::BATTLE_REWARD_ALREADY_COLLECTED;
        manager.CallbackGetResult(again);
        EXPECT_EQ(Player().kome, 500) << static_cast<int>(outcome);
    }
}

TEST_F(JoinCountTest, TheEndBannerCallsTheServersVerdictAWinOrALossAlsoWhenTheEntryRecordsNoSide) {
    // A one-to-one of the battle table is randomly matched and records no side at the entry; the board puts the
    // lord in the East, as in a field battle of the East.
    for (const int side : {0, 1}) {
        for (const GameServer::eBattleResult outcome :
             {GameServer::eBattleResult::Lose, GameServer::eBattleResult::Win}) {
            manager.Delete();
            manager.SetMode(BattleMode::WaitRecieveBattleInfo, false);
            BattleEntryInfo::current()->battleEntrySide = side;
            RDHBattleGetresult result;
            result.result = outcome;
            manager.CallbackGetResult(result);
            EXPECT_EQ(manager.IsWon(), outcome == GameServer::eBattleResult::Win)
                << "entry side " << side << ", result " << static_cast<int>(outcome);
        }
    }
}

TEST_F(JoinCountTest, ABookedResultGivesTheLordHisLevelExperienceAndLevelUpGems) {
    Player().level = 12;
    Player().exp = 1000;
    Player().ryo = 50;
    RDHBattleGetresult result;
    result.result = GameServer::eBattleResult::Win;
    result.exp = 1800;
    result.lvupRyo = 5;
    manager.CallbackGetResult(result);
    EXPECT_EQ(Player().level, 12) << "a level of 0 means unchanged";
    EXPECT_EQ(Player().exp, 1800);
    EXPECT_EQ(Player().ryo, 55);

    manager.Delete();
    manager.SetMode(BattleMode::WaitRecieveBattleInfo, false);
    RDHBattleGetresult again;
    again.receipt = 1;
    again.lv = 40;
    again.exp = 99999;
    again.lvupRyo = 5;
    manager.CallbackGetResult(again);
    EXPECT_EQ(Player().level, 12) << "a result booked before adds nothing";
    EXPECT_EQ(Player().exp, 1800);
    EXPECT_EQ(Player().ryo, 55);
}

/// A turn's reply with a history of one empty act, as the server sends for a turn that has begun.
RDHBattleGetturninfo TurnReply(int turn) {
    RDHBattleGetturninfo reply;
    reply.turn = turn;
    reply.history = {std::make_shared<RDHTypes::BattleHistory>()};
    return reply;
}

TEST_F(JoinCountTest, BackInAFieldBattleAfterSeveralTurnsThePlayerIsAskedWhetherToWatchThem) {
    struct Case {
        int localTurn, turn;
        BattleMode mode;
        BattleReplayMode replay;
    };
    // Several missed turns ask; one is played again at once; none starts the turn as it stands.
    for (const Case& c : {Case{2, 5, BattleMode::ConfirmPlayHistory, BattleReplayMode::None},
                          Case{4, 5, BattleMode::TurnActionsPlayRequest, BattleReplayMode::Continuation},
                          Case{5, 5, BattleMode::WaitFirstLoadTurnInfo, BattleReplayMode::None}}) {
        BattleMainManager fresh;
        fresh.SetMode(BattleMode::WaitFirstLoadTurnInfo, false);
        BattleEntryInfo::current()->localTurn = c.localTurn;
        for (int turn = 1; turn < c.turn; ++turn) TakeTurnReply(fresh.battle(), TurnReply(turn));
        fresh.CallbackGetTurnInfo(TurnReply(c.turn));
        EXPECT_EQ(fresh.mode(), c.mode) << c.localTurn;
        EXPECT_EQ(fresh.replayMode, c.replay) << c.localTurn;
        EXPECT_EQ(BattleEntryInfo::current()->localTurn, c.localTurn) << "the missed turns are not played yet";
    }
}

TEST_F(JoinCountTest, BackInAOneToOneBattleAfterSeveralTurnsThePlayerComesBackToTheRunningTurnUnasked) {
    BattleEntryInfo::current()->regulation->type = 11;
    BattleMainManager fresh;
    fresh.SetMode(BattleMode::WaitFirstLoadTurnInfo, false);
    BattleEntryInfo::current()->localTurn = 1;
    for (int turn = 1; turn < 3; ++turn) TakeTurnReply(fresh.battle(), TurnReply(turn));
    fresh.CallbackGetTurnInfo(TurnReply(3));
    EXPECT_NE(fresh.mode(), BattleMode::ConfirmPlayHistory);
    EXPECT_EQ(fresh.replayMode, BattleReplayMode::None);
    EXPECT_EQ(BattleEntryInfo::current()->localTurn, 3) << "the missed turns count as seen";
    fresh.ClearProc();
}

/// A field battle that the player has entered before its start, ten minutes ahead.
class WaitForTheStartTest : public JoinCountTest {
protected:
    static constexpr int kPlayer = 1, kRival = 2;

    WaitForTheStartTest() : session(KWwww::Instance().sessionID()) {
        LocalSaveDataManager::GetSystemData().playerID = kPlayer;
        KWwww::Instance().SetSessionID("waiting");
        BattleEntryInfo::current()->regulation->battle_start_date = LocalClock::GetNowTime().AddSeconds(600);
        manager.SetMode(BattleMode::WaitFirstLoadTurnInfo, false);
    }
    ~WaitForTheStartTest() override {
        GameServer::ClearAllRequest();
        KWwww::Instance().SetSessionID(session);
    }

    /// The first turn's reply before the start, which names who has entered on either side.
    static void Enter(BattleMainManager& battle) {
        RDHBattleGetturninfo reply;
        reply.resultCode = GameServer::eResult::BATTLE_FIELD_NOT_STARTED;
        reply.wait_time = 10;
        using enum GameServer::eSide;
        reply.units = {{.playerId = kPlayer, .deck_id = 1, .side = East, .x = 2, .y = 3, .hp = 100},
                       {.playerId = kRival, .deck_id = 1, .side = West, .x = 8, .y = 9, .hp = 100}};
        battle.CallbackServerTurnInfo(reply);
    }
    /// The wait comes to its end, and the battle is read again when it stands at `turn`.
    void StartAt(int turn) {
        BattleEntryInfo::current()->regulation->battle_start_date = LocalClock::GetNowTime().AddSeconds(-1);
        manager.UpdateNotStartedYet();
        ASSERT_EQ(manager.mode(), BattleMode::WaitFadeOut_BattleInit);
        ASSERT_TRUE(manager.m_timeToStart);
        manager.UpdateFadeOutBattleInit();
        EXPECT_EQ(manager.GetUnit(kPlayer, 1), nullptr) << "the board of the wait is made again";
        ASSERT_TRUE(GameServer::CheckHasRequest(GameServer::Battle::Getfieldcondition.id));
        GameServer::ClearAllRequest();
        RDHBattleGetfieldcondition field;
        field.status = GameServer::eBattleStatus::BATTLE;
        field.turn = turn;
        manager.CallbackLoadBattleInfo(field);
        ASSERT_EQ(manager.mode(), BattleMode::WaitFirstLoadTurnInfo);
        GameServer::ClearAllRequest();
        for (int before = 1; before < turn; ++before) TakeTurnReply(manager.battle(), TurnReply(before));
        manager.CallbackGetTurnInfo(TurnReply(turn));
        EXPECT_FALSE(manager.m_timeToStart) << "the start has come";
    }

    const std::string session;
};

TEST_F(WaitForTheStartTest, EnteredBeforeTheStartTheBoardWaitsWithTheLordsWhoHaveEntered) {
    Enter(manager);
    EXPECT_EQ(manager.mode(), BattleMode::BattleNotStartedYet);
    EXPECT_TRUE(manager.m_waitedBattleStart) << "the opening is due when the battle begins";
    EXPECT_NE(manager.GetUnit(kPlayer, 1), nullptr);
    EXPECT_NE(manager.GetUnit(kRival, 1), nullptr);
    EXPECT_EQ(BattleEntryInfo::current()->localTurn, 0);
    EXPECT_FALSE(GameServer::CheckHasRequest(GameServer::Battle::Getturninfo.id)) << "the wait runs on its own clock";
    manager.UpdateNotStartedYet();
    EXPECT_EQ(manager.mode(), BattleMode::BattleNotStartedYet) << "ten minutes are left";
    manager.ClearProc();
    EXPECT_TRUE(manager.IsReturnTitleEnable()) << "the clock may still send the lord to the title";

    // A randomly matched battle keeps the lords who have entered to itself until the start.
    BattleMainManager matched;
    BattleEntryInfo::current()->regulation->rand_matching = 1;
    matched.SetMode(BattleMode::WaitFirstLoadTurnInfo, false);
    Enter(matched);
    EXPECT_EQ(matched.mode(), BattleMode::BattleNotStartedYet);
    EXPECT_EQ(matched.GetUnit(kPlayer, 1), nullptr);
}

/// The opening's steps that are queued: the march of a matched battle's lords and the first-move roulette.
std::vector<std::string> OpeningSteps(BattleMainManager& battle) {
    std::vector<std::string> steps;
    for (const StepQueue::Step& step : battle.steps().procList()) {
        for (const ProcessPtr& process : step) {
            if (dynamic_cast<PROC_RandBattleStart*>(process.get())) steps.emplace_back("march");
            if (dynamic_cast<PROC_FirstmoveRoulette*>(process.get())) steps.emplace_back("roulette");
        }
    }
    return steps;
}

TEST_F(WaitForTheStartTest, AtTheStartTheBattleIsReadAgainAndOpensOnItsFirstTurn) {
    Enter(manager);
    ASSERT_EQ(manager.mode(), BattleMode::BattleNotStartedYet);
    // His allies have acted already when the battle is read: the opening plays all the same.
    StartAt(1);
    EXPECT_FALSE(manager.m_waitedBattleStart) << "the opening is on its way";
    EXPECT_EQ(BattleEntryInfo::current()->localTurn, 1) << "what the board shows counts as seen";
    EXPECT_EQ(OpeningSteps(manager), std::vector<std::string>{"roulette"});
}

TEST_F(WaitForTheStartTest, ARandomlyMatchedBattleOpensWithItsLordsMarchingIn) {
    // The lords whom the wait kept out of sight march in when the battle is read at its start, before the roulette.
    BattleEntryInfo::current()->regulation->rand_matching = 1;
    Enter(manager);
    ASSERT_EQ(manager.mode(), BattleMode::BattleNotStartedYet);
    StartAt(1);
    EXPECT_EQ(OpeningSteps(manager), (std::vector<std::string>{"march", "roulette"}));
}

TEST_F(WaitForTheStartTest, ReadAgainPastItsFirstTurnTheBattleOffersTheTurnsThatWentByAsToALateEntrant) {
    // The device that slept through the start finds the battle at its third turn: the lord who waited is asked
    // whether to watch the turns that went by, as is one who enters the running battle for the first time.
    Enter(manager);
    StartAt(3);
    EXPECT_EQ(manager.mode(), BattleMode::ConfirmPlayHistory);
    EXPECT_EQ(BattleEntryInfo::current()->localTurn, 1) << "none of the turns has been seen";
    EXPECT_TRUE(manager.m_waitedBattleStart) << "watched from the first turn, they begin with the opening";

    BattleMainManager late;
    late.SetMode(BattleMode::WaitRecieveBattleInfo, false);
    BattleEntryInfo::current()->localTurn = 0;
    RDHBattleGetfieldcondition field;
    field.status = GameServer::eBattleStatus::BATTLE;
    field.turn = 3;
    late.CallbackLoadBattleInfo(field);
    for (int turn = 1; turn < 3; ++turn) TakeTurnReply(late.battle(), TurnReply(turn));
    late.CallbackGetTurnInfo(TurnReply(3));
    EXPECT_EQ(late.mode(), BattleMode::ConfirmPlayHistory);
}

TEST_F(LoadingBattleTest, AReplayFetchesTheTurnsItMissesHighestFirstAndThenPlays) {
    const auto stored = [&](int turn, bool complete, bool acted = true) {
        auto& histories = manager.battle().turnHistories;
        if (std::ssize(histories) <= turn) histories.resize(turn + 1);
        histories[turn] = std::make_shared<TurnHistory>();
        if (acted) histories[turn]->actions = {std::make_shared<RDHTypes::BattleHistory>()};
        histories[turn]->incomplete = !complete;
    };
    // Turn 2 was never fetched and turn 3 was stored while it ran; turn 5, the running one, has no acts yet.
    stored(1, true);
    stored(3, false);
    stored(4, true);
    stored(5, false, false);
    manager.PlayTurnHistories(1, 5, BattleReplayMode::Continuation);
    EXPECT_TRUE(GameServer::CheckHasRequest(GameServer::Battle::Gethistory.id));
    EXPECT_EQ(manager.m_turnOfGetHistory, 3);
    EXPECT_NE(manager.mode(), BattleMode::TurnActionsPlayRequest) << "nothing plays before its history is in";

    RDHBattleGethistory reply;
    reply.history = {std::make_shared<RDHTypes::BattleHistory>()};
    manager.CallbackGetHistory(reply);
    EXPECT_EQ(manager.m_turnOfGetHistory, 2) << "then the next one down";
    EXPECT_NE(manager.mode(), BattleMode::TurnActionsPlayRequest);
    manager.CallbackGetHistory(reply);
    EXPECT_EQ(manager.mode(), BattleMode::TurnActionsPlayRequest);
    EXPECT_EQ(manager.m_playlistTurn, 1);
    EXPECT_EQ(manager.m_playlistTurnEnd, 5);
    EXPECT_EQ(manager.replayMode, BattleReplayMode::Continuation);
    EXPECT_FALSE(GameServer::CheckHasRequest(GameServer::Battle::Getturninfo.id)) << "the playlist goes on by itself";
    GameServer::ClearAllRequest();
}

TEST_F(LoadingBattleTest, TheWaveAfterATurnBeginsThatTurnsRecord) {
    BattleEntryInfo::current()->localTurn = 6;
    manager.m_turnCount = 4;
    RDHBattleGetturninfo reply;
    reply.turn = 4;
    reply.wait_time = 7;
    reply.initial_units = {{.playerId = 290, .deck_id = 0}};
    manager.OnReinforcementTurnInfo(reply);
    ASSERT_TRUE(manager.battle().turnHistories[4]);
    ASSERT_EQ(manager.battle().turnHistories[4]->initial_units.size(), 1u);
    EXPECT_EQ(manager.battle().turnHistories[4]->initial_units[0].playerId, 290);
    EXPECT_EQ(BattleEntryInfo::current()->localTurn, 4) << "no turn beyond the battle's counts as played";
    EXPECT_EQ(manager.m_turnInfo.wait_time, 7);

    reply.turn = BattleMainManager::TURN_SLOTS;
    reply.wait_time = 9;
    manager.OnReinforcementTurnInfo(reply);
    EXPECT_EQ(manager.m_turnInfo.wait_time, 7) << "a turn past the store is refused";
}

TEST_F(LoadingBattleTest, AWatchedBattleEndsWithTheWinnerThatTheFieldNames) {
    manager.SetMode(BattleMode::WaitWatchingModeFinish, false);
    const auto answer = [&](GameServer::eResult code, GameServer::eBattleWinSide winner) {
        RDHBattleGetfieldcondition reply;
        reply.resultCode = code;
        reply.result = winner;
        reply.result_reason = GameServer::eBattleResultReason::Fall;
        manager.CallbackBattleInfoByWatingModeFinish(reply);
    };
    answer(GameServer::eResult::BATTLE_FIELD_NOT_EXIST, GameServer::eBattleWinSide::East);
    EXPECT_EQ(manager.mode(), BattleMode::WaitWatchingModeFinish);
    EXPECT_EQ(manager.m_winSide, GameServer::eBattleWinSide::None);

    answer(GameServer::eResult::SUCCESS, GameServer::eBattleWinSide::West);
    EXPECT_EQ(manager.mode(), BattleMode::BattleFinish);
    EXPECT_EQ(manager.m_winSide, GameServer::eBattleWinSide::West);
    EXPECT_EQ(manager.m_resultReason, GameServer::eBattleResultReason::Fall);
}

TEST_F(LoadingBattleTest, AWatchersUpdateOpensTheTurnsAgainEachTimeAndStoresNothing) {
    BattleEntryInfo::current()->regulation->id = 4;
    BattleEntryInfo::current()->localTurn = 0;
    manager.watchingMode = true;
    manager.battle().turnHistories.assign(BattleMainManager::TURN_SLOTS, nullptr);
    for (int turn = 1; turn <= 3; ++turn) TakeTurnReply(manager.battle(), TurnReply(turn));
    // Come in on a running battle: the list of turns opens once the steps before it have played.
    manager.SetMode(BattleMode::WaitFirstLoadTurnInfo, false);
    manager.CallbackGetTurnInfo(TurnReply(3));
    EXPECT_EQ(manager.mode(), BattleMode::WaitFirstLoadTurnInfo);
    EXPECT_FALSE(manager.IsProcEnded()) << "the list opens from a step";
    manager.ClearProc();
    manager.SetMode(BattleMode::Replay, false);
    // The update's steps reach the screen through its instance.
    BattleController::Instance = &manager;
    // Each update asks again and opens the list with what it brought, at once.
    for (const int turn : {3, 4}) {
        manager.m_waitUpdateTime = 0;
        manager.OnClickUpdate();
        ASSERT_TRUE(GameServer::CheckHasRequest(GameServer::Battle::Getturninfo.id)) << "update to turn " << turn;
        GameServer::ClearAllRequest();
        manager.CallbackGetTurnInfo(TurnReply(turn));
        EXPECT_FALSE(manager.m_GetTurnHistoryWatching) << turn;
        EXPECT_EQ(manager.mode(), BattleMode::Replay) << turn;
        EXPECT_EQ(manager.m_turnCount, turn);
    }
    EXPECT_EQ(BattleEntryInfo::current()->localTurn, 0) << "a watcher keeps no turn of a battle that is not his";
    manager.ClearProc();
    BattleController::Instance = nullptr;
}

TEST_F(LoadingBattleTest, AOneToOnesClockShowsNoTimeUntilTheServerNamesTheTurnsEnd) {
    // Come back into a running battle, on his third turn: a field battle's turns end on the regulation's times, a
    // one-to-one's whenever a side ends them, which only the server knows.
    const DateTime serverNow(2026, 12, 30, 10, 0, 0);
    Clock::Freeze(serverNow - kJapanOffset);
    LocalClock::SetServerTime(serverNow);
    LocalClock::ResetCheckingTimeDifference();
    for (const bool single : {false, true}) {
        RDHTypes::BattleRegulation& rules = *BattleEntryInfo::current()->regulation;
        rules.type = single ? BattleEntryInfo::kSingleBattleType : 0;
        rules.turn_time = 60;
        rules.battle_start_date = serverNow.AddSeconds(-150);
        BattleEntryInfo::current()->localTurn = 3;
        manager.Setup();
        const std::string shown = BattleStatus::FormatTime(manager.m_turnChangeTime - LocalClock::GetNowTime()).text;
        EXPECT_EQ(shown, single ? "--:--" : "00:31") << (single ? "one-to-one" : "field battle");
        GameServer::ClearAllRequest();
    }
    manager.ClearProc();
    Clock::Release();
}

TEST_F(LoadingBattleTest, AUnitedSiegePlaysItsSkillsShortWhereOtherBattlesFollowTheLogin) {
    // Bit 9 of the login's flags shows status changes short in every battle; a united siege, the server's or a
    // local raid, shows every skill short whatever the login says.
    constexpr int kShortStatusChanges = 1 << 9;
    struct Case {
        const char* what;
        int raid;
        bool vsCPU;
        int flag;
        bool simple, simpleIndirect;
    };
    const Case cases[] = {
        {"field battle", 0, false, 0, false, false},
        {"field battle, short status changes", 0, false, kShortStatusChanges, false, true},
        {"battle against the computer, short status changes", 0, true, kShortStatusChanges, false, true},
        {"server's siege", 3, false, 0, true, true},
        {"local raid", 3, true, 0, true, true},
    };
    for (const Case& c : cases) {
        RDHPlayerLogin login;
        login.flag = c.flag;
        GlobalData::GetInstance().SetPlayerLogin(login);
        BattleEntryInfo::current()->regulation->rb_id = c.raid;
        BattleEntryInfo::current()->vsCPU = c.vsCPU;
        manager.Setup();
        EXPECT_EQ(manager.isSimpleSkillEffect(), c.simple) << c.what;
        EXPECT_EQ(manager.isSimpleIndirectSkillEffect(), c.simpleIndirect) << c.what;
        GameServer::ClearAllRequest();
    }
    GlobalData::GetInstance().SetPlayerLogin({});
    manager.ClearProc();
}

/// A fresh lord with a session, who fights battles of 野盗退治 against the computer on the device, their draws seeded
/// alike in every run.
class BanditBattleTest : public testing::Test {
protected:
    BanditBattleTest() {
        KWwww::Instance().SetSessionID("session");
        LocalBattle::Seeds().Seed(5);
    }
    ~BanditBattleTest() override { KWwww::Instance().SetSessionID(""); }

    /// Enters a battle of 野盗退治 afresh, as the sortie does, and sets it up on the device; null when it could not be.
    static LocalBattle* OpenBattle(BattleMainManager& manager) {
        constexpr int kBanditBattle = 1;
        EnterComputerBattle(kBanditBattle);
        manager.LoadBattleInfo();
        LocalBattle* local = manager.localBattle();
        if (local) local->Join();
        return local;
    }

    /// The lord's automatic play sends the first turn to the resolver's worker, which resolves it. Its thread has ended
    /// when this returns, so that nothing here races it, but the screen has not yet seen it end, as happens when the
    /// screen asks while it runs; until `Worker::WaitAll`, which the test calls when the screen is to see it.
    static void ResolveFirstTurnUnseen(BattleMainManager& manager, LocalBattle& local) {
        manager.battle().settings.enablePlayerAI = true;
        local.VSCPU_Getturninfo(true);
        while (local.WorkerRuns()) std::this_thread::yield();
        Worker::FollowFrames(true);
    }

    FreshLord lord;

private:
    /// The driver's way of following frames, which `ResolveFirstTurnUnseen` takes, is put back however the test ends.
    struct FramesPutBack {
        ~FramesPutBack() { Worker::FollowFrames(false); }
    } m_framesPutBack;
};

TEST_F(BanditBattleTest, ABattleAgainstTheComputerIsSeededAlikeHoweverMuchTheScreensBeforeItDrew) {
    // The seeds of two battles of 野盗退治 set up one after the other, with the screens drawing `shownDraws` times
    // from the shared source before each: a longer skill, a larger screen or a window opened on the way.
    const auto seedsOfTwoBattles = [](int shownDraws) {
        Random::Shared().Seed(3);
        LocalBattle::Seeds().Seed(5);
        std::vector<uint64_t> seeds;
        for (int battle = 0; battle < 2; ++battle) {
            for (int draw = 0; draw < shownDraws; ++draw) Random::Shared().Next();
            BattleMainManager manager;
            EXPECT_TRUE(OpenBattle(manager)) << "the battle is set up on the device";
            Random seeded = manager.battle().random;
            seeds.push_back(seeded.Next());
            GameServer::ClearAllRequest();
            manager.ClearProc();
        }
        return seeds;
    };
    const std::vector<uint64_t> quiet = seedsOfTwoBattles(0);
    EXPECT_EQ(seedsOfTwoBattles(40), quiet) << "what the screens drew decides no battle";
    ASSERT_EQ(quiet.size(), 2u);
    EXPECT_NE(quiet[0], quiet[1]) << "each battle has a seed of its own";
}

TEST_F(BanditBattleTest, ABattleLeftInTheMiddleOfATurnAndTakenUpAgainResolvesTheTurnAsItWouldHave) {
    // What the device resolves of a battle's first turn, its acts commanded by the lord's automatic play: the turn's
    // acts with their results and drops, and where the battle's draws stand after it.
    using Turn = std::pair<std::string, uint64_t>;
    const auto resolveFirstTurn = [](BattleMainManager& manager) {
        Turn turn;
        LocalBattle* local = manager.localBattle();
        if (!local) return turn;
        manager.battle().settings.enablePlayerAI = true;
        local->VSCPU_Getturninfo(true);
        local->Join();
        const auto& history = manager.battle().turnHistories.at(1);
        turn.first = history ? JsonMapper::ToJson(SavedBattle::SaveTurn(*history)) : "";
        turn.second = manager.battle().random.State();
        GameServer::ClearAllRequest();
        manager.ClearProc();
        return turn;
    };
    // The stored battle taken up again, as the town does after a restart.
    const auto resolveStoredTurn = [&] {
        BattleEntryInfo::SwitchNormal();
        BattleEntryInfo::LoadFromPlayerData();
        BattleMainManager manager;
        manager.LoadBattleInfo();
        if (manager.localBattle()) manager.localBattle()->Join();
        return resolveFirstTurn(manager);
    };

    // The lord enters and the battle is stored, as an act that he commands stores it; the turn then resolves. Had he
    // left before it did, the stored battle would be all that was left of it.
    Turn original;
    {
        BattleMainManager manager;
        ASSERT_TRUE(OpenBattle(manager));
        manager.Save();
        original = resolveFirstTurn(manager);
    }
    PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
    ASSERT_TRUE(player.randomState_vsCPU) << "the battle's draws are stored with it";
    ASSERT_FALSE(original.first.empty());
    EXPECT_EQ(resolveStoredTurn(), original) << "taken up again, the turn resolves as it would have";

    // A battle stored before its draws were kept takes a new seed, as it did.
    const std::optional<int64_t> stored = player.randomState_vsCPU;
    player.randomState_vsCPU.reset();
    EXPECT_NE(resolveStoredTurn().second, original.second);
    player.randomState_vsCPU = stored;
    EXPECT_EQ(resolveStoredTurn(), original);
}

TEST_F(BanditBattleTest, AStoreAskedForWhileTheResolversWorkerRunsLeavesTheStoredBattleAsItWas) {
    // Going home from a raid, or the end of a turn's playback, may ask for the battle to be stored while a wave's pass
    // still resolves on the worker, which writes the turns that a store reads. The store then keeps what it last held:
    // the pass's reply stores the battle when it is in, and a battle left before that resolves the turn again.
    BattleMainManager manager;
    LocalBattle* local = OpenBattle(manager);
    ASSERT_TRUE(local);
    manager.Save();
    PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
    const std::string before = JsonMapper::ToJson(player.turnHistories_vsCPU);
    const std::optional<int64_t> drawsBefore = player.randomState_vsCPU;

    ResolveFirstTurnUnseen(manager, *local);
    ASSERT_TRUE(local->WorkerRuns());
    manager.Save();
    EXPECT_EQ(JsonMapper::ToJson(player.turnHistories_vsCPU), before) << "the turns stay as last stored";
    EXPECT_EQ(player.randomState_vsCPU, drawsBefore) << "and so do the draws";

    Worker::WaitAll();
    ASSERT_FALSE(local->WorkerRuns());
    manager.Save();
    EXPECT_NE(JsonMapper::ToJson(player.turnHistories_vsCPU), before) << "once the worker is done, the turn is stored";
    EXPECT_NE(player.randomState_vsCPU, drawsBefore);
    GameServer::ClearAllRequest();
    manager.ClearProc();
}

TEST_F(BanditBattleTest, TheEndOfATurnsPlaybackWaitsForAWavesPassOnTheWorkerBeforeItStoresAndClearsThePositions) {
    // A wave's pass resolves on the worker beside the turn's playback and writes the map of unit positions that the
    // playback's last step clears. The step waits until the worker is done, however long the pass takes.
    BattleMainManager manager;
    ProcessBase::s_battleMgr = Ref<BattleMainManager>(&manager);
    LocalBattle* local = OpenBattle(manager);
    ASSERT_TRUE(local);
    const PROC_WaitForResolver wait;
    EXPECT_TRUE(wait.isFinished()) << "no pass, no wait";

    ResolveFirstTurnUnseen(manager, *local);
    ASSERT_TRUE(local->WorkerRuns());
    EXPECT_FALSE(wait.isFinished()) << "the playback's end waits while the pass runs";
    Worker::WaitAll();
    EXPECT_TRUE(wait.isFinished());

    ProcessBase::s_battleMgr = nullptr;
    GameServer::ClearAllRequest();
    manager.ClearProc();
}

TEST_F(LoadingBattleTest, TheAutoButtonsFirstPressInAOneToOneSwitchesItOnAlsoWhenTheServerKeptItOn) {
    // The lord switched 自動 on, left the battle and comes back: the battle opens with the button off, and what its
    // press turns over is what the button shows, not the server's switch.
    struct Case {
        const char* what;
        int type;
        bool shown;
    };
    const Case cases[] = {{"one-to-one", BattleEntryInfo::kSingleBattleType, false}, {"field battle", 0, true}};
    for (const Case& c : cases) {
        BattleEntryInfo::current()->regulation->type = c.type;
        RDHBattleGetconfig kept;
        kept.autoplay = 1;
        manager.CallbackGetConfig(kept);
        EXPECT_EQ(manager.m_enablePlayerAI, c.shown) << c.what;
        EXPECT_EQ(manager.m_configData.autoplay == 1, c.shown) << "a press sends the switch turned over " << c.what;
    }
}

TEST_F(LoadingBattleTest, ARealTimeTurnClosesOnTheCountdownOnlyWhileItRuns) {
    const DateTime serverNow(2026, 12, 30, 10, 0, 0);
    Clock::Freeze(serverNow - kJapanOffset);
    LocalClock::SetServerTime(serverNow);
    LocalClock::ResetCheckingTimeDifference();
    manager.battle().settings.regulation->realtime = 1;
    ASSERT_TRUE(manager.IsRealtimeBattle());
    RDHBattleGetturninfo reply;
    reply.turn_change_time = 5;
    reply.next_turn_date = serverNow.AddSeconds(50);
    struct Case {
        const char* what;
        BattleMode mode;
        int closing;
        bool advanced;
        DateTime end;
    };
    const Case cases[] = {
        {"counting down", BattleMode::EastTurn, 5, false, serverNow.AddSeconds(5)},
        {"the turn has moved on", BattleMode::EastTurn, 5, true, serverNow.AddSeconds(50)},
        {"no countdown yet", BattleMode::WestTurn, 0, false, serverNow.AddSeconds(50)},
        {"between turns", BattleMode::TurnChange, 5, false, serverNow.AddSeconds(50)},
    };
    for (const Case& c : cases) {
        manager.SetMode(c.mode, false);
        manager.m_waitRealtimeChangeTurn = false;
        manager.m_waitBackgroundTime = 1;
        reply.turn_change_time = c.closing;
        manager.TakeRealtimeTurnEnd(reply, serverNow, c.advanced);
        EXPECT_EQ(manager.m_turnChangeTime, c.end) << c.what;
        const bool counting = c.end == serverNow.AddSeconds(5);
        EXPECT_EQ(manager.m_waitRealtimeChangeTurn, counting) << c.what;
        EXPECT_EQ(manager.m_waitBackgroundTime, counting ? 50 : 1) << "the next poll comes after the end " << c.what;
    }
    // The banner shows the seconds part of the time left, written with two digits.
    manager.m_turnChangeTime = serverNow.AddSeconds(65);
    EXPECT_EQ(manager.CountdownSeconds(), 5);
    EXPECT_EQ(BattleMainManager::CountdownText(manager.CountdownSeconds()), "あと 05 秒");
    Clock::Release();
}

/// The same player, between the turns of his battle.
class SavedTurnTest : public JoinCountTest {};

TEST_F(SavedTurnTest, ATurnThatMovesOnFreesTheButtonsThatTheComputersTurnHeld) {
    manager.SetMode(BattleMode::WestTurn, false);
    manager.m_turnCount = 1;
    manager.m_waitConfirmProc = true;
    RDHBattleGetturninfo same;
    same.turn = 1;
    manager.CallbackGetTurnInfo(same);
    EXPECT_TRUE(manager.m_waitConfirmProc) << "the computer is still acting in the same turn";
    RDHBattleGetturninfo next;
    next.turn = 2;
    manager.CallbackGetTurnInfo(next);
    EXPECT_EQ(manager.m_turnCount, 2);
    EXPECT_FALSE(manager.m_waitConfirmProc) << "the player may end his turn or leave again";
}

TEST_F(SavedTurnTest, EachOtherPlayersUnitsAreNumberedInTheOrderOfTheirDecks) {
    LocalSaveDataManager::GetSystemData().playerID = 1;
    const auto record = [](int player, int deck, const char* name) {
        return RDHTypes::BattleUnitData{.playerId = player, .deck_id = deck, .name = name};
    };
    manager.CreateUnits({record(1, 1, "堺の豪商"), record(2, 5, "甲斐の虎"), record(1, 2, "堺の豪商"),
                         record(2, 3, "甲斐の虎"), record(3, 4, "越後の龍")});
    const auto name = [&](int player, int deck) { return manager.GetUnit(player, deck)->userName; };
    EXPECT_EQ(name(1, 1), "堺の豪商") << "the player's own units keep his name";
    EXPECT_EQ(name(1, 2), "堺の豪商");
    EXPECT_EQ(name(2, 3), "甲斐の虎 1");
    EXPECT_EQ(name(2, 5), "甲斐の虎 2");
    EXPECT_EQ(name(3, 4), "越後の龍 1");
    EXPECT_EQ(manager.GetUnit(2, 3)->user_name, "甲斐の虎") << "the log still names the owner";

    // Against the computer every unit keeps the name that its side gives it.
    BattleEntryInfo::current()->vsCPU = true;
    manager.CreateUnits({record(4, 1, "相模の獅子"), record(4, 2, "相模の獅子")});
    EXPECT_EQ(name(4, 1), "相模の獅子");
    EXPECT_EQ(name(4, 2), "相模の獅子");
}

/// The shared windows over a controller whose result offers helpers for a retry.
struct HelperChoiceTest : testing::Test, Overlays {
    HelperChoiceTest() { manager.SetMode(BattleMode::WaitGetHelpers, false); }

    /// Opens a message of another waiter, as a failed request's, and lets it stand.
    ErrorMessage OpenOthersMessage() {
        ErrorMessage others;
        others.Open("通信エラーが発生しました。");
        EXPECT_TRUE(WaitFor(*ErrorWindow::Instance, CommonWindowController::eWindowState::eOpen));
        return others;
    }

    void PressOk() { Tap(Centre(ErrorWindow::Instance->Object()->FindRecursive("ButtonOk"))); }

    BattleMainManager manager;
};

TEST_F(HelperChoiceTest, ARefusedHelperHoldsTheChoiceUntilReadAndThenGoesOnToLeave) {
    ErrorWindow& window = *ErrorWindow::Instance;
    // A message of another's, read and closed, leaves the helpers on offer.
    ErrorMessage others = OpenOthersMessage();
    PressOk();
    manager.UpdateWaitGetHelpers();
    EXPECT_TRUE(others.Dismissed());
    ASSERT_TRUE(WaitFor(window, CommonWindowController::eWindowState::eClose));
    manager.UpdateWaitGetHelpers();
    EXPECT_EQ(manager.mode(), BattleMode::WaitGetHelpers) << "another's message is not the refusal";

    manager.RefuseHelper();
    ASSERT_TRUE(WaitFor(window, CommonWindowController::eWindowState::eOpen));
    manager.UpdateWaitGetHelpers();
    EXPECT_EQ(manager.mode(), BattleMode::WaitGetHelpers) << "unread, the refusal holds the mode";
    PressOk();
    manager.UpdateWaitGetHelpers();
    EXPECT_EQ(manager.mode(), BattleMode::ResultConfirmation);
    EXPECT_TRUE(WaitFor(window, CommonWindowController::eWindowState::eClose));
}

TEST_F(HelperChoiceTest, AModeThatLeavesHoldsOnTheMessageThatStandsAsItBeginsHoweverItIsAnswered) {
    ErrorWindow& window = *ErrorWindow::Instance;
    const auto leaveOn = [&](BattleMode mode, bool closedByAnother) {
        manager.SetMode(BattleMode::None, false);
        // The siege opens its message itself and then sets the mode.
        window.SetText("強制退場となりました");
        window.Open("UI_main_text_030");
        manager.SetMode(mode, true);
        ASSERT_TRUE(WaitFor(window, CommonWindowController::eWindowState::eOpen));
        manager.UpdateLeavingError();
        EXPECT_EQ(manager.mode(), mode) << "unread, the message holds the mode";
        if (closedByAnother) {
            window.Close();
        } else {
            PressOk();
        }
        manager.UpdateLeavingError();
        EXPECT_EQ(manager.mode(), BattleMode::WaitClose) << closedByAnother;
        ASSERT_TRUE(WaitFor(window, CommonWindowController::eWindowState::eClose));
    };
    leaveOn(BattleMode::ErrorForceReboot, false);
    leaveOn(BattleMode::WaitRebootForceLeavePlayer, true);

    // The battle's own message, which a press of the window answers together with another's that stood there.
    manager.SetMode(BattleMode::None, false);
    ErrorMessage others = OpenOthersMessage();
    RDHBattleGetfieldcondition deleted;
    deleted.status = GameServer::eBattleStatus::DELETED;
    manager.SetMode(BattleMode::WaitRecieveBattleInfo, false);
    manager.CallbackLoadBattleInfo(deleted);
    manager.UpdateLeavingError();
    EXPECT_EQ(manager.mode(), BattleMode::ErrorBattleDeleted);
    PressOk();
    EXPECT_TRUE(others.Dismissed()) << "the other waiter closes the window first";
    manager.UpdateLeavingError();
    EXPECT_EQ(manager.mode(), BattleMode::WaitClose) << "the press answered both";
}

TEST_F(HelperChoiceTest, AMessageThatLeavesIsReadWhileARequestWaitsBehindIt) {
    // A rebuild asked for as the lord was sent away: the queue holds its reply while the message stands, so the
    // battle's frame, which waits for the queue, must still take the message's answer.
    SceneObject::Create("Assets")->AddComponent<DynamicAssetMaker>();
    GameServer::Wtb::Now([](RDHWtbNow&) { ADD_FAILURE() << "the battle was left; nothing asked for it may answer"; },
                         {.fieldId = 1}, GameServer::eRetry::None);
    ErrorWindow& window = *ErrorWindow::Instance;
    window.SetText("強制退場となりました");
    window.Open("UI_main_text_030");
    manager.SetMode(BattleMode::WaitRebootForceLeavePlayer, true);
    ASSERT_TRUE(WaitFor(window, CommonWindowController::eWindowState::eOpen));
    ASSERT_TRUE(GameServer::IsCalcRequest());
    manager.UpdateMain();
    EXPECT_EQ(manager.mode(), BattleMode::WaitRebootForceLeavePlayer) << "unread, the message holds the mode";
    PressOk();
    manager.UpdateMain();
    EXPECT_EQ(manager.mode(), BattleMode::WaitClose);
    EXPECT_FALSE(GameServer::IsCalcRequest()) << "what the battle had asked goes with it";
    Frames(30);
}

}  // namespace
}  // namespace tw

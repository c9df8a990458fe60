#include "game/castle/hub/clsCastleManage.h"
#include "game/core/GameMaster.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/battle/flow/clsBattleManage.h"
#include "game/core/CameraMaster.h"
#include "game/core/CommonManage.h"
#include "game/core/CommonOverlays.h"
#include "game/core/LocalClock.h"
#include "game/core/SoundManager.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/clsGameMaster.h"
#include "game/core/modes/clsTitleManage.h"
#include "game/core/screens/BattleController.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/core/screens/TownScreen.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/ABVersionParam.h"
#include "game/master/GameMessage.h"
#include "game/ui/ErrorWindow.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/services/Notifications.h"
#include "support/AssetServer.h"
#include "support/FreshLord.h"
#include "support/QuietOverlays.h"
#include "widgets/UICamera.h"

namespace tw {
namespace {

using eMode = clsGameMaster::eGameMasterMode;

/// What the stand-ins of the screens were asked to do, in order.
std::vector<std::string> g_calls;

class FakeTown : public TownScreen {
    COMPONENT(FakeTown, TownScreen);

public:
    void OnBeforeSave(bool quitting) override { g_calls.push_back(quitting ? "town: save to quit" : "town: save"); }
    void OnPauseBegin() override { g_calls.push_back("town: pause begins"); }
    void OnPauseEnd() override { g_calls.push_back("town: pause ends"); }
    void OnAppricationPauseForCommonManage() override { g_calls.push_back("town: feature screens"); }
    void OnApplicationQuitForCommonManage() override { g_calls.push_back("town: destroy buildings"); }
    // Really destroys the object instead of recording a call, so that a test can see
    // TownScreen::Instance turn empty after the castle is torn down.
    void DestructForReturnTitle() override { Object()->Destroy(); }

protected:
    void Awake() override { Instance = this; }
};

// Only the revert is recorded. The other overrides satisfy the interface, and a return to the
// title is allowed so that this screen does not hold one back.
class FakeDeckEditor : public DeckEditor {
    COMPONENT(FakeDeckEditor, DeckEditor);

public:
    void RevertUnitFilledArray() override { g_calls.push_back("decks: revert"); }
    void SetSortie(bool) override {}
    void Setup() override {}
    void UpdateMain() override {}
    int GetMoveState() const override { return MOVE_NONE; }
    void Delete() override {}
    bool IsReturnTitleEnable() const override { return true; }
    void DestructForReturnTitle() override {}

protected:
    void Awake() override { Instance = this; }
};

class FakeTutorial : public TutorialFlow {
    COMPONENT(FakeTutorial, TutorialFlow);

public:
    // The step comes straight from the player's data, so a test chooses it by writing
    // tutorialState before the call under test.
    int GetState() const override { return PlayerData().tutorialState; }
    void UpdateMain() override {}
    void OnAppricationPauseProc(bool pause) override { g_calls.push_back(fmt::format("tutorial: pause {}", pause)); }
    void Delete() override { g_calls.push_back("tutorial: delete"); }
    void AdjustRetryAPI() override { g_calls.push_back("tutorial: retry"); }
    void Setup() override { g_calls.push_back("tutorial: set up"); }

protected:
    void Awake() override { Instance = this; }
};

class FakeSortie : public SortieSelection {
    COMPONENT(FakeSortie, SortieSelection);

public:
    // fmt writes a bool as true or false, so a pause is logged as "sortie: pause true" and a
    // resume as "sortie: pause false".
    void OnApplicationPauseProc(bool pause) override { g_calls.push_back(fmt::format("sortie: pause {}", pause)); }
    void Setup() override {}
    void UpdateMain() override {}
    int GetMoveState() const override { return MOVE_NONE; }
    void Delete() override {}
    bool IsReturnTitleEnable() const override { return true; }
    void DestructForReturnTitle() override {}

protected:
    void Awake() override { Instance = this; }
};

/// A battle whose continue dialog may be open.
class FakeBattle : public BattleController {
    COMPONENT(FakeBattle, BattleController);

public:
    void Setup() override {}
    void UpdateMain() override {}
    void UpdateRebootButton() override {}
    void UpdateReboot() override {}
    int GetMoveState() const override { return -1; }
    void Delete() override {}
    void DestructForReturnTitle() override {}
    void SetAtlasMapChip00(std::shared_ptr<Atlas>) override {}
    void SetAtlasUnit(std::vector<std::shared_ptr<Atlas>>) override {}
    void EmptyBattleAtlas() override { g_calls.push_back("battle: empty atlases"); }
    bool IsReturnTitleEnable() const override { return allowsReturn; }
    bool IsContinueWindowOpen() const override { return isContinueOpen; }
    void OnContinueWindowPause(bool pause) override { g_calls.push_back(fmt::format("continue: pause {}", pause)); }
    bool IsPlayingTurn() const override { return false; }

    // While this is false a resume must not reach OnContinueWindowPause. Tests flip it directly,
    // as no real dialog exists here.
    bool isContinueOpen = false;
    // Set to false to play a battle that cannot be left. The change of day must then stay pending
    // and open the cover again.
    bool allowsReturn = true;

protected:
    void Awake() override { Instance = this; }
};

DEFINE_COMPONENT(FakeTown) {}
DEFINE_COMPONENT(FakeBattle) {}
DEFINE_COMPONENT(FakeDeckEditor) {}
DEFINE_COMPONENT(FakeTutorial) {}
DEFINE_COMPONENT(FakeSortie) {}

/// The shared windows: one may be up, and the loading animation covers the screen when the test says so.
class FakeOverlays : public QuietOverlays {
public:
    bool IsAnyWindowUp() const override { return isWindowUp; }
    eCover GetCoverState() const override { return cover; }
    // A fade only notes the state that was asked for and never finishes by itself. A test must set
    // eWait to say that the cover is closed, or eIdle to say that it is open again.
    void FadeInCover() override { cover = eCover::eFadeIn; }
    void FadeOutCover() override { cover = eCover::eFadeOut; }

    bool isWindowUp = false;
    eCover cover = eCover::eIdle;
};

class RootObject : public testing::Test {
protected:
    // Clock time is Japan time less the offset, so 03:00 here is noon in Japan, far from the
    // change of day at 04:00.
    RootObject() { Clock::Freeze(DateTime(2026, 5, 1, 3, 0, 0)); }

    // The overlays go first: a FakeOverlays local to a test body is already destroyed when this
    // runs, and clearing the world must not reach it through a stale pointer. The call list goes
    // last, because it is global and objects may still write to it while they are torn down.
    ~RootObject() override {
        CommonOverlays::Set(nullptr);
        World::Clear();
        Clock::Release();
        g_calls.clear();
    }

    // Creates the data managers before the scene that uses them, then runs one frame. After it the
    // game is in title mode with its initialization at the end state.
    static void Start() {
        // The common system starts once in a process, but each test has a data folder of its own.
        SystemDataManager::Create();
        UserDataManager::Create();
        LocalSaveDataManager::Create();
        Scenes::Load("Main");
        Run(1);
    }

    static void Run(int frames) {
        for (; frames > 0; --frames) World::Step();
    }

    /// The town stands in for the castle scene, which then counts as loaded.
    static void EnterCastle() {
        // No pictures to bring: the town comes once the castle has passed its loading steps.
        ABVersionParam::Load("");
        // The castle is told to skip its construction and the town is put in place before the mode
        // changes, because the switch starts the castle's manager at once.
        clsCastleManage::Instance().SkipConstruct();
        SceneObject::Create("Town")->AddComponent<FakeTown>();
        clsGameMaster::SetMasterMode(eMode::Castle);
        RunUntilTheTownRuns();
    }

    /// The castle brings its atlases first, a step a frame.
    static void RunUntilTheTownRuns() {
        // The limit of 60 frames keeps a castle that never reaches Main from hanging the run. The
        // loop then ends without a failure of its own, so callers that depend on the state check
        // it afterwards.
        for (int frame = 0; frame < 60 && clsCastleManage::Instance().GetState() != clsCastleManage::eState::Main;
             ++frame) {
            Run(1);
        }
    }

    /// Logs in at this Japan time, with the tutorial behind the player.
    static void LogInAt(DateTime japanTime) {
        // Clock and server are given the same moment, so they do not differ. For 12:00 in Japan
        // the clock is set to 03:00, and the server time stays 12:00.
        Clock::Freeze(japanTime - kJapanOffset);
        LocalClock::SetServerTime(japanTime);
        LocalClock::ResetCheckingTimeDifference();
        PlayerData().tutorialState = 300;
    }

    // Moves the clock first and then runs exactly one frame, however long the time is: Advance(10)
    // is a single frame that finds itself ten seconds later.
    static void Advance(double seconds) {
        Clock::Advance(TimeSpan::FromSeconds(seconds));
        World::Step();
    }

    // Keeps the order in which the notifications are listed, so ElementsAre checks both the ids
    // and that no other notice is scheduled.
    static std::vector<int> ScheduledIds() {
        std::vector<int> ids;
        for (const auto& scheduled : Notifications::GetScheduled()) ids.push_back(scheduled.notice.id);
        return ids;
    }

    // Members are built before the constructor's body and destroyed after the destructor's, so the
    // folder object outlives the clearing of the world.
    SaveFolder m_folder;
};

TEST_F(RootObject, StartsTheTitleWithTheSharedSceneAndTheCameras) {
    Start();
    EXPECT_EQ(clsGameMaster::GetMasterMode(), eMode::Title);
    EXPECT_EQ(clsGameMaster::GetInitState(), clsGameMaster::eInitState::End);
    EXPECT_TRUE(clsTitleManage::Instance().IsInitialized());
    ASSERT_TRUE(clsTitleManage::Instance().GetTitleObject());
    EXPECT_EQ(clsTitleManage::Instance().GetTitleObject()->Layer(), 17) << "moved from its edit layer";
    // The table of managers is indexed by mode, and the entry for Raid is empty, so code that
    // walks the table has to expect a null.
    EXPECT_FALSE(clsGameMaster::McManage()[static_cast<size_t>(eMode::Raid)]);

    ASSERT_TRUE(CameraMaster::Instance && SoundManager::Instance && CommonManage::Instance);
    const CameraMaster& cameras = *CameraMaster::Instance;
    // Pairs each camera with a layer it must draw. Layer 14 serves as the counter-check below: a
    // camera that simply drew everything would pass the first half and fail the second.
    const std::pair<Ref<Camera>, int> drawn[] = {
        {cameras.m_CameraLowest, 21}, {cameras.m_CameraLow, 15}, {cameras.m_CameraEMid, 16}, {cameras.m_CameraMid, 24},
        {cameras.m_CameraHit, 17},    {cameras.m_CameraFrt, 18}, {cameras.m_CameraEnd, 19}};
    for (const auto& [camera, layer] : drawn) {
        ASSERT_TRUE(camera);
        EXPECT_TRUE(camera->Draws(layer) && !camera->Draws(14)) << camera->Object()->Name();
    }
    EXPECT_TRUE(cameras.UiCameraLowest() && cameras.UiCameraLow() && cameras.UiCameraMid() && cameras.UiCameraHit());
    EXPECT_EQ(cameras.UiCameraEnd()->Object()->Name(), "CameraEnd");
    EXPECT_EQ(CommonManage::Instance->GetMaterial(CommonManage::eMaterialNum::FadeFrt)->queue, 8000);
    EXPECT_EQ(CommonManage::Instance->GetMaterial(CommonManage::eMaterialNum::GeFsHig)->queue, 6110);
}

TEST_F(RootObject, ASecondRootObjectDestroysItselfAndMakesNothingTwice) {
    Start();
    const Ref<GameMaster> first = GameMaster::Instance;
    const Ref<SceneObject> second = Scenes::LoadText("Again", R"(<Object name="Again" script="GameMaster"/>)");
    Run(1);
    // The reference turns false once its object is destroyed, which has happened by the end of the
    // one frame. The count of CommonManage components then shows that the shared objects were not
    // made a second time.
    EXPECT_FALSE(second);
    EXPECT_EQ(GameMaster::Instance, first);
    EXPECT_EQ(SceneObject::Top().GetComponentsInChildren<CommonManage>().size(), 1u);
}

TEST_F(RootObject, AGameThatStartsInTheTitlesSceneRunsItAtOnce) {
    // Start is left out on purpose: the scene is already there when MasterAwake gets its name. No
    // frame runs in this test, so whatever is expected below must happen inside MasterAwake and
    // MasterStart.
    const Ref<SceneObject> title = Scenes::Load("TitleMaster");
    clsGameMaster::MasterAwake("TitleMaster");
    clsGameMaster::MasterStart();
    EXPECT_EQ(clsGameMaster::GetInitState(), clsGameMaster::eInitState::End);
    EXPECT_TRUE(clsTitleManage::Instance().IsInitialized());
    EXPECT_EQ(clsTitleManage::Instance().GetTitleObject(), title);
    int titles = 0;
    // Adds up the comparisons as 0 or 1. A scene loaded again by MasterStart would raise the sum
    // to 2.
    for (const Ref<SceneObject>& object : SceneObject::Top().GetChildren()) titles += object->Name() == "TitleMaster";
    EXPECT_EQ(titles, 1) << "the scene is not loaded twice";
}

TEST_F(RootObject, AGameThatStartsInTheCastlesSceneSkipsAFrame) {
    SceneObject::Create("Town")->AddComponent<FakeTown>();
    clsGameMaster::MasterAwake("CastleMaster");
    clsGameMaster::MasterStart();
    EXPECT_EQ(clsGameMaster::GetMasterMode(), eMode::Castle);
    EXPECT_TRUE(clsCastleManage::Instance().IsConstructed());
    // Unlike the title, the castle stops at DebugInit after MasterStart although its manager is
    // already set up. One MasterUpdate then moves the state to End.
    EXPECT_EQ(clsGameMaster::GetInitState(), clsGameMaster::eInitState::DebugInit);
    EXPECT_TRUE(clsCastleManage::Instance().IsInitialized()) << "its scene is there, so it is set up at once";
    clsGameMaster::MasterUpdate();
    EXPECT_EQ(clsGameMaster::GetInitState(), clsGameMaster::eInitState::End);
}

TEST_F(RootObject, SwitchesModesAndSettingTheSameModeStartsItsManagerAgain) {
    Start();
    // Held from before the switch, so that the check below looks at this very object and not at
    // whatever GetTitleObject returns later.
    const Ref<SceneObject> title = clsTitleManage::Instance().GetTitleObject();
    EnterCastle();
    EXPECT_EQ(clsGameMaster::GetMasterMode(), eMode::Castle);
    EXPECT_TRUE(clsCastleManage::Instance().IsInitialized());
    EXPECT_EQ(clsCastleManage::Instance().GetState(), clsCastleManage::eState::Main);
    EXPECT_FALSE(title) << "the title tears itself down";
    EXPECT_FALSE(clsTitleManage::Instance().IsConstructed());

    // Within one visit the scene stays: starting the castle again hides the town and brings it back at once.
    clsGameMaster::SetMasterMode(eMode::Castle);
    EXPECT_TRUE(clsCastleManage::Instance().IsInitialized());
    // Setting the same mode is not ignored: the manager stays initialized, but its state falls
    // back to LoadTexture and it has to walk up to Main again.
    EXPECT_EQ(clsCastleManage::Instance().GetState(), clsCastleManage::eState::LoadTexture);
    RunUntilTheTownRuns();
    EXPECT_EQ(clsCastleManage::Instance().GetState(), clsCastleManage::eState::Main);

    // Going back needs a new title object, since the first one was destroyed on the way to the
    // castle. One frame is enough for it to be there.
    clsGameMaster::SetMasterMode(eMode::Title);
    Run(1);
    EXPECT_TRUE(clsTitleManage::Instance().IsInitialized());
    EXPECT_TRUE(clsTitleManage::Instance().GetTitleObject()) << "loaded again";
}

TEST_F(RootObject, PausesResumesAndQuitsInTheirOrder) {
    using testing::ElementsAre;
    Start();
    GameMessage::Load("30004,殿\n30005,姫");
    SystemDataManager::Instance().pushBattleRemind = true;
    EnterCastle();
    // The unary plus turns each lambda into a plain function pointer. Without it every lambda has
    // its own type and the braced list could not be deduced. Each component gets an object of its
    // own.
    for (auto* add : {+[](const Ref<SceneObject>& o) { o->AddComponent<FakeDeckEditor>(); },
                      +[](const Ref<SceneObject>& o) { o->AddComponent<FakeTutorial>(); },
                      +[](const Ref<SceneObject>& o) { o->AddComponent<FakeSortie>(); }}) {
        add(SceneObject::Create("Screen"));
    }
    PlayerData().name = "信長";
    // The gender picks the text of the reminder: for Female the scheduled notice carries 姫, the
    // message loaded as 30005, and not 殿 from 30004.
    PlayerData().gender = GameServer::eGender::Female;

    // The deck editor reverts before anything is saved, and the town's pause hooks enclose the
    // save. The tutorial and the sortie hear of the pause only after that.
    World::NotifyPause(true);
    // The save itself asks the town again, as every save of the user's data does.
    EXPECT_THAT(g_calls,
                ElementsAre("decks: revert", "town: pause begins", "town: save", "town: save", "town: pause ends",
                            "town: feature screens", "tutorial: pause true", "sortie: pause true"));
    EXPECT_THAT(ScheduledIds(), ElementsAre(140));
    EXPECT_EQ(Notifications::GetScheduled()[0].notice.message, "姫");
    // Fresh user data drops the name held in memory, so the name found after Load(0) can only have
    // come from the file.
    UserDataManager::Create();
    EXPECT_TRUE(LocalSaveDataManager::Instance().Load(0));
    EXPECT_EQ(PlayerData().name, "信長") << "the pause saved the user's data";

    g_calls.clear();
    World::NotifyPause(false);
    EXPECT_THAT(g_calls, ElementsAre("tutorial: pause false", "sortie: pause false"));
    // The resume takes back the reminder that the pause had scheduled, and the quit further down
    // schedules it again.
    EXPECT_THAT(ScheduledIds(), testing::IsEmpty());

    g_calls.clear();
    World::NotifyQuit();
    // A quit has its own order: the town prepares with the quitting flag set and destroys its
    // buildings, and only then does the save ask the town once more. The deck editor, tutorial and
    // sortie are not called.
    EXPECT_THAT(g_calls, ElementsAre("town: save to quit", "town: destroy buildings", "town: save"));
    EXPECT_THAT(ScheduledIds(), ElementsAre(140));
}

TEST_F(RootObject, APauseOutsideTheCastleOrWithoutItsTownSavesAsItShould) {
    Start();
    PlayerData().name = "信玄";
    World::NotifyPause(true);
    EXPECT_THAT(g_calls, testing::IsEmpty());
    // The name is still in memory after the pause, so the data is created anew before loading;
    // otherwise the check would read back the value set above.
    UserDataManager::Create();
    LocalSaveDataManager::Instance().Load(0);
    EXPECT_NE(PlayerData().name, "信玄") << "the title writes no save";

    EnterCastle();
    // Removes the town at once while the mode stays Castle. Pause and quit must then cope with an
    // empty TownScreen::Instance and still write the save.
    TownScreen::Instance->Object()->DestroyNow();
    PlayerData().name = "謙信";
    World::NotifyPause(true);
    World::NotifyQuit();
    UserDataManager::Create();
    LocalSaveDataManager::Instance().Load(0);
    EXPECT_EQ(PlayerData().name, "謙信") << "saved without the town screen";
}

TEST_F(RootObject, OnlyAFullyOpenContinueDialogHearsTheResumeAndABattleQuitEmptiesItsAtlases) {
    const AssetServer assets;
    ABVersionParam::Load("icons,10000,SmallGeneral/,SmallGeneral,1,1,10\n");
    Start();
    const Ref<FakeBattle> battle = SceneObject::Create("Battle")->AddComponent<FakeBattle>();
    clsBattleManage::Instance().SkipConstruct();
    clsGameMaster::SetMasterMode(eMode::Battle);
    // Four notifications are sent in this test and leave two entries. This resume finds the dialog
    // closed and the later pause is not passed on, so only the second resume and the quit are
    // recorded.
    World::NotifyPause(false);
    EXPECT_THAT(g_calls, testing::IsEmpty());
    battle->isContinueOpen = true;
    World::NotifyPause(true);
    World::NotifyPause(false);
    World::NotifyQuit();
    EXPECT_THAT(g_calls, testing::ElementsAre("continue: pause false", "battle: empty atlases"));
}

TEST_F(RootObject, QuittingAfterAFailedLoadKeepsThePlayersFile) {
    const std::string garbage = "not a save file";
    // Both files are spoiled before Start, because loading has to meet them. The assertion below
    // makes sure the load did fail before pause and quit are sent, and the file must then still
    // hold the same bytes.
    Files::Write(m_folder / "kv_sys.game", garbage);
    Files::Write(m_folder / "kv_user0.game", garbage);
    Start();
    ASSERT_TRUE(GlobalData::GetInstance().loadFailed);
    World::NotifyPause(true);
    World::NotifyQuit();
    EXPECT_EQ(Files::Read(m_folder / "kv_user0.game"), garbage);
}

// One case: how long the game stays in the background, and whether the player is back at the title
// afterwards.
struct Suspension {
    double seconds;
    bool returnsToTitle;
};

class ReturnAfterSuspension : public RootObject, public testing::WithParamInterface<Suspension> {};

TEST_P(ReturnAfterSuspension, OnlyALongOneEndsTheSession) {
    Start();
    EnterCastle();
    // Noon keeps the change of day out of this test: even 301 seconds later it is only 12:05:01,
    // so the length of the suspension alone can end the session.
    LogInAt(DateTime(2026, 5, 1, 12, 0, 0));
    World::NotifyPause(true);
    // The clock moves with no frame in between, as the game does not run while suspended. The
    // three seconds of frames after the resume leave time for a return to the title to complete.
    Clock::Advance(TimeSpan::FromSeconds(GetParam().seconds));
    World::NotifyPause(false);
    Run(3 * Time::kFramesPerSecond);
    EXPECT_EQ(clsGameMaster::GetMasterMode(), GetParam().returnsToTitle ? eMode::Title : eMode::Castle);
}

// The two values lie on either side of 300 seconds. Exactly 300 is not covered.
INSTANTIATE_TEST_SUITE_P(RootObject, ReturnAfterSuspension,
                         testing::Values(Suspension{299, false}, Suspension{301, true}));

TEST_F(RootObject, TheChangeOfDayWaitsForTheOpenWindowAndTheCover) {
    FakeOverlays overlays;
    Start();
    CommonOverlays::Set(&overlays);
    EnterCastle();
    // Starts a tenth of a second before 04:00. Adding 0.05 gives 03:59:59.950 and nothing happens;
    // adding 0.1 more gives 04:00:00.050, and the return is due.
    LogInAt(DateTime(2026, 5, 1, 3, 59, 59) + TimeSpan::FromMilliseconds(900));
    Advance(0.05);
    EXPECT_FALSE(LocalClock::IsReturnTitle());
    overlays.isWindowUp = true;
    Advance(0.1);
    ASSERT_TRUE(LocalClock::IsReturnTitle());
    // Once the return is due, the game's time stands still: ten seconds pass on the clock and
    // GetNowTime gives the same value.
    const DateTime frozen = LocalClock::GetNowTime();
    Advance(10);
    EXPECT_EQ(overlays.cover, CommonOverlays::eCover::eIdle) << "nothing starts while the window is up";
    EXPECT_EQ(LocalClock::GetNowTime(), frozen);

    overlays.isWindowUp = false;
    // With the window gone the return goes in two stages. First the cover fades in while the
    // castle stays in place, and the mode changes only when the cover reports eWait, which the
    // test sets by hand.
    Advance(0.1);
    EXPECT_EQ(overlays.cover, CommonOverlays::eCover::eFadeIn);
    EXPECT_EQ(clsGameMaster::GetMasterMode(), eMode::Castle);
    overlays.cover = CommonOverlays::eCover::eWait;
    Advance(0.1);
    EXPECT_EQ(clsGameMaster::GetMasterMode(), eMode::Title);
    EXPECT_FALSE(LocalClock::IsReturnTitle());
    EXPECT_FALSE(clsCastleManage::Instance().IsConstructed()) << "the castle was torn down";
    EXPECT_FALSE(TownScreen::Instance) << "and its town with it, so that the next entry loads a town of its own";
}

TEST_F(RootObject, ACoverClosedForTheChangeOfDayOpensAgainOverAScreenThatMovedOnUnderIt) {
    const AssetServer assets;
    ABVersionParam::Load("icons,10000,SmallGeneral/,SmallGeneral,1,1,10\n");
    FakeOverlays overlays;
    Start();
    CommonOverlays::Set(&overlays);
    const Ref<FakeBattle> battle = SceneObject::Create("Battle")->AddComponent<FakeBattle>();
    clsBattleManage::Instance().SkipConstruct();
    clsGameMaster::SetMasterMode(eMode::Battle);
    LogInAt(DateTime(2026, 5, 1, 3, 59, 59) + TimeSpan::FromMilliseconds(900));
    // From 03:59:59.900 this reaches 04:00:00.100, just past the change of day.
    Advance(0.2);
    ASSERT_TRUE(LocalClock::IsReturnTitle());
    Advance(0.05);
    ASSERT_EQ(overlays.cover, CommonOverlays::eCover::eFadeIn);
    // A touch of that moment took the screen on to where it cannot be left.
    battle->allowsReturn = false;
    overlays.cover = CommonOverlays::eCover::eWait;
    // The screen is asked again once the cover has closed. As it now refuses, the cover must open
    // and the mode must stay Battle.
    Advance(0.1);
    EXPECT_EQ(overlays.cover, CommonOverlays::eCover::eFadeOut) << "the doors would stay shut over the screen";
    EXPECT_EQ(clsGameMaster::GetMasterMode(), eMode::Battle);
    overlays.cover = CommonOverlays::eCover::eIdle;
    Advance(0.1);
    EXPECT_EQ(overlays.cover, CommonOverlays::eCover::eIdle) << "nothing starts while the screen holds the return";

    // The return was only put off, not dropped. As soon as the screen allows it, the sequence
    // begins again from the fade in, with no new change of day needed.
    battle->allowsReturn = true;
    Advance(0.1);
    EXPECT_EQ(overlays.cover, CommonOverlays::eCover::eFadeIn);
    overlays.cover = CommonOverlays::eCover::eWait;
    Advance(0.1);
    EXPECT_EQ(clsGameMaster::GetMasterMode(), eMode::Title);
    EXPECT_FALSE(LocalClock::IsReturnTitle());
}

TEST_F(RootObject, TheChangeOfDayWaitsUntilTheSharedErrorWindowIsClosed) {
    Start();
    EnterCastle();
    // Two seconds before 04:00, so the three seconds of frames below end about one second after
    // the change of day. This test keeps the overlays that Start left current, so window and cover
    // run for real.
    LogInAt(DateTime(2026, 5, 1, 3, 59, 58));
    CommonOverlays& overlays = *CommonOverlays::Current();
    overlays.OpenError("通信エラーが発生しました。", false);
    // Steps of one frame's length keep clock and world in pace. A single long Advance would give
    // the window and the cover only one frame to work with.
    for (int frame = 0; frame < 3 * Time::kFramesPerSecond; ++frame) Advance(1.0 / Time::kFramesPerSecond);
    ASSERT_TRUE(LocalClock::IsReturnTitle());
    EXPECT_EQ(clsGameMaster::GetMasterMode(), eMode::Castle);
    EXPECT_EQ(overlays.GetCoverState(), CommonOverlays::eCover::eIdle) << "the open window holds the return";

    ErrorWindow::Instance->OnClickButton();
    // The click is reported through PollError, which has to give true before the return can be
    // expected to go on.
    EXPECT_TRUE(overlays.PollError());
    // Four seconds leave room for the cover to close and the mode to change; the four after that
    // let it open again over the title.
    for (int frame = 0; frame < 4 * Time::kFramesPerSecond; ++frame) Advance(1.0 / Time::kFramesPerSecond);
    EXPECT_EQ(clsGameMaster::GetMasterMode(), eMode::Title);
    EXPECT_FALSE(LocalClock::IsReturnTitle());
    for (int frame = 0; frame < 4 * Time::kFramesPerSecond; ++frame) Advance(1.0 / Time::kFramesPerSecond);
    EXPECT_EQ(overlays.GetCoverState(), CommonOverlays::eCover::eIdle) << "the title is uncovered";
}

TEST_F(RootObject, APictureThatFailsShowsTheErrorWindowAndComesOnceTheServerIsBack) {
    AssetServer assets;
    assets.Put("T/t", MakeBundle({{"t.png", MakePng(2, 2)}}));
    // The bundle is in place but the server is down, so the first request fails for that reason
    // alone and can succeed later unchanged.
    assets.SetDown(true);
    Start();
    EnterCastle();  // away from the title, whose version check would share the error window
    const AssetTicket ticket = DynamicAssetMaker::Instance->CreateTexture("T/t", 1);
    const auto runFor = [](double seconds) {
        for (int frame = 0; frame < seconds * Time::kFramesPerSecond; ++frame) {
            // Requests take real time while frames here take none. Waiting for them before each
            // step makes the answers arrive in the same frames on a slow machine; the wait is
            // capped at five seconds.
            Http::WaitUntilIdle(std::chrono::seconds(5));
            World::Step();
        }
    };
    runFor(2);
    ASSERT_TRUE(ErrorWindow::Instance->isOpen());
    assets.SetDown(false);
    // The server is back, but the ticket must stay unfinished for this whole second: the retry
    // belongs to the button of the error window. The same ticket is then fulfilled, with no second
    // CreateTexture.
    runFor(1);
    EXPECT_FALSE(DynamicAssetMaker::Instance->Sync(ticket)) << "nothing is asked again before the button";
    ErrorWindow::Instance->OnClickButton();
    runFor(2);
    EXPECT_FALSE(ErrorWindow::Instance->isOpen());
    EXPECT_TRUE(DynamicAssetMaker::Instance->Sync(ticket));
    EXPECT_TRUE(DynamicAssetMaker::Instance->GetTexture(ticket));
}

TEST_F(RootObject, AReturnToTheTitleEndsOrRestartsTheTutorialByItsStep) {
    // The border lies between 137 and 138. Up to 137 the tutorial is deleted, retried and set up
    // again; from 138 on it is only deleted. The pair 217 and 218 shows no second border there.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {137, {"tutorial: delete", "tutorial: retry", "tutorial: set up"}},
        {138, {"tutorial: delete"}},
        {217, {"tutorial: delete"}},
        {218, {"tutorial: delete"}},
    };
    Start();
    for (const auto& [step, calls] : cases) {
        SceneObject::Create("Tutorial")->AddComponent<FakeTutorial>();
        PlayerData().tutorialState = step;
        // Raised before each return so that the check below can see it being reset, and not merely
        // find it at its default.
        GlobalData::GetInstance().jumpRaidTable = true;
        g_calls.clear();
        clsGameMaster::ForceReturnTitle();
        EXPECT_EQ(g_calls, calls) << step;
        // No frame runs between the return and these checks, so the tutorial's instance has to be
        // kept or dropped within ForceReturnTitle itself.
        EXPECT_EQ(static_cast<bool>(TutorialFlow::Instance), step <= 137) << step;
        EXPECT_FALSE(GlobalData::GetInstance().jumpRaidTable);
        // Case 137 leaves its tutorial alive, so it is ended here before the next round creates
        // another.
        TutorialFlow::EndTutorial();
    }
}

}  // namespace
}  // namespace tw

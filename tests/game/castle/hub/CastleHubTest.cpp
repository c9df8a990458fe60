/*
 * Drives the castle hub's state machine frame by frame and checks how it moves between the town,
 * the feature screens and the title. The fixture brings the castle to eState::Main with an asset
 * server of its own. Most tests then put a fake screen in a slot, call ChangeState with an Init
 * state, step frames, and write moveState on the fake to play a player leaving it. Hub and fake
 * meet through the registered scene name, so the fake is made before its state is entered. Castle,
 * overlays, icon loader and world are shared by all tests, and the fixture's destructor puts them
 * back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/castle/hub/CastleSceneAdders.h"
#include "game/castle/hub/clsCastleManage.h"
#include "game/core/CommonOverlays.h"
#include "game/core/assets/BundleDownloaders.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/core/clsGameMaster.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/master/ABVersionParam.h"
#include "platform/Http.h"
#include "support/AssetServer.h"
#include "support/FreshLord.h"
#include "support/QuietOverlays.h"
#include "support/QuietTown.h"

namespace tw {
namespace {

using eState = clsCastleManage::eState;
using eSlot = clsCastleManage::eAddtiveScene;

/// The deck editor as the hub sees it: it counts its set-ups and answers what the test says.
class FakeEditor : public DeckEditor {
    COMPONENT(FakeEditor, DeckEditor);

public:
    void RevertUnitFilledArray() override {}
    void SetSortie(bool value) override { sortie = value; }
    // Setup and Delete both return moveState to MOVE_NONE, so a move that a test wrote for one
    // visit does not make the editor leave at once on the next.
    void Setup() override {
        ++setups;
        moveState = MOVE_NONE;
    }
    void UpdateMain() override { ++updates; }
    int GetMoveState() const override { return moveState; }
    void Delete() override { moveState = MOVE_NONE; }
    bool IsReturnTitleEnable() const override { return true; }
    void DestructForReturnTitle() override { Object()->Destroy(); }

    int setups = 0;
    int updates = 0;
    int moveState = MOVE_NONE;
    // Empty until SetSortie is called, which lets a test tell "told false" from "not told yet".
    std::optional<bool> sortie;

protected:
    // The editor registers under its fixed SCENE_NAME and is also published through Instance;
    // FakeScreen below has no fixed name and takes it from the test.
    void Awake() override {
        Instance = this;
        Register(SCENE_NAME, this);
    }
};

DEFINE_COMPONENT(FakeEditor) {}

class CastleHub : public testing::Test {
protected:
    CastleHub() {
        // The row's folder and name join to the path under which the bundle is put on the server:
        // "SmallGeneral/" and "SmallGeneral" give "SmallGeneral/SmallGeneral". Both exist before
        // the castle starts, because its first states already load assets.
        ABVersionParam::Load("icons,10000,SmallGeneral/,SmallGeneral,1,1,10\n");
        m_server.Put("SmallGeneral/SmallGeneral", MakeBundle({{"0.png", MakePng(128, 128)}}));
        LoadAssetServices("Services");
        CommonOverlays::Set(&m_overlays);
        const Ref<SceneObject> town = SceneObject::Create("Town");
        town->AddComponent<QuietTown>();
        m_downloader = town->AddComponent<FirstAssetBundleManager>();
        clsGameMaster::MasterStart();
        // The castle is marked as constructed before the mode changes, so that entering the Castle
        // mode needs no real castle scene. The later visit in the first test repeats this pair in
        // the same order.
        Castle().SkipConstruct();
        clsGameMaster::SetMasterMode(clsGameMaster::eGameMasterMode::Castle);
        m_firstVisit = RunUntilTheTownRuns();
    }

    /// The states that the hub passed through on the way, each once.
    static std::vector<eState> RunUntilTheTownRuns() {
        std::vector<eState> passed;
        // The state is noted before the frame runs and only when it differs from the last one
        // noted, so a state held for ten frames gives one entry. Main ends the loop and is not in
        // the list, and a state entered and left within one frame does not show. The limit of 60
        // frames makes a stuck hub fail an expectation instead of hanging the run.
        for (int frame = 0; frame < 60 && Castle().GetState() != eState::Main; ++frame) {
            if (passed.empty() || passed.back() != Castle().GetState()) passed.push_back(Castle().GetState());
            Run(1);
        }
        return passed;
    }

    // The global overlay pointer is reset here because m_overlays is destroyed after this body,
    // and the pointer would otherwise dangle into the next test.
    ~CastleHub() override {
        SmallIconLoader::GetInstance().Release();
        CommonOverlays::Set(nullptr);
        World::Clear();
        clsGameMaster::Reset();
    }

    static clsCastleManage& Castle() { return clsCastleManage::Instance(); }

    // Waiting for the network before each update makes frame counts repeatable: a download begun
    // in one frame has its result by the next, however slow the machine is. Without it,
    // expectations such as "after Run(1)" would depend on timing.
    static void Run(int frames) {
        for (; frames > 0; --frames) {
            Http::WaitUntilIdle(std::chrono::seconds(10));
            clsGameMaster::MasterUpdate();
            World::Step();
        }
    }

    /// The editor's scene, as if it had been loaded.
    static Ref<FakeEditor> LoadedEditor() {
        // With the adder marked as constructed, entering the editor uses the object made here
        // instead of loading a scene.
        Castle().GetAdder(eSlot::UnitEdit)->SkipConstruct();
        const Ref<FakeEditor> editor = SceneObject::Create("UnitEdit")->AddComponent<FakeEditor>();
        // Starts hidden, so that a later IsActive() proves the hub showed it.
        editor->SetActive(false);
        return editor;
    }

    AssetServer m_server;
    QuietOverlays m_overlays;
    Ref<FirstAssetBundleManager> m_downloader;
    // Collected in the constructor, since the first visit is already over when a test body begins.
    std::vector<eState> m_firstVisit;
};

/// A feature screen of any slot: it registers under the scene that the test names before making it.
class FakeScreen : public SubSceneScreen {
    COMPONENT(FakeScreen, SubSceneScreen);

public:
    // Awake takes no arguments, so the scene name reaches it through this static. It has to be
    // written before AddComponent, and a second screen needs it written again.
    static inline std::string s_nextScene;

    void Setup() override { moveState = MOVE_NONE; }
    void UpdateMain() override {}
    int GetMoveState() const override { return moveState; }
    void Delete() override { moveState = MOVE_NONE; }
    bool IsReturnTitleEnable() const override { return true; }
    void DestructForReturnTitle() override { Object()->Destroy(); }
    void EndFlows() override { ++ends; }

    int moveState = MOVE_NONE;
    // Counts EndFlows calls, so a test can see both that a screen was ended and that it was not
    // ended twice.
    int ends = 0;

protected:
    void Awake() override { Register(s_nextScene, this); }
};

DEFINE_COMPONENT(FakeScreen) {}

// Makes a hidden screen under the scene name that the slot's own adder looks for. The static_cast
// is unchecked, so the slot must be one whose adder is an AddCastleSceneManager.
Ref<FakeScreen> LoadedScreen(eSlot slot) {
    clsAddSceneManage& adder = *clsCastleManage::Instance().GetAdder(slot);
    adder.SkipConstruct();
    FakeScreen::s_nextScene = static_cast<AddCastleSceneManager&>(adder).SceneName();
    const Ref<FakeScreen> screen = SceneObject::Create(FakeScreen::s_nextScene)->AddComponent<FakeScreen>();
    screen->SetActive(false);
    return screen;
}

TEST_F(CastleHub, TheFirstVisitPassesTheEffectStepAndALaterVisitGoesStraightToTheTown) {
    using testing::ElementsAre;
    // LoadEffect appears in this list and not in the one at the end of the test: Destruct undoes
    // the castle's construction, but the effect step is not run again.
    EXPECT_THAT(m_firstVisit, ElementsAre(eState::LoadTexture, eState::LoadEffect, eState::InitMain));
    EXPECT_EQ(Castle().GetLoadState(), clsCastleManage::LoadState::eEnd);

    // A battle tears the castle down; the next visit loads the scene and the atlases again.
    Castle().Destruct();
    EXPECT_FALSE(Castle().IsConstructed());
    Castle().SkipConstruct();
    clsGameMaster::SetMasterMode(clsGameMaster::eGameMasterMode::Castle);
    EXPECT_THAT(RunUntilTheTownRuns(), ElementsAre(eState::LoadTexture, eState::InitMain));
}

TEST_F(CastleHub, TheTutorialsSecondDownloadRetriesAFailedConnectionButNamesALostBundleAndGoesToTheTitle) {
    const SaveFolder saves;
    LocalSaveDataManager::Create();
    ABVersionParam::Load("icons,10000,SmallGeneral/,SmallGeneral,1,1,10\nlate,20,Late/,Late,1,2,10\n");
    // Starts the second download, puts the hub in the state that waits for it, and steps until the
    // hub leaves that state or 20 frames pass. The caller then finds the outcome in the hub's
    // state or in the downloader.
    const auto download = [&] {
        m_downloader->Setup(FirstAssetBundleManager::eDownloadKind::eSecond);
        m_downloader->Download();
        Castle().ChangeState(eState::WaitLoadAB);
        for (int frame = 0; frame < 20 && Castle().GetState() == eState::WaitLoadAB; ++frame) Run(1);
    };
    m_server.SetDown(true);
    download();
    EXPECT_EQ(Castle().GetState(), eState::ErrorABLoad) << "a connection may come back";
    m_server.SetDown(false);

    // The transfer succeeds this time but its bytes are no bundle, so the failure lies in the
    // content and trying the connection again would not help.
    m_server.Put("Late/Late", "no bundle at all");
    download();
    EXPECT_EQ(m_downloader->GetLostBundle(), "Late");
    // One frame is enough to move from the error to the title mode.
    Run(1);
    EXPECT_EQ(clsGameMaster::GetMasterMode(), clsGameMaster::eGameMasterMode::Title)
        << "past the error that names it, the player leaves for the title";
}

TEST_F(CastleHub, OnlyARunningScreenMayBeInterruptedByAReturnToTheTitle) {
    EXPECT_TRUE(Castle().IsReturnTitleEnable()) << "the town, which has nothing against it";
    const Ref<FakeScreen> mail = LoadedScreen(eSlot::MailSend);
    Castle().ChangeState(eState::InitMailSend);
    Run(1);
    EXPECT_EQ(Castle().GetState(), eState::MailSend);
    Run(3);
    EXPECT_TRUE(mail->IsActive());
    // The fake itself answers true to IsReturnTitleEnable, so this refusal comes from the hub's
    // side and not from the screen.
    EXPECT_FALSE(Castle().IsReturnTitleEnable()) << "the mail form never lets itself be interrupted";
    for (const eState waiting : {eState::LoadTexture, eState::InitMain, eState::WaitFadeOut, eState::InitGacha}) {
        // No frame runs after the change, so the answer depends on the state just set and not on
        // how far its work has come.
        Castle().ChangeState(waiting);
        EXPECT_FALSE(Castle().IsReturnTitleEnable());
    }
}

TEST_F(CastleHub, TheMailScreensSortieGoesToTheSelectionAndComesBack) {
    const Ref<FakeScreen> info = LoadedScreen(eSlot::MailSendInfo);
    const Ref<FakeScreen> sortie = LoadedScreen(eSlot::BattleUnitSelect);
    Castle().ChangeState(eState::InitMailSendInfo);
    Run(4);
    ASSERT_EQ(Castle().GetState(), eState::MailSendInfo);
    ASSERT_TRUE(info->IsActive());

    // The info screen speaks in eNextUnitEditState values, while the selection below uses eState
    // values in the same int field; which enum applies depends on the screen that is running.
    info->moveState = static_cast<int>(clsCastleManage::eNextUnitEditState::eSortie);
    Run(1);
    EXPECT_EQ(Castle().GetState(), eState::InitBattleUnitSelect);
    EXPECT_FALSE(info->IsActive());
    // The selection takes several frames to appear, so the loop waits for the screen itself; 30
    // frames bound the wait.
    for (int frame = 0; frame < 30 && !sortie->IsActive(); ++frame) Run(1);
    ASSERT_EQ(Castle().GetState(), eState::BattleUnitSelect);

    // The button asks for InitBattleTable, yet the hub goes to InitMailSendInfo, because the
    // selection was opened from there. The next test sends the same value and ends in the town.
    sortie->moveState = static_cast<int>(eState::InitBattleTable);  // its back button
    Run(1);
    EXPECT_EQ(Castle().GetState(), eState::InitMailSendInfo) << "back to the mail, not left under the cover";
    Run(4);
    EXPECT_TRUE(info->IsActive());
    EXPECT_FALSE(sortie->IsActive());
}

TEST_F(CastleHub, TheSortieSelectionOpenedFromElsewhereGoesBackToTheTown) {
    const Ref<FakeScreen> sortie = LoadedScreen(eSlot::BattleUnitSelect);
    Castle().ChangeState(eState::InitBattleUnitSelect);
    for (int frame = 0; frame < 30 && !sortie->IsActive(); ++frame) Run(1);
    ASSERT_EQ(Castle().GetState(), eState::BattleUnitSelect);
    // The same request as in the test before, but the selection was entered directly, so there is
    // no mail screen to go back to.
    sortie->moveState = static_cast<int>(eState::InitBattleTable);
    Run(1);
    EXPECT_EQ(Castle().GetState(), eState::InitMain);
    EXPECT_EQ(Castle().GetNextMainState(), clsCastleManage::eNextMainState::eMain);
    Run(1);
    EXPECT_EQ(Castle().GetState(), eState::Main);
}

TEST_F(CastleHub, TheDeckEditorIsSetUpOnEachVisitAndItsSceneIsLoadedOnlyAfterATeardown) {
    const Ref<FakeEditor> editor = LoadedEditor();
    auto& adder = static_cast<AddCastleUnitEditManager&>(*Castle().GetAdder(eSlot::UnitEdit));
    ASSERT_EQ(Castle().GetState(), eState::Main);

    Castle().ChangeState(eState::InitUnitEdit);
    Run(1);
    EXPECT_EQ(Castle().GetState(), eState::UnitEdit);
    // The hub is already in UnitEdit while the adder behind it is still preparing, and the adder
    // refuses an interruption until it reaches its own Main.
    EXPECT_FALSE(adder.IsReturnTitleEnable()) << "still bringing its icons";
    // The adder's state is watched here, not the hub's, which reached UnitEdit a frame after the
    // change.
    for (int frame = 0; frame < 60 && adder.GetState() != AddCastleSceneManager::eState::Main; ++frame) Run(1);
    EXPECT_FALSE(SmallIconLoader::GetInstance().GetAtlas().empty()) << "the icons were brought first";
    EXPECT_EQ(editor->setups, 1);
    EXPECT_TRUE(editor->IsActive());
    // An empty optional does not equal false, so this also proves that SetSortie was called.
    EXPECT_EQ(editor->sortie, false) << "told its mode once the adder was ready";
    EXPECT_TRUE(adder.IsReturnTitleEnable());

    // The editor leaves by an eNextMainState value, which the hub keeps as the part of the town to
    // show next.
    editor->moveState = static_cast<int>(clsCastleManage::eNextMainState::eList);
    Run(1);
    EXPECT_EQ(Castle().GetNextMainState(), clsCastleManage::eNextMainState::eList);
    EXPECT_FALSE(editor->IsActive()) << "hidden, not destroyed";
    Run(3);
    EXPECT_EQ(Castle().GetState(), eState::Main) << "through the wait for the server queue";

    Castle().ChangeState(eState::InitUnitEdit);
    // No scene is loaded on this visit, so a few frames are enough for Setup to run again on the
    // same object.
    Run(4);
    EXPECT_EQ(editor->setups, 2) << "the second visit sets the same screen up again";
    EXPECT_TRUE(adder.IsConstructed());

    Castle().DestructForReturnTitle();
    EXPECT_FALSE(adder.IsConstructed()) << "the next visit loads the scene again";
    // The editor destroys its object in DestructForReturnTitle; the frame lets that take effect
    // before the reference is tested for being empty.
    Run(1);
    EXPECT_FALSE(editor);
}

TEST_F(CastleHub, AFeatureScreenThatHoldsTheScreenEndsWholeAndTheHubStandsAtTheTown) {
    // The search table runs in states of its own; the others through the table of routes.
    for (const auto& [slot, init, run] :
         {std::tuple{eSlot::Gacha, eState::InitGacha, eState::Gacha},
          {eSlot::SpecialityTable, eState::InitSpecialityTable, eState::SpecialityTable},
          {eSlot::SearchTable, eState::InitSearchTable, eState::SearchTable}}) {
        const Ref<FakeScreen> screen = LoadedScreen(slot);
        Castle().ChangeState(init);
        for (int frame = 0; frame < 30 && !screen->IsActive(); ++frame) Run(1);
        ASSERT_EQ(Castle().GetState(), run);
        ASSERT_TRUE(screen->IsActive());

        // No frame runs between this call and the checks below, so the screen must be ended,
        // hidden and left by the time EndFeatureScreen returns.
        clsCastleManage::EndFeatureScreen();
        EXPECT_EQ(screen->ends, 1) << static_cast<int>(slot);
        EXPECT_FALSE(screen->IsActive());
        EXPECT_EQ(Castle().GetState(), eState::Main);
        EXPECT_EQ(Castle().GetNextMainState(), clsCastleManage::eNextMainState::eMain);
        clsCastleManage::EndFeatureScreen();
        EXPECT_EQ(screen->ends, 1) << "the town holds the screen, and nothing more ends";

        // Opened again, the screen runs afresh.
        Castle().ChangeState(init);
        for (int frame = 0; frame < 30 && !screen->IsActive(); ++frame) Run(1);
        EXPECT_EQ(Castle().GetState(), run);
        EXPECT_TRUE(screen->IsActive());
        // Puts the hub back in the town, from where the next slot of the loop starts.
        clsCastleManage::EndFeatureScreen();
    }
}

TEST_F(CastleHub, AFeatureScreenStillBeingEnteredIsLeftUnopened) {
    const Ref<FakeScreen> screen = LoadedScreen(eSlot::Gacha);
    Castle().ChangeState(eState::InitGacha);
    // No frame has run since the change, so the hub is still in InitGacha and the screen has not
    // been set up. EndFlows must therefore not be called on it.
    clsCastleManage::EndFeatureScreen();
    EXPECT_EQ(screen->ends, 0) << "it has nothing under way";
    // The frames show that the entry was really dropped: without that, the hub would open the
    // screen now.
    Run(3);
    EXPECT_EQ(Castle().GetState(), eState::Main);
    EXPECT_FALSE(screen->IsActive());
}

TEST_F(CastleHub, AnAdderThatIsNotReadyIgnoresALeaveAndAFailedSceneLoadOffersARetry) {
    // A scene that loads, but without the screen that the adder runs.
    AddCastleSceneManager gacha(
        {"EmptyScene", AddCastleSceneManager::eLoad::eAsync, AddCastleSceneManager::eIcons::eNone});
    // Leaving before ManageInit must change nothing; the adder stays uninitialized and can still
    // be started below.
    gacha.ManageDelete();
    EXPECT_FALSE(gacha.IsInitialized());

    gacha.ManageInit();
    EXPECT_TRUE(m_overlays.busy);
    for (int frame = 0; frame < 4; ++frame) {
        // The adder stands alone, outside the castle's slots, so the test steps it by hand where
        // Run would drive the hub. The world goes first, so that the adder can see the load's
        // result in the same round.
        World::Step();
        gacha.ManageUpdate();
    }
    ASSERT_EQ(m_overlays.errors.size(), 1u);
    EXPECT_EQ(m_overlays.errors[0], "通信エラーが発生しました。\n再試行します。");
    EXPECT_FALSE(gacha.IsInitialized());
    EXPECT_FALSE(gacha.IsReturnTitleEnable());

    // Plays the press of the error's button. A second entry in errors can only follow from another
    // load, so the count proves the retry.
    m_overlays.pressed = true;
    for (int frame = 0; frame < 4; ++frame) {
        World::Step();
        gacha.ManageUpdate();
    }
    EXPECT_EQ(m_overlays.errors.size(), 2u) << "the button loaded the scene again, and it failed again";
}

TEST_F(CastleHub, AScreenWhoseSceneIsNotInThisBuildSendsTheLordBackWithoutAnError) {
    // No scene file of this name exists: the hub must not wait for it, nor offer a retry that fails for ever.
    static_cast<AddCastleSceneManager&>(*Castle().GetAdder(eSlot::CardTable)) = AddCastleSceneManager(
        {"NoSuchScreen", AddCastleSceneManager::eLoad::eAsync, AddCastleSceneManager::eIcons::eNone});
    // The slot's adder was overwritten in place, so the hub now meets the unknown scene name
    // through its usual lookup. HasScreen is asked by Init state, the same value that a menu would
    // pass to ChangeState.
    EXPECT_FALSE(Castle().HasScreen(eState::InitCardTable)) << "the menus dim the entry";
    EXPECT_TRUE(Castle().HasScreen(eState::InitUnitEdit));
    // Compared with its earlier value and not with false, because the flag may already be set by
    // the time the test starts.
    const bool busyBefore = m_overlays.busy;
    Castle().ChangeState(eState::InitCardTable);
    Run(3);
    EXPECT_EQ(Castle().GetState(), eState::Main);
    EXPECT_TRUE(m_overlays.errors.empty());
    EXPECT_EQ(m_overlays.busy, busyBefore) << "no load was started";
}

}  // namespace
}  // namespace tw

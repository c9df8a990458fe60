#include "game/battle/flow/clsBattleManage.h"
#include "game/castle/hub/clsCastleManage.h"

#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/core/CommonOverlays.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/core/clsGameMaster.h"
#include "game/core/modes/AddGameSettingManager.h"
#include "game/core/screens/BattleController.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/ui/CommonBlackBoardController.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Paths.h"
#include "support/AssetServer.h"
#include "support/QuietTown.h"
#include "support/TemporaryFolder.h"
#include "widgets/Atlas.h"

namespace tw {
namespace {

using eMode = clsGameMaster::eGameMasterMode;
using eState = clsBattleManage::eState;

// Records what the manager does to a battle controller: setups, steps and the atlases handed over.
// Tests steer it through moveState alone, which the manager polls through GetMoveState.
class FakeBattle : public BattleController {
    COMPONENT(FakeBattle, BattleController);

public:
    void Setup() override { ++setups; }
    void UpdateMain() override { ++steps; }
    void UpdateRebootButton() override {}
    void UpdateReboot() override {}
    int GetMoveState() const override { return moveState; }
    void Delete() override { ++s_deletes; }
    // Clears Instance as well as destroying the object, so that nobody reaches the old controller
    // through it while the next battle is being entered.
    void DestructForReturnTitle() override {
        Object()->Destroy();
        Instance = nullptr;
    }
    void SetAtlasMapChip00(std::shared_ptr<Atlas> atlas) override { mapChip = std::move(atlas); }
    void SetAtlasUnit(std::vector<std::shared_ptr<Atlas>> atlases) override { units = std::move(atlases); }
    void EmptyBattleAtlas() override {}
    bool IsReturnTitleEnable() const override { return true; }
    bool IsContinueWindowOpen() const override { return false; }
    void OnContinueWindowPause(bool) override {}
    bool IsPlayingTurn() const override { return false; }

    // Static so that the count can still be read once the controller is gone. It adds up over all
    // battles in the process, whereas the other counters start at zero with each object.
    static inline int s_deletes = 0;
    int setups = 0, steps = 0;
    // -1 asks for no move, so the manager stays in its main state until a test stores a MOVE_ code
    // here.
    int moveState = -1;
    std::shared_ptr<Atlas> mapChip;
    std::vector<std::shared_ptr<Atlas>> units;

protected:
    void Awake() override { Instance = this; }
};

DEFINE_COMPONENT(FakeBattle) {}

/// The same, under a name of its own, for a scene file to build.
class LoadedBattle : public FakeBattle {
    COMPONENT(LoadedBattle, FakeBattle);
};

DEFINE_COMPONENT(LoadedBattle) {}

class FakeSettings : public SettingsScreen {
    COMPONENT(FakeSettings, SettingsScreen);

public:
    void Setup() override { ++setups; }
    void UpdateMain() override {}
    int GetMoveState() const override { return moveState; }
    // Takes the close request back, so that the same object, which stays loaded, does not ask to
    // close at once when it is opened again.
    void Delete() override { moveState = -1; }
    bool IsReturnTitleEnable() const override { return true; }
    void DestructForReturnTitle() override {
        Object()->Destroy();
        Instance = nullptr;
    }

    int setups = 0;
    int moveState = -1;

protected:
    void Awake() override { Instance = this; }
};

DEFINE_COMPONENT(FakeSettings) {}

/// A town that counts how often it let its background go.
class BackgroundTown : public QuietTown {
    COMPONENT(BackgroundTown, QuietTown);

public:
    void ReleaseBackground() override { ++backgroundReleases; }

    int backgroundReleases = 0;
};

DEFINE_COMPONENT(BackgroundTown) {}

// Bundles an image with a frame list of the same name. The list holds one 2x2 frame, a.png, at the
// top left corner of the 4x4 image.
std::string ListedAtlas(const std::string& name) {
    return MakeBundle({{name + ".json", R"({"frames":{"a.png":{"frame":{"x":0,"y":0,"w":2,"h":2}}}})"},
                       {name + ".png", MakePng(4, 4)}});
}

class BattleManager : public testing::Test {
protected:
    BattleManager() {
        // The third and fourth fields together give the path a bundle is served under: "Battle/"
        // and "BattleMap" match the Put of "Battle/BattleMap" below. A row without a matching Put
        // would leave its bundle unavailable.
        ABVersionParam::Load(
            "icons,10000,SmallGeneral/,SmallGeneral,1,1,10\n"
            "map,700001,Battle/,BattleMap,1,0,10\n"
            "unit,700000,Battle/,BattleChara,1,0,10\n"
            "raid,700004,Battle/,BattleCharaRaid,1,0,10\n"
            "wait,700010,Battle/,BattleCharaWait,1,0,10\n");
        m_server.Put("SmallGeneral/SmallGeneral", MakeBundle({{"0.png", MakePng(128, 128)}}));
        m_server.Put("Battle/BattleMap", MakeBundle({{"BattleMap.png", MakePng(128, 128)}}));
        for (const char* name : {"BattleChara", "BattleCharaRaid", "BattleCharaWait"}) {
            m_server.Put(std::string("Battle/") + name, ListedAtlas(name));
        }
        LoadAssetServices("Services");
        clsGameMaster::MasterStart();
        clsCastleManage::Instance().SkipConstruct();
        Run(1);
    }

    ~BattleManager() override {
        // The loader is a singleton and would otherwise carry its icons over into the next test.
        SmallIconLoader::GetInstance().Release();
        World::Clear();
    }

    // Waits for pending requests before each update, so a frame sees finished downloads and the
    // frame limits in the tests do not depend on how fast the server answers.
    static void Run(int frames) {
        for (; frames > 0; --frames) {
            Http::WaitUntilIdle(std::chrono::seconds(10));
            clsGameMaster::MasterUpdate();
            World::Step();
        }
    }

    /// The controller stands in for the battle scene, which then counts as loaded.
    static Ref<FakeBattle> EnterBattle() {
        const Ref<FakeBattle> battle = SceneObject::Create("Battle")->AddComponent<FakeBattle>();
        // Starts out inactive, so that finding it active later shows the manager switched it on.
        battle->SetActive(false);
        // Has to come before the mode change, or entering the mode would load the scene instead of
        // using the object made above.
        clsBattleManage::Instance().SkipConstruct();
        clsGameMaster::SetMasterMode(eMode::Battle);
        return battle;
    }

    static clsBattleManage& Manager() { return clsBattleManage::Instance(); }

    AssetServer m_server;
};

TEST_F(BattleManager, BringsItsAtlasesSetsTheBattleUpOnceAndLeavesForTheCastle) {
    const Ref<FakeBattle> battle = EnterBattle();
    // The limit of 60 frames turns a load that never finishes into a failed assertion instead of
    // an endless loop.
    for (int frame = 0; frame < 60 && Manager().GetState() != eState::Main; ++frame) Run(1);
    ASSERT_EQ(Manager().GetState(), eState::Main);
    EXPECT_EQ(battle->setups, 1);
    EXPECT_TRUE(battle->mapChip);
    ASSERT_EQ(battle->units.size(), 3u);
    EXPECT_TRUE(battle->units[0] && battle->units[1] && battle->units[2]);
    EXPECT_TRUE(battle->IsActive());
    EXPECT_TRUE(SmallIconLoader::GetInstance().IsCreatedAtlasAll() ||
                !SmallIconLoader::GetInstance().GetAtlas().empty());
    Run(2);
    EXPECT_GE(battle->steps, 2);

    // Read before leaving, because the manager resets its tickets to 0 on the way out and the
    // release could not be checked afterwards.
    const AssetTicket map = Manager().GetMapChipTicket();
    battle->moveState = BattleController::MOVE_CASTLE;
    Run(1);
    EXPECT_EQ(clsGameMaster::GetMasterMode(), eMode::Castle);
    EXPECT_EQ(FakeBattle::s_deletes, 1);
    EXPECT_FALSE(DynamicAssetMaker::Instance->Sync(map)) << "the map's atlas was released";
    EXPECT_FALSE(Manager().IsConstructed()) << "the next battle loads its scene again";
    // Leaving switches the mode within one frame, but the object itself is only gone after the
    // next, when the Ref turns false.
    Run(1);
    EXPECT_FALSE(battle);
}

// The town builds itself only once the shared dimmer is gone; one that the battle showed in its last frames, after the
// leave had taken its own dim away, once left the town dark and empty for good.
TEST_F(BattleManager, ADimLeftByTheBattleGoesWithIt) {
    Scenes::LoadText("Overlays", R"(<SharedOverlays name="Overlays"/>)");
    const Ref<FakeBattle> battle = EnterBattle();
    for (int frame = 0; frame < 60 && Manager().GetState() != eState::Main; ++frame) Run(1);
    ASSERT_EQ(Manager().GetState(), eState::Main);
    CommonBlackBoardController& dimmer = *CommonBlackBoardController::Instance;
    dimmer.Disp(clsCommonDefine::eLayer::UiHeightGame);
    ASSERT_TRUE(dimmer.isDisplayed());

    // The battle leaves once the curtain has closed over it.
    CommonOverlays::Current()->FadeInCover();
    battle->moveState = BattleController::MOVE_CASTLE;
    for (int frame = 0; frame < 120 && clsGameMaster::GetMasterMode() != eMode::Castle; ++frame) Run(1);
    ASSERT_EQ(clsGameMaster::GetMasterMode(), eMode::Castle);
    EXPECT_FALSE(dimmer.isDisplayed());
    EXPECT_FALSE(dimmer.Object()->FindRecursive("Height")->IsActive()) << "nothing of it stays over the town";
    // Shown again afterwards, it fades in as ever.
    dimmer.Disp(clsCommonDefine::eLayer::UiLowGame);
    EXPECT_TRUE(dimmer.isDisplayed());
}

// Each battle loads its scene anew, and the scene holds more than the controller's object: all of it goes when the
// battle is left, or battles in a row pile up the objects that each one loaded beside the controller.
TEST_F(BattleManager, LeavingTakesEveryObjectOfTheBattleSceneAlong) {
    // The base class is constructed first and destroyed last, so the folder's path is valid when
    // it is set and the content path is reset before the folder object goes.
    struct Content : TemporaryFolder {
        Content() { Paths::SetContent(Path()); }
        ~Content() { Paths::SetContent({}); }
    } content;
    Files::CreateFolder(content / "resources/Scenes");
    Files::Write(content / "resources/Scenes/BattleMaster.xml",
                 R"(<LoadedBattle name="Battle"/><Object name="BattleDetail"/>)");
    // Without EnterBattle and its SkipConstruct, the mode change builds the battle from the scene
    // file just written.
    clsGameMaster::SetMasterMode(eMode::Battle);
    // Looks the controller up anew on each call, since none exists until the scene has loaded. The
    // cast holds because the scene file builds a LoadedBattle.
    const auto battle = [] { return Ref<LoadedBattle>(static_cast<LoadedBattle*>(BattleController::Instance.Get())); };
    for (int frame = 0; frame < 60 && !(battle() && battle()->steps > 0); ++frame) Run(1);
    ASSERT_TRUE(battle() && battle()->steps > 0);
    ASSERT_TRUE(World::Find("BattleDetail"));

    battle()->moveState = BattleController::MOVE_CASTLE;
    Run(2);
    EXPECT_EQ(clsGameMaster::GetMasterMode(), eMode::Castle);
    EXPECT_FALSE(World::Find("Battle"));
    EXPECT_FALSE(World::Find("BattleDetail"));
}

// The town stays loaded, hidden, behind the battle; it sets its background up again on the way back.
TEST_F(BattleManager, TheTownLetsItsBackgroundGoForTheBattle) {
    const Ref<BackgroundTown> town = SceneObject::Create("Town")->AddComponent<BackgroundTown>();
    EnterBattle();
    Run(1);
    EXPECT_EQ(town->backgroundReleases, 1);
}

TEST_F(BattleManager, LeavingWhileTheAtlasesLoadLetsTheNextBattleAskForThemAgain) {
    EnterBattle();
    Run(1);
    const AssetTicket firstMap = Manager().GetMapChipTicket();
    ASSERT_NE(firstMap, 0u);
    // Makes sure the load is still under way after one frame; otherwise the test would cover an
    // ordinary leave.
    ASSERT_NE(Manager().GetState(), eState::Main);
    // Changes the mode directly instead of through moveState. The tickets must read 0, meaning
    // none held, at once and before another frame runs.
    clsGameMaster::SetMasterMode(eMode::Castle);
    EXPECT_EQ(Manager().GetMapChipTicket(), 0u);
    // Index 2 is the last of the three unit atlases.
    EXPECT_EQ(Manager().GetUnitTicket(2), 0u);
    Run(1);

    const Ref<FakeBattle> second = EnterBattle();
    for (int frame = 0; frame < 60 && Manager().GetState() != eState::Main; ++frame) Run(1);
    EXPECT_EQ(Manager().GetState(), eState::Main);
    EXPECT_NE(Manager().GetMapChipTicket(), 0u);
    EXPECT_TRUE(second->mapChip);
}

TEST_F(BattleManager, TheSettingsScreenRunsInTheCastleAndIsBuiltAgainOnlyAfterATeardown) {
    const Ref<FakeSettings> settings = SceneObject::Create("Settings")->AddComponent<FakeSettings>();
    clsCastleManage& castle = clsCastleManage::Instance();
    auto& adder = static_cast<AddGameSettingManager&>(*castle.GetAdder(clsCastleManage::eAddtiveScene::GamesSetting));
    adder.SkipConstruct();
    SceneObject::Create("Town")->AddComponent<QuietTown>();
    clsGameMaster::SetMasterMode(eMode::Castle);
    Run(2);
    castle.ChangeState(clsCastleManage::eState::InitGameSetting);
    Run(1);
    // Going back to the title is refused while the screen is still being opened, and allowed again
    // once it has reached its main state.
    EXPECT_FALSE(adder.IsReturnTitleEnable());
    Run(3);
    EXPECT_EQ(settings->setups, 1);
    EXPECT_EQ(adder.GetState(), AddGameSettingManager::eState::Main);
    EXPECT_TRUE(castle.IsReturnTitleEnable());

    // Closing only hides the screen: the object is deactivated and the scene still counts as
    // constructed, ready to be opened again.
    settings->moveState = SettingsScreen::MOVE_CLOSE;
    Run(1);
    EXPECT_EQ(castle.GetState(), clsCastleManage::eState::InitMain);
    EXPECT_FALSE(settings->IsActive());
    EXPECT_TRUE(castle.IsSceneConstructed(clsCastleManage::eAddtiveScene::GamesSetting)) << "the scene stays";

    // The return to the title is the real teardown. The constructed mark drops immediately, while
    // the object follows one frame later.
    clsGameMaster::ForceReturnTitle();
    EXPECT_FALSE(castle.IsSceneConstructed(clsCastleManage::eAddtiveScene::GamesSetting));
    Run(1);
    EXPECT_FALSE(settings);
}

}  // namespace
}  // namespace tw

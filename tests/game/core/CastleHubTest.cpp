/*
 * Runs the castle mode's state machine with a fake deck editor, a silent town and recorded
 * overlays, and checks how additive scenes are set up, left, torn down and retried. The fixture
 * installs these in global places and then steps the game master and the world by frames. In the
 * first test the hub drives the adder, which drives the editor; in the second a lone adder is
 * driven by hand against a scene without its screen.
 */
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/core/CommonOverlays.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/core/clsGameMaster.h"
#include "game/core/modes/castle/CastleSceneAdders.h"
#include "game/core/modes/clsCastleManage.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/core/screens/TownScreen.h"
#include "game/master/ABVersionParam.h"
#include "platform/Http.h"
#include "support/AssetServer.h"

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
    void Setup() override {
        // Counts visits, and clears the move so that an answer from the last visit does not end
        // the new one at once.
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
    // Stays empty until SetSortie is called, so a comparison with false also proves that the call
    // was made.
    std::optional<bool> sortie;

protected:
    void Awake() override {
        // Takes the place of the real screen: it fills the shared Instance and registers under the
        // editor's scene name, although no such scene is loaded.
        Instance = this;
        Register(SCENE_NAME, this);
    }
};

// A town whose hooks do nothing, so the castle mode has an Instance to call without a real town
// screen.
class QuietTown : public TownScreen {
    COMPONENT(QuietTown, TownScreen);

public:
    void OnBeforeSave(bool) override {}
    void OnPauseBegin() override {}
    void OnPauseEnd() override {}
    void OnAppricationPauseForCommonManage() override {}
    void OnApplicationQuitForCommonManage() override {}
    void DestructForReturnTitle() override {}

protected:
    void Awake() override { Instance = this; }
};

DEFINE_COMPONENT(FakeEditor) {}
DEFINE_COMPONENT(QuietTown) {}

/// Records the error windows; the player presses the button when the test says so.
class Overlays : public CommonOverlays {
public:
    bool IsHoldingReplies() const override { return false; }
    void OpenError(const std::string& text, bool) override { errors.push_back(text); }
    // One press is reported once, so it can set off a single retry even though the adder polls on
    // each update.
    bool PollError() override { return std::exchange(pressed, false); }
    void OpenConfirm(const std::string&) override {}
    Answer PollConfirm() override { return Answer::None; }
    void ReturnToTitle() override {}
    bool IsAnyWindowUp() const override { return false; }
    eCover GetCoverState() const override { return eCover::eIdle; }
    void FadeInCover() override {}
    void ShowBusy(bool show) override { busy = show; }

    std::vector<std::string> errors;
    bool pressed = false;
    bool busy = false;
};

class CastleHub : public testing::Test {
protected:
    CastleHub() {
        ABVersionParam::Load("icons,10000,SmallGeneral/,SmallGeneral,1,1,10\n");
        // The local server offers a bundle with a single icon picture, enough for the atlas to end
        // up non-empty.
        m_server.Put("SmallGeneral/SmallGeneral", MakeBundle({{"0.png", MakePng(128, 128)}}));
        Scenes::LoadText("Services", R"(
            <Object script="CommonAssetBundle AtlasDynamicMaker DynamicAssetMaker">
              <Object name="Blocker" bind="m_TouchBlocker" active="false"/>
            </Object>)");
        // The overlays, services and town are in place before the master starts, since the game
        // code reaches them through globals.
        CommonOverlays::Set(&m_overlays);
        SceneObject::Create("Town")->AddComponent<QuietTown>();
        clsGameMaster::MasterStart();
        // Marks the castle as constructed, so the mode can start without loading its real scenes.
        Castle().SkipConstruct();
        clsGameMaster::SetMasterMode(clsGameMaster::eGameMasterMode::Castle);
        Run(2);
    }

    ~CastleHub() override {
        SmallIconLoader::GetInstance().Release();
        // The global points at a member of this fixture, so it is cleared before that member is
        // destroyed.
        CommonOverlays::Set(nullptr);
        World::Clear();
        clsGameMaster::Reset();
    }

    static clsCastleManage& Castle() { return clsGameMaster::CastleManage(); }

    // One frame is: finish the transfers, update the master, step the world. Waiting for the
    // transfers first keeps frame counts independent of network speed.
    static void Run(int frames) {
        for (; frames > 0; --frames) {
            Http::WaitUntilIdle(std::chrono::seconds(10));
            clsGameMaster::MasterUpdate();
            World::Step();
        }
    }

    /// The editor's scene, as if it had been loaded.
    static Ref<FakeEditor> LoadedEditor() {
        Castle().GetAdder(eSlot::UnitEdit)->SkipConstruct();
        const Ref<FakeEditor> editor = SceneObject::Create("UnitEdit")->AddComponent<FakeEditor>();
        // Starts hidden, so finding the editor active later proves that the adder showed it.
        editor->SetActive(false);
        return editor;
    }

    AssetServer m_server;
    Overlays m_overlays;
};

TEST_F(CastleHub, TheDeckEditorIsSetUpOnEachVisitAndItsSceneIsLoadedOnlyAfterATeardown) {
    const Ref<FakeEditor> editor = LoadedEditor();
    auto& adder = static_cast<AddCastleUnitEditManager&>(*Castle().GetAdder(eSlot::UnitEdit));
    ASSERT_EQ(Castle().GetState(), eState::Main);

    Castle().ChangeState(eState::InitUnitEdit);
    Run(1);
    EXPECT_EQ(Castle().GetState(), eState::UnitEdit);
    EXPECT_FALSE(adder.IsReturnTitleEnable()) << "still bringing its icons";
    // The hub is in UnitEdit after one frame, but the adder still has icons to fetch. The wait is
    // capped at 60 frames, and the checks below fail if it was not enough.
    for (int frame = 0; frame < 60 && adder.GetState() != AddCastleSceneManager::eState::Main; ++frame) Run(1);
    EXPECT_FALSE(SmallIconLoader::GetInstance().GetAtlas().empty()) << "the icons were brought first";
    EXPECT_EQ(editor->setups, 1);
    EXPECT_TRUE(editor->IsActive());
    EXPECT_EQ(editor->sortie, false) << "told its mode once the adder was ready";
    EXPECT_TRUE(adder.IsReturnTitleEnable());

    // The editor asks to leave through GetMoveState, and the hub passes the value on as its next
    // main state.
    editor->moveState = static_cast<int>(clsCastleManage::eNextMainState::eList);
    Run(1);
    EXPECT_EQ(Castle().GetNextMainState(), clsCastleManage::eNextMainState::eList);
    EXPECT_FALSE(editor->IsActive()) << "hidden, not destroyed";
    // The hub does not fall back to Main at once; the extra frames cover its wait state in
    // between.
    Run(3);
    EXPECT_EQ(Castle().GetState(), eState::Main) << "through the wait for the server queue";

    Castle().ChangeState(eState::InitUnitEdit);
    Run(4);
    EXPECT_EQ(editor->setups, 2) << "the second visit sets the same screen up again";
    EXPECT_TRUE(adder.IsConstructed());

    // Unlike an ordinary leave, which hides the editor, this teardown makes it destroy its object.
    // After a further frame the Ref tests false.
    Castle().DestructForReturnTitle();
    EXPECT_FALSE(adder.IsConstructed()) << "the next visit loads the scene again";
    Run(1);
    EXPECT_FALSE(editor);
}

TEST_F(CastleHub, AnAdderThatIsNotReadyIgnoresALeaveAndAFailedSceneLoadOffersARetry) {
    // A scene that loads, but without the screen that the adder runs.
    AddCastleSceneManager gacha(
        {"EmptyScene", AddCastleSceneManager::eLoad::eAsync, AddCastleSceneManager::eIcons::eNone});
    // Leaving before ManageInit must have no effect, neither starting the adder nor failing.
    gacha.ManageDelete();
    EXPECT_FALSE(gacha.IsInitialized());

    gacha.ManageInit();
    EXPECT_TRUE(m_overlays.busy);
    for (int frame = 0; frame < 4; ++frame) {
        World::Step();
        gacha.ManageUpdate();
    }
    // Four updates yield one error window: while it is up, the adder waits for the button and does
    // not report again.
    ASSERT_EQ(m_overlays.errors.size(), 1u);
    EXPECT_EQ(m_overlays.errors[0], SceneLoadRetry::LOAD_ERROR_TEXT);
    EXPECT_FALSE(gacha.IsInitialized());
    EXPECT_FALSE(gacha.IsReturnTitleEnable());

    // PollError hands this press over once. The retry loads the same scene, fails the same way and
    // brings the count to exactly 2.
    m_overlays.pressed = true;
    for (int frame = 0; frame < 4; ++frame) {
        World::Step();
        gacha.ManageUpdate();
    }
    EXPECT_EQ(m_overlays.errors.size(), 2u) << "the button loaded the scene again, and it failed again";
}

}  // namespace
}  // namespace tw

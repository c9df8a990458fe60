/*
 * Checks what the town's building windows show and answer for a building in a given state: the
 * option bar with its info panel, the confirmations for gems, extension and range destruction, the
 * info window and the rotation strip. Tests pick buildings from the game's own table by their
 * properties, stand them in the town, hand them to a window and read back labels, colours and
 * answers. Expected prices are worked out from the same rows and the login's exchange rates.
 * Answers live differently by window: the bar forgets its answer once it is taken, while the info
 * window and the strip keep theirs.
 */
#include <gmock/gmock.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/Screen.h"
#include "game/api/PlayerApi.h"
#include "game/castle/BuildingObject.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/ui/BuildDestructConfirmWindowRangeSelection.h"
#include "game/castle/ui/BuildExtentionConfirmWindow.h"
#include "game/castle/ui/CastleBuildingInfoWindow.h"
#include "game/castle/ui/CastleBuildingMenuController.h"
#include "game/castle/ui/CastleBuildingRotationList.h"
#include "game/castle/ui/CastleBuildingSimpleInfoController.h"
#include "game/castle/ui/CastleReduceTimeConfirmWindow.h"
#include "game/core/LocalClock.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingStoreManager.h"
#include "game/master/StoreParam.h"
#include "game/ui/CommonGageController.h"
#include "support/FreshLord.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UIRoot.h"

namespace tw {
namespace {

using eAnswor = eBuildingMenuAnswer;
using BuildingState = eBuildingState;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
/// Coins and seconds for one gem, as a login would give them.
constexpr int kCoinsPerGem = 300;
constexpr int kSecondsPerGem = 60;

/// The first building of the game's table that fits.
int FindBuilding(const std::function<bool(const BuildingRow&)>& fits) {
    // Rows are tried in the order of the ID list. A test gets whichever fitting building comes
    // first, so it can rely on the properties it asked for and on nothing else about the row.
    for (const int id : BuildingParam::GetIDList()) {
        const auto row = BuildingParam::Get(id);
        if (row && fits(*row)) return id;
    }
    // Zero means that no row fits; several tests assert against it before they use the id.
    return 0;
}

// Sets up a level 1 player with 1000 coins and 3 gems, amounts small enough for prices to exceed
// them, and then the building manager and the windows.
struct BuildingWindows : testing::Test, Driving {
    BuildingWindows() {
        LoadFreshLord();
        PlayerData().level = 1;
        PlayerData().zeni = 1000;
        PlayerData().ryo = 3;
        RDHPlayerLogin login;
        login.exchangeRate = {0, kCoinsPerGem, kSecondsPerGem};
        GlobalData::GetInstance().SetPlayerLogin(login);
        GlobalData::GetInstance().playerGet = std::make_shared<RDHTypes::Player>();
        // The dictionary belongs to the class and not to one building, so it outlives a test. It
        // is created here and again after the world is cleared, so that the next test does not
        // start with entries from this one's buildings.
        BuildingObject::CreateConnectDictionary();
        m_manager = SceneObject::Create("Manager")->AddComponent<BuildingObjectManager>();
        m_manager->Setup(30);
        Scenes::LoadText("Windows", "<CastleBuildingWindows/>");
        Frames(2);
    }
    ~BuildingWindows() override {
        World::Clear();
        BuildingObject::CreateConnectDictionary();
    }

    // Builds the object, gives it a record and registers it with the manager, much as a loaded
    // town would. Tests that stand a second building pass another cell, since the first one takes
    // the default 10, 10.
    Ref<BuildingObject> Stand(int id, BuildingState state, GridCell cell = {10, 10}) {
        auto building = SceneObject::Create("Building")->AddComponent<BuildingObject>();
        building->SetSize({1, 1});
        building->Setup(id, 30);
        auto data = std::make_shared<BuildingData>();
        data->Make(id);
        data->SetPos(cell);
        data->SetState(state);
        // Ten minutes from now, which is the time the info window's countdown is checked against.
        data->SetNextProductTime(LocalClock::GetNowTime() + TimeSpan(0, 10, 0));
        building->SetBuildingDataFromLocalSave(data, false);
        m_manager->AddObject(*building, false);
        // Loading a record settles its state; the edit flows set it afterwards.
        building->SetState(state);
        return building;
    }

    template <class T>
    static Ref<T> Get() {
        // Inactive objects are searched too, as a window that is not open would otherwise not be
        // found. Most callers dereference the result at once, so the windows must be loaded.
        return World::FindComponent<T>(Search::IncludeInactive);
    }
    static CastleBuildingMenuController& Menu() { return *Get<CastleBuildingMenuController>(); }
    /// The answers of the shown slots, in slot order.
    static std::vector<eAnswor> Shown() {
        std::vector<eAnswor> answers;
        for (int slot = 0; slot < CastleBuildingMenuController::SLOT_NUM; ++slot) {
            const auto button = Menu().GetButton(slot);
            // Hidden slots are left out, so the expected lists name just the options a player can
            // see.
            if (button->Object()->IsActive()) answers.push_back(button->GetAnswer());
        }
        return answers;
    }
    // Shows how the bar shifts to keep its options centred: -312.5 with none shown and 62.5 more
    // for each option. One option gives -250, three give -125 and six give 62.5.
    static float BarX() { return Menu().Object()->LocalPosition().x; }

    Ref<BuildingObjectManager> m_manager;
};

TEST_F(BuildingWindows, ASelectedBuildingShowsItsOptionsCentredAndTheBarAnswersEachPressOnce) {
    // A building with every option: it can be destroyed and stored, and a row with the following
    // id exists, which is its next level. The second search asks for the opposite, so the
    // destruct, store and extension slots must all drop out for it.
    const int everything = FindBuilding([](const BuildingRow& row) {
        return row.m_bDestruct && row.m_bStore && BuildingParam::Get(row.m_ID + 1) &&
               row.m_Class != BuildingParam::eBuildingClass::eRoad;
    });
    const int bare = FindBuilding(
        [](const BuildingRow& row) { return !row.m_bDestruct && !row.m_bStore && !BuildingParam::Get(row.m_ID + 1); });
    ASSERT_NE(everything, 0);
    ASSERT_NE(bare, 0);

    Menu().Setup();
    Menu().Disp(Stand(everything, BuildingState::eSelected), false);
    EXPECT_THAT(Shown(), testing::ElementsAre(eAnswor::eDestruct, eAnswor::eAddStore, eAnswor::eExtention,
                                              eAnswor::eRangeSelection, eAnswor::eMove, eAnswor::eInfo));
    EXPECT_FLOAT_EQ(BarX(), 62.5f);
    EXPECT_TRUE(Menu().GetSimpleInfo()->Object()->IsActive()) << "the info panel comes with a selection";

    Menu().Disp(Stand(bare, BuildingState::eSelected, {14, 14}), false);
    EXPECT_THAT(Shown(), testing::ElementsAre(eAnswor::eRangeSelection, eAnswor::eMove, eAnswor::eInfo));
    EXPECT_FLOAT_EQ(BarX(), -125);

    // Slot 2 is eInfo and slot 1 is eMove. Both are pressed with no read in between, so a single
    // answer is left.
    Menu().OnClickButton(Menu().GetButton(2)->Object());
    Menu().OnClickButton(Menu().GetButton(1)->Object());
    EXPECT_EQ(Menu().GetAnsworNotReset(), eAnswor::eMove) << "a later press overwrites an unread one";
    // The read above leaves the answer in place. This one returns the same answer and clears it,
    // so the next read gives eNone.
    EXPECT_EQ(Menu().GetAnswor(), eAnswor::eMove);
    EXPECT_EQ(Menu().GetAnswor(), eAnswor::eNone);
}

TEST_F(BuildingWindows, AFullStorehouseShowsRedAndAStoredPlacementShowsNoPriceNorLimit) {
    const int storable = FindBuilding([](const BuildingRow& row) { return row.m_bStore && row.m_bDestruct; });
    GlobalData::GetInstance().playerGet->extraBldgStorCapacity = 2;
    BuildingStoreManager& store = UserDataManager::Instance().GetBuildingStoreManager();
    // Ten buildings against a total of ten, of which 2 are extra places. The store is exactly full
    // and not over its limit, and that is already enough for the red label.
    for (int i = 0; i < 10; ++i) store.Add(store.CreateStorageData(storable));

    Menu().Disp(Stand(storable, BuildingState::eSelected), false);
    const auto storeButton = Menu().GetButton(1);
    ASSERT_EQ(storeButton->GetAnswer(), eAnswor::eAddStore);
    EXPECT_EQ(storeButton->GetLabelNum()->Text(), "10/10");
    EXPECT_EQ(storeButton->GetLabelNum()->GetColor(), kRed);
    EXPECT_TRUE(storeButton->IsEnabled()) << "the town screen refuses it, not the bar";

    // The last argument marks the building as coming from the storehouse. The build slot still
    // answers eBuildRyo, but its label reads -1 instead of the coin price.
    Menu().Disp(Stand(storable, BuildingState::eMove, {14, 14}), true);
    EXPECT_THAT(Shown(), testing::ElementsAre(eAnswor::eCancel, eAnswor::eBuildRyo));
    EXPECT_EQ(Menu().GetButton(1)->GetLabelNum()->Text(), "-1");
    EXPECT_FALSE(World::Find("BuildingMenu/BuildLimit")->IsActive());
}

TEST_F(BuildingWindows, PricesTurnIntoGemsAtTheLoginsRatesAndShowRedWhenUnaffordable) {
    // Any cost from 901 to 1200 comes to 4 gems at 300 coins each: 901 + 299 = 1200 and 1200 + 299
    // = 1499 both give 4 when divided by 300. That is one more than the 3 gems owned, so the gem
    // price is red for every row this search can find.
    const int costly = FindBuilding([](const BuildingRow& row) { return row.m_Cost > 900 && row.m_Cost <= 1200; });
    ASSERT_NE(costly, 0);
    const int cost = BuildingParam::Get(costly)->m_Cost;
    const auto building = Stand(costly, BuildingState::eMove);

    Menu().Disp(building, false);
    EXPECT_EQ(Menu().GetButton(1)->GetLabelNum()->Text(), std::to_string(cost));
    // The coin colour depends on the row found, so the test works it out. A cost of exactly 1000
    // can still be paid and stays white.
    EXPECT_EQ(Menu().GetButton(1)->GetLabelNum()->GetColor(), cost > 1000 ? kRed : kWhite);

    Menu().SetUseHouju(true);
    // The same building is displayed again after the switch, and the answer and price are read
    // from this second display.
    Menu().Disp(building, false);
    const int gems = (cost + kCoinsPerGem - 1) / kCoinsPerGem;
    EXPECT_EQ(Menu().GetButton(1)->GetAnswer(), eAnswor::eBuildHouju);
    EXPECT_EQ(Menu().GetButton(1)->GetLabelNum()->Text(), std::to_string(gems));
    EXPECT_EQ(Menu().GetButton(1)->GetLabelNum()->GetColor(), gems > 3 ? kRed : kWhite);

    // The gem confirmation asks the same price, for the whole line when one is placed.
    auto& confirm = *Get<CastleReduceTimeConfirmWindow>();
    confirm.SetupData(building, CastleReduceTimeConfirmWindow::eDispState::eBuilding);
    EXPECT_EQ(confirm.GetUseRyoNum(), gems);
    // These three entries come on top of the building passed separately, so four are paid for.
    std::vector<BuildingObjectList::RegistBuilding> line(3, {.m_BuildingObject = building});
    confirm.SetupData(building, line, CastleReduceTimeConfirmWindow::eDispState::eBuilding);
    // The line is added up before it is rounded. At a cost of 1000, 4000 coins make 14 gems, where
    // four prices rounded one by one would make 16.
    EXPECT_EQ(confirm.GetUseRyoNum(), (4 * cost + kCoinsPerGem - 1) / kCoinsPerGem);
    // A form that sets nothing keeps the earlier question and price.
    confirm.SetupData(building, CastleReduceTimeConfirmWindow::eDispState::eBG);
    EXPECT_EQ(confirm.GetUseRyoNum(), (4 * cost + kCoinsPerGem - 1) / kCoinsPerGem);
}

TEST_F(BuildingWindows, ATimerIsPricedByTheWholeBuildDurationAndAnAllysBuildingShowsNoButtons) {
    const int slow = FindBuilding([](const BuildingRow& row) { return row.m_BuildingTime >= 600; });
    const auto building = Stand(slow, BuildingState::eWaitBuild);
    Menu().Disp(building, false);
    EXPECT_THAT(Shown(), testing::ElementsAre(eAnswor::eReduceTime));
    // The price rests on the full duration, not on the time that is left. A started minute costs a
    // whole gem: 601 seconds give (601 + 59) / 60 = 11.
    const int seconds = static_cast<int>(building->CalcBuildingTime());
    EXPECT_EQ(Menu().GetButton(0)->GetLabelNum()->Text(),
              std::to_string((seconds + kSecondsPerGem - 1) / kSecondsPerGem));
    EXPECT_FLOAT_EQ(BarX(), -250);

    // The building had a button in the display before, so this call must also hide a slot that was
    // already shown.
    Menu().DispFriend(building, false, nullptr);
    EXPECT_THAT(Shown(), testing::IsEmpty());
    EXPECT_FLOAT_EQ(BarX(), -312.5f);
}

TEST_F(BuildingWindows, TheInfoWindowCountsDownAndNamesAKindWithoutCaptionEmpty) {
    const int farm = FindBuilding([](const BuildingRow& row) {
        return row.m_ProductTime > 0 && row.m_Meal > 0 && row.m_Class != BuildingParam::eBuildingClass::eRiceStore;
    });
    // With both store kinds ruled out, the zero production time is what the hidden timer is
    // checked against.
    const int idle = FindBuilding([](const BuildingRow& row) {
        return row.m_ProductTime == 0 && row.m_Class != BuildingParam::eBuildingClass::eRiceStore &&
               row.m_Class != BuildingParam::eBuildingClass::eMoneyStore;
    });
    auto& window = *Get<CastleBuildingInfoWindow>();
    const auto building = Stand(farm, BuildingState::eIdle);
    window.SetupData(*building->GetBuildingData());
    const auto time = World::Find("BuildingInfoWindow")->FindRecursive("TimeNum");
    EXPECT_TRUE(time->IsActive());
    // A second may pass between Stand and the writing of the label, so both texts are right.
    EXPECT_THAT(time->GetComponent<Label>()->Text(), testing::AnyOf("10分", "9分59秒"));

    window.SetupData(*Stand(idle, BuildingState::eIdle, {14, 14})->GetBuildingData());
    EXPECT_FALSE(World::Find("BuildingInfoWindow")->FindRecursive("Time")->IsActive())
        << "a building without a production time shows no timer";

    // Answers stay until the window opens or closes again.
    window.Open();
    // Opening takes some frames. The limit of 30 keeps a window that never opens from stalling the
    // test.
    for (int i = 0; i < 30 && window.GetWindowState() != CommonWindowController::eWindowState::eOpen; ++i) Frames();
    window.OnButtonConfirm();
    EXPECT_EQ(window.GetAnswerState(), CastleBuildingInfoWindow::eAnswerState::eClose);
    // The repeated read shows that reading does not clear this answer, unlike GetAnswor on the
    // bar.
    EXPECT_EQ(window.GetAnswerState(), CastleBuildingInfoWindow::eAnswerState::eClose);
    window.Close();
    EXPECT_EQ(window.GetAnswerState(), CastleBuildingInfoWindow::eAnswerState::eNone);
}

TEST_F(BuildingWindows, AnAllysStorehouseShowsAnEmptyGaugeAgainstItsLevelsMaximumAndNoTimer) {
    // The search fixes the level at 3 because the maximum is looked up below by level and store
    // kind.
    const int store = FindBuilding([](const BuildingRow& row) {
        return row.m_Class == BuildingParam::eBuildingClass::eMoneyStore && row.m_BuildingLv == 3;
    });
    ASSERT_NE(store, 0);
    auto& panel = *Menu().GetSimpleInfo();
    // With the last argument true, as for an ally's building, the panel shows nothing stored and
    // no production, while the maximum still comes from the row for the level.
    panel.SetupData(*Stand(store, BuildingState::eIdle)->GetBuildingData(), nullptr, true);
    const auto max = StoreParam::Get(3, BuildingParam::eBuildingClass::eMoneyStore);
    ASSERT_TRUE(max);
    EXPECT_EQ(panel.GetStoreText(), "0/" + std::to_string(max->m_StoreMax));
    EXPECT_EQ(panel.GetContents()->GetDispState(), CastleBuildingInfo::eDispState::eZeniStore);
    EXPECT_FALSE(panel.GetContents()->IsProduct());
    EXPECT_FLOAT_EQ(panel.GetContents()->GetStoreGage()->GetBarRatio(), 0);
}

TEST_F(BuildingWindows, TheInfoPanelStaysOnScreenAndBelowTheHeaderWhereverItsBuildingStands) {
    // A row with m_GridNum 16 is needed because the last check measures against OFFSET_4.
    const int keep = FindBuilding([](const BuildingRow& row) { return row.m_GridNum == 16; });
    ASSERT_NE(keep, 0);
    Screen::SetSize(960, 640);
    Menu().Setup();
    Menu().Disp(Stand(keep, BuildingState::eSelected), false);
    auto& panel = *Menu().GetSimpleInfo();
    const auto target = SceneObject::Create("Target");
    // From here the panel follows a bare object that the test can put at any pixel, in place of
    // the building.
    panel.SetTarget(target);
    const auto body = panel.Object()->FindRecursive("Body");
    // Takes a point measured from the body's centre through the body's transform to the screen, so
    // that its edges can be compared in pixels.
    const auto bodyEdge = [&](float x, float y) { return UIRoot::WorldToScreen(body->TransformPoint({x, y, 0})); };
    const Vector2 half = CastleBuildingSimpleInfoController::BODY_HALF_SIZE;
    // Pixels and units agree at a height of 640.
    struct Case {
        Vector2 pixel;
        const char* where;
    };
    // The places press the panel against the header, then the left edge, then the header and the
    // right edge together.
    for (const Case& c : {Case{{480, 600}, "near the top"}, Case{{20, 500}, "at the left edge"},
                          Case{{950, 560}, "in the top right corner"}}) {
        target->SetPosition(UIRoot::ScreenToWorld(c.pixel));
        Frames(1);
        // Screen y grows upwards, so the top edge must stay below 640 less the header's height.
        // The 0.01 allows for rounding in the conversions.
        EXPECT_LE(bodyEdge(half.x, half.y).y, 640 - CastleBuildingSimpleInfoController::HEADER_HEIGHT + 0.01f)
            << c.where;
        EXPECT_GE(bodyEdge(-half.x, 0).x, -0.01f) << c.where;
        EXPECT_LE(bodyEdge(half.x, 0).x, 960.01f) << c.where;
    }
    // In the middle of the screen it stands where its building puts it.
    target->SetPosition(UIRoot::ScreenToWorld({480, 100}));
    Frames(1);
    EXPECT_NEAR(UIRoot::WorldToScreen(body->Position()).y, 100 + CastleBuildingSimpleInfoController::OFFSET_4.y, 0.01f);
}

TEST_F(BuildingWindows, ALordsSkillMarksAProductionUpOrDown) {
    auto object = SceneObject::Create("Mark");
    auto value = SceneObject::Create("Value")->AddComponent<Label>();
    auto sprite = object->AddComponent<Sprite>();
    // The starting height of 10 shows that the mark's height is set and not multiplied: it becomes
    // 48 and then -48, where the sign turns the picture over.
    sprite->Object()->SetLocalScale({18, 10, 1});
    CastleBuildingInfo::ApplySkillMark(*value, *sprite, 1.2f);
    EXPECT_EQ(value->GetColor(), (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(object->LocalScale().y, 48);
    CastleBuildingInfo::ApplySkillMark(*value, *sprite, 0.8f);
    EXPECT_EQ(value->GetColor(), Color::FromBytes(0, 191, 255, 255));
    EXPECT_FLOAT_EQ(object->LocalScale().y, -48) << "a slower lord's mark stands upside down";
    // The factor 1 comes last, when the label is coloured and the mark shown, so this proves that
    // both are undone.
    CastleBuildingInfo::ApplySkillMark(*value, *sprite, 1);
    EXPECT_FALSE(object->IsActive());
    EXPECT_EQ(value->GetColor(), kWhite);
}

TEST_F(BuildingWindows, ARangeDestructionCountsOnlyTheTakenBuildingsThatMayGo) {
    // The cost must be above 0, or the sum for one building could not be told from the sum for
    // two.
    const int may = FindBuilding([](const BuildingRow& row) { return row.m_bDestruct && row.m_DestroyCost > 0; });
    const int mayNot = FindBuilding([](const BuildingRow& row) { return !row.m_bDestruct; });
    const auto a = Stand(may, BuildingState::eIdle, {2, 2});
    const auto b = Stand(may, BuildingState::eIdle, {5, 5});
    const auto c = Stand(mayNot, BuildingState::eIdle, {8, 8});
    auto& window = *Get<BuildDestructConfirmWindowRangeSelection>();
    // Only the first entry passes both conditions. The second is not taken, as its m_bDrag is
    // false, and the third is taken but its row forbids destruction.
    window.SetupData({{.m_BuildingObject = a, .m_bDrag = true},
                      {.m_BuildingObject = b, .m_bDrag = false},
                      {.m_BuildingObject = c, .m_bDrag = true}});
    EXPECT_EQ(window.GetDestructNum(), 1);
    const auto text = [](const char* line) {
        return World::Find("RangeDestructConfirmWindow")->FindRecursive(line)->GetComponent<Label>()->Text();
    };
    // The totals are those of a single building; counting the second entry as well would double
    // them.
    EXPECT_EQ(text("Return/Num"), std::to_string(BuildingParam::Get(may)->m_DestroyCost));
    EXPECT_EQ(text("Rice/Num"), std::to_string(BuildingParam::Get(may)->m_Meal));
}

TEST_F(BuildingWindows, AnExtensionShowsItsGainsAndTheBeginnersBuildTime) {
    // The next level is the row with the following id. It must add rice and leave the coins as
    // they are, so that one line shows a gain and the other the dashes.
    const int farm = FindBuilding([](const BuildingRow& row) {
        const auto next = BuildingParam::Get(row.m_ID + 1);
        return next && row.m_Class == BuildingParam::eBuildingClass::eFarm && next->m_Meal > row.m_Meal &&
               next->m_Commerce == row.m_Commerce;
    });
    ASSERT_NE(farm, 0);
    auto& window = *Get<BuildExtentionConfirmWindow>();
    window.SetupData(*Stand(farm, BuildingState::eIdle)->GetBuildingData());
    const auto root = World::Find("ExtentionConfirmWindow");
    const auto next = BuildingParam::Get(farm + 1);
    const auto gain = [&](const char* line) { return root->FindRecursive(line)->GetComponent<Label>()->Text(); };
    EXPECT_EQ(gain("Rice/Add"), "+" + std::to_string(next->m_Meal - BuildingParam::Get(farm)->m_Meal));
    EXPECT_EQ(gain("Money/Add"), "--") << "a level that adds no coins says so";
    // Checks that there is a build time at all; its length is left open here.
    EXPECT_GT(window.GetBuildSeconds(), 0);
}

TEST_F(BuildingWindows, TheStripShowsTwoEmptyCellsBeforeTheFirstDirectionAndTurnsTheBuilding) {
    const int turning = FindBuilding(
        [](const BuildingRow& row) { return row.m_bRotate && row.m_RotateDirection == 4 && row.m_BuildingLv == 1; });
    ASSERT_NE(turning, 0);
    auto& strip = *Get<CastleBuildingRotationList>();
    strip.Object()->Parent()->SetActive(true);
    const auto building = Stand(turning, BuildingState::eMove);
    // The second argument is the answer that a press on the decide button will give.
    strip.Setup(building, eAnswor::eOK);
    EXPECT_EQ(strip.GetMaxRotation(), 4);
    // Two empty rows before and two after the four directions make 8. With 5 in view, 8 - 5 = 3
    // steps are left to scroll.
    EXPECT_EQ(strip.GetMaxLoopNum(), 3) << "eight rows, five of them in view";
    const auto cell = [](int i) {
        return World::Find(fmt::format("Cell{}", i))->GetComponent<CastleBuildingRotationCell>();
    };
    EXPECT_EQ(cell(0)->GetRotation(), -1);
    EXPECT_EQ(cell(1)->GetRotation(), -1);
    // The empty rows let the first direction reach the middle: of rows 0 to 4 in view, row 2 is
    // the centre and holds direction 0.
    EXPECT_EQ(cell(2)->GetRotation(), 0);
    EXPECT_EQ(strip.GetNearestRotation(), 0);
    EXPECT_FALSE(strip.GetDecideButton()->Object()->FindRecursive("Param")->IsActive()) << "a move shows no price";

    strip.OnClickRotation(World::Find("Press0"));
    EXPECT_TRUE(strip.isGetCallBack()) << "a tap on an empty cell is heard but changes nothing";
    EXPECT_EQ(static_cast<int>(building->GetChipState()), 0);
    // Row 3 is direction 1, since the two empty rows come off the row number.
    strip.OnClickRotation(World::Find("Press3"));
    EXPECT_EQ(static_cast<int>(building->GetChipState()), 1);

    strip.OnClickDecide();
    EXPECT_EQ(strip.GetAnswer(), eAnswor::eOK);
    EXPECT_EQ(strip.GetAnswer(), eAnswor::eOK) << "the strip keeps its answer until it is reset";
    // The reader has to clear the answer itself, or a later read would find the old eOK again.
    strip.ResetAnswer();
    EXPECT_EQ(strip.GetAnswer(), eAnswor::eNone);
}

// Every building gets a strip of its own directions; the strip is never left from the building shown before.
TEST_F(BuildingWindows, EachBuildingGetsItsOwnStrip) {
    const int four = FindBuilding([](const BuildingRow& row) { return row.m_bRotate && row.m_RotateDirection == 4; });
    // More than one direction gives the strip something to turn, and a number other than 4 makes a
    // strip left over from the first building show up in the count.
    const int other =
        FindBuilding([](const BuildingRow& row) { return row.m_RotateDirection > 1 && row.m_RotateDirection != 4; });
    ASSERT_NE(other, 0);
    auto& strip = *Get<CastleBuildingRotationList>();
    strip.Object()->Parent()->SetActive(true);
    strip.Setup(Stand(four, BuildingState::eMove), eAnswor::eOK);
    // The same strip is set up again with no reset in between, so its directions and pictures must
    // be replaced by this call alone.
    strip.Setup(Stand(other, BuildingState::eMove, {14, 14}), eAnswor::eOK);
    EXPECT_EQ(strip.GetMaxRotation(), BuildingParam::Get(other)->m_RotateDirection);
    // The last digit of an id tells the level. The first picture is therefore compared by that
    // digit and not by the whole id.
    EXPECT_EQ(strip.GetTextureList().front().m_BuildingID % 10, other % 10) << "the pictures keep the level";
}

}  // namespace
}  // namespace tw

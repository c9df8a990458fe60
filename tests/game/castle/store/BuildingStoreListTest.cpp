/*
 * Checks how the page of stored buildings sorts and filters its list, words the discard question,
 * and carries discarding, taking out and enlarging from a tap to the result. The first two tests
 * call static functions of the page with plain values. The others fill the store, open the page
 * inside the hub window and act as the player by calling the click handlers directly. After a
 * click the page moves on through its update calls and passing frames, so the helpers run both
 * until a state or window is reached. Store, purse and hub are shared instances, so effects are
 * read there as well as on the labels.
 */
#include <gmock/gmock.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/castle/store/BuildingStoreListControler.h"
#include "game/castle/store/BuildingStoreListInfoWindow.h"
#include "game/castle/ui/CastleListManager.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/master/BuildingParam.h"
#include "game/master/LevelParam.h"
#include "game/shop/ShopBuildingListControler.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "support/FreshLord.h"
#include "support/TableText.h"
#include "support/TownBuildings.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using Page = BuildingStoreListControler;
using eArrangeType = Page::eArrangeType;
using eSortOrder = Page::eSortOrder;
using eWindowState = CommonWindowController::eWindowState;

// ---- arranging, on a table of its own

// id, kana, sort, meal, commerce, opening text
constexpr int kA = 100001, kB = 100002, kC = 100003, kD = 100004;

// The four rows give the yield sorts known ties. kA and kB both have meal 5, and all but kA have
// commerce 10, so those sorts must fall back on the id. kA and kC share the opening text that sets
// apart the two buildings expected from eSpecialite.
void LoadRows() {
    const auto row = [](int id, const char* kana, int sort, int meal, int commerce, const char* open) {
        return TableLine({{0, "x"},
                          {1, std::to_string(id)},
                          {2, kana},
                          {3, kana},
                          {4, std::to_string(sort)},
                          {11, std::to_string(meal)},
                          {12, std::to_string(commerce)},
                          {30, open}});
    };
    BuildingParam::Load(row(kA, "う", 3, 5, 0, "特産品の獲得で開放") + row(kB, "あ", 1, 5, 10, "城主レベル1で開放") +
                        row(kC, "い", 2, 0, 10, "特産品の獲得で開放") + row(kD, "え", 4, 9, 10, "城主レベル2で開放"));
}

// Returns the ids alone, so the two copies of kA look alike in the result. Both must survive the
// sort, but which of them comes first is not told apart.
std::vector<int> Arranged(eArrangeType type, eSortOrder order) {
    // Stored in an order that no sort gives, with a second copy of one building.
    std::vector<RDHTypes::BuildingStorageData> list{{1, kD}, {2, kA}, {3, kC}, {4, kB}, {5, kA}};
    Page::ArrangeBuildingList(list, type, order);
    std::vector<int> ids;
    for (const RDHTypes::BuildingStorageData& stored : list) ids.push_back(stored.buildingId);
    return ids;
}

TEST(BuildingStoreArrange, SortsByCatalogueOrderReadingAndYieldsWithYieldTiesByIdEitherWay) {
    LoadRows();
    using testing::ElementsAre;
    EXPECT_THAT(Arranged(eArrangeType::eID, eSortOrder::eAsc), ElementsAre(kB, kC, kA, kA, kD));
    EXPECT_THAT(Arranged(eArrangeType::eID, eSortOrder::eDesc), ElementsAre(kD, kA, kA, kC, kB));
    EXPECT_THAT(Arranged(eArrangeType::eName, eSortOrder::eAsc), ElementsAre(kB, kC, kA, kA, kD));
    EXPECT_THAT(Arranged(eArrangeType::eZeniProduction, eSortOrder::eAsc), ElementsAre(kA, kA, kB, kC, kD));
    // Descending turns the yields round but not the ties: kB, kC and kD all yield 10 and stay in
    // rising id order, ahead of kA with 0.
    EXPECT_THAT(Arranged(eArrangeType::eZeniProduction, eSortOrder::eDesc), ElementsAre(kB, kC, kD, kA, kA));
    EXPECT_THAT(Arranged(eArrangeType::eKomeProduction, eSortOrder::eAsc), ElementsAre(kC, kA, kA, kB, kD));
    EXPECT_THAT(Arranged(eArrangeType::eKomeProduction, eSortOrder::eDesc), ElementsAre(kD, kA, kA, kB, kC));
    // From the stored order kD, kA, kC, kB, kA the filter drops kD and kB and sorts nothing, which
    // leaves kA, kC, kA.
    EXPECT_THAT(Arranged(eArrangeType::eSpecialite, eSortOrder::eAsc), ElementsAre(kA, kC, kA)) << "filtered only";
    EXPECT_THAT(Arranged(eArrangeType::eCost, eSortOrder::eDesc), ElementsAre(kD, kA, kC, kB, kA)) << "no change";
}

TEST(BuildingStoreArrange, TheDiscardQuestionWarnsWhenTheRefundPassesTheCoinCap) {
    // Reaching the cap exactly is still allowed: 100 and 100 make the 200 in the middle, so the
    // plain question is asked. One coin more makes 201 and brings the warning.
    EXPECT_EQ(Page::StashText(100, 200, 100), "本当に建物を捨てますか？\n捨てると [FF0000]100両[-]\n回収できます。");
    EXPECT_THAT(Page::StashText(101, 200, 100), testing::HasSubstr("所持上限を超えます"));
}

// ---- the page in the hub window

// Fields and a money changer, of which a town may build three, of the game's table.
constexpr int kPaddy = 301001, kTea = 304001, kChanger = 4101001;

// Gives a test a fresh player and the hub window with this page in it. The overlay windows stand
// in the same scene because the page's questions and errors appear in them, and the tests reach
// them through their Instance pointers.
struct StorePage : testing::Test, Driving {
    StorePage() {
        LoadFreshLord();
        RDHPlayerLogin login;
        // The last value, 8, is the total room while the player has no extra places. Extra
        // capacity is added to it, so 8 extra places make 16.
        login.bldgStorage = {30, 4, 8};
        GlobalData::GetInstance().SetPlayerLogin(login);
        GlobalData::GetInstance().playerGet = std::make_shared<RDHTypes::Player>();
        Scenes::LoadText("Store", R"(
            <UIRoot name="Overlays" layer="17" script="SharedOverlays"
                    layouts="LoadAnimManager, ConfirmWindow, UseGemConfirmWindow, ErrorWindow,
                             CommonBlackBoardController, LoadingIndicater"/>
            <UIRoot name="Screen" layer="17">
              <CastleListWindow><BuildingStorePage/></CastleListWindow>
            </UIRoot>)");
        Frames(2);
    }
    ~StorePage() override { World::Clear(); }

    static BuildingStoreManager& Store() { return UserDataManager::Instance().GetBuildingStoreManager(); }
    // Looked up by name on every call and dereferenced at once, so the scene must be loaded.
    static Page& List() { return *World::Find("Storehouse")->GetComponent<Page>(); }
    static BuildingStoreListInfoWindow& Info() {
        return *World::Find("StoreInfoWindow")->GetComponent<BuildingStoreListInfoWindow>();
    }
    static std::string Count() { return World::Find("LabelNum")->GetComponent<Label>()->Text(); }
    static int ShownCells() {
        int shown = 0;
        // Goes over the whole fixed pool of cells, since cells beyond the end of the list stay in
        // the scene and are merely not shown.
        for (int i = 0; i < ShopBuildingListControler::CELLNUM; ++i)
            shown += World::Find("Cell" + std::to_string(i))->IsActiveInTree();
        return shown;
    }
    static bool ArrowShown(const char* name) {
        const Ref<SceneObject> arrow = World::Find(std::string("StoreList/Arrows/") + name);
        // A missing arrow counts as hidden, so a false result alone does not prove that the arrow
        // exists.
        return arrow && arrow->IsActiveInTree();
    }
    // Changes the store and not the page. For a page that is already open, the tests run the hub's
    // Setup again before they look at it.
    static void Fill(std::initializer_list<int> ids) {
        for (const int id : ids) Store().Add(Store().CreateStorageData(id));
    }
    static void OpenOn() {
        CastleListManager::Instance->Setup(CastleList::eState::eBuildingStore);
        CastleListManager::Instance->Open();
        Frames(30);
    }
    /// Runs the page until its state is `state`.
    static void RunUntil(Page::eState state) {
        // Stops after 60 rounds, so a state that is never reached fails the check below instead of
        // hanging the run. That ASSERT leaves this helper alone; the calling test goes on.
        for (int i = 0; i < 60 && List().GetPageState() != state; ++i) {
            List().UpdateMain();
            Frames();
        }
        ASSERT_EQ(List().GetPageState(), state);
    }
    static void WaitOpen(const CommonWindowController& window) {
        // The page is updated while the window opens, so its own state can move on in the
        // meantime.
        for (int i = 0; i < 60 && window.GetWindowState() != eWindowState::eOpen; ++i) {
            List().UpdateMain();
            Frames();
        }
        ASSERT_EQ(window.GetWindowState(), eWindowState::eOpen);
    }
    /// Whether a shown label of the window says `text`.
    static bool Says(const CommonWindowController& window, const std::string& text) {
        for (const Ref<Label>& label : window.Object()->GetComponentsInChildren<Label>()) {
            // Part of a text is enough, so callers can leave out the words and colour tags around
            // the piece they look for.
            if (label->Text().find(text) != std::string::npos) return true;
        }
        return false;
    }
    static void TapCell(int index) { List().OnClickButton(World::Find("Cell" + std::to_string(index))); }
};

TEST_F(StorePage, TheCountShowsUsedAndTotalRoomAndTheArrowsShowFromNineBuildings) {
    using TownBuildings::kFarm;
    Fill({kFarm, kPaddy, kTea});
    OpenOn();
    EXPECT_EQ(Count(), "3/8");
    EXPECT_EQ(ShownCells(), 3);
    EXPECT_EQ(World::Find("Cell0/Name")->GetComponent<Label>()->VisibleText(), "畑");
    EXPECT_EQ(World::Find("Cell0/Unlocked/Numbers/Level/Lv")->GetComponent<Label>()->Text(), "Lv.1");
    EXPECT_EQ(World::Find("Cell0/Unlocked/Numbers/Population")->GetComponent<Label>()->Text(), "---");
    EXPECT_EQ(World::Find("Cell0/Unlocked/Numbers/Meal")->GetComponent<Label>()->Text(), "+20");

    // Five more make eight, which fit without scrolling. The ninth, added below, is what brings
    // the down arrow.
    Fill({kFarm, kFarm, kFarm, kFarm, kFarm});
    CastleListManager::Instance->Setup(CastleList::eState::eBuildingStore);
    EXPECT_FALSE(ArrowShown("Up") || ArrowShown("Down")) << "8 fit";
    Fill({kFarm});
    CastleListManager::Instance->Setup(CastleList::eState::eBuildingStore);
    Frames(2);
    EXPECT_TRUE(ArrowShown("Down"));
}

TEST_F(StorePage, DiscardingRefundsUpToTheCapAndEverySortReachesAllThatIsStored) {
    // More than the 20 cells hold, so that the list scrolls.
    Fill({TownBuildings::kFarm, kChanger, kTea});
    // Adds 11 paddies and 11 farms in turn, which makes 25 stored buildings with the three above.
    for (int i = 0; i < 22; ++i) Fill({i % 2 ? TownBuildings::kFarm : kPaddy});
    BuildingLockManager& locks = UserDataManager::Instance().GetBuildingLockManager();
    // Storing a building with Fill does not count as building it, so one changer is recorded by
    // hand. That leaves 2 of the 3 a town may build.
    locks.AddBuildCount(kChanger, 1);
    ASSERT_EQ(locks.GetBuildLimit(kChanger), 2);
    PlayerDataManager& purse = UserDataManager::Instance().GetPlayerDataManager();
    const int64_t cap = LevelParam::Get(purse.level)->trade_max;
    // Leaves room for 10 coins. Of the refund of 2400 the other 2390 are lost at the cap.
    purse.zeni = cap - 10;
    OpenOn();
    const int fullRange = List().GetMaxLoopNum();
    // A filter that leaves fewer cells must not keep its short scroll range for the next sort.
    List().OnArrange(eArrangeType::eSpecialite, eSortOrder::eAsc);
    EXPECT_LT(List().GetMaxLoopNum(), fullRange);
    // A falling coin yield puts the changer first, so the tap on cell 0 below hits it.
    List().OnArrange(eArrangeType::eZeniProduction, eSortOrder::eDesc);
    EXPECT_EQ(List().GetMaxLoopNum(), fullRange);
    ASSERT_EQ(World::Find("Cell0/Name")->GetComponent<Label>()->VisibleText(), "両替商");

    TapCell(0);
    EXPECT_EQ(List().GetSelectedStorageData()->buildingId, kChanger);
    WaitOpen(Info());
    Info().OnButtonStash();
    RunUntil(Page::eState::eConfirmStashBuilding);
    WaitOpen(*ConfirmWindow::Instance);
    EXPECT_TRUE(Says(*ConfirmWindow::Instance, "2400両[-]\n回収しますが所持上限を超えます"));
    ConfirmWindow::Instance->OnButtonYes();
    // One update takes up the pressed Yes and produces the answer. Reading the answer clears it,
    // which the second read shows.
    List().UpdateMain();
    EXPECT_EQ(List().GetAnswer(), static_cast<int>(Page::eAnswer::eUpdateEstateDisp));
    EXPECT_EQ(List().GetAnswer(), static_cast<int>(Page::eAnswer::eNone)) << "answered once";
    RunUntil(Page::eState::eMain);

    EXPECT_EQ(purse.zeni, cap) << "the refund stops at the cap";
    // One less than the 25 stored. The store can hold more than its 8 places here because Add does
    // not turn buildings away.
    EXPECT_EQ(Store().GetDataCount(), 24);
    // Discarding gives the recorded build back, so the limit rises from 2 to 3 again.
    EXPECT_EQ(locks.GetBuildLimit(kChanger), 3);
    EXPECT_EQ(Count(), "24/8");
    EXPECT_EQ(List().GetList().size(), 24u);
    EXPECT_THAT(List().GetList(),
                testing::Each(testing::Field(&RDHTypes::BuildingStorageData::buildingId, testing::Ne(kChanger))));
}

TEST_F(StorePage, TakingABuildingOutAnswersItToTheHub) {
    Fill({kPaddy, TownBuildings::kFarm});
    OpenOn();
    // Cell 1 holds the paddy although it was stored first, because the page's own order puts the
    // farm before it.
    TapCell(1);
    WaitOpen(Info());
    EXPECT_EQ(Info().Object()->FindRecursive("Name")->GetComponent<Label>()->VisibleText(), "水田");
    EXPECT_TRUE(Info().Object()->FindRecursive("ProductTime")->IsActive());
    Info().OnButtonSet();
    // The hub is updated once so that it can pick up the page's choice, which is then read from
    // the hub and not from the page.
    CastleListManager::Instance->UpdateList();
    EXPECT_EQ(CastleListManager::Instance->GetAnswerState(), CastleList::eAnswerState::eBuildingStore);
    ASSERT_TRUE(CastleListManager::Instance->GetSelectedBuildingStorageData());
    EXPECT_EQ(CastleListManager::Instance->GetSelectedBuildingStorageData()->buildingId, kPaddy);
    EXPECT_EQ(Store().GetDataCount(), 2) << "the town removes it once it is placed";
}

TEST_F(StorePage, RoomIsRefusedAtTheLimitAndShortGemsSendNoRequest) {
    Fill({TownBuildings::kFarm});
    // Set before the page opens, so the count already includes it. With 8 extra places the room
    // cannot be enlarged further, and the click below leads to the error.
    GlobalData::GetInstance().playerGet->extraBldgStorCapacity = 8;
    OpenOn();
    EXPECT_EQ(Count(), "1/16");
    List().OnClickNumButton();
    EXPECT_EQ(List().GetPageState(), Page::eState::eErrorNormal);
    EXPECT_TRUE(Says(*ErrorWindow::Instance, "これ以上建物倉庫を\n拡張できません。"));
    WaitOpen(*ErrorWindow::Instance);
    ErrorWindow::Instance->OnClickButton();
    RunUntil(Page::eState::eMain);

    GlobalData::GetInstance().playerGet->extraBldgStorCapacity = 4;
    // With 4 extra places the enlargement is offered again. 29 gems are one less than the 30 in
    // the login's bldgStorage.
    UserDataManager::Instance().GetPlayerDataManager().ryo = 29;
    List().OnClickNumButton();
    ASSERT_EQ(List().GetPageState(), Page::eState::eIncleaseLimit);
    WaitOpen(*UseGemConfirmWindow::Instance);
    // The question opens even with too few gems. After ButtonOk the page goes back to eMain with
    // the capacity unchanged.
    UseGemConfirmWindow::Instance->OnClickButton(UseGemConfirmWindow::Instance->Object()->FindRecursive("ButtonOk"));
    RunUntil(Page::eState::eMain);
    EXPECT_EQ(GlobalData::GetInstance().playerGet->extraBldgStorCapacity, 4) << "nothing was bought";
}

}  // namespace
}  // namespace tw

#include <gmock/gmock.h>

#include "base/Json.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/BuildingRecord.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/CastleStorehouse.h"
#include "game/castle/GridManager.h"
#include "game/castle/hud/BattleShortcutMenu.h"
#include "game/castle/ui/CastleBuildingMenuButtonController.h"
#include "game/castle/ui/CastleListManager.h"
#include "game/core/LocalClock.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingStoreManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/net/GameServer.h"
#include "game/shop/ShopAndBattleTopListController.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/Overlays.h"
#include "support/FreshLord.h"
#include "support/MasterData.h"
#include "widgets/Atlas.h"

namespace tw {
namespace {

using eBuildingDirection = CastleMainManager::eBuildingDirection;

// An 8 × 8 texture: opaque in its lower left quarter (rows counted from the bottom), clear elsewhere.
std::shared_ptr<Texture> QuarterTexture() {
    Image image(8, 8, Pixel{0, 0, 0, 0});
    for (int y = 4; y < 8; ++y)
        for (int x = 0; x < 4; ++x) image.At(x, y) = Pixel{255, 255, 255, 255};
    return std::make_shared<Texture>("quarter", std::move(image));
}

TEST(TownTap, APictureIsHitOnlyOnItsOpaquePixelsInsideTheTexture) {
    const auto texture = QuarterTexture();
    // The frame is the whole texture; its anchor is the bottom centre, column 4 of row 0.
    const AtlasSprite frame{"whole", {0, 0, 8, 8}, {0, 0, 8, 8}};
    struct Case {
        Vector2 fromAnchor;
        float zoom;
        float scaleY;
        bool hit;
    } const cases[] = {
        {{-2, 1}, 1, 100, true},   // the opaque quarter
        {{2, 1}, 1, 100, false},   // clear pixels
        {{-2, 6}, 1, 100, false},  // above the quarter
        {{-2, 1}, 3, 100, false},  // the zoom multiplies the offset, here off the texture's left edge
        {{-2, 2.5f}, 1, 100, true}, {{-2, 2.5f}, 1, 200, false},  // the vertical factor also holds the sprite's height
        {{-10, 1}, 1, 100, false},                                // left of the texture
        {{-2, -3}, 1, 100, false},                                // below it
        {{-2, 40}, 1, 100, false},                                // above it
        {{30, 1}, 1, 100, false},                                 // right of it
    };
    for (const Case& c : cases)
        EXPECT_EQ(CastleMainManager::IsOpaqueFramePixel(*texture, frame, c.fromAnchor, c.zoom, c.scaleY), c.hit)
            << c.fromAnchor.x << ", " << c.fromAnchor.y << " at zoom " << c.zoom << " and height " << c.scaleY;
}

TEST(TownTap, ATrimmedPictureKeepsTheAnchorOfItsWholeFrame) {
    const auto texture = QuarterTexture();
    // An 8 × 8 picture whose ink is its lower left quarter, packed trimmed: the atlas keeps that quarter and notes the
    // right half and the top half as cut off. Its anchor is still the whole picture's bottom centre, column 4.
    AtlasSprite trimmed{"trimmed", {0, 4, 4, 4}, {0, 4, 4, 4}};
    trimmed.paddingRight = 1, trimmed.paddingTop = 1;
    EXPECT_TRUE(CastleMainManager::IsOpaqueFramePixel(*texture, trimmed, {-3, 1}, 1, 100));
    // Right of the anchor the whole picture is clear; measured from the kept quarter's own centre it would be ink.
    EXPECT_FALSE(CastleMainManager::IsOpaqueFramePixel(*texture, trimmed, {1, 1}, 1, 100));
}

TEST(TownRow, TheNextBuildingGoesOneStepOnAlongTheRow) {
    const GridCell at{10, 10};
    const Vector2 size{2, 2};
    EXPECT_EQ(CastleMainManager::MoveBuildPos(at, size, eBuildingDirection::eLB), GridCell(10, 8));
    EXPECT_EQ(CastleMainManager::MoveBuildPos(at, size, eBuildingDirection::eLT), GridCell(12, 10));
    EXPECT_EQ(CastleMainManager::MoveBuildPos(at, size, eBuildingDirection::eRT), GridCell(10, 12));
    EXPECT_EQ(CastleMainManager::MoveBuildPos(at, size, eBuildingDirection::eRB), GridCell(8, 10));
    EXPECT_EQ(CastleMainManager::MoveBuildPos(at, size, eBuildingDirection::eInvalid), at);

    struct Case {
        GridCell step;
        eBuildingDirection expected;
    } const steps[] = {
        {{2, 0}, eBuildingDirection::eLT},
        {{-2, 0}, eBuildingDirection::eRB},
        {{0, 2}, eBuildingDirection::eRT},
        {{0, -2}, eBuildingDirection::eLB},
        {{3, 0}, eBuildingDirection::eInvalid},  // not one building's width: the direction stays
        {{2, 2}, eBuildingDirection::eInvalid},  // diagonal: it stays
        // Signed comparisons: a step down-left passes both tests and the second one wins.
        {{-2, -2}, eBuildingDirection::eLB},
    };
    for (const Case& c : steps)
        EXPECT_EQ(CastleMainManager::RowDirection(c.step, size, eBuildingDirection::eInvalid), c.expected)
            << c.step.x << ", " << c.step.y;
}

TEST(TownStore, TurnedKindsAreStoredAsTheirFirstVariant) {
    LoadMasterData();
    // A wall that turns (its row has several facings) folds into the first variant of its level.
    EXPECT_EQ(CastleMainManager::StoredBuildingID(2403001), 2401001);
    // A keep does not turn: it is stored as it is.
    EXPECT_EQ(CastleMainManager::StoredBuildingID(1001), 1001);
}

TEST(TownCollect, FromFiveToTwentyIconsFlyForAPayOut) {
    EXPECT_EQ(CastleMainManager::FlightIconCount(1, 1000), 5);
    EXPECT_EQ(CastleMainManager::FlightIconCount(500, 1000), 10);
    EXPECT_EQ(CastleMainManager::FlightIconCount(2000, 1000), 20);
    EXPECT_EQ(CastleMainManager::FlightIconCount(2000, 0), 5) << "a pool without a capacity";
    // The pay-out times 20 needs 64 bits.
    EXPECT_EQ(CastleMainManager::FlightIconCount(int64_t{1} << 40, int64_t{1} << 36), 20);
}

// The castle scene over a small town: the keep at (12, 12) and a farm at (16, 10), on the whole grid.
class TownEdit : public testing::Test {
protected:
    using eState = CastleMainManager::eState;
    static constexpr int kKeep = 1001, kFarm = 300001, kRoad = 2201001;
    static constexpr int kRoadCost = 10;

    TownEdit() {
        Screen::SetSize(1136, 640);
        m_overlays.emplace();
        GlobalData::GetInstance().SetPlayerLogin(
            JsonMapper::ToObject<RDHPlayerLogin>(R"({"exchangeRate":[0,100,60],"bldgStorage":[10,5,20]})"));
        GlobalData::GetInstance().playerGet = std::make_shared<RDHTypes::Player>();
        PlayerData().level = 1;
        PlayerData().zeni = 1000;
        CastleDataManager& town = UserDataManager::Instance().GetSelectedCastleDataManager();
        town.ClearBuilding();
        town.AddBuilding(BuildingRecord(kKeep, {12, 12}));
        town.AddBuilding(BuildingRecord(kFarm, {16, 10}));
        Scenes::Load("CastleMaster");
        GridManager::Instance->Setup();
        GridManager::Instance->ChangeGridSize(GridManager::GRID_NUM_MAX);
        m_manager = BuildingObjectManager::Instance;
        m_manager->Setup(GridManager::GRID_NUM_MAX);
        m_manager->MappingCastle();
        while (!m_manager->IsEndCreateBuilding()) m_manager->CreateFromSaveData();
        m_screen = CastleMainManager::Instance;
        m_screen->GetBuildingObjectList().Setup(GridManager::GRID_NUM_MAX);
        World::Step();
    }
    ~TownEdit() override {
        GameServer::ClearAllRequest();
        World::Clear();
        BuildingObject::CreateConnectDictionary();
    }

    /// A new building of `id` under placement at `cell`.
    Ref<BuildingObject> Place(int id, GridCell cell) {
        m_screen->SelectBuildingToPlace(id, false);
        m_screen->SetState(eState::eBuildPosSelect);
        m_screen->CreateBuildingObject();
        const Ref<BuildingObject> head = m_screen->getBuildingObject();
        head->SetGridPos(cell);
        return head;
    }

    /// Decides a trail with coins and lets the construction run to its end.
    void BuildTrailWithCoins() {
        m_screen->buildPosSelectBuildRyo();
        ASSERT_EQ(m_screen->GetState(), eState::eStartBuildBegin);
        m_screen->startBuildBegin();
        for (int frame = 0; frame < 30 && m_screen->GetState() == eState::eStartBuildBuilding; ++frame) World::Step();
        ASSERT_EQ(m_screen->GetState(), eState::eStartBuildEnd);
        m_screen->startBuildEnd();
    }

    FreshLord m_lord;
    std::optional<Overlays> m_overlays;
    Ref<BuildingObjectManager> m_manager;
    Ref<CastleMainManager> m_screen;
};

TEST_F(TownEdit, ADraggedRoadIsPaidOnceAndJoinsItsPieces) {
    const int before = m_manager->GetObjectCount();
    Place(kRoad, {4, 6});
    // The head leaves a piece on every cell it passes: an L of four pieces, the head at its end.
    for (const GridCell& cell : {GridCell(5, 6), GridCell(6, 6), GridCell(6, 7)}) m_screen->dragBuild(cell);
    EXPECT_EQ(m_screen->getRegisterGridListCount(), 3);
    EXPECT_EQ(m_screen->getBuildingCost(), 4 * kRoadCost);
    BuildTrailWithCoins();
    EXPECT_EQ(PlayerData().zeni, 1000 - 4 * kRoadCost) << "paid once, for the four pieces";
    EXPECT_EQ(m_manager->GetObjectCount(), before + 4);
    const auto chip = [&](GridCell cell) { return m_manager->GetObjectByGridPos(cell)->GetChipState(); };
    EXPECT_THAT(chip({6, 6}), testing::AnyOf(eConnectChipItem::eRCorner, eConnectChipItem::eLCorner,
                                             eConnectChipItem::eBCorner, eConnectChipItem::eTCorner))
        << "the bend";
    // The next road is offered one step further along the row.
    EXPECT_EQ(m_screen->GetState(), eState::eBuildPosSelectEnd);
    EXPECT_TRUE(m_screen->getBuildingObject());
}

TEST_F(TownEdit, AHeadOnItsOwnTrailIsNeitherRaisedNorPaid) {
    const int before = m_manager->GetObjectCount();
    Place(kRoad, {4, 6});
    m_screen->dragBuild({5, 6});
    m_screen->dragBuild({4, 6});  // back onto the first piece
    EXPECT_EQ(m_screen->getRegisterGridListCount(), 2);
    EXPECT_EQ(m_screen->getBuildingCost(), 2 * kRoadCost);
    BuildTrailWithCoins();
    EXPECT_EQ(PlayerData().zeni, 1000 - 2 * kRoadCost);
    EXPECT_EQ(m_manager->GetObjectCount(), before + 2);
}

TEST_F(TownEdit, GemsAreOfferedOnlyWhereTheBuildingCanStand) {
    Place(kFarm, {12, 12});  // on the keep
    m_screen->buildPosSelectBuildHouju();
    EXPECT_EQ(m_screen->GetState(), eState::eBuildPosSelect) << "no gem confirmation over a taken cell";
    m_screen->getBuildingObject()->SetGridPos({4, 4});
    m_screen->buildPosSelectBuildHouju();
    EXPECT_EQ(m_screen->GetState(), eState::eWaitConfirmBuildingHouju);
}

TEST_F(TownEdit, ABuildingTakenFromTheStorehouseLeavesNoDirectionStripBehindOnceItStands) {
    constexpr int kTurningFarm = 3001001;
    const Ref<SceneObject> strip = World::Find("RotationBar");
    ASSERT_TRUE(strip);
    // The building menu, once shown, stays active under its hiding tween.
    const Ref<SceneObject> menu = World::Find("BuildingMenu");
    ASSERT_TRUE(menu);
    menu->SetActive(true);
    // A farm out of the storehouse turns, and the direction strip stands in for the menu.
    m_screen->SelectBuildingToPlace(kTurningFarm, true);
    m_screen->SetState(eState::eBuildPosSelect);
    m_screen->CreateBuildingObject();
    m_screen->getBuildingObject()->SetGridPos({4, 4});
    m_screen->fadeInBuildingRotationWindow(eBuildingMenuAnswer::eBuildRyo);
    ASSERT_TRUE(strip->IsActiveInTree());
    m_screen->buildPosSelectDecideStore();
    EXPECT_EQ(m_screen->GetState(), eState::eWaitTween) << "the farm stands and the town goes back to its hub";
    EXPECT_FALSE(strip->IsActiveInTree()) << "the strip would stay over the town and every screen after";
}

TEST_F(TownEdit, ShortOfCoinsOrAFailedExchangeBuildsAndChargesNothing) {
    const int before = m_manager->GetObjectCount();
    PlayerData().zeni = 50;
    Place(kFarm, {4, 4});
    m_screen->StartBuildingSimple(true);
    EXPECT_EQ(m_screen->GetState(), eState::eWaitErrorBuildingShortRyo) << "the gems are offered";
    EXPECT_EQ(PlayerData().zeni, 50);
    EXPECT_EQ(m_manager->GetObjectCount(), before);

    PlayerData().ryo = 7;
    m_screen->SetState(eState::eWaitPlayerExchange);
    auto refused = RDHBase::Read<RDHPlayerExchange>(R"({"resultCode":5,"limitedRyo":0,"unlimitedRyo":0})");
    m_screen->CallbackPlayerExchangeForBuilding(refused);
    auto lost = RDHBase::Read<RDHPlayerExchange>("", std::string("no connection"));
    m_screen->CallbackPlayerExchangeForBuilding(lost);
    EXPECT_EQ(m_screen->GetState(), eState::eBuildPosSelect) << "back to the placement";
    EXPECT_EQ(PlayerData().ryo, 7);
    EXPECT_EQ(PlayerData().zeni, 50);
    EXPECT_EQ(m_manager->GetObjectCount(), before);

    auto paid = RDHBase::Read<RDHPlayerExchange>(R"({"resultCode":0,"limitedRyo":2,"unlimitedRyo":3})");
    m_screen->CallbackPlayerExchangeForBuilding(paid);
    EXPECT_EQ(PlayerData().ryo, 5);
    EXPECT_EQ(PlayerData().zeni, 50) << "a gem build costs no coins";
    EXPECT_EQ(m_manager->GetObjectCount(), before + 1);
    EXPECT_EQ(m_manager->GetObjectByGridPos({4, 4})->GetState(), eBuildingState::eIdle) << "finished at once";
}

TEST_F(TownEdit, LeavingAnEditShowsTheCollectButtonsAgain) {
    const Ref<BuildingObject> farm = m_manager->GetObjectByGridPos({16, 10});
    // With the touch-building setting off, a building's own click selects it.
    SystemDataManager::Instance().touchBuilding = false;
    m_screen->SetState(eState::eMain);
    m_screen->OnClickBuilding(farm->GetTouchObject());
    ASSERT_EQ(m_screen->GetNextState(), eState::eEditBuilding);
    CastleStorehouse::Instance->Hide();
    m_screen->SetState(eState::eEditBuilding);
    m_screen->editBuildingCancel();
    EXPECT_TRUE(CastleStorehouse::Instance->IsDisp());
    EXPECT_EQ(m_screen->GetNextState(), eState::eMain);
}

TEST_F(TownEdit, ABuildingGoesIntoTheStorehouseUntilItIsFullAndItsRoomCannotGrow) {
    BuildingStoreManager& store = UserDataManager::Instance().GetBuildingStoreManager();
    const Ref<BuildingObject> farm = m_manager->GetObjectByGridPos({16, 10});
    m_screen->addBuildingList(farm);
    m_screen->PushState(eState::eMain);
    m_screen->SetState(eState::eEditBuilding);
    EXPECT_FALSE(m_screen->editBuildingStore()) << "stored at once";
    ASSERT_EQ(store.GetDataCount(), 1);
    EXPECT_EQ(farm->GetState(), eBuildingState::eWaitAddStore);
    EXPECT_EQ(m_screen->GetNextState(), eState::eMain);
    EXPECT_TRUE(CastleStorehouse::Instance->IsDisp());

    // Full, with room that may still grow: the gems are offered for one more step.
    while (store.GetDataCount() < store.GetCapacity()) store.Add(store.CreateStorageData(kFarm));
    const Ref<BuildingObject> keep = m_manager->GetObjectByGridPos({12, 12});
    m_screen->addBuildingList(keep);
    m_screen->SetState(eState::eEditBuilding);
    EXPECT_TRUE(m_screen->editBuildingStore());
    EXPECT_EQ(m_screen->GetState(), eState::eWaitConfirmExtentionBuildingStore);
    ASSERT_TRUE(UseGemConfirmWindow::Instance);
    EXPECT_TRUE(UseGemConfirmWindow::Instance->isOpen()) << "the question that the state waits for is asked";
    UseGemConfirmWindow::Instance->CloseImmediate();

    // Full, and the login allows no more room: the error, and the building stays.
    GlobalData::GetInstance().playerGet->extraBldgStorCapacity = 20;
    while (store.GetDataCount() < store.GetCapacity()) store.Add(store.CreateStorageData(kFarm));
    m_screen->SetState(eState::eEditBuilding);
    EXPECT_TRUE(m_screen->editBuildingStore());
    EXPECT_EQ(m_screen->GetState(), eState::eWaitErrorWindow);
    EXPECT_EQ(keep->GetState(), eBuildingState::eIdle);
    EXPECT_TRUE(m_screen->isBuildingListEmpty());
}

TEST_F(TownEdit, ARangeDestroyPullsDownItsAnchorAndLeavesWhatCannotBeDestroyed) {
    const Ref<BuildingObject> farm = m_manager->GetObjectByGridPos({16, 10});
    const Ref<BuildingObject> keep = m_manager->GetObjectByGridPos({12, 12});
    const int refund = BuildingParam::Get(kFarm)->m_DestroyCost;
    ASSERT_GT(refund, 0);
    // The farm is the anchor; the rectangle also takes in the keep, which cannot be destroyed.
    m_screen->addBuildingList(farm);
    farm->SetSelected(true);
    m_screen->GetBuildingObjectList().AddRegistGrid(farm, farm->GetGridPos(), true);
    m_screen->GetBuildingObjectList().AddRegistGrid(keep, keep->GetGridPos(), true);
    m_screen->PushState(eState::eMain);
    m_screen->SetState(eState::eWaitBuildingDestructEffect);
    m_screen->destructEffectAbort();
    EXPECT_EQ(farm->GetState(), eBuildingState::eWaitDestruct) << "the anchor is pulled down, not put back to idle";
    EXPECT_EQ(keep->GetState(), eBuildingState::eIdle);
    EXPECT_EQ(PlayerData().zeni, 1000 + refund);
    for (int frame = 0; frame < 3; ++frame) World::Step();
    EXPECT_FALSE(m_manager->GetObjectByGridPos({16, 10}));
    const auto& records = UserDataManager::Instance().GetSelectedCastleDataManager().GetBuildingList();
    ASSERT_EQ(records.size(), 1u) << "the farm's record leaves the save";
    EXPECT_EQ(static_cast<int>(records[0]->buildingID()), kKeep);
}

TEST_F(TownEdit, TheTownComesBackFromAScreenOpenedFromTheHubWindow) {
    m_screen->OpenList();
    m_screen->State(eState::eList);
    for (int frame = 0; frame < 60; ++frame) World::Step();
    // A feature screen opens: the hub window steps aside. The screen's way back closes the window with the town.
    m_screen->State(eState::eOtherScene);
    ASSERT_TRUE(CastleListManager::Instance);
    ASSERT_FALSE(CastleListManager::Instance->Object()->IsActive());
    m_screen->CloseListForBaseManager(false);
    ASSERT_EQ(m_screen->GetState(), eState::eWaitTween);
    for (int frame = 0; frame < 90 && CastleListManager::Instance->IsTweening(); ++frame) World::Step();
    EXPECT_FALSE(CastleListManager::Instance->IsTweening()) << "the town would wait for the hub window for ever";
    EXPECT_FALSE(CastleListManager::Instance->isOpen());
}

TEST_F(TownEdit, TheTutorialPointsAtTheHubsButtonsAndAtNothingElse) {
    using Step = TutorialMainManager::eState;
    using Page = CastleList::eState;
    const auto buttonOf = [](Page page, int index) {
        const Ref<CastleMenuListController> menu = CastleListManager::Instance->GetPage(page);
        const auto* top = dynamic_cast<ShopAndBattleTopListController*>(menu.Get());
        return top ? Vector2(top->GetButtonArray().at(index)->Position()) : Vector2{};
    };
    m_screen->OpenList();
    CastleListManager::Instance->Setup(Page::eBattleTop, true);
    for (int frame = 0; frame < 60; ++frame) World::Step();
    ASSERT_NE(buttonOf(Page::eBattleTop, 5), buttonOf(Page::eBattleTop, 0));
    EXPECT_EQ(m_screen->GetButtonPos(static_cast<int>(Step::eGacha_02_TouchGacha)), buttonOf(Page::eBattleTop, 5));
    EXPECT_EQ(m_screen->GetButtonPos(static_cast<int>(Step::eMakeFarm_01_TouchFood)), buttonOf(Page::eShopTop, 0));
    EXPECT_EQ(m_screen->GetButtonPos(static_cast<int>(Step::eUnitEdit2_02_TouchEdit)), buttonOf(Page::eBattleTop, 1));
    EXPECT_EQ(m_screen->GetButtonPos(static_cast<int>(Step::eMission_06_Confirm)), Vector2{});
}

TEST_F(TownEdit, TheBattleShortcutsActOnlyWhileTheirMenuIsOpen) {
    GlobalData::GetInstance().SetPlayerLogin(JsonMapper::ToObject<RDHPlayerLogin>(R"({"flag":4096})"));
    PlayerData().wtbUnlock = 1;
    m_screen->SetState(eState::eMain);
    m_screen->OnClickEastWestButton();
    EXPECT_EQ(m_screen->GetState(), eState::eMain) << "the menu is folded";

    BattleShortcutMenu& menu = *World::Find("BattleShortcutMenu")->GetComponent<BattleShortcutMenu>();
    World::Step();
    menu.OnClickOpenCloseButton();
    EXPECT_TRUE(m_screen->isBusyBattleShortcutMenu());
    for (int frame = 0; frame < 60 && menu.IsBusy(); ++frame) World::Step();
    ASSERT_TRUE(m_screen->isOpenBattleShortcutMenu());
    m_screen->SetState(eState::eMain);
    m_screen->OnClickEastWestButton();
    EXPECT_EQ(m_screen->GetState(), eState::eOnClickEastWestButton);
}

TEST_F(TownEdit, AnAllysTownPaysNothingIntoTheLordsStorehouse) {
    CastleStorehouse& store = *CastleStorehouse::Instance;
    store.Setup();
    m_screen->SetState(eState::eFriendMain);
    EXPECT_FALSE(store.Add(10, 0));
    m_screen->SetState(eState::eMain);
    EXPECT_TRUE(store.Add(10, 0));
}

TEST_F(TownEdit, ARangeStoreNeedsAUsableCapacityStepAndAPauseKeepsWhatWasBought) {
    BuildingStoreManager& store = UserDataManager::Instance().GetBuildingStoreManager();
    for (int i = 0; i < 8; ++i) store.Add(store.CreateStorageData(kFarm));
    const Ref<BuildingObject> farm = m_manager->GetObjectByGridPos({16, 10});
    m_screen->GetBuildingObjectList().AddBuildingList(farm);
    m_screen->GetBuildingObjectList().AddRegistGrid(farm, farm->GetGridPos(), true);
    EXPECT_EQ(m_screen->getRangeSelectStoreBuildingNum(), 5) << "one over the capacity buys one step of 5";
    EXPECT_EQ(m_screen->GetRangeSelectStoreCost(), 10);
    EXPECT_EQ(m_screen->GetNextStoreCapacity(), 13);

    GlobalData::GetInstance().SetPlayerLogin(JsonMapper::ToObject<RDHPlayerLogin>(R"({"bldgStorage":[10,0,20]})"));
    m_screen->SetState(eState::eCheckRangeSelectStore);
    m_screen->checkRangeSelectStore();
    EXPECT_EQ(m_screen->GetState(), eState::eStoreError) << "a step of 0 would make the capacity free";

    // The reply comes after a pause ended the range edit: the gems and the capacity are taken, nothing is stored.
    m_screen->SetState(eState::eMain);
    auto bought = RDHBase::Read<RDHPlayerIncrease_Building_Storage_Capacity>(
        R"({"resultCode":0,"limitedRyo":4,"unlimitedRyo":0,"extraBldgStorCapacity":5,"bldgStorage":[10,5,20]})");
    m_screen->callbackRangeSelectStore(bought);
    EXPECT_EQ(PlayerData().ryo, 4);
    EXPECT_EQ(GlobalData::GetInstance().playerGet->extraBldgStorCapacity, 5);
    EXPECT_EQ(store.GetDataCount(), 8);
    EXPECT_EQ(m_screen->GetState(), eState::eMain);
}

}  // namespace
}  // namespace tw

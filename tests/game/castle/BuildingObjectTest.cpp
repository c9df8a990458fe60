/*
 * Checks a single building through its life: taking its state back from a record, depth,
 * construction, production, removal, and the chip a road, wall or water piece shows according to
 * its neighbours. The fixture sets up a manager without a builder and places buildings by hand,
 * each bound to a record in the selected town. Time is moved by writing earlier or later times
 * into the record and then stepping the world, not by waiting. Chip tests step the world after
 * placing pieces, then ask a piece to work out its shape.
 */
#include "game/castle/BuildingObject.h"

#include <gmock/gmock.h>

#include "engine/World.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/BuildingRecord.h"
#include "game/castle/CastleStorehouse.h"
#include "game/core/LocalClock.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/CastleDataManager.h"
#include "support/FreshLord.h"
#include "support/TownBuildings.h"

namespace tw {
namespace {

// The game's rows: the farm makes 20 rice every 600 s and takes 30 s to build; the storehouses hold 2,000 at level 1.
constexpr int kWaterway = 2801001, kMoat = 2901001, kWall = 2401001;

// The two largest units that are set are shown and the rest is cut off, not rounded: 3725 s is 1 h
// 2 min 5 s and loses the 5 s. A second unit of zero is left out, and a negative time reads as
// zero seconds.
TEST(BuildingTimeLabel, ShowsAtMostTwoUnitsAndTheSecondOnlyWhenSet) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    for (const Case c :
         {Case{3725, "1時間2分"}, Case{59, "59秒"}, Case{2 * 86400, "2日"}, Case{86400 + 3600, "1日1時間"},
          Case{125, "2分5秒"}, Case{120, "2分"}, Case{0, "0秒"}, Case{-5, "0秒"}}) {
        EXPECT_EQ(BuildingObject::FormatLastTime(TimeSpan(0, 0, c.seconds)), c.text) << c.seconds;
    }
}

// The arguments are the whole time and the time left, so 100 and 25 give 1 - 25 / 100 = 0.75. With
// 250 left the sum would be -1.5 and is held at 0. A whole time of zero or less can't be divided
// by: it gives 0 while time is left and 1 once none is.
TEST(BuildingProgress, StaysBetweenZeroAndOneAndAZeroTimeEndsWhenItsTimeIsUp) {
    EXPECT_FLOAT_EQ(BuildingObject::ProgressRatio(100, 25), 0.75f);
    EXPECT_FLOAT_EQ(BuildingObject::ProgressRatio(100, 250), 0.0f) << "a shortened time never goes below 0";
    EXPECT_FLOAT_EQ(BuildingObject::ProgressRatio(0, 3), 0.0f);
    EXPECT_FLOAT_EQ(BuildingObject::ProgressRatio(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(BuildingObject::ProgressRatio(-4, -1), 1.0f);
}

class Buildings : public testing::Test {
protected:
    Buildings() {
        LoadFreshLord();
        PlayerData().level = 1;
        BuildingObject::CreateConnectDictionary();
        m_manager = SceneObject::Create("Manager")->AddComponent<BuildingObjectManager>();
        m_manager->Setup(30);
    }
    // The connection dictionary is shared by the whole class and outlives the scene, so it is
    // rebuilt after the buildings are gone.
    ~Buildings() override {
        World::Clear();
        BuildingObject::CreateConnectDictionary();
    }

    static CastleDataManager& town() { return UserDataManager::Instance().GetSelectedCastleDataManager(); }

    /// A building bound to a stored record, standing in the manager, which has run its first frame.
    Ref<BuildingObject> Stand(int id, GridCell cell, eBuildingState state = eBuildingState::eIdle) {
        // Made as a bare component, without a template or a sprite; the tests look at state,
        // record and position only.
        auto building = SceneObject::Create("Building")->AddComponent<BuildingObject>();
        building->SetSize({1, 1});
        building->Setup(id, 30);
        auto data = BuildingRecord(id, cell, state);
        town().AddBuilding(data);
        building->SetBuildingDataFromLocalSave(data, false);
        // The record is already in the town's list and bound to the building, so the argument is
        // false here. The manager's own test leaves it out and expects a record to be stored.
        m_manager->AddObject(*building, false);
        return building;
    }

    // Sets up the store that collects what producers make. Its limits are worked out from the
    // storehouse records, so these must be in the town before SetStorehouses and UpdateStoreMax
    // run. Both records may share the cell {0, 0} because they are never placed on the map.
    Ref<CastleStorehouse> Storehouse() {
        for (int id : {TownBuildings::kCoinStore, TownBuildings::kRiceStore})
            town().AddBuilding(BuildingRecord(id, {0, 0}));
        auto store = SceneObject::Create("Storehouse")->AddComponent<CastleStorehouse>();
        store->Setup();
        store->SetStorehouses(town().GetBuildingList());
        store->UpdateStoreMax(false);
        return store;
    }

    Ref<BuildingObjectManager> m_manager;
};

// The saved state is not taken over blindly. A building saved while it was being moved comes back
// at rest, and one saved at rest with an end time still ahead comes back as a building site.
TEST_F(Buildings, AStoredBuildingTakesItsStateBack) {
    using TownBuildings::kFarm;
    const auto moving = Stand(kFarm, {10, 10}, eBuildingState::eMove);
    EXPECT_EQ(moving->GetState(), eBuildingState::eIdle);

    auto ahead = BuildingRecord(kFarm, {12, 10}, eBuildingState::eIdle);
    ahead->SetBuildEndTime(LocalClock::GetNowTime().AddSeconds(100));
    auto building = SceneObject::Create("Building")->AddComponent<BuildingObject>();
    building->Setup(kFarm, 30);
    building->SetBuildingDataFromLocalSave(ahead, false);
    EXPECT_EQ(building->GetState(), eBuildingState::eWaitBuild) << "an end still ahead means a site";
}

TEST_F(Buildings, DepthFollowsTheCellAndASelectedBuildingComesInFront) {
    const auto farm = Stand(TownBuildings::kFarm, {10, 12});
    EXPECT_EQ(farm->GetSprite(), nullptr);
    // 60 is twice the side of 30, so the depth falls as column and row grow. Here it comes to 38.
    EXPECT_EQ(farm->CalcDepth({10, 12}), 60 - 10 - 12 - 1 + 1);
    farm->SetSelected(true);
    EXPECT_EQ(farm->GetState(), eBuildingState::eSelected);
    EXPECT_TRUE(farm->IsChangeDepth());
    // While selected the building uses 65, above what its cell gives it, and the position's z is
    // the depth times -0.01. Letting go brings back 38.
    EXPECT_FLOAT_EQ(farm->Object()->LocalPosition().z, 65 * -0.01f);
    farm->SetSelected(false);
    EXPECT_FLOAT_EQ(farm->Object()->LocalPosition().z, 38 * -0.01f);
}

TEST_F(Buildings, AProducerPaysEveryDuePeriodInOneFrame) {
    const auto store = Storehouse();
    const auto farm = Stand(TownBuildings::kFarm, {10, 10});
    const DateTime now = LocalClock::GetNowTime();
    // The product fell due 1799 s ago, so with a period of 600 s the due times are 1799, 1199 and
    // 599 s back. That makes three payments, and the next one falls 1 s ahead.
    farm->GetBuildingData()->SetNextProductTime(now - TimeSpan(0, 0, 3 * 600 - 1));
    World::Step();
    EXPECT_EQ(store->GetKomePool(), 3 * 20);
    EXPECT_EQ(farm->GetBuildingData()->NextProductTime(), now + TimeSpan(0, 0, 1));
}

// The number of missed periods is huge, so the pool must stop at its maximum. The next time must
// lie within one period from now and still be a whole number of 600 s periods from the old one, so
// catching up does not shift the rhythm.
TEST_F(Buildings, ATimeYearsBackIsCountedNotWalked) {
    const auto store = Storehouse();
    const auto farm = Stand(TownBuildings::kFarm, {10, 10});
    const DateTime now = LocalClock::GetNowTime();
    const DateTime past = TownRecord::StandardTime();
    farm->GetBuildingData()->SetNextProductTime(past);
    World::Step();
    EXPECT_EQ(store->GetKomePool(), store->GetKomePoolMax());
    const DateTime next = farm->GetBuildingData()->NextProductTime();
    EXPECT_GT(next, now);
    EXPECT_LE(next, now + TimeSpan(0, 0, 600));
    EXPECT_EQ((next - past).Ticks() % TimeSpan(0, 0, 600).Ticks(), 0) << "whole periods, as one by one";
}

// The product is two periods overdue and would pay at once in the player's own town. Passing true
// when the record is bound marks the building as an ally's, and that alone must keep the pool at
// 0.
TEST_F(Buildings, AnAllysBuildingNeverPays) {
    const auto store = Storehouse();
    auto data = BuildingRecord(TownBuildings::kFarm, {10, 10});
    data->SetNextProductTime(LocalClock::GetNowTime().AddSeconds(-1200));
    auto building = SceneObject::Create("Building")->AddComponent<BuildingObject>();
    building->Setup(TownBuildings::kFarm, 30);
    building->SetBuildingDataFromLocalSave(data, true);
    EXPECT_FALSE(building->IsProduct());
    World::Step();
    EXPECT_EQ(store->GetKomePool(), 0);
}

// StartDestruct only changes the state; the removal itself happens while the world is stepped.
// Afterwards the reference held here reads as empty, the record has left the town's list and the
// cell no longer finds a building.
TEST_F(Buildings, ADestructionEndsAtTheNextFrame) {
    const auto farm = Stand(TownBuildings::kFarm, {10, 10});
    const size_t before = town().GetBuildingList().size();
    farm->StartDestruct();
    EXPECT_EQ(farm->GetState(), eBuildingState::eWaitDestruct);
    World::Step();
    World::Step();
    EXPECT_FALSE(farm);
    EXPECT_EQ(town().GetBuildingList().size(), before - 1);
    EXPECT_FALSE(m_manager->GetObjectByGridPos({10, 10}));
}

TEST_F(Buildings, ABuildingFinishesItsConstructionWhenItsTimeIsUp) {
    const auto farm = Stand(TownBuildings::kFarm, {10, 10});
    farm->StartBuilding(true);
    EXPECT_EQ(farm->GetState(), eBuildingState::eWaitBuild);
    // Pulls the end time back to now, so the next step finds the construction finished.
    farm->GetBuildingData()->SetBuildEndTime(LocalClock::GetNowTime());
    World::Step();
    EXPECT_EQ(farm->GetState(), eBuildingState::eIdle);
    // The record was made with its next product a day away. A time 600 s ahead therefore shows
    // that finishing the construction starts a new production period.
    EXPECT_EQ(farm->GetBuildingData()->NextProductTime(), LocalClock::GetNowTime().AddSeconds(600));
}

// The fixture's lord has level 1, so the farm's 30 s become 15 s. Level 6 is the first one that
// pays the full time.
TEST_F(Buildings, NewLordsBuildInHalfTheTime) {
    const auto farm = Stand(TownBuildings::kFarm, {10, 10});
    const float rowTime = static_cast<float>(BuildingParam::Get(TownBuildings::kFarm)->m_BuildingTime);
    EXPECT_FLOAT_EQ(farm->CalcBuildingTime(), rowTime * 0.5f) << "up to level 5, at 50 per cent";
    PlayerData().level = 6;
    EXPECT_FLOAT_EQ(farm->CalcBuildingTime(), rowTime);
}

// ---- joining

TEST_F(Buildings, RoadsMakeEndsCornersAndCrossings) {
    using TownBuildings::kRoad;
    // Seen from a piece, the neighbour one row up (y + 1) is its top and the one a column lower (x
    // - 1) is its right. The steps below add top, then right, then the other two sides.
    const auto centre = Stand(kRoad, {10, 10});
    // New pieces get a frame before the shape is asked for; ForceConnectionChip then works it out
    // at once from the neighbours now standing.
    World::Step();
    centre->ForceConnectionChip();
    EXPECT_EQ(centre->GetChipState(), eConnectChipItem::eLBLineAlone) << "a lone piece at rest";

    const auto top = Stand(kRoad, {10, 11});
    World::Step();
    centre->ForceConnectionChip();
    EXPECT_EQ(centre->GetChipState(), eConnectChipItem::eRTEnd);

    Stand(kRoad, {9, 10});
    World::Step();
    centre->ForceConnectionChip();
    EXPECT_EQ(centre->GetChipState(), eConnectChipItem::eRCorner);

    Stand(kRoad, {11, 10});
    Stand(kRoad, {10, 9});
    World::Step();
    centre->ForceConnectionChip();
    EXPECT_EQ(centre->GetChipState(), eConnectChipItem::eCross);
    // The chip is part of the building's ID, and this takes out the two digits above the last
    // three. For 2801001 it would be 2801 % 100 = 1; a crossing has 11 there.
    EXPECT_EQ(centre->GetID() / 1000 % 100, 11) << "the crossing's own row";
}

// A piece in the moving state does not take the lone shape that a resting piece without neighbours
// gets. Once at rest, SetGridPos alone works out the chips of the piece and of its new neighbour,
// with no forced call.
TEST_F(Buildings, AMovedPieceKeepsItsChipAndPlacingItReChipsTheNeighbours) {
    const auto left = Stand(TownBuildings::kRoad, {10, 10});
    World::Step();
    const auto piece = Stand(TownBuildings::kRoad, {12, 12});
    World::Step();
    piece->SetState(eBuildingState::eMove);
    piece->ForceConnectionChip();
    EXPECT_EQ(piece->GetChipState(), eConnectChipItem::eLBLine) << "no free shape while it is moved";
    piece->SetState(eBuildingState::eIdle);
    piece->SetGridPos({10, 11}, false);
    EXPECT_EQ(left->GetChipState(), eConnectChipItem::eRTEnd) << "its new neighbour joined it";
    EXPECT_EQ(piece->GetChipState(), eConnectChipItem::eLBEnd);
}

// The waterway has the moat above it and the wall beside it. Had the wall joined as well, the
// shape would not be a plain end, and the wall would not show the lone line.
TEST_F(Buildings, WaterJoinsAcrossKindsButRoadsAndWallsDoNot) {
    const auto water = Stand(kWaterway, {10, 10});
    const auto moat = Stand(kMoat, {10, 11});
    const auto wall = Stand(kWall, {11, 10});
    World::Step();
    water->ForceConnectionChip();
    EXPECT_EQ(water->GetChipState(), eConnectChipItem::eRTEnd) << "the moat joins the waterway; the wall does not";
    wall->ForceConnectionChip();
    EXPECT_EQ(wall->GetChipState(), eConnectChipItem::eLBLineAlone);
    (void)moat;
}

// Unlike a road, which shows a simple corner with a top and a right neighbour, a moat also looks
// at the diagonal between them. The piece at {9, 11} adds the RightTop flag and so selects the
// filled corner.
TEST_F(Buildings, AMoatFillsItsCornersWhenBothSidesAreSet) {
    const auto corner = Stand(kMoat, {10, 10});
    Stand(kMoat, {10, 11});
    Stand(kMoat, {9, 10});
    Stand(kMoat, {9, 11});
    World::Step();
    corner->ForceConnectionChip();
    EXPECT_EQ(corner->GetChipState(), eConnectChipItem::eRT_RT);
    EXPECT_EQ(corner->GetConnectionFlag(nullptr), ConnectChip::Top | ConnectChip::Right | ConnectChip::RightTop);
}

// In automatic mode moving a piece re-chips its neighbours; with manual connection the left road
// must keep its end shape although nothing stands beside it any more.
TEST_F(Buildings, WithManualConnectionMovingAPieceLeavesItsNeighbours) {
    SystemDataManager::Instance().manualConnect = true;
    const auto left = Stand(TownBuildings::kRoad, {10, 10});
    const auto piece = Stand(TownBuildings::kRoad, {10, 11});
    World::Step();
    left->ForceConnectionChip();
    ASSERT_EQ(left->GetChipState(), eConnectChipItem::eRTEnd);
    piece->SetGridPos({20, 20}, false);
    EXPECT_EQ(left->GetChipState(), eConnectChipItem::eRTEnd);
    // The setting lives in a singleton that the fixture does not reset, so it is switched back for
    // the tests that follow.
    SystemDataManager::Instance().manualConnect = false;
}

// The two lone shapes are the last of the 17 chips, so two steps from the first of them pass the
// end and come back to the start.
TEST_F(Buildings, NextChipStateStepsThroughThePatternAndWraps) {
    const auto road = Stand(TownBuildings::kRoad, {10, 10});
    World::Step();
    road->SetChipState(eConnectChipItem::eLBLineAlone);
    road->NextChipState();
    EXPECT_EQ(road->GetChipState(), eConnectChipItem::eRBLineAlone);
    road->NextChipState();
    EXPECT_EQ(road->GetChipState(), eConnectChipItem::eLBLine) << "17 chips, then back to the first";
    road->SetChipState(eConnectChipItem::eLTThree);
    EXPECT_EQ(road->GetDirection(), eDirection::eLB);
}

}  // namespace
}  // namespace tw

/*
 * Checks how a town's stored records become building objects on a 30 × 30 grid, and how placing,
 * removing and visiting keep objects, records and taken cells in step. One test asks the cell grid
 * alone; the others share a fixture that hangs a manager and its builder under one scene root.
 * Tests put records into the selected town, run the creation loop, which turns them into objects
 * over several calls, and then read the result back by cell, by count or from the town's list.
 */
#include "game/castle/BuildingObjectManager.h"

#include <gmock/gmock.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/castle/BuildingObjectBuilder.h"
#include "game/castle/BuildingObjectList.h"
#include "game/castle/BuildingRecord.h"
#include "game/core/LocalClock.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/TownRecord.h"
#include "support/FreshLord.h"
#include "support/TownBuildings.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/Stacking.h"
#include "widgets/UIRoot.h"

namespace tw {
namespace {

// The keep (4 × 4) may not be pulled down; the farm (2 × 2) and the road (1 × 1) may.

TEST(TownCells, AFootprintMustLieOnFreeCellsInsideTheMap) {
    // With 30 cells a side the last index is 29. A 2 × 2 piece at {28, 28} covers 28 and 29 and
    // just fits; at {29, 28} it would need column 30.
    GridFilledArray cells;
    cells.Setup(30);
    EXPECT_TRUE(cells.IsPuttable({28, 28}, {2, 2}, eDirection::eRB));
    EXPECT_FALSE(cells.IsPuttable({29, 28}, {2, 2}, eDirection::eRB));
    EXPECT_FALSE(cells.IsPuttable({-1, 0}, {2, 2}, eDirection::eRB));
    // Takes the cells {5, 5} to {6, 6}, which the next two checks are made against.
    cells.Change({5, 5}, {2, 2}, true);
    // Facing eLB squares 2 × 3 to 2 × 2; eRB keeps it.
    EXPECT_TRUE(cells.IsPuttable({5, 2}, {2, 3}, eDirection::eLB));
    // Three rows starting at row 3 are 3, 4 and 5, and row 5 is already taken.
    EXPECT_FALSE(cells.IsPuttable({5, 3}, {2, 3}, eDirection::eRB));
    cells.Change({40, 40}, {2, 2}, true);  // off the map: left alone
    EXPECT_TRUE(cells.Get(40, 40)) << "outside reads as taken";
}

class TownObjects : public testing::Test {
protected:
    TownObjects() {
        LoadFreshLord();
        PlayerData().level = 1;
        const Ref<SceneObject> root = SceneObject::Create("Town");
        m_manager = root->AddComponent<BuildingObjectManager>();
        m_builder = SceneObject::Create("Buildings", root)->AddComponent<BuildingObjectBuilder>();
        m_builder->SetTemplate(Template::Load("CastleBuilding"));
        // Builder and manager must agree on the side length; the cells used by the tests assume 30
        // for both.
        m_builder->Setup(30);
        m_manager->SetBuilder(m_builder);
        m_manager->Setup(30);
    }
    // The connection dictionary belongs to the class, not to a scene object, so clearing the world
    // does not reset it. It is built anew here so that the next test does not start from this
    // one's pieces.
    ~TownObjects() override {
        World::Clear();
        BuildingObject::CreateConnectDictionary();
    }

    static CastleDataManager& town() { return UserDataManager::Instance().GetSelectedCastleDataManager(); }

    // Plays the town's loading from start to end: the mapping comes first, then one creation call
    // per turn until the manager reports the end. Returns the number of calls, which stands for
    // the frames a real loading would take.
    int CreateAll() {
        m_manager->MappingCastle();
        int calls = 0;
        // The cap of 1000 turns a loading that never ends into a failed expectation instead of a
        // hanging test.
        while (!m_manager->IsEndCreateBuilding() && calls < 1000) {
            m_manager->CreateFromSaveData();
            ++calls;
        }
        m_manager->ClearRemoveList();
        return calls;
    }

    Ref<BuildingObjectManager> m_manager;
    Ref<BuildingObjectBuilder> m_builder;
};

// Ten records go in as 5 + 5, and a third call is needed to find that nothing is left. Eleven go
// in as 5 + 5 + 1, where the short third batch is also the last. Both therefore take 3 calls.
TEST_F(TownObjects, FiveRecordsAFrameAndOneCallMoreOnAMultipleOfFive) {
    for (int i = 0; i < 10; ++i) town().AddBuilding(BuildingRecord(TownBuildings::kRoad, {static_cast<float>(i), 0}));
    EXPECT_EQ(CreateAll(), 3);
    EXPECT_EQ(m_manager->GetObjectCount(), 10);
    town().AddBuilding(BuildingRecord(TownBuildings::kRoad, {10, 0}));
    // The objects go but the ten road records stay in the town, so the second loading starts from
    // those plus the new one. The manager is set up again before it is reused.
    m_manager->DestroyAll();
    m_manager->Setup(30);
    EXPECT_EQ(CreateAll(), 3);
    EXPECT_EQ(m_manager->GetObjectCount(), 11);
}

// Loading a town without records fills the town's own list as well as the map, which is why the
// object count is compared with the list and not with a fixed number.
TEST_F(TownObjects, AnEmptyTownStartsAsTheInitialTownWithItsKeep) {
    town().ClearBuilding();
    CreateAll();
    EXPECT_EQ(m_manager->GetObjectCount(), std::ssize(town().GetBuildingList()));
    ASSERT_TRUE(m_manager->GetCastleObject());
    EXPECT_EQ(m_manager->GetCastleObject()->GetID(), TownBuildings::kKeep);
    EXPECT_TRUE(m_manager->GetRemoveList().empty()) << "the initial town has no overlap";
}

// The first farm covers {5, 5} to {6, 6} and the second starts on {6, 6}, so they share one cell
// and the later record loses. The third farm lies inside the keep's cells, 19 to 22 each way.
// There the earlier record loses, because the keep may not be pulled down. Losing records leave
// the town's list too.
TEST_F(TownObjects, OfOverlappingBuildingsTheEarlierOrTheUndestroyableStays) {
    using TownBuildings::kFarm;
    town().ClearBuilding();
    const auto first = BuildingRecord(kFarm, {5, 5});
    const auto second = BuildingRecord(kFarm, {6, 6});
    const auto farmOnKeep = BuildingRecord(kFarm, {20, 20});
    const auto keep = BuildingRecord(TownBuildings::kKeep, {19, 19});
    for (const auto& record : {first, second, farmOnKeep, keep}) town().AddBuilding(record);
    CreateAll();
    const auto& left = town().GetBuildingList();
    // The list holds shared pointers, so this compares identity: the very records put in must
    // remain, in their old order, not equal copies.
    EXPECT_THAT(left, testing::ElementsAre(first, keep));
    EXPECT_EQ(m_manager->GetObjectByGridPos({20, 20})->GetID(), TownBuildings::kKeep);
    EXPECT_EQ(m_manager->GetObjectByGridPos({6, 6})->GetBuildingData(), first);
}

// The farm at {29, 29} would reach row and column 30, the first road has a negative column, and
// the second has an ID without a known kind. Only the road at {8, 8} becomes an object, yet all
// four records survive, unlike the losers of an overlap.
TEST_F(TownObjects, DamagedRecordsStayInTheSaveButOutOfTheTown) {
    using TownBuildings::kRoad;
    town().ClearBuilding();
    const auto offMap = BuildingRecord(TownBuildings::kFarm, {29, 29});
    const auto negative = BuildingRecord(kRoad, {-3, 4});
    const auto unknown = BuildingRecord(kRoad, {4, 4});
    // The record is made for a road first and only then given the unknown ID, so everything else
    // in it is valid.
    unknown->SetBuildingID(99999001);
    const auto good = BuildingRecord(kRoad, {8, 8});
    for (const auto& record : {offMap, negative, unknown, good}) town().AddBuilding(record);
    CreateAll();
    EXPECT_EQ(m_manager->GetObjectCount(), 1);
    EXPECT_EQ(town().GetBuildingList().size(), 4u);
}

// Goes through the manager rather than through loading: the building gets its cell first, and
// adding it then takes the cells and stores a record in one step. Removing with true undoes both.
TEST_F(TownObjects, AddingAndRemovingKeepTheRecordsCellsAndCounts) {
    town().ClearBuilding();
    const Ref<BuildingObject> farm = m_builder->CreateObject(TownBuildings::kFarm)->GetComponent<BuildingObject>();
    farm->SetGridPos({10, 10});
    ASSERT_TRUE(m_manager->AddObject(*farm));
    EXPECT_EQ(town().GetBuildingList().size(), 1u);
    // {11, 11} is the far corner of the 2 × 2 farm at {10, 10}, so this shows that the whole
    // footprint is taken and not just the cell it is placed by.
    EXPECT_FALSE(m_manager->IsPuttable({11, 11}, {1, 1}, eDirection::eLB));
    EXPECT_EQ(m_manager->GetObjectByGridPos({11, 11}), farm);

    m_manager->RemoveObject(*farm, true);
    EXPECT_TRUE(town().GetBuildingList().empty());
    EXPECT_TRUE(m_manager->IsPuttable({11, 11}, {1, 1}, eDirection::eLB));
}

// The call returns the ID of the visited town's keep, or eInvalid when the text can't be read. In
// that case the out parameter stays empty and no object is made.
TEST_F(TownObjects, AnAllysBrokenRecordShowsNothingAndAGoodOneNeverPays) {
    const size_t own = town().GetBuildingList().size();
    std::shared_ptr<CastleDataManager> visited;
    EXPECT_EQ(m_manager->CreateFromFriendCastleData("not a town!", visited), BuildingParam::eInvalid);
    EXPECT_FALSE(visited);
    TownRecord shortRecord = TownRecord::InitialTown();
    std::string text = shortRecord.Encode();
    // Half of a valid text tests a record that begins well and then breaks off, a different
    // failure from text that was never a record.
    text.resize(text.size() / 2);
    EXPECT_EQ(m_manager->CreateFromFriendCastleData(text, visited), BuildingParam::eInvalid);
    EXPECT_EQ(m_manager->GetObjectCount(), 0);

    TownRecord record = TownRecord::InitialTown();
    // Copying an existing entry keeps its remaining fields valid. One unknown building must cost
    // only itself, so the count is one below the record's and the rest of the town still stands.
    record.buildings.push_back(record.buildings.front());
    record.buildings.back().buildingID = 99999001;  // a kind this client does not know
    record.buildings.back().gridX = 2;
    EXPECT_EQ(m_manager->CreateFromFriendCastleData(record.Encode(), visited), TownBuildings::kKeep);
    ASSERT_TRUE(visited);
    EXPECT_EQ(m_manager->GetObjectCount(), std::ssize(record.buildings) - 1);
    for (const Ref<BuildingObject>& building : m_manager->GetObjectArray()) EXPECT_TRUE(building->IsFriend());
    EXPECT_EQ(town().GetBuildingList().size(), own) << "the player's own records are left alone";
}

// The last argument of AddRegistGrid tells whether the building was dragged. Only dragged ones
// count towards the destroy cost and the check for buildings that may not be pulled down, but the
// cells are held either way.
TEST_F(TownObjects, TheRegistrationListPricesOnlyDraggedDestroyableBuildings) {
    town().ClearBuilding();
    town().AddBuilding(BuildingRecord(TownBuildings::kKeep, {10, 10}));
    town().AddBuilding(BuildingRecord(TownBuildings::kRoad, {3, 3}));
    CreateAll();
    BuildingObjectList list;
    list.Setup(30);
    const auto keep = m_manager->GetObjectByGridPos({10, 10});
    const auto road = m_manager->GetObjectByGridPos({3, 3});
    list.AddRegistGrid(road, road->GetGridPos(), true);
    EXPECT_FALSE(list.IsFindInvalidDestroyBuilding());
    EXPECT_EQ(list.GetDestroyCost(), BuildingParam::Get(TownBuildings::kRoad)->m_DestroyCost);
    list.AddRegistGrid(keep, keep->GetGridPos(), false);
    EXPECT_FALSE(list.IsFindInvalidDestroyBuilding()) << "not dragged";
    // The same keep is registered again, now as dragged, and this alone turns the check to true.
    list.AddRegistGrid(keep, keep->GetGridPos(), true);
    EXPECT_TRUE(list.IsFindInvalidDestroyBuilding());
    // The keep at {10, 10} covers 10 to 13 each way, so {12, 12} lies inside it.
    EXPECT_FALSE(list.IsPuttable({12, 12}, {1, 1}, eDirection::eLB));
    EXPECT_FALSE(m_manager->IsPuttableRangeSelection(list.GetGridFilledArray())) << "the keep's own cells";
}

TEST_F(TownObjects, AWorkingBuildingsGaugeAndTimeDrawOverTheBuildingsInFrontOfIt) {
    town().ClearBuilding();
    const auto farm = BuildingRecord(TownBuildings::kFarm, {10, 10});
    // An end time two minutes ahead makes the loaded farm a building site, which is what brings up
    // its gauge and remaining time.
    farm->SetBuildEndTime(LocalClock::GetNowTime().AddSeconds(120));
    town().AddBuilding(farm);
    CreateAll();
    const Ref<SceneObject> root = World::Find("Town");
    root->AddComponent<UIRoot>();
    // The keep in front of it, in the frontmost of the town's drawing panels.
    const Ref<SceneObject> front = SceneObject::Create("Front", root);
    front->AddComponent<Panel>()->SetDepth(BuildingObjectManager::DEPTH_SELECTING_OBJECT);
    const Ref<Sprite> keep = SceneObject::Create("Keep", front)->AddComponent<Sprite>();
    keep->SetSize({200, 200});

    // The entries come in drawing order, so a later position means drawn on top. The lambda
    // returns an iterator into this vector, which makes two positions directly comparable as long
    // as the vector is not changed.
    const std::vector<Stacking::Entry> order = Stacking::Gather();
    const auto at = [&](const Widget* widget) {
        return std::ranges::find_if(order, [&](const Stacking::Entry& e) { return e.widget == widget; });
    };
    const Ref<BuildingObject> building = m_manager->GetObjectByGridPos({10, 10});
    ASSERT_TRUE(building);
    const auto drawn = at(keep.Get());
    ASSERT_NE(drawn, order.end());
    // Counted because the loop would also pass if no gauge or time label were found at all.
    int timerParts = 0;
    for (const Stacking::Entry& entry : order) {
        const std::string path = entry.widget->Object()->Path();
        if (path.find("/Gage") == std::string::npos && path.find("/LastTime") == std::string::npos) continue;
        ++timerParts;
        EXPECT_GT(at(entry.widget), drawn) << path << " is hidden by the keep";
    }
    EXPECT_GE(timerParts, 3) << "the gauge's frame and bar and the time are shown";
    const Ref<SceneObject> bar = building->Object()->FindRecursive("Bar");
    ASSERT_TRUE(bar);
    EXPECT_GE(bar->GetComponent<Sprite>()->Size().y, 2) << "the bar has room to be seen in its frame";
}

}  // namespace
}  // namespace tw

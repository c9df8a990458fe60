/*
 * Checks how a town is filled, saved and restored, and how its buildings derive their kind and
 * their pay. A CastleDataManager goes through two forms: a compact base64 record, which rounds
 * positions to whole cells and leaves out the name, and JSON, which keeps both. Import is tested
 * on whole, shortened and unreadable records. The last tests work on single BuildingData objects
 * and their table rows.
 */
#include "game/data/town/CastleDataManager.h"

#include <gmock/gmock.h>

#include "base/Json.h"
#include "game/api/records/Town.h"
#include "game/core/LocalClock.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "platform/Crypto.h"
#include "support/FreshLord.h"
#include "support/TownBuildings.h"

namespace tw {
namespace {

// Returns an idle building at the given cell, ready to be added to a town. The JSON test below
// sees this idle state as "state":2.
BuildingDataPtr Building(int id, float x, float y) {
    auto building = std::make_shared<BuildingData>();
    building->Make(id);
    building->SetPos({x, y});
    building->SetState(eBuildingState::eIdle);
    return building;
}

class CastleData : public testing::Test {
protected:
    CastleData() {
        LoadFreshLord();
        // Initialize and the JSON export both take the town's name from the player, so a known
        // name has to be set first.
        PlayerData().name = "信長";
    }
};

TEST_F(CastleData, AnEmptyTownIsACountTwoStocksABackgroundAnEffectAndALord) {
    CastleDataManager town;
    town.loadManageID = 7;
    const std::string text = town.ExportBinary();
    // 32 bytes fill 11 groups of three, the last one padded, and each group becomes 4 characters:
    // 44. The 32 bytes are 4 for the count, 8 for each of the two stocks, and 4 each for
    // background, effect and lord.
    EXPECT_EQ(text.size(), 44u);
    const std::string bytes = *Crypto::FromBase64(text);
    ASSERT_EQ(bytes.size(), 32u);
    EXPECT_EQ(bytes.substr(0, 4), std::string(4, '\0'));
    // Numbers are stored with the lowest byte first.
    EXPECT_EQ(bytes.substr(20, 4), std::string("\x01\0\0\0", 4)) << "background 1";
    EXPECT_EQ(bytes.substr(24, 4), std::string(4, '\xff')) << "no effect";
    EXPECT_EQ(bytes.substr(28, 4), std::string("\x07\0\0\0", 4)) << "the lord is written";
}

TEST_F(CastleData, TheInitialTownProducesFromNowAndIsNamedAfterThePlayer) {
    CastleDataManager town;
    town.Initialize();
    ASSERT_EQ(town.GetBuildingList().size(), 27u);
    // Each building adds 17 bytes to the 32 of an empty town: 32 + 27 × 17 = 491.
    EXPECT_EQ(Crypto::FromBase64(town.ExportBinary())->size(), 491u);
    EXPECT_EQ(town.name, "信長");
    EXPECT_TRUE(town.bNewCastle);
    EXPECT_EQ(town.bgID, 1);
    EXPECT_EQ(town.effectID, -1);

    const BuildingData& keep = *town.GetBuildingList()[0];
    EXPECT_EQ(keep.buildingID(), TownBuildings::kKeep);
    EXPECT_GT(keep.NextProductTime(), LocalClock::GetNowTime()) << "the keep earns coins";
    const BuildingData& storehouse = *town.GetBuildingList()[1];
    // This time lies 2^31 seconds before 2014-01-01, the STANDARD_TIME written in the JSON form.
    EXPECT_EQ(storehouse.NextProductTime(), DateTime(1945, 12, 13, 20, 45, 52)) << "a store keeps its never-set time";
    EXPECT_TRUE(town.IsExistBuilding(keep.buildingSpecID()));
}

TEST_F(CastleData, TheBinaryRecordKeepsWholeCellsAndBytesAndIgnoresAMissingLord) {
    CastleDataManager town;
    // The half cell is there to be lost: the record holds whole cells, so 12.5 comes back as 12.
    town.AddBuilding(Building(TownBuildings::kFarm, 12.5f, 3));
    town.GetBuildingList()[0]->SetDirection(eDirection::eNone);
    // This value does not fit in 32 bits and the next is negative, so the two stocks must be kept
    // as signed 64-bit numbers.
    town.kome = 1234567890123;
    town.zeni = -5;
    town.bgID = 3;
    town.effectID = 1001;
    town.loadManageID = 42;

    std::string bytes = *Crypto::FromBase64(town.ExportBinary());
    // Cuts off the last 4 bytes, which hold the lord 42. The import must accept the shorter
    // record, and the copy keeps its default of 0.
    bytes.resize(bytes.size() - 4);
    CastleDataManager copy;
    copy.ImportBinary(Crypto::ToBase64(bytes));
    ASSERT_EQ(copy.GetBuildingList().size(), 1u);
    const BuildingData& farm = *copy.GetBuildingList()[0];
    EXPECT_EQ(farm.GetPos(), Vector2(12, 3));
    EXPECT_EQ(static_cast<int>(farm.direction()), 255) << "a stored -1 comes back as its byte";
    EXPECT_EQ(farm.buildingSpecID(), 300);
    EXPECT_EQ(copy.kome, 1234567890123);
    EXPECT_EQ(copy.zeni, -5);
    EXPECT_EQ(copy.bgID, 3);
    EXPECT_EQ(copy.effectID, 1001);
    EXPECT_EQ(copy.loadManageID, 0) << "the lord travels beside the record";
}

TEST_F(CastleData, ACutOrForeignRecordChangesNothing) {
    CastleDataManager town;
    town.Initialize();
    const std::string before = town.ExportBinary();
    std::string cut = *Crypto::FromBase64(before);
    // The count still promises 27 buildings, or 459 bytes, but only 96 bytes follow it. That is
    // enough for five buildings and part of a sixth.
    cut.resize(100);
    for (const std::string& bad : {Crypto::ToBase64(cut), std::string("not base64!"), std::string()}) {
        EXPECT_THROW(town.ImportBinary(bad), std::invalid_argument) << bad;
        // Comparing the full export after each failure shows that the import replaces nothing
        // until the whole record has been read.
        EXPECT_EQ(town.ExportBinary(), before);
    }
}

TEST_F(CastleData, TheJsonFormNamesEveryFieldInOrderAndFallsBackToThePlayersName) {
    CastleDataManager town;
    // An empty name makes the export fall back to the player's name.
    town.name.clear();
    BuildingDataPtr road = Building(TownBuildings::kWall, 4.25f, 5);
    road->SetBuildEndTime(DateTime(2014, 7, 11, 17, 43, 47));
    town.AddBuilding(road);

    const std::string json = town.ExportJson();
    EXPECT_THAT(json,
                testing::HasSubstr(R"({"m_BuildingList":[{"STANDARD_TIME":"01/01/2014 00:00:00","buildingID":2402001,)"
                                   R"("gridX":4.25,"gridY":5.0,"direction":0,"chipState":0,"state":2,)"
                                   R"("buildEndTime":"07/11/2014 17:43:47",)"));
    EXPECT_THAT(json, testing::HasSubstr(R"("kome":0,"zeni":0,"name":"\u4FE1\u9577","introduction":null,"m_BGID":1,)"
                                         R"("m_EffectID":-1,"m_LordManageID":0,"m_bNewCastle":false})"));
    EXPECT_EQ(town.name, "") << "only the text carries the player's name";

    CastleDataManager copy;
    copy.ImportJson(json);
    ASSERT_EQ(copy.GetBuildingList().size(), 1u);
    EXPECT_EQ(copy.GetBuildingList()[0]->GetPos(), Vector2(4.25f, 5)) << "JSON keeps a part of a cell";
    EXPECT_EQ(copy.GetBuildingList()[0]->buildEndTime(), road->buildEndTime());
    EXPECT_EQ(copy.name, "信長");
}

TEST_F(CastleData, TheUserSaveKeepsEveryTown) {
    UserDataManager& user = UserDataManager::Instance();
    ASSERT_EQ(user.GetCastleDataManagerCount(), UserDataManager::DEFAULT_TOWN_MAX);
    user.GetCastleDataManager(0).Initialize();
    // Towns 0 and 2 get different contents, so a save that mixed up their order would fail the
    // checks below.
    user.GetCastleDataManager(2).AddBuilding(Building(TownBuildings::kFarm, 1, 2));
    user.GetCastleDataManager(2).name = "岐阜";
    const std::string save = user.ExportJson(true);

    UserDataManager::Create();
    user.ImportJson(save);
    ASSERT_EQ(user.GetCastleDataManagerCount(), UserDataManager::DEFAULT_TOWN_MAX);
    EXPECT_EQ(user.GetCastleDataManager(0).GetBuildingList().size(), 27u);
    // The flag was set by Initialize on town 0 and has to come through the save.
    EXPECT_TRUE(user.IsNewCastle());
    EXPECT_EQ(user.GetCastleDataManager(2).name, "岐阜");
    // CountBuilding takes the kind, 300, and not the full id 300001.
    EXPECT_EQ(user.GetCastleDataManager(2).CountBuilding(300), 1);
}

TEST_F(CastleData, AKindIsSharedByLevelsAndRotatableRoadsShareTheirFacings) {
    using TownBuildings::kWall;
    BuildingData road;
    road.Make(kWall);
    // The kind is normally the id without its last three digits, 2402001 giving 2402. A road that
    // can rotate uses 2400 instead, so that all its facings count as one kind.
    EXPECT_EQ(road.buildingSpecID(), BuildingParam::Get(kWall)->m_bRotate ? 2400 : 2402);
    road.Make(99999999);
    EXPECT_EQ(road.buildingSpecID(), BuildingParam::Get(kWall)->m_bRotate ? 2400 : 2402) << "no row keeps the kind";

    BuildingData keep;
    keep.Make(TownBuildings::kKeep);
    ASSERT_TRUE(keep.IsLevelUpEnable());
    // The levels of a building have consecutive ids within one kind, so the id moves on by 1 and
    // the kind stays 1.
    keep.LevelUp();
    EXPECT_EQ(keep.buildingID(), TownBuildings::kKeep + 1);
    EXPECT_EQ(keep.buildingSpecID(), 1);
    EXPECT_EQ(BuildingData().buildingSpecID(), 0);
}

TEST_F(CastleData, APayOutRoundsUpAllButFloatError) {
    BuildingData keep;  // earns 60 coins a period
    keep.Make(TownBuildings::kKeep);
    EXPECT_EQ(keep.CalcZeniProduct(1.0f), 60);
    EXPECT_EQ(keep.CalcZeniProduct(1.1f), 66) << "60 × 1.1 is 66.000004 in floats";
    // 60 × 1.175 is 70.5 and rounds up to 71, while the tiny excess in the line above must not
    // turn 66 into 67.
    EXPECT_EQ(keep.CalcZeniProduct(1.175f), 71);
    EXPECT_EQ(keep.CalcKomeProduct(2.0f), 0);
    EXPECT_EQ(keep.CalcZeniProduct(), 60) << "the selected town has no lord";

    BuildingData farm;
    farm.Make(TownBuildings::kFarm);
    // Kept so that the next check can tell an untouched time from one that was set.
    const DateTime never = farm.NextProductTime();
    farm.SetupProductTimeForPayStore(BuildingParam::eBuildingClass::eMoneyStore);
    EXPECT_EQ(farm.NextProductTime(), never) << "a farm does not fill the coin pool";
    farm.SetupProductTimeForPayStore(BuildingParam::eBuildingClass::eRiceStore);
    EXPECT_EQ(farm.NextProductTime(), LocalClock::GetNowTime().AddSeconds(600));
}

}  // namespace
}  // namespace tw

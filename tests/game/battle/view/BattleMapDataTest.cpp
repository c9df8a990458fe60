#include <gtest/gtest.h>

#include "game/rules/BattleMapData.h"

namespace tw {
namespace {

std::string Bytes(std::initializer_list<uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

// Three by two, with one set: two east units, one west unit, one east headquarters facing code 0, and two west
// headquarters with the codes 3 and 200.
std::string SmallRecord() {
    return Bytes({3, 2, 1, 2, 3, 4, 5, 6, 1,                              // size, chips, one set
                  2, 0, 0, 1, 0, 1, 2, 1, 0, 0,                           // east, west, and no towers
                  1, 1, 1, 0, 0, 0, 2, 0, 1, 0, 0, 3, 2, 1, 0, 0, 200});  // the headquarters
}

TEST(BattleMapDataTest, ReadsChipsSetsAndFacings) {
    BattleMapData map;
    ASSERT_TRUE(map.Init({}, SmallRecord()));
    EXPECT_EQ(map.getMapData({2, 0}), 3);
    EXPECT_EQ(map.getMapData({0, 1}), 4);
    EXPECT_EQ(map.getMapData({3, 0}), 0);
    EXPECT_EQ(map.getMapData({0, 2}), 0);
    EXPECT_EQ(map.GetInitPosEast(0), (std::vector<GridCell>{{0, 0}, {1, 0}}));
    EXPECT_EQ(map.GetInitPos(0).dirEastHead, std::vector{eDirection::eRB});
    EXPECT_EQ(map.GetInitPos(0).dirWestHead, (std::vector{eDirection::eLB, eDirection::eLB}));
    EXPECT_TRUE(map.GetInitPosWest(1).empty()) << "a set that the map lacks is empty";
    EXPECT_TRUE(map.GetInitPosWest(-1).empty());
}

TEST(BattleMapDataTest, RefusesACutRecordAndKeepsThePreviousMap) {
    BattleMapData map;
    ASSERT_TRUE(map.Init({}, SmallRecord()));
    const std::string whole = Bytes({2, 2, 7, 7, 7, 7, 1, 2, 0, 0, 1, 1, 0, 0, 0, 0, 0});
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_FALSE(map.Init({}, whole.substr(0, length))) << length << " bytes";
        EXPECT_EQ(map.Size(), glm::ivec2(3, 2));
        EXPECT_EQ(map.GetInitPosEast(0).size(), 2u);
    }
    // A size byte of 255 by 255 with nothing behind it claims far more than it holds.
    EXPECT_FALSE(map.Init({}, std::string("\xff\xff\x01", 3)));
    EXPECT_EQ(map.getMapData({1, 1}), 5);
    EXPECT_TRUE(map.Init({}, whole));
    EXPECT_EQ(map.GetInitPosEast(0).size(), 2u);
}

TEST(BattleMapDataTest, AServerMapHasNoSets) {
    BattleMapData map;
    const int chips[] = {1, 2, 3, 260, 5, 6};
    ASSERT_TRUE(map.Init({}, BattleMapData::MakeRecord(3, 2, chips)));
    EXPECT_EQ(map.getMapData({0, 1}), 4) << "a chip keeps its low eight bits";
    EXPECT_TRUE(map.GetInitPosEast(0).empty());
    EXPECT_TRUE(map.GetInitPosWest(3).empty());
}

TEST(BattleMapDataTest, ReadsTheCostsOfTheFirstChipsOnly) {
    BattleMapData map;
    std::string costs(1537, '\2');
    costs.back() = 9;
    ASSERT_TRUE(map.Init(costs, SmallRecord()));
    EXPECT_EQ(map.GetChipCost(CardParam::eJobType::eGunCavalry, 255), 2);
    ASSERT_TRUE(map.Init(std::string(6, '\5'), SmallRecord()));
    EXPECT_EQ(map.GetChipCost(CardParam::eJobType::eArcher, 0), 5);
    EXPECT_EQ(map.GetChipCost(CardParam::eJobType::eArcher, 1), 2) << "a short table leaves the rest as it was";
    EXPECT_EQ(map.GetChipCost(static_cast<CardParam::eJobType>(-1), 17), 1);
}

TEST(BattleMapDataTest, FindsTheNearestEdge) {
    std::vector<int> chips(10 * 10, BattleMapObject::ePlain1);
    chips[5 * 10 + 7] = BattleMapObject::eEmpty;
    BattleMapData map;
    ASSERT_TRUE(map.Init({}, BattleMapData::MakeRecord(10, 10, chips)));
    struct Case {
        GridCell from, edge;
    } const cases[] = {
        {{2, 8}, {2, 9}},            // one step to the border beats two to the left
        {{7, 5}, {7, 5}},            // a hole is its own edge
        {{5, 5}, {6, 5}},            // the last ground before the hole, two from here, beats the border four away
        {{0, 0}, {0, 0}},            // a corner is on the border
        {{2.5f, 30.5f}, {2.5f, 9}},  // no walk meets the border: the given cell, clamped to the map
    };
    for (const Case& c : cases) EXPECT_EQ(map.SearchEdgePos(c.from), c.edge) << c.from.x << "," << c.from.y;
}

}  // namespace
}  // namespace tw

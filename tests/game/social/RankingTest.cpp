/*
 * Feeds rows of different ranking kinds to the table controller and checks which rows stay, which
 * kind the page takes and which values it derives from them. The cell's static text functions then
 * turn such ranks and values into what a player reads, and the menu's button list is checked on
 * its own from plain numbers. Tests that compare with GameMessage texts load the master data
 * first.
 */
#include <gmock/gmock.h>

#include "engine/World.h"
#include "game/master/GameMessage.h"
#include "game/social/RankingTableListController.h"
#include "messages/ranking.h"
#include "support/MasterData.h"

namespace tw {
namespace {

using eKind = RankingTopMenuListController::eAnswerState;
using Cell = RankingTableCellController;

class RankingTable : public testing::Test {
protected:
    // The page member is initialised before this body runs, so the component already exists when
    // the master data is loaded.
    RankingTable() { LoadMasterData(); }
    void TearDown() override { World::Clear(); }

    Ref<RankingTableListController> page = SceneObject::Create("Ranking")->AddComponent<RankingTableListController>();
};

// The pointer to member lets one helper fill row types that name their score differently. Lord(1,
// 2500, &Move::movement) gives id 1, rank 1, "lord1" and a movement of 2500; the other fields keep
// the row type's defaults.
template <class Row>
Row Lord(int playerId, int score, int Row::*field) {
    Row row;
    row.playerId = playerId;
    row.rank = playerId;
    row.name = "lord" + std::to_string(playerId);
    row.*field = score;
    return row;
}

TEST_F(RankingTable, KeepsOnlyRowsWhoseScoreCounts) {
    using Move = RDHTypes::MovementRanking;
    // Less than a kilometre is not ranked; a kilometre is, and shows with its decimal.
    page->SetRankingDataArray(std::vector<Move>{Lord(1, 2500, &Move::movement), Lord(2, 999, &Move::movement),
                                                Lord(3, 1000, &Move::movement)});
    // The kind follows from the element type of the vector, as no other argument names it.
    EXPECT_EQ(page->GetRankingState(), eKind::eDistance);
    ASSERT_EQ(page->GetRankingData().size(), 2u);
    EXPECT_EQ(page->GetRankingData()[1].playerId, 3);
    // Movement comes in metres and is kept in kilometres: 2500 becomes 2.5 and 1000 becomes 1.0.
    // Both are exact as floats, so plain equality works.
    EXPECT_THAT(page->GetRankValues(), testing::ElementsAre(2.5f, 1.0f));
    EXPECT_EQ(Cell::ValueText(page->GetRankValues()[1], eKind::eDistance).first, "1.0");

    // A new push replaces the rows; a commander without a level shows as level 1, and no like is no row.
    using Like = RDHTypes::LikeRanking;
    auto liked = Lord(7, 3, &Like::like);
    liked.commanderLevel = 0;
    page->SetRankingDataArray(std::vector<Like>{liked, Lord(8, 0, &Like::like)});
    ASSERT_EQ(page->GetRankingData().size(), 1u);
    EXPECT_EQ(page->GetRankingData()[0].commanderLevel, 1);
    EXPECT_EQ(page->GetRankingState(), eKind::eIine);

    // The two battle rankings read the same record and differ only in their kind.
    using Battle = RDHTypes::BattleListRanking;
    page->SetRankingDataArrayBattleActivePoint(std::vector<Battle>{Lord(4, 12, &Battle::point)});
    EXPECT_EQ(page->GetRankingState(), eKind::eActivePoint);
    // Even an empty list replaces the rows, or player 4 would still be in the table.
    page->SetRankingDataArray(std::vector<RDHTypes::SingleBattleRanking>{});
    EXPECT_TRUE(page->GetRankingData().empty());
}

TEST_F(RankingTable, AnOwnRowWithoutARecordIsBeyondTheTable) {
    page->SetRankingDataArray(std::vector<RDHTypes::consecutiveBattleTurnRanking>{});
    page->SetOwnRankingState(9999, 0);
    EXPECT_EQ(Cell::RankText(page->GetOwnRankData().rank), GameMessage::Get(Msg::RankingOver));
    // For this kind a score of zero gives the "no record" text with an empty unit, not "0" with
    // its unit.
    EXPECT_THAT(Cell::ValueText(0, eKind::eConsecutiveBattleTurn), testing::Pair("記録なし", ""));
}

TEST(RankingCell, PlacesAndScores) {
    using testing::Pair;
    LoadMasterData();
    EXPECT_EQ(Cell::RankText(1), "1位");
    // 999 is the last place printed as a number.
    EXPECT_EQ(Cell::RankText(999), "999位");
    EXPECT_EQ(Cell::RankText(1000), GameMessage::Get(Msg::RankingOver));
    // Scores are cut to whole numbers but for distance, which keeps one decimal.
    EXPECT_THAT(Cell::ValueText(12.9f, eKind::eKills), Pair("12", GameMessage::Get(Msg::Ranking_Kills_Unit)));
    // The decimal is rounded, not cut: 12.96 becomes "13.0", while the kills above lose their
    // fraction.
    EXPECT_THAT(Cell::ValueText(12.96f, eKind::eDistance), Pair("13.0", GameMessage::Get(Msg::Ranking_Distance_Unit)));
    EXPECT_THAT(Cell::ValueText(3, eKind::eConsecutiveBattleTurn),
                Pair("3", GameMessage::Get(Msg::Ranking_ConsecutiveBattleTurn_Unit)));
}

TEST(RankingMenu, OffersTheKindsOfTheLoginFlagOrOnlyTheSeries) {
    using testing::ElementsAre;
    const int64_t all = 0xFF;
    EXPECT_THAT(RankingTopMenuListController::ButtonList(all, 0),
                ElementsAre(eKind::eIine, eKind::eVisitor, eKind::eDistance, eKind::eGetSpeciality, eKind::eKills,
                            eKind::eActivePoint, eKind::eSingleBattle))
        << "the series ranking needs a consecutive battle";
    // Bits 0 and 2 are set, which picks the first and third kinds of the list above.
    EXPECT_THAT(RankingTopMenuListController::ButtonList(0b101, 0), ElementsAre(eKind::eIine, eKind::eDistance));
    // A second argument above zero overrides the flag: no bits and all bits give the same single
    // button.
    EXPECT_THAT(RankingTopMenuListController::ButtonList(0, 2), ElementsAre(eKind::eConsecutiveBattleTurn));
    EXPECT_THAT(RankingTopMenuListController::ButtonList(all, 2), ElementsAre(eKind::eConsecutiveBattleTurn));
}

}  // namespace
}  // namespace tw

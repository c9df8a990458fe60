/*
 * These tests check which ally may be picked as a helper, how a helper's cards enter the battle
 * entry, and which rows the result ranking shows. The helper list, the entry and the player's data
 * sit behind static access that outlasts a test, so the fixture clears them around each one. The
 * ranking test instead builds its own battle and hands its units to the row chooser through a
 * callback.
 */
#include <gtest/gtest.h>

#include "game/battle/hud/result/ResultRankList.h"
#include "game/battle/hud/result/SelectHelperWindow.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUnit.h"
#include "support/FreshLord.h"

namespace tw {
namespace {

// All cards and units share this one id, so the squad test can tell cards apart only by their
// level.
constexpr int kHojo = 36000;

struct SelectHelperTest : testing::Test {
    SelectHelperTest() {
        LoadFreshLord();
        GlobalData::GetInstance().m_BattleHelperList.clear();
        BattleEntryInfo::SwitchNormal();
        BattleEntryInfo::Clear(false, false);
    }
    ~SelectHelperTest() override {
        GlobalData::GetInstance().m_BattleHelperList.clear();
        UserDataManager::Instance().GetPlayerDataManager().battleHelper.reset();
        BattleEntryInfo::Clear(false, false);
    }
};

TEST_F(SelectHelperTest, AnAllyRestsForAnHourAfterHelping) {
    const DateTime chosen(2026, 12, 29, 10, 0, 0);
    RDHTypes::Friendship ally;
    ally.playerId = 42;
    SelectHelperWindow::AddHelperList(ally, chosen);
    // The boundary is inclusive: 59 minutes after 10:00 the ally is still barred, at exactly 60 he
    // is free.
    EXPECT_FALSE(SelectHelperWindow::IsUsableHelper(42, chosen + TimeSpan::FromMinutes(59)));
    EXPECT_TRUE(SelectHelperWindow::IsUsableHelper(42, chosen + TimeSpan::FromMinutes(60)));
    EXPECT_TRUE(SelectHelperWindow::IsUsableHelper(43, chosen));
    SelectHelperWindow::ClearHelperList();
    // The moment asked about is the one he was chosen at, so only the emptied list can free him.
    EXPECT_TRUE(SelectHelperWindow::IsUsableHelper(42, chosen));
}

TEST_F(SelectHelperTest, TheHelpersSquadTakesThePlacesOfTheLastOneAndLeavesThoseItsListsMissEmpty) {
    // The entry: the player's own deck, then the squad of the ally who helped last, three places long.
    const auto card = [](int level) { return std::make_shared<CardData>(kHojo, level, CardProgress{}); };
    BattleEntryInfo::current()->battleEntryDecks = std::vector<BattleDataManager::Deck>{
        std::vector<CardPtr>{card(10)}, std::vector<CardPtr>{card(1), card(1), card(1)}};
    UserDataManager::Instance().GetPlayerDataManager().battleHelper = std::make_shared<RDHTypes::Friendship>();
    // The new ally sends two cards, one level and no arousals.
    RDHTypes::Friendship ally;
    // The lists differ in length on purpose. Place 0 gets id and level 7, place 1 has an id but no
    // level and falls back to level 1, and place 2 has no id, so its old card must give way to
    // null.
    ally.deck_ids = {kHojo, kHojo};
    ally.deck_levels = {7};
    SelectHelperWindow::ExchangeHelperEntryDecks(ally);
    const auto& decks = *BattleEntryInfo::current()->battleEntryDecks;
    ASSERT_EQ(decks.size(), 2u);
    EXPECT_EQ((*decks[0])[0]->lv, 10);
    const std::vector<CardPtr>& squad = *decks[1];
    ASSERT_EQ(squad.size(), 3u);
    // Both pointers are asserted first because the checks below dereference them.
    ASSERT_TRUE(squad[0] && squad[1]);
    EXPECT_EQ(squad[0]->lv, 7);
    EXPECT_EQ(squad[1]->lv, 1);
    EXPECT_EQ(squad[1]->arousal, 0);
    EXPECT_FALSE(squad[2]);
}

TEST_F(SelectHelperTest, TheRankingShowsTheTopThreeAndThePlayerBelowThemWithAUnitEach) {
    Battle battle;
    const auto unitOf = [&](int player, int deck) {
        auto unit = std::make_unique<BattleUnit>(battle, BattleUtil::eCorps::East, kHojo);
        unit->userID = player;
        unit->deckID = deck;
        unit->user_name = "player" + std::to_string(player);
        return unit;
    };
    // The map owns the units and the lists made from it hold bare pointers, so it must outlive
    // each list.
    std::map<int, std::vector<std::unique_ptr<BattleUnit>>> units;
    for (const int player : {1, 2, 3, 4, 5}) {
        // Deck 2 goes in before deck 1, so taking a player's first unit instead of the lowest deck
        // number would fail.
        units[player].push_back(unitOf(player, 2));
        units[player].push_back(unitOf(player, 1));
    }
    // The map's operator[] makes an empty entry for an unknown player, so the answer is then an
    // empty list.
    const ResultRankListController::UnitsOf unitsOf = [&](int player) {
        BattleUnitManager::List list;
        for (const auto& unit : units[player]) list.push_back(unit.get());
        return list;
    };
    // The rank is the position in the order given: {1, 5, 3, 4, 2} puts player 5 at rank 2. Scores
    // are all equal and can't decide anything.
    const auto ranking = [](std::vector<int> players) {
        std::vector<RDHTypes::BattleRanking> entries;
        for (const int player : players)
            entries.push_back({.id = static_cast<int>(entries.size()) + 1, .playerId = player, .score = 37});
        return entries;
    };
    struct Case {
        std::vector<int> order;
        int local;
        std::vector<int> ranks;
    };
    // In the third case player 9 isn't ranked at all, so no row is added for him.
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, 5, {1, 2, 3, 5}},  // the player ranked fifth gets a row of their own
        {{1, 5, 3, 4, 2}, 5, {1, 2, 3}},     // among the top three: no extra row
        {{1, 2}, 9, {1, 2}},
        {{}, 5, {}},  // no ranking, no rows
    };
    for (const Case& c : cases) {
        const ResultRankListController::Rows rows =
            ResultRankListController::ChooseRows(ranking(c.order), c.local, unitsOf);
        std::vector<int> ranks;
        for (const auto& row : rows) ranks.push_back(row.rank);
        EXPECT_EQ(ranks, c.ranks);
        // Each player is shown by the unit of the lowest deck number.
        for (const auto& row : rows) EXPECT_EQ(row.deckID, 1);
    }
    // A player in the top three without units ends the walk; the player's own row is then not searched for.
    units[2].clear();
    // Player 2 is both second and the local player. The walk stops at him, so only rank 1 remains.
    const auto rows = ResultRankListController::ChooseRows(ranking({1, 2, 3, 4, 5}), 2, unitsOf);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].rank, 1);
}

}  // namespace
}  // namespace tw

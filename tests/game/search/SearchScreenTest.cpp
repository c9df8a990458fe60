/*
 * Checks what the search screens show and how a finished search pays out, from master data rows to
 * the player's totals. The tests that need route rows load them as text through SearchParam::Load,
 * fetch them with SearchParam::Get and hand them to SearchTexts or SearchDrops, which turn them
 * into texts and ordered lists. The last test takes a longer path: it starts a search, builds card
 * data from a reward and applies both to the shared UserDataManager, so it sets the player's
 * totals beforehand.
 */
#include <gmock/gmock.h>

#include "game/data/CardManager.h"
#include "game/master/CardData.h"
#include "game/master/CardParam.h"
#include "game/master/GearParam.h"
#include "game/search/SearchRewardApply.h"
#include "game/search/SearchTableDetailController.h"
#include "game/search/SearchTexts.h"
#include "support/MissionWorld.h"

namespace tw {
namespace {

using S = SearchParam::eColumn;

// The larger unit is unpadded and the smaller takes two digits: 27 hours are 1 day and 03 hours.
// Under an hour the larger unit stays minutes even at 0, and a span below zero reads as zero.
TEST(SearchTexts, TimesShowTheirTwoLargestUnits) {
    const struct {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {TimeSpan(27, 0, 0), "1日03時間"},
        {TimeSpan(2, 5, 0), "2時間05分"},
        {TimeSpan(0, 0, 59), "0分59秒"},
        {TimeSpan(0, -5, 0), "0分00秒"},
    };
    for (const auto& [span, text] : cases) EXPECT_EQ(SearchTexts::RestTime(span), text);
    // Minutes keeps one unit and drops the rest: 90 loses its 30 minutes, and 1500 is 25 hours,
    // which reads as one day.
    EXPECT_EQ(SearchTexts::Minutes(90), "1時間");
    EXPECT_EQ(SearchTexts::Minutes(1500), "1日");
    EXPECT_EQ(SearchTexts::Minutes(59), "59分");
}

TEST(SearchTexts, TheQuickInfoTakesTwoLinesOfTheDescription) {
    SearchRow row;
    // The two lines are found by their markers, not by position, so the opening sentence and the
    // reward line are both left out.
    row.m_InfoText = "村の外れを見回ります。\n【難易度】★★\n【時間】合わせて4時間\n【報酬】銭";
    EXPECT_EQ(SearchTexts::QuickInfo(row), "【難易度】★★\n【時間】合わせて4時間");
    row.m_InfoText = "【難易度】★";
    EXPECT_EQ(SearchTexts::QuickInfo(row), "【難易度】★\n") << "a missing line is empty";
    // With true as the last argument the marker stays in the result, which runs on to the end of
    // the text, past the next line break.
    EXPECT_EQ(SearchTexts::SubString("前\n【時間】一刻\n後", "【時間】", true), "【時間】一刻\n後");
}

class SearchScreenWorld : public MissionWorld {
protected:
    SearchScreenWorld() { OpenSearches(); }

    // The time columns of the five routes lie side by side, while the reward columns lie
    // REWARD_OFFSET_COL apart. Route 0 pays 100 zeni and route 4 pays 500.
    static std::string Routes(int id, std::array<int, 5> minutes) {
        Cells cells;
        for (int route = 0; route < 5; ++route) {
            cells[S::e_SearchTime1 + route] = std::to_string(minutes[route]);
            cells[S::e_RewardZeni1 + SearchParam::REWARD_OFFSET_COL * route] = std::to_string(100 * (route + 1));
        }
        return SearchLine(id, 0, cells);
    }
};

TEST_F(SearchScreenWorld, RangesRunFromTheFirstRouteToTheSumOfAll) {
    SearchParam::Load(Routes(24, {30, 60, 120, 240, 600}));
    const SearchParam::Ptr row = SearchParam::Get(24);
    ASSERT_TRUE(row);
    // The times add up to 1050 minutes, or 17 and a half hours, of which the single unit shows 17.
    // The zeni add up to 100 + 200 + 300 + 400 + 500 = 1500.
    EXPECT_EQ(SearchTexts::TimeRange(*row), "30分～17時間");
    const auto zeni = SearchTexts::RangeOver(*row, [](const SearchParam::RootData& r) { return r.m_RewardZeni; });
    EXPECT_EQ(SearchTexts::RangeText(zeni), "100～1500");
}

TEST_F(SearchScreenWorld, DropsLeaveOutRepeatsAndUnknownCardsAndPutTheRarestFirst) {
    const auto plain = CardParam::Where([](const CardRow& r) { return r.m_Rarity == CardParam::eRarity_N; });
    const auto rare = CardParam::Where([](const CardRow& r) { return r.m_Rarity == CardParam::eRarity_HR; });
    ASSERT_FALSE(plain.empty());
    ASSERT_FALSE(rare.empty());
    const int low = plain.front()->m_EnumValue;
    const int high = rare.front()->m_EnumValue;
    RDHTypes::SearchDropData drops{.searchID = 24};
    // A repeat is the same card at the same level, so the low card stays once at 80 and once at 1.
    // Rarity outranks level: the high card at 10 comes before the low one at 80.
    drops.cardList = {{.cardId = low, .level = 80},
                      {.cardId = high, .level = 10},
                      {.cardId = low, .level = 80},
                      {.cardId = 999999, .level = 1},
                      {.cardId = low, .level = 1}};
    const std::vector<SearchDropCard> cards = SearchDrops::Cards(drops);
    std::vector<std::pair<int, int>> shown;
    for (const SearchDropCard& card : cards) shown.emplace_back(card.cardID, card.level);
    EXPECT_THAT(shown, testing::ElementsAre(std::pair(high, 10), std::pair(low, 80), std::pair(low, 1)));
}

TEST_F(SearchScreenWorld, GearDropsLeaveOutRepeatsAndUnknownRowsAndPutTheHighestRankFirst) {
    const auto low =
        GearParam::First([](const GearRow& r) { return r.m_Rank == GearParam::RankC && r.m_GearLevel == 1; });
    const auto high =
        GearParam::First([](const GearRow& r) { return r.m_Rank > GearParam::RankC && r.m_GearLevel == 1; });
    ASSERT_TRUE(low);
    ASSERT_TRUE(high);
    RDHTypes::SearchDropData drops{.searchID = 24};
    // Level 1 of the low gear comes before level 2 here but after it in the result, so within one
    // gear the higher level goes first.
    drops.gearList = {{.gearId = low->m_EnumValue, .level = 1},
                      {.gearId = high->m_EnumValue, .level = 1},
                      {.gearId = low->m_EnumValue, .level = 1},
                      {.gearId = 999999, .level = 1},
                      {.gearId = low->m_EnumValue, .level = 2}};
    std::vector<std::pair<int, int>> shown;
    for (const SearchDropGear& gear : SearchDrops::Gears(drops)) shown.emplace_back(gear.gearID, gear.level);
    const int id = low->m_EnumValue;
    EXPECT_THAT(shown, testing::ElementsAre(std::pair(high->m_EnumValue, 1), std::pair(id, 2), std::pair(id, 1)));
}

// The drop is 88 for each full row before the last one: 8 entries fill two rows and give -88, the
// ninth starts a third and gives -176.
TEST(SearchDrops, TheBattlesSectionGoesDownARowForEachFurtherRowOfFour) {
    const std::pair<int, float> cases[] = {{0, 0}, {1, 0}, {4, 0}, {5, -88}, {8, -88}, {9, -176}};
    for (const auto& [shown, drop] : cases) EXPECT_EQ(SearchDrops::BattleSectionDrop(shown), drop) << shown;
}

TEST_F(SearchScreenWorld, BattleDropsComeOnlyFromRoutesThatMeetBattles) {
    Cells cells = {{S::e_CPUBattleID1_1, "7"}, {S::e_CPUBattleID1_1 + 1, "7"}, {S::e_CPUBattleID1_1 + 6, "9"}};
    SearchParam::Load(SearchLine(24, 10, cells));
    const SearchParam::Ptr row = SearchParam::Get(24);
    ASSERT_TRUE(row);
    // Without battle rates no route meets its battles, and a battle that the tables lack drops nothing.
    EXPECT_TRUE(SearchDrops::Battles(*row).empty());
    // The rates are set on a copy, which leaves the loaded row as it was for the check above.
    SearchRow withRates = *row;
    withRates.m_RootDataList[0].m_BattleData.m_BattleRate = 50;
    withRates.m_RootDataList[1].m_BattleData.m_BattleRate = 50;
    // The zeros are empty slots and add no battle. The unknown id still counts as a battle in
    // Battles, while BattleCards yields only cards that CardParam knows.
    withRates.m_RootDataList[1].m_BattleData.m_BattleID = {999999, 0, 0, 0, 0};
    EXPECT_THAT(SearchDrops::Battles(withRates), testing::ElementsAre(7, 999999));
    for (const SearchDropCard& card : SearchDrops::BattleCards(withRates)) EXPECT_TRUE(CardParam::Get(card.cardID));
}

TEST_F(SearchScreenWorld, AClaimedRewardGrowsExperienceAndTakesTheServersTotals) {
    SearchParam::Load(SearchLine(24, 10));
    Searches().CreateSearchDataList();
    Searches().Start({.search_id = 24, .deck_id = 0, .count = 1, .return_time = LocalClock::GetNowTime()});
    PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
    player.exp = 1000;
    player.ryo = 50;
    player.zeni = 10;
    player.kome = 20;
    player.level = 5;
    const auto card = CardParam::Where([](const CardRow&) { return true; }).front()->m_EnumValue;
    // The exp_total differs on purpose from 1000 + 30, so the test can tell adding the gain from
    // taking the total. Zeni and food have no total here and are added to what the player holds.
    RDHTypes::SearchRewardData reward{
        .search_id = 24,
        .deck_id = 0,
        .count = 1,
        .exp = 30,
        .zeni = 100,
        .food = 200,
        .ryo = 5,
        .commanders = {{.manageId = 901, .cardId = card, .level = 1}, {.manageId = 0, .cardId = -1}},
        .lv = 6,
        .exp_total = 99999,
        .ryo_total = 55,
        .gacha_point_total = 7};
    const int owned = OwnedCards().GetCardNum();
    // The result keeps the slots of the reward, so the entry with card id -1 becomes a null
    // pointer in second place. Applying the reward must pass over it, which is why the card count
    // grows by one and not by two.
    const auto found = CreateCardDataArray(reward.commanders);
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(found[1], nullptr) << "an empty slot stays empty";
    ApplySearchReward(UserDataManager::Instance(), reward, found, LocalClock::GetNowTime());
    EXPECT_EQ(player.exp, 1030) << "experience grows by the gain, not to the total";
    EXPECT_EQ(player.ryo, 55);
    EXPECT_EQ(player.friendPoint, 7);
    EXPECT_EQ(player.zeni, 110);
    EXPECT_EQ(player.kome, 220);
    EXPECT_EQ(player.level, 6);
    EXPECT_EQ(OwnedCards().GetCardNum(), owned + 1);
    EXPECT_EQ(Searches().GetData(24)->m_eState, SearchData::State::None) << "the deck is home";
}

}  // namespace
}  // namespace tw

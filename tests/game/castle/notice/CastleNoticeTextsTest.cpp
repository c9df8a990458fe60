/*
 * Checks the texts that announce castle news: plain lines joined into pages, the gains of a new
 * level, gacha points, proxy battles and speciality income. The functions are static and return
 * strings, so the tests compare text without a scene. The level and login tests first load the
 * master data through their fixture, while the paging test needs none.
 */
#include <gmock/gmock.h>

#include "game/castle/notice/CastleScrollDirectionController.h"
#include "game/master/LevelParam.h"
#include "support/MasterData.h"

namespace tw {
namespace {

using Notices = CastleScrollDirectionController;

std::vector<std::string> Lines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back(std::to_string(i));
    return lines;
}

TEST(CastleNoticeTexts, ListsArePagedBySevenWithTheClosingOnTheLastPageOnly) {
    using testing::ElementsAre;
    // The closing is glued to the last line as it stands, so a closing on a line of its own must
    // bring its own line break, as "\n以上" does and "!" does not.
    EXPECT_THAT(Notices::MakePages(Lines(9), "\n以上"), ElementsAre("1\n2\n3\n4\n5\n6\n7", "8\n9\n以上"));
    EXPECT_THAT(Notices::MakePages(Lines(7), "!"), ElementsAre("1\n2\n3\n4\n5\n6\n7!"));
    // An exact multiple of seven must not open an empty third page just for the closing.
    EXPECT_THAT(Notices::MakePages(Lines(14), "!"), ElementsAre("1\n2\n3\n4\n5\n6\n7", "8\n9\n10\n11\n12\n13\n14!"));
    EXPECT_TRUE(Notices::MakePages({}, "!").empty()) << "no lines, no pages";
    // With false as the last argument no break is put between the lines, so "a\n" and "b\n" do not
    // end up with a blank line between them.
    EXPECT_THAT(Notices::MakePages({"a\n", "b\n"}, "", false), ElementsAre("a\nb\n")) << "lines that end themselves";
}

struct CastleNoticeLevelTexts : testing::Test {
    CastleNoticeLevelTexts() { LoadMasterData(); }
};

TEST_F(CastleNoticeLevelTexts, ANewLevelTellsEachRiseAndTheCoinAndRiceOnlyPastTheBonusLevel) {
    const LevelRow before{
        .friend_num = 5, .cost_max = 20, .food_max = 1000, .trade_max = 1000, .grid_num = 10, .town_num = 1};
    const LevelRow after{.friend_num = 6,
                         .cost_max = 22,
                         .food_max = 1500,
                         .trade_max = 1200,
                         .grid_num = 12,
                         .town_num = 2,
                         .reward_ryo = 5,
                         .reward_zeni = 300,
                         .reward_kome = 400};
    // Land is told in cells, not in side length: 12 * 12 - 10 * 10 = 44. Level 11 lies past the
    // bonus level 10, so coins and rice are told too.
    const std::string told = Notices::LevelUpText(before, after, 11, 10);
    EXPECT_EQ(told,
              "盟友の上限が1人増えました\n米の所持上限が500増えました\n両の所持上限が200増えました\n"
              "部隊コストの上限が2上がりました\n城下町の土地が44マス広がりました\n宝玉を5個獲得しました\n"
              "300両を獲得しました\n米400を獲得しました\n新たな城下町を手に入れました！");

    // Level 10 equals the bonus level and still counts as not past it.
    const std::string quiet = Notices::LevelUpText(before, after, 10, 10);
    EXPECT_THAT(quiet, testing::Not(testing::HasSubstr("300両")))
        << "up to the bonus level the coins are given but not told";
    EXPECT_THAT(quiet, testing::HasSubstr("宝玉を5個"));
    EXPECT_EQ(Notices::LevelUpText(before, before, 3, 10), "") << "a level that raises nothing tells nothing";
}

TEST_F(CastleNoticeLevelTexts, TheLoginInformationTellsOnlyWhatCameWithATotalOfGachaPoints) {
    EXPECT_EQ(Notices::GachaPointText({}), "");
    EXPECT_EQ(Notices::GachaPointText({.buildFriendPt = 2}),
              "盟友の建築協力で2ガチャPを獲得しました\n\n合わせて2ガチャPを獲得しましたぞ。");
    // The total is the sum of the three sources: 3 + 2 + 4 = 9.
    EXPECT_THAT(Notices::GachaPointText({.likeFriendPt = 3, .buildFriendPt = 2, .supportFriendPt = 4}),
                testing::HasSubstr("合わせて9ガチャP"));

    const std::string dummy = Notices::DummyRewardText({.dummyEntryCount = 2, .dummyRewardZeni = 150});
    EXPECT_EQ(dummy, "留守の間に2度、合戦へ代理で出陣しました\n\n150両を持ち帰りました");
    EXPECT_EQ(Notices::SpecialityText(0, 80), "特産品の年貢で米80の収入がございました");
}

}  // namespace
}  // namespace tw

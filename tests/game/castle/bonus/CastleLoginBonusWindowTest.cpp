/*
 * Fills the castle's login bonus window with made-up logins and streaks and reads back which parts
 * show, their texts and their places. Each test loads the window afresh, but within a test the
 * same window is filled again and again, so what one fill showed must be hidden by the next where
 * it no longer applies.
 */
#include <gmock/gmock.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/castle/bonus/CastleLoginBonusWindow.h"
#include "support/MasterData.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"

namespace tw {
namespace {

struct LoginBonus : testing::Test, Driving {
    LoginBonus() {
        LoadMasterData();
        Scenes::LoadText("Bonus", R"(<UIRoot name="Screen" layer="19"><CastleLoginBonusWindow/></UIRoot>)");
        Frames(2);
    }
    ~LoginBonus() override { World::Clear(); }

    static CastleLoginBonusWindow& Window() {
        return *World::Find("LoginBonusWindow")->GetComponent<CastleLoginBonusWindow>();
    }
    static void Fill(RDHTypes::LoginBonus bonus, int streak) {
        RDHPlayerLogin login;
        login.loginBonus = std::make_shared<RDHTypes::LoginBonus>(bonus);
        RDHTypes::Player player;
        player.loginStreakCount = streak;
        Window().SetData(login, player);
    }
    // The object must exist even when hidden, as the result of the search is used without a check.
    static bool Shown(const char* name) { return World::Find(name)->IsActive(); }
    static std::string Text(const char* name) { return World::Find(name)->GetComponent<Label>()->VisibleText(); }
};

TEST_F(LoginBonus, EveryTenthDayOfTheStreakIsCelebratedWithTheCount) {
    // The rule is divisibility by ten, so a streak of 0 is festive as well. The step from 0 to 11
    // also checks that a festive window turns plain again.
    const struct {
        int streak;
        bool festive;
    } cases[] = {{10, true}, {20, true}, {100, true}, {0, true}, {11, false}, {99, false}, {1, false}};
    for (const auto& [streak, festive] : cases) {
        Fill({.zeni = 100}, streak);
        EXPECT_EQ(Shown("Total"), festive) << streak;
        EXPECT_EQ(Shown("Info"), !festive) << streak;
        if (festive) {
            EXPECT_THAT(Text("Total"), testing::HasSubstr(std::to_string(streak) + "日")) << streak;
        } else {
            EXPECT_EQ(Text("Info"), "本日のログインボーナスを獲得しました！");
        }
    }
}

TEST_F(LoginBonus, OnlyGrantedRewardsShowAndTheRowsCloseUp) {
    Fill({.zeni = 0, .food = 0, .ryo = 5, .friendPoint = 0}, 3);
    EXPECT_FALSE(Shown("Zeni"));
    EXPECT_FALSE(Shown("Kome"));
    EXPECT_FALSE(Shown("FriendPoint"));
    EXPECT_FALSE(Shown("BattlePoint")) << "the layout's state is kept";
    ASSERT_TRUE(Shown("Ryo"));
    EXPECT_EQ(Text("Ryo/Back/Amount"), "5");
    EXPECT_EQ(World::Find("Ryo")->LocalPosition().y, 0) << "the only row takes the first place";

    // Ryo was shown by the first fill and must now go, since a negative amount counts as no
    // reward, just as zero does. Y grows upwards, so the lower row has the smaller y.
    Fill({.zeni = 1200, .food = 300, .ryo = -1, .friendPoint = 20}, 3);
    EXPECT_TRUE(Shown("Zeni") && Shown("Kome") && Shown("FriendPoint"));
    EXPECT_FALSE(Shown("Ryo"));
    EXPECT_EQ(Text("Zeni/Back/Amount"), "1200");
    EXPECT_LT(World::Find("FriendPoint")->LocalPosition().y, World::Find("Kome")->LocalPosition().y);
}

}  // namespace
}  // namespace tw

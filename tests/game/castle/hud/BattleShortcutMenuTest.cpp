/*
 * Checks the shortcut menu in the town against a frozen clock: its periods' states, countdowns and
 * colours, and when it opens or refuses to. A test builds periods relative to now, and Open stores
 * them in the login before it loads the menu. Advance then moves the time and Frames lets the menu
 * notice. Clock, login and world are shared with other tests, so the destructor restores them.
 */
#include <gmock/gmock.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/api/PlayerApi.h"
#include "game/castle/hud/BattleShortcutMenu.h"
#include "game/core/LocalClock.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "platform/Clock.h"
#include "support/FreshLord.h"
#include "widgets/Button.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using State = BattleShortcutMenu::State;
// The bit that the menu looks for in the login's flag; a login with flag 0 leaves the menu shut
// even for a lord who has the unlock.
constexpr int kMenuFlag = 1 << 12;
// In UTC, so Japan's clock reads 12:00 on the same day. The periods below are built from the
// Japanese time.
const DateTime kStartUtc(2030, 4, 1, 3);

/// The menu at the foot of a town, for a lord with the united siege unlocked, at a frozen moment; the login that
/// announces the periods is the test's.
struct ShortcutMenu : testing::Test, Driving {
    ShortcutMenu() {
        Clock::Freeze(kStartUtc);
        // The game's clock moves with the frames of a town, which the menu has not: it takes the frozen moment now.
        Advance(TimeSpan());
        LoadFreshLord();
        // Set after the lord is loaded, so that loading cannot overwrite it.
        UserDataManager::Instance().GetPlayerDataManager().wtbUnlock = 1;
    }
    ~ShortcutMenu() override {
        // The menu goes first, so that none is left to read the login or the clock while they are
        // being reset.
        World::Clear();
        GlobalData::GetInstance().SetPlayerLogin({});
        Clock::Release();
    }

    /// Logs in with the menu's flag and these periods of united sieges, then shows the menu.
    void Open(std::vector<RDHTypes::BattleCastleInfo> sieges, int flag = kMenuFlag) {
        RDHPlayerLogin login;
        login.flag = flag;
        login.battle_castle_info = std::move(sieges);
        // Stored before the scene is loaded, so that the menu finds its periods from its first
        // frame.
        GlobalData::GetInstance().SetPlayerLogin(login);
        Scenes::LoadText(
            "Menu", R"(<UIRoot name="Town" layer="21"><BattleShortcutMenu end="" raidMulti="" eastWest=""/></UIRoot>)");
        Frames();
    }
    static BattleShortcutMenu& Menu() { return *World::Find("BattleShortcutMenu")->GetComponent<BattleShortcutMenu>(); }
    static std::string Text(const char* name) { return World::Find(name)->GetComponent<Label>()->Text(); }
    static DateTime Now() { return Clock::JapanNow(); }
    /// Lets time pass for the game's clock too, which the menu follows.
    static void Advance(TimeSpan span) {
        Clock::Advance(span);
        // Both clocks are put on the same moment. Periods are built from Clock and the menu reads
        // LocalClock, so a gap between them would shift the expected countdowns.
        LocalClock::SetServerTime(Clock::JapanNow());
        LocalClock::ResetCheckingTimeDifference();
    }
    // The spans are offsets from the current moment, and a negative one lies in the past.
    // Period(-1 min, 10 min, 40 min) at 12:00 takes entries from 11:59, starts at 12:10 and ends
    // at 12:40.
    static RDHTypes::BattleCastleInfo Period(TimeSpan entryFromNow, TimeSpan startFromNow, TimeSpan endFromNow,
                                             std::string color = "255,128,0") {
        return {.entry_start_at = Now() + entryFromNow,
                .start_at = Now() + startFromNow,
                .end_at = Now() + endFromNow,
                .button_color = std::move(color)};
    }
};

// A colour is three numbers divided by 255, so 128 gives about 0.502, and 300 is held at 1. Too
// few parts or a part that is no number makes the whole colour white, not just that channel.
TEST(ShortcutMenuText, ColoursAndCountdowns) {
    struct ColorCase {
        const char* text;
        Color color;
    };
    for (const ColorCase& c :
         {ColorCase{"255,128,0", {1, 128 / 255.0f, 0, 1}}, ColorCase{"300,0,0", {1, 0, 0, 1}},
          ColorCase{"255,0", Color::White()}, ColorCase{"255,x,0", Color::White()}, ColorCase{"", Color::White()}}) {
        const Color color = BattleShortcutMenu::stringToColor(c.text);
        EXPECT_NEAR(color.r, c.color.r, 1e-4) << c.text;
        EXPECT_NEAR(color.g, c.color.g, 1e-4) << c.text;
        EXPECT_NEAR(color.b, c.color.b, 1e-4) << c.text;
        EXPECT_EQ(color.a, 1) << c.text;
    }
    const DateTime now(2030, 4, 1, 12);
    struct TimeCase {
        TimeSpan left;
        const char* text;
    };
    // Hours are folded into the minutes, so 1:05:03 reads 65:03, but whole days are dropped: a day
    // and two minutes reads 02:00. A moment already past reads 00:00.
    for (const TimeCase& c :
         {TimeCase{TimeSpan::FromHours(1) + TimeSpan::FromMinutes(5) + TimeSpan::FromSeconds(3), "65:03"},
          TimeCase{TimeSpan::FromSeconds(9), "00:09"}, TimeCase{-TimeSpan::FromMinutes(3), "00:00"},
          TimeCase{TimeSpan::FromDays(1) + TimeSpan::FromMinutes(2), "02:00"}}) {
        EXPECT_EQ(BattleShortcutMenu::CountdownText(now + c.left, now), c.text);
    }
}

TEST_F(ShortcutMenu, APeriodUnderWayOpensTheMenuOnceAndItsStartStillTakesEntries) {
    Open({Period(-TimeSpan::FromMinutes(1), TimeSpan::FromMinutes(10), TimeSpan::FromMinutes(40))});
    EXPECT_EQ(Menu().GetRaidMultiState(), State::Entry);
    EXPECT_TRUE(Menu().IsOpenBattleShortcutMenu()) << "opened by itself";
    EXPECT_TRUE(Menu().IsBusy());
    EXPECT_EQ(Text("ButtonRaidMulti/State"), "開催まで");
    EXPECT_EQ(Text("ButtonRaidMulti/Word"), "あと");
    // Before the start, the time counts down to the start and not to the end.
    EXPECT_EQ(Text("ButtonRaidMulti/Time"), "10:00");
    EXPECT_EQ(Text("ButtonEastWest/State"), "待機中");
    EXPECT_EQ(Text("ButtonEastWest/Time"), "--:--");
    const Button& siege = *World::Find("ButtonRaidMulti")->GetComponent<Button>();
    EXPECT_NEAR(siege.defaultColor.g, 128 / 255.0f, 1e-4);
    // The pressed colour is half of the period's own: red is 255, so 1 becomes 0.5.
    EXPECT_NEAR(siege.pressedColor.r, 0.5f, 1e-4);
    EXPECT_TRUE(siege.IsEnabled()) << "an open menu's shortcuts take touches";

    // The buttons have to come to rest first, because a tap while they move is ignored.
    Frames(40);
    EXPECT_FALSE(Menu().IsBusy());
    Menu().OnClickOpenCloseButton();
    Frames(40);
    EXPECT_FALSE(Menu().IsOpenBattleShortcutMenu());
    EXPECT_FALSE(siege.IsEnabled());

    // Now exactly 12:10, the start. The state changes only once that moment has passed, a second
    // later, and the time left is then 12:40:00 less 12:10:01, which is 29:59.
    Advance(TimeSpan::FromMinutes(10));
    Frames();
    EXPECT_EQ(Menu().GetRaidMultiState(), State::Entry) << "the start itself";
    EXPECT_FALSE(Menu().IsOpenBattleShortcutMenu()) << "the menu opens by itself only once";
    Advance(TimeSpan::FromSeconds(1));
    Frames();
    EXPECT_EQ(Menu().GetRaidMultiState(), State::Open);
    EXPECT_EQ(Text("ButtonRaidMulti/State"), "開催中");
    EXPECT_EQ(Text("ButtonRaidMulti/Word"), "残り");
    EXPECT_EQ(Text("ButtonRaidMulti/Time"), "29:59");

    // The time is now 12:40:01, one second past the end, and with no other period the siege waits
    // again.
    Advance(TimeSpan::FromMinutes(30));
    Frames();
    EXPECT_EQ(Menu().GetRaidMultiState(), State::Wait);
}

TEST_F(ShortcutMenu, WithoutTheUnlockOrTheLoginsFlagTheMenuFadesAndCannotOpen) {
    // Each pass takes away one condition and keeps the other: first the unlock is off with the
    // flag set, then the unlock is on with flag 0. Either one alone must keep the menu shut.
    for (const bool unlocked : {false, true}) {
        UserDataManager::Instance().GetPlayerDataManager().wtbUnlock = unlocked ? 1 : 0;
        Open({Period(-TimeSpan::FromMinutes(1), TimeSpan::FromMinutes(10), TimeSpan::FromMinutes(40))},
             unlocked ? 0 : kMenuFlag);
        Frames(40);
        EXPECT_FALSE(Menu().IsOpenBattleShortcutMenu()) << unlocked;
        EXPECT_LT(Menu().GetMainUIAlpha(), 0.01f) << unlocked;
        EXPECT_FALSE(World::Find("ButtonOpenClose")->IsActive()) << unlocked;
        // Calls the handler directly, since the hidden button can take no touch; the handler has
        // to refuse by itself.
        Menu().OnClickOpenCloseButton();
        Frames();
        EXPECT_FALSE(Menu().IsOpenBattleShortcutMenu()) << unlocked;
        EXPECT_EQ(Menu().GetRaidMultiState(), State::Entry) << "the states still follow the clock";
        // Removes this pass's menu, so that the lookup by name in the next pass finds the new one.
        World::Clear();
    }
}

TEST_F(ShortcutMenu, ATapWhileTheButtonsMoveDoesNothing) {
    Open({});
    EXPECT_FALSE(Menu().IsOpenBattleShortcutMenu()) << "nothing under way";
    // The menu counts as open from the tap itself, before its buttons have moved, and the arrow
    // turns at the same moment.
    Menu().OnClickOpenCloseButton();
    EXPECT_TRUE(Menu().IsOpenBattleShortcutMenu());
    EXPECT_EQ(Text("ButtonOpenClose/Arrow"), "▼");
    Frames(2);
    // Two frames in, the movement is still running. If this tap counted, the menu would close
    // again.
    Menu().OnClickOpenCloseButton();
    EXPECT_TRUE(Menu().IsOpenBattleShortcutMenu()) << "still moving";
    Frames(40);
    // An exact comparison: the movement must finish on its target, not merely come near it.
    EXPECT_EQ(World::Find("Buttons")->LocalPosition().y, 86);
}

}  // namespace
}  // namespace tw

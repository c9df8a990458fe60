/*
 * Checks the siege screen from single rows up to the whole table. Static row functions derive
 * state, countdown, logo and result picture from one siege record, the animation is stepped frame
 * by frame, and the list controller holds the shown records from one server reply to the next. The
 * manager then turns banners, refusal codes and siege details into what the screen needs. The
 * current time is handed in as `kNow` instead of being read from a clock, so results don't depend
 * on when the tests run.
 */
#include <gmock/gmock.h>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/lobby/siege/RaidMultiTableManager.h"
#include "game/master/GameMessage.h"
#include "messages/siegetable.h"
#include "support/MasterData.h"

namespace tw {
namespace {

using State = RaidMultiRow::State;
using eCorps = RaidMultiRow::eCorps;

const DateTime kNow(2030, 4, 1, 12);

// Each pair is the places of a side and how many are taken, east first, so the default leaves five
// free on both sides. By default the siege starts in 3 minutes and ends in 30.
RDHTypes::WTBListData Siege(int id, GameServer::eWTBattleStatus status, std::array<int, 2> east = {6, 1},
                            std::array<int, 2> west = {6, 1}) {
    RDHTypes::WTBListData siege;
    siege.id = id;
    siege.status = status;
    siege.entries = {{{east[0], east[1], 10}, {west[0], west[1], 4}}};
    siege.start_date = kNow + TimeSpan::FromMinutes(3);
    siege.end_date = kNow + TimeSpan::FromMinutes(30);
    return siege;
}

std::vector<int> Ids(const std::vector<RDHTypes::WTBListData>& list) {
    std::vector<int> ids;
    for (const auto& siege : list) ids.push_back(siege.id);
    return ids;
}

TEST(SiegeRow, StateFollowsEntryPlacesAndTheWholeTimeLeft) {
    using GameServer::eWTBattleStatus;
    struct Case {
        const char* what;
        RDHTypes::WTBListData siege;
        eCorps corps;
        State state;
    };
    // Only the end time changes here, so the cases built with it differ in nothing but the time
    // left.
    auto running = [](TimeSpan left) {
        RDHTypes::WTBListData siege = Siege(1, eWTBattleStatus::BATTLE);
        siege.end_date = kNow + left;
        return siege;
    };
    auto joined = Siege(1, eWTBattleStatus::BATTLE);
    joined.is_in = 1;
    // The ended and the joined siege still have free places and 30 minutes to go, so status and
    // joining are decided before the clock is looked at. The full west side has 7 taken of 5,
    // which a test for equality would miss, while the east still has room. At 61 minutes the
    // minutes part alone is 1 and would wrongly give Entry2; the total has to be compared with two
    // minutes. A negative rest counts as less than two.
    const Case cases[] = {
        {"ended", Siege(1, eWTBattleStatus::END), eCorps::e_East, State::End},
        {"joined", joined, eCorps::e_East, State::EntryDisable},
        {"west side full", Siege(1, eWTBattleStatus::BATTLE, {6, 1}, {5, 7}), eCorps::e_West, State::EntryMax},
        {"no corps has no place", Siege(1, eWTBattleStatus::BATTLE), eCorps::e_Invalid, State::EntryMax},
        {"taking entries", Siege(1, eWTBattleStatus::ENTRY), eCorps::e_East, State::EntryWait},
        {"1:59 left", running(TimeSpan::FromSeconds(119)), eCorps::e_East, State::Entry2},
        {"2:00 left", running(TimeSpan::FromMinutes(2)), eCorps::e_East, State::Entry1},
        {"an hour and a minute left", running(TimeSpan::FromMinutes(61)), eCorps::e_East, State::Entry1},
        {"past its end", running(-TimeSpan::FromMinutes(1)), eCorps::e_East, State::Entry2},
    };
    for (const Case& c : cases) EXPECT_EQ(RaidMultiRow::GetState(c.siege, c.corps, kNow), c.state) << c.what;
    // 6 places less 2 taken; the overfilled west side has no part in it.
    EXPECT_EQ(RaidMultiRow::EmptyCount(Siege(1, eWTBattleStatus::BATTLE, {6, 2}, {5, 7}), eCorps::e_East), 4);
    EXPECT_EQ(RaidMultiRow::TotalEntryCount(Siege(1, eWTBattleStatus::END)), 14);
}

TEST(SiegeRow, CountdownCountsWholeMinutes) {
    // 245 seconds are 4 minutes and 5 seconds, with the seconds padded to two digits. Hours are
    // not split off, and a start already past stays at zero instead of going negative.
    EXPECT_EQ(RaidMultiRow::CountdownText(kNow + TimeSpan::FromSeconds(245), kNow), "4:05");
    EXPECT_EQ(RaidMultiRow::CountdownText(kNow + TimeSpan::FromMinutes(61), kNow), "61:00");
    EXPECT_EQ(RaidMultiRow::CountdownText(kNow - TimeSpan::FromMinutes(5), kNow), "0:00");
}

TEST(SiegeRow, LogoAndResultFollowTheRow) {
    using GameServer::eWTBattleResult;
    EXPECT_EQ(RaidMultiRow::LogoID(State::EntryWait, 0), 7);
    EXPECT_EQ(RaidMultiRow::LogoID(State::Entry1, 1), 1);
    // The second argument picks one logo of a pair, here 2 or 3. The animation supplies it as
    // `spriteType`, which changes with each slide.
    EXPECT_EQ(RaidMultiRow::LogoID(State::Entry2, 0), 2);
    EXPECT_EQ(RaidMultiRow::LogoID(State::Entry2, 1), 3);
    EXPECT_EQ(RaidMultiRow::LogoID(State::EntryMax, 1), 4);
    EXPECT_EQ(RaidMultiRow::LogoID(State::End, 0), 5);

    RDHTypes::WTBListData ended = Siege(1, GameServer::eWTBattleStatus::END);
    ended.result = eWTBattleResult::WIN_EAST;
    // The picture depends on the viewer's side as well as on the result: the same east win gives
    // 05 to the east, 01 to the west and 00 to someone without a corps.
    auto wide = RaidMultiRow::BattleResultSprite(ended, eCorps::e_East);
    EXPECT_STREQ(wide.name, "UI_battle_result_05");
    EXPECT_FLOAT_EQ(wide.width, 168);
    EXPECT_FLOAT_EQ(wide.height, 48);
    EXPECT_STREQ(RaidMultiRow::BattleResultSprite(ended, eCorps::e_West).name, "UI_battle_result_01");
    EXPECT_STREQ(RaidMultiRow::BattleResultSprite(ended, eCorps::e_Invalid).name, "UI_battle_result_00");
    ended.result = eWTBattleResult::WIN_WEST;
    EXPECT_STREQ(RaidMultiRow::BattleResultSprite(ended, eCorps::e_West).name, "UI_battle_result_06");
    // With both corps on one side, a win of the enemy is a defeat for the east, so it gets the
    // same picture as after losing to the west.
    ended.friend_side = GameServer::eWTBFriendSide::EAST_WEST;
    ended.result = eWTBattleResult::WIN_ENEMY;
    const auto lost = RaidMultiRow::BattleResultSprite(ended, eCorps::e_East);
    EXPECT_STREQ(lost.name, "UI_battle_result_01");
    EXPECT_FLOAT_EQ(lost.width, 86.4f);
}

TEST(SiegeRow, PulsesSwellAndSlidesComeBackAsTheOtherLogo) {
    RaidMultiAnimationParam anim(1);
    float largest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        anim.Step(1.0f / 30);
        // The text swells and shrinks again within the second, so the peak has to be collected
        // along the way. Steps of a thirtieth may pass just beside it, hence the tolerance of 0.5.
        largest = std::max(largest, anim.textScaleAnimation.textScale);
    }
    EXPECT_NEAR(largest, 33.6f, 0.5f);
    EXPECT_LE(anim.textScaleAnimation.textScale, largest);
    // In 0.2 s, held 2 s, out in 0.2 s: the other logo of the pair is showing from then on.
    EXPECT_EQ(anim.spriteSlideAnimation.spriteType, 0);
    // 72 steps are 2.4 s, a full slide, which brings the total to 3.4 s. That is 1 s after the
    // change, well inside the hold of the second logo.
    for (int frame = 0; frame < 72; ++frame) anim.Step(1.0f / 30);
    EXPECT_EQ(anim.spriteSlideAnimation.spriteType, 1);
    EXPECT_FLOAT_EQ(anim.CalcSpriteLocalPosition(4).x, 0);
    EXPECT_FLOAT_EQ(anim.CalcSpriteScale(0, {1, 1, 3}).x, 179.2f);
    // The z passed in comes back unchanged, while x goes from 1 to the width of the logo.
    EXPECT_FLOAT_EQ(anim.CalcSpriteScale(0, {1, 1, 3}).z, 3);
}

class SiegeList : public testing::Test {
protected:
    ~SiegeList() override { World::Clear(); }
    // The fixture keeps only a reference. As gtest builds a new fixture for each test, each starts
    // with a list of its own.
    RaidMultiTableListController& list = *SceneObject::Create("List")->AddComponent<RaidMultiTableListController>();
};

TEST_F(SiegeList, RebuildPutsEndedLastAndPollingUpdatesInPlace) {
    using GameServer::eWTBattleStatus;
    using testing::ElementsAre;
    list.Setup();
    std::vector reply{Siege(1, eWTBattleStatus::END), Siege(2, eWTBattleStatus::WAIT), Siege(3, eWTBattleStatus::END),
                      Siege(4, eWTBattleStatus::NONE)};
    // The list is still empty, so this call fills it even though the flag is false. Sieges 2 and 4
    // come first and the ended 1 and 3 last, each group in the order of the reply.
    list.UpdateList(&reply, false);
    EXPECT_THAT(Ids(list.Shown()), ElementsAre(2, 4, 1, 3));
    EXPECT_TRUE(list.CompareList(&reply));

    // A poll: a new siege is not shown, a vanished one stays, a known one takes its new counts.
    std::vector poll{Siege(5, eWTBattleStatus::ENTRY), Siege(2, eWTBattleStatus::WAIT, {6, 5})};
    list.UpdateList(&poll, false);
    EXPECT_THAT(Ids(list.Shown()), ElementsAre(2, 4, 1, 3));
    EXPECT_EQ(list.Shown()[0].entries[0][1], 5);
    // The sets of ids differ after the poll, which is how a caller can tell that a rebuild is due;
    // a null reply doesn't match either.
    EXPECT_FALSE(list.CompareList(&poll));
    EXPECT_FALSE(list.CompareList(nullptr));

    // With true the list is built anew from the reply: 5 comes in, and 1, 3 and 4 go.
    list.UpdateList(&poll, true);
    EXPECT_THAT(Ids(list.Shown()), ElementsAre(5, 2));
    EXPECT_FALSE(list.IsEntry());
    // `poll[1]` is siege 2, already shown, so the flag reaches the list through an update in
    // place.
    poll[1].re_entry = 1;
    list.UpdateList(&poll, false);
    EXPECT_TRUE(list.IsEntry());
}

TEST(SiegeTable, BannersAreTheCurrentNumberedOnesInOrder) {
    auto banner = [](std::string name, int kind, TimeSpan from = -TimeSpan::FromDays(1)) {
        return RDHTypes::TownBanner{.name = std::move(name),
                                    .kind = kind,
                                    .value = "https://example.org/page",
                                    .start_at = kNow + from,
                                    .end_at = kNow + TimeSpan::FromDays(1)};
    };
    // The number is the second part of the name, so "nonumber" and "3_x_town" drop out. Banner 9
    // starts only in an hour and drops out too, leaving 1, 2 and 3.
    const std::vector banners{banner("3_3_town", 1), banner("nonumber", 1),
                              banner("3_1_town", 2), banner("3_x_town", 1),
                              banner("3_2_town", 4), banner("3_9_town", 3, TimeSpan::FromHours(1))};
    const auto list = RaidMultiTableManager::BuildBannerInfoList(banners, kNow);
    ASSERT_EQ(list.size(), 3u);
    using Type = RaidMultiTableManager::BannerInfoType;
    EXPECT_EQ(list[0].number, 1);
    EXPECT_EQ(list[0].type, Type::eWebView);
    EXPECT_EQ(list[0].url, "https://example.org/page");
    EXPECT_EQ(list[1].number, 2);
    EXPECT_EQ(list[1].type, Type::eNone);
    EXPECT_EQ(list[2].type, Type::eGacha);
    // Each banner was given the same address, so an empty one here means that the gacha type
    // discards it.
    EXPECT_TRUE(list[2].url.empty());
}

TEST(SiegeTable, RefusalsAndRules) {
    // The messages come from the master data, which has to be loaded before the first lookup.
    LoadMasterData();
    EXPECT_EQ(RaidMultiTableManager::GetRaidMultiEntryErrorMessage(302),
              GameMessage::Get(Msg::RaidMultiEntryErrorMessage3));
    EXPECT_EQ(RaidMultiTableManager::GetRaidMultiEntryErrorMessage(304),
              GameMessage::Get(Msg::RaidMultiEntryErrorMessage5));
    // A code without a message of its own falls back to a general text, with the code put in place
    // of `{0}`.
    const std::string other = RaidMultiTableManager::GetRaidMultiEntryErrorMessage(308);
    EXPECT_NE(other.find("308"), std::string::npos);
    EXPECT_EQ(other.find("{0}"), std::string::npos);

    RDHTypes::WTBListData siege = Siege(7, GameServer::eWTBattleStatus::ENTRY);
    siege.special_busho_type = 2;
    RDHWtbInfo info;
    info.map_id = 6;
    info.name = "小田原城攻め";
    info.lv = {10, 20};
    info.entries = {{{6, 2, 0}, {4, 1, 0}}};
    info.unit_max = {1, 0};
    const auto regulation = RaidMultiTableManager::CreateRegulation(siege, info, kNow);
    EXPECT_EQ(regulation->id, 7);
    EXPECT_EQ(regulation->battle_id, 7);
    EXPECT_EQ(regulation->rb_id, 7);
    EXPECT_EQ(regulation->special_busho_type, 2);
    EXPECT_EQ(regulation->map_id, 6);
    EXPECT_EQ(regulation->lv_max, 20);
    EXPECT_EQ(regulation->east_entries_max, 6);
    EXPECT_EQ(regulation->west_entries, 1);
    EXPECT_EQ(regulation->east_unit_max, 1);
    EXPECT_EQ(regulation->east_entries_min, 1);
    // `Siege` sets the start 3 minutes after `kNow`, so the regulation takes the time handed in
    // and not the siege's own start.
    EXPECT_EQ(regulation->start_date, kNow);
}

}  // namespace
}  // namespace tw

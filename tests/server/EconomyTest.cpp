#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <regex>

#include "game/api/DebugApi.h"
#include "game/api/GachaApi.h"
#include "game/api/MissionApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/PresentApi.h"
#include "game/api/ShopApi.h"
#include "game/api/TownApi.h"
#include "game/master/MissionParam.h"
#include "game/master/TownRecord.h"
#include "platform/Clock.h"
#include "platform/Crypto.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "server/BattleTotals.h"
#include "server/ServerProcess.h"
#include "support/MasterData.h"

namespace tw {
namespace {

namespace Player = GameServer::Player;

class ServerNewPlayer : public testing::Test {
protected:
    ServerNewPlayer() { server.SignUpNewLord("浅井長政"); }

    ServerProcess server;
};

TEST_F(ServerNewPlayer, TooFewGemsForADrawCostNothing) {
    const RDHPlayerGet_All before = server.Send(Player::Get_All);
    const RDHGachaGet_List list = server.Send(GameServer::Gacha::Get_List);
    ASSERT_FALSE(list.gachas.empty());
    const auto expensive =
        std::ranges::find_if(list.gachas, [&](const auto& gacha) { return gacha->ryo > before.player.Ryo(); });
    ASSERT_NE(expensive, list.gachas.end());
    EXPECT_EQ(server.Send(GameServer::Gacha::Play, {.id = (*expensive)->id, .cnt = 1}).resultCode,
              GameServer::eResult::RYO_SHORTAGE);

    const RDHPlayerGet_All after = server.Send(Player::Get_All);
    EXPECT_EQ(after.player.Ryo(), before.player.Ryo());
    EXPECT_EQ(after.commanders.size(), before.commanders.size());
}

TEST_F(ServerNewPlayer, ADrawGivesRealCardsForItsPrice) {
    const RDHPlayerGet_All before = server.Send(Player::Get_All);
    const RDHGachaGet_List list = server.Send(GameServer::Gacha::Get_List);
    const auto cheap = std::ranges::find_if(
        list.gachas, [&](const auto& gacha) { return gacha->ryo > 0 && gacha->ryo <= before.player.Ryo(); });
    ASSERT_NE(cheap, list.gachas.end());
    const RDHGachaPlay drawn = server.Send(GameServer::Gacha::Play, {.id = (*cheap)->id, .cnt = 1});
    ASSERT_EQ(drawn.resultCode, GameServer::eResult::SUCCESS);
    EXPECT_EQ(drawn.Ryo(), before.player.Ryo() - (*cheap)->ryo);
    ASSERT_EQ(drawn.commanders.size(), static_cast<size_t>((*cheap)->draw_count));
    const RDHPlayerGet_All after = server.Send(Player::Get_All);
    EXPECT_EQ(after.commanders.size(), before.commanders.size() + drawn.commanders.size());
    EXPECT_EQ(after.commanders.back().manageId, drawn.commanders.back().manageId);

    const RDHGachaGet_Commander_List rates = server.Send(GameServer::Gacha::Get_Commander_List, {.id = (*cheap)->id});
    float total = 0;
    for (const RDHTypes::GachaCommander& card : rates.commanders) total += card.rate;
    EXPECT_NEAR(total, 100, 0.1);
}

TEST_F(ServerNewPlayer, APresentIsTakenOnceAndManyAreTakenEachOnItsOwn) {
    using GameServer::eResult;
    const NewPresentsReply code = server.Send(GameServer::Promotion::Enter_Code, {.code = "tarnwick"});
    ASSERT_EQ(code.resultCode, eResult::SUCCESS);
    ASSERT_EQ(code.players_present_box_entries.size(), 1U);
    EXPECT_EQ(server.Send(GameServer::Promotion::Enter_Code, {.code = "TARNWICK"}).resultCode,
              eResult::PROMOTION_CODE_ALREADY_USED);

    // A new player also finds a welcome present.
    const RDHPresent_BoxGet_List box = server.Send(GameServer::Present_Box::Get_List, {.limit = 50});
    ASSERT_EQ(box.entries.size(), 2U);
    const RDHTypes::PresentBox& gift = *code.players_present_box_entries[0];
    const RDHPlayerGet_All before = server.Send(Player::Get_All);
    const RDHPresent_BoxTake taken = server.Send(GameServer::Present_Box::Take, {.id = gift.id});
    ASSERT_EQ(taken.resultCode, eResult::SUCCESS);
    EXPECT_EQ(taken.Ryo(), before.player.Ryo() + gift.amount);
    // Sent again at once, as after a lost answer, the take is answered as the first was; after anything else, the
    // present is gone.
    EXPECT_EQ(server.Send(GameServer::Present_Box::Take, {.id = gift.id}).Ryo(), taken.Ryo());
    EXPECT_EQ(server.Send(Player::Get_All).player.Ryo(), taken.Ryo());
    EXPECT_EQ(server.Send(GameServer::Present_Box::Take, {.id = gift.id}).resultCode,
              eResult::PRESENT_BOX_ENTRY_NOT_FOUND);

    const int welcome = box.entries[0]->id == gift.id ? box.entries[1]->id : box.entries[0]->id;
    const RDHPresent_BoxTake_Many many =
        server.Send(GameServer::Present_Box::Take_Many, {.ids = {gift.id, welcome, 777}});
    ASSERT_EQ(many.resultCode, eResult::SUCCESS);
    EXPECT_FALSE(many.WasTaken(gift.id));
    EXPECT_TRUE(many.WasTaken(welcome));
    EXPECT_EQ(many.results.at("777"), eResult::PRESENT_BOX_ENTRY_NOT_FOUND);
    EXPECT_TRUE(server.Send(GameServer::Present_Box::Get_List, {.limit = 50}).entries.empty());
}

// A lord who logs in after a present's limit has passed finds it neither in the box that the game start hands over
// nor in its count: the box offered it with its take button and counted it on the town's badge, and every take was
// refused.
TEST(ServerPresents, TheGameStartLeavesOutWhatIsPastItsLimitAsTheListDoes) {
    ServerProcess server;
    ASSERT_EQ(server.LogInStocked().resultCode, GameServer::eResult::SUCCESS);
    const auto titles = [](const std::vector<std::shared_ptr<RDHTypes::PresentBox>>& entries) {
        std::vector<std::string> names;
        for (const auto& entry : entries) names.push_back(entry->title);
        return names;
    };
    // The apology of a maintenance holds gems that must be taken within two minutes.
    const RDHPlayerGet_All fresh = server.Send(Player::Get_All);
    ASSERT_THAT(titles(fresh.presents), testing::Contains("早い者勝ちの宝玉"));

    server.Test("clock", R"({"offsetSeconds": 300})");
    const RDHPlayerGet_All later = server.Send(Player::Get_All);
    EXPECT_THAT(titles(later.presents), testing::Not(testing::Contains("早い者勝ちの宝玉")));
    EXPECT_EQ(later.presents.size(), fresh.presents.size() - 1);
    EXPECT_EQ(later.present_cnt, static_cast<int>(later.presents.size()));
    EXPECT_EQ(later.treasures.size(), fresh.treasures.size());
    const RDHPresent_BoxGet_List box = server.Send(GameServer::Present_Box::Get_List, {.limit = 50});
    EXPECT_EQ(titles(box.entries), titles(later.presents));
}

// A box that has filled up is read a page at a time: the game start brings as many of each sort as one take of many
// may take, oldest first, with how many there are, and the box's list its page of what it is asked for.
TEST(ServerPresents, AFullBoxIsToldAPageAtATime) {
    constexpr int kPage = 100;
    ServerProcess server;
    ASSERT_EQ(server.LogInStocked().resultCode, GameServer::eResult::SUCCESS);
    const RDHPlayerGet_All before = server.Send(Player::Get_All);
    const int presents = before.present_cnt + 130, treasures = before.treasure_cnt + 150;
    server.Test("box", fmt::format(R"({{"playerId": {}, "presents": 130, "treasures": 150}})", before.player.id));

    const RDHPlayerGet_All all = server.Send(Player::Get_All);
    EXPECT_EQ(all.presents.size(), static_cast<size_t>(kPage));
    EXPECT_EQ(all.present_cnt, presents);
    EXPECT_EQ(all.treasures.size(), static_cast<size_t>(kPage));
    EXPECT_EQ(all.treasure_cnt, treasures);
    EXPECT_EQ(all.presents.front()->id, before.presents.front()->id) << "the oldest first";
    const struct {
        int limit, offset;
        size_t entries;
    } kPages[] = {{0, 0, 50}, {1000, 0, kPage}, {kPage, kPage, static_cast<size_t>(presents - kPage)}};
    for (const auto& page : kPages) {
        const RDHPresent_BoxGet_List box =
            server.Send(GameServer::Present_Box::Get_List, {.limit = page.limit, .offset = page.offset});
        EXPECT_EQ(box.entries.size(), page.entries) << page.limit << " from " << page.offset;
        EXPECT_EQ(box.entryCount, presents);
        EXPECT_EQ(box.treasures.size(), static_cast<size_t>(kPage));
        EXPECT_EQ(box.treasureCount, treasures);
    }
    // All that one page offers can be taken at once.
    std::vector<int> ids;
    for (const auto& entry : all.presents) ids.push_back(entry->id);
    EXPECT_EQ(server.Send(GameServer::Present_Box::Take_Many, {.ids = ids}).resultCode, GameServer::eResult::SUCCESS);
}

// What a box holds of each sort and kind is counted as the box changes: a take lowers the counts of its own sort and
// kind, and a store written before the counts were kept counts the box it already holds.
TEST(ServerPresents, TheBoxsCountsFollowItsTakesAndKindsAndAnOlderStoresBox) {
    using GameServer::ePresentKind;
    ServerProcess server;
    ASSERT_EQ(server.LogInStocked().resultCode, GameServer::eResult::SUCCESS);
    const int playerId = server.Send(Player::Get_All).player.id;
    server.Test("box", fmt::format(R"({{"playerId": {}, "presents": 30, "treasures": 40}})", playerId));
    // The whole box fits on one page of each sort, so its entries show what each count must be.
    const auto expectCounts = [&](const char* when) {
        SCOPED_TRACE(when);
        const RDHPresent_BoxGet_List all = server.Send(GameServer::Present_Box::Get_List, {.limit = 100});
        ASSERT_LT(all.entryCount, 100);
        ASSERT_LT(all.treasureCount, 100);
        EXPECT_EQ(all.entryCount, std::ssize(all.entries));
        EXPECT_EQ(all.treasureCount, std::ssize(all.treasures));
        const auto ofKind = [](const auto& entries, ePresentKind kind) {
            return static_cast<int>(std::ranges::count(entries, kind, [](const auto& entry) { return entry->kind; }));
        };
        for (const ePresentKind kind : {ePresentKind::ZENI, ePresentKind::FOOD, ePresentKind::RYO}) {
            const RDHPresent_BoxGet_List box =
                server.Send(GameServer::Present_Box::Get_List, {.kind = static_cast<int>(kind), .limit = 100});
            EXPECT_EQ(box.entryCount, ofKind(all.entries, kind)) << static_cast<int>(kind);
            EXPECT_EQ(box.treasureCount, ofKind(all.treasures, kind)) << static_cast<int>(kind);
        }
    };
    expectCounts("filled");

    const RDHPlayerGet_All before = server.Send(Player::Get_All);
    std::vector<int> ids;
    for (size_t i = 0; i < 5; ++i) ids.push_back(before.presents.at(i)->id);
    for (size_t i = 0; i < 10; ++i) ids.push_back(before.treasures.at(i)->id);
    ASSERT_EQ(server.Send(GameServer::Present_Box::Take_Many, {.ids = ids}).resultCode, GameServer::eResult::SUCCESS);
    const RDHPlayerGet_All after = server.Send(Player::Get_All);
    EXPECT_EQ(after.present_cnt, before.present_cnt - 5);
    EXPECT_EQ(after.treasure_cnt, before.treasure_cnt - 10);
    expectCounts("taken");

    // The store as it was before it kept the counts: that step undone, and the store's version set back to the one
    // before it. The steps after it make only what a store lacks, so they are made again as they are.
    constexpr int kVersionBeforeTheCounts = 7;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((server.DataFolder() + "/server.sqlite").c_str(), &db), SQLITE_OK);
    const char* undo =
        "DROP TRIGGER box_counts_added; DROP TRIGGER box_counts_removed; DROP TRIGGER box_counts_changed_from;"
        " DROP TRIGGER box_counts_changed_to; DROP TABLE box_counts;";
    EXPECT_EQ(sqlite3_exec(db, undo, nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string back = fmt::format("PRAGMA user_version = {}", kVersionBeforeTheCounts);
    EXPECT_EQ(sqlite3_exec(db, back.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    server.Restart();
    const RDHPlayerGet_All reopened = server.Send(Player::Get_All);
    EXPECT_EQ(reopened.present_cnt, after.present_cnt);
    EXPECT_EQ(reopened.treasure_cnt, after.treasure_cnt);
    expectCounts("reopened");
}

// The news tells when the exchanges' limited goods change, as the catalogue changes them.
TEST_F(ServerNewPlayer, TheNewsTellsWhenTheExchangesLimitedGoodsChange) {
    const httplib::Result page = server.Client().Get("/pages/newsapp/");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("毎週月曜の朝四時"), std::string::npos);
    // Each sale of a limited shop lasts a week from an anchor on a Monday at four.
    const std::string catalogue = Files::Read(Paths::Content() + "/server/exchanges.json").value_or("");
    const std::regex sale(R"re("anchor": "(\d+)/(\d+)/(\d+) (\d+):00:00", "days": (\d+))re");
    int sales = 0;
    for (auto match = std::sregex_iterator(catalogue.begin(), catalogue.end(), sale); match != std::sregex_iterator();
         ++match, ++sales) {
        const std::chrono::year_month_day day{std::chrono::year(std::stoi((*match)[3])),
                                              std::chrono::month(std::stoi((*match)[1])),
                                              std::chrono::day(std::stoi((*match)[2]))};
        EXPECT_EQ(std::chrono::weekday(std::chrono::sys_days(day)), std::chrono::Monday) << match->str();
        EXPECT_EQ((*match)[4], "04") << match->str();
        EXPECT_EQ((*match)[5], "7") << match->str();
    }
    EXPECT_GT(sales, 0);
}

// The news names the day's login gifts as the login bonus window captions them.
TEST_F(ServerNewPlayer, TheNewsNamesTheLoginGiftsAsTheBonusWindowDoes) {
    const httplib::Result page = server.Client().Get("/pages/newsapp/");
    ASSERT_TRUE(page);
    const size_t start = page->body.find("毎朝四時");
    ASSERT_NE(start, std::string::npos);
    const std::string paragraph = page->body.substr(start, page->body.find("</p>", start) - start);
    const std::string window = Files::Read(Paths::Content() + "/resources/Scenes/pieces/CastleBonus.xml").value_or("");
    for (const char* row : {"Zeni", "Kome", "FriendPoint"}) {
        std::smatch caption;
        const std::regex rowCaption(fmt::format(R"re(<LoginBonusRow name="{}"[^>]* caption="([^"]+)")re", row));
        ASSERT_TRUE(std::regex_search(window, caption, rowCaption)) << row;
        EXPECT_NE(paragraph.find(caption[1].str()), std::string::npos)
            << caption[1] << " is missing from: " << paragraph;
    }
}

TEST_F(ServerNewPlayer, TheCodeThatTheNewsGivesFitsTheEntryAndBringsGemsAndATicket) {
    httplib::Client client = server.Client();
    const httplib::Result page = client.Get("/pages/newsapp/");
    ASSERT_TRUE(page);
    // The news names the code in brackets after the name that the other menu gives its entry.
    const std::string& text = page->body;
    const std::string entryName = "「合言葉」に";
    const size_t entry = text.find(entryName);
    ASSERT_NE(entry, std::string::npos) << "the news does not name the other menu's entry as the menu does";
    const std::string open = "「";
    const size_t start = text.find(open, entry + entryName.size()) + open.size();
    const std::string code = text.substr(start, text.find("」", start) - start);
    EXPECT_EQ(code.size(), 16U) << code << ": the entry takes sixteen characters, no fewer";
    const NewPresentsReply reply = server.Send(GameServer::Promotion::Enter_Code, {.code = code});
    ASSERT_EQ(reply.resultCode, GameServer::eResult::SUCCESS) << code;
    ASSERT_EQ(reply.players_present_box_entries.size(), 2U);
    EXPECT_EQ(reply.players_present_box_entries[0]->kind, GameServer::ePresentKind::RYO);
    EXPECT_EQ(reply.players_present_box_entries[1]->kind, GameServer::ePresentKind::ITEM);
}

TEST_F(ServerNewPlayer, ATakeOfManySentAgainAfterItsReplyWasLostIsAnsweredAsBeforeAndPaysOnce) {
    const RDHPresent_BoxGet_List box = server.Send(GameServer::Present_Box::Get_List, {.limit = 50});
    ASSERT_FALSE(box.entries.empty());
    const RDHPlayerGet_All before = server.Send(Player::Get_All);
    IdListBody all;
    for (const auto& entry : box.entries) all.ids.push_back(entry->id);
    const RDHPresent_BoxTake_Many first = server.Send(GameServer::Present_Box::Take_Many, all);
    ASSERT_EQ(first.resultCode, GameServer::eResult::SUCCESS);
    ASSERT_TRUE(first.WasTaken(all.ids[0]));

    // The device never heard the reply and sends the same take again: it hears the same, and nothing is paid twice.
    const RDHPresent_BoxTake_Many again = server.Send(GameServer::Present_Box::Take_Many, all);
    ASSERT_EQ(again.resultCode, GameServer::eResult::SUCCESS);
    EXPECT_EQ(again.results, first.results);
    EXPECT_EQ(again.Ryo(), first.Ryo());
    const RDHPlayerGet_All after = server.Send(Player::Get_All);
    EXPECT_EQ(after.player.Ryo(), first.Ryo());
    EXPECT_GT(after.player.Ryo(), before.player.Ryo());

    // Another take of gone entries finds them gone.
    const RDHPresent_BoxTake_Many other = server.Send(GameServer::Present_Box::Take_Many, {.ids = {all.ids[0], 999}});
    EXPECT_FALSE(other.WasTaken(all.ids[0]));
}

TEST_F(ServerNewPlayer, MissionsKeepTheirStatesAndTheTries) {
    using GameServer::eResult;
    namespace Mission = GameServer::Mission;
    EXPECT_EQ(server.Send(Mission::Getreward, {.missionId = 12}).resultCode, eResult::MISSION_NOT_CLEARED);
    const LevelReply cleared = server.Send(Mission::Clear, {.missionId = 12});
    ASSERT_EQ(cleared.resultCode, eResult::SUCCESS);
    EXPECT_GT(cleared.exp, 0);
    // The same clear sent again at once is the one that was lost on the way: it is answered as the first.
    EXPECT_EQ(server.Send(Mission::Clear, {.missionId = 12}).exp, cleared.exp);
    EXPECT_EQ(server.Send(Mission::Getlist, {.limit = 0}).missions.size(), 1U);
    EXPECT_EQ(server.Send(Mission::Clear, {.missionId = 12}).resultCode, eResult::MISSION_ALREADY_CLEARED);
    // Mission 12 promises 200 coins and 200 rice, and opens nothing.
    const RDHMissionGetreward paid = server.Send(Mission::Getreward, {.missionId = 12});
    ASSERT_EQ(paid.resultCode, eResult::SUCCESS);
    EXPECT_EQ(paid.gainedZeni, 200);
    EXPECT_EQ(paid.gainedKome, 200);
    EXPECT_EQ(paid.buildingId, -1);
    EXPECT_EQ(server.Send(Mission::Getreward, {.missionId = 12}).gainedZeni, 200) << "sent again after a lost answer";
    EXPECT_EQ(server.Send(Mission::Clear, {.missionId = 12}).resultCode, eResult::MISSION_ALREADY_CLEARED);
    EXPECT_EQ(server.Send(Mission::Getreward, {.missionId = 12}).resultCode, eResult::MISSION_REWARD_ALREADY_COLLECTED);
    EXPECT_EQ(server.Send(Mission::Clear, {.missionId = 777}).resultCode, eResult::MISSION_NOT_EXIST);
    // Mission 46 promises a sword for field battles that felled enemies, mission 45 a commander for the battle of
    // Okehazama won, after mission 44's bandits.
    constexpr int kBandits = 1, kOkehazama = 3;
    WriteBattlesFought(server, server.Send(Player::Get_All).player.id, {.count = 3, .win = 1, .kill = 30},
                       {kBandits, kOkehazama});
    for (const int id : {45, 46})
        ASSERT_EQ(server.Send(Mission::Clear, {.missionId = id}).resultCode, eResult::SUCCESS);
    const RDHMissionGetreward sword = server.Send(Mission::Getreward, {.missionId = 46});
    ASSERT_EQ(sword.gear.size(), 1U);
    EXPECT_EQ(sword.gear[0].gearId, 1001001);
    const RDHMissionGetreward commander = server.Send(Mission::Getreward, {.missionId = 45});
    EXPECT_EQ(commander.cardId, 10000);
    EXPECT_EQ(commander.commander.size(), 1U);
    const RDHMissionGetlist list = server.Send(Mission::Getlist, {.limit = 0});
    ASSERT_EQ(list.missions.size(), 3U);
    EXPECT_EQ(list.missions[0].reward, 1);

    // Only a limited mission has tries: mission 900002 has three.
    EXPECT_EQ(
        server.Send(Mission::Decrease_Challenge_Num, {.missionId = 12, .endAt = "2026-12-28 10:00:00"}).resultCode,
        eResult::MISSION_NOT_EXIST);
    // Each try ends at its own time; the device sends an end again at its next login when it did not hear the
    // answer, and the repeat takes nothing. An end from before today took a try of a day whose tries are gone.
    const DateTime today = Clock::JapanNow();
    const auto endOf = [&](int minutes) {
        return ChallengeEndBody{.missionId = 900002,
                                .endAt = (today + TimeSpan::FromMinutes(minutes)).ToString("yyyy-MM-dd HH:mm:ss")};
    };
    EXPECT_EQ(server.Send(Mission::Decrease_Challenge_Num, endOf(0)).challengeNum, 2);
    EXPECT_EQ(server.Send(Mission::Decrease_Challenge_Num, endOf(0)).challengeNum, 2) << "the same end again";
    const ChallengeEndBody yesterday{.missionId = 900002, .endAt = today.AddDays(-2).ToString("yyyy-MM-dd HH:mm:ss")};
    EXPECT_EQ(server.Send(Mission::Decrease_Challenge_Num, yesterday).challengeNum, 2);
    int left = 2;
    for (int minutes = 1; left > 0; ++minutes) {
        left = server.Send(Mission::Decrease_Challenge_Num, endOf(minutes)).challengeNum;
    }
    EXPECT_EQ(server.Send(Mission::Decrease_Challenge_Num, endOf(100)).resultCode, eResult::CHALLENG_NUM_SHORTAGE);
    EXPECT_EQ(server.Send(Mission::Decrease_Challenge_Num, endOf(1)).resultCode, eResult::SUCCESS)
        << "a repeat of a counted end is heard, even with no tries left";
    const RDHMissionGet_Challenge_List tries = server.Send(Mission::Get_Challenge_List);
    ASSERT_EQ(tries.list.size(), 1U);
    EXPECT_EQ(tries.list[0].challengeNum, 0);
}

// Every mission of the game's table: its clear is taken once, or refused when the lord's records contradict it, and
// brings all its experience; its reward is paid once and only after the clear; asking again pays nothing.
TEST_F(ServerNewPlayer, EveryMissionOfTheTablePaysItsRewardOnce) {
    using GameServer::eResult;
    namespace Mission = GameServer::Mission;
    LoadMasterData();
    int paid = 0;
    for (const int id : MissionParam::GetKeys()) {
        SCOPED_TRACE(fmt::format("mission {}", id));
        const LevelReply clear = server.Send(Mission::Clear, {.missionId = id});
        const eResult cleared = clear.resultCode;
        if (cleared == eResult::MISSION_NOT_CLEARED) {
            EXPECT_EQ(server.Send(Mission::Getreward, {.missionId = id}).resultCode, eResult::MISSION_NOT_CLEARED);
            continue;
        }
        ASSERT_EQ(cleared, eResult::SUCCESS);
        // Sent again at once, the clear is answered as the first was, and brings nothing more.
        EXPECT_EQ(server.Send(Mission::Clear, {.missionId = id}).exp, clear.exp);
        const RDHMissionGetreward reward = server.Send(Mission::Getreward, {.missionId = id});
        ASSERT_EQ(reward.resultCode, eResult::SUCCESS);
        ++paid;
        const RDHPlayerGet_All once = server.Send(Player::Get_All);
        // The device hears of the lord's experience and level from the clear alone.
        EXPECT_EQ(once.player.exp, clear.exp);
        EXPECT_EQ(once.player.level, clear.lv);
        // A reward whose answer was lost is asked again, though the device asked the lord's holdings in between: it
        // is answered as the first, and pays nothing more. Asked after another of the missions' requests, it is
        // refused as collected.
        const RDHMissionGetreward again = server.Send(Mission::Getreward, {.missionId = id});
        EXPECT_EQ(again.resultCode, eResult::SUCCESS);
        EXPECT_EQ(JsonMapper::ToJson(again.commander), JsonMapper::ToJson(reward.commander));
        EXPECT_EQ(again.gainedZeni, reward.gainedZeni);
        EXPECT_EQ(server.Send(Mission::Clear, {.missionId = id}).resultCode, eResult::MISSION_ALREADY_CLEARED);
        EXPECT_EQ(server.Send(Mission::Getreward, {.missionId = id}).resultCode,
                  eResult::MISSION_REWARD_ALREADY_COLLECTED);
        const RDHPlayerGet_All after = server.Send(Player::Get_All);
        EXPECT_EQ(after.player.Ryo(), once.player.Ryo());
        EXPECT_EQ(after.player.zeni, once.player.zeni);
        EXPECT_EQ(after.player.food, once.player.food);
        EXPECT_EQ(after.player.exp, once.player.exp);
        EXPECT_EQ(after.player.battlePoint, once.player.battlePoint);
        EXPECT_EQ(after.commanders.size(), once.commanders.size());
    }
    EXPECT_LT(paid, static_cast<int>(MissionParam::GetKeys().size()) / 2)
        << "a new lord's records bear out only a few missions";
}

// A claim that the player's own records contradict is refused and pays nothing; one that they bear out is taken.
TEST_F(ServerNewPlayer, AMissionIsClearedOnlyWhenThePlayersRecordsBearItOut) {
    using GameServer::eResult;
    namespace Mission = GameServer::Mission;
    const RDHPlayerGet_All before = server.Send(Player::Get_All);
    // 28 wants an ally, 31 a battle joined, 38 a hundred units defeated: a new lord has none of them.
    for (const int id : {28, 31, 38}) {
        EXPECT_EQ(server.Send(Mission::Clear, {.missionId = id}).resultCode, eResult::MISSION_NOT_CLEARED) << id;
        EXPECT_EQ(server.Send(Mission::Getreward, {.missionId = id}).resultCode, eResult::MISSION_NOT_CLEARED) << id;
    }
    // 23 wants ten commanders held: refused until the lord holds them.
    ASSERT_LT(before.commanders.size(), 10U);
    EXPECT_EQ(server.Send(Mission::Clear, {.missionId = 23}).resultCode, eResult::MISSION_NOT_CLEARED);
    EXPECT_EQ(server.Send(Player::Get_All).player.exp, before.player.exp);
    EXPECT_TRUE(server.Send(Mission::Getlist, {.limit = 0}).missions.empty());
    const std::vector<int> more(10 - before.commanders.size(), 1000);
    ASSERT_EQ(
        server.Send(GameServer::Debug::Add_Commanders, {.playerId = before.player.id, .cardIds = more}).resultCode,
        eResult::SUCCESS);
    EXPECT_EQ(server.Send(Mission::Clear, {.missionId = 23}).resultCode, eResult::SUCCESS);
    // 1 wants lord level 1, which every lord has.
    EXPECT_EQ(server.Send(Mission::Clear, {.missionId = 1}).resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(Mission::Getreward, {.missionId = 1}).gainedZeni, 500);
}

TEST_F(ServerNewPlayer, TheStoreListsItsPacks) {
    const RDHShopGet_List packs = server.Send(GameServer::Shop::Get_List);
    ASSERT_EQ(packs.resultCode, GameServer::eResult::SUCCESS);
    ASSERT_FALSE(packs.shopItems.empty());
    ASSERT_EQ(server.Send(GameServer::Shop::Prepare_Purchase, {.productId = packs.shopItems[0].productId}).resultCode,
              GameServer::eResult::SUCCESS);
    EXPECT_THAT(server.Send(GameServer::Shop::Get_Payload).payload, testing::HasSubstr(packs.shopItems[0].productId));
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

TEST_F(ServerNewPlayer, APurchaseIsCreditedOnceFromItsPayload) {
    const RDHShopGet_List packs = server.Send(GameServer::Shop::Get_List);
    ASSERT_EQ(server.Send(GameServer::Shop::Prepare_Purchase, {.productId = packs.shopItems[0].productId}).resultCode,
              GameServer::eResult::SUCCESS);
    const std::string payload = server.Send(GameServer::Shop::Get_Payload).payload;
    const int before = server.Send(Player::Get_All).player.Ryo();

    const httplib::Result credited = server.Client().Post("/store/purchase", payload, "application/json");
    ASSERT_TRUE(credited);
    EXPECT_THAT(credited->body, testing::HasSubstr("\"resultCode\":0"));
    const httplib::Result again = server.Client().Post("/store/purchase", payload, "application/json");
    EXPECT_THAT(again->body, testing::HasSubstr("\"resultCode\":108"));
    EXPECT_EQ(server.Send(Player::Get_All).player.Ryo(), before + packs.shopItems[0].quantity);
}

// A lord of the first level holds town 1; the town bought first is town 4 whatever the level gives, and it is saved,
// selected and sent again at the next login under that code. Codes that the lord does not hold are refused.
TEST_F(ServerNewPlayer, ABoughtTownIsTownFourWhateverTheLevelGives) {
    using GameServer::eResult;
    const std::string grid = TownRecord::InitialTown().Encode();
    const auto save = [&](int townCd, int selectedTownCd) {
        return server
            .Send(GameServer::Town::Save,
                  {.name = "新町", .gridData = grid, .townCd = townCd, .selectedTownCd = selectedTownCd})
            .resultCode;
    };
    EXPECT_EQ(save(4, 1), eResult::TOWN_CD_OUT_OF_RANGE);

    const RDHPlayerIncrease_Town_Capacity bought = server.Send(Player::Increase_Town_Capacity);
    ASSERT_EQ(bought.resultCode, eResult::SUCCESS);
    EXPECT_EQ(bought.extraTownCapacity, 1);
    EXPECT_EQ(bought.Ryo(), 0);
    EXPECT_EQ(save(2, 1), eResult::TOWN_CD_OUT_OF_RANGE);
    EXPECT_EQ(save(5, 1), eResult::TOWN_CD_OUT_OF_RANGE);
    ASSERT_EQ(save(4, 4), eResult::SUCCESS);
    EXPECT_EQ(server.Send(GameServer::Town::Load, {.townCd = 4}).name, "新町");

    PlayerSetAllBody all{.selectedTownCd = 4};
    all.town.push_back(RDHTypes::TownData{.name = "新町", .gridData = grid, .townCd = 4});
    EXPECT_EQ(server.Send(Player::Set_All, all).resultCode, eResult::SUCCESS);
    // Too few gems for a second town: nothing changes.
    EXPECT_EQ(server.Send(Player::Increase_Town_Capacity).resultCode, eResult::RYO_SHORTAGE);
    EXPECT_EQ(server.Send(Player::Get_All).player.extraTownCapacity, 1);
}

TEST(ServerOutsideTestMode, OpensOnlyTheTutorialsSkipOfTheDebugRoutes) {
    using GameServer::eResult;
    ServerProcess server(false);
    const std::string uuid = Crypto::NewGuid();
    const int id = server.Send(Player::Signup, {.name = "今川義元", .uuid = uuid}).playerId;
    ASSERT_EQ(server.Send(Player::Login, {.uuid = uuid}).resultCode, eResult::SUCCESS);

    // The skip gives its own commanders alone.
    EXPECT_EQ(server.Send(GameServer::Debug::Add_Commanders, {.playerId = id, .cardIds = {1000001}}).resultCode,
              eResult::UNAVAILABLE);
    EXPECT_EQ(server.Send(GameServer::Debug::Add_Commanders, {.playerId = id + 1, .cardIds = {1000001}}).resultCode,
              eResult::INVALID_TARGET_PLAYER);
    EXPECT_EQ(server.Send(GameServer::Debug::Add_Ryo, {.playerId = id, .limited_ryo = 1000}).resultCode,
              eResult::UNAVAILABLE);
    const httplib::Result clock = server.Client().Post("/test/clock", R"({"offsetSeconds": 60})", "application/json");
    ASSERT_TRUE(clock);
    EXPECT_EQ(clock->status, 404);
}

}  // namespace
}  // namespace tw

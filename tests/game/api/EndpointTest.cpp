/*
 * Checks both directions of the talk with the game server without starting one. For requests,
 * `Prepare` turns a typed body into a path and a JSON text, which are compared with literals, and
 * `Catalogue` is counted for gaps and repeats. For replies, `RDHBase::Read` turns a text and an
 * optional transfer error into a reply object, whose codes, message and fields are then examined.
 * The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/api/AppApi.h"
#include "game/api/BattleApi.h"
#include "game/api/Catalogue.h"
#include "game/api/CommanderApi.h"
#include "game/api/DebugApi.h"
#include "game/api/FriendApi.h"
#include "game/api/LocationApi.h"
#include "game/api/MailApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/PresentApi.h"
#include "game/api/RankingApi.h"
#include "game/api/TownApi.h"

namespace tw::GameServer {
namespace {

TEST(Endpoint, WritesExactPathsAndBodies) {
    const DateTime newYear(2015, 1, 1, 0, 0, 0);
    const struct {
        WWWReq request;
        std::string path;
        std::string body;
    } cases[] = {
        {Player::Get_All.Prepare(), "player/get_all", ""},

        // Orders that a reader would not guess.
        {Player::Tutorial_Progress.Prepare({1, 3, 2, 7, 6, 4, 8, 5}), "player/tutorial_progress",
         R"({"flag1":1,"flag3":3,"flag2":2,"flag7":7,"flag6":6,"flag4":4,"flag8":8,"flag5":5})"},
        {Battle::Hitenemy.Prepare({1, 2, 3}), "battle/hitenemy", R"({"deckID":1,"fieldId":2,"userID":3})"},
        {Battle::Setact.Prepare({.deckId = 3,
                                 .fieldId = 12,
                                 .tracks = {{.y = 2, .x = 1}},
                                 .act = {.y = 4, .act = eAct::Attack, .x = 5},
                                 .turn = 6}),
         "battle/setact",
         R"({"deckId":3,"fieldId":12,"tracks":[{"y":2,"x":1}],)"
         R"("act":{"deckCardId":0,"actParam":0,"actTrack":null,"y":4,"invSG":0,"act":1,"x":5},"turn":6})"},
        {Search::Start.Prepare({{.search_id = 24}}), "search/start", R"({"startData":{"search_id":24,"deck_id":0}})"},

        // A text of the body itself and a text inside a record are escaped differently.
        {Mail::Send.Prepare({7, "a\\b\"/\r\n\r\n\n\t\b\f\x01城", eSide::Unknown, -1}), "mail/send",
         R"({"playerId":7,"body":"a\\b\"\/\n\n\n\t\b\f\u0001城","side":0,"battleFieldId":-1})"},
        {Commander::Setdecks.Prepare({{std::nullopt, RDHTypes::Deck{.id = 1, .name = "部隊/1"}}}), "commander/setdecks",
         R"({"decks":[null,{"id":1,"name":"\u90E8\u968A/1","battle_entry":0,"manageIds":[],"gear_manageid":0}]})"},
        {Player::Set_All.Prepare({.location = -1, .town = {RDHTypes::TownData{"a", "b/c", 1, 2}, std::nullopt}}),
         "player/set_all",
         R"({"selectedTownCd":0,"gender":0,"zeni":0,"bldgStorage":[],"food":0,"location":-1,)"
         R"("town":[{"name":"a","gridData":"b/c","townCd":1,"playersCommanderId":2},null]})"},

        // Floats and dates.
        {Location::Checkin.Prepare({35.703587f, 139.69171f}), "location/checkin", R"({"lat":35.70359,"lng":139.6917})"},
        {Sample::Whereis.Prepare({0, 0.00001f}), "sample/whereis", R"({"lat":0,"lng":1E-05})"},
        {Battle::Search.Prepare({newYear, newYear, 0, 10}), "battle/search",
         R"({"startAfter":"2015/01/01 00:00:00","startBefore":"2015/01/01 00:00:00","offset":0,"limit":10})"},

        // Queries.
        {App::Check_Version.Prepare({"6.10.2", eDevicePlatform::Android}),
         "app/check_version?appVersion=6.10.2&platform=2", R"({"appVersion":"6.10.2","platform":2})"},
        {Mail::Get_List.Prepare({50, -1}), "mail/get_list?limit=50&offset=-1", R"({"limit":50,"offset":-1})"},
        {Like::Get_List.Prepare({50, 0}), "like/get_list", R"({"limit":50,"offset":0})"},
        {Town::Visit.Prepare({12, 3}), "town/visit?playerId=12&townCd=3", R"({"playerId":12,"townCd":3})"},
        {Ranking::Get_Consecutive_Battle_Turn_Ranking.Prepare({1, 2, 3}),
         "ranking/get_consecutive_battle_turn_ranking?consecutiveBattleID=1&offset=2&limit=3",
         R"({"consecutiveBattleID":1,"offset":2,"limit":3})"},
        {Player::Get.Prepare({"1 &#%\n/=?é"}), "player/get?playerId=1%20%26%23%25%0A/=?%C3%A9",
         R"({"playerId":"1 &#%\n\/=?é"})"},
        {Debug::Battle_Getlist.Prepare({newYear, newYear}),
         "debug/battle_getlist?startAfter=01/01/2015%2000:00:00&startBefore=01/01/2015%2000:00:00",
         R"({"startAfter":"2015/01/01 00:00:00","startBefore":"2015/01/01 00:00:00"})"},
    };
    for (const auto& [request, path, body] : cases) {
        // Whole strings are compared, so a changed field order or an added space fails even where
        // the JSON would mean the same.
        EXPECT_EQ(request.path, path);
        EXPECT_EQ(request.jsonparam, body);
    }
}

// A set drops repeats, so its size equals the catalogue's only when no entry shares an id or a
// path with another: one repeated id among 225 entries would leave 224.
TEST(Endpoint, CatalogueHasEveryIdAndPathOnce) {
    std::set<eWWWReqID> ids;
    std::set<std::string> paths;
    int withQuery = 0;
    int withoutBody = 0;
    for (const WWWReq& request : Catalogue()) {
        ids.insert(request.id);
        paths.insert(request.path);
        withQuery += request.path.find('?') != std::string::npos;
        withoutBody += request.jsonparam.empty();
    }
    // The game's 222, "debug/break_town", which only the journeys call in test mode, and "local_battle/start" and
    // "local_battle/won", by which the server hears of a battle that the device begins and of one that it wins.
    constexpr size_t kEndpoints = 222 + 3;
    EXPECT_EQ(Catalogue().size(), kEndpoints);
    EXPECT_EQ(ids.size(), kEndpoints);
    EXPECT_EQ(paths.size(), kEndpoints);
    // This count and the next catch an endpoint that gains or loses its query or its body, which
    // the sizes above would not show.
    EXPECT_EQ(withQuery, 23);
    // battle/getconfig names, in a field that may be left out, which battles' automatic play it reads.
    EXPECT_EQ(withoutBody, 42);
}

// A wrongly typed field spoils the whole reply: with `resultCode` 0.5 even the valid `playerId` 7
// reads as 0. A missing code counts as success, and an unknown one such as 123456 is passed on
// with the other fields read. After a failed transfer the result is -1 even if the text says 0.
TEST(Reply, TellsEveryKindOfFailureFromSuccess) {
    const std::optional<std::string> arrived;
    const std::optional<std::string> failed = "status 500";
    const struct {
        std::string text;
        std::optional<std::string> netError;
        // What `GetResult` gives. It differs from the `resultCode` field when an arrived reply
        // carries a message: code 10 stays here while the field becomes -1.
        int result;
        int resultCode;
        // Empty optional and empty text are different cases: both make `GetNetErrorMsg` return "",
        // but only the second, as for "<html>" after a failed transfer, makes `IsErrorHappened`
        // true.
        std::optional<std::string> message;
        int playerId;
    } cases[] = {
        {R"({"resultCode":0,"playerId":7,"unknown":[1]})", arrived, 0, 0, {}, 7},
        {"{}", arrived, 0, 0, {}, 0},
        {R"({"resultCode":123456,"playerId":7})", arrived, 123456, 123456, {}, 7},
        {R"({"resultCode":10,"message":"点検中"})", arrived, 10, -1, "点検中", 0},
        {R"({"playerId":7,"resultCode":0.5})", arrived, -1, -1, {}, 0},
        {R"({"playerId":null})", arrived, -1, -1, {}, 0},
        {"<html>", arrived, -1, -1, {}, 0},
        {"", failed, -1, -1, "通信エラーが発生しました。", 0},
        {R"({"message":"混雑"})", failed, -1, -1, "混雑", 0},
        {R"({"resultCode":0,"playerId":7})", failed, -1, -1, {}, 0},
        {"<html>", failed, -1, -1, "", 0},
    };
    for (const auto& expected : cases) {
        // Names the failing case, since every row reports from the same lines.
        SCOPED_TRACE(expected.text);
        const auto reply = RDHBase::Read<RDHPlayerSignup>(expected.text, expected.netError);
        EXPECT_EQ(reply.GetResult(), eResult{expected.result});
        EXPECT_EQ(reply.resultCode, eResult{expected.resultCode});
        EXPECT_EQ(reply.IsErrorHappened(), expected.message.has_value());
        EXPECT_EQ(reply.GetNetErrorMsg(), expected.message.value_or(""));
        EXPECT_EQ(reply.playerId, expected.playerId);
    }
}

TEST(Reply, AllowsNullOnlyWhereReadersExpectIt) {
    const auto decks = RDHBase::Read<RDHCommanderGetdeck>(R"({"decks":[null,{"id":1,"manageIds":null}]})");
    // Stops the test here if the list is short, before `decks[0]` is read.
    ASSERT_EQ(decks.decks.size(), 2u);
    EXPECT_FALSE(decks.decks[0]);
    // A refused null would have turned the code into -1, so getting 401 back shows that the null
    // card was accepted.
    EXPECT_EQ(RDHBase::Read<RDHCommanderPowerup>(R"({"resultCode":401,"card":null})").resultCode, eResult{401});
    EXPECT_FALSE(RDHBase::Read<RDHFriendGet_List>(R"({"friendships":[{},null]})").Succeeded());
    EXPECT_FALSE(RDHBase::Read<RDHFriendSearch>("{}").Succeeded());
}

// Replies write dates with dashes, unlike requests, and the all-zero date reads as a default
// `DateTime`. A time span must be text: 5400, the same hour and a half in seconds, is refused.
TEST(Reply, ReadsTheDatesAndTheTimeSpanOfARegulation) {
    const auto field = RDHBase::Read<RDHBattleGetfieldinfo>(
        R"({"info":{"start_date":"2026-03-05 09:00:00","end_date":"0000-00-00 00:00:00","rb_limit_span":"01:30:00"}})");
    ASSERT_TRUE(field.Succeeded());
    EXPECT_EQ(field.info->start_date, DateTime(2026, 3, 5, 9, 0, 0));
    EXPECT_EQ(field.info->end_date, DateTime());
    EXPECT_EQ(field.info->rb_limit_span, TimeSpan(1, 30, 0));
    EXPECT_FALSE(RDHBase::Read<RDHBattleGetfieldinfo>(R"({"info":{"rb_limit_span":5400}})").Succeeded());
    EXPECT_FALSE(RDHBase::Read<RDHBattleGetfieldinfo>(R"({"info":null})").Succeeded());
}

// The cell count must equal w times h, but the product alone is not enough. -2 times -1 is 2 and
// matches two cells, and 65536 times 65536 is 2^32, which wraps to 0 in 32 bits and would match an
// absent list. A reply that only carries an error code needs no map.
TEST(Reply, RefusesAMapThatCouldNotBeStored) {
    const auto result = [](const char* text) { return RDHBase::Read<RDHWtbMap>(text).resultCode; };
    EXPECT_EQ(result(R"({"w":2,"h":1,"mapdata":[1,2]})"), eResult::SUCCESS);
    EXPECT_EQ(result(R"({"w":2,"h":2,"mapdata":[1,2]})"), eResult::ERROR);
    EXPECT_EQ(result(R"({"w":-2,"h":-1,"mapdata":[1,2]})"), eResult::ERROR);
    EXPECT_EQ(result(R"({"w":65536,"h":65536})"), eResult::ERROR);
    EXPECT_EQ(result(R"({"resultCode":305})"), eResult::BATTLE_MAP_NOT_EXIST);
}

// An entry beyond the end of a list reads as the caller's fallback or as 0, never as a neighbour's
// value.
TEST(Reply, ShortListsOfALoginAreSafeToRead) {
    const auto login = RDHBase::Read<RDHPlayerLogin>(R"({"param":[5],"exchangeRate":[0,100,0],"deckExtra":[50]})");
    EXPECT_EQ(login.Param(eLoginParam::ChangeSideCost), 5);
    EXPECT_EQ(login.Param(eLoginParam::ChallengeIncreaseCost, -1), -1);
    EXPECT_EQ(login.deckExtra[RDHTypes::kCapacityLimit], 0);
    EXPECT_EQ(login.GemsForCoin(100), 1);
    // Prices round up: at 100 coins a gem, the 101st coin costs a second gem.
    EXPECT_EQ(login.GemsForCoin(101), 2);
    // Without a usable rate there is no price at all, which callers must tell apart from a price
    // of 0.
    EXPECT_EQ(login.GemsForSeconds(60), std::nullopt);
}

}  // namespace
}  // namespace tw::GameServer

#include <gmock/gmock.h>

#include <future>
#include <map>
#include <regex>
#include <set>
#include <string_view>

#include <fmt/format.h>

#include "game/api/BattleApi.h"
#include "game/api/CommanderApi.h"
#include "game/api/DebugApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/PresentApi.h"
#include "game/api/WtbApi.h"
#include "game/battle/siege/SiegeHistory.h"
#include "game/master/LevelParam.h"
#include "game/rules/BattleUtil.h"
#include "game/rules/turn/SiegeRules.h"
#include "server/ServerProcess.h"
#include "server/TownLord.h"
#include "server/referee/PlaybackTimes.h"
#include "support/MasterData.h"

namespace tw {
namespace {

namespace Wtb = GameServer::Wtb;

/// How many asks the server holds now.
struct HeldCount {
    int waiting = 0;
    FIELDS(waiting);
};

/// A rich account, logged in, and a siege that takes entries.
class ServerSiege : public testing::Test {
protected:
    ServerSiege() {
        EXPECT_EQ(server.LogInStocked().resultCode, GameServer::eResult::SUCCESS);
        playerId = server.Send(GameServer::Player::Get_All).player.id;
    }

    /// A siege in its entry, found by moving the clock to the next one that opens. Each round of a siege plays out by
    /// a seed of its own, and in some the computer-played lords end it before the player has had a turn, so the clock
    /// first goes to one fixed day, whose rounds are the same on every run.
    /// With a name, the first of that siege.
    RDHTypes::WTBListData OpenSiege(std::string_view name = {}) {
        MoveTo(DateTime(2030, 1, 7, 1, 0, 0));
        // Entry opens every twenty minutes, each siege's once an hour, and the list asks again within ten seconds.
        for (int tries = 0; tries < 400; ++tries) {
            const RDHWtbFields fields = server.Send(Wtb::Fields);
            EXPECT_EQ(fields.resultCode, GameServer::eResult::SUCCESS);
            EXPECT_GE(fields.wait_time, 1);
            for (const RDHTypes::WTBListData& siege : fields.list) {
                if (siege.status == GameServer::eWTBattleStatus::ENTRY && (name.empty() || siege.name == name))
                    return siege;
            }
            Advance(fields.wait_time);
        }
        ADD_FAILURE() << "no siege takes entries";
        return {};
    }

    RDHTypes::WTBListData Enter() {
        const RDHTypes::WTBListData siege = OpenSiege();
        EXPECT_EQ(server.Send(Wtb::Enter, {.fieldId = siege.id, .deckIds = {0}}).resultCode,
                  GameServer::eResult::SUCCESS);
        return siege;
    }

    DateTime ServerNow() { return server.Send(GameServer::Battle::Getconfig).serverTime; }

    /// Moves the server's clock to `when` and a little past.
    void MoveTo(const DateTime& when) { Advance((when - ServerNow()).TotalSeconds() + 1); }
    void Advance(double seconds) {
        offsetSeconds += seconds;
        server.Test("clock", fmt::format(R"({{"offsetSeconds": {}}})", offsetSeconds));
    }
    /// Stands the server's clock at `when`, to the millisecond, until the clock is moved again; it then runs on from
    /// about there.
    void StandAt(const DateTime& when) {
        offsetSeconds += (when - ServerNow()).TotalSeconds();
        // The server tells its time in Japan's; the clock is set in seconds since 1970 in UTC.
        const double utc = (when - kJapanOffset - DateTime::UnixEpoch()).TotalSeconds();
        server.Test("clock", fmt::format(R"({{"atSeconds": {:.3f}}})", utc));
    }

    /// The server holds an ask for the log that has no news for eight seconds at the most, on its clock, as the real
    /// server holds one.
    void HoldAnswers() { server.Test("hold", R"({"seconds": 8})"); }
    /// An ask for the log after `historyId`, left on its way as a device leaves it.
    std::future<httplib::Result> AskForNews(int fieldId, int historyId) {
        const std::string body = fmt::format(R"({{"historyId": {}, "fieldId": {}}})", historyId, fieldId);
        const std::string session = KWwww::Instance().sessionID();
        const std::string hash = GameServer::RequestHash(session, "wtb/next", body, Settings::Get("request_salt"));
        return std::async(std::launch::async, [port = server.Port(), body, session, hash] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(20);
            return client.Post("/api/wtb/next", {{"X-KV-REQUESTHASH", hash}, {"X-KV-SESSIONID", session}}, body,
                               "text/plain");
        });
    }
    /// The ask's answer once it has come; nothing while the server holds it. The server's clock is to stand still,
    /// so that nothing but the test can bring the news.
    std::optional<RDHWtbNext> AnswerOf(std::future<httplib::Result>& ask) {
        for (int tries = 0; tries < 6000; ++tries) {
            if (ask.wait_for(std::chrono::milliseconds(5)) == std::future_status::ready) {
                const httplib::Result reply = ask.get();
                EXPECT_TRUE(reply && reply->status == 200);
                return reply ? RDHBase::Read<RDHWtbNext>(reply->body) : RDHWtbNext{};
            }
            if (HeldAsks() > 0) return std::nullopt;
        }
        ADD_FAILURE() << "the ask was neither answered nor held";
        return std::nullopt;
    }
    int HeldAsks() {
        const httplib::Result reply = server.Client().Post("/test/waiting", "{}", "application/json");
        return reply && reply->status == 200 ? JsonMapper::ToObject<HeldCount>(reply->body).waiting : 0;
    }
    /// A turn's end as the replies tell it: a turn begins on the whole second after its time, so that neither the
    /// store nor the devices, which keep dates to the second, cut it short.
    static void ExpectToTheSecondAfter(const DateTime& told, const DateTime& exact, const std::string& what) {
        const double late = (told - exact).TotalSeconds();
        EXPECT_TRUE(late >= 0 && late < 1) << what << ": told " << late << " s after " << exact.ToString();
    }

    /// Everything in the present box, treasure boxes and the rest.
    int Presents() {
        const RDHPresent_BoxGet_List list = server.Send(GameServer::Present_Box::Get_List);
        return list.entryCount + list.treasureCount;
    }

    RDHWtbNow Now(int fieldId) { return server.Send(Wtb::Now, {.fieldId = fieldId}); }

    /// The siege as the list shows it.
    RDHTypes::WTBListData Listed(int fieldId) {
        for (const RDHTypes::WTBListData& siege : server.Send(Wtb::Fields).list) {
            if (siege.id == fieldId) return siege;
        }
        ADD_FAILURE() << "the siege is not listed";
        return {};
    }

    const RDHTypes::WTBUnitData* Mine(const RDHWtbNow& now) {
        for (const RDHTypes::WTBUnitData& unit : now.units) {
            if (unit.playerId == playerId) return &unit;
        }
        return nullptr;
    }
    // The unit lives in the reply: a reply made for the call would be gone before the unit is read.
    const RDHTypes::WTBUnitData* Mine(const RDHWtbNow&&) = delete;

    /// Lets the others act until the player's unit is the first in the acting order, or has fallen.
    RDHWtbNow WaitForMyTurn(int fieldId) {
        for (int tries = 0; tries < 40; ++tries) {
            const RDHWtbNow now = Now(fieldId);
            const RDHTypes::WTBUnitData* mine = Mine(now);
            if (!mine || mine->hp < 1 || (!now.turns.empty() && now.turns.front() == mine->uid)) return now;
            Advance(5);
        }
        ADD_FAILURE() << "the player's turn never came";
        return {};
    }

    /// A siege entered and begun, at the player's first turn, with the uid of his unit; 0 when it never came.
    struct MyTurn {
        RDHTypes::WTBListData listed;
        RDHWtbInfo info;
        RDHWtbNow now;
        int uid = 0;
    };
    MyTurn EnterToMyFirstTurn() {
        MyTurn turn{.listed = Enter()};
        turn.info = server.Send(Wtb::Info, {.fieldId = turn.listed.id});
        MoveTo(turn.info.startTime);
        turn.now = WaitForMyTurn(turn.listed.id);
        const RDHTypes::WTBUnitData* mine = Mine(turn.now);
        if (mine && turn.now.turnEndTime) turn.uid = mine->uid;
        return turn;
    }

    /// Follows the siege as a spectator's device follows it, the player's own device asking nothing, until the turn of
    /// his unit `uid` runs with no more than `left` seconds to go. Nothing once he is out of the siege.
    std::optional<RDHWtbNow> WatchUntilMyTurnHasLeft(int fieldId, int uid, double left) {
        for (int tries = 0; tries < 200; ++tries) {
            RDHWtbNow watched = server.Send(Wtb::Beginning, {.fieldId = fieldId});
            EXPECT_EQ(watched.status, GameServer::eWTBattleStatus::BATTLE);
            if (std::ranges::find(watched.turns, uid) == watched.turns.end()) return std::nullopt;
            if (watched.turns.front() != uid || !watched.turnEndTime) {
                Advance(2);
                continue;
            }
            const double remaining = (*watched.turnEndTime - watched.serverTime).TotalSeconds();
            if (remaining <= left) return watched;
            Advance(remaining - left + 0.5);
        }
        ADD_FAILURE() << "his turn never came";
        return std::nullopt;
    }

    /// Lets the player's running turn run out. The garrison's acts give the acting lord his time again, so the clock
    /// moves on until the siege tells something else of him.
    RDHWtbNow LetMyTurnRunOut(int fieldId, RDHWtbNow now) {
        for (int tries = 0; tries < 10 && now.resultCode == GameServer::eResult::SUCCESS && now.turnEndTime; ++tries) {
            MoveTo(*now.turnEndTime);
            now = Now(fieldId);
        }
        return now;
    }

    /// A siege begun, whose computer-played lords have all fallen at its start, the castle still standing, entered
    /// then. The garrison's blows fell them only by chance, and late in the siege if at all. An id of 0 when no lord
    /// held the turn after all.
    RDHTypes::WTBListData EnterWhenNoLordHoldsTheTurn() {
        const RDHTypes::WTBListData listed = OpenSiege();
        MoveTo(listed.start_date);
        EXPECT_EQ(server.Send(Wtb::Beginning, {.fieldId = listed.id}).status, GameServer::eWTBattleStatus::BATTLE);
        server.Test("fell", "{}");
        const RDHWtbNow watched = server.Send(Wtb::Beginning, {.fieldId = listed.id});
        EXPECT_EQ(watched.status, GameServer::eWTBattleStatus::BATTLE);
        EXPECT_TRUE(watched.turns.empty()) << "no lord holds the turn";
        if (watched.status != GameServer::eWTBattleStatus::BATTLE || !watched.turns.empty()) return {};
        EXPECT_EQ(server.Send(Wtb::Enter, {.fieldId = listed.id, .deckIds = {0}}).resultCode,
                  GameServer::eResult::SUCCESS);
        return listed;
    }

    /// The cells of the siege's ground for towers that have plain ground to walk from at their left, from west to
    /// east.
    static std::vector<glm::ivec2> TowerGrounds(const RDHBattleGetmap& map) {
        constexpr int kTowerGround = 30;
        std::vector<glm::ivec2> grounds;
        for (int y = 0; y < map.h; ++y) {
            for (int x = 1; x < map.w; ++x) {
                const bool plainLeft = map.mapdata[y * map.w + x - 1] <= 4;
                if (map.mapdata[y * map.w + x] == kTowerGround && plainLeft) grounds.push_back({x, y});
            }
        }
        std::ranges::sort(grounds, [](glm::ivec2 a, glm::ivec2 b) { return a.x < b.x; });
        return grounds;
    }

    /// A siege entered, with its ground for towers as TowerGrounds lists it.
    struct TowerSiege {
        RDHTypes::WTBListData listed;
        RDHWtbInfo info;
        std::vector<glm::ivec2> grounds;
    };
    TowerSiege EnterOnTowerGrounds() {
        TowerSiege siege{.listed = Enter()};
        siege.info = server.Send(Wtb::Info, {.fieldId = siege.listed.id});
        const RDHBattleGetmap map = server.Send(Wtb::Map, {.id = siege.info.map_id});
        EXPECT_TRUE(map.IsConsistent());
        if (map.IsConsistent()) siege.grounds = TowerGrounds(map);
        return siege;
    }

    void PlaceLord(int hp, glm::ivec2 cell) {
        server.Test("lord", fmt::format(R"({{"hp": {}, "x": {}, "y": {}}})", hp, cell.x, cell.y));
    }

    BattleActBody BuildAct(int fieldId, std::vector<RDHTypes::TrackData> tracks, glm::ivec2 at) {
        return {.deckId = 0,
                .fieldId = fieldId,
                .tracks = std::move(tracks),
                .act = {.y = at.y, .act = GameServer::eAct::Tower, .x = at.x},
                .turn = 1};
    }

    ServerProcess server;
    int playerId = 0;
    double offsetSeconds = 0;
};

TEST_F(ServerSiege, RunsFromEntryToAResultThatPaysOnce) {
    using GameServer::eResult;
    using GameServer::eWTBattleStatus;
    using RDHTypes::WTBUnitData;
    const RDHTypes::WTBListData listed = Enter();
    const RDHWtbInfo info = server.Send(Wtb::Info, {.fieldId = listed.id});
    ASSERT_EQ(info.resultCode, eResult::SUCCESS);
    EXPECT_GT(info.contTime, 0);
    const RDHBattleGetmap map = server.Send(Wtb::Map, {.id = info.map_id});
    ASSERT_EQ(map.resultCode, eResult::SUCCESS);
    EXPECT_TRUE(map.IsConsistent());

    // Before the battle the state comes with the code that says so.
    const RDHWtbNow waiting = Now(listed.id);
    EXPECT_EQ(waiting.resultCode, eResult::BATTLE_FIELD_NOT_STARTED);
    ASSERT_NE(Mine(waiting), nullptr);
    EXPECT_FALSE(waiting.turnEndTime.has_value()) << "no turn runs before the battle";
    EXPECT_EQ(server.Send(Wtb::Result, {.fieldId = listed.id}).resultCode, eResult::BATTLE_NOT_FINISHED);

    MoveTo(info.startTime);
    const RDHWtbNow first = Now(listed.id);
    ASSERT_EQ(first.resultCode, eResult::SUCCESS);
    EXPECT_EQ(first.status, eWTBattleStatus::BATTLE);
    EXPECT_GE(first.players.size(), 2U) << "computer-played lords have entered";
    EXPECT_EQ(first.FPs.size(), 2U);
    EXPECT_EQ(first.boxLvs.size(), 2U);
    EXPECT_EQ(first.turns.size(), first.ejectLimits.size());
    EXPECT_TRUE(std::ranges::any_of(first.units, [](const WTBUnitData& unit) { return unit.buildingType == 8; }))
        << "the castle has its keep";

    // The whole log, and the same entries when asked again; ids rise from 1.
    const RDHWtbNext all = server.Send(Wtb::Next, {.historyId = 0, .fieldId = listed.id});
    ASSERT_EQ(all.resultCode, eResult::SUCCESS);
    ASSERT_FALSE(all.histories.empty());
    EXPECT_EQ(all.histories.front()->id, 1);
    for (size_t i = 1; i < all.histories.size(); ++i) EXPECT_EQ(all.histories[i]->id, all.histories[i - 1]->id + 1);
    EXPECT_EQ(all.histories.back()->id, first.histId);
    const RDHWtbNext again = server.Send(Wtb::Next, {.historyId = 0, .fieldId = listed.id});
    EXPECT_EQ(again.histories.size(), all.histories.size());
    EXPECT_TRUE(std::ranges::any_of(all.histories, [](const auto& entry) { return entry->player != nullptr; }))
        << "entries of lords who came in carry the player";

    const RDHWtbNow mine = WaitForMyTurn(listed.id);
    const WTBUnitData* unit = Mine(mine);
    ASSERT_NE(unit, nullptr);
    const SiegeActBody wait{.historyId = mine.histId,
                            .deckId = unit->deckId,
                            .fieldId = listed.id,
                            .tracks = {},
                            .act = {.y = unit->y, .act = GameServer::eAct::Wait, .x = unit->x}};
    // Refusals, each with its code, change nothing.
    struct Case {
        const char* what;
        SiegeActBody body;
        eResult expected;
    };
    SiegeActBody stale = wait;
    stale.historyId = mine.histId - 1;
    SiegeActBody jump = wait;
    jump.tracks = {{.y = unit->y, .x = unit->x}, {.y = unit->y, .x = unit->x + 3}};
    SiegeActBody thinAir = wait;
    thinAir.act = {.y = 0, .act = GameServer::eAct::Attack, .x = 0};
    const Case cases[] = {
        {"an old history id", stale, eResult::WTBATTLE_UNIT_HISTORY_CHANGED},
        {"a route that jumps", jump, eResult::BATTLE_UNIT_MOVE_FAILED},
        {"an attack on an empty cell", thinAir, eResult::BATTLE_ATTACK_DISABLED},
    };
    for (const Case& each : cases) EXPECT_EQ(server.Send(Wtb::Act, each.body).resultCode, each.expected) << each.what;

    // A comment is kept on the lord's unit; one longer than the game's input allows is refused.
    const SiegeMessageBody said{
        .historyId = mine.histId, .deckId = unit->deckId, .fieldId = listed.id, .message = "ここは通さぬ"};
    EXPECT_EQ(server.Send(Wtb::Message, said).resultCode, eResult::SUCCESS);
    SiegeMessageBody rambling = said;
    rambling.message = "一二三四五六七八九十一二三四五六";
    EXPECT_EQ(server.Send(Wtb::Message, rambling).resultCode, eResult::LONG_WORD);
    const RDHWtbNow heard = Now(listed.id);
    ASSERT_NE(Mine(heard), nullptr);
    EXPECT_EQ(Mine(heard)->message, "ここは通さぬ");

    const RDHWtbAct acted = server.Send(Wtb::Act, wait);
    ASSERT_EQ(acted.resultCode, eResult::SUCCESS);
    ASSERT_FALSE(acted.histories.empty());
    EXPECT_EQ(acted.histories.back()->uid, unit->uid);
    ASSERT_FALSE(acted.turns.empty());
    EXPECT_NE(acted.turns.front(), unit->uid) << "the turn passed on";
    EXPECT_EQ(server.Send(Wtb::Act, wait).resultCode, eResult::WTBATTLE_NOT_MY_TURN) << "a resent act counts once";

    // The end: the boxes go to the present box once; the second request still tells how it ended.
    // The player waits out every turn to the end, so as not to be sent away.
    RDHWtbNow ended = Now(listed.id);
    for (int turns = 0; turns < 200 && ended.status != eWTBattleStatus::END; ++turns) {
        ended = WaitForMyTurn(listed.id);
        if (const WTBUnitData* me = Mine(ended); me && !ended.turns.empty() && ended.turns.front() == me->uid) {
            SiegeActBody again = wait;
            again.historyId = ended.histId;
            again.act.x = me->x;
            again.act.y = me->y;
            EXPECT_EQ(server.Send(Wtb::Act, again).resultCode, eResult::SUCCESS);
        }
        Advance(20);
        ended = Now(listed.id);
    }
    EXPECT_EQ(ended.status, eWTBattleStatus::END);
    const int presentsBefore = Presents();
    const RDHWtbResult result = server.Send(Wtb::Result, {.fieldId = listed.id});
    ASSERT_EQ(result.resultCode, eResult::SUCCESS);
    EXPECT_NE(result.result, GameServer::eWTBattleResult::NONE);
    EXPECT_FALSE(result.rewards.empty());
    const int presentsAfter = Presents();
    EXPECT_EQ(presentsAfter - presentsBefore, std::ssize(result.drops) + std::ssize(result.rewards));
    // Asked again after the present box, as by a device whose answer was lost, the result is told as the first time.
    const RDHWtbResult twice = server.Send(Wtb::Result, {.fieldId = listed.id});
    EXPECT_EQ(twice.resultCode, eResult::SUCCESS);
    EXPECT_EQ(twice.result, result.result);
    EXPECT_EQ(twice.rewards.size(), result.rewards.size());
    EXPECT_EQ(Presents(), presentsAfter);
}

// A lord who is in a siege that runs enters no other, as the list offers him none, even with a deck of his that
// stands free; once he has left it he may.
// The battle table takes no entry from a lord who holds more commanders than he may, and neither does the server;
// the room that he buys lets him in.
TEST_F(ServerSiege, ALordWithMoreCommandersThanHeMayHoldEntersNoSiege) {
    using GameServer::eResult;
    LoadMasterData();
    const RDHPlayerGet_All all = server.Send(GameServer::Player::Get_All);
    const LevelParam::Ptr level = LevelParam::Get(all.player.level);
    ASSERT_TRUE(level);
    const int room = level->commander_max + all.player.extraCommanderCapacity;
    const int more = std::max(1, room + 1 - static_cast<int>(all.commanders.size()));
    ASSERT_EQ(server
                  .Send(GameServer::Debug::Add_Commanders,
                        {.playerId = playerId, .cardIds = std::vector<int>(more, all.commanders.at(0).cardId)})
                  .resultCode,
              eResult::SUCCESS);
    const RDHTypes::WTBListData siege = OpenSiege();
    const auto enter = [&] { return server.Send(Wtb::Enter, {.fieldId = siege.id, .deckIds = {0}}).resultCode; };
    const std::string before = server.Post("player/get_all", "0")->body;

    EXPECT_EQ(enter(), eResult::COMMANDER_MAX_COUNT);
    EXPECT_EQ(Listed(siege.id).is_in, 0);
    EXPECT_EQ(std::regex_replace(server.Post("player/get_all", "0")->body, std::regex("\"serverTime\":\"[^\"]*\""), ""),
              std::regex_replace(before, std::regex("\"serverTime\":\"[^\"]*\""), ""));

    ASSERT_EQ(server.Send(GameServer::Player::Increase_Commander_Capacity).resultCode, eResult::SUCCESS);
    EXPECT_EQ(enter(), eResult::SUCCESS);
    EXPECT_EQ(Listed(siege.id).is_in, 1);
}

TEST_F(ServerSiege, ALordInASiegeThatRunsEntersNoOther) {
    using GameServer::eResult;
    // A second deck, of a commander whom the first does not take.
    DecksBody decks{.decks = server.Send(GameServer::Commander::Getdeck).decks};
    ASSERT_FALSE(decks.decks.empty());
    ASSERT_TRUE(decks.decks[0]);
    const std::vector<int>& first0 = decks.decks[0]->manageIds;
    const std::vector<RDHTypes::DeckCard> held = server.Send(GameServer::Player::Get_All).commanders;
    const auto spare = std::ranges::find_if(
        held, [&](const auto& card) { return std::ranges::find(first0, card.manageId) == first0.end(); });
    ASSERT_NE(spare, held.end());
    decks.decks.resize(std::max<size_t>(decks.decks.size(), 2));
    decks.decks[1] = RDHTypes::Deck{.id = 1, .name = "後詰", .manageIds = {spare->manageId}};
    ASSERT_EQ(server.Send(GameServer::Commander::Setdecks, decks).resultCode, eResult::SUCCESS);
    const MyTurn first = EnterToMyFirstTurn();
    ASSERT_NE(first.uid, 0);
    // He keeps his place, waiting at each of his turns, until another siege takes entries.
    RDHTypes::WTBListData other;
    for (int tries = 0; tries < 1000 && other.id == 0; ++tries) {
        for (const RDHTypes::WTBListData& siege : server.Send(Wtb::Fields).list) {
            if (siege.id != first.listed.id && siege.status == GameServer::eWTBattleStatus::ENTRY) other = siege;
        }
        const RDHWtbNow now = Now(first.listed.id);
        const RDHTypes::WTBUnitData* mine = Mine(now);
        if (other.id != 0 || !mine) break;
        const bool myTurn = !now.turns.empty() && now.turns.front() == mine->uid && now.turnEndTime;
        const SiegeActBody wait{.historyId = now.histId,
                                .deckId = mine->deckId,
                                .fieldId = first.listed.id,
                                .tracks = {},
                                .act = {.y = mine->y, .act = GameServer::eAct::Wait, .x = mine->x}};
        const eResult acted = myTurn ? server.Send(Wtb::Act, wait).resultCode : eResult::WTBATTLE_NOT_MY_TURN;
        EXPECT_TRUE(!myTurn || acted == eResult::SUCCESS);
        Advance(5);
    }
    ASSERT_NE(other.id, 0);
    ASSERT_EQ(Listed(first.listed.id).re_entry, 1) << "he is still in the first";
    const auto enterOther = [&] { return server.Send(Wtb::Enter, {.fieldId = other.id, .deckIds = {1}}).resultCode; };

    EXPECT_EQ(enterOther(), eResult::BATTLE_ENTRY_CANT_DUPLICATE);
    EXPECT_EQ(Listed(other.id).is_in, 0);
    ASSERT_EQ(server.Send(Wtb::Retire, {.fieldId = first.listed.id}).resultCode, eResult::SUCCESS);
    EXPECT_EQ(enterOther(), eResult::SUCCESS);
    EXPECT_EQ(Listed(other.id).is_in, 1);
}

TEST_F(ServerSiege, MissedTurnsGiveAYellowCardAndThenSendTheLordAway) {
    using GameServer::eResult;
    auto [listed, info, now, uid] = EnterToMyFirstTurn();
    ASSERT_NE(uid, 0);

    MoveTo(*now.turnEndTime);
    now = Now(listed.id);
    const auto at = std::ranges::find(now.turns, uid);
    ASSERT_NE(at, now.turns.end());
    EXPECT_NE(now.turns.front(), uid) << "the turn passed on";
    EXPECT_EQ(now.ejectLimits[at - now.turns.begin()], 1) << "a yellow card";

    now = WaitForMyTurn(listed.id);
    EXPECT_EQ(LetMyTurnRunOut(listed.id, now).resultCode, eResult::BATTLE_NOT_ENTRY) << "sent away";
    // The list tells him that he took part and may not come back, and his place is free for another lord.
    const RDHTypes::WTBListData row = Listed(listed.id);
    EXPECT_EQ(row.is_in, 1);
    EXPECT_EQ(row.re_entry, 3);
    EXPECT_EQ(row.entries[0][1] + 1, row.entries[0][2]) << "every lord who took part is counted, he among them";
    EXPECT_EQ(server.Send(Wtb::Enter, {.fieldId = listed.id, .deckIds = {0}}).resultCode,
              eResult::BATTLE_FIELD_ENTRY_CLOSEED);
    const RDHWtbNext log = server.Send(Wtb::Next, {.historyId = 0, .fieldId = listed.id});
    ASSERT_FALSE(log.resultCode == eResult::SUCCESS && log.histories.empty());
    // The lord is out of the siege, but the log still tells of it to those who watch.
    const RDHWtbNext watched = server.Send(Wtb::Replay_Next, {.historyId = 0, .fieldId = listed.id});
    const auto retired = std::ranges::find_if(watched.histories, [&](const auto& entry) {
        return entry->uid == uid && entry->act && entry->act->act == GameServer::eAct::Retire;
    });
    ASSERT_NE(retired, watched.histories.end());
    EXPECT_EQ((*retired)->act->actParam, 4);
}

TEST_F(ServerSiege, ASpectatorWatchesAnEndedSiegeFromItsBeginningAndIsToldHowItEndedWithNothingPaid) {
    using GameServer::eResult;
    const RDHTypes::WTBListData listed = OpenSiege();
    EXPECT_EQ(server.Send(Wtb::Beginning, {.fieldId = listed.id}).resultCode, eResult::BATTLE_FIELD_NOT_STARTED);
    MoveTo(listed.end_date);
    const RDHWtbNow beginning = server.Send(Wtb::Beginning, {.fieldId = listed.id});
    ASSERT_EQ(beginning.resultCode, eResult::SUCCESS);
    EXPECT_EQ(beginning.status, GameServer::eWTBattleStatus::END);
    EXPECT_TRUE(std::ranges::any_of(beginning.units, [](const RDHTypes::WTBUnitData& unit) {
        return unit.buildingType == 8;
    })) << "the castle stands at the beginning";
    // The device starts from before the first entry.
    const RDHWtbNext log = server.Send(Wtb::Replay_Next, {.historyId = -1, .fieldId = listed.id});
    ASSERT_EQ(log.resultCode, eResult::SUCCESS);
    ASSERT_FALSE(log.histories.empty());
    EXPECT_EQ(log.histories.front()->id, 1);
    EXPECT_TRUE(std::ranges::any_of(log.histories, [](const auto& entry) { return entry->unit != nullptr; }))
        << "lords who came carry their units";
    // The ended siege's row counts the lords who took part.
    const auto entered = std::ranges::count_if(
        log.histories, [](const auto& entry) { return entry->act && entry->act->act == GameServer::eAct::Enter; });
    const RDHTypes::WTBListData ended = Listed(listed.id);
    EXPECT_EQ(ended.entries[0][2] + ended.entries[1][2], entered);
    const int presentsBefore = Presents();
    const RDHWtbResult result = server.Send(Wtb::Result, {.fieldId = listed.id});
    EXPECT_EQ(result.resultCode, eResult::SUCCESS);
    EXPECT_NE(result.result, GameServer::eWTBattleResult::NONE);
    EXPECT_TRUE(result.drops.empty());
    EXPECT_TRUE(result.rewards.empty());
    EXPECT_EQ(Presents(), presentsBefore);
}

TEST_F(ServerSiege, SkillsOnTheCastleTakeHoldOnIt) {
    // A round played out by the computer's lords: their skills aimed at the castle, and the garrison's at its own,
    // reach the castle's units, where before every such skill came to nothing and was chosen again turn after turn.
    const RDHTypes::WTBListData listed = OpenSiege();
    MoveTo(listed.end_date);
    const RDHWtbNow beginning = server.Send(Wtb::Beginning, {.fieldId = listed.id});
    ASSERT_EQ(beginning.resultCode, GameServer::eResult::SUCCESS);
    std::set<std::pair<int, int>> garrison;
    for (const RDHTypes::WTBUnitData& unit : beginning.units) {
        if (unit.side == GameServer::eSide::Enemy) garrison.insert({unit.playerId, unit.deckId});
    }
    const RDHWtbNext log = server.Send(Wtb::Replay_Next, {.historyId = -1, .fieldId = listed.id});
    ASSERT_EQ(log.resultCode, GameServer::eResult::SUCCESS);
    int onTheCastle = 0;
    for (const auto& entry : log.histories) {
        if (!entry->act || entry->act->act != GameServer::eAct::Skill) continue;
        onTheCastle += static_cast<int>(std::ranges::count_if(entry->results, [&](const RDHTypes::ActResult& result) {
            return garrison.contains({result.playerId, result.deckId});
        }));
    }
    EXPECT_GT(onTheCastle, 0);
}

TEST_F(ServerSiege, TheGarrisonWalksOutThroughItsGatesButNeverStopsOnABuilding) {
    using RDHTypes::WTBUnitData;
    // A round of Osaka played out by the computer's lords, whose garrison goes out through the main gate to meet
    // them on the bridge before it.
    const RDHTypes::WTBListData listed = OpenSiege("大坂城攻め");
    MoveTo(listed.end_date);
    const RDHWtbNow beginning = server.Send(Wtb::Beginning, {.fieldId = listed.id});
    ASSERT_EQ(beginning.resultCode, GameServer::eResult::SUCCESS);
    std::map<std::pair<int, int>, const WTBUnitData*> buildings;
    std::map<int, const WTBUnitData*> byUid;
    for (const WTBUnitData& unit : beginning.units) {
        if (unit.buildingData) buildings[{unit.playerId, unit.deckId}] = &unit;
        byUid[unit.uid] = &unit;
    }
    std::set<std::pair<int, int>> fallen;
    const RDHWtbNext log = server.Send(Wtb::Replay_Next, {.historyId = -1, .fieldId = listed.id});
    ASSERT_EQ(log.resultCode, GameServer::eResult::SUCCESS);
    int walks = 0;
    for (const auto& entry : log.histories) {
        const auto walker = byUid.find(entry->uid);
        if (walker != byUid.end() && walker->second->side == GameServer::eSide::Enemy && !entry->tracks.empty()) {
            ++walks;
            const glm::ivec2 end(entry->tracks.back().x, entry->tracks.back().y);
            for (const auto& [ids, building] : buildings) {
                const glm::ivec2 size = BattleUtil::GetGridScaleSize(
                    static_cast<BattleUtil::eGridScale>(building->buildingData->gridScale));
                const bool on = end.x >= building->x && end.x < building->x + size.x && end.y >= building->y &&
                                end.y < building->y + size.y;
                EXPECT_FALSE(on && !fallen.contains(ids))
                    << walker->second->name << " stops on " << building->name << " at (" << end.x << ", " << end.y
                    << "), entry " << entry->id;
            }
        }
        for (const RDHTypes::ActResult& result : entry->results) {
            if (result.damage >= 1 && result.remainHp < 1) fallen.insert({result.playerId, result.deckId});
        }
    }
    EXPECT_GT(walks, 0) << "the garrison walked";
}

TEST_F(ServerSiege, ContinuesOnlyAFallenLordAndRetireIsHarmlessWithoutAnEntry) {
    using GameServer::eResult;
    EXPECT_EQ(server.Send(Wtb::Retire, {.fieldId = 12345}).resultCode, eResult::SUCCESS);
    const RDHTypes::WTBListData listed = Enter();
    EXPECT_EQ(server.Send(Wtb::Enter, {.fieldId = listed.id, .deckIds = {0}}).resultCode, eResult::SUCCESS)
        << "entering again is harmless";
    const RDHWtbNow now = Now(listed.id);
    const RDHTypes::WTBUnitData* unit = Mine(now);
    ASSERT_NE(unit, nullptr);
    // With nothing new the history request waits a while for news, and then answers with none.
    const RDHWtbNext quiet = server.Send(Wtb::Next, {.historyId = now.histId, .fieldId = listed.id});
    EXPECT_EQ(quiet.resultCode, eResult::SUCCESS);
    EXPECT_TRUE(quiet.histories.empty());
    const RDHWtbCont cont =
        server.Send(Wtb::Cont, {.historyId = now.histId, .deckId = unit->deckId, .fieldId = listed.id});
    EXPECT_EQ(cont.resultCode, eResult::BATTLE_CONTINUE_NOT_RETIRED);
    EXPECT_EQ(server.Send(Wtb::Retire, {.fieldId = listed.id}).resultCode, eResult::SUCCESS);
    EXPECT_EQ(Now(listed.id).resultCode, eResult::BATTLE_NOT_ENTRY);
    EXPECT_EQ(server.Send(Wtb::Enter, {.fieldId = listed.id, .deckIds = {0}}).resultCode,
              eResult::BATTLE_FIELD_ENTRY_CLOSEED)
        << "a lord who left stays out";
    EXPECT_EQ(server.Send(Wtb::Info, {.fieldId = 1}).resultCode, eResult::BATTLE_FIELD_NOT_EXIST);
}

TEST_F(ServerSiege, AFallenLordKeepsHisCellAndStandsUpOnItForGems) {
    using RDHTypes::WTBUnitData;
    const RDHTypes::WTBListData listed = Enter();
    // He stands, worn down to one soldier, next to a watchtower, whose arrows fell him when the garrison acts.
    const RDHWtbNow entered = Now(listed.id);
    const auto tower = std::ranges::find_if(
        entered.units, [](const WTBUnitData& unit) { return unit.buildingData && unit.buildingData->typeID == 6; });
    ASSERT_NE(tower, entered.units.end());
    const int x = tower->x;
    const int y = tower->y + 1;
    server.Test("lord", fmt::format(R"({{"hp": 1, "x": {}, "y": {}}})", x, y));
    const RDHTypes::Player before = server.Send(GameServer::Player::Get_All).player;
    const int64_t gems = before.limitedRyo + before.unlimitedRyo;

    RDHWtbNow now;
    const WTBUnitData* mine = nullptr;
    for (int tries = 0; tries < 200; ++tries) {
        now = Now(listed.id);
        mine = Mine(now);
        ASSERT_NE(mine, nullptr);
        if (mine->hp < 1) break;
        if (now.status == GameServer::eWTBattleStatus::BATTLE && !now.turns.empty() && now.turns.front() == mine->uid) {
            RDHTypes::ActData wait;
            wait.act = GameServer::eAct::Wait;
            wait.x = mine->x;
            wait.y = mine->y;
            EXPECT_EQ(server
                          .Send(Wtb::Act, {.historyId = now.histId,
                                           .deckId = mine->deckId,
                                           .fieldId = listed.id,
                                           .tracks = {},
                                           .act = wait})
                          .resultCode,
                      GameServer::eResult::SUCCESS);
        } else {
            Advance(5);
        }
    }
    ASSERT_LT(mine->hp, 1) << "the garrison never struck";
    EXPECT_EQ(mine->x, x);
    EXPECT_EQ(mine->y, y);
    for (const WTBUnitData& unit : now.units) {
        if (unit.uid != mine->uid && unit.hp >= 1) {
            EXPECT_FALSE(unit.x == x && unit.y == y) << unit.name << " stands on the fallen lord's cell";
        }
    }

    const RDHWtbCont cont =
        server.Send(Wtb::Cont, {.historyId = now.histId, .deckId = mine->deckId, .fieldId = listed.id});
    ASSERT_EQ(cont.resultCode, GameServer::eResult::SUCCESS);
    EXPECT_EQ(cont.limitedRyo + cont.unlimitedRyo, gems - 10) << "the price of the Odawara plan's continue";
    const auto revival = std::ranges::find_if(cont.histories, [&](const auto& entry) {
        return entry->uid == mine->uid && entry->act && entry->act->act == GameServer::eAct::Revive;
    });
    ASSERT_NE(revival, cont.histories.end());
    // Raised, he is out of reach until he acts: his revival and the whole state both tell every device so.
    constexpr int kOutOfReach = static_cast<int>(GameServer::eBattleUnitPresenceFlags::NOREACTION);
    EXPECT_EQ((*revival)->presence, kOutOfReach);
    const RDHWtbNow after = Now(listed.id);
    const WTBUnitData* up = Mine(after);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->hp, up->str);
    EXPECT_EQ(up->x, x);
    EXPECT_EQ(up->y, y);
    EXPECT_EQ(up->presence, kOutOfReach);

    // While he is so the garrison, acting with him beside the watchtower that felled him, strikes elsewhere.
    const int raised = (*revival)->id;
    int garrisonActs = 0;
    for (int tries = 0; tries < 40 && garrisonActs == 0; ++tries) {
        Advance(5);
        const RDHWtbNext log = server.Send(Wtb::Next, {.historyId = raised, .fieldId = listed.id});
        for (const auto& entry : log.histories) {
            const auto unit = std::ranges::find(after.units, entry->uid, &WTBUnitData::uid);
            if (unit == after.units.end() || unit->side != GameServer::eSide::Enemy || !entry->act) continue;
            ++garrisonActs;
            for (const RDHTypes::ActResult& result : entry->results)
                EXPECT_FALSE(result.playerId == up->playerId && result.deckId == up->deckId)
                    << unit->name << " struck him for " << result.damage;
        }
    }
    EXPECT_GT(garrisonActs, 0) << "the garrison never acted";

    // His next act ends it, and the entry of that act tells the devices to take the mark away.
    const RDHWtbNow turn = WaitForMyTurn(listed.id);
    const WTBUnitData* acting = Mine(turn);
    ASSERT_TRUE(acting && acting->hp >= 1 && !turn.turns.empty() && turn.turns.front() == acting->uid);
    EXPECT_EQ(acting->presence, kOutOfReach) << "kept while he waits his turn";
    const RDHWtbAct acted =
        server.Send(Wtb::Act, {.historyId = turn.histId,
                               .deckId = acting->deckId,
                               .fieldId = listed.id,
                               .tracks = {},
                               .act = {.y = acting->y, .act = GameServer::eAct::Wait, .x = acting->x}});
    ASSERT_EQ(acted.resultCode, GameServer::eResult::SUCCESS);
    const auto own =
        std::ranges::find_if(acted.histories, [&](const auto& entry) { return entry->uid == acting->uid; });
    ASSERT_NE(own, acted.histories.end());
    EXPECT_EQ((*own)->presence, 0);
    const RDHWtbNow afterAct = Now(listed.id);
    const WTBUnitData* later = Mine(afterAct);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->presence, 0);
}

TEST_F(ServerSiege, BlowsOnBothSidesAreDealtByTheBattleRulesAndTheLogAddsUpToTheUnitsNow) {
    using GameServer::eAct;
    using RDHTypes::WTBUnitData;
    const RDHTypes::WTBListData listed = Enter();
    const RDHWtbInfo info = server.Send(Wtb::Info, {.fieldId = listed.id});
    MoveTo(info.startTime);
    // A few minutes of the battle: the player waits out his turns, the others and the garrison fight.
    for (int turns = 0; turns < 12; ++turns) {
        const RDHWtbNow now = WaitForMyTurn(listed.id);
        const WTBUnitData* me = Mine(now);
        if (now.status == GameServer::eWTBattleStatus::END || !me || me->hp < 1) break;
        const SiegeActBody wait{.historyId = now.histId,
                                .deckId = me->deckId,
                                .fieldId = listed.id,
                                .tracks = {},
                                .act = {.y = me->y, .act = eAct::Wait, .x = me->x}};
        EXPECT_EQ(server.Send(Wtb::Act, wait).resultCode, GameServer::eResult::SUCCESS);
        Advance(20);
    }
    const RDHWtbNow now = Now(listed.id);
    const RDHWtbNext log = server.Send(Wtb::Next, {.historyId = 0, .fieldId = listed.id});
    ASSERT_EQ(log.resultCode, GameServer::eResult::SUCCESS);

    std::map<int, const WTBUnitData*> units;
    for (const WTBUnitData& unit : now.units) units[unit.uid] = &unit;
    const auto isGarrison = [&](int uid) {
        return units.contains(uid) && units[uid]->side == GameServer::eSide::Enemy;
    };
    int garrisonBlows = 0, lordBlows = 0;
    // Each unit's soldiers as the last plain result on it left them.
    std::map<std::pair<int, int>, int> left;
    for (const auto& entry : log.histories) {
        if (!entry->act ||
            (entry->act->act != eAct::Attack && entry->act->act != eAct::Skill && entry->act->act != eAct::RangeAttack))
            continue;
        for (const RDHTypes::ActResult& result : entry->results) {
            EXPECT_NE(result.damage, -9999) << "no sentinel reaches the devices";
            if (result.statusChange && result.statusChange->reflect_num > 0) continue;
            left[{result.playerId, result.deckId}] = result.remainHp;
            if (result.damage > 0) (isGarrison(entry->uid) ? garrisonBlows : lordBlows) += 1;
        }
    }
    EXPECT_GT(garrisonBlows, 0) << "the castle struck";
    EXPECT_GT(lordBlows, 0) << "the lords struck";
    for (const WTBUnitData& unit : now.units) {
        const auto found = left.find({unit.playerId, unit.deckId});
        if (found == left.end() || unit.hp < 1) continue;
        EXPECT_EQ(unit.hp, std::max(0, found->second)) << unit.name << " stands as its last blow left it";
    }
}

TEST_F(ServerSiege, ALordBringsTheSoldiersOfHisWholeSquadAsTheDevicesCountThem) {
    LoadMasterData();
    const RDHTypes::WTBListData listed = Enter();
    const RDHWtbNow now = Now(listed.id);
    const RDHTypes::WTBUnitData* mine = Mine(now);
    ASSERT_TRUE(mine);
    ASSERT_GT(mine->deck_cards.size(), 1U) << "the stocked deck has followers";
    // What a device makes of the squad's cards, were the record to name no soldiers.
    const auto counted = [](RDHTypes::WTBUnitData record, size_t cards) {
        record.str = 0;
        record.deck_cards.resize(cards);
        tw::Battle battle;
        auto regulation = std::make_shared<RDHTypes::BattleRegulation>();
        regulation->rb_id = 1;
        battle.settings.regulation = regulation;
        const auto unit = SiegeUnitFromRecord(battle, record);
        return unit ? unit->maxHP : -1;
    };
    EXPECT_EQ(mine->str, counted(*mine, mine->deck_cards.size()));
    EXPECT_GT(mine->str, counted(*mine, 1)) << "the followers count, not the leader alone";
    EXPECT_EQ(mine->hp, mine->str) << "he comes in whole";
    // A device's unit then has the soldiers that its breakdown adds up.
    tw::Battle battle;
    const auto unit = SiegeUnitFromRecord(battle, *mine);
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->maxHP, mine->str);
}

TEST_F(ServerSiege, TheTownLordEnteredWithIsListedForEveryDeviceAndHisSkillHoldsOnHisUnit) {
    const RDHTypes::DeckCard lord = MakeBattleLord(server);
    const auto skill = TownLordSkill(lord);
    ASSERT_TRUE(skill);
    const RDHTypes::WTBListData listed = Enter();
    const std::vector<int> expected{lord.cardId, lord.level, lord.break_count};
    const auto listedLord = [&](const std::vector<RDHTypes::BattlePlayerData>& players) {
        const auto player = std::ranges::find(players, playerId, &RDHTypes::BattlePlayerData::playerId);
        return player == players.end() ? std::vector<int>{-1} : player->townCommander;
    };
    const RDHWtbNow waiting = Now(listed.id);
    EXPECT_EQ(listedLord(waiting.players), expected);
    const RDHWtbNext log = server.Send(Wtb::Next, {.historyId = 0, .fieldId = listed.id});
    const auto entered = std::ranges::find_if(
        log.histories, [&](const auto& entry) { return entry->player && entry->player->playerId == playerId; });
    ASSERT_NE(entered, log.histories.end());
    EXPECT_EQ((*entered)->player->townCommander, expected) << "the entry in the log names him too";
    const RDHTypes::WTBUnitData* mine = Mine(waiting);
    ASSERT_TRUE(mine && mine->statusChange);
    EXPECT_FLOAT_EQ(mine->statusChange->atk, skill->m_Attack);
    ASSERT_EQ(LordAttackRecords(mine->statusChangeRecord).size(), 1U);

    // A device rebuilds the unit from its record and finds the lord's skill as the cause.
    tw::Battle battle;
    battle.settings.playerData = waiting.players;
    const auto unit = SiegeUnitFromRecord(battle, *mine);
    ASSERT_TRUE(unit);
    const auto cause = battle.GetRecordSkill(*unit, LordAttackRecords(mine->statusChangeRecord)[0]);
    ASSERT_TRUE(cause);
    EXPECT_EQ(cause->m_Name, skill->m_Name);

    // The computer's lords have none, and the status stays through the battle's acts.
    const RDHTypes::WTBUnitData before = *mine;
    const RDHWtbInfo info = server.Send(Wtb::Info, {.fieldId = listed.id});
    MoveTo(info.startTime);
    const RDHWtbNow now = WaitForMyTurn(listed.id);
    for (const RDHTypes::BattlePlayerData& other : now.players) {
        if (other.playerId == playerId) continue;
        EXPECT_TRUE(other.townCommander.empty());
    }
    const RDHTypes::WTBUnitData* still = Mine(now);
    ASSERT_TRUE(still && still->statusChange);
    EXPECT_FLOAT_EQ(still->statusChange->atk, before.statusChange->atk);
}

// The next lord's device shows his turn after the first entry with steps of its own that nothing later concerns him
// beyond; a walk alone plays behind his turn. A walk takes the device as long as its route is.
TEST(SiegePlayback, TheNextLordWaitsForWhatConcernsHimOfAnAct) {
    using GameServer::eAct;
    RDHTypes::WTBUnitData next;
    next.uid = 12;
    next.playerId = 7;
    next.deckId = 0;
    const auto entry = [](int uid, eAct code, bool walks, std::vector<RDHTypes::ActResult> results = {}) {
        RDHTypes::WTBHistory made;
        made.uid = uid;
        if (walks) made.tracks = {{.y = 1, .x = 1}, {.y = 1, .x = 2}};
        made.act = std::make_shared<RDHTypes::ActData>(RDHTypes::ActData{.act = code});
        made.results = std::move(results);
        return made;
    };
    const RDHTypes::ActResult onGarrison{.playerId = 0, .deckId = 3, .damage = 200, .remainHp = 500};
    const RDHTypes::ActResult onNext{.playerId = 7, .deckId = 0, .damage = 200, .remainHp = 0};
    // His soldiers step out for a second at most and walk at the siege's pace, the slowest 2.55 cells a second.
    const double oneCell = 1 + 1 / 2.55;
    RDHTypes::WTBHistory longWalk = entry(11, eAct::Attack, true, {onGarrison});
    longWalk.tracks = {{.y = 1, .x = 1}, {.y = 1, .x = 2}, {.y = 1, .x = 3}, {.y = 2, .x = 3}, {.y = 3, .x = 3}};
    const struct {
        const char* what;
        std::vector<RDHTypes::WTBHistory> entries;
        double seconds;
    } cases[] = {
        {"a walk", {entry(11, eAct::Wait, true)}, 0},
        {"a walk of a cell and a blow on the garrison", {entry(11, eAct::Attack, true, {onGarrison})}, oneCell + 2.1},
        {"a walk of four cells and a blow", {longWalk}, 1 + 4 / 2.55 + 2.1},
        {"a walk and a skill", {entry(11, eAct::Skill, true, {onGarrison})}, oneCell + 7.5},
        {"a skill, then another's walk",
         {entry(11, eAct::Skill, false, {onGarrison}), entry(13, eAct::Wait, true)},
         7.5},
        {"a blow that fells him", {entry(11, eAct::Attack, false, {onNext})}, 2.1 + 3.2},
        {"a blow, then another's skill",
         {entry(11, eAct::Attack, false, {onGarrison}), entry(13, eAct::Skill, false, {onGarrison})},
         2.1 + 7.5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Server::playback::PlaybackBeforeTurnOf(c.entries, next).TotalSeconds(), c.seconds, 1e-3) << c.what;
}

// The garrison's walks play together and so do its blows; its skills come one by one.
TEST(SiegePlayback, TheGarrisonsWalksAndBlowsAreShownTogether) {
    using GameServer::eAct;
    const auto walk = [] {
        RDHTypes::WTBHistory entry;
        entry.tracks = {{.y = 1, .x = 1}, {.y = 1, .x = 2}};
        entry.act = std::make_shared<RDHTypes::ActData>(RDHTypes::ActData{.act = eAct::Wait});
        return entry;
    };
    const auto act = [](eAct code) {
        RDHTypes::WTBHistory entry;
        entry.act = std::make_shared<RDHTypes::ActData>(RDHTypes::ActData{.act = code});
        entry.results = {{.playerId = 1, .deckId = 0, .damage = 300, .remainHp = 0}};
        return entry;
    };
    RDHTypes::WTBHistory walkAndBlow = act(eAct::Attack);
    walkAndBlow.tracks = walk().tracks;
    const struct {
        const char* what;
        std::vector<RDHTypes::WTBHistory> entries;
        double seconds;
    } cases[] = {
        {"three walks", {walk(), walk(), walk()}, 4},
        {"a walk with a blow", {walkAndBlow}, 4 + 1.6},
        {"three blows", {act(eAct::Attack), act(eAct::RangeAttack), act(eAct::Attack)}, 1.6},
        {"two skills and a blow", {act(eAct::Skill), act(eAct::Attack), act(eAct::Skill)}, 1.6 + 2 * 7.5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Server::playback::GarrisonPlaybackOf(c.entries).TotalSeconds(), c.seconds, 1e-9) << c.what;
}

// A siege's devices play skills short: a skill without an attack effect takes them five seconds, one with an effect
// its short length more, and one that the server does not know the full form's time.
TEST(SiegePlayback, ASkillTakesTheDevicesItsShortFormsTime) {
    LoadMasterData();
    const auto skill = [](int id) { return RDHTypes::ActData{.actParam = id, .act = GameServer::eAct::Skill}; };
    EXPECT_DOUBLE_EQ(Server::playback::SiegeActSeconds(skill(20003)), 5) << "a skill that raises its side";
    EXPECT_DOUBLE_EQ(Server::playback::SiegeActSeconds(skill(53004)), 5 + 1.5) << "a skill of fire";
    EXPECT_DOUBLE_EQ(Server::playback::SiegeActSeconds(skill(53000)), 5 + 1.5) << "its level not named";
    EXPECT_DOUBLE_EQ(Server::playback::SiegeActSeconds(skill(0)), 7.5) << "no skill the server knows";
    EXPECT_DOUBLE_EQ(Server::playback::SiegeActSeconds({.act = GameServer::eAct::Attack}), 1.6) << "a blow";
}

/// A siege whose garrison has acted in the player's running turn, which his device goes on showing.
class ServerSiegeHeldTurn : public ServerSiege {
protected:
    RDHTypes::WTBListData listed;
    RDHWtbInfo info;
    DateTime garrisonAt;
    int heldAt = 0;    ///< The last entry that his device has.
    double told = 0;   ///< How long the devices take to play the garrison's acts, in seconds.
    DateTime turnEnd;  ///< His turn's end as the server tells it right after the garrison's acts.

    /// The player waits in his turns until one of them runs over the garrison's act, and the clock then moves past it.
    /// Nobody acts meanwhile, so the devices have nothing left to play of the lords' acts when the garrison's begin. A
    /// commander of the garrison stands beside the player's lord, who holds out against its blow, while the garrison's
    /// others walk. Only the log is read after the garrison's acts: his device has not asked since.
    void HoldTheTurnOverTheGarrison() {
        using GameServer::eAct;
        listed = Enter();
        info = server.Send(Wtb::Info, {.fieldId = listed.id});
        MoveTo(info.startTime);
        const RDHWtbNow before = Now(listed.id);
        ASSERT_EQ(before.status, GameServer::eWTBattleStatus::BATTLE);
        garrisonAt = before.nextEnemyTime;
        heldAt = before.histId;
        for (int tries = 0; tries < 200; ++tries) {
            const RDHWtbNow now = Now(listed.id);
            const RDHTypes::WTBUnitData* mine = Mine(now);
            ASSERT_NE(mine, nullptr);
            garrisonAt = now.nextEnemyTime;
            if (now.turns.empty() || now.turns.front() != mine->uid) {
                Advance(std::min(5.0, std::max(1.0, (garrisonAt - ServerNow()).TotalSeconds() - 8)));
                continue;
            }
            ASSERT_TRUE(now.turnEndTime.has_value());
            const bool overTheGarrison = *now.turnEndTime > garrisonAt + TimeSpan::FromSeconds(2);
            heldAt = now.histId;
            if (overTheGarrison && (garrisonAt - ServerNow()).TotalSeconds() > 8) break;
            const RDHTypes::ActData wait{.y = mine->y, .act = eAct::Wait, .x = mine->x};
            ASSERT_EQ(server.Send(Wtb::Act, {.historyId = now.histId, .deckId = 0, .fieldId = listed.id, .act = wait})
                          .resultCode,
                      GameServer::eResult::SUCCESS);
        }
        const RDHWtbNow standing = Now(listed.id);
        const RDHTypes::WTBUnitData* mine = Mine(standing);
        ASSERT_NE(mine, nullptr);
        PlaceLord(99999, {mine->x, mine->y});
        server.Test("muster", fmt::format(R"({{"x": {}, "y": {}}})", mine->x + 1, mine->y));
        MoveTo(garrisonAt);
        const RDHWtbNext log = server.Send(Wtb::Replay_Next, {.historyId = heldAt, .fieldId = listed.id});
        ASSERT_TRUE(log.turnEndTime.has_value());
        turnEnd = *log.turnEndTime;
        std::vector<std::shared_ptr<RDHTypes::WTBHistory>> garrison;
        std::ranges::copy_if(log.histories, std::back_inserter(garrison),
                             [](const auto& entry) { return entry->enemyParam != nullptr; });
        ASSERT_GE(garrison.size(), 1u) << "the garrison acted";
        const bool walks = std::ranges::any_of(garrison, [](const auto& entry) { return !entry->tracks.empty(); });
        const bool strikes = std::ranges::any_of(garrison, [](const auto& entry) {
            return entry->act && entry->act->act == eAct::Attack && !entry->results.empty();
        });
        ASSERT_TRUE(walks && strikes) << "the garrison walked and struck";
        ASSERT_TRUE(std::ranges::none_of(garrison, [](const auto& entry) {
            return entry->act && entry->act->act == eAct::Skill && !entry->results.empty();
        }));
        told = 2.0 * static_cast<double>(garrison.size());
    }
};

// The devices play the garrison's walks together and then all its blows together; walks with a blow take them about
// five seconds, which the lord's time waits for even when the garrison tells little. The acting lord's own device asks
// nothing in his turn: it plays the garrison's acts once it asks for the log, and his whole time runs from then.
TEST_F(ServerSiegeHeldTurn, TheLordAfterTheGarrisonHasHisWholeTimeOnceHisDeviceHasPlayedItsActs) {
    ASSERT_NO_FATAL_FAILURE(HoldTheTurnOverTheGarrison());
    const double left = (turnEnd - garrisonAt).TotalSeconds();
    // The garrison acts on a whole second, and the turn begins again on the whole second after the devices are through.
    EXPECT_NEAR(left, info.turn_time + std::ceil(std::max(told, 4 + 1.6)), 0.01)
        << told / 2 << " acts of the garrison: two seconds each, and no less than its walks and blows take";

    // His device goes on showing the turn that it had, and asks for the log as that runs out: it plays the
    // garrison's acts then, and his turn begins again once they have played. Asked again, the turn keeps that end.
    const DateTime asked = garrisonAt + TimeSpan::FromSeconds(info.turn_time - 6);
    StandAt(asked);
    EXPECT_EQ(server.Send(Wtb::Replay_Next, {.historyId = heldAt, .fieldId = listed.id}).turnEndTime, turnEnd)
        << "reading the log plays nothing";
    const RDHWtbNext taken = server.Send(Wtb::Next, {.historyId = heldAt, .fieldId = listed.id});
    ASSERT_EQ(taken.resultCode, GameServer::eResult::SUCCESS);
    ASSERT_TRUE(taken.turnEndTime.has_value());
    ExpectToTheSecondAfter(*taken.turnEndTime, asked + TimeSpan::FromSeconds(std::max(told, 4 + 1.6) + info.turn_time),
                           "his time runs from when his device has played the garrison's acts");
    StandAt(asked + TimeSpan::FromSeconds(2));
    EXPECT_EQ(server.Send(Wtb::Next, {.historyId = heldAt, .fieldId = listed.id}).turnEndTime, taken.turnEndTime);
}

// The lord reads the field again while his device still shows the turn that the garrison acted in: it comes whole,
// with none of the garrison's acts to play, and his whole time runs from then, once.
TEST_F(ServerSiegeHeldTurn, TheLordWhoReadsTheFieldAgainAfterTheGarrisonHasHisWholeTimeFromThen) {
    ASSERT_NO_FATAL_FAILURE(HoldTheTurnOverTheGarrison());
    const DateTime reloaded = garrisonAt + TimeSpan::FromSeconds(info.turn_time - 6);
    StandAt(reloaded);
    const RDHWtbNow now = Now(listed.id);
    ASSERT_TRUE(now.turnEndTime.has_value());
    ExpectToTheSecondAfter(*now.turnEndTime, reloaded + TimeSpan::FromSeconds(info.turn_time),
                           "his time runs from when his device shows him the field");
    StandAt(reloaded + TimeSpan::FromSeconds(2));
    EXPECT_EQ(Now(listed.id).turnEndTime, now.turnEndTime) << "read again, the turn keeps its end";
}

TEST_F(ServerSiege, ALordWhoComesInWhileNoLordHoldsTheTurnHasHisWholeTimeOnceHisDeviceShowsTheField) {
    const RDHTypes::WTBListData listed = EnterWhenNoLordHoldsTheTurn();
    ASSERT_GT(listed.id, 0);
    // His device loads the siege for a while before it asks for the field.
    Advance(8);
    const RDHWtbNow shown = Now(listed.id);
    const RDHTypes::WTBUnitData* mine = Mine(shown);
    ASSERT_NE(mine, nullptr);
    ASSERT_FALSE(shown.turns.empty());
    EXPECT_EQ(shown.turns.front(), mine->uid);
    ASSERT_TRUE(shown.turnEndTime.has_value());
    const RDHWtbInfo info = server.Send(Wtb::Info, {.fieldId = listed.id});
    EXPECT_NEAR((*shown.turnEndTime - shown.serverTime).TotalSeconds(), info.turn_time, 1)
        << "his time runs from when his device shows him the field";
    // Asked again, the turn keeps its end.
    Advance(3);
    EXPECT_EQ(Now(listed.id).turnEndTime, shown.turnEndTime);
}

// A lord who comes into a running siege full of computer-played lords takes his place behind them, and his turn comes
// once each of them has acted once, in their few seconds each.
TEST_F(ServerSiege, ALordWhoComesInAmongTheComputersLordsActsOnceEachOfThemHasActed) {
    const RDHTypes::WTBListData listed = OpenSiege();
    MoveTo(listed.start_date);
    Advance(20);
    ASSERT_EQ(server.Send(Wtb::Enter, {.fieldId = listed.id, .deckIds = {0}}).resultCode, GameServer::eResult::SUCCESS);
    const DateTime entered = ServerNow();
    RDHWtbNow now = Now(listed.id);
    const RDHTypes::WTBUnitData* mine = Mine(now);
    ASSERT_NE(mine, nullptr);
    const int uid = mine->uid;
    ASSERT_GE(now.turns.size(), 5u) << "the computers' lords are in";
    EXPECT_EQ(now.turns.back(), uid) << "he comes in last";
    const std::set<int> ahead(now.turns.begin(), now.turns.end() - 1);
    const int after = now.histId;
    for (int seconds = 0; seconds < 120 && (now.turns.empty() || now.turns.front() != uid); ++seconds) {
        Advance(1);
        now = Now(listed.id);
    }
    ASSERT_FALSE(now.turns.empty());
    ASSERT_EQ(now.turns.front(), uid) << "his turn came";
    const double waited = (now.serverTime - entered).TotalSeconds();
    std::map<int, int> acts;
    for (const auto& entry : server.Send(Wtb::Next, {.historyId = after, .fieldId = listed.id}).histories)
        if (ahead.contains(entry->uid) && entry->act) ++acts[entry->uid];
    for (const int lord : ahead) EXPECT_LE(acts[lord], 1) << "lord " << lord << " acted once before him";
    EXPECT_LE(waited, 12.0 * static_cast<double>(ahead.size()));
}

TEST_F(ServerSiege, TheNextLordsTimeBeginsAtOnceAfterAWalk) {
    const auto [listed, info, grounds] = EnterOnTowerGrounds();
    ASSERT_FALSE(grounds.empty());
    const glm::ivec2 from{grounds.front().x - 1, grounds.front().y};
    MoveTo(info.startTime);
    // A wait shows nothing, and a walk plays on behind the next lord's turn: his time begins at once.
    const struct {
        bool walks;
        double shown;
    } cases[] = {{false, 0}, {true, 0}};
    for (const auto& c : cases) {
        RDHWtbNow now = WaitForMyTurn(listed.id);
        PlaceLord(99999, from);
        now = Now(listed.id);
        const RDHTypes::WTBUnitData* mine = Mine(now);
        ASSERT_TRUE(mine && !now.turns.empty() && now.turns.front() == mine->uid);
        const glm::ivec2 to = c.walks ? grounds.front() : from;
        std::vector<RDHTypes::TrackData> walk{{.y = from.y, .x = from.x}};
        if (c.walks) walk.push_back({.y = to.y, .x = to.x});
        // The clock stands while the act is on its way, so that it comes at the time told, however slow the machine.
        const DateTime sent = ServerNow();
        StandAt(sent);
        const RDHWtbAct reply = server.Send(Wtb::Act, {.historyId = now.histId,
                                                       .deckId = 0,
                                                       .fieldId = listed.id,
                                                       .tracks = walk,
                                                       .act = {.y = to.y, .act = GameServer::eAct::Wait, .x = to.x}});
        ASSERT_EQ(reply.resultCode, GameServer::eResult::SUCCESS) << c.walks;
        ASSERT_TRUE(reply.turnEndTime.has_value());
        // Sent within the second that the server told, his turn ends on a whole second after its time.
        EXPECT_NEAR((*reply.turnEndTime - sent).TotalSeconds(), info.turn_time + c.shown + 0.5, 0.5) << c.walks;
    }
}

// A fallen lord keeps his cell only while he may still pay to stand up on it, though every device shows it free from
// his fall. A computer's lord never comes back: a lord walks onto the cell where one fell, where the server refused
// the walk for the rest of the siege (310, "another unit is on its way there").
TEST_F(ServerSiege, TheCellWhereAComputersLordFellIsFreeToWalkOnto) {
    const RDHTypes::WTBListData listed = EnterWhenNoLordHoldsTheTurn();
    ASSERT_GT(listed.id, 0);
    const RDHWtbNow shown = Now(listed.id);
    const auto fallen = std::ranges::find_if(shown.units, [&](const RDHTypes::WTBUnitData& unit) {
        return unit.buildingType == 0 && unit.side == GameServer::eSide::East && unit.hp < 1 &&
               unit.playerId != playerId;
    });
    ASSERT_NE(fallen, shown.units.end());
    const glm::ivec2 cell{fallen->x, fallen->y};
    // He walks onto it from a cell beside it that the map lets him stand on.
    GameServer::eResult walked = GameServer::eResult::ERROR;
    for (const glm::ivec2& step : {glm::ivec2{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        const glm::ivec2 from = cell + step;
        PlaceLord(99999, from);
        const RDHWtbNow now = Now(listed.id);
        const RDHTypes::WTBUnitData* mine = Mine(now);
        ASSERT_TRUE(mine && !now.turns.empty() && now.turns.front() == mine->uid);
        if (mine->x != from.x || mine->y != from.y) continue;
        walked = server
                     .Send(Wtb::Act, {.historyId = now.histId,
                                      .deckId = 0,
                                      .fieldId = listed.id,
                                      .tracks = {{.y = from.y, .x = from.x}, {.y = cell.y, .x = cell.x}},
                                      .act = {.y = cell.y, .act = GameServer::eAct::Wait, .x = cell.x}})
                     .resultCode;
        if (walked == GameServer::eResult::SUCCESS) break;
    }
    EXPECT_EQ(walked, GameServer::eResult::SUCCESS);
    const RDHWtbNow after = Now(listed.id);
    const RDHTypes::WTBUnitData* there = Mine(after);
    ASSERT_NE(there, nullptr);
    EXPECT_EQ(glm::ivec2(there->x, there->y), cell);
}

// A device asks for the log again as soon as it has its answer, and the server holds an ask that has no news. The start
// of the battle logs nothing, yet every device that waits for it must hear of it.
TEST_F(ServerSiege, AnAskHeldBeforeTheStartIsAnsweredAsTheBattleBegins) {
    const RDHTypes::WTBListData listed = Enter();
    const RDHWtbInfo info = server.Send(Wtb::Info, {.fieldId = listed.id});
    HoldAnswers();
    // The computers' lords are all in by now.
    StandAt(info.startTime - TimeSpan::FromSeconds(3));
    const RDHWtbNow waiting = Now(listed.id);
    ASSERT_EQ(waiting.status, GameServer::eWTBattleStatus::ENTRY);
    auto ask = AskForNews(listed.id, waiting.histId);
    EXPECT_FALSE(AnswerOf(ask)) << "held while the siege waits";
    StandAt(info.startTime + TimeSpan::FromSeconds(0.5));
    const std::optional<RDHWtbNext> told = AnswerOf(ask);
    ASSERT_TRUE(told) << "the start is news";
    EXPECT_EQ(told->status, GameServer::eWTBattleStatus::BATTLE);
    EXPECT_TRUE(told->turnEndTime.has_value());
}

// A lord whose act was refused asks for the log to go on with his turn: he is answered at once, not after the hold,
// which would run his time down while his commands wait. Once his device has ended the turn, in its last seconds, his
// ask waits for what follows it, or his device would ask again and again.
TEST_F(ServerSiege, ALordWhoseTurnRunsIsAnsweredAtOnceAndInItsLastSecondsHeld) {
    const MyTurn turn = EnterToMyFirstTurn();
    ASSERT_GT(turn.uid, 0);
    HoldAnswers();
    StandAt(ServerNow());
    const RDHWtbNow now = Now(turn.listed.id);
    const RDHTypes::WTBUnitData* mine = Mine(now);
    ASSERT_TRUE(mine && now.turnEndTime && !now.turns.empty() && now.turns.front() == turn.uid);
    ASSERT_GT((*now.turnEndTime - now.serverTime).TotalSeconds(), 10);
    ASSERT_GT(now.nextEnemyTime, *now.turnEndTime) << "the garrison does not act in his turn";
    // A walk from a cell where he does not stand.
    const std::vector<RDHTypes::TrackData> walk{{.y = mine->y, .x = mine->x + 2}, {.y = mine->y, .x = mine->x + 3}};
    const RDHWtbAct refused =
        server.Send(Wtb::Act, {.historyId = now.histId,
                               .deckId = 0,
                               .fieldId = turn.listed.id,
                               .tracks = walk,
                               .act = {.y = mine->y, .act = GameServer::eAct::Wait, .x = mine->x + 3}});
    ASSERT_EQ(refused.resultCode, GameServer::eResult::BATTLE_UNIT_MOVE_FAILED);
    auto ask = AskForNews(turn.listed.id, now.histId);
    const std::optional<RDHWtbNext> told = AnswerOf(ask);
    ASSERT_TRUE(told) << "his turn runs";
    EXPECT_TRUE(told->histories.empty());
    EXPECT_EQ(told->turnEndTime, now.turnEndTime);

    StandAt(*now.turnEndTime - TimeSpan::FromSeconds(3));
    auto late = AskForNews(turn.listed.id, now.histId);
    EXPECT_FALSE(AnswerOf(late)) << "his device has ended the turn";
    StandAt(*now.turnEndTime + TimeSpan::FromSeconds(0.5));
    const std::optional<RDHWtbNext> missed = AnswerOf(late);
    ASSERT_TRUE(missed) << "the turn ran out";
    EXPECT_FALSE(missed->histories.empty());
}

// Alone in the siege, the lord comes next after his own act. His device shows him his next turn once it has played
// his blow, and it plays the garrison's acts that come meanwhile only after the blow: his time waits for both.
TEST_F(ServerSiege, ALoneLordsNextTurnWaitsForHisBlowAndForTheGarrisonsActsPlayedAfterIt) {
    using GameServer::eAct;
    const RDHTypes::WTBListData listed = EnterWhenNoLordHoldsTheTurn();
    ASSERT_GT(listed.id, 0);
    const RDHWtbInfo info = server.Send(Wtb::Info, {.fieldId = listed.id});
    const RDHWtbNow entered = Now(listed.id);
    ASSERT_NE(Mine(entered), nullptr);
    // He stands beside a building of the castle, the garrison's commanders having fallen, and holds out against every
    // blow.
    const auto building = std::ranges::find_if(entered.units, [](const RDHTypes::WTBUnitData& unit) {
        return unit.buildingType != 0 && unit.side == GameServer::eSide::Enemy && unit.hp >= 1;
    });
    ASSERT_NE(building, entered.units.end());
    const glm::ivec2 target{building->x, building->y};
    const glm::ivec2 cell{target.x - 1, target.y};
    PlaceLord(99999, cell);
    const auto strike = [&](const RDHWtbNow& now) {
        const RDHTypes::ActData blow{.y = target.y, .act = eAct::Attack, .x = target.x};
        return server.Send(Wtb::Act, {.historyId = now.histId, .deckId = 0, .fieldId = listed.id, .act = blow});
    };
    // A blow is shown in 2.1 s, and a fall in 3.2 more.
    const auto shownOf = [](const RDHWtbAct& reply) {
        double seconds = 0;
        for (const auto& entry : reply.histories) {
            if (!entry->act || entry->act->act != eAct::Attack || entry->results.empty()) continue;
            seconds += 2.1;
            for (const RDHTypes::ActResult& result : entry->results)
                if (result.damage >= 1 && result.remainHp <= 0) seconds += 3.2;
        }
        return seconds;
    };
    // His turn stands ready, well before the garrison's next act. From here on the clock stands at each moment named.
    RDHWtbNow now = Now(listed.id);
    if ((now.nextEnemyTime - ServerNow()).TotalSeconds() < 15) MoveTo(now.nextEnemyTime);
    DateTime clock = ServerNow() + TimeSpan::FromSeconds(2);
    for (int tries = 0; tries < 60; ++tries) {
        StandAt(clock);
        now = Now(listed.id);
        if (now.turnEndTime && *now.turnEndTime - TimeSpan::FromSeconds(info.turn_time) <= clock) break;
        clock += TimeSpan::FromSeconds(1);
    }
    ASSERT_TRUE(now.turnEndTime.has_value());

    clock += TimeSpan::FromSeconds(0.5);
    StandAt(clock);
    const RDHWtbAct first = strike(now);
    ASSERT_EQ(first.resultCode, GameServer::eResult::SUCCESS);
    ASSERT_GE(shownOf(first), 2.1) << "the blow landed";
    ASSERT_TRUE(first.turnEndTime.has_value());
    ExpectToTheSecondAfter(*first.turnEndTime, clock + TimeSpan::FromSeconds(shownOf(first) + info.turn_time),
                           "his next turn begins once his device has shown the blow");

    // He waits in his turns until the garrison is a second away, and strikes again.
    const DateTime garrisonAt = now.nextEnemyTime;
    while ((garrisonAt - clock).TotalSeconds() > 1.5) {
        clock = std::min(clock + TimeSpan::FromSeconds(20), garrisonAt - TimeSpan::FromSeconds(1));
        StandAt(clock);
        now = Now(listed.id);
        ASSERT_EQ(now.nextEnemyTime, garrisonAt);
        const RDHTypes::ActData wait{.y = cell.y, .act = eAct::Wait, .x = cell.x};
        ASSERT_EQ(
            server.Send(Wtb::Act, {.historyId = now.histId, .deckId = 0, .fieldId = listed.id, .act = wait}).resultCode,
            GameServer::eResult::SUCCESS);
    }
    const DateTime sent = garrisonAt - TimeSpan::FromSeconds(0.2);
    StandAt(sent);
    const RDHWtbAct second = strike(Now(listed.id));
    ASSERT_EQ(second.resultCode, GameServer::eResult::SUCCESS);
    ASSERT_GE(shownOf(second), 2.1) << "the blow still plays when the garrison acts";
    StandAt(garrisonAt + TimeSpan::FromSeconds(1));
    const RDHWtbNow after = Now(listed.id);
    ASSERT_TRUE(after.turnEndTime.has_value());
    const RDHWtbNext log = server.Send(Wtb::Next, {.historyId = second.histories.back()->id, .fieldId = listed.id});
    std::vector<RDHTypes::WTBHistory> garrison;
    for (const auto& entry : log.histories)
        if (entry->enemyParam) garrison.push_back(*entry);
    const double shown = std::max(2.0 * static_cast<double>(garrison.size()),
                                  Server::playback::GarrisonPlaybackOf(garrison).TotalSeconds());
    ExpectToTheSecondAfter(*after.turnEndTime, sent + TimeSpan::FromSeconds(shownOf(second) + shown + info.turn_time),
                           fmt::format("{} acts of the garrison, played after his blow", garrison.size()));
}

// A unit of the castle carries the fierce points that felling it earns, a tenth of its soldiers at full strength, and
// its badge shows them. A blow that leaves it standing earns nothing; the blow that fells it earns its side exactly
// those points, which the devices fly from the badge to the count.
TEST_F(ServerSiege, FellingAUnitOfTheCastleEarnsItsSideThePointsOnItsBadgeAndBlowsAloneEarnNothing) {
    using GameServer::eAct;
    const RDHTypes::WTBListData listed = EnterWhenNoLordHoldsTheTurn();
    ASSERT_GT(listed.id, 0);
    const RDHWtbNow entered = Now(listed.id);
    ASSERT_NE(Mine(entered), nullptr);
    for (const RDHTypes::WTBUnitData& unit : entered.units) {
        if (unit.side != GameServer::eSide::Enemy) continue;
        const int soldiers = unit.buildingData ? unit.buildingData->soldier : unit.str;
        EXPECT_EQ(unit.valor, std::max(1, soldiers / 10)) << unit.name;
    }
    // A watchtower at full strength, whose fall leaves the siege running, and the lord beside it holding out.
    const auto tower = std::ranges::find_if(entered.units, [](const RDHTypes::WTBUnitData& unit) {
        return unit.buildingType == 6 && unit.side == GameServer::eSide::Enemy && unit.hp >= 1;
    });
    ASSERT_NE(tower, entered.units.end());
    const RDHTypes::WTBUnitData target = *tower;
    PlaceLord(99999, {target.x - 1, target.y});
    const auto strike = [&] {
        const RDHWtbNow now = WaitForMyTurn(listed.id);
        EXPECT_EQ(now.FPs.size(), 2U);
        const RDHTypes::ActData blow{.y = target.y, .act = eAct::Attack, .x = target.x};
        const RDHWtbAct reply =
            server.Send(Wtb::Act, {.historyId = now.histId, .deckId = 0, .fieldId = listed.id, .act = blow});
        EXPECT_EQ(reply.resultCode, GameServer::eResult::SUCCESS);
        // The points before the blow, and the blow's entry.
        const auto entry = std::ranges::find_if(reply.histories, [](const auto& each) {
            return each->act && each->act->act == eAct::Attack && !each->results.empty();
        });
        EXPECT_NE(entry, reply.histories.end()) << "the blow landed";
        return std::pair{now.FPs.empty() ? 0 : now.FPs[0], entry == reply.histories.end() ? nullptr : *entry};
    };

    const auto [before, blow] = strike();
    ASSERT_TRUE(blow);
    ASSERT_GT(blow->results.back().damage, 0);
    ASSERT_GT(blow->results.back().remainHp, 0) << "a blow on the whole tower leaves it standing";
    ASSERT_EQ(blow->FPs.size(), 2U);
    EXPECT_EQ(blow->FPs[0], before) << "a blow alone earns nothing";
    EXPECT_TRUE(blow->drops.empty());

    server.Test("garrison", fmt::format(R"({{"hp": 1, "x": {}, "y": {}}})", target.x, target.y));
    const auto [standing, fall] = strike();
    ASSERT_TRUE(fall);
    ASSERT_LE(fall->results.back().remainHp, 0) << "the worn tower falls";
    ASSERT_EQ(fall->FPs.size(), 2U);
    EXPECT_EQ(fall->FPs[0], standing + target.valor) << "the fall earns what the badge showed";
    EXPECT_EQ(fall->FPs[1], 0) << "the West felled nothing";
    EXPECT_EQ(fall->drops.size(), 1U) << "and leaves its box";
    const RDHWtbNow after = Now(listed.id);
    ASSERT_EQ(after.FPs.size(), 2U);
    EXPECT_EQ(after.FPs[0], fall->FPs[0]) << "the server keeps what the devices counted";
    const RDHTypes::WTBUnitData* lord = Mine(after);
    ASSERT_TRUE(lord);
    EXPECT_EQ(lord->valor, Mine(entered)->valor) << "his own badge stands as it was";
}

// A lord of one soldier strikes, in his own turn, a watchtower that throws the blow back: the blow fells him. The
// server takes him out of the acting order and refuses him a further act, and the history that it sends tells his
// device that its own unit fell, on which the waiting bar slides away.
TEST_F(ServerSiege, ALordFelledByTheBlowThrownBackInHisOwnTurnActsNoMoreAndHisDeviceSeesHimFall) {
    using GameServer::eAct;
    const RDHTypes::WTBListData listed = EnterWhenNoLordHoldsTheTurn();
    ASSERT_GT(listed.id, 0);
    const RDHWtbNow entered = Now(listed.id);
    const auto tower = std::ranges::find_if(entered.units, [](const RDHTypes::WTBUnitData& unit) {
        return unit.buildingType == 6 && unit.side == GameServer::eSide::Enemy && unit.hp >= 1;
    });
    ASSERT_NE(tower, entered.units.end());
    const RDHTypes::WTBUnitData target = *tower;
    PlaceLord(1, {target.x - 1, target.y});
    server.Test("reflect", fmt::format(R"({{"x": {}, "y": {}}})", target.x, target.y));

    const RDHWtbNow turn = WaitForMyTurn(listed.id);
    const RDHTypes::WTBUnitData* me = Mine(turn);
    ASSERT_TRUE(me && me->hp == 1 && !turn.turns.empty() && turn.turns.front() == me->uid) << "his own turn";
    const RDHTypes::WTBUnitData lord = *me;
    const RDHTypes::ActData blow{.y = target.y, .act = eAct::Attack, .x = target.x};
    const RDHWtbAct acted =
        server.Send(Wtb::Act, {.historyId = turn.histId, .deckId = lord.deckId, .fieldId = listed.id, .act = blow});
    ASSERT_EQ(acted.resultCode, GameServer::eResult::SUCCESS);

    // His entry: the tower keeps its soldiers, and the blow thrown back leaves him none.
    const auto own = std::ranges::find_if(acted.histories, [&](const auto& entry) {
        return entry->uid == lord.uid && entry->act && entry->act->act == eAct::Attack;
    });
    ASSERT_NE(own, acted.histories.end());
    const std::vector<RDHTypes::ActResult>& results = (*own)->results;
    const auto thrownBack = std::ranges::find_if(results, [](const RDHTypes::ActResult& result) {
        return result.statusChange && result.statusChange->reflect_num > 0;
    });
    ASSERT_NE(thrownBack, results.end()) << "the tower threw the blow back";
    EXPECT_GT(thrownBack->damage, 0);
    EXPECT_LT(thrownBack->remainHp, 1);
    EXPECT_EQ(results.front().remainHp, target.hp) << "the tower took nothing";

    const RDHWtbNow after = Now(listed.id);
    const RDHTypes::WTBUnitData* fallen = Mine(after);
    ASSERT_TRUE(fallen);
    EXPECT_LT(fallen->hp, 1);
    EXPECT_EQ(std::ranges::find(after.turns, lord.uid), after.turns.end()) << "he is out of the acting order";
    const RDHWtbAct again =
        server.Send(Wtb::Act, {.historyId = after.histId, .deckId = lord.deckId, .fieldId = listed.id, .act = blow});
    EXPECT_NE(again.resultCode, GameServer::eResult::SUCCESS) << "a fallen lord acts no more";

    // Both the answer to his act and the log that the other devices read tell his device that he fell.
    const RDHWtbNext log = server.Send(Wtb::Next, {.historyId = turn.histId, .fieldId = listed.id});
    for (const auto* batch : {&acted.histories, &log.histories}) {
        EXPECT_TRUE(SiegeOwnUnitFalls(*batch, static_cast<int>(batch->size()), lord.uid, playerId, lord.deckId));
    }
}

// A lord whose device went away lets a turn run out, and comes back while his next turn runs with only seconds left:
// it begins anew once his device shows him the field, so that he is not sent away before he can act. Let run out
// again, it sends him away.
TEST_F(ServerSiege, ALordBackAfterAMissedTurnHasHisWholeTimeOnceHisDeviceShowsTheField) {
    using GameServer::eResult;
    auto [listed, info, now, uid] = EnterToMyFirstTurn();
    ASSERT_NE(uid, 0);
    // Away, his device asks nothing.
    MoveTo(*now.turnEndTime);
    const std::optional<RDHWtbNow> watched = WatchUntilMyTurnHasLeft(listed.id, uid, 3);
    ASSERT_TRUE(watched.has_value()) << "his next turn came";
    EXPECT_EQ(watched->ejectLimits.front(), 1) << "a yellow card";
    const DateTime wouldEnd = *watched->turnEndTime;

    const RDHWtbNow back = Now(listed.id);
    ASSERT_EQ(back.resultCode, eResult::SUCCESS);
    ASSERT_FALSE(back.turns.empty());
    EXPECT_EQ(back.turns.front(), uid);
    ASSERT_TRUE(back.turnEndTime.has_value());
    EXPECT_NEAR((*back.turnEndTime - back.serverTime).TotalSeconds(), info.turn_time, 1)
        << "his time runs from when his device shows him the field";
    // Asked again, the turn keeps its end; it is his past the end that it had.
    Advance(1);
    EXPECT_EQ(Now(listed.id).turnEndTime, back.turnEndTime);
    MoveTo(wouldEnd);
    now = Now(listed.id);
    ASSERT_EQ(now.resultCode, eResult::SUCCESS);
    EXPECT_EQ(now.turns.front(), uid);
    EXPECT_EQ(LetMyTurnRunOut(listed.id, now).resultCode, eResult::BATTLE_NOT_ENTRY) << "sent away";
}

// A lord with a yellow card taps the siege in the battle table while his turn has seconds left, and it runs out while
// his device loads the field: the turn passes, but it is not held against him, and he comes in with his one card. Had
// he only looked, his device never showing the field, that turn would still not count; the next that runs out long
// after his device asked does, and sends him away.
TEST_F(ServerSiege, ATurnThatRunsOutWhileTheLordsDeviceIsOnItsWayToTheFieldIsNotCountedAgainstHim) {
    using GameServer::eResult;
    auto [listed, info, now, uid] = EnterToMyFirstTurn();
    ASSERT_NE(uid, 0);
    MoveTo(*now.turnEndTime);
    std::optional<RDHWtbNow> watched = WatchUntilMyTurnHasLeft(listed.id, uid, 3);
    ASSERT_TRUE(watched.has_value());
    ASSERT_EQ(watched->ejectLimits.front(), 1) << "a yellow card";
    const auto cardsOf = [&](const RDHWtbNow& state) {
        const auto at = std::ranges::find(state.turns, uid);
        return at == state.turns.end() ? -1 : state.ejectLimits[at - state.turns.begin()];
    };

    ASSERT_EQ(server.Send(Wtb::Info, {.fieldId = listed.id}).resultCode, eResult::SUCCESS);
    MoveTo(*watched->turnEndTime + TimeSpan::FromSeconds(3));
    const RDHWtbNow back = Now(listed.id);
    ASSERT_EQ(back.resultCode, eResult::SUCCESS) << "still in the siege";
    EXPECT_EQ(cardsOf(back), 1) << "his card, and no second";

    // Away again, he looks once more as his next turn nearly runs out, and never comes.
    watched = WatchUntilMyTurnHasLeft(listed.id, uid, 3);
    ASSERT_TRUE(watched.has_value());
    ASSERT_EQ(server.Send(Wtb::Info, {.fieldId = listed.id}).resultCode, eResult::SUCCESS);
    MoveTo(*watched->turnEndTime);
    watched = WatchUntilMyTurnHasLeft(listed.id, uid, info.turn_time);
    ASSERT_TRUE(watched.has_value()) << "that turn was not held against him either";
    EXPECT_EQ(cardsOf(*watched), 1);
    // Asked for as his turn begins, his device has had all the time that it takes to show the field by its end.
    ASSERT_GT((*watched->turnEndTime - watched->serverTime).TotalSeconds(), 21);
    ASSERT_EQ(server.Send(Wtb::Info, {.fieldId = listed.id}).resultCode, eResult::SUCCESS);
    // The garrison's acts may give him his time again; his device shows nothing until the turn has run out.
    for (int tries = 0; tries < 5 && watched && !watched->turns.empty() && watched->turns.front() == uid; ++tries) {
        MoveTo(*watched->turnEndTime);
        watched = server.Send(Wtb::Beginning, {.fieldId = listed.id});
    }
    EXPECT_EQ(Now(listed.id).resultCode, eResult::BATTLE_NOT_ENTRY) << "sent away";
}

TEST_F(ServerSiege, ABuildComesAsAFieldBattlesActAndRaisesATowerOnGroundForTowersOnce) {
    using GameServer::eResult;
    const auto [listed, info, grounds] = EnterOnTowerGrounds();
    ASSERT_FALSE(grounds.empty()) << "the siege's map has ground for towers";
    // The ground for towers nearest the lords' side.
    const glm::ivec2 ground = grounds.front();
    const glm::ivec2 from{ground.x - 1, ground.y};
    PlaceLord(99999, from);

    const auto build = [&](std::vector<RDHTypes::TrackData> tracks, glm::ivec2 at) {
        return server.Send(GameServer::Battle::Setact, BuildAct(listed.id, std::move(tracks), at)).resultCode;
    };
    const std::vector<RDHTypes::TrackData> walk{{.y = from.y, .x = from.x}, {.y = ground.y, .x = ground.x}};
    EXPECT_EQ(build(walk, ground), eResult::WTBATTLE_NOT_MY_TURN) << "before the battle";

    MoveTo(info.startTime);
    RDHWtbNow now = WaitForMyTurn(listed.id);
    const RDHTypes::WTBUnitData* mine = Mine(now);
    ASSERT_NE(mine, nullptr);
    ASSERT_EQ(mine->x, from.x);
    const int uid = mine->uid;
    EXPECT_EQ(build({}, from), eResult::BATTLE_CANNOT_BUILDING) << "off the ground for towers";
    EXPECT_EQ(build({}, ground), eResult::BATTLE_CANNOT_BUILDING) << "where the unit does not stop";
    const RDHTypes::ActData wrongAct{.act = GameServer::eAct::Tower, .x = ground.x};
    EXPECT_EQ(server
                  .Send(Wtb::Act,
                        {.historyId = now.histId, .deckId = 0, .fieldId = listed.id, .tracks = walk, .act = wrongAct})
                  .resultCode,
              eResult::INVALID_PARAMETERS)
        << "the siege's own act takes no build";

    const RDHBattleSetact taken = server.Send(GameServer::Battle::Setact, BuildAct(listed.id, walk, ground));
    ASSERT_EQ(taken.resultCode, eResult::SUCCESS);
    EXPECT_EQ(taken.tracks, walk);
    EXPECT_EQ(build(walk, ground), eResult::SUCCESS) << "sent again, it is the one taken";

    const RDHWtbNext log = server.Send(Wtb::Next, {.historyId = now.histId, .fieldId = listed.id});
    const auto builds = std::ranges::count_if(log.histories, [&](const auto& entry) {
        return entry->uid == uid && entry->act && entry->act->act == GameServer::eAct::Tower;
    });
    EXPECT_EQ(builds, 1) << "one entry in the siege's history";
    now = Now(listed.id);
    mine = Mine(now);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(glm::ivec2(mine->x, mine->y), ground) << "the lord stands where he built";
    EXPECT_NE(now.turns.front(), uid) << "the turn passed on";

    // In his next turn the tower stands there: no second one.
    now = WaitForMyTurn(listed.id);
    ASSERT_NE(Mine(now), nullptr);
    EXPECT_EQ(build({}, ground), eResult::BATTLE_CANNOT_BUILDING);
}

TEST_F(ServerSiege, ABuildLeavesATowerThatTheGarrisonStrikesUntilItFalls) {
    using RDHTypes::WTBUnitData;
    const auto [listed, info, grounds] = EnterOnTowerGrounds();
    ASSERT_FALSE(grounds.empty());
    // The ground for towers nearest the castle, where its garrison comes soonest.
    const glm::ivec2 ground = grounds.back();
    PlaceLord(99999, {ground.x - 1, ground.y});
    MoveTo(info.startTime);
    const RDHWtbNow before = WaitForMyTurn(listed.id);
    const WTBUnitData* mine = Mine(before);
    ASSERT_NE(mine, nullptr);
    const std::vector<RDHTypes::TrackData> walk{{.y = ground.y, .x = ground.x - 1}, {.y = ground.y, .x = ground.x}};
    ASSERT_EQ(server.Send(GameServer::Battle::Setact, BuildAct(listed.id, walk, ground)).resultCode,
              GameServer::eResult::SUCCESS);

    // The build's entry brings the tower as the castle's buildings come: a building of the builder's side.
    const RDHWtbNext log = server.Send(Wtb::Next, {.historyId = before.histId, .fieldId = listed.id});
    const auto build = std::ranges::find_if(
        log.histories, [](const auto& entry) { return entry->act && entry->act->act == GameServer::eAct::Tower; });
    ASSERT_NE(build, log.histories.end());
    ASSERT_NE((*build)->unit, nullptr) << "the entry carries the tower";
    const WTBUnitData tower = *(*build)->unit;
    EXPECT_EQ((*build)->uid, mine->uid);
    EXPECT_EQ(tower.buildingType, 2) << "a tower's unit type and one";
    ASSERT_NE(tower.buildingData, nullptr);
    EXPECT_EQ(tower.buildingData->typeID, 2);
    EXPECT_GT(tower.buildingData->soldier, 0);
    EXPECT_EQ(glm::ivec2(tower.x, tower.y), ground);
    EXPECT_EQ(tower.side, mine->side);
    EXPECT_EQ(tower.hp, tower.buildingData->soldier);
    EXPECT_NE(tower.uid, mine->uid);
    const auto isTower = [&](const WTBUnitData& unit) { return unit.uid == tower.uid; };
    RDHWtbNow now = Now(listed.id);
    const auto standing = std::ranges::find_if(now.units, isTower);
    ASSERT_NE(standing, now.units.end()) << "the whole state holds the tower";
    EXPECT_EQ(standing->buildingType, 2);
    EXPECT_EQ(standing->hp, tower.hp);
    EXPECT_EQ(std::ranges::count(now.turns, tower.uid), 0) << "a tower takes no turns";
    EXPECT_GT(tower.buildRemain, 0) << "the build's entry tells the rounds that it takes";
    EXPECT_EQ(standing->buildRemain, tower.buildRemain) << "and so does the whole state";

    // Its lord walks off, a commander of the garrison has come up beside it, and he strikes the tower until it falls.
    PlaceLord(99999, {1, 20});
    server.Test("muster", fmt::format(R"({{"x": {}, "y": {}}})", ground.x + 1, ground.y));
    int lastId = now.histId;
    int blows = 0;
    int fellAt = 0;
    int blowsAfterFall = 0;
    // Each run of the garrison's entries, as a device plays it, brings the tower a round nearer done.
    int garrisonRuns = 0;
    bool garrisonLast = false;
    for (int rounds = 0; rounds < 60 && fellAt == 0; ++rounds) {
        Advance(30);
        now = Now(listed.id);
        // The lord waits out his turns where he stands, so that he is not sent away.
        const WTBUnitData* lord = Mine(now);
        if (lord && !now.turns.empty() && now.turns.front() == lord->uid) {
            const RDHTypes::ActData wait{.y = lord->y, .act = GameServer::eAct::Wait, .x = lord->x};
            EXPECT_EQ(server.Send(Wtb::Act, {.historyId = now.histId, .deckId = 0, .fieldId = listed.id, .act = wait})
                          .resultCode,
                      GameServer::eResult::SUCCESS);
            now = Now(listed.id);
        }
        if (now.histId == lastId) continue;
        const RDHWtbNext next = server.Send(Wtb::Next, {.historyId = lastId, .fieldId = listed.id});
        lastId = now.histId;
        for (const auto& entry : next.histories) {
            const bool fromGarrison = entry->enemyParam != nullptr;
            if (fromGarrison && !garrisonLast) ++garrisonRuns;
            garrisonLast = fromGarrison;
            for (const RDHTypes::ActResult& result : entry->results) {
                // The allies' skills that reach it do it no harm.
                if (result.playerId != tower.playerId || result.deckId != tower.deckId || result.damage < 1) continue;
                if (fellAt != 0) ++blowsAfterFall;
                EXPECT_NE(entry->enemyParam, nullptr) << "only the garrison strikes it";
                EXPECT_GE(result.remainHp, 0);
                ++blows;
                if (result.remainHp < 1) fellAt = entry->id;
            }
        }
        if (const auto held = std::ranges::find_if(now.units, isTower); fellAt == 0 && held != now.units.end()) {
            EXPECT_EQ(held->buildRemain, std::max(0, tower.buildRemain - garrisonRuns))
                << "after " << garrisonRuns << " of the garrison's runs";
        }
        if (now.status != GameServer::eWTBattleStatus::BATTLE) break;
    }
    EXPECT_GE(garrisonRuns, 1);
    ASSERT_GE(blows, 1) << "the garrison struck the tower";
    ASSERT_NE(fellAt, 0) << "the tower fell";
    EXPECT_EQ(blowsAfterFall, 0) << "nobody strikes a fallen tower";
    now = Now(listed.id);
    const auto fallen = std::ranges::find_if(now.units, isTower);
    ASSERT_NE(fallen, now.units.end());
    EXPECT_EQ(fallen->hp, 0);
}

}  // namespace
}  // namespace tw

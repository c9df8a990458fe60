// What a client that is not the game sends, and no player could: decks past their places or their cost, walks past
// the unit's reach, a flood of comments, and grants outside the tutorial's skip. Each is refused, and leaves the
// record as it was.
#include <gmock/gmock.h>

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <regex>

#include "game/api/BattleApi.h"
#include "game/api/CommanderApi.h"
#include "game/api/DebugApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/PsbApi.h"
#include "game/api/SearchApi.h"
#include "game/api/WtbApi.h"
#include "game/master/CardData.h"
#include "game/master/CardParam.h"
#include "game/master/LevelParam.h"
#include "server/ServerProcess.h"
#include "support/MasterData.h"

namespace tw {
namespace {

using GameServer::eResult;

/// What the server tells of the lord's holdings, decks and battles, without the clock.
std::string Record(ServerProcess& server) {
    // The order of the table fixes the order of the text, so two records of an unchanged lord
    // compare equal as plain strings.
    static const std::pair<const char*, const char*> kReads[] = {
        {"player/get_all", "0"},        {"commander/getdeck", "0"}, {"commander/getdeckstatus", "0"},
        {"battle/getentrystatus", "0"}, {"gear/getlist", "0"},
    };
    std::string state;
    // Each path heads its own line, and a read that fails still leaves "no reply" there, so a read
    // lost on one side only shows up as a difference.
    for (const auto& [path, body] : kReads) {
        const httplib::Result reply = server.Post(path, body);
        state += std::string(path) + " " + (reply ? reply->body : "no reply") + "\n";
    }
    // The clock's value is cut out wherever it occurs, since two records taken moments apart would
    // otherwise differ although nothing had been stored between them.
    return std::regex_replace(state, std::regex("\"serverTime\":\"[^\"]*\""), "");
}

/// A rich lord, logged in, with the cards that a hostile deck is made of.
class HostileClient : public testing::Test {
protected:
    // The master data has to be loaded before the level's limit and the cards' costs are looked
    // up. The login is checked with EXPECT because GoogleTest's fatal ASSERT macros return from
    // the function, which a constructor does not allow.
    HostileClient() {
        LoadMasterData();
        EXPECT_EQ(server.LogInStocked().resultCode, eResult::SUCCESS);
        const RDHPlayerGet_All all = server.Send(GameServer::Player::Get_All);
        playerId = all.player.id;
        costLimit = LevelParam::Get(all.player.level)->cost_max;
        // The order matters to both helpers below: TooDear takes cards from the front, TooMany
        // from the back.
        cards = all.commanders;
        // The dearest first, so that a few of them pass any limit.
        std::ranges::stable_sort(cards, std::greater{}, [](const auto& card) { return CardData(card).cost; });
    }

    /// The fewest of the dearest cards, at most a deck's six, whose costs together pass the lord's limit.
    std::vector<int> TooDear() const {
        // The sum is tested before a card is added, so the card that passes the limit is the last
        // one taken. With a limit of 100 and costs 40, 35, 30 and 20 the sums run 40, 75, 105, and
        // the fourth card ends the loop: three cards come back.
        std::vector<int> ids;
        int cost = 0;
        for (const RDHTypes::DeckCard& card : cards) {
            if (cost > costLimit || ids.size() == 6) break;
            ids.push_back(card.manageId);
            cost += CardData(card).cost;
        }
        // The cost refusals mean nothing unless the deck really is too dear, so stock that cannot
        // reach past the limit is reported here with its cause.
        EXPECT_GT(cost, costLimit) << "the stocked lord's six dearest cards keep within his limit";
        return ids;
    }
    /// Seven cards, each cheap enough that they would keep within the limit together.
    std::vector<int> TooMany() const {
        // Walking backwards puts the cheapest card first. The tests rely on that order: the first
        // card alone serves as a sound deck, and the first six as the largest deck that is
        // accepted.
        std::vector<int> ids;
        for (auto card = cards.rbegin(); card != cards.rend() && ids.size() < 7; ++card) ids.push_back(card->manageId);
        return ids;
    }

    /// Stores a deck as the server kept any before it looked at their size and cost.
    void StoreOldDeck(int deckId, const std::vector<int>& manageIds) {
        // The deck is written straight into the server's SQLite file, because a deck that breaks
        // the rules cannot be stored through the requests. The row of that deck must exist
        // already, as this only updates it.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((server.DataFolder() + "/server.sqlite").c_str(), &db), SQLITE_OK);
        std::string ids;
        for (const int id : manageIds) ids += (ids.empty() ? "" : ",") + std::to_string(id);
        // The ids 3 and 5 become json('[3,5]'). The json() call makes json_set store an array;
        // without it the list would go in as one quoted string.
        const std::string sql = fmt::format(
            "UPDATE holdings SET value = json_set(value, '$.manageIds', json('[{}]')) WHERE player = {} AND "
            "kind = 'deck' AND id = {}",
            ids, playerId, deckId);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // An UPDATE that matches no row still returns SQLITE_OK, so only the count of changed rows
        // shows that the deck was there to be replaced.
        EXPECT_EQ(sqlite3_changes(db), 1);
        sqlite3_close(db);
    }

    RDHTypes::Deck Deck(int deckId, std::vector<int> manageIds) const {
        return {.id = deckId, .name = "部隊" + std::to_string(deckId), .manageIds = std::move(manageIds)};
    }

    ServerProcess server;
    int playerId = 0;
    int costLimit = 0;
    std::vector<RDHTypes::DeckCard> cards;
};

// Sends each bad deck through both ways of storing one, the whole list and the single deck, and
// compares the lord's record after both.
TEST_F(HostileClient, ADeckPastItsPlacesOrItsCostIsNotStored) {
    namespace Commander = GameServer::Commander;
    const std::vector<int> tooDear = TooDear();
    const std::vector<int> tooMany = TooMany();
    std::vector<int> held;
    for (const RDHTypes::DeckCard& card : cards) held.push_back(card.manageId);
    const std::string before = Record(server);
    struct Case {
        const char* what;
        DecksBody decks;
        eResult expected;
    };
    // All the held cards together break the cost limit too, yet the answer expected is the one for
    // size, so size is judged before cost. In the last case the sound first deck would change the
    // record if the server stored decks one by one while checking them; the list must be taken
    // whole or not at all.
    const Case cases[] = {
        {"seven commanders", {.decks = {Deck(0, tooMany)}}, eResult::INVALID_PARAMETERS},
        {"every commander that he holds", {.decks = {Deck(0, held)}}, eResult::INVALID_PARAMETERS},
        {"a cost past the level's limit", {.decks = {Deck(0, tooDear)}}, eResult::BATTLE_ENTRY_DECK_COST_OVER},
        {"a second deck past it, behind a sound first one",
         {.decks = {Deck(0, {tooMany[0]}), Deck(1, tooDear)}},
         eResult::BATTLE_ENTRY_DECK_COST_OVER},
    };
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.what);
        EXPECT_EQ(server.Send(Commander::Setdecks, refused.decks).resultCode, refused.expected);
        // The last deck of the case is the offending one; in the case with two decks, the first
        // would rightly be accepted on its own.
        EXPECT_EQ(server.Send(Commander::Setdeck, {.deckId = 2, .deck = *refused.decks.decks.back()}).resultCode,
                  refused.expected);
        EXPECT_EQ(Record(server), before);
    }
    // The cheapest six keep within the limit of any level, and are stored.
    std::vector<int> six(tooMany.begin(), tooMany.begin() + 6);
    // Six cards pass where seven were refused, which pins the edge of the size rule. This also
    // shows that slot 2, used for the refusals above, does accept a sound deck.
    EXPECT_EQ(server.Send(Commander::Setdeck, {.deckId = 2, .deck = Deck(2, six)}).resultCode, eResult::SUCCESS);
}

// Puts a bad deck into the store, then tries to take it to a field battle, a lobby and an
// expedition. These requests name the deck only by its id, so the server has to judge the cards it
// holds itself.
TEST_F(HostileClient, ADeckThatNoLongerMeetsItsRulesGoesNowhereButMayBeSentBackAsItStands) {
    const RDHTypes::BattleRegulation* field = nullptr;
    const RDHBattleGetlist list = server.Send(GameServer::Battle::Getlist);
    for (const auto& listed : list.fields) {
        // Keeps the first field open for entry. The pointer looks into the list, which therefore
        // has to live as long as the field is used.
        if (listed->status == GameServer::eBattleStatus::ENTRY && !field) field = listed.get();
    }
    ASSERT_NE(field, nullptr);
    const RDHPsbInfo lobbies = server.Send(GameServer::Psb::Info);
    ASSERT_FALSE(lobbies.regulation.empty());
    const int lobby = lobbies.regulation.front().regulation_id;

    struct Case {
        const char* what;
        std::vector<int> deck;
        eResult expected;
    };
    const Case cases[] = {
        {"seven commanders", TooMany(), eResult::INVALID_PARAMETERS},
        {"a cost past the level's limit", TooDear(), eResult::BATTLE_ENTRY_DECK_COST_OVER},
    };
    for (const Case& old : cases) {
        SCOPED_TRACE(old.what);
        // Stored before the record is taken, so the bad deck is part of the state that must stay.
        // Each case overwrites slot 0, so the second does not inherit the first one's seven cards.
        StoreOldDeck(0, old.deck);
        const std::string before = Record(server);
        EXPECT_EQ(server
                      .Send(GameServer::Battle::Entryfield,
                            {.fieldId = field->id, .deckIds = {0}, .entrySide = GameServer::eSide::East})
                      .resultCode,
                  old.expected);
        EXPECT_EQ(server.Send(GameServer::Psb::Enter, {.deckIds = {0}, .regulationId = lobby}).resultCode,
                  old.expected);
        // An expedition would raise every commander of the deck.
        EXPECT_EQ(server.Send(GameServer::Search::Start, {.startData = {.search_id = 24, .deck_id = 0}}).resultCode,
                  old.expected);
        EXPECT_EQ(Record(server), before);
        // The deck editor sends every deck as it closes, changed or not: the deck stands as it was stored.
        const RDHCommanderGetdeck decks = server.Send(GameServer::Commander::Getdeck);
        // The same kinds of deck are refused when they are new, as the test before this one shows.
        // Here they are accepted because they equal what is stored; refusing them would also block
        // changes to the lord's other decks sent in the same list.
        DecksBody resent;
        for (const auto& deck : decks.decks) resent.decks.push_back(deck);
        EXPECT_EQ(server.Send(GameServer::Commander::Setdecks, resent).resultCode, eResult::SUCCESS);
        EXPECT_EQ(Record(server), before);
    }
}

TEST_F(HostileClient, ADeckThatNoLongerMeetsItsRulesEntersNoSiege) {
    namespace Wtb = GameServer::Wtb;
    StoreOldDeck(0, TooDear());
    // Entry to each siege opens every twenty minutes; the list asks again within seconds.
    double offset = 0;
    // The bound keeps the test from running forever. Twenty minutes are 1200 seconds, so 400 tries
    // cover them once the waits average three seconds.
    for (int tries = 0; tries < 400; ++tries) {
        const RDHWtbFields fields = server.Send(Wtb::Fields);
        for (const RDHTypes::WTBListData& siege : fields.list) {
            if (siege.status != GameServer::eWTBattleStatus::ENTRY) continue;
            // Taken after the clock has been moved and just before the entry, so that only the
            // entry lies between the two records.
            const std::string before = Record(server);
            EXPECT_EQ(server.Send(Wtb::Enter, {.fieldId = siege.id, .deckIds = {0}}).resultCode,
                      eResult::BATTLE_ENTRY_DECK_COST_OVER);
            EXPECT_EQ(Record(server), before);
            return;
        }
        // A wait of zero still moves the clock by a second, or the loop would ask about the same
        // moment again. The running total is sent, not the step: waits of 5 and 8 send 5 and then
        // 13.
        offset += std::max(1, fields.wait_time);
        server.Test("clock", fmt::format(R"({{"offsetSeconds": {}}})", offset));
    }
    // Reached only when no try found a siege open for entry; without it the test would pass having
    // checked nothing.
    FAIL() << "no siege takes entries";
}

/// A lord in a running field battle, on his side's first turn.
class HostileInBattle : public HostileClient {
protected:
    // The base class is built first, so the server runs and the lord is logged in by the time he
    // enters the field.
    HostileInBattle() : field(server.EnterTurnBasedField()) {}

    RDHBattleGetturninfo TurnInfo() { return server.Send(GameServer::Battle::Getturninfo, {.fieldId = field.id}); }
    /// The turn's record as every lord and watcher is sent it.
    std::string Turn() {
        // The raw body is compared rather than the parsed reply, so a change in any field shows,
        // apart from the clock, which is cut out as in Record.
        const httplib::Result reply = server.Post("battle/getturninfo", fmt::format(R"({{"fieldId":{}}})", field.id));
        return reply ? std::regex_replace(reply->body, std::regex("\"serverTime\":\"[^\"]*\""), "") : "no reply";
    }

    RDHTypes::BattleRegulation field;
};

// Sends paths that end where they began, so that only their length can be at fault, and then one
// short walk to show that the request itself is well formed.
TEST_F(HostileInBattle, AWalkPastTheUnitsReachIsRefused) {
    using GameServer::eAct;
    const RDHBattleGetturninfo info = TurnInfo();
    ASSERT_EQ(info.turn, 1);
    const auto mine = std::ranges::find(info.units, playerId, &RDHTypes::BattleUnitData::playerId);
    ASSERT_NE(mine, info.units.end());
    const RDHTypes::TrackData here{.y = mine->y, .x = mine->x};
    std::vector<RDHTypes::TrackData> besides;
    // The four cells that share a side with the unit's: from x 5, y 7 they are (5,6), (5,8), (4,7)
    // and (6,7).
    for (const auto& [dx, dy] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}})
        besides.push_back({.y = here.y + dy, .x = here.x + dx});
    // A path starts with the cell the unit stands on. The turn is fixed at 1, which the assertion
    // above has confirmed.
    const auto walk = [&](const std::vector<RDHTypes::TrackData>& tracks) {
        return server
            .Send(GameServer::Battle::Setact,
                  {.deckId = 0, .fieldId = field.id, .tracks = tracks, .act = {.act = eAct::Wait}, .turn = 1})
            .resultCode;
    };

    const std::string before = Turn();
    struct Case {
        std::string what;
        std::vector<RDHTypes::TrackData> tracks;
    };
    // A number does not convert to a TrackData, so these braces mean a count and a value: a path
    // of 100,000 copies of one cell.
    std::vector<Case> cases = {{"a hundred thousand steps on the unit's own cell", {100'000, here}}};
    for (const RDHTypes::TrackData& beside : besides) {
        Case toAndFro{fmt::format("forty steps to and fro with {},{}", beside.x, beside.y), {here}};
        // Even steps go out and odd ones come back, so the path has 41 entries with the start and
        // its last step, number 39, ends on the unit's own cell.
        for (int step = 0; step < 40; ++step) toAndFro.tracks.push_back(step % 2 == 0 ? beside : here);
        cases.push_back(toAndFro);
    }
    // The refusals come before the accepted walk, because a walk that succeeds changes the turn
    // and the record taken above would no longer hold.
    for (const Case& refused : cases) {
        EXPECT_EQ(walk(refused.tracks), eResult::BATTLE_UNIT_MOVE_FAILED) << refused.what;
        EXPECT_EQ(Turn(), before) << refused.what;
    }
    // One step to a cell beside is a walk, where the ground and the other units let it be one.
    EXPECT_TRUE(std::ranges::any_of(besides, [&](const auto& beside) {
        // A neighbour that is blocked just gives another result and the next is tried; the search
        // stops at the first success, so at most one act is booked.
        return walk({here, beside}) == eResult::SUCCESS;
    }));
}

// Sends far more comments than one turn takes and checks that exactly 20 are kept, both by the
// answers and by the turn's history.
TEST_F(HostileInBattle, AFloodOfCommentsInATurnIsRefusedPastWhatALordCanSay) {
    int taken = 0;
    std::string afterTheMost;
    for (int comment = 0; comment < 3000; ++comment) {
        const int result = ResultOf(server.Post("battle/setmessage", R"({"message":"かかれ！","deckId":0})"));
        if (result == 0) {
            ++taken;
            continue;
        }
        EXPECT_EQ(result, static_cast<int>(eResult::UNAVAILABLE));
        // Taken once, at the first refusal. The many refusals after it must leave the turn equal
        // to this text, while the count in the history at the end covers the first one.
        if (afterTheMost.empty()) afterTheMost = Turn();
    }
    EXPECT_EQ(taken, 20);
    EXPECT_EQ(Turn(), afterTheMost);
    const RDHBattleGetturninfo info = TurnInfo();
    EXPECT_EQ(std::ranges::count_if(info.history, [&](const auto& entry) { return entry->playerId == playerId; }), 20);
}

/// The server outside test mode, and a new lord at the tutorial's first step.
class HostileGrants : public testing::Test {
protected:
    HostileGrants() : server(false) {
        server.SignUpNewLord("今川氏真");
        playerId = server.Send(GameServer::Player::Get_All).player.id;
    }

    // A target of 0 stands for the lord himself, so 0 cannot be tried as another lord's id through
    // this helper.
    ManageIdsReply Skip(std::vector<int> cardIds, int to = 0) {
        return server.Send(GameServer::Debug::Add_Commanders, {.playerId = to ? to : playerId, .cardIds = cardIds});
    }

    ServerProcess server;
    int playerId = 0;
};

// Tries every refused grant first, while the skip is still unused, so that no refusal can come
// from the gift having been given already. Then the skip's own request is sent, and sent again.
TEST_F(HostileGrants, TheTutorialsSkipGivesItsCommandersOnceAndNothingElse) {
    namespace Debug = GameServer::Debug;
    std::string before = Record(server);
    struct Case {
        const char* what;
        // The request is kept as a function so that it goes out only when the loop reaches its
        // case. Stored results would mean that all requests were sent while the table was built,
        // and the record could not be compared after each.
        std::function<eResult()> send;
        eResult expected;
    };
    const Case refused[] = {
        {"another card", [&] { return Skip({1000001}).resultCode; }, eResult::UNAVAILABLE},
        {"the skip's card twice",
         [&] {
             return Skip({9002, 9002}).resultCode;
         },
         eResult::UNAVAILABLE},
        {"three hundred cards", [&] { return Skip(std::vector<int>(300, 9002)).resultCode; }, eResult::UNAVAILABLE},
        {"another lord", [&] { return Skip({9002}, playerId + 1).resultCode; }, eResult::INVALID_TARGET_PLAYER},
        {"one card",
         [&] {
             return server.Send(Debug::Add_Commander, {playerId, 9002}).resultCode;
         },
         eResult::UNAVAILABLE},
        {"cards at a level",
         [&] {
             return server.Send(Debug::Add_Commanders_With_Level, {playerId, {9002}, {50}}).resultCode;
         },
         eResult::UNAVAILABLE},
        {"gems",
         [&] {
             return server.Send(Debug::Add_Ryo, {playerId, 100, 100}).resultCode;
         },
         eResult::UNAVAILABLE},
        {"gear",
         [&] {
             return server.Send(Debug::Add_Gears, {playerId, {1001}}).resultCode;
         },
         eResult::UNAVAILABLE},
        {"a level",
         [&] {
             return server.Send(Debug::Levelup, {playerId, 30}).resultCode;
         },
         eResult::UNAVAILABLE},
    };
    for (const Case& each : refused) {
        EXPECT_EQ(each.send(), each.expected) << each.what;
        EXPECT_EQ(Record(server), before) << each.what;
    }

    // The skip's card is the content's to hold; without it the skip gives nothing, and says so.
    LoadMasterData();
    const ManageIdsReply skipped = Skip({9002});
    // Whether the content has the card decides which answer is right, so the test looks it up in
    // its own copy of the master data and checks either outcome.
    if (!CardParam::Get(9002)) {
        EXPECT_EQ(skipped.resultCode, eResult::COMMANDER_INVALID_ID);
        EXPECT_EQ(Record(server), before);
        return;
    }
    ASSERT_EQ(skipped.resultCode, eResult::SUCCESS);
    ASSERT_EQ(skipped.manageIds.size(), 1U);
    // The gift has changed the record, so the repeats are measured against a new one that includes
    // the card.
    before = Record(server);
    // Sent again, as after a lost answer, it tells the same card and gives no other.
    for (int again = 0; again < 3; ++again) {
        const ManageIdsReply repeated = Skip({9002});
        EXPECT_EQ(repeated.resultCode, eResult::SUCCESS);
        // The same manage id shows that the first card is told again; a second copy of it would
        // carry an id of its own.
        EXPECT_EQ(repeated.manageIds, skipped.manageIds);
    }
    EXPECT_EQ(Record(server), before);
}

TEST_F(HostileGrants, ALordPastTheTutorialIsGivenNothingByItsSkip) {
    // All eight flags are set to 100. They are out of numerical order because C++ wants designated
    // initializers in the order in which the fields are declared.
    EXPECT_EQ(server
                  .Send(GameServer::Player::Tutorial_Progress, {.flag1 = 100,
                                                                .flag3 = 100,
                                                                .flag2 = 100,
                                                                .flag7 = 100,
                                                                .flag6 = 100,
                                                                .flag4 = 100,
                                                                .flag8 = 100,
                                                                .flag5 = 100})
                  .resultCode,
              eResult::SUCCESS);
    // Taken after the progress is stored, so that only the skip's request can make a difference.
    const std::string before = Record(server);
    // This is the very request that a lord at the first step is granted. The answer expected is
    // the same whether or not the content holds the card, so the lord's progress is judged before
    // the card is.
    EXPECT_EQ(Skip({9002}).resultCode, eResult::UNAVAILABLE);
    EXPECT_EQ(Record(server), before);
}

}  // namespace
}  // namespace tw

// A deck stands in one place at a time, and what it holds goes with it: a deck in a field battle, a siege, the
// one-to-one lobby or on an expedition is neither rebuilt nor sent anywhere else, its commanders are neither sold nor
// spent, and gear stands on no more decks than its pieces, each on a leader who may wear it.
#include <gmock/gmock.h>

#include <fmt/format.h>

#include <algorithm>
#include <regex>

#include <sqlite3.h>

#include "game/api/BattleApi.h"
#include "game/api/CommanderApi.h"
#include "game/api/GearApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/PsbApi.h"
#include "game/api/SearchApi.h"
#include "game/api/WtbApi.h"
#include "game/master/CardParam.h"
#include "game/master/GearParam.h"
#include "game/net/KWwww.h"
#include "server/ServerProcess.h"
#include "support/MasterData.h"

namespace tw {
namespace {

using GameServer::eResult;
namespace Commander = GameServer::Commander;

/// The lord's holdings, decks and where they stand, and his battle, without the clock.
std::string Holdings(ServerProcess& server) {
    std::string state;
    for (const char* path :
         {"player/get_all", "commander/getdeck", "commander/getdeckstatus", "gear/getlist", "battle/getentrystatus"}) {
        const httplib::Result reply = server.Post(path, "0");
        state += std::string(path) + " " + (reply ? reply->body : "no reply") + "\n";
    }
    return std::regex_replace(state, std::regex("\"serverTime\":\"[^\"]*\""), "");
}

/// A rich lord whose first deck is full and whose second and third each hold one commander.
class ServerOnePlace : public testing::Test {
protected:
    ServerOnePlace() {
        LoadMasterData();
        EXPECT_EQ(server.LogInStocked().resultCode, eResult::SUCCESS);
        const RDHPlayerGet_All all = server.Send(GameServer::Player::Get_All);
        food = all.player.food;
        first = server.Send(Commander::Getdeck).decks.at(0)->manageIds;
        for (const RDHTypes::DeckCard& card : all.commanders) {
            const CardParam::Ptr row = CardParam::Get(card.cardId);
            const bool leads =
                row && static_cast<int>(row->m_JobType) >= 0 && row->m_Cost != CardParam::kReinforcingCost;
            if (leads && std::ranges::count(first, card.manageId) == 0 && card.protect == 0) spare.push_back(card);
        }
        EXPECT_EQ(SetDecks({first, {spare.at(0).manageId}, {spare.at(1).manageId}}), eResult::SUCCESS);
    }

    static RDHTypes::Deck Deck(int id, std::vector<int> manageIds, int gear = 0) {
        return {.id = id, .name = fmt::format("部隊{}", id), .manageIds = std::move(manageIds), .gear_manageid = gear};
    }
    eResult SetDecks(const std::vector<std::vector<int>>& decks, const std::vector<int>& gear = {}) {
        DecksBody body;
        for (size_t id = 0; id < decks.size(); ++id)
            body.decks.emplace_back(Deck(static_cast<int>(id), decks[id], id < gear.size() ? gear[id] : 0));
        return server.Send(Commander::Setdecks, body).resultCode;
    }
    std::vector<eDeckStatus> Status() { return server.Send(Commander::Getdeckstatus).status; }

    /// A field battle that takes entries now.
    RDHTypes::BattleRegulation OpenField() {
        for (const auto& listed : server.Send(GameServer::Battle::Getlist).fields) {
            if (listed->status == GameServer::eBattleStatus::ENTRY) return *listed;
        }
        ADD_FAILURE() << "no field battle takes entries";
        return {};
    }
    eResult EnterField(int deckId) {
        return server
            .Send(GameServer::Battle::Entryfield,
                  {.fieldId = OpenField().id, .deckIds = {deckId}, .entrySide = GameServer::eSide::East})
            .resultCode;
    }
    eResult EnterLobby(int deckId) {
        const int lobby = server.Send(GameServer::Psb::Info).regulation.at(0).regulation_id;
        return server.Send(GameServer::Psb::Enter, {.deckIds = {deckId}, .regulationId = lobby}).resultCode;
    }
    eResult SetOut(int deckId) {
        return server.Send(GameServer::Search::Start, {.startData = {.search_id = 24, .deck_id = deckId}}).resultCode;
    }
    /// Moves the clock on until a siege takes entries; its id.
    int OpenSiege() { return OpenSiegeListing().id; }
    RDHTypes::WTBListData OpenSiegeListing() {
        for (int tries = 0; tries < 400; ++tries) {
            const RDHWtbFields fields = server.Send(GameServer::Wtb::Fields);
            for (const RDHTypes::WTBListData& siege : fields.list) {
                if (siege.status == GameServer::eWTBattleStatus::ENTRY) return siege;
            }
            Pass(std::max(1, fields.wait_time));
        }
        ADD_FAILURE() << "no siege takes entries";
        return {};
    }
    void Pass(double seconds) {
        offsetSeconds += seconds;
        server.Test("clock", fmt::format(R"({{"offsetSeconds": {}}})", offsetSeconds));
    }
    eResult EnterSiege(int siegeId, int deckId) {
        return server.Send(GameServer::Wtb::Enter, {.fieldId = siegeId, .deckIds = {deckId}}).resultCode;
    }

    /// Every way of rebuilding, spending or sending out the first deck, as a hostile client sends it.
    struct Attempt {
        const char* what;
        std::function<eResult()> send;
    };
    std::vector<Attempt> AttemptsOnFirstDeck(int siegeId, bool toLobby = true) {
        const int held = first.at(1);
        std::vector<int> fewer(first.begin(), first.end() - 1);
        return {
            {"rebuilt by setdeck",
             [=, this] { return server.Send(Commander::Setdeck, {.deckId = 0, .deck = Deck(0, fewer)}).resultCode; }},
            {"emptied by setdecks",
             [this] {
                 return SetDecks({{}, {spare.at(0).manageId}});
             }},
            {"its commander moved to another deck",
             [=, this] {
                 return SetDecks({fewer, {spare.at(0).manageId, held}, {spare.at(1).manageId}});
             }},
            {"its commander sold",
             [=, this] { return server.Send(Commander::Sell, {.manageIds = {held}, .foodTotal = food}).resultCode; }},
            {"its commander spent on another's enhancement",
             [=, this] {
                 return server
                     .Send(Commander::Powerup,
                           {.foodTotal = food, .baseCommander = spare.at(0).manageId, .manageIds = {held}})
                     .resultCode;
             }},
            {"sent on an expedition", [this] { return SetOut(0); }},
            {"sent into the one-to-one lobby", [=, this] { return toLobby ? EnterLobby(0) : eResult::UNAVAILABLE; }},
            {"sent into a field battle", [this] { return EnterField(0); }},
            {"sent into a siege", [=, this] { return EnterSiege(siegeId, 0); }},
        };
    }
    /// Each attempt is refused, and leaves the holdings as they were.
    void ExpectAllRefused(const std::vector<Attempt>& attempts) {
        const std::string before = Holdings(server);
        for (const Attempt& attempt : attempts) {
            SCOPED_TRACE(attempt.what);
            EXPECT_NE(attempt.send(), eResult::SUCCESS);
            EXPECT_EQ(Holdings(server), before);
        }
    }

    ServerProcess server;
    double offsetSeconds = 0;
    int food = 0;
    std::vector<int> first;
    std::vector<RDHTypes::DeckCard> spare;
};

TEST_F(ServerOnePlace, ADeckInAFieldBattleStaysThereUntilItsEntryEnds) {
    const int siege = OpenSiege();
    ASSERT_EQ(EnterField(0), eResult::SUCCESS);
    EXPECT_EQ(Status().at(0), eDeckStatus::InBattle);
    EXPECT_EQ(Status().at(1), eDeckStatus::Free);
    ExpectAllRefused(AttemptsOnFirstDeck(siege));
    // The editor's close sends the deck back as it stands, which is taken.
    EXPECT_EQ(SetDecks({first, {spare.at(0).manageId}, {spare.at(1).manageId}}), eResult::SUCCESS);
    EXPECT_EQ(Status().at(0), eDeckStatus::InBattle);

    // Once the entry is given up, the deck is home and may be rebuilt.
    EXPECT_EQ(server.Send(GameServer::Battle::Cancel).resultCode, eResult::SUCCESS);
    EXPECT_EQ(Status().at(0), eDeckStatus::Free);
    EXPECT_EQ(SetDecks({{first.at(0)}}), eResult::SUCCESS);
}

TEST_F(ServerOnePlace, ADeckInASiegeStaysThere) {
    const int siege = OpenSiege();
    ASSERT_EQ(EnterSiege(siege, 0), eResult::SUCCESS);
    EXPECT_EQ(Status().at(0), eDeckStatus::InBattle);
    std::vector<Attempt> attempts = AttemptsOnFirstDeck(siege);
    attempts.pop_back();  // Entering the same siege again is harmless.
    ExpectAllRefused(attempts);
    // Another deck of the lord goes where it is sent.
    EXPECT_EQ(EnterField(1), eResult::SUCCESS);
}

TEST_F(ServerOnePlace, ADeckOnAnExpeditionStaysOnIt) {
    const int siege = OpenSiege();
    ASSERT_EQ(SetOut(0), eResult::SUCCESS);
    EXPECT_EQ(Status().at(0), eDeckStatus::OnSearch);
    ExpectAllRefused(AttemptsOnFirstDeck(siege));
}

TEST_F(ServerOnePlace, ALordWaitingInTheLobbyGoesToNoOtherBattle) {
    const int siege = OpenSiege();
    ASSERT_EQ(EnterLobby(0), eResult::SUCCESS);
    EXPECT_EQ(Status().at(0), eDeckStatus::InBattle);
    std::vector<Attempt> attempts = AttemptsOnFirstDeck(siege, false);
    attempts.push_back({"another deck sent into a field battle", [this] { return EnterField(1); }});
    attempts.push_back({"another deck sent into a siege", [=, this] { return EnterSiege(siege, 1); }});
    ExpectAllRefused(attempts);
    // His other decks may still go out on an expedition, which he does not lead himself.
    EXPECT_EQ(SetOut(2), eResult::SUCCESS);

    EXPECT_EQ(server.Send(GameServer::Psb::Cancel).resultCode, eResult::SUCCESS);
    EXPECT_EQ(Status().at(0), eDeckStatus::Free);
    EXPECT_EQ(EnterField(1), eResult::SUCCESS);
}

/// A lord who lets the server put him in the timed field battles while he is away stands in only with a deck that
/// stands nowhere else: his first deck is in a siege when a field begins without him, so his second goes.
TEST_F(ServerOnePlace, ALordAwayStandsInOnlyWithADeckThatStandsNowhereElse) {
    ASSERT_EQ(SetDecks({first, {spare.at(0).manageId}}), eResult::SUCCESS);
    ASSERT_EQ(server.Send(GameServer::Battle::Config, {.notification = 1, .dummy_candidate = 1}).dummy_candidate, 1);
    const RDHPlayerGet_All lord = server.Send(GameServer::Player::Get_All);
    const std::string lordSession = KWwww::Instance().sessionID();
    ASSERT_EQ(server.LogInStocked().resultCode, eResult::SUCCESS);
    const std::string watcherSession = KWwww::Instance().sessionID();
    const auto serverTime = [&] { return server.Send(GameServer::Battle::Getconfig).serverTime; };
    const DateTime loggedIn = serverTime();

    // A siege that still takes entries, or has just begun its battle, when a timed field opened since his login
    // begins; a lord away from a running siege soon misses his turns and is sent out of it.
    RDHTypes::BattleRegulation field;
    RDHTypes::WTBListData siege;
    for (int sieges = 0; sieges < 6 && field.id == 0; ++sieges) {
        siege = OpenSiegeListing();
        for (const auto& listed : server.Send(GameServer::Battle::Getlist).fields) {
            if (listed->realtime == 0 && listed->start_date > loggedIn && listed->battle_start_date > serverTime() &&
                listed->battle_start_date <= siege.start_date)
                field = *listed;
        }
        if (field.id == 0) Pass((siege.start_date - serverTime()).TotalSeconds() + 1);
    }
    ASSERT_NE(field.id, 0) << "no field begins as a siege does";
    KWwww::Instance().SetSessionID(lordSession);
    ASSERT_EQ(EnterSiege(siege.id, 0), eResult::SUCCESS);
    KWwww::Instance().SetSessionID(watcherSession);
    // The siege's entry is shorter than a field's, so his entry there is made to come before the field opened, by
    // his device's last request as the store keeps it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((server.DataFolder() + "/server.sqlite").c_str(), &db), SQLITE_OK);
    const std::string unseen = fmt::format("UPDATE players SET seen = 0 WHERE id = {}", lord.player.id);
    EXPECT_EQ(sqlite3_exec(db, unseen.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    // The field begins as the watcher looks at it, with the siege still holding his first deck.
    Pass((field.battle_start_date - serverTime()).TotalSeconds() + 1);
    const RDHBattleGetturninfo begun = server.Send(GameServer::Battle::Getturninfo, {.fieldId = field.id});
    ASSERT_EQ(begun.resultCode, eResult::SUCCESS);
    std::vector<int> hisDecks;
    for (const RDHTypes::BattleUnitData& unit : begun.initial_units) {
        if (unit.playerId == lord.player.id) hisDecks.push_back(unit.deck_id);
    }
    EXPECT_EQ(hisDecks, std::vector<int>{1}) << "he stands in with his second deck alone";
    KWwww::Instance().SetSessionID(lordSession);
    EXPECT_EQ(Status().at(0), eDeckStatus::InBattle) << "his first deck is still in the siege";
}

/// A lobby's place that has lapsed is matched with nobody, whose decks may have gone elsewhere since.
TEST_F(ServerOnePlace, ALapsedLobbyPlaceIsNotMatched) {
    ASSERT_EQ(EnterLobby(0), eResult::SUCCESS);
    const int lapsed = server.Send(GameServer::Player::Get_All).player.id;
    constexpr double kLobbyWaitSeconds = 180;  // how long a place in the lobby waits for its match
    Pass(kLobbyWaitSeconds + 10);
    ASSERT_EQ(server.LogInStocked().resultCode, eResult::SUCCESS);
    ASSERT_EQ(EnterLobby(0), eResult::SUCCESS);
    EXPECT_EQ(server.Send(GameServer::Psb::Match, {.debug = 0}).resultCode, eResult::PSBATTLE_MATCHING)
        << "nobody waits for him yet";
    Pass(10);
    const RDHPsbMatch match = server.Send(GameServer::Psb::Match, {.debug = 0});
    ASSERT_EQ(match.resultCode, eResult::SUCCESS);
    Pass(6);
    const RDHBattleGetturninfo info = server.Send(GameServer::Psb::Now, {.fieldId = match.fieldId});
    ASSERT_EQ(info.resultCode, eResult::SUCCESS);
    EXPECT_EQ(std::ranges::count(info.players, lapsed, &RDHTypes::BattlePlayerData::playerId), 0)
        << "the computer takes up the challenge";
}

/// Gear of the stocked lord, five pieces of each kind.
class ServerGearPlaces : public ServerOnePlace {
protected:
    ServerGearPlaces() { gear = server.Send(GameServer::Gear::Getlist).gears; }

    /// A gear whose row passes the test for the leader of `leaderCardId`, or fails it.
    std::optional<RDHTypes::DeckGear> GearFor(int leaderCardId, bool fits,
                                              const std::function<bool(const GearRow&)>& also = {}) const {
        const CardParam::Ptr leader = CardParam::Get(leaderCardId);
        for (const RDHTypes::DeckGear& held : gear) {
            const GearParam::Ptr row = GearParam::Get(held);
            if (leader && row && row->Fits(*leader) == fits && (!also || also(*row))) return held;
        }
        return std::nullopt;
    }
    /// Sells pieces of the gear until `left` remain.
    void SellDownTo(const RDHTypes::DeckGear& held, int left) {
        const std::vector<int> pieces(held.count - left, held.manageId);
        const int coin = server.Send(GameServer::Player::Get_All).player.zeni;
        ASSERT_EQ(server.Send(GameServer::Gear::Sell, {.manageIds = pieces, .zeniTotal = coin}).resultCode,
                  eResult::SUCCESS);
    }

    std::vector<RDHTypes::DeckGear> gear;
};

TEST_F(ServerGearPlaces, GearStandsWhereItsCountAndItsRulesAllow) {
    const int one = spare.at(0).manageId, two = spare.at(1).manageId, three = spare.at(2).manageId;
    const auto fitsAll = [&](const GearRow& row) {
        return row.Fits(*CardParam::Get(spare.at(1).cardId)) && row.Fits(*CardParam::Get(spare.at(2).cardId)) &&
               row.m_Rank != GearParam::RankS && row.m_GearLevel < row.m_GearLevelMax && row.m_GearLevelUpCount >= 1 &&
               row.m_GearLevelUpCount <= 2;
    };
    const CardRow& leader = *CardParam::Get(spare.at(0).cardId);
    const auto wearsJob = [&](const GearRow& row) {
        return (row.m_Job >> static_cast<int>(leader.m_JobType) & 1) != 0;
    };
    const std::optional<RDHTypes::DeckGear> shared = GearFor(spare.at(0).cardId, true, fitsAll);
    const std::optional<RDHTypes::DeckGear> wrongJob =
        GearFor(spare.at(0).cardId, false, [&](const GearRow& row) { return !wearsJob(row); });
    const std::optional<RDHTypes::DeckGear> bound = GearFor(spare.at(0).cardId, false, [&](const GearRow& row) {
        return wearsJob(row) && row.m_BushoID != 0 && row.m_BushoID != leader.m_BushoID;
    });
    ASSERT_TRUE(shared && wrongJob && bound) << "the stock lacks gear for every case";
    SellDownTo(*shared, 2);

    // Two pieces stand on two decks, and hold each other there.
    const std::vector<std::vector<int>> decks{first, {one}, {two}, {three}};
    ASSERT_EQ(SetDecks(decks, {0, 0, shared->manageId, shared->manageId}), eResult::SUCCESS);
    const int coin = server.Send(GameServer::Player::Get_All).player.zeni;
    const auto sell = [&](int manageId) {
        return server.Send(GameServer::Gear::Sell, {.manageIds = {manageId}, .zeniTotal = coin}).resultCode;
    };
    struct Case {
        const char* what;
        std::function<eResult()> send;
        eResult expected;
    };
    const Case cases[] = {
        {"a third deck for two pieces",
         [&] {
             return SetDecks(decks, {0, shared->manageId, shared->manageId, shared->manageId});
         },
         eResult::GEAR_ALREADY_ASSIGNED},
        {"a piece sold from under a deck", [&] { return sell(shared->manageId); }, eResult::GEAR_ALREADY_ASSIGNED},
        {"a piece given up for an item",
         [&] { return server.Send(GameServer::Gear::Generateitem, {.manageIds = {shared->manageId}}).resultCode; },
         eResult::GEAR_ALREADY_ASSIGNED},
        {"a piece spent on raising it",
         [&] { return server.Send(GameServer::Gear::Powerup, {.manageId = shared->manageId}).resultCode; },
         eResult::GEAR_ALREADY_ASSIGNED},
        {"gear that the leader's job may not wear",
         [&] {
             return SetDecks(decks, {0, wrongJob->manageId, shared->manageId, shared->manageId});
         },
         eResult::GEAR_FAMILY_FAILED},
        {"gear bound to another commander",
         [&] {
             return server.Send(Commander::Setdeck, {.deckId = 1, .deck = Deck(1, {one}, bound->manageId)}).resultCode;
         },
         eResult::GEAR_FAMILY_FAILED},
    };
    const std::string before = Holdings(server);
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.what);
        EXPECT_EQ(refused.send(), refused.expected);
        EXPECT_EQ(Holdings(server), before);
    }
    // Once one deck lets it go, a piece is free to be sold.
    ASSERT_EQ(SetDecks(decks, {0, 0, shared->manageId, 0}), eResult::SUCCESS);
    EXPECT_EQ(sell(shared->manageId), eResult::SUCCESS);
}

}  // namespace
}  // namespace tw

// The referee's turn of a field battle: forty units made from their records, as the server makes them, the acting
// side's computer-played lords think, and the turn is resolved. And the polls of the lords who watch a field battle,
// beside a lord of it who sends what no player could.
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "BenchServer.h"
#include "Budget.h"
#include "base/Json.h"
#include "game/api/BattleApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/StockedAccount.h"
#include "game/rules/turn/ContentBattle.h"
#include "game/rules/turn/LocalBattle.h"
#include "game/rules/turn/UnitRecords.h"

namespace tw {
namespace {

constexpr int kUnitsPerSide = 20;
constexpr int kFirstLord = 900'000'000;
constexpr int kLargestMap = 8;
constexpr int kParties[] = {5, 6, 7, 8, 9, 10, 11, 12};

/// A party's unit as a field's record holds it, on the cell given.
RDHTypes::BattleUnitData PartyRecord(int n, GameServer::eSide side, glm::ivec2 cell) {
    RDHTypes::BattleUnitData record{.playerId = kFirstLord + n / 2, .deck_id = n % 2, .side = side};
    const auto party = cpu_party_list::Get(kParties[n % std::size(kParties)]);
    record.deck_cards.push_back({.cardId = party->m_LeaderID, .lv = party->m_LeaderLv});
    for (size_t slot = 0; slot < party->m_CommanderID.size(); ++slot) {
        if (party->m_CommanderID[slot] != 0)
            record.deck_cards.push_back({.cardId = party->m_CommanderID[slot], .lv = 1});
    }
    record.x = cell.x;
    record.y = cell.y;
    record.ai_level = 3;
    record.statusChange = std::make_shared<RDHTypes::StatusChange>();
    return record;
}

double FieldTurnOfFortyUnits() {
    LoadMasterData();
    Battle battle;
    battle.settings.regulation->side_first = GameServer::eSideFirst::East;
    battle.settings.regulation->turn_max = 100;
    battle.settings.isRecordOfPlayingSkill = [](const RDHTypes::StatusChangeRecord&) { return true; };
    (void)LoadContentMap(battle.map, kLargestMap);
    battle.random.Seed(1);
    const glm::ivec2 size = battle.map.Size();
    for (int n = 0; n < 2 * kUnitsPerSide; ++n) {
        const bool east = n < kUnitsPerSide;
        const int k = n % kUnitsPerSide;
        const glm::ivec2 cell(k % 10 * 2 + 1, east ? size.y - 1 - k / 10 : k / 10);
        auto unit =
            UnitFromRecord(battle, PartyRecord(n, east ? GameServer::eSide::East : GameServer::eSide::West, cell));
        unit->HP = unit->maxHP;
        battle.units.Add(std::move(unit));
    }
    battle.units.UpdateTowerGuards();
    battle.turnCount = 1;
    battle.turnHistories.assign(2, std::make_shared<TurnHistory>());

    std::vector<double> ratios;
    for (int turn = 1; turn <= 10; ++turn) {
        const auto acting = battle.GetTurnCorps(battle.turnCount);
        if (std::ssize(battle.turnHistories) <= battle.turnCount) battle.turnHistories.resize(battle.turnCount + 1);
        if (!battle.turnHistories[battle.turnCount])
            battle.turnHistories[battle.turnCount] = std::make_shared<TurnHistory>();
        const auto start = std::chrono::steady_clock::now();
        ThinkFor(battle, acting, battle.units.CorpsList(acting));
        const RDHBattleGetturninfo reply = ResolveRefereedTurn(battle, acting);
        const double turnMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // The reference beside each turn, so that both see the machine in the same mood.
        ratios.push_back(turnMs / Milliseconds(ReferenceWork, 5));
        // The next turn begins from the records, as the server's next request rebuilds it.
        TakeTurnReply(battle, reply);
    }
    return Median(ratios);
}

/// The turn against the fixed reference work timed beside it, so that the budget holds on a faster or busier machine:
/// a third above the worst of twenty runs on a busy machine (5.75 to 7.70; the turn itself took 1.5 to 2.6 ms, well
/// under the 5 ms that it may take).
BUDGET(FieldTurnOfFortyUnits, "ratio", 10.3) {
    return FieldTurnOfFortyUnits();
}

constexpr int kWatchers = 20;
constexpr auto kPolled = std::chrono::seconds(3);

/// A running field battle on the local server, a lord of it on his side's turn, and lords who watch it.
class WatchedField {
public:
    WatchedField() {
        httplib::Client client = m_server.Client();
        m_lord = LogInStocked(client);
        const auto list = JsonMapper::ToObject<RDHBattleGetlist>(
            m_server.Send(client, m_lord, GameServer::Battle::Getlist, NoBody{}));
        RDHTypes::BattleRegulation field;
        for (const auto& listed : list.fields) {
            if (listed->status == GameServer::eBattleStatus::ENTRY && listed->realtime == 0) field = *listed;
        }
        m_fieldId = field.id;
        const auto side =
            field.side_first == GameServer::eSideFirst::West ? GameServer::eSide::West : GameServer::eSide::East;
        if (!Answered(m_server.Send(client, m_lord, GameServer::Battle::Entryfield,
                                    {.fieldId = m_fieldId, .deckIds = {0}, .entrySide = side})))
            throw std::runtime_error("the entry failed");
        for (int i = 0; i < kWatchers; ++i) m_watchers.push_back(LogInStocked(client));
        // The clock stands in the first turn, the lord's side's.
        const DateTime first = field.battle_start_date + TimeSpan::FromSeconds(5);
        m_server.Test(
            client, "clock",
            fmt::format(R"({{"atSeconds": {:.3f}}})", (first - kJapanOffset - DateTime::UnixEpoch()).TotalSeconds()));
        const auto turn = JsonMapper::ToObject<RDHBattleGetturninfo>(
            m_server.Send(client, m_lord, GameServer::Battle::Getturninfo, {.fieldId = m_fieldId}));
        for (const RDHTypes::BattleUnitData& unit : turn.units) {
            if (unit.playerId == m_lordId) m_cell = {.y = unit.y, .x = unit.x};
        }
    }

    /// The watchers' polls of the turn answered in a second, while the lord sends, if `hostile`, one walk after the
    /// other of a hundred thousand steps on his unit's cell, and comment after comment.
    double PollsPerSecond(bool hostile) {
        std::atomic<bool> isPolling = true;
        std::atomic<long> answered = 0;
        std::vector<std::thread> threads;
        for (const std::string& watcher : m_watchers) {
            threads.emplace_back([&, session = watcher]() mutable {
                httplib::Client client = m_server.Client();
                while (isPolling) {
                    if (Answered(
                            m_server.Send(client, session, GameServer::Battle::Getturninfo, {.fieldId = m_fieldId})))
                        ++answered;
                }
            });
        }
        if (hostile) {
            threads.emplace_back([&, session = m_lord]() mutable {
                httplib::Client client = m_server.Client();
                const BattleActBody walk{.deckId = 0,
                                         .fieldId = m_fieldId,
                                         .tracks = std::vector<RDHTypes::TrackData>(100'000, m_cell),
                                         .act = {.act = GameServer::eAct::Wait},
                                         .turn = 1};
                while (isPolling) {
                    m_server.Send(client, session, GameServer::Battle::Setact, walk);
                    for (int comment = 0; comment < 100 && isPolling; ++comment)
                        m_server.Send(client, session, GameServer::Battle::Setmessage,
                                      {.message = "かかれ！", .deckId = 0});
                }
            });
        }
        std::this_thread::sleep_for(kPolled);
        isPolling = false;
        for (std::thread& thread : threads) thread.join();
        return static_cast<double>(answered) / std::chrono::duration<double>(kPolled).count();
    }

private:
    std::string LogInStocked(httplib::Client& client) {
        std::string session;
        const auto account = JsonMapper::ToObject<StockedAccount>(m_server.Test(client, "stock", "{}"));
        const auto login = JsonMapper::ToObject<RDHPlayerLogin>(
            m_server.Send(client, session, GameServer::Player::Login, {.uuid = account.uuid}));
        if (!login.Succeeded()) throw std::runtime_error("the login failed");
        if (m_lordId == 0) m_lordId = account.playerId;
        return session;
    }

    BenchServer m_server;
    std::string m_lord;
    int m_lordId = 0;
    std::vector<std::string> m_watchers;
    int m_fieldId = 0;
    RDHTypes::TrackData m_cell;
};

double WatchersBesideAHostileLord() {
    WatchedField field;
    const double reference = field.PollsPerSecond(false);
    return field.PollsPerSecond(true) / reference;
}

}  // namespace

/// Twenty lords who watch a field battle poll its turn as fast as the server answers, beside one of its lords who
/// floods it with walks past any unit's reach and with comments, against the same polls without him. Ten runs gave
/// 0.97 to 1.03 (some 530 polls a second either way); the floor is the worst less a third. A server that stored the
/// walks and every comment fell to 0.07, 36 polls a second, as each poll carried them all.
FLOOR(FieldWatchersBesideAHostileLord, "ratio", 0.65) {
    return WatchersBesideAHostileLord();
}

}  // namespace tw

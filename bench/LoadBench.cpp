// How the local server answers many lords at once, each a fresh account that plays a round of the game's usual
// requests one after the other, as a device does: the game start, a town loaded and saved, a deck set, a battle
// against the computer begun and claimed, a gacha draw, the present box and a take, the letters, a ranking page, a
// sale and a purchase of gems begun. The answers a second must grow with the lords who ask, up to the cores, and no
// lord may wait long for any one of them.
#include <fmt/format.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "BenchServer.h"
#include "Budget.h"
#include "base/Json.h"
#include "game/api/CommanderApi.h"
#include "game/api/GachaApi.h"
#include "game/api/LocalBattleApi.h"
#include "game/api/MailApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/PresentApi.h"
#include "game/api/RankingApi.h"
#include "game/api/ShopApi.h"
#include "game/api/TownApi.h"
#include "game/master/cpu_battle_list.h"
#include "platform/Crypto.h"
#include "support/MasterData.h"

namespace tw {
namespace {
namespace load {

using Clock = std::chrono::steady_clock;

/// The lords of the few, against whom the many are measured, and the many.
constexpr int kFew = 10;
constexpr int kMany = 200;
/// The crowd whose every request must be answered.
constexpr int kCrowd = 500;
/// Each crowd plays this long before it is measured, so that every lord has begun, and is measured this long.
constexpr auto kWarmUp = std::chrono::seconds(2);
constexpr auto kMeasured = std::chrono::seconds(6);
/// Longer than the playback of the round's battle at the device's top speed.
constexpr auto kBattlePlayed = std::chrono::milliseconds(1500);
/// A device gives up on an answer after this long.
constexpr int kDeviceTimeOutSeconds = 30;

/// What the lords met while they were measured, and the requests that went unanswered at any time of their play.
struct Tally {
    const std::atomic<bool>* isMeasured = nullptr;
    long answered = 0;
    long refused = 0;  ///< Answered with a refusal, as a draw with no gems left.
    long unanswered = 0;
    std::vector<double> waitsMs;

    double PerSecond() const { return answered / std::chrono::duration<double>(kMeasured).count(); }
    double Percentile(double share) const {
        if (waitsMs.empty()) return 0;
        std::vector<double> sorted = waitsMs;
        std::ranges::sort(sorted);
        return sorted[std::min(sorted.size() - 1, static_cast<size_t>(share * static_cast<double>(sorted.size())))];
    }
};

/// A fresh lord, logged in on a connection of his own, and what his round needs of his holdings.
struct Lord {
    httplib::Client client;
    std::string session;
    std::string uuid;
    int id = 0;
    int round = 0;
    /// When his battle against the computer began, which he claims once its playback could have ended.
    std::optional<Clock::time_point> battleBegan;
    /// Whether he still has the gems for a draw: a player whose draw was refused for want of them draws no more.
    bool mayDraw = true;
};

/// The rows that every fresh lord's round uses: a battle with a card to claim, a gacha, a pack of gems.
struct Rows {
    int battleId = 0;
    int battleCard = 0;
    int gachaId = 0;
    std::string productId;
};

class World {
public:
    World() {
        LoadMasterData();
        httplib::Client client = server.Client();
        // The lords start past the tutorial, and may begin any battle, as the driver's lords do.
        server.Test(client, "tutorial", R"({"play": 0})");
        server.Test(client, "levels", R"({"open": 1})");
        const auto battles =
            cpu_battle_list::Where([](const CpuBattleRow& row) { return row.m_RaidBattleID == 0 && row.m_CardID > 0; });
        if (battles.empty()) throw std::runtime_error("no battle of the content has a card to claim");
        m_rows.battleId = battles.front()->m_ID;
        m_rows.battleCard = battles.front()->m_CardID;
    }

    /// Signs up and logs in lords until there are this many, each at once on a thread of his own, as a crowd comes.
    void SignUpTo(int count) {
        std::mutex mutex;
        std::vector<std::thread> threads;
        for (int i = static_cast<int>(m_lords.size()); i < count; ++i) {
            threads.emplace_back([&] {
                std::optional<Lord> lord = SignUp();
                const std::lock_guard lock(mutex);
                if (lord) m_lords.push_back(std::move(*lord));
            });
        }
        for (std::thread& thread : threads) thread.join();
        if (static_cast<int>(m_lords.size()) < count)
            throw std::runtime_error(fmt::format("{} of {} lords could not sign up", count - m_lords.size(), count));
        if (m_rows.gachaId == 0) FindRows(m_lords.front());
    }

    /// The first `count` lords play their rounds at once.
    Tally Play(int count) {
        std::atomic<bool> isPlaying = true;
        std::atomic<bool> isMeasured = false;
        std::mutex mutex;
        Tally tally;
        std::vector<std::thread> threads;
        for (int i = 0; i < count; ++i) {
            threads.emplace_back([&, i] {
                Tally own{.isMeasured = &isMeasured};
                while (isPlaying) Round(m_lords[i], own);
                const std::lock_guard lock(mutex);
                tally.answered += own.answered;
                tally.refused += own.refused;
                tally.unanswered += own.unanswered;
                tally.waitsMs.insert(tally.waitsMs.end(), own.waitsMs.begin(), own.waitsMs.end());
            });
        }
        std::this_thread::sleep_for(kWarmUp);
        isMeasured = true;
        std::this_thread::sleep_for(kMeasured);
        isMeasured = false;
        isPlaying = false;
        for (std::thread& thread : threads) thread.join();
        fmt::print("  {} lords: {:.0f} answers a second ({} refused), median {:.1f} ms, p99 {:.1f} ms, {} unanswered\n",
                   count, tally.PerSecond(), tally.refused, tally.Percentile(0.5), tally.Percentile(0.99),
                   tally.unanswered);
        return tally;
    }

private:
    /// A new lord, signed up and logged in; nothing when the server refused him either.
    std::optional<Lord> SignUp() {
        Lord lord{server.Client(), {}, Crypto::NewGuid()};
        lord.client.set_read_timeout(kDeviceTimeOutSeconds);
        const std::string signedUp =
            server.Send(lord.client, lord.session, GameServer::Player::Signup, {.name = "足軽", .uuid = lord.uuid});
        if (!Answered(signedUp)) return std::nullopt;
        lord.id = JsonMapper::ToObject<RDHPlayerSignup>(signedUp).playerId;
        if (!Answered(server.Send(lord.client, lord.session, GameServer::Player::Login, {.uuid = lord.uuid})))
            return std::nullopt;
        return lord;
    }

    void FindRows(Lord& lord) {
        const auto gachas = JsonMapper::ToObject<RDHGachaGet_List>(
            server.Send(lord.client, lord.session, GameServer::Gacha::Get_List, {}));
        if (gachas.gachas.empty()) throw std::runtime_error("no gacha is listed");
        m_rows.gachaId = gachas.gachas.front()->id;
        const auto packs = JsonMapper::ToObject<RDHShopGet_List>(
            server.Send(lord.client, lord.session, GameServer::Shop::Get_List, {}));
        if (packs.shopItems.empty()) throw std::runtime_error("the store lists no pack");
        m_rows.productId = packs.shopItems.front().productId;
    }

    /// Sends one request and tallies it: answered when the server's reply is the endpoint's, whatever its result.
    template <class Body, class Reply>
    std::optional<Reply> Ask(Lord& lord, Tally& tally, const GameServer::Endpoint<Body, Reply>& endpoint,
                             const Body& body) {
        const auto began = Clock::now();
        const std::string text = server.Send(lord.client, lord.session, endpoint, body);
        const bool isAnswered = text.find("\"resultCode\"") != std::string::npos;
        if (!isAnswered) ++tally.unanswered;
        if (*tally.isMeasured) {
            if (isAnswered) ++tally.answered;
            if (isAnswered && !Answered(text)) ++tally.refused;
            tally.waitsMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
        }
        if (!isAnswered) return std::nullopt;
        return JsonMapper::ToObject<Reply>(text);
    }

    void Round(Lord& lord, Tally& tally) {
        ++lord.round;
        const auto all = Ask(lord, tally, GameServer::Player::Get_All, {});
        if (const auto town = Ask(lord, tally, GameServer::Town::Load, {.townCd = 1})) {
            Ask(lord, tally, GameServer::Town::Save, {.gridData = town->gridData, .townCd = 1, .selectedTownCd = 1});
        }
        std::vector<int> inDeck;
        if (const auto decks = Ask(lord, tally, GameServer::Commander::Getdeck, {})) {
            if (!decks->decks.empty() && decks->decks.front()) {
                inDeck = decks->decks.front()->manageIds;
                Ask(lord, tally, GameServer::Commander::Setdeck, {.deckId = 0, .deck = *decks->decks.front()});
            }
        }
        if (!lord.battleBegan) {
            Ask(lord, tally, GameServer::Local_Battle::Start, {.battleId = m_rows.battleId});
            lord.battleBegan = Clock::now();
        }
        if (lord.mayDraw) {
            const auto drawn = Ask(lord, tally, GameServer::Gacha::Play, {.id = m_rows.gachaId, .cnt = 1});
            lord.mayDraw = drawn && drawn->Succeeded();
        }
        if (const auto box = Ask(lord, tally, GameServer::Present_Box::Get_List, {.limit = 50})) {
            if (!box->entries.empty())
                Ask(lord, tally, GameServer::Present_Box::Take, {.id = box->entries.front()->id});
        }
        Ask(lord, tally, GameServer::Mail::Get_List, {.limit = 50});
        Ask(lord, tally, GameServer::Ranking::Get_Daily_Visitor_Ranking, {.limit = 100});
        if (Clock::now() - *lord.battleBegan > kBattlePlayed) {
            Ask(lord, tally, GameServer::Local_Battle::Getbattlecard,
                {.cardArousals = {0},
                 .cardIds = {m_rows.battleCard},
                 .battleId = m_rows.battleId,
                 .requestId = int64_t{lord.round}});
            lord.battleBegan.reset();
        }
        // He sells a commander whom no deck holds, as the battles and draws bring them.
        if (all && !all->commanders.empty() &&
            std::ranges::find(inDeck, all->commanders.back().manageId) == inDeck.end()) {
            Ask(lord, tally, GameServer::Commander::Sell, {.manageIds = {all->commanders.back().manageId}});
        }
        Ask(lord, tally, GameServer::Shop::Prepare_Purchase, {.productId = m_rows.productId});
    }

    BenchServer server;
    Rows m_rows;
    std::vector<Lord> m_lords;
};

}  // namespace load
}  // namespace

// The many lords' answers a second over the few's, in one run. The floor is the least that the server must earn, not a
// margin below what it gives: five runs on the quiet shared machine gave 1.68 to 1.80, with 10 lords at 34,400 to
// 35,600 answers a second and 200 at 59,800 to 61,900. The many earn more than the few from what only a crowd fills:
// the store's eight readers, and its writer, which runs the writes waiting back to back on its own thread, and those
// that wait together as one transaction. Before the writes that wait together shared their commit, ten runs gave 1.488
// to 1.565. While every write was run by the request whose turn came, with four readers, two I/O threads sharing one
// context and SQLite counting its memory under one lock, ten runs gave 0.82 to 1.01, 14,000 answers a second for 10
// lords; before reads went beside each other, 200 lords got about a fifth of what 10 got (987 against 4,535).
FLOOR(LoadAnswersOfManyLordsOverFew, "ratio", 1.5) {
    load::World world;
    world.SignUpTo(load::kMany);
    const load::Tally few = world.Play(load::kFew);
    const load::Tally many = world.Play(load::kMany);
    return many.PerSecond() / few.PerSecond();
}

// The wait that the server must keep under, not a margin above what it gives: three runs on the quiet shared machine
// gave 15.0 to 15.6 ms; 27.5 to 29.6 ms in ten before the writes that wait together shared their commit, 83 to 95 ms
// before the writer had a thread of its own, and 949 to 1,044 ms before reads went beside each other.
BUDGET(LoadWaitOfManyLordsP99, "ms", 100) {
    load::World world;
    world.SignUpTo(load::kMany);
    return world.Play(load::kMany).Percentile(0.99);
}

// Every request of a crowd is answered within a device's time-out: a count of failures, which has no noise to allow
// for. Three runs gave none unanswered, at 53,400 to 55,100 answers a second with a p99 of 55 to 59 ms.
BUDGET(LoadUnansweredOfACrowd, "requests", 0) {
    load::World world;
    world.SignUpTo(load::kCrowd);
    return static_cast<double>(world.Play(load::kCrowd).unanswered);
}

}  // namespace tw

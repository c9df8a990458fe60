#include "server/LocalServer.h"

#include <filesystem>

#include "base/Log.h"
#include "base/Number.h"
#include "base/Text.h"
#include "game/master/LevelParam.h"
#include "game/net/RequestHash.h"
#include "platform/Clock.h"
#include "platform/Crypto.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "server/http/HttpServer.h"
#include "server/referee/BattleFields.h"
#include "server/referee/LocalBattles.h"
#include "server/referee/Sieges.h"
#include "server/routes/GachaRatesPage.h"
#include "server/routes/Shops.h"
#include "server/store/Account.h"
#include "server/store/Grants.h"
#include "server/store/Players.h"
#include "server/store/RewardBook.h"
#include "server/store/Social.h"

namespace tw::Server {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHashHeader = "X-KV-REQUESTHASH";
constexpr const char* kSessionHeader = "X-KV-SESSIONID";
constexpr const char* kApiPrefix = "/api/";
constexpr const char* kPlatformFolder = "AssetBundles_Android/";
/// The production base and the review base of the assets.
constexpr const char* kAssetBases[] = {"/assets/release53/", "/assets/"};
constexpr const char* kMaintenanceMessage = "ただいまメンテナンス中です。<br>しばらくお待ちください。";
constexpr const char* kGarbage = "<html><body>502 Bad Gateway</body></html>";
/// The largest body that a request may have: many times the largest save or town of a player who owns all there is,
/// and little enough that a hostile client cannot fill the server's memory or the store.
constexpr size_t kBodyLimit = 4 * 1024 * 1024;

/// Either a clock that runs with the machine's, this far ahead of it, or with `atSeconds` (since 1970, in UTC) one that
/// stands at that time until it is set again.
struct ClockBody {
    double offsetSeconds = 0;
    double atSeconds = 0;
    FIELDS(offsetSeconds, atSeconds);
};

/// How long an answer with no news is held, on the server's clock; 0 holds none.
struct HoldBody {
    double seconds = 0;
    FIELDS(seconds);
};

struct RewardsBody {
    int mark = 0;
    FIELDS(mark);
};

struct DrawBody {
    int card = 0;
    FIELDS(card);
};

struct TutorialBody {
    int play = 1;
    FIELDS(play);
};

struct LevelsBody {
    int open = 1;
    FIELDS(open);
};

struct StockBody {
    int behind = 0;
    int rich = 0;  ///< The device holds rice just under the cap of the lord's level.
    int poor = 0;  ///< The lord has spent his gems but a few.
    /// The lord stands a little short of the level that opens the united sieges, and has not been told of them.
    int rising = 0;
    /// With which the lord's account can be signed in to from another device; without one it cannot.
    std::string password;
    FIELDS(behind, rich, poor, rising, password);
};

/// The level from which the town offers the united sieges, and how little experience a rising lord lacks for it.
constexpr int kSiegeLevel = 30;
constexpr int kExperienceShort = 100;

/// Puts the stocked lord at the level below the sieges, a little short of them and not told of them, with room for
/// the commanders he holds; returns his level.
int ShortOfTheSieges(Store& store, int playerId) {
    Account player(store, playerId);
    RDHTypes::Player& record = player.Record();
    const int room = CommanderCapacity(record);
    const LevelParam::Ptr below = LevelParam::Get(kSiegeLevel - 1);
    const LevelParam::Ptr sieges = LevelParam::Get(kSiegeLevel);
    if (!below || !sieges) return record.level;
    record.level = kSiegeLevel - 1;
    record.exp = sieges->exp - kExperienceShort;
    record.levelExp = record.exp - below->exp;
    record.wtbUnlock = 0;
    record.extraCommanderCapacity += std::max(0, room - CommanderCapacity(record));
    player.Flush();
    return record.level;
}

/// What a rich stocked device holds below the rice cap: a sale of a few cards passes it.
constexpr int kRiceUnderTheCap = 1000;
/// The gems that a poor stocked lord has left: less than any purchase of room costs.
constexpr int kGemsLeft = 5;

/// Entries to put into a player's box at once, for a test of a box that has filled up.
struct BoxBody {
    int playerId = 0;
    int presents = 0;
    int treasures = 0;
    FIELDS(playerId, presents, treasures);
};
/// The most entries that one test's fill puts into a box.
constexpr int kMostFilled = 50'000;

/// New lords who sign up at once, for a test of a crowded world.
struct LordsBody {
    int count = 0;
    FIELDS(count);
};
constexpr int kMostSignedUp = 5'000;

struct PlayerNameBody {
    std::string name;
    FIELDS(name);
};

/// A cell of a field battle's board.
struct CellBody {
    int x = 0;
    int y = 0;
    FIELDS(x, y);
};

/// The units of a crowded field battle, for a test.
struct CrowdBody {
    int units = 0;
    FIELDS(units);
};

/// Soldiers and a cell, for a test's lords or garrison.
struct LordBody {
    int hp = 1;
    int x = 0;
    int y = 0;
    FIELDS(hp, x, y);
};

/// Every player's lord stands on the body's cell, or the garrison's unit or a tower there keeps, the body's soldiers in
/// every siege.
void StandInEverySiege(Store& store, const std::string& body, void (*stand)(Store&, int hp, int x, int y)) {
    const auto lord = JsonMapper::ToObject<LordBody>(body);
    Store::Transaction transaction(store);
    stand(store, lord.hp, lord.x, lord.y);
    transaction.Commit();
}

struct FaultBody {
    std::string fault;
    int value = 0;
    std::string path;
    FIELDS(fault, value, path);
};

/// A reply of any endpoint, with the text that maintenance shows.
struct FaultReply : RDHBase {
    std::string message;
    REPLY_FIELDS(message);
};

/// The device that a request before the login names in its body (the login's and the sign-up's uuid), or nothing.
std::string DeviceOf(const std::string& body) {
    constexpr size_t kMostDeviceBytes = 64;
    try {
        for (const auto& [name, value] : JsonMapper::ReadMembers(body)) {
            if (name == "uuid" && value.size() <= kMostDeviceBytes) return value;
        }
    } catch (const JsonError&) {
        // A body that does not read is the route's to refuse; its device is the address's own.
    }
    return {};
}

std::string PathOf(const std::string& target) {
    return target.substr(0, target.find('?'));
}

/// Refuses every name that could step outside its folder or hide a second meaning.
bool IsPlainRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    for (const std::string& part : Text::Split(path, "/")) {
        if (part.empty() || part == "." || part == "..") return false;
        if (std::ranges::any_of(part, [](unsigned char c) { return c < ' ' || c == '\\' || c == 0x7F; })) return false;
    }
    return true;
}

}  // namespace

LocalServer::LocalServer(Options options)
    : m_options(std::move(options)),
      m_store(m_options.dataFolder),
      m_content(ServerContent::Load(m_options.contentFolder)),
      m_http(std::make_unique<HttpServer>()) {
    RouteGroup::AddAll(m_router);
    m_router.RefuseTheRest();
    PopulateWorld(m_store, Now());
    m_turns.RunWritesTogether([this](const std::function<void()>& writes) {
        Store::Batch batch(m_store);
        writes();
        batch.Commit();
    });

    m_http->LimitBodies([this](const HttpRequest& head) { return MostBodyBytes(head); });
    m_http->RefuseTooLarge(
        [this](const HttpRequest& request, HttpResponse& response) { RefuseTooLarge(request, response); });
    m_http->Post(R"(/api/.*)",
                 [this](const HttpRequest& request, HttpResponse& response) { HandleApi(request, response); });
    const auto asset = [this](const HttpRequest& request, HttpResponse& response) {
        for (const std::string base : kAssetBases) {
            const std::string prefix = base + kPlatformFolder;
            if (request.path.starts_with(prefix))
                return HandleAsset(request, response, request.path.substr(prefix.size()));
        }
        response.status = 404;
    };
    m_http->Get(R"(/assets/.*)", asset);
    // Registered before the pages' files, which would take the address too.
    m_http->Get(R"(/pages/gacha_rates/(\d{1,9}))", [](const HttpRequest& request, HttpResponse& response) {
        const std::optional<std::string> page = GachaRatesPage(ParseInt(request.matches[1]).value_or(0));
        if (page)
            response.SetContent(*page, "text/html; charset=utf-8");
        else
            response.status = 404;
    });
    m_http->Get(R"(/pages/.*)",
                [this](const HttpRequest& request, HttpResponse& response) { HandlePage(request, response); });
    // The platform's store hands back the payload of a purchase that it has been paid for.
    m_http->Post("/store/purchase",
                 [this](const HttpRequest& request, HttpResponse& response) { HandlePurchase(request, response); });
    if (m_options.isTestMode) {
        m_http->Post(R"(/test/.*)",
                     [this](const HttpRequest& request, HttpResponse& response) { HandleTest(request, response); });
        m_chat = std::make_unique<ChatStandIn>(m_options.dataFolder);
        m_chat->Serve(*m_http);
    }
}

LocalServer::~LocalServer() {
    Stop();
}

int LocalServer::Start() {
    const int port = m_http->Listen("127.0.0.1", m_options.port);
    m_siteAddress = "http://127.0.0.1:" + std::to_string(port) + "/pages/";
    return port;
}

void LocalServer::Stop() {
    {
        const std::lock_guard lock(m_faultMutex);
        m_isStopping = true;
    }
    m_faultChanged.notify_all();
    m_http->Stop();
}

DateTime LocalServer::UtcNow() const {
    if (const int64_t standsAt = m_clockStandsAtTicks) return DateTime::FromTicks(standsAt);
    return Clock::UtcNow() + TimeSpan::FromTicks(m_clockOffsetTicks);
}

DateTime LocalServer::Now() const {
    return UtcNow() + kJapanOffset;
}

void LocalServer::Answer(HttpResponse& response, const std::string& json) const {
    response.status = 200;
    response.SetHeader("Date", UtcNow().ToHttpDate());
    response.SetContent(json, "application/json");
}

// ---- The game's endpoints ----

void LocalServer::HandleApi(const HttpRequest& request, HttpResponse& response) {
    using GameServer::eResult;
    const std::string target = request.target;
    const std::string path = PathOf(target).substr(std::string_view(kApiPrefix).size());
    if (ApplyFault(path, response)) return;

    const Router::Route* route = m_router.Find(path);
    const auto refuse = [&](eResult result) {
        RDHBase reply;
        reply.resultCode = result;
        Answer(response, Reply(reply, reply, Now()));
    };
    if (!route) {
        response.status = 404;
        return;
    }
    if (!IsSigned(request, target)) return refuse(eResult::INVALID_REQUEST_HASH);
    const std::string session = request.Header(kSessionHeader);
    // A held answer is worked out again whenever there may be news, outside the store's turn, until it has news or
    // its time is up.
    const auto holdUntil = std::chrono::steady_clock::now() + kHoldTime;
    const DateTime testHoldUntil = Now() + TimeSpan::FromTicks(m_testHoldTicks);
    const auto mayHold = [&] {
        return m_options.isTestMode ? Now() < testHoldUntil : std::chrono::steady_clock::now() < holdUntil;
    };
    try {
        // A player is one sender over all his connections and sessions, and a session that is nobody's waits for no
        // turn. Before his login, each device is a sender of its own, so that the logins of lords behind one address
        // need not wait for each other; the store's time of them all counts to the address, so that a flood of them
        // has no more of it than one lord.
        const int asker = session.empty() ? 0 : LookUpSession(session);
        if (route->access == Access::Session && asker == 0) return refuse(eResult::LOGIN_REQUIRED);
        const std::string address = "@" + request.peer;
        const Sender sender = asker != 0 ? Sender{fmt::format("#{}", asker), {}}
                                         : Sender{address + "/" + DeviceOf(request.body), address};
        std::optional<std::string> firstTold;
        for (;;) {
            const News seen = NewsNow();
            Attempt attempt = TakeTurn(*route, path, sender, session, request.body);
            if (!firstTold) firstTold = attempt.heldState;
            const bool toldOtherwise = attempt.heldState != *firstTold;
            if (attempt.isHeld && !toldOtherwise && mayHold() && WaitForNews(seen)) continue;
            if (!attempt.newSession.empty()) response.SetHeader(kSessionHeader, attempt.newSession);
            Answer(response, attempt.answer.Json());
            LoseAnswer(path, response);
            return;
        }
    } catch (const Refusal& refusal) {
        refuse(refusal.result);
    } catch (const std::exception& error) {
        // The text names the statement or the record, never the request's values.
        Log::Error("{} failed: {}", path, error.what());
        refuse(eResult::DB_ERROR);
    }
}

LocalServer::Attempt LocalServer::TakeTurn(const Router::Route& route, const std::string& path, const Sender& sender,
                                           const std::string& session, const std::string& body) {
    const StoreUse use = route.writing == Writing::Writes ? StoreUse::Writes : StoreUse::Reads;
    Attempt attempt;
    m_turns.Serve({sender.name, use, sender.account}, [&](StoreUse servedAs) {
        try {
            attempt = RunRoute(route, session, body, servedAs);
            return true;
        } catch (const Store::MustWrite&) {
            // Under test, a route that says that it only reads and writes anyway fails; a player is served.
            if (route.writing == Writing::None && m_options.isTestMode) {
                Log::Error("{} says that it only reads, and writes", path);
                Refuse(GameServer::eResult::DB_ERROR);
            }
            return false;
        }
    });
    return attempt;
}

LocalServer::Attempt LocalServer::RunRoute(const Router::Route& route, const std::string& session,
                                           const std::string& body, StoreUse use) {
    Store::Transaction transaction(m_store, use);
    int player = 0;
    if (route.access == Access::Session) {
        player = SessionPlayer(session);
        RefuseIf(player == 0, GameServer::eResult::LOGIN_REQUIRED);
        m_seen.Note(player, Now());
    }
    // What was noted of who was seen goes in with the writer's next request that is kept, which may ask it.
    std::optional<SeenNotes::Writing> seen;
    if (use == StoreUse::Writes) seen.emplace(m_seen, m_store);
    Call call{m_store, m_content, Account(m_store, player), Now(), m_options.isTestMode, Random(DrawSeed()), {}};
    call.newPlayersPlayTutorial = m_newPlayersPlayTutorial;
    call.drawnCard = m_drawnCard;
    call.siteAddress = m_siteAddress;
    Server::Answer answer = route.handler(call, body);
    if (!answer.isKept) return {std::move(answer)};
    call.account.Flush();
    transaction.Commit();
    if (seen) seen->Kept();
    if (call.isHeld) return {std::move(answer), std::move(call.newSession), true, std::move(call.heldState)};
    // A held answer is worked out again as often as there may be news, so it does not count, and tells none: two held
    // answers would wake each other for ever.
    if (m_options.isTestMode) ++m_keptCalls;
    // Told once the change is in the store for all to read: a held answer woken before would find no news in it.
    m_store.AfterCommit([this] { TellNews(); });
    return {std::move(answer), std::move(call.newSession), false};
}

uint64_t LocalServer::DrawSeed() const {
    if (m_options.isTestMode) return Random(m_keptCalls).Next();
    uint64_t seed = 0;
    for (const char byte : Crypto::RandomBytes(sizeof seed)) seed = seed << 8 | static_cast<unsigned char>(byte);
    return seed;
}

LocalServer::News LocalServer::NewsNow() const {
    const std::lock_guard lock(m_faultMutex);
    return {m_changes, m_releases};
}

void LocalServer::TellNews() {
    {
        const std::lock_guard lock(m_faultMutex);
        ++m_changes;
    }
    m_faultChanged.notify_all();
}

bool LocalServer::WaitForNews(News seen) {
    std::unique_lock lock(m_faultMutex);
    const auto waiting = m_heldSeen.insert(seen.changes);
    const auto hasNews = [&] { return m_isStopping || m_changes != seen.changes || m_releases != seen.releases; };
    // Under test nothing changes but by a request or a move of the clock, each of which tells; the real clock runs on.
    if (m_options.isTestMode) {
        m_faultChanged.wait(lock, hasNews);
    } else {
        m_faultChanged.wait_for(lock, kHoldPoll, hasNews);
    }
    m_heldSeen.erase(waiting);
    return !m_isStopping && m_releases == seen.releases;
}

size_t LocalServer::MostBodyBytes(const HttpRequest& head) const {
    // Bundles and pages take no body.
    if (head.method != "POST") return 0;
    if (!head.path.starts_with(kApiPrefix)) return kBodyLimit;
    const Router::Route* route = ApiRoute(head);
    return route ? std::min(route->mostBodyBytes, kBodyLimit) : 0;
}

const Router::Route* LocalServer::ApiRoute(const HttpRequest& request) const {
    // By the target as it came, as the endpoints are found.
    const std::string path = PathOf(request.target);
    return path.starts_with(kApiPrefix)
               ? m_router.Find(std::string_view(path).substr(std::string_view(kApiPrefix).size()))
               : nullptr;
}

void LocalServer::RefuseTooLarge(const HttpRequest& request, HttpResponse& response) const {
    // The endpoints answer in result codes, which the game shows; the transport's status only makes it retry.
    if (response.status != 413 || !request.path.starts_with(kApiPrefix)) return;
    const Router::Route* route = ApiRoute(request);
    // A path that no route takes is not found, whatever its body.
    if (!route) {
        response.status = 404;
        return;
    }
    RDHBase reply;
    reply.resultCode = route->bodyTooLong;
    Answer(response, Reply(reply, reply, Now()));
}

bool LocalServer::IsSigned(const HttpRequest& request, const std::string& target) const {
    const std::string hash = request.Header(kHashHeader);
    const std::string session = request.Header(kSessionHeader);
    const std::string path = target.substr(std::string_view(kApiPrefix).size());
    for (const char* salt : {"request_salt", "request_salt_applying"}) {
        if (GameServer::RequestHash(session, path, request.body, Settings::Get(salt)) == hash) return true;
    }
    return false;
}

int LocalServer::LookUpSession(const std::string& session) {
    // Only whose turn the request takes follows from this: the request's own transaction asks the store again, so a
    // session that has since ended is refused there.
    const std::string digest = Digest(session);
    {
        const std::lock_guard lock(m_sessionsMutex);
        if (const auto known = m_sessionPlayers.find(digest); known != m_sessionPlayers.end()) return known->second;
    }
    int player = 0;
    {
        const Store::Transaction look(m_store, StoreUse::Reads);
        player = SessionPlayer(session);
    }
    if (player == 0) return 0;
    const std::lock_guard lock(m_sessionsMutex);
    if (m_sessionPlayers.size() >= kMostKnownSessions) m_sessionPlayers.clear();
    m_sessionPlayers.emplace(digest, player);
    return player;
}

int LocalServer::SessionPlayer(const std::string& session) {
    if (session.empty()) return 0;
    // A lord's two newest sessions are his (see the login).
    const std::string digest = Digest(session);
    const std::optional<SqlValue> player = m_store.One(
        "SELECT id FROM players WHERE session = ? AND banned = 0 UNION ALL SELECT players.id FROM previous_sessions"
        " JOIN players ON players.id = previous_sessions.player WHERE previous_sessions.session = ? AND banned = 0",
        {digest, digest});
    return player ? static_cast<int>(AsInt(*player)) : 0;
}

// ---- Bundles and pages ----

void LocalServer::HandleAsset(const HttpRequest& request, HttpResponse& response, const std::string& relative) {
    // A fault may name the bundle's path below the platform folder, from it, or the whole address from "assets/".
    for (const std::string& path : {relative, kPlatformFolder + relative, request.path.substr(1)}) {
        if (ApplyFault(path, response, true)) return;
    }
    if (!IsPlainRelativePath(relative)) {
        response.status = 403;
        return;
    }
    std::string file = m_content.assetFolder + "/" + relative;
    if (!Files::Exists(file)) {
        // Bundles that are cached by hash are asked for by their file name in lower case.
        const fs::path wanted(file);
        const std::string lower = Text::ToLower(wanted.filename().string());
        for (const std::string& name : Files::List(wanted.parent_path().string())) {
            if (Text::ToLower(name) == lower) file = (wanted.parent_path() / name).string();
        }
    }
    const std::optional<std::string> bytes = Files::Read(file);
    if (!bytes) {
        response.status = 404;
        return;
    }
    response.SetHeader("Date", UtcNow().ToHttpDate());
    response.SetContent(*bytes, "application/octet-stream");
}

void LocalServer::HandlePage(const HttpRequest& request, HttpResponse& response) {
    std::string relative = request.path.substr(std::string_view("/pages/").size());
    // The game asks for its pages by name, as "newsapp/" or "faqapp"; the files are HTML.
    if (relative.ends_with('/')) relative.pop_back();
    if (std::filesystem::path(relative).extension().empty()) relative += ".html";
    if (!IsPlainRelativePath(relative)) {
        response.status = 403;
        return;
    }
    const std::optional<std::string> bytes = Files::Read(m_content.pageFolder + "/" + relative);
    if (!bytes) {
        response.status = 404;
        return;
    }
    const bool isStyle = relative.ends_with(".css");
    response.SetContent(*bytes, isStyle ? "text/css; charset=utf-8" : "text/html; charset=utf-8");
}

void LocalServer::HandlePurchase(const HttpRequest& request, HttpResponse& response) {
    if (ApplyFault("store/purchase", response)) return;
    try {
        Store::Transaction transaction(m_store);
        const int ryo = CreditPurchase(m_store, request.body, Now());
        transaction.Commit();
        Answer(response, fmt::format(R"({{"resultCode":0,"ryo":{}}})", ryo));
    } catch (const Refusal& refusal) {
        Answer(response, fmt::format(R"({{"resultCode":{}}})", static_cast<int>(refusal.result)));
    } catch (const std::exception& error) {
        Log::Error("store/purchase failed: {}", error.what());
        Answer(response, fmt::format(R"({{"resultCode":{}}})", static_cast<int>(GameServer::eResult::DB_ERROR)));
    }
}

// ---- Faults ----

std::optional<Fault> LocalServer::FaultFor(const std::string& path, bool isAsset) const {
    for (const Fault& fault : m_faults) {
        // A result code means something only to an endpoint.
        if (isAsset && fault.kind == Fault::Kind::Result) continue;
        if (fault.path.empty() || path == fault.path || (!path.empty() && path.starts_with(fault.path))) return fault;
    }
    return std::nullopt;
}

void LocalServer::LoseAnswer(const std::string& path, HttpResponse& response) {
    const std::lock_guard lock(m_faultMutex);
    const std::optional<Fault> fault = FaultFor(path, false);
    if (!fault || fault->kind != Fault::Kind::Lost) return;
    response = {};
    response.status = 503;
}

bool LocalServer::ApplyFault(const std::string& path, HttpResponse& response, bool isAsset) {
    std::unique_lock lock(m_faultMutex);
    std::optional<Fault> fault = FaultFor(path, isAsset);
    if (!fault || fault->kind == Fault::Kind::Lost) return false;
    if (fault->kind == Fault::Kind::Stall) {
        // Only this request's thread waits; the others go on.
        ++m_stalledCount;
        const uint64_t releases = m_releases;
        m_faultChanged.wait(lock, [&] {
            fault = FaultFor(path, isAsset);
            return m_isStopping || m_releases != releases || !fault || fault->kind != Fault::Kind::Stall;
        });
        if (m_releases != releases) {
            response.status = 503;
            return true;
        }
        --m_stalledCount;
        if (m_isStopping) {
            response.status = 503;
            return true;
        }
        if (!fault) return false;
    }
    switch (fault->kind) {
        case Fault::Kind::Down:
        case Fault::Kind::Stall:
        case Fault::Kind::Lost: response.status = 503; break;
        case Fault::Kind::Garbage:
            response.status = 200;
            response.SetContent(kGarbage, "text/html");
            break;
        case Fault::Kind::Status: response.status = fault->value; break;
        case Fault::Kind::Result: {
            FaultReply reply;
            reply.resultCode = static_cast<GameServer::eResult>(fault->value);
            if (reply.resultCode == GameServer::eResult::MAINTENANCE) reply.message = kMaintenanceMessage;
            lock.unlock();
            Answer(response, Reply(reply, reply, Now()));
            break;
        }
    }
    return true;
}

void LocalServer::SetFault(const Fault& fault) {
    {
        const std::lock_guard lock(m_faultMutex);
        std::erase_if(m_faults, [&](const Fault& held) { return held.path == fault.path; });
        m_faults.insert(m_faults.begin(), fault);
    }
    m_faultChanged.notify_all();
}

// ---- Test mode ----

void LocalServer::HandleTest(const HttpRequest& request, HttpResponse& response) {
    using Handler = TestAnswer (LocalServer::*)(const std::string& body);
    static const std::map<std::string, Handler, std::less<>> kRoutes = {
        {"clock", &LocalServer::SetTestClock},        {"hold", &LocalServer::SetTestHold},
        {"fault", &LocalServer::SetTestFault},        {"stalled", &LocalServer::CountStalled},
        {"waiting", &LocalServer::CountWaiting},      {"release", &LocalServer::ReleaseStalled},
        {"tutorial", &LocalServer::SetTestTutorial},  {"draw", &LocalServer::SetTestDraw},
        {"lord", &LocalServer::PlaceTestLords},       {"garrison", &LocalServer::WearTestGarrison},
        {"muster", &LocalServer::MusterTestGarrison}, {"cell", &LocalServer::TakeTestCell},
        {"fell", &LocalServer::FellTestComputers},    {"crowd", &LocalServer::CrowdTestField},
        {"player", &LocalServer::FindTestPlayer},     {"rewards", &LocalServer::TellTestRewards},
        {"stock", &LocalServer::StockTestAccount},    {"box", &LocalServer::FillTestBox},
        {"lords", &LocalServer::SignUpTestLords},     {"levels", &LocalServer::OpenTestLevels},
        {"reflect", &LocalServer::ReflectTestUnit},
    };

    const auto route = kRoutes.find(std::string_view(request.path).substr(std::string_view("/test/").size()));
    if (route == kRoutes.end()) {
        response.status = 404;
        return;
    }
    try {
        if (const TestAnswer answer = (this->*route->second)(request.body)) return Answer(response, *answer);
    } catch (const JsonError&) {
        // A body that is not the route's is refused as the route refuses a request.
    }
    response.status = 400;
}

// ---- Test mode: the server's own switches ----

LocalServer::TestAnswer LocalServer::SetTestClock(const std::string& body) {
    const auto clock = JsonMapper::ToObject<ClockBody>(body);
    m_clockOffsetTicks = TimeSpan::FromSeconds(clock.offsetSeconds).Ticks();
    m_clockStandsAtTicks =
        clock.atSeconds > 0 ? (DateTime::UnixEpoch() + TimeSpan::FromSeconds(clock.atSeconds)).Ticks() : 0;
    // Held answers look at the siege again at the new time.
    TellNews();
    return kTestDone;
}

LocalServer::TestAnswer LocalServer::SetTestHold(const std::string& body) {
    const auto hold = JsonMapper::ToObject<HoldBody>(body);
    if (hold.seconds < 0) return std::nullopt;
    m_testHoldTicks = TimeSpan::FromSeconds(hold.seconds).Ticks();
    return kTestDone;
}

LocalServer::TestAnswer LocalServer::SetTestFault(const std::string& body) {
    static const std::map<std::string, Fault::Kind, std::less<>> kinds = {
        {"down", Fault::Kind::Down},     {"stall", Fault::Kind::Stall},   {"garbage", Fault::Kind::Garbage},
        {"status", Fault::Kind::Status}, {"result", Fault::Kind::Result}, {"lost", Fault::Kind::Lost},
    };
    const auto fault = JsonMapper::ToObject<FaultBody>(body);
    if (fault.fault == "up") {
        {
            const std::lock_guard lock(m_faultMutex);
            m_faults.clear();
        }
        m_faultChanged.notify_all();
        return kTestDone;
    }
    const auto kind = kinds.find(fault.fault);
    if (kind == kinds.end()) return std::nullopt;
    SetFault({kind->second, fault.value, fault.path});
    return kTestDone;
}

// How many requests a stall holds now, so that a test knows when the stall is in effect.
LocalServer::TestAnswer LocalServer::CountStalled(const std::string&) {
    const std::lock_guard lock(m_faultMutex);
    return "{\"stalled\": " + std::to_string(m_stalledCount) + "}";
}

// How many requests a stall or a hold holds now, which a driver need not wait for. A held answer that is being worked
// out again is not counted: it may be about to come.
LocalServer::TestAnswer LocalServer::CountWaiting(const std::string&) {
    const std::lock_guard lock(m_faultMutex);
    const auto held = static_cast<int>(m_heldSeen.count(m_changes));
    return "{\"waiting\": " + std::to_string(m_stalledCount + held) + "}";
}

// Ends the requests that a stall holds now with an error, as when the device that sent them has gone: nobody waits for
// their answers, and a count of held requests must leave them out. The stall goes on holding those that come after.
LocalServer::TestAnswer LocalServer::ReleaseStalled(const std::string&) {
    {
        const std::lock_guard lock(m_faultMutex);
        ++m_releases;
        m_stalledCount = 0;
    }
    m_faultChanged.notify_all();
    return kTestDone;
}

LocalServer::TestAnswer LocalServer::SetTestTutorial(const std::string& body) {
    m_newPlayersPlayTutorial = JsonMapper::ToObject<TutorialBody>(body).play != 0;
    return kTestDone;
}

LocalServer::TestAnswer LocalServer::SetTestDraw(const std::string& body) {
    m_drawnCard = JsonMapper::ToObject<DrawBody>(body).card;
    return kTestDone;
}

LocalServer::TestAnswer LocalServer::OpenTestLevels(const std::string& body) {
    OpenEveryLevel(m_store, JsonMapper::ToObject<LevelsBody>(body).open != 0);
    return kTestDone;
}

// ---- Test mode: the battles' set-up ----

LocalServer::TestAnswer LocalServer::PlaceTestLords(const std::string& body) {
    StandInEverySiege(m_store, body, Sieges::PlaceLords);
    return kTestDone;
}

LocalServer::TestAnswer LocalServer::WearTestGarrison(const std::string& body) {
    StandInEverySiege(m_store, body, Sieges::WearGarrison);
    return kTestDone;
}

// The garrison's first standing commander stands on the cell in every siege.
LocalServer::TestAnswer LocalServer::MusterTestGarrison(const std::string& body) {
    const auto cell = JsonMapper::ToObject<CellBody>(body);
    Store::Transaction transaction(m_store);
    Sieges::MusterGarrison(m_store, cell.x, cell.y);
    transaction.Commit();
    return kTestDone;
}

// The garrison's unit on the cell throws blows back in every siege.
LocalServer::TestAnswer LocalServer::ReflectTestUnit(const std::string& body) {
    const auto cell = JsonMapper::ToObject<CellBody>(body);
    Store::Transaction transaction(m_store);
    Sieges::ReflectGarrison(m_store, cell.x, cell.y);
    transaction.Commit();
    return kTestDone;
}

// Every computer-played lord in every running siege falls now.
LocalServer::TestAnswer LocalServer::FellTestComputers(const std::string&) {
    Store::Transaction transaction(m_store);
    Sieges::FellComputers(m_store, Now());
    transaction.Commit();
    return kTestDone;
}

LocalServer::TestAnswer LocalServer::TakeTestCell(const std::string& body) {
    const auto cell = JsonMapper::ToObject<CellBody>(body);
    Store::Transaction transaction(m_store);
    Call call = TestCall();
    Fields::TakeCellForTest(call, cell.x, cell.y);
    transaction.Commit();
    return kTestDone;
}

LocalServer::TestAnswer LocalServer::CrowdTestField(const std::string& body) {
    const auto crowd = JsonMapper::ToObject<CrowdBody>(body);
    Store::Transaction transaction(m_store);
    Call call = TestCall();
    if (!Fields::CrowdForTest(call, crowd.units)) return std::nullopt;
    transaction.Commit();
    return kTestDone;
}

Call LocalServer::TestCall() {
    return {m_store, m_content, Account(m_store, 0), Now(), m_options.isTestMode, Random(0), {}};
}

// ---- Test mode: the players ----

// The id of the first player of that name, or 0, for a script that names a player as the game shows him.
LocalServer::TestAnswer LocalServer::FindTestPlayer(const std::string& body) {
    const auto player = JsonMapper::ToObject<PlayerNameBody>(body);
    const std::optional<SqlValue> id = m_store.One(
        "SELECT id FROM players WHERE json_extract(record, '$.name') = ? ORDER BY id LIMIT 1", {player.name});
    return fmt::format(R"({{"playerId": {}}})", id ? AsInt(*id) : 0);
}

// Every player's holdings that battle rewards add to, with what the server booked as paid to each, and those that a
// mark kept: a mark keeps them as they stand now.
LocalServer::TestAnswer LocalServer::TellTestRewards(const std::string& body) {
    constexpr const char* kMarkSetting = "test.rewardMark";
    const auto rewards = JsonMapper::ToObject<RewardsBody>(body);
    Store::Transaction transaction(m_store);
    RewardsReply reply;
    for (const SqlRow& row : m_store.Run("SELECT id FROM players ORDER BY id")) {
        Account account(m_store, static_cast<int>(AsInt(row[0])));
        reply.players.push_back(RewardHoldingsOf(account));
    }
    if (rewards.mark != 0) {
        m_store.Run("INSERT OR REPLACE INTO settings(name, value) VALUES(?, ?)",
                    {kMarkSetting, JsonMapper::ToJson(reply.players)});
        transaction.Commit();
    } else if (const std::optional<SqlValue> mark =
                   m_store.One("SELECT value FROM settings WHERE name = ?", {kMarkSetting})) {
        reply.marked = JsonMapper::ToObject<std::vector<RewardHoldings>>(AsText(*mark));
    }
    return JsonMapper::ToJson(reply);
}

// Coin presents and iron treasure boxes, into the player's box.
LocalServer::TestAnswer LocalServer::FillTestBox(const std::string& body) {
    const auto box = JsonMapper::ToObject<BoxBody>(body);
    if (box.presents < 0 || box.treasures < 0 || box.presents + box.treasures > kMostFilled) return std::nullopt;
    Store::Transaction transaction(m_store);
    if (!PlayerExists(m_store, box.playerId)) return std::nullopt;
    Account account(m_store, box.playerId);
    for (int entry = 0; entry < box.presents + box.treasures; ++entry) {
        const bool isTreasure = entry >= box.presents;
        SendPresent(
            account,
            {.title = isTreasure ? "試しの宝箱" : "試しのプレゼント",
             .kind = GameServer::ePresentKind::ZENI,
             .amount = 100,
             .treasureBoxType = isTreasure ? GameServer::eTreasureBoxType::IRON : GameServer::eTreasureBoxType{}},
            Now());
    }
    transaction.Commit();
    return kTestDone;
}

// Lords who sign up as new players do, all in one go.
LocalServer::TestAnswer LocalServer::SignUpTestLords(const std::string& body) {
    const auto lords = JsonMapper::ToObject<LordsBody>(body);
    if (lords.count < 0 || lords.count > kMostSignedUp) return std::nullopt;
    Store::Transaction transaction(m_store);
    for (int lord = 0; lord < lords.count; ++lord) {
        CreatePlayer(m_store, {.name = "足軽", .uuid = Crypto::NewGuid()}, Now(), m_newPlayersPlayTutorial);
    }
    transaction.Commit();
    return kTestDone;
}

LocalServer::TestAnswer LocalServer::StockTestAccount(const std::string& body) {
    Store::Transaction transaction(m_store);
    const auto stock = JsonMapper::ToObject<StockBody>(body);
    // The gear that the battle-point exchange keeps locked stays out of the stock, so that the lock shows.
    StockedAccount account =
        CreateStockedPlayer(m_store, Now(), stock.behind != 0, LockableGear(m_content.exchanges), stock.password);
    account.termsVersion = m_content.termsVersion;
    const LevelParam::Ptr level = LevelParam::Get(account.level);
    if (stock.rich != 0 && level) account.food = std::max(0, level->food_max - kRiceUnderTheCap);
    if (stock.poor != 0) {
        Account player(m_store, account.playerId);
        player.Record().limitedRyo = kGemsLeft;
        player.Record().unlimitedRyo = 0;
        player.Flush();
    }
    if (stock.rising != 0) account.level = ShortOfTheSieges(m_store, account.playerId);
    transaction.Commit();
    return JsonMapper::ToJson(account);
}

}  // namespace tw::Server

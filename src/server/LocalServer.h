// The local game server: the game's own protocol on the loopback address, over the state in its data folder.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/DateTime.h"
#include "server/ServerContent.h"
#include "server/http/ChatStandIn.h"
#include "server/http/Exchange.h"
#include "server/http/Turns.h"
#include "server/routes/Route.h"
#include "server/store/SeenNotes.h"
#include "server/store/Store.h"

namespace tw::Server {

class HttpServer;

struct Options {
    int port = 0;  ///< 0 picks a free port.
    std::string dataFolder;
    std::string contentFolder;
    bool isTestMode = false;  ///< Opens the /test/ routes: the driver's clock, faults and the stocked account.
};

/// A switch of test mode that makes requests fail as a bad network or a troubled server would. A lost request is
/// carried out, and only its answer fails to come back.
struct Fault {
    enum class Kind { Down, Stall, Garbage, Status, Result, Lost };
    Kind kind = Kind::Down;
    int value = 0;
    std::string path;  ///< An endpoint path or an asset path prefix; empty for all.
};

class LocalServer {
public:
    /// Opens the store and reads the content. Throws std::runtime_error.
    explicit LocalServer(Options options);
    ~LocalServer();

    /// Binds to 127.0.0.1 and serves on threads of its own. Returns the port. Throws when the port is taken.
    int Start();
    /// Releases held requests and waits for the server's threads.
    void Stop();

    /// Japan time by the server's clock, which test mode may move.
    DateTime Now() const;
    /// UTC, for the date header.
    DateTime UtcNow() const;

private:
    void HandleApi(const HttpRequest& request, HttpResponse& response);
    /// Who asks: the name by which his requests go one after the other, and the account to which their time counts,
    /// his own where it is empty.
    struct Sender {
        std::string name;
        std::string account;
    };
    /// One run of a route's handler in a transaction of its own, kept when the answer succeeds.
    struct Attempt {
        Server::Answer answer;
        std::string newSession;  ///< Of a kept login.
        bool isHeld = false;     ///< The kept answer has no news yet.
        std::string heldState;   ///< What the held answer tells besides its news.
    };
    /// Runs the route in the sender's turn: a route that reads beside other reads, and again through the writer
    /// where it finds that it must write.
    Attempt TakeTurn(const Router::Route& route, const std::string& path, const Sender& sender,
                     const std::string& session, const std::string& body);
    Attempt RunRoute(const Router::Route& route, const std::string& session, const std::string& body, StoreUse use);
    /// The seed of a call's draws: unpredictable, but in test mode it follows from the calls kept before, so that a
    /// script meets the same draws (drops, opponents, battles) in every run and a run that fails can be made again.
    uint64_t DrawSeed() const;
    /// The news that a held answer was last worked out against: kept work, moves of a test's clock, and releases.
    struct News {
        uint64_t changes = 0;
        uint64_t releases = 0;
    };
    News NewsNow() const;
    /// Waits until there may be news for a held answer worked out against `seen`; false when the server stops or a
    /// release ends the held answers.
    bool WaitForNews(News seen);
    /// Something that a held answer may be waiting for has changed.
    void TellNews();
    /// How long a held answer waits for news at the most: well under the devices' own time-out of ten seconds. In test
    /// mode a test sets it, none by default, and it runs on the server's clock, which the driver moves with the
    /// device's; the real clock runs on, so the real server also looks again every `kHoldPoll`.
    static constexpr std::chrono::milliseconds kHoldTime{8000};
    static constexpr std::chrono::milliseconds kHoldPoll{200};
    void HandleAsset(const HttpRequest& request, HttpResponse& response, const std::string& relative);
    void HandlePage(const HttpRequest& request, HttpResponse& response);
    void HandlePurchase(const HttpRequest& request, HttpResponse& response);
    void HandleTest(const HttpRequest& request, HttpResponse& response);

    /// A test route's answer: the reply's JSON, or nothing for a request that it refuses.
    using TestAnswer = std::optional<std::string>;
    static inline const TestAnswer kTestDone = "{}";
    // The test routes, each given the request's body, which throws JsonError when it is not the route's.
    TestAnswer SetTestClock(const std::string& body);
    TestAnswer SetTestHold(const std::string& body);
    TestAnswer SetTestFault(const std::string& body);
    TestAnswer CountStalled(const std::string& body);
    TestAnswer CountWaiting(const std::string& body);
    TestAnswer ReleaseStalled(const std::string& body);
    TestAnswer SetTestTutorial(const std::string& body);
    TestAnswer SetTestDraw(const std::string& body);
    TestAnswer OpenTestLevels(const std::string& body);
    TestAnswer PlaceTestLords(const std::string& body);
    TestAnswer WearTestGarrison(const std::string& body);
    TestAnswer MusterTestGarrison(const std::string& body);
    TestAnswer ReflectTestUnit(const std::string& body);
    TestAnswer FellTestComputers(const std::string& body);
    TestAnswer TakeTestCell(const std::string& body);
    TestAnswer CrowdTestField(const std::string& body);
    TestAnswer FindTestPlayer(const std::string& body);
    TestAnswer TellTestRewards(const std::string& body);
    TestAnswer StockTestAccount(const std::string& body);
    TestAnswer FillTestBox(const std::string& body);
    TestAnswer SignUpTestLords(const std::string& body);
    /// A call of no player, for the routes that set a battle up through the endpoints' own rules.
    Call TestCall();

    /// Answers as the active fault says, and returns true; or returns false when no fault concerns the path.
    bool ApplyFault(const std::string& path, HttpResponse& response, bool isAsset = false);
    /// Replaces the answer of a request that a lost fault names, once its work is done.
    void LoseAnswer(const std::string& path, HttpResponse& response);
    std::optional<Fault> FaultFor(const std::string& path, bool isAsset) const;
    void SetFault(const Fault& fault);

    /// The player whose session this is, or 0.
    int SessionPlayer(const std::string& session);
    /// The same, looked up before the request's turn, beside the store's other readers, and kept.
    int LookUpSession(const std::string& session);
    /// The players of the sessions looked up, by their digests, for naming the senders; forgotten all at once when
    /// there are this many.
    std::mutex m_sessionsMutex;
    std::unordered_map<std::string, int> m_sessionPlayers;
    static constexpr size_t kMostKnownSessions = 20'000;
    bool IsSigned(const HttpRequest& request, const std::string& target) const;
    /// The most bytes that the body of a request with this head may take: the route's most for any lord, within the
    /// server's limit.
    size_t MostBodyBytes(const HttpRequest& head) const;
    /// The route of an endpoint's request, or null.
    const Router::Route* ApiRoute(const HttpRequest& request) const;
    /// Turns the transport's refusal of a body over the limit into the endpoint's refusal.
    void RefuseTooLarge(const HttpRequest& request, HttpResponse& response) const;
    void Answer(HttpResponse& response, const std::string& json) const;

    Options m_options;
    /// Where the server's own web pages are, for replies that name one; set once it listens.
    std::string m_siteAddress;
    Store m_store;
    ServerContent m_content;
    Router m_router;
    /// Each request's turn at the store.
    RequestTurns m_turns;
    SeenNotes m_seen;
    std::unique_ptr<HttpServer> m_http;
    /// The developers' chat service, in test mode.
    std::unique_ptr<ChatStandIn> m_chat;

    std::atomic<int64_t> m_clockOffsetTicks = 0;
    /// A test's clock that stands still until the test moves it, as a driven device's does; 0 while the clock runs.
    std::atomic<int64_t> m_clockStandsAtTicks = 0;
    /// A new player starts at the tutorial's first step; a test may have new players start past it.
    std::atomic<bool> m_newPlayersPlayTutorial = true;
    std::atomic<int> m_drawnCard = 0;
    /// In test mode, the calls whose work was kept, but for held answers.
    std::atomic<uint64_t> m_keptCalls = 0;
    /// In test mode, how long an answer with no news is held, on the server's clock.
    std::atomic<int64_t> m_testHoldTicks = 0;

    mutable std::mutex m_faultMutex;
    std::condition_variable m_faultChanged;
    std::vector<Fault> m_faults;
    int m_stalledCount = 0;
    /// Each release of the requests that a stall holds adds one; the requests held before it end.
    uint64_t m_releases = 0;
    /// Each change that a held answer may be waiting for adds one.
    uint64_t m_changes = 0;
    /// The changes that each waiting held answer was worked out against. A driver counts as held only those worked out
    /// against the latest: the others are about to answer.
    std::multiset<uint64_t> m_heldSeen;
    bool m_isStopping = false;
};

}  // namespace tw::Server

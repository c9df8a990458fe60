/*
 * Runs the game's request queue against a local HTTP server and checks what is sent, what the
 * callbacks hear and which windows the player sees. A test queues requests and then steps: each
 * step waits for the network and gives the queue one update, which settles a finished request and
 * sends the next. FakeDialogs plays the player and writes windows and results into one story
 * string, which the tests compare. Queue, transport, settings and clock are global, so the fixture
 * sets them up and puts them back. The last two tests check the signature and the message texts
 * without a server.
 */
#include "game/net/GameServer.h"

#include <gmock/gmock.h>

#include "game/api/MailApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/TownApi.h"
#include "game/core/LocalClock.h"
#include "game/core/Version.h"
#include "game/core/screens/SpeechWindow.h"
#include "game/net/KWwww.h"
#include "game/net/RequestHash.h"
#include "game/net/eResultExtension.h"
#include "platform/ChildProcess.h"
#include "platform/Clock.h"
#include "platform/Crypto.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "support/StubServer.h"
#include "support/TemporaryFolder.h"

namespace tw {
namespace {

// Three o'clock UTC is noon in Japan, the time that the game's clock works with.
const DateTime kStartUtc(2026, 3, 5, 3);

/// Writes down what the queue shows, and answers as it is told.
struct FakeDialogs : GameServer::Dialogs {
    // While this is true, a reply that has arrived stays undelivered and its callback waits.
    bool IsHoldingReplies() const override { return isHolding; }
    // A window that ends the session is written down as covered, so the stories tell the two kinds
    // apart.
    void OpenError(const std::string& text, bool endsSession) override {
        story += (endsSession ? "covered error: " : "error: ") + text + "; ";
    }
    // Yes and No both close an error window; the difference between them matters to a confirm
    // window alone.
    bool PollError() override { return answer != Answer::None; }
    void OpenConfirm(const std::string& text) override { story += "confirm: " + text + "; "; }
    Answer PollConfirm() override { return answer; }
    void ReturnToTitle() override { story += "title"; }

    bool isHolding = false;
    Answer answer = Answer::None;
    std::string story;
};

/// One reply of the server. A status of 0 never answers.
struct Canned {
    int status = 200;
    std::string body = "{}";
    httplib::Headers headers;
};

class RequestQueue : public testing::Test {
protected:
    RequestQueue() {
        // The clock has to stand still before the server time is taken from it, so that both start
        // out equal.
        Clock::Freeze(kStartUtc);
        LocalClock::SetServerTime(Clock::JapanNow());
        LocalClock::ResetCheckingTimeDifference();
        Settings::UseLocalServer(m_server.Port());
        Settings::Set("request_salt", "salt");
    }

    ~RequestQueue() override {
        // Callbacks that are still queued may refer to this fixture, so they must go before it
        // does. The lines after it put back global state that the next test would otherwise
        // inherit.
        GameServer::ClearAllRequest();
        KWwww::Instance().SetSessionID("");
        Version::IsApplying = false;
        Settings::Reset();
        Clock::Release();
    }

    /// The server's next replies. After them it answers with success.
    void Prepare(std::deque<Canned> replies) {
        // The server's handler takes replies under the same lock, as it need not run on the test's
        // thread.
        const std::lock_guard lock(m_mutex);
        m_replies = std::move(replies);
    }

    /// A frame, after the network has done all it can.
    void Step() {
        // Since the network is waited for first, a request sent by one step has its reply ready
        // for the next step.
        Http::WaitUntilIdle(std::chrono::seconds(30));
        GameServer::Update(m_dialogs);
    }

    void RunUntilSettled() {
        // The limit of 20 frames matters as well: with a window that nobody answers the queue
        // never settles, and the loop must still end.
        for (int frame = 0; frame < 20 && GameServer::IsCalcRequest(); ++frame) Step();
    }

    void LoadTown(int townCd, GameServer::eRetry retry = GameServer::eRetry::None,
                  GameServer::SilentErrors silent = {}) {
        // The result is written without a separator, so two in a row read as "result -1result 0".
        GameServer::Town::Load(
            [this](RDHTownLoad& reply) { m_dialogs.story += fmt::format("result {}", int(reply.resultCode)); },
            {.townCd = townCd}, retry, std::move(silent));
    }

    // For replies that stall, where waiting for an idle network would be no use. It has no limit
    // of its own, so a request must already be on its way.
    void AwaitRequestCount(size_t count) {
        while (m_server.Requests().size() < count) Http::WaitUntilIdle(std::chrono::milliseconds(1));
    }

    std::vector<std::string> Targets() const {
        // A target holds the path together with the query string.
        std::vector<std::string> targets;
        for (const httplib::Request& request : m_server.Requests()) targets.push_back(request.target);
        return targets;
    }

private:
    Canned TakeReply() {
        const std::lock_guard lock(m_mutex);
        // A default reply has status 200 and an empty JSON object, which a callback hears as
        // result 0.
        if (m_replies.empty()) return {};
        Canned reply = std::move(m_replies.front());
        m_replies.pop_front();
        return reply;
    }

    std::mutex m_mutex;
    std::deque<Canned> m_replies;

protected:
    FakeDialogs m_dialogs;
    // Declared after the replies and their lock, and so destroyed before them: the handler can't
    // reach members that are already gone.
    StubServer m_server{[this](const httplib::Request&, httplib::Response& response) {
        const Canned reply = TakeReply();
        if (reply.status == 0) return m_server.Stall();
        response.status = reply.status;
        response.headers = reply.headers;
        response.body = reply.body;
    }};
};

TEST_F(RequestQueue, RequestsLeaveOneAtATimeSignedAndTheirRepliesComeInOrder) {
    using GameServer::eRetry;
    // The second reply spells the session header in lower case. The third request still carries
    // S1, so that value was not taken.
    Prepare({{200, R"({"name":"安土"})", {{"X-KV-SESSIONID", "S1"}}},
             {200, R"({"level":9})", {{"x-kv-sessionid", "wrong case"}}},
             {200, R"({"name":"岐阜"})"}});
    std::vector<std::string> heard;
    const auto onTown = [&](RDHTownLoad& reply) { heard.push_back(reply.name); };
    GameServer::Town::Load(onTown, {.townCd = 1}, eRetry::None);
    GameServer::Town::Visit([&](RDHTownVisit& reply) { heard.push_back(std::to_string(reply.level)); },
                            {.playerId = 12, .townCd = 3}, eRetry::None);
    GameServer::Town::Load(onTown, {.townCd = 2}, eRetry::None);
    // Queueing alone sends nothing; the first update does.
    EXPECT_EQ(Http::InFlightCount(), 0);

    // The first step just sends, and each later one delivers a reply and sends the next request.
    // Visit is second in line: at settled 0 it is waiting, so the queue has it without working on
    // it; at 1 it is in flight; at 2 it is gone.
    for (size_t settled = 0; settled < 3; ++settled) {
        Step();
        EXPECT_EQ(heard.size(), settled);
        EXPECT_EQ(Http::InFlightCount(), 1);
        EXPECT_EQ(GameServer::IsCalcRequest(GameServer::Town::Visit.id), settled == 1);
        EXPECT_EQ(GameServer::CheckHasRequest(GameServer::Town::Visit.id), settled <= 1);
    }
    Step();
    EXPECT_FALSE(GameServer::IsCalcRequest());
    EXPECT_THAT(heard, testing::ElementsAre("安土", "9", "岐阜"));

    const std::vector<httplib::Request> sent = m_server.Requests();
    ASSERT_THAT(Targets(), testing::ElementsAre("/api/town/load?townCd=1", "/api/town/visit?playerId=12&townCd=3",
                                                "/api/town/load?townCd=2"));
    // No session was known when the first request left, so the header is missing altogether and
    // the signed text starts with the address.
    EXPECT_FALSE(sent[0].has_header("X-KV-SESSIONID"));
    EXPECT_EQ(sent[2].get_header_value("X-KV-SESSIONID"), "S1");
    EXPECT_THAT(sent[0].get_header_value("User-Agent"), testing::MatchesRegex("tarnwick/6\\.10\\.2; .+; .+;"));
    // printf '/api/town/load?townCd=1 {"townCd":1} salt' | sha256sum
    EXPECT_EQ(sent[0].get_header_value("X-KV-REQUESTHASH"),
              "2a2d0973253f7c3f3c84cf4e98cb50a84cf184612ffdac013e7343b9b133e5ee");
    // With a session the signed text is id, address, JSON arguments and salt, joined by single
    // spaces.
    EXPECT_EQ(sent[2].get_header_value("X-KV-REQUESTHASH"),
              Crypto::Sha256Hex(R"(S1 /api/town/load?townCd=2 {"townCd":2} salt)"));
}

TEST_F(RequestQueue, TheReviewEnvironmentHasItsOwnAddressAndSaltAndAnEmptyBodyIsZero) {
    // The address and the salt of this environment count only once the flag below is set.
    Settings::Set("server_url_applying", m_server.Url("/review/api/"));
    Settings::Set("request_salt_applying", "pepper");
    Version::IsApplying = true;
    KWwww::Instance().Request("player/load", "");
    Step();

    const httplib::Request sent = m_server.Requests().at(0);
    EXPECT_EQ(sent.target, "/review/api/player/load");
    EXPECT_EQ(sent.body, "0");
    // The signature is made over /api/ although the request went to /review/api/, and over the "0"
    // that stands in for the empty body.
    EXPECT_EQ(sent.get_header_value("X-KV-REQUESTHASH"), Crypto::Sha256Hex("/api/player/load 0 pepper"));
}

TEST_F(RequestQueue, OnlyASoundSessionIdFromASuccessfulTransferIsTaken) {
    KWwww& transport = KWwww::Instance();
    EXPECT_TRUE(transport.SetSessionID("good"));
    // A line break would end the header and begin another, so such an id is refused and the former
    // one stays.
    EXPECT_FALSE(transport.SetSessionID("a\r\nX-Other: b"));
    // The first id holds a space and the second comes with a failed status; neither may replace
    // "good".
    Prepare({{200, "{}", {{"X-KV-SESSIONID", "two words"}}}, {500, "", {{"X-KV-SESSIONID", "failed"}}}});
    LoadTown(1);
    LoadTown(2);
    RunUntilSettled();
    EXPECT_EQ(transport.sessionID(), "good");
}

struct Fault {
    // Becomes the last part of the test's name, for which GoogleTest accepts letters, digits and
    // underscores, without repeats.
    const char* name;
    /// Nothing when the server is down.
    std::optional<Canned> reply;
    /// By eRetry. The player presses each button, and a second attempt succeeds.
    std::array<std::string, 4> stories;
};

std::vector<Fault> Faults() {
    // A failed transfer reaches the callback as -1 when the mode opens no window. The other
    // stories end in result 0 because the second attempt gets the default reply.
    const std::string failed = "result -1";
    const std::string lost = "error: 通信エラーが発生しました。; result 0";
    const std::string told = "error: 混雑中; result 0";
    // This longer text is for a reply that arrived but can't be used. A transfer that failed, or
    // an error status with an empty body, gets the shorter one.
    const std::string unread = "error: 通信エラーが発生しました。\n通信状況をご確認ください。; result 0";
    const std::string asked =
        "confirm: 通信エラーが発生しました。\n通信状況をご確認ください。\nリトライしますか？; result 0";
    const std::string refused = "error: アイテムが不足しています。; result ";
    const std::string silent = "result 209";
    const std::string closed = "covered error: 15時まで; title";
    const std::string expired = "covered error: ログインしてください。; title";
    // The columns are None, DialogRetry, DialogCancel and DialogRetryAll. DialogCancel asks its
    // question only when a reply was unusable. A refusal such as 213 is shown and then handed to
    // the callback, except under DialogRetryAll, which sends the request again. Maintenance and an
    // expired session end at the title in each mode, with no result for the callback.
    return {
        {"Down", std::nullopt, {failed, lost, lost, lost}},
        {"Stall", Canned{0}, {failed, lost, lost, lost}},
        {"EmptyError", Canned{403, ""}, {failed, lost, lost, lost}},
        {"ErrorWithMessage", Canned{500, R"({"message":"混雑中"})"}, {failed, told, told, told}},
        {"ErrorWithoutMessage", Canned{500, R"({"resultCode":0})"}, {failed, unread, asked, unread}},
        {"Garbage", Canned{200, "<html>"}, {failed, unread, asked, unread}},
        {"Refusal",
         Canned{200, R"({"resultCode":213})"},
         {"result 213", refused + "213", refused + "213", refused + "0"}},
        {"SilentRefusal",
         Canned{200, R"({"resultCode":209})"},
         {silent, silent, silent, "error: 宝玉が不足しています。; result 0"}},
        {"Maintenance", Canned{200, R"({"resultCode":10,"message":"15時まで"})"}, {closed, closed, closed, closed}},
        {"ExpiredSession", Canned{200, R"({"resultCode":219})"}, {expired, expired, expired, expired}},
    };
}

class RequestFault : public RequestQueue, public testing::WithParamInterface<Fault> {
protected:
    /// Sends the request at the head into the fault.
    void Provoke() {
        const std::optional<Canned>& reply = GetParam().reply;
        // The server keeps its record through all four modes of a test, so the new request is
        // counted from here.
        const size_t sentBefore = m_server.Requests().size();
        constexpr int kClosedPort = 1;
        reply ? Prepare({*reply}) : Settings::UseLocalServer(kClosedPort);
        Step();
        // The request has already left for the closed port. With the address restored, the second
        // attempt finds the server.
        Settings::UseLocalServer(m_server.Port());
        if (!reply || reply->status != 0) return;

        // The request must have reached the server before the clock jumps, or it would not be the
        // stall that is tested.
        AwaitRequestCount(sentBefore + 1);
        Http::Pump();
        GameServer::Update(m_dialogs);
        // One millisecond past the limit is enough, and moving the frozen clock spares the test
        // the real wait.
        Clock::Advance(KWwww::kStallLimit + TimeSpan::FromMilliseconds(1));
        GameServer::Update(m_dialogs);
        EXPECT_EQ(KWwww::Instance().error(), KWwww::eError::Timeout);
    }
};

TEST_P(RequestFault, EndsAsTheRetryModeSays) {
    using GameServer::eRetry;
    // The answer is ready before any window opens, so a window closes as soon as it is polled.
    m_dialogs.answer = FakeDialogs::Answer::Yes;
    for (const eRetry retry : {eRetry::None, eRetry::DialogRetry, eRetry::DialogCancel, eRetry::DialogRetryAll}) {
        m_dialogs.story.clear();
        // The silent code is 209. In the table it spares the player the window in the first three
        // modes, but not under DialogRetryAll.
        LoadTown(1, retry, {GameServer::eResult::RYO_SHORTAGE});
        Provoke();
        RunUntilSettled();
        EXPECT_EQ(m_dialogs.story, GetParam().stories[int(retry)]) << "retry mode " << int(retry);
        EXPECT_FALSE(GameServer::IsHasRequest());
    }
}

INSTANTIATE_TEST_SUITE_P(Each, RequestFault, testing::ValuesIn(Faults()),
                         [](const auto& info) { return info.param.name; });

TEST_F(RequestQueue, NothingLeavesUnderADialogAndTheRetryGoesFirst) {
    // One unusable reply for the first attempt and one for its repeat; town 2 then gets the
    // default success.
    Prepare({{200, "garbage"}, {200, "garbage"}});
    LoadTown(1, GameServer::eRetry::DialogCancel);
    LoadTown(2);
    // Nobody answers yet, so this stops at the frame limit with the question open and town 2 still
    // waiting.
    RunUntilSettled();
    EXPECT_TRUE(GameServer::IsOpenDialog());
    EXPECT_EQ(Targets().size(), 1u);

    // Yes holds for a single step, which starts the repeat ahead of town 2. The second question
    // then meets a No, so town 1 ends with -1 and town 2 follows with 0.
    m_dialogs.answer = FakeDialogs::Answer::Yes;
    Step();
    m_dialogs.answer = FakeDialogs::Answer::No;
    RunUntilSettled();
    EXPECT_THAT(Targets(),
                testing::ElementsAre("/api/town/load?townCd=1", "/api/town/load?townCd=1", "/api/town/load?townCd=2"));
    EXPECT_THAT(m_dialogs.story, testing::EndsWith("result -1result 0"));
}

TEST_F(RequestQueue, TheEndOfTheSessionDropsTheWaitingRequests) {
    Prepare({{200, R"({"resultCode":219})"}});
    m_dialogs.answer = FakeDialogs::Answer::Yes;
    LoadTown(1);
    LoadTown(2);
    RunUntilSettled();
    // One more frame would send town 2 if it were still in the queue.
    Step();
    EXPECT_EQ(Targets().size(), 1u);
    EXPECT_THAT(m_dialogs.story, testing::EndsWith("; title"));
}

/// Counts what the queue asks of the speech window, in place of the one that the game registers.
struct FakeSpeech : SpeechWindow {
    // Takes the place of the registered window and remembers it, so that the destructor can put it
    // back and Instance never points to a dead object.
    FakeSpeech() : m_game(std::exchange(Instance, this)) {}
    ~FakeSpeech() override { Instance = m_game; }
    void StepAside() override { ++steppedAside; }
    void ComeBack() override { ++cameBack; }

    int steppedAside = 0;
    int cameBack = 0;

private:
    SpeechWindow* m_game;
};

TEST_F(RequestQueue, TheSpeechStepsAsideInEveryFrameOfTheErrorWindowAndComesBackOnlyIfTheGameGoesOn) {
    FakeSpeech speech;
    // The first reply opens an error window; the second answers the retry and ends the session.
    Prepare({{500, ""}, {200, R"({"resultCode":219})"}});
    LoadTown(1, GameServer::eRetry::DialogRetry);
    // Stops in the very frame in which the window opens. RunUntilSettled would go on to its limit
    // and spoil the count that follows.
    for (int frame = 0; frame < 5 && !GameServer::IsOpenDialog(); ++frame) Step();
    ASSERT_TRUE(GameServer::IsOpenDialog());
    EXPECT_EQ(speech.steppedAside, 0) << "The line stands until the window opens.";
    for (int frame = 0; frame < 3; ++frame) Step();
    EXPECT_EQ(speech.steppedAside, 3);
    EXPECT_EQ(speech.cameBack, 0);

    // In the frame of the answer the speech still steps aside once, making four, and then comes
    // back because the request is tried again.
    m_dialogs.answer = FakeDialogs::Answer::Yes;
    Step();
    EXPECT_EQ(speech.steppedAside, 4);
    EXPECT_EQ(speech.cameBack, 1);
    // The retry ends the session: the game goes back to the title, and the line stays closed.
    RunUntilSettled();
    EXPECT_THAT(m_dialogs.story, testing::EndsWith("; title"));
    EXPECT_EQ(speech.cameBack, 1);

    // A question of the queue takes no touch from the line, which stays where it is.
    speech.steppedAside = 0;
    m_dialogs.answer = FakeDialogs::Answer::None;
    Prepare({{200, "garbage"}});
    LoadTown(2, GameServer::eRetry::DialogCancel);
    RunUntilSettled();
    ASSERT_TRUE(GameServer::IsOpenDialog());
    Step();
    EXPECT_EQ(speech.steppedAside, 0);
    // Closes the question, so that the queue is empty before the fake window goes away.
    m_dialogs.answer = FakeDialogs::Answer::No;
    RunUntilSettled();
}

TEST_F(RequestQueue, ACallbackMayClearTheQueueAndStartAfresh) {
    // The name, like the hundred letters captured below, is too long for a string's inner buffer
    // and lives on the heap. If clearing the queue destroyed the running callback or its reply,
    // the checks after it would read freed memory.
    Prepare({{200, R"({"name":"a name too long to be held in place"})"}});
    GameServer::Town::Load(
        [this, own = std::string(100, 'x')](RDHTownLoad& reply) {
            // This drops town 2, which is waiting. Town 3 is queued after it and must go out all
            // the same.
            GameServer::ClearAllRequest();
            LoadTown(3);
            EXPECT_EQ(reply.name, "a name too long to be held in place");
            EXPECT_EQ(own, std::string(100, 'x'));
        },
        {.townCd = 1}, GameServer::eRetry::None);
    LoadTown(2);
    RunUntilSettled();
    EXPECT_THAT(Targets(), testing::ElementsAre("/api/town/load?townCd=1", "/api/town/load?townCd=3"));
    EXPECT_EQ(m_dialogs.story, "result 0");
}

TEST_F(RequestQueue, ACallbackThatThrowsDoesNotSendItsRequestAgain) {
    GameServer::Town::Load([](RDHTownLoad&) { throw std::runtime_error("dead object"); }, {.townCd = 1},
                           GameServer::eRetry::None);
    LoadTown(2);
    // The exception passes through the update to the caller. The next run goes on with town 2, so
    // the request was already out of the queue when its callback threw.
    EXPECT_THROW(RunUntilSettled(), std::runtime_error);
    RunUntilSettled();
    EXPECT_THAT(Targets(), testing::ElementsAre("/api/town/load?townCd=1", "/api/town/load?townCd=2"));
}

TEST_F(RequestQueue, AReplyThatWaitsForAWindowSetsTheClockAsOfItsArrival) {
    // The odd spelling of the header's name and the one-digit day must both be understood.
    Prepare({{200, "{}", {{"dAtE", "Thu, 5 Mar 2026 02:59:50 GMT"}}},
             {200, "{}", {{"Date", "Thu, 05 Mar 2026 09:00:00 GMT"}, {"X-KV-LP", "1"}}}});
    m_dialogs.isHolding = true;
    LoadTown(1);
    RunUntilSettled();
    // The reply has already arrived and is being held. Measured at its arrival, 12:00:00 against
    // 11:59:50 gives 10 seconds; measured at delivery it would be 130.
    Clock::Advance(TimeSpan(0, 2, 0));
    Step();
    EXPECT_THAT(m_dialogs.story, testing::IsEmpty());

    m_dialogs.isHolding = false;
    RunUntilSettled();
    EXPECT_EQ(m_dialogs.story, "result 0");
    EXPECT_EQ(KWwww::Instance().lastAccessTime(), DateTime(2026, 3, 5, 11, 59, 50));
    EXPECT_EQ(LocalClock::GetDifference(), 10);

    LoadTown(2);
    RunUntilSettled();
    EXPECT_EQ(LocalClock::GetDifference(), 10) << "The second reply asks the client to keep its own clock.";
}

TEST_F(RequestQueue, OverHttpsOnlyATrustedServerIsHeard) {
    const TemporaryFolder folder;
    const std::string certificate = folder / "certificate.pem";
    const std::string key = folder / "key.pem";
    // Makes a self-signed certificate for this run, so the openssl program must be installed. The
    // address is named in it because a client compares it with the host it connects to.
    ASSERT_EQ(ChildProcess({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=game", "-addext",
                            "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate})
                  .Wait(),
              0);
    const StubServer secure([](const httplib::Request&, httplib::Response& response) { response.body = "{}"; },
                            std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str()));
    Settings::Set("server_url", fmt::format("https://127.0.0.1:{}/api/", secure.Port()));

    LoadTown(1, GameServer::eRetry::DialogCancel);
    // Without an answer the error window stays open, so the same request can be tried again once
    // the certificate is trusted.
    RunUntilSettled();
    EXPECT_EQ(m_dialogs.story, "error: 通信エラーが発生しました。; ") << "an untrusted server is not even asked";
    EXPECT_TRUE(secure.Requests().empty());

    Http::SetTrustedCertificates(certificate);
    m_dialogs.answer = FakeDialogs::Answer::Yes;
    RunUntilSettled();
    Http::SetTrustedCertificates("");
    EXPECT_THAT(m_dialogs.story, testing::EndsWith("result 0"));
    ASSERT_EQ(secure.Requests().size(), 1u);
    EXPECT_EQ(secure.Requests()[0].target, "/api/town/load?townCd=1");
}

TEST_F(RequestQueue, ASlowTransferThatKeepsMovingIsNotGivenUp) {
    std::atomic<size_t> bytesAllowed = 0;
    const StubServer slow([&](const httplib::Request&, httplib::Response& response) {
        // Four bytes are promised and one is handed over per call; together they form an empty
        // JSON object with two spaces inside.
        response.set_content_provider(4, "text/plain", [&](size_t sent, size_t, httplib::DataSink& sink) {
            // Blocks as long as the allowance equals what has been sent, so each increase below
            // lets exactly one byte through.
            bytesAllowed.wait(sent);
            return sink.write(&"{  }"[sent], 1);
        });
    });
    Settings::UseLocalServer(slow.Port());
    LoadTown(1);
    // Updates directly, because Step would first wait for the transfer to finish, and that needs
    // the bytes released below.
    GameServer::Update(m_dialogs);
    for (int byte = 0; byte < 4; ++byte) {
        // Four steps of 15 seconds make a minute in all. The transfer may be given up only for the
        // time since its last byte, not for its whole length.
        Clock::Advance(TimeSpan(0, 0, 15));
        ++bytesAllowed;
        bytesAllowed.notify_all();
        // A real pause, since the frozen clock does not give the server's thread time to write.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Http::WaitUntilIdle(std::chrono::milliseconds(200));
        GameServer::Update(m_dialogs);
    }
    RunUntilSettled();
    EXPECT_EQ(m_dialogs.story, "result 0");
}

// Each digest is that of sha256sum over the same bytes, as in
//     printf '%s' '/api/player/get_all 0 localplayonlyneverinproduction' | sha256sum
TEST(RequestHash, SignsTheBytesOfTheAddressAndTheBodyAsTheyAreSent) {
    constexpr const char* kSalt = "localplayonlyneverinproduction";
    // The line break, the slash and the character outside ASCII try the escaping in the body; the
    // space and the ampersand below try it in the address.
    const GameServer::WWWReq mail = GameServer::Mail::Send.Prepare({7, "城/\n", GameServer::eSide::Unknown, -1});
    const GameServer::WWWReq player = GameServer::Player::Get.Prepare({"1 &"});
    // The paths stand without the leading /api/, which the hash adds itself, as the command above
    // shows.
    const struct {
        std::string session, path, body, digest;
    } cases[] = {
        {"", "player/get_all", "0", "695f84cfddd9c9c784574c0736691beb3368a7494934098ef95efa06c26c4f5e"},
        {"S1", mail.path, mail.jsonparam, "58164af1c1a18807c5f8e3dbc2b4c99af60ec17f78a648402b37a607e73fdc31"},
        {"S1", player.path, player.jsonparam, "851a198ddc773082f4f92725e5fc8febc3d9228033f61448cfcc950a222253a2"},
    };
    for (const auto& [session, path, body, digest] : cases) {
        EXPECT_EQ(GameServer::RequestHash(session, path, body, kSalt), digest) << path;
    }
}

TEST(ResultMessages, EveryCodeHasATextAndNamesNoOtherCode) {
    using eResultExtension::ToMessageString;
    using GameServer::eResult;
    EXPECT_EQ(ToMessageString(eResult{101}), "通信エラーが発生しました。\n[エラーコード：101]");
    EXPECT_EQ(ToMessageString(eResult{500}), "通信エラーが発生しました。\n500");
    EXPECT_EQ(ToMessageString(eResult{763}), "同じキャンペーンのコードは\nこれ以上使用できません。");
    EXPECT_EQ(eResultExtension::ToDebugString(eResult::ERROR), "");
    // Where a text ends in a bracketed number, that number must be the code asked for, which
    // catches a text filed under the wrong code.
    for (int code = -1; code <= 999; ++code) {
        const std::string text = ToMessageString(eResult{code});
        if (text.ends_with(']')) {
            EXPECT_THAT(text, testing::EndsWith(fmt::format("：{}]", code)));
        }
    }
}

}  // namespace
}  // namespace tw

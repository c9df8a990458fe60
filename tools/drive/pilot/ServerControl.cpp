/*
 * Gives a server on this machine its test orders, each as a JSON body posted to a route of its
 * own. Every request goes through Post, which blocks until the reply is there or throws; methods
 * that need an answer then parse it. Only the clock leaves state behind between calls: the skew
 * and the time last sent, from which FollowClock judges whether to send again. It has to be called
 * repeatedly for the server to keep up with the device.
 */
#include "drive/pilot/ServerControl.h"

#include <chrono>
#include <cmath>

#include "base/Json.h"
#include "drive/pilot/PilotError.h"
#include "platform/Clock.h"
#include "platform/Http.h"

namespace tw {
namespace {

/// The server's clock is set again once the device's has moved this far from it.
constexpr double kClockTolerance = 0.25;
/// A test request that asks the server for much work, such as a stocked lord, can be slow on a busy machine.
constexpr auto kRequestPatience = std::chrono::seconds(60);
// Handed to each wait in Post, between two looks at the transfer and the deadline.
constexpr auto kPollPatience = std::chrono::milliseconds(20);

/// A time as the clock route takes it, to the millisecond.
std::string ClockAt(DateTime at) {
    // One and a half seconds after the epoch gives {"atSeconds":1.500}; the doubled braces print
    // as single ones.
    return fmt::format("{{\"atSeconds\":{:.3f}}}", (at - DateTime::UnixEpoch()).TotalSeconds());
}

// An id of 0 stands for no player, as PlayerIdOf accepts only those above it.
struct FoundPlayer {
    int playerId = 0;
    FIELDS(playerId);
};

struct HeldRequests {
    int stalled = 0;
    FIELDS(stalled);
};

struct WaitingRequests {
    int waiting = 0;
    FIELDS(waiting);
};

/// Reads the count that a test route answers with, as `{"name": N}`; `what` names the requests for the error.
template <typename Reply>
int CountIn(const std::string& reply, int Reply::*count, std::string_view what) {
    try {
        // The member pointer picks the field and also tells the compiler the Reply type: Held
        // passes &HeldRequests::stalled.
        return JsonMapper::ToObject<Reply>(reply).*count;
    } catch (const JsonError& error) {
        throw PilotError(fmt::format("The server told of {} in a form not understood: {}", what, error.what()));
    }
}

}  // namespace

// The deadline runs on the steady clock, in real time, so neither a change of the system's time
// nor the device's clock that the pilot moves can shift it.
std::string ServerControl::Post(const std::string& route, const std::string& body) {
    Http::Transfer transfer({.url = fmt::format("http://127.0.0.1:{}/test/{}", m_port, route),
                             .body = body,
                             .headers = {{"Content-Type", "application/json"}}});
    // Only this transfer is awaited: the client's own may be stalled on purpose.
    const auto giveUpAt = std::chrono::steady_clock::now() + kRequestPatience;
    while (!transfer.IsDone() && std::chrono::steady_clock::now() < giveUpAt) Http::WaitUntilIdle(kPollPatience);
    // The loop ends for either of two reasons, so this asks which; a transfer that finishes right
    // at the deadline still counts.
    if (!transfer.IsDone()) throw PilotError(fmt::format("The server does not answer /test/{}", route));
    const Http::Response& response = transfer.Result();
    if (response.error) throw PilotError(fmt::format("The server refused /test/{}: {}", route, *response.error));
    return response.body;
}

bool ServerControl::FollowClock() {
    const DateTime at = Clock::UtcNow() + TimeSpan::FromSeconds(m_skew);
    // With 10.0 sent, a device at 10.2 changes nothing and one at 10.3 sends. The distance has no
    // sign, so a clock set back is followed as well, and with nothing sent yet the time always
    // goes out.
    if (m_sentAt && std::abs((at - *m_sentAt).TotalSeconds()) < kClockTolerance) return false;
    SetTime(at);
    return true;
}

void ServerControl::OpenEveryLevel() {
    Post("levels", R"({"open":1})");
}

void ServerControl::Hold(double seconds) {
    Post("hold", fmt::format(R"({{"seconds":{}}})", seconds));
}

void ServerControl::SetTime(DateTime at) {
    Post("clock", ClockAt(at));
    // Noted only once Post has returned: after a failed request, FollowClock still compares with
    // the last time the server took.
    m_sentAt = at;
}

void ServerControl::SetSkew(double seconds) {
    m_skew = seconds;
    // Forgetting the time sent forces a new one out, even when the skew changes by less than the
    // tolerance, as from 0 to 0.1.
    m_sentAt.reset();
    FollowClock();
}

// Builds the body piece by piece, so that an absent value or empty path is left out rather than
// sent: a stall alone is {"fault":"stall"}. ToJson adds the quotes and escapes to both texts.
void ServerControl::Fault(const std::string& fault, std::optional<int> value, const std::string& path) {
    std::string body = fmt::format("{{\"fault\":{}", JsonMapper::ToJson(fault));
    if (value) body += fmt::format(",\"value\":{}", *value);
    if (!path.empty()) body += fmt::format(",\"path\":{}", JsonMapper::ToJson(path));
    Post("fault", body + "}");
}

void ServerControl::PlaceLords(int hp, int x, int y) {
    // PlaceLords(50, 3, 4) sends {"hp":50,"x":3,"y":4}.
    Post("lord", fmt::format(R"({{"hp":{},"x":{},"y":{}}})", hp, x, y));
}

void ServerControl::WearGarrison(int hp, int x, int y) {
    Post("garrison", fmt::format(R"({{"hp":{},"x":{},"y":{}}})", hp, x, y));
}

void ServerControl::MusterGarrison(int x, int y) {
    Post("muster", fmt::format(R"({{"x":{},"y":{}}})", x, y));
}

void ServerControl::ReflectGarrison(int x, int y) {
    Post("reflect", fmt::format(R"({{"x":{},"y":{}}})", x, y));
}

int ServerControl::PlayerIdOf(const std::string& name) {
    const std::string reply = Post("player", fmt::format(R"({{"name":{}}})", JsonMapper::ToJson(name)));
    int id = 0;
    try {
        id = JsonMapper::ToObject<FoundPlayer>(reply).playerId;
    } catch (const JsonError&) {
        // A reply that cannot be read ends in the same error as an unknown name. Post stands
        // outside the try, so its own errors keep their message.
        id = 0;
    }
    if (id <= 0) throw PilotError(fmt::format("The server has no player named {}", name));
    return id;
}

void ServerControl::TakeCell(int x, int y) {
    Post("cell", fmt::format(R"({{"x":{},"y":{}}})", x, y));
}

void ServerControl::CrowdFields(int units) {
    Post("crowd", fmt::format(R"({{"units":{}}})", units));
}

void ServerControl::PinDraw(int card) {
    Post("draw", fmt::format(R"({{"card":{}}})", card));
}

int ServerControl::Held() {
    return CountIn(Post("stalled", "{}"), &HeldRequests::stalled, "its held requests");
}

int ServerControl::Waiting() {
    return CountIn(Post("waiting", "{}"), &WaitingRequests::waiting, "the requests that it holds");
}

void ServerControl::ReleaseHeld() {
    Post("release", "{}");
}

RewardsReply ServerControl::Rewards(bool mark) {
    // Flags travel as 1 or 0, here as in PlayTutorial and Stock.
    const std::string reply = Post("rewards", fmt::format(R"({{"mark":{}}})", mark ? 1 : 0));
    try {
        return JsonMapper::ToObject<RewardsReply>(reply);
    } catch (const JsonError& error) {
        throw PilotError(fmt::format("The server told of its rewards in a form not understood: {}", error.what()));
    }
}

void ServerControl::PlayTutorial(bool play) {
    Post("tutorial", fmt::format(R"({{"play":{}}})", play ? 1 : 0));
}

std::string ServerControl::Stock(bool behind, bool rich, bool poor, bool rising) {
    // The reply goes back unparsed. The password is set between quotes without escaping, so the
    // constant must hold no quote or backslash.
    return Post("stock", fmt::format(R"({{"behind":{},"rich":{},"poor":{},"rising":{},"password":"{}"}})",
                                     behind ? 1 : 0, rich ? 1 : 0, poor ? 1 : 0, rising ? 1 : 0, kStockedPassword));
}

}  // namespace tw

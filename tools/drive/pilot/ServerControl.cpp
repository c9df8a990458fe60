#include "drive/pilot/ServerControl.h"

#include <chrono>
#include <cmath>

#include "base/Json.h"
#include "drive/pilot/PilotError.h"
#include "platform/Clock.h"
#include "platform/Http.h"

namespace tw {
namespace {

/// A server clock this far from the device's is set again. Requests take less than that.
constexpr double kClockTolerance = 0.25;
/// A test request that asks the server for much work, such as a stocked lord, can be slow on a busy machine.
constexpr auto kPatience = std::chrono::seconds(60);
constexpr auto kPollPatience = std::chrono::milliseconds(20);

/// How far the device's clock, which only frames and Advance move, is ahead of the machine's.
double DeviceAhead() {
    const auto machine = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch());
    return (Clock::UtcNow() - DateTime::UnixEpoch()).TotalSeconds() - machine.count();
}

struct FoundPlayer {
    int playerId = 0;
    FIELDS(playerId);
};

}  // namespace

std::string ServerControl::Post(const std::string& route, const std::string& body) {
    Http::Transfer transfer({.url = fmt::format("http://127.0.0.1:{}/test/{}", m_port, route),
                             .body = body,
                             .headers = {{"Content-Type", "application/json"}}});
    // Only this transfer is awaited: the client's own may be stalled on purpose.
    const auto giveUpAt = std::chrono::steady_clock::now() + kPatience;
    while (!transfer.IsDone() && std::chrono::steady_clock::now() < giveUpAt) Http::WaitUntilIdle(kPollPatience);
    if (!transfer.IsDone()) throw PilotError(fmt::format("The server does not answer /test/{}", route));
    const Http::Response& response = transfer.Result();
    if (response.error) throw PilotError(fmt::format("The server refused /test/{}: {}", route, *response.error));
    return response.body;
}

void ServerControl::FollowClock() {
    const double ahead = DeviceAhead() + m_skew;
    if (m_sentOffset && std::abs(ahead - *m_sentOffset) < kClockTolerance) return;
    Post("clock", fmt::format("{{\"offsetSeconds\":{:.3f}}}", ahead));
    m_sentOffset = ahead;
}

void ServerControl::SetAhead(double seconds) {
    Post("clock", fmt::format("{{\"offsetSeconds\":{:.3f}}}", seconds));
    m_sentOffset = seconds;
}

void ServerControl::SetSkew(double seconds) {
    m_skew = seconds;
    m_sentOffset.reset();
    FollowClock();
}

void ServerControl::Fault(const std::string& fault, std::optional<int> value, const std::string& path) {
    std::string body = fmt::format("{{\"fault\":{}", JsonMapper::ToJson(fault));
    if (value) body += fmt::format(",\"value\":{}", *value);
    if (!path.empty()) body += fmt::format(",\"path\":{}", JsonMapper::ToJson(path));
    Post("fault", body + "}");
}

void ServerControl::PlaceLords(int hp, int x, int y) {
    Post("lord", fmt::format(R"({{"hp":{},"x":{},"y":{}}})", hp, x, y));
}

void ServerControl::WearGarrison(int hp, int x, int y) {
    Post("garrison", fmt::format(R"({{"hp":{},"x":{},"y":{}}})", hp, x, y));
}

void ServerControl::MusterGarrison(int x, int y) {
    Post("muster", fmt::format(R"({{"x":{},"y":{}}})", x, y));
}

int ServerControl::PlayerIdOf(const std::string& name) {
    const std::string reply = Post("player", fmt::format(R"({{"name":{}}})", JsonMapper::ToJson(name)));
    int id = 0;
    try {
        id = JsonMapper::ToObject<FoundPlayer>(reply).playerId;
    } catch (const JsonError&) {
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

RewardsReply ServerControl::Rewards(bool mark) {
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

std::string ServerControl::Stock(bool behind, bool rich, bool poor) {
    return Post("stock",
                fmt::format(R"({{"behind":{},"rich":{},"poor":{}}})", behind ? 1 : 0, rich ? 1 : 0, poor ? 1 : 0));
}

}  // namespace tw

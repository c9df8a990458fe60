/*
 * Carries the game server's requests one at a time. Request signs and starts a transfer, Update
 * watches it frame by frame until it ends or stalls, and KVwww::WaitFor turns the outcome into the
 * endpoint's reply and lets the transfer go. The session id ties the requests together: it goes
 * into the signature and a header, and a reply's headers can replace it. The error and the access
 * times outlive the transfer, so they can still be read after Finalyze.
 */
#include "game/net/KWwww.h"

#include <algorithm>

#include "base/Text.h"
#include "game/core/LocalClock.h"
#include "game/core/Version.h"
#include "game/net/RequestHash.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/Settings.h"

namespace tw {
namespace {

constexpr const char* kHashHeader = "X-KV-REQUESTHASH";
// Goes both ways: Request sends the id under this name, and ReadHeaders takes a new one from it.
constexpr const char* kSessionHeader = "X-KV-SESSIONID";
/// With the value 1, the client is to keep its own clock.
constexpr const char* kLocalClockHeader = "X-KV-LP";
/// Is sent and signed in place of an empty body.
constexpr const char* kEmptyBody = "0";

std::string SettingOfEnvironment(const std::string& key) {
    // While IsApplying holds, "server_url" is looked up as "server_url_applying". The salt changes
    // over the same way, so address and signature stay a pair.
    return Settings::Get(Version::IsApplying ? key + "_applying" : key);
}

}  // namespace

KWwww& KWwww::Instance() {
    static KWwww instance;
    return instance;
}

KWwww::KWwww()
    : m_userAgent(
          fmt::format("tarnwick/{}; {}; {};", Version::CurrentVersion, Device::OperatingSystem(), Device::Model())) {}

void KWwww::Request(const std::string& path, const std::string& body) {
    Http::Request request{.url = SettingOfEnvironment("server_url") + path, .body = body.empty() ? kEmptyBody : body};
    // Signs the body already put into the request, so that an empty one is signed as the "0" that
    // is sent.
    request.headers = {{"User-Agent", m_userAgent}, {kHashHeader, Sign(path, *request.body)}};
    if (!m_sessionID.empty()) request.headers.emplace_back(kSessionHeader, m_sessionID);

    m_transfer = std::make_unique<Http::Transfer>(std::move(request));
    m_isRunning = true;
    m_error = eError::None;
    m_bytesMoved = 0;
    // The stall limit counts from the start of this transfer, not from the progress of an earlier
    // one.
    m_lastProgressAt = Clock::Monotonic();
}

std::string KWwww::Sign(const std::string& path, const std::string& body) const {
    return GameServer::RequestHash(m_sessionID, path, body, SettingOfEnvironment("request_salt"));
}

void KWwww::Update() {
    if (!m_isRunning) return;
    if (!m_transfer->IsDone()) return WatchForStall();

    m_isRunning = false;
    if (m_transfer->Result().error) {
        // The headers of a failed transfer are not read, so the session id and the access times
        // stay as they were.
        m_error = eError::Unknown;
    } else {
        ReadHeaders(m_transfer->Result());
    }
}

void KWwww::WatchForStall() {
    const TimeSpan now = Clock::Monotonic();
    if (m_transfer->BytesMoved() != m_bytesMoved) {
        m_bytesMoved = m_transfer->BytesMoved();
        // With progress last seen at 100 s, the transfer is still waited for at 120 s and given up
        // in the first frame after that.
        m_lastProgressAt = now;
    } else if (now - m_lastProgressAt > kStallLimit) {
        m_error = eError::Timeout;
        // Finalyze leaves m_error alone, so GetNetErrorMsg still says "timeout" with the transfer
        // gone.
        Finalyze();
    }
}

void KWwww::ReadHeaders(const Http::Response& response) {
    std::optional<DateTime> serverUtc;
    bool keepsLocalClock = false;
    for (const auto& [name, value] : response.headers) {
        if (name == kSessionHeader) {
            SetSessionID(value);
        } else if (name == kLocalClockHeader) {
            keepsLocalClock |= ParseInt(value) == 1;
        } else if (Text::ToLower(name) == "date") {
            // A date that cannot be read does not displace one read before it.
            if (const std::optional<DateTime> date = DateTime::TryParseHttpDate(value)) serverUtc = date;
        }
    }

    if (serverUtc && !keepsLocalClock) {
        // Both times get the same offset, so the difference between server and device is
        // unchanged: 03:00 UTC becomes 12:00 on either side.
        m_lastAccessTime = *serverUtc + kJapanOffset;
        m_lastAccessOnDevice = response.endedAt + kJapanOffset;
    } else {
        m_lastAccessTime = LocalClock::GetNowTime();
        // Keeps CorrectLocalClock from setting the clock by the device time of an earlier reply.
        m_lastAccessOnDevice.reset();
    }
}

float KWwww::CorrectLocalClock() const {
    if (m_lastAccessOnDevice) LocalClock::SetServerTime(m_lastAccessTime, *m_lastAccessOnDevice);
    return LocalClock::GetDifference();
}

void KWwww::Finalyze() {
    m_transfer.reset();
    m_isRunning = false;
}

std::optional<std::string> KWwww::GetTextFromResponse() const {
    if (m_isRunning) return std::nullopt;
    return m_transfer ? m_transfer->Result().body : "";
}

std::optional<std::string> KWwww::GetNetErrorMsg() const {
    if (m_error == eError::Timeout) return "timeout";
    return m_transfer ? m_transfer->Result().error : std::nullopt;
}

bool KWwww::SetSessionID(std::string id) {
    // Bytes are compared unsigned, so those from 0x80 up pass instead of counting as negative. An
    // empty id passes too and ends the sending of the session header.
    if (std::ranges::any_of(id, [](unsigned char c) { return c <= ' ' || c == 0x7F; })) return false;
    m_sessionID = std::move(id);
    return true;
}

void KVwww::Send(const GameServer::WWWReq& request) {
    KWwww::Instance().Request(request.path, request.jsonparam);
}

std::shared_ptr<RDHBase> KVwww::WaitFor(const GameServer::WWWReq& request) {
    KWwww& transport = KWwww::Instance();
    if (!transport.IsDone()) return nullptr;
    // The reply is made before Finalyze, which drops the body with the transfer. IsDone was
    // checked above, so the text has a value.
    std::shared_ptr<RDHBase> reply = request.makeReply(*transport.GetTextFromResponse(), transport.GetNetErrorMsg());
    transport.Finalyze();
    return reply;
}

}  // namespace tw

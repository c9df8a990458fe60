#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "game/api/Request.h"

namespace tw {

namespace Http {
class Transfer;
struct Response;
}  // namespace Http

/// The transport to the game server: one signed POST at a time, and the session that they belong to. It shows nothing,
/// logs nothing and never sends twice; all that is the queue's work. Main thread only.
class KWwww {
public:
    enum class eError { None, Timeout, Unknown };

    /// A transfer that makes no progress for longer than this is given up.
    static constexpr TimeSpan kStallLimit = TimeSpan::FromSeconds(20);

    static KWwww& Instance();

    /// Starts a transfer, and aborts one that is still running. The path has its query and no leading slash.
    void Request(const std::string& path, const std::string& body);
    /// Notices the end or the stall of the transfer. GameServer::Update calls it in every frame.
    void Update();
    /// Also true when there is no transfer.
    bool IsDone() const { return !m_isRunning; }
    /// Lets the transfer go, finished or not.
    void Finalyze();

    /// The body, also that of an error status. Nothing while the transfer runs; empty once it was let go.
    std::optional<std::string> GetTextFromResponse() const;
    /// Nothing unless the transfer failed.
    std::optional<std::string> GetNetErrorMsg() const;
    /// How the last request failed. It stays until the next one starts, so callbacks can read it.
    eError error() const { return m_error; }

    /// Empty until the login.
    const std::string& sessionID() const { return m_sessionID; }
    /// Refuses an id with blanks or control characters, which cannot stand in a header, and keeps the old one.
    bool SetSessionID(std::string id);

    /// The server's Japan time at the last successful transfer.
    DateTime lastAccessTime() const { return m_lastAccessTime; }
    /// Corrects LocalClock by that time, allowing for how long ago it arrived. Returns by how many seconds the device
    /// is ahead of the server.
    float CorrectLocalClock() const;

private:
    KWwww();

    std::string Sign(const std::string& path, const std::string& body) const;
    void WatchForStall();
    void ReadHeaders(const Http::Response& response);

    std::string m_userAgent;
    std::string m_sessionID;

    std::unique_ptr<Http::Transfer> m_transfer;
    bool m_isRunning = false;
    eError m_error = eError::None;
    int64_t m_bytesMoved = 0;
    TimeSpan m_lastProgressAt;

    DateTime m_lastAccessTime;
    /// The device's Japan time at that moment. Nothing when the reply left the clock to the device.
    std::optional<DateTime> m_lastAccessOnDevice;
};

/// An endpoint's request over the transport, without the queue: `Send(request)`, then `WaitFor(request)` in every
/// frame. The queue must be idle meanwhile.
namespace KVwww {

void Send(const GameServer::WWWReq& request);
/// Null while the transfer runs. Then the endpoint's reply, also to a failed transfer, which is let go.
std::shared_ptr<RDHBase> WaitFor(const GameServer::WWWReq& request);

}  // namespace KVwww
}  // namespace tw

// An HTTP client that never blocks. Main thread only.
//
// HTTPS verifies the certificate and the host, plain HTTP reaches the loopback address alone, and no redirect is
// followed. There is no time limit: callers watch the progress and drop a transfer that has stalled.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/DateTime.h"

namespace tw::Http {

/// In order, and with each name in the case in which it was written.
using Headers = std::vector<std::pair<std::string, std::string>>;

struct Request {
    std::string url;
    /// With a body the request is a POST, else a GET.
    std::optional<std::string> body;
    Headers headers;
};

struct Response {
    /// 0 when no reply came.
    int status = 0;
    Headers headers;
    /// Also that of an error status.
    std::string body;
    /// Set for a request that was not allowed, a broken transfer, and every status outside 200 to 299.
    std::optional<std::string> error;
    /// The device's UTC time when the transfer ended.
    DateTime endedAt;
};

/// One request and its reply. Destroying it aborts it.
class Transfer {
public:
    explicit Transfer(Request request);
    ~Transfer();

    bool IsDone() const;
    /// Whole once the transfer is done. The body may be moved out.
    Response& Result();

    /// From 0 to 1. It stays 0 until the end when the server does not tell the length.
    float DownloadProgress() const;
    /// Bytes sent and received so far. While this grows, the transfer has not stalled.
    int64_t BytesMoved() const;

    struct State;

private:
    std::unique_ptr<State> m_state;
};

/// Moves every transfer on. The frame loop calls it once a frame; nothing progresses between calls.
void Pump();
int InFlightCount();

/// For the driver and tests: pumps until every transfer is done, and tells whether they are. It gives up on a
/// transfer that is silent for `patience` of real time, and does not wait for that one again while it stays so.
bool WaitUntilIdle(std::chrono::milliseconds patience);

/// Trusts the certificates of a PEM file in place of the system's. The empty text brings those back.
void SetTrustedCertificates(std::string path);

}  // namespace tw::Http

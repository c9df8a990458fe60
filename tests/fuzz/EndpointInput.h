// What the fuzzers of the server's endpoints share. An input is an endpoint's path on its first line and the body after
// it; marks in the body stand for the ids of what runs on the server, so that a request passes that check and meets
// the others.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "server/ServerProcess.h"

namespace tw {

struct EndpointInput {
    std::string path, body;

    /// Every `mark` in the body becomes `value`.
    void Replace(std::string_view mark, int value) {
        for (size_t at; (at = body.find(mark)) != std::string::npos;)
            body.replace(at, mark.size(), std::to_string(value));
    }
};

/// The input's path and body; none without a line for the path, or when the path is not one endpoint of a group that
/// the fuzzer tries: `groupOf` gives the length of the path's group ("wtb/"), 0 for a path to leave alone.
template <class GroupOf>
std::optional<EndpointInput> ReadEndpointInput(const uint8_t* data, size_t size, GroupOf groupOf) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = text.find('\n');
    if (lineEnd == std::string::npos) return std::nullopt;
    std::string path = text.substr(0, lineEnd);
    const size_t group = groupOf(path);
    if (group == 0 || path.find_first_of("?#/.", group) != std::string::npos) return std::nullopt;
    return EndpointInput{std::move(path), text.substr(lineEnd + 1)};
}

/// Whether the path holds a byte that HTTP does not allow in a request's target: a control byte or a space.
inline bool IsOutsideHttp(std::string_view path) {
    return std::ranges::any_of(path, [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

/// Sends the input; the process aborts unless the server still runs and answers a known endpoint with a result code
/// and an unknown one with not found, or, where the client sends a byte of the path as it is that HTTP does not allow
/// there, with a bad request.
inline void PostExpectingAnswer(ServerProcess& server, const EndpointInput& input) {
    const httplib::Result reply = server.Post(input.path, input.body);
    if (!reply || !server.IsRunning()) std::abort();
    const bool isRefused = reply->status == 404 || (reply->status == 400 && IsOutsideHttp(input.path));
    if (reply->status == 200 ? reply->body.find("\"resultCode\":") == std::string::npos : !isRefused) std::abort();
}

}  // namespace tw

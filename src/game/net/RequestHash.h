// The signature of a request to the game server, which the client sends and the server checks.
#pragma once

#include <string>
#include <string_view>

namespace tw::GameServer {

/// The SHA-256 digest, in lower-case hexadecimal, of the session id and a blank (when there is a session), "/api/" and
/// the path with its query, a blank, the body as sent, a blank and the salt.
std::string RequestHash(std::string_view session, std::string_view path, std::string_view body, std::string_view salt);

}  // namespace tw::GameServer

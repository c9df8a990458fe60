/*
 * Builds one text from the four inputs and digests it.
 */
#include "game/net/RequestHash.h"

#include <fmt/format.h>

#include "platform/Crypto.h"

namespace tw::GameServer {

std::string RequestHash(std::string_view session, std::string_view path, std::string_view body, std::string_view salt) {
    const std::string prefix = session.empty() ? "" : fmt::format("{} ", session);
    // Session "ab", path "x?y=1" and body "0" give "ab /api/x?y=1 0 " followed by the salt;
    // without a session the text begins at "/api/".
    return Crypto::Sha256Hex(fmt::format("{}/api/{} {} {}", prefix, path, body, salt));
}

}  // namespace tw::GameServer

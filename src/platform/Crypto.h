// Bytes travel as std::string. Safe on any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tw::Crypto {

/// The SHA-256 digest as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

/// DES in CBC mode with PKCS7 padding. Both throw std::invalid_argument unless `key` and `iv` have 8 bytes each.
std::string EncryptDes(std::string_view plain, std::string_view key, std::string_view iv);
/// Nothing when the length or the padding is wrong.
std::optional<std::string> DecryptDes(std::string_view cipher, std::string_view key, std::string_view iv);

std::string ToHex(std::string_view bytes);
std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

/// From the system's secure source, so fit for credentials.
std::string RandomBytes(size_t count);
/// A random GUID of 36 lower-case characters, from the same source.
std::string NewGuid();

}  // namespace tw::Crypto

// Bytes travel as std::string. Safe on any thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tw::Crypto {

/// The SHA-256 digest as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);
/// The raw 32 bytes of SHA-256.
std::string Sha256(std::string_view bytes);
/// The raw 32 bytes of HMAC-SHA256 of `message` under `key`.
std::string HmacSha256(std::string_view key, std::string_view message);
/// PBKDF2 with HMAC-SHA256: `length` raw bytes derived from `password` and `salt` through `iterations` rounds, which
/// must be at least 1. Made to be slow, so that a password cannot be guessed quickly from what it gives.
std::string Pbkdf2HmacSha256(std::string_view password, std::string_view salt, int iterations, size_t length);

/// DES in CBC mode with PKCS7 padding. Both throw std::invalid_argument unless `key` and `iv` have 8 bytes each.
std::string EncryptDes(std::string_view plain, std::string_view key, std::string_view iv);
/// Nothing when the length or the padding is wrong.
std::optional<std::string> DecryptDes(std::string_view cipher, std::string_view key, std::string_view iv);

/// EncryptDes over a text that arrives in pieces. Another thread encrypts each finished run of blocks while the caller
/// goes on appending, so that writing and encrypting take little more than the slower of the two. Finish gives
/// exactly what EncryptDes gives for all the pieces together. Append and Finish belong to one thread; destroying a
/// stream that was not finished drops what it held.
class DesEncryptStream {
public:
    /// Throws std::invalid_argument unless `key` and `iv` have 8 bytes each.
    DesEncryptStream(std::string_view key, std::string_view iv);
    ~DesEncryptStream();
    DesEncryptStream(const DesEncryptStream&) = delete;
    DesEncryptStream& operator=(const DesEncryptStream&) = delete;

    void Append(std::string_view text);
    /// Pads, waits for the last block and gives the cipher. Nothing may be appended afterwards.
    std::string Finish();

private:
    struct Line;
    void HandOver(std::string blocks);

    std::shared_ptr<Line> m_line;
    std::string m_pending;
};

std::string ToHex(std::string_view bytes);
std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

/// From the system's secure source, so fit for credentials.
std::string RandomBytes(size_t count);
/// A random GUID of 36 lower-case characters, from the same source.
std::string NewGuid();

}  // namespace tw::Crypto

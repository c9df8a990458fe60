#include "platform/Crypto.h"

#include <nettle/base16.h>
#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/sha2.h>
#include <sys/random.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <system_error>

namespace tw::Crypto {
namespace {

const uint8_t* Bytes(std::string_view text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}

uint8_t* WritableBytes(std::string& text) {
    return reinterpret_cast<uint8_t*>(text.data());
}

struct DesChain {
    DesChain(std::string_view key, std::string_view firstBlock) {
        if (key.size() != DES_KEY_SIZE || firstBlock.size() != DES_BLOCK_SIZE) {
            throw std::invalid_argument("A DES key has 8 bytes");
        }
        des_set_key(&ctx, Bytes(key));
        CBC_SET_IV(this, firstBlock.data());
    }

    // The names that Nettle's CBC macros expect.
    des_ctx ctx;
    uint8_t iv[DES_BLOCK_SIZE];
};

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
    sha256_ctx hash;
    sha256_init(&hash);
    if (!bytes.empty()) sha256_update(&hash, bytes.size(), Bytes(bytes));
    std::string digest(SHA256_DIGEST_SIZE, '\0');
    sha256_digest(&hash, digest.size(), WritableBytes(digest));
    return ToHex(digest);
}

std::string EncryptDes(std::string_view plain, std::string_view key, std::string_view iv) {
    DesChain chain(key, iv);
    const size_t padding = DES_BLOCK_SIZE - plain.size() % DES_BLOCK_SIZE;
    std::string text(plain);
    text.append(padding, static_cast<char>(padding));
    CBC_ENCRYPT(&chain, des_encrypt, text.size(), WritableBytes(text), Bytes(text));
    return text;
}

// ---- the stream

namespace {

/// Large enough that handing a run over costs nothing beside encrypting it, small enough that the encryption starts
/// soon after the first piece.
constexpr size_t kRunBytes = 32 * 1024;

}  // namespace

/// What the caller and the encrypting thread share. The chain and the cipher belong to the thread until it is joined.
struct DesEncryptStream::Line {
    Line(std::string_view key, std::string_view iv) : chain(key, iv) {}

    void Run() {
        for (;;) {
            std::string blocks;
            {
                std::unique_lock lock(mutex);
                ready.wait(lock, [&] { return !runs.empty() || isClosed; });
                if (runs.empty() || isDropped) return;
                blocks = std::move(runs.front());
                runs.pop_front();
            }
            CBC_ENCRYPT(&chain, des_encrypt, blocks.size(), WritableBytes(blocks), Bytes(blocks));
            cipher += blocks;
        }
    }

    void Close(bool drop) {
        {
            std::lock_guard lock(mutex);
            isClosed = true;
            isDropped = drop;
        }
        ready.notify_one();
    }

    DesChain chain;
    std::string cipher;
    std::mutex mutex;
    std::condition_variable ready;
    /// Whole blocks, in order, not yet encrypted.
    std::deque<std::string> runs;
    bool isClosed = false;
    bool isDropped = false;
};

DesEncryptStream::DesEncryptStream(std::string_view key, std::string_view iv)
    : m_line(std::make_unique<Line>(key, iv)), m_thread([line = m_line.get()] { line->Run(); }) {
    m_pending.reserve(kRunBytes + DES_BLOCK_SIZE);
}

DesEncryptStream::~DesEncryptStream() {
    if (!m_thread.joinable()) return;
    m_line->Close(true);
    m_thread.join();
}

void DesEncryptStream::Append(std::string_view text) {
    m_pending.append(text);
    if (m_pending.size() < kRunBytes) return;
    // The blocks go; the bytes of an unfinished block stay for the next piece.
    const size_t whole = m_pending.size() - m_pending.size() % DES_BLOCK_SIZE;
    std::string rest = m_pending.substr(whole);
    m_pending.resize(whole);
    HandOver(std::move(m_pending));
    m_pending = std::move(rest);
    m_pending.reserve(kRunBytes + DES_BLOCK_SIZE);
}

void DesEncryptStream::HandOver(std::string blocks) {
    {
        std::lock_guard lock(m_line->mutex);
        m_line->runs.push_back(std::move(blocks));
    }
    m_line->ready.notify_one();
}

std::string DesEncryptStream::Finish() {
    // Every run handed over is whole blocks, so the pending bytes decide the padding.
    const size_t padding = DES_BLOCK_SIZE - m_pending.size() % DES_BLOCK_SIZE;
    m_pending.append(padding, static_cast<char>(padding));
    HandOver(std::move(m_pending));
    m_pending.clear();
    m_line->Close(false);
    m_thread.join();
    return std::move(m_line->cipher);
}

std::optional<std::string> DecryptDes(std::string_view cipher, std::string_view key, std::string_view iv) {
    DesChain chain(key, iv);
    if (cipher.empty() || cipher.size() % DES_BLOCK_SIZE != 0) return std::nullopt;
    std::string text(cipher.size(), '\0');
    CBC_DECRYPT(&chain, des_decrypt, text.size(), WritableBytes(text), Bytes(cipher));

    const size_t padding = static_cast<uint8_t>(text.back());
    if (padding < 1 || padding > DES_BLOCK_SIZE) return std::nullopt;
    if (!text.ends_with(std::string(padding, text.back()))) return std::nullopt;
    text.resize(text.size() - padding);
    return text;
}

std::string ToHex(std::string_view bytes) {
    std::string text(BASE16_ENCODE_LENGTH(bytes.size()), '\0');
    base16_encode_update(text.data(), bytes.size(), Bytes(bytes));
    return text;
}

std::string ToBase64(std::string_view bytes) {
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(text.data(), bytes.size(), Bytes(bytes));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    base64_decode_ctx decoder;
    base64_decode_init(&decoder);
    std::string bytes(BASE64_DECODE_LENGTH(text.size()), '\0');
    size_t length = 0;
    if (!base64_decode_update(&decoder, &length, WritableBytes(bytes), text.size(), text.data())) return std::nullopt;
    if (!base64_decode_final(&decoder)) return std::nullopt;
    bytes.resize(length);
    return bytes;
}

std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    for (size_t filled = 0; filled < count;) {
        const ssize_t drawn = getrandom(bytes.data() + filled, count - filled, 0);
        if (drawn < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "getrandom");
        if (drawn > 0) filled += drawn;
    }
    return bytes;
}

std::string NewGuid() {
    std::string bytes = RandomBytes(16);
    // The marks of a random GUID: version 4, variant 1.
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
    std::string text = ToHex(bytes);
    for (const size_t place : {8, 13, 18, 23}) text.insert(place, 1, '-');
    return text;
}

}  // namespace tw::Crypto

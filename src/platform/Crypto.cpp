#include "platform/Crypto.h"

#include "platform/DesCbc.h"

#include <nettle/base16.h>
#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/sha2.h>
#include <sys/random.h>

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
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

/// The library's DES, which decrypts; encrypting, which a save waits on, has a faster chain of its own.
struct DesDecryption {
    DesDecryption(std::string_view key, std::string_view firstBlock) {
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

std::string Sha256(std::string_view bytes) {
    sha256_ctx hash;
    sha256_init(&hash);
    if (!bytes.empty()) sha256_update(&hash, bytes.size(), Bytes(bytes));
    std::string digest(SHA256_DIGEST_SIZE, '\0');
    sha256_digest(&hash, digest.size(), WritableBytes(digest));
    return digest;
}

std::string Sha256Hex(std::string_view bytes) {
    return ToHex(Sha256(bytes));
}

std::string HmacSha256(std::string_view key, std::string_view message) {
    std::string block = key.size() > SHA256_BLOCK_SIZE ? Sha256(key) : std::string(key);
    block.resize(SHA256_BLOCK_SIZE, '\0');
    std::string inner(block), outer(block);
    for (size_t i = 0; i < SHA256_BLOCK_SIZE; ++i) {
        inner[i] = static_cast<char>(block[i] ^ 0x36);
        outer[i] = static_cast<char>(block[i] ^ 0x5c);
    }
    return Sha256(outer + Sha256(inner.append(message)));
}

std::string Pbkdf2HmacSha256(std::string_view password, std::string_view salt, int iterations, size_t length) {
    if (iterations < 1) throw std::invalid_argument("PBKDF2 needs at least one iteration");
    std::string derived;
    for (uint32_t blockIndex = 1; derived.size() < length; ++blockIndex) {
        // Each block starts from the salt and the block's number, big-endian.
        std::string first(salt);
        for (const int shift : {24, 16, 8, 0}) first += static_cast<char>((blockIndex >> shift) & 0xff);
        std::string round = HmacSha256(password, first);
        std::string block = round;
        for (int i = 1; i < iterations; ++i) {
            round = HmacSha256(password, round);
            for (size_t j = 0; j < block.size(); ++j) block[j] = static_cast<char>(block[j] ^ round[j]);
        }
        derived += block;
    }
    derived.resize(length);
    return derived;
}

std::string EncryptDes(std::string_view plain, std::string_view key, std::string_view iv) {
    DesCbcEncryption chain(key, iv);
    const size_t padding = DES_BLOCK_SIZE - plain.size() % DES_BLOCK_SIZE;
    std::string text(plain);
    text.append(padding, static_cast<char>(padding));
    chain.Encrypt(WritableBytes(text), text.size());
    return text;
}

// ---- the stream

namespace {

/// Large enough that handing a run over costs nothing beside encrypting it, small enough that the encryption starts
/// soon after the first piece.
constexpr size_t kRunBytes = 32 * 1024;

/// The thread that encrypts for every stream, started once and kept. A thread started for each save may wait
/// milliseconds for a processor while the export keeps the caller's busy; a waiting one wakes at once.
class CipherThread {
public:
    static CipherThread& Instance() {
        // The child of a fork has none of its parent's threads and starts its own. The thread is never stopped: it
        // sleeps when there is nothing to encrypt, and a save waits for its own jobs before it goes on.
        static std::mutex mutex;
        static pid_t owner = 0;
        static CipherThread* thread = nullptr;
        std::lock_guard lock(mutex);
        if (owner != getpid()) {
            owner = getpid();
            thread = new CipherThread;
        }
        return *thread;
    }

    void Post(std::function<void()> job) {
        {
            std::lock_guard lock(m_mutex);
            m_jobs.push_back(std::move(job));
        }
        m_ready.notify_one();
    }

private:
    CipherThread() {
        std::thread([this] { Run(); }).detach();
    }

    void Run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(m_mutex);
                m_ready.wait(lock, [&] { return !m_jobs.empty(); });
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            job();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_jobs;
};

}  // namespace

/// What the caller and the cipher thread share. The thread's jobs use the chain and the cipher in turn.
struct DesEncryptStream::Line {
    Line(std::string_view key, std::string_view iv) : chain(key, iv) {}

    DesCbcEncryption chain;
    std::string cipher;
    /// Set when the stream is destroyed unfinished: its jobs still to come do nothing.
    std::atomic<bool> isDropped = false;
    std::promise<std::string> finished;
};

DesEncryptStream::DesEncryptStream(std::string_view key, std::string_view iv)
    : m_line(std::make_shared<Line>(key, iv)) {
    m_pending.reserve(kRunBytes + DES_BLOCK_SIZE);
}

DesEncryptStream::~DesEncryptStream() {
    m_line->isDropped = true;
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
    CipherThread::Instance().Post([line = m_line, blocks = std::move(blocks)]() mutable {
        if (line->isDropped) return;
        line->chain.Encrypt(WritableBytes(blocks), blocks.size());
        line->cipher += blocks;
    });
}

std::string DesEncryptStream::Finish() {
    // Every run handed over is whole blocks, so the pending bytes decide the padding.
    const size_t padding = DES_BLOCK_SIZE - m_pending.size() % DES_BLOCK_SIZE;
    m_pending.append(padding, static_cast<char>(padding));
    HandOver(std::move(m_pending));
    m_pending.clear();
    std::future<std::string> cipher = m_line->finished.get_future();
    CipherThread::Instance().Post([line = m_line] { line->finished.set_value(std::move(line->cipher)); });
    return cipher.get();
}

std::optional<std::string> DecryptDes(std::string_view cipher, std::string_view key, std::string_view iv) {
    DesDecryption chain(key, iv);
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

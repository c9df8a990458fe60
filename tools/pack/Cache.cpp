/*
 * Keeps results on disk under the SHA-256 of their key. Get makes a missing entry under a lock and
 * a temporary name, and renews the entry's time on every successful call; Prune goes by that time.
 */
#include "pack/Cache.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>

#include "platform/Crypto.h"

namespace tw::pack {
namespace {

constexpr std::chrono::days kLifetime{30};

class FileLock {
public:
    explicit FileLock(fs::path file)
        : m_file(std::move(file)), m_descriptor(open(m_file.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600)) {
        if (m_descriptor < 0) throw ContentError({m_file}, "the packer's cache cannot be written");
        flock(m_descriptor, LOCK_EX);
    }
    FileLock(const FileLock&) = delete;
    ~FileLock() {
        unlink(m_file.c_str());
        close(m_descriptor);
    }

private:
    fs::path m_file;
    int m_descriptor;
};

}  // namespace

Cache::Cache(fs::path folder) : m_folder(std::move(folder)) {
    fs::create_directories(m_folder);
}

fs::path Cache::DefaultFolder() {
    // An empty variable counts as unset here and below.
    if (const char* folder = std::getenv("XDG_CACHE_HOME"); folder && *folder)
        return fs::path(folder) / "tarnwick/pack";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache/tarnwick/pack";
    return fs::temp_directory_path() / "tarnwick-pack";
}

fs::path Cache::PathOf(std::string_view key) const {
    return m_folder / Crypto::Sha256Hex(key);
}

fs::path Cache::Get(std::string_view key, const std::function<void(const fs::path&)>& make) const {
    const fs::path entry = PathOf(key);
    if (!fs::exists(entry)) {
        const FileLock lock(entry.string() + ".lock");
        // Another packer may have finished the entry while this one waited for the lock.
        if (!fs::exists(entry)) {
            // Built beside the entry, so the rename stays within one folder and shows a finished
            // result or none. The remains of an earlier process with the same id are cleared
            // first.
            const fs::path partial = entry.string() + "." + std::to_string(getpid());
            fs::remove_all(partial);
            make(partial);
            fs::rename(partial, entry);
        }
    }
    fs::last_write_time(entry, fs::file_time_type::clock::now());
    return entry;
}

void Cache::Prune() const {
    const auto oldest = fs::file_time_type::clock::now() - kLifetime;
    for (const auto& entry : fs::directory_iterator(m_folder)) {
        std::error_code gone;  // Another packer may be at work here.
        // On failure last_write_time returns the smallest time, which would pass for old; hence
        // the test of the error.
        if (entry.last_write_time(gone) < oldest && !gone) fs::remove_all(entry, gone);
    }
}

}  // namespace tw::pack

/*
 * Keeps each edition of a bundle as a file in one folder, with no index beside it. The file name
 * identifies the bundle and edition, and the file's write time serves as the time of last use.
 * Reading and storing refresh that time, and making room goes by it.
 */
#include "engine/assets/BundleCache.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "base/Log.h"
#include "platform/Crypto.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

uint64_t g_sizeLimit = std::numeric_limits<uint64_t>::max();

struct Entry {
    fs::path file;
    uint64_t size;
    fs::file_time_type lastUse;
};

fs::path Folder() {
    return Paths::Cache() + "/bundles";
}

// The digest of the name comes first because Remove finds all editions by that prefix. Digests
// hold no slashes, so a key cannot lead into another folder.
fs::path FileOf(const BundleKey& key) {
    return Folder() / (Crypto::Sha256Hex(key.name) + "-" + Crypto::Sha256Hex(key.edition));
}

std::vector<Entry> Entries() {
    std::vector<Entry> entries;
    std::error_code error;
    // A folder that does not exist yet sets the error and yields no entries.
    for (const auto& file : fs::directory_iterator(Folder(), error)) {
        if (file.is_regular_file(error)) entries.push_back({file, file.file_size(error), file.last_write_time(error)});
    }
    return entries;
}

void MarkUsed(const fs::path& file) {
    std::error_code ignored;
    fs::last_write_time(file, fs::file_time_type::clock::now(), ignored);
}

void MakeRoom(uint64_t needed) {
    std::vector<Entry> entries = Entries();
    // Newest first, so that the running total below is used up by the files worth keeping. With a
    // limit of 100, 30 needed and files of 40, 50 and 10, the totals are 70, 120 and 130, and the
    // last two files go.
    std::ranges::sort(entries, std::greater(), &Entry::lastUse);
    std::error_code ignored;
    for (const Entry& entry : entries) {
        needed += entry.size;
        if (needed > g_sizeLimit) fs::remove(entry.file, ignored);
    }
}

}  // namespace

BundleKey BundleKey::ForAddress(std::string_view address, int version) {
    // The query goes first, so that a slash inside it is not taken for the start of the path.
    address = address.substr(0, address.find('?'));
    if (const size_t host = address.find("//"); host != address.npos) {
        // The search starts behind the two slashes. When no path follows the host, find gives
        // npos, and the minimum turns that into an empty name.
        address.remove_prefix(std::min(address.find('/', host + 2), address.size()));
    }
    return {std::string(address), std::to_string(version)};
}

bool BundleCache::Contains(const BundleKey& key) {
    std::error_code error;
    return fs::is_regular_file(FileOf(key), error);
}

std::optional<std::string> BundleCache::Read(const BundleKey& key) {
    // Does nothing when there is no such file, since setting the time does not create one.
    MarkUsed(FileOf(key));
    return Files::Read(FileOf(key));
}

bool BundleCache::Store(const BundleKey& key, std::string_view bytes) {
    // Must come before MakeRoom, which would otherwise delete every bundle for one that cannot
    // fit.
    if (bytes.size() > g_sizeLimit) return false;
    MakeRoom(bytes.size());
    try {
        Files::CreateFolder(Folder());
        Files::WriteAtomically(FileOf(key), bytes);
    } catch (const FileError& error) {
        static bool reported = false;
        // Warns at the first failure only, as each later download would likely fail the same way.
        if (!std::exchange(reported, true)) Log::Warning("Downloads cannot be kept: {}", error.what());
        return false;
    }
    MarkUsed(FileOf(key));
    return true;
}

void BundleCache::Remove(std::string_view name) {
    const std::string prefix = Crypto::Sha256Hex(name);
    std::error_code ignored;
    for (const Entry& entry : Entries()) {
        if (entry.file.filename().string().starts_with(prefix)) fs::remove(entry.file, ignored);
    }
}

void BundleCache::Clear() {
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
}

void BundleCache::SetSizeLimit(uint64_t limit) {
    g_sizeLimit = limit;
}

uint64_t BundleCache::Size() {
    uint64_t size = 0;
    for (const Entry& entry : Entries()) size += entry.size;
    return size;
}

}  // namespace tw

#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace tw::Files {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kOwnerOnlyFile = S_IRUSR | S_IWUSR;
constexpr mode_t kOwnerOnlyFolder = S_IRWXU;

std::mutex s_faultMutex;
int s_operationsBeforeFault = 0;
int s_faultsLeft = 0;

bool IsFaultDue() {
    const std::lock_guard lock(s_faultMutex);
    if (s_faultsLeft == 0) return false;
    if (s_operationsBeforeFault-- > 0) return false;
    --s_faultsLeft;
    return true;
}

[[noreturn]] void Fail(std::string_view action, const std::string& path, int cause = errno) {
    throw FileError(cause, std::generic_category(), fmt::format("Cannot {} {}", action, path));
}

class OpenFile {
public:
    OpenFile(const std::string& path, int flags) : m_id(open(path.c_str(), flags | O_CLOEXEC, kOwnerOnlyFile)) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (IsOpen()) close(m_id);
    }

    bool IsOpen() const { return m_id >= 0; }
    int Id() const { return m_id; }

    bool WriteAll(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t written = write(m_id, bytes.data(), bytes.size());
            if (written < 0 && errno != EINTR) return false;
            if (written > 0) bytes.remove_prefix(written);
        }
        return true;
    }

private:
    int m_id;
};

/// A new name survives a loss of power only once its folder is flushed. Not every file system can do that.
void FlushFolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    const OpenFile file(folder.empty() ? "." : folder.string(), O_RDONLY | O_DIRECTORY);
    if (file.IsOpen()) fsync(file.Id());
}

}  // namespace

bool Exists(const std::string& path) {
    return Size(path).has_value();
}

std::optional<int64_t> Size(const std::string& path) {
    struct stat facts;
    if (stat(path.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode)) return std::nullopt;
    return facts.st_size;
}

std::optional<std::string> Read(const std::string& path) {
    const OpenFile file(path, O_RDONLY);
    if (!file.IsOpen()) return std::nullopt;

    // The size is only a hint: the files of /proc and /sys do not know theirs.
    std::string bytes;
    bytes.reserve(Size(path).value_or(0));
    char block[1 << 16];
    while (const ssize_t count = read(file.Id(), block, sizeof block)) {
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) bytes.append(block, count);
    }
    return bytes;
}

std::vector<std::string> List(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
        if (entry.is_regular_file(ignored)) names.push_back(entry.path().filename());
    }
    std::ranges::sort(names);
    return names;
}

void Write(const std::string& path, std::string_view bytes) {
    const OpenFile file(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (!file.IsOpen()) Fail("create", path);
    // A file that was there before keeps its mode otherwise. A file system without modes is no reason to lose a save.
    fchmod(file.Id(), kOwnerOnlyFile);

    if (IsFaultDue()) {
        file.WriteAll(bytes.substr(0, bytes.size() / 2));
        Fail("write", path, ENOSPC);
    }
    if (!file.WriteAll(bytes) || fsync(file.Id()) != 0) Fail("write", path);
}

void WriteAtomically(const std::string& path, std::string_view bytes) {
    const std::string temporary = fmt::format("{}.{}.tmp", path, gettid());
    try {
        Write(temporary, bytes);
        Rename(temporary, path);
    } catch (const FileError&) {
        unlink(temporary.c_str());
        throw;
    }
}

void Rename(const std::string& from, const std::string& to) {
    if (IsFaultDue()) Fail("rename", from, EIO);
    if (rename(from.c_str(), to.c_str()) != 0) Fail("rename", from);
    FlushFolderOf(to);
}

void Remove(const std::string& path) {
    if (IsFaultDue()) Fail("remove", path, EIO);
    if (unlink(path.c_str()) != 0 && errno != ENOENT) Fail("remove", path);
}

void CreateFolder(const std::string& folder) {
    fs::path path;
    std::error_code ignored;
    for (const fs::path& step : fs::path(folder)) {
        path /= step;
        if (mkdir(path.c_str(), kOwnerOnlyFolder) == 0) continue;
        const int cause = errno;
        if (!fs::is_directory(path, ignored)) Fail("create the folder", path, cause);
    }
}

void RemoveFolder(const std::string& folder) {
    std::error_code error;
    fs::remove_all(folder, error);
    if (error) Fail("remove the folder", folder, error.value());
}

std::string CreateTemporaryFolder() {
    std::string path = fs::temp_directory_path() / "tarnwick-XXXXXX";
    if (!mkdtemp(path.data())) Fail("create the folder", path);
    return path;
}

void InjectFaults(int first, int count) {
    const std::lock_guard lock(s_faultMutex);
    s_operationsBeforeFault = first - 1;
    s_faultsLeft = count;
}

}  // namespace tw::Files

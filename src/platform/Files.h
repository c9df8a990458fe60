// Whole files. What is created here can be read by its owner alone. Safe on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tw {

/// Thrown by every operation that changes the disk and fails. Its text names the path and the cause.
class FileError : public std::system_error {
public:
    using system_error::system_error;

    bool IsMissingPath() const { return code() == std::errc::no_such_file_or_directory; }
};

namespace Files {

/// Whether there is a file, as opposed to a folder or nothing.
bool Exists(const std::string& path);
/// Nothing when the file is missing or cannot be read.
std::optional<std::string> Read(const std::string& path);
std::optional<int64_t> Size(const std::string& path);
/// The names of the files in a folder, sorted. A missing folder has none.
std::vector<std::string> List(const std::string& folder);

/// Creates or overwrites a file, and returns once the bytes are on the disk. A failure may leave a part of them.
void Write(const std::string& path, std::string_view bytes);
/// The file has either its old bytes or all of the new ones, whenever the program or the machine stops.
void WriteAtomically(const std::string& path, std::string_view bytes);
/// Atomic and durable. Replaces what is at `to`.
void Rename(const std::string& from, const std::string& to);
/// A missing file is no error.
void Remove(const std::string& path);

/// With its parents. An existing folder is no error.
void CreateFolder(const std::string& folder);
/// With all it holds. A missing folder is no error.
void RemoveFolder(const std::string& folder);
/// A new empty folder among the system's temporary files.
std::string CreateTemporaryFolder();

/// For tests: of the coming calls of Write, Rename and Remove, `count` fail, from the `first` (counted from 1) on.
/// A Write fails half way. A count of 0 ends the faults.
void InjectFaults(int first, int count = 1);

}  // namespace Files
}  // namespace tw

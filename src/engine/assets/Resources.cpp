/*
 * Finds, reads and lists files below one root folder, refusing absolute paths and paths with a
 * ".." part before it touches the disk.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <filesystem>

#include "platform/Files.h"
#include "platform/Paths.h"

namespace tw::Resources {
namespace {

namespace fs = std::filesystem;

fs::path Root() {
    return Paths::Content() + "/resources";
}

// Some resource names come from downloaded tables, so they may be anything.
bool StaysInside(const fs::path& path) {
    // Joining the root with an absolute path would discard the root. The search compares whole
    // parts, so "a/../b" is refused while "a..b" passes.
    return path.is_relative() && std::find(path.begin(), path.end(), "..") == path.end();
}

}  // namespace

bool Exists(std::string_view path) {
    return StaysInside(path) && Files::Exists(Root() / path);
}

std::optional<std::string> Read(std::string_view path) {
    return Exists(path) ? Files::Read(Root() / path) : std::nullopt;
}

std::vector<std::string> List(std::string_view folder) {
    std::vector<std::string> paths;
    if (!StaysInside(folder)) return paths;
    std::error_code error;
    // A missing folder sets the error and gives an empty list.
    for (const auto& entry : fs::recursive_directory_iterator(Root() / folder, error)) {
        // Relative to the root and not to the folder asked for, so that Read accepts the result.
        if (entry.is_regular_file()) paths.push_back(entry.path().lexically_relative(Root()).generic_string());
    }
    // The file system promises no order of its own.
    std::ranges::sort(paths);
    return paths;
}

}  // namespace tw::Resources

#include "engine/assets/Resources.h"

#include <algorithm>
#include <fstream>

namespace tw::Resources {
namespace {

namespace fs = std::filesystem;

fs::path& RootFolder() {
    static fs::path root = fs::read_symlink("/proc/self/exe").parent_path() / "content/resources";
    return root;
}

// Some resource names come from downloaded tables, so they may be anything.
bool StaysInside(const fs::path& path) {
    return path.is_relative() && std::find(path.begin(), path.end(), "..") == path.end();
}

}  // namespace

const fs::path& Root() {
    return RootFolder();
}

void SetRoot(fs::path folder) {
    RootFolder() = std::move(folder);
}

bool Exists(std::string_view path) {
    std::error_code error;
    return StaysInside(path) && fs::is_regular_file(Root() / path, error);
}

std::optional<std::string> Read(std::string_view path) {
    if (!Exists(path)) return std::nullopt;
    std::ifstream file(Root() / path, std::ios::binary);
    std::string bytes(fs::file_size(Root() / path), '\0');
    if (!file.read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

std::vector<std::string> List(std::string_view folder) {
    std::vector<std::string> paths;
    if (!StaysInside(folder)) return paths;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(Root() / folder, error)) {
        if (entry.is_regular_file()) paths.push_back(entry.path().lexically_relative(Root()).generic_string());
    }
    std::ranges::sort(paths);
    return paths;
}

}  // namespace tw::Resources

// The content check: builds every scene and template, and prints each fault with its file and line. Tables and
// messages are checked by the packer.
//
// usage: tarnwick-lint [CONTENT_FOLDER]
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "base/Log.h"
#include "engine/Scenes.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "content";
    std::error_code error;
    if (argc > 2 || !std::filesystem::is_directory(folder, error)) {
        fmt::print(stderr, "{}: no content folder\nusage: tarnwick-lint [CONTENT_FOLDER]\n", folder.string());
        return 2;
    }
    std::set<std::string> problems;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".xml") continue;
        for (std::string& problem : tw::Scenes::Check(entry.path().string(), ReadFile(entry.path()))) {
            problems.insert(std::move(problem));
        }
    }
    for (const std::string& problem : problems) fmt::print(stderr, "{}\n", problem);
    return problems.empty() && tw::Log::ErrorCount() == 0 ? 0 : 1;
}

/*
 * Each folder is the text set in code or, while that is empty, a default worked out at the call.
 * The cache's default builds on Data, so SetData moves both unless SetCache has named a folder.
 */
#include "platform/Paths.h"

#include <cstdlib>
#include <filesystem>

namespace tw::Paths {
namespace {

std::string s_data;
std::string s_cache;
std::string s_content;

std::string DataHome() {
    // The XDG rules count a relative path as not set.
    if (const char* folder = std::getenv("XDG_DATA_HOME"); folder && folder[0] == '/') return folder;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share";
}

}  // namespace

std::string Program() {
    // Read once and kept. When the link cannot be read this throws, and the next call tries again.
    static const std::string folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return folder;
}

std::string Data() {
    return s_data.empty() ? DataHome() + "/tarnwick" : s_data;
}

std::string Cache() {
    return s_cache.empty() ? Data() + "/cache" : s_cache;
}

std::string Content() {
    return s_content.empty() ? Program() + "/content" : s_content;
}

void SetData(std::string folder) {
    s_data = std::move(folder);
}

void SetCache(std::string folder) {
    s_cache = std::move(folder);
}

void SetContent(std::string folder) {
    s_content = std::move(folder);
}

}  // namespace tw::Paths

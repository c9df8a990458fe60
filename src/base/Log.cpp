#include "base/Log.h"

#include <mutex>
#include <optional>
#include <vector>

namespace tw::Log {
namespace {

std::mutex s_mutex;
int s_errorCount = 0;
std::optional<std::vector<std::string>> s_expected;

}  // namespace

void Write(Level level, std::string_view message) {
    const std::lock_guard lock(s_mutex);
    if (level == Level::Error && s_expected) {
        s_expected->emplace_back(message);
        return;
    }
    if (level == Level::Error) ++s_errorCount;
    constexpr std::string_view kPrefixes[] = {"", "warning: ", "error: "};
    fmt::print(stderr, "{}{}\n", kPrefixes[static_cast<int>(level)], message);
}

int ErrorCount() {
    const std::lock_guard lock(s_mutex);
    return s_errorCount;
}

ExpectedErrors::ExpectedErrors() {
    const std::lock_guard lock(s_mutex);
    s_expected.emplace();
}

ExpectedErrors::~ExpectedErrors() {
    const std::lock_guard lock(s_mutex);
    s_expected.reset();
}

int ExpectedErrors::Count() const {
    const std::lock_guard lock(s_mutex);
    return static_cast<int>(s_expected->size());
}

std::string ExpectedErrors::Last() const {
    const std::lock_guard lock(s_mutex);
    return s_expected->empty() ? "" : s_expected->back();
}

}  // namespace tw::Log

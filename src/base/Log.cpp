#include "base/Log.h"

#include <cstdio>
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
    // A message that cannot be written, as to a full disk, is lost, and nothing else: the caller is usually answering
    // a request or handling another fault, which a failing log must not turn into one of its own.
    const std::string_view prefix = kPrefixes[static_cast<int>(level)];
    std::fwrite(prefix.data(), 1, prefix.size(), stderr);
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
    std::clearerr(stderr);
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

// The log on a standard error that cannot be written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "base/Log.h"

namespace tw {
namespace {

TEST(Log, AMessageToAFullDiskIsLostAndThrowsNothing) {
    const int full = ::open("/dev/full", O_WRONLY);
    if (full < 0) GTEST_SKIP() << "no full device";
    // Earlier buffered output must leave before descriptor 2 changes, or the full device would
    // swallow it.
    std::fflush(stderr);
    const int standardError = ::dup(STDERR_FILENO);
    ::dup2(full, STDERR_FILENO);
    ::close(full);
    bool threw = false;
    try {
        Log::Warning("a refusal's note, {} bytes long", 4096);
        Log::Info("{}", std::string(70'000, 'x'));
    } catch (...) {
        threw = true;
    }
    // Text still buffered has to fail here, before the real descriptor returns.
    std::fflush(stderr);
    ::dup2(standardError, STDERR_FILENO);
    ::close(standardError);
    EXPECT_FALSE(threw);
    // A failed write leaves the stream's error flag set for later tests.
    std::clearerr(stderr);
}

}  // namespace
}  // namespace tw

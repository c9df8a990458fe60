// How long a second start takes to show the title: the player's files and the downloaded bundles are already there,
// as on every start but the first. The driver plays the game in a process of its own and times the restart.
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "Budget.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace tw {
namespace {

constexpr int kRuns = 3;
constexpr const char* kScript =
    "start stocked\n"
    "wait \"画面をタッチしてください\" 60\n"
    "restart\n"
    "wait \"画面をタッチしてください\" 60\n"
    "elapsed\n";

/// The milliseconds from the second launch to the title's first touchable frame.
double SecondStart(const std::string& script) {
    const std::string command = Paths::Program() + "/tarnwick-drive " + script + " 2>/dev/null";
    FILE* drive = popen(command.c_str(), "r");
    if (!drive) throw std::runtime_error("The driver could not be started");
    double elapsed = -1;
    char line[256];
    while (std::fgets(line, sizeof line, drive)) {
        long long ms = 0;
        if (std::sscanf(line, "elapsed %lld ms", &ms) == 1) elapsed = static_cast<double>(ms);
    }
    if (pclose(drive) != 0 || elapsed < 0) throw std::runtime_error("The driver did not reach the title");
    return elapsed;
}

}  // namespace

BUDGET(SecondStartToTitle, "ms", 1000) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string script = folder + "/second-start.drive";
    Files::Write(script, kScript);
    std::vector<double> runs;
    for (int run = 0; run < kRuns; ++run) runs.push_back(SecondStart(script));
    Files::RemoveFolder(folder);
    std::ranges::sort(runs);
    return runs[runs.size() / 2];
}

}  // namespace tw

// How long the player waits at two starts, each played by the driver in a process of its own: a second start of the
// game until the title (the player's files and the downloaded bundles are already there, as on every start but the
// first), and a battle against the computer from the sortie's confirmation until its first turn is on the screen.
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

constexpr const char* kSecondStart =
    "start stocked\n"
    "wait \"画面をタップしてください\" 60\n"
    "restart\n"
    "wait \"画面をタップしてください\" 60\n"
    "elapsed\n";

// The first turn is on the screen once the curtain has opened on the board and its banner.
constexpr const char* kSortie =
    "start stocked\n"
    "wait \"画面をタップしてください\" 60\n"
    "tap \"画面をタップしてください\"\n"
    "wait DownloadConfirmWindow/ButtonYes 60\n"
    "tap DownloadConfirmWindow/ButtonYes\n"
    "gone AddTitle 120\n"
    "wait \"合戦\" 30\n"
    "frames 150\n"
    "tap CastleMainUI/BottomRight/ButtonBattle\n"
    "wait \"部隊編成\" 30\n"
    "tap Menus/Menu0\n"
    "wait \"九州征伐\" 60\n"
    "tap \"九州征伐\"\n"
    "frames 20\n"
    "tap AddBattleTable/BattleTable/Edit/Info/EntryButtons/ButtonEntry\n"
    "wait \"出陣準備\" 60\n"
    "frames 30\n"
    "tap Card0\n"
    "wait \"1/6\"\n"
    "tap ButtonDecide\n"
    "wait \"出撃確認\"\n"
    "frames 20\n"
    "elapsed\n"
    "tap ConfirmWindow/ButtonYes\n"
    "wait BattleMaster/Grid 60\n"
    "gone CommonSet/Overlays/LoadAnimManager/TouchBlocker 60\n"
    "elapsed\n";

/// The milliseconds that each `elapsed` line of the script printed, in order.
std::vector<double> Elapsed(const char* text) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string script = folder + "/start.drive";
    Files::Write(script, text);
    const std::string command = Paths::Program() + "/tarnwick-drive " + script + " 2>/dev/null";
    FILE* drive = popen(command.c_str(), "r");
    if (!drive) throw std::runtime_error("The driver could not be started");
    std::vector<double> elapsed;
    char line[256];
    while (std::fgets(line, sizeof line, drive)) {
        long long ms = 0;
        if (std::sscanf(line, "elapsed %lld ms", &ms) == 1) elapsed.push_back(static_cast<double>(ms));
    }
    const int status = pclose(drive);
    Files::RemoveFolder(folder);
    if (status != 0 || elapsed.empty()) throw std::runtime_error("The driver did not play its script to the end");
    return elapsed;
}

/// The median over a few runs of what `measure` makes of a script's elapsed times.
double Median(const char* script, double (*measure)(const std::vector<double>&)) {
    std::vector<double> runs;
    for (int run = 0; run < kRuns; ++run) runs.push_back(measure(Elapsed(script)));
    std::ranges::sort(runs);
    return runs[runs.size() / 2];
}

}  // namespace

BUDGET(SecondStartToTitle, "ms", 1000) {
    return Median(kSecondStart, [](const std::vector<double>& elapsed) { return elapsed.back(); });
}

BUDGET(SortieDecideToFirstTurn, "ms", 2000) {
    return Median(kSortie, [](const std::vector<double>& elapsed) {
        if (elapsed.size() < 2) throw std::runtime_error("The battle's first turn was not timed");
        return elapsed[1] - elapsed[0];
    });
}

}  // namespace tw

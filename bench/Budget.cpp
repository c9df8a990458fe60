// usage: tarnwick-bench [PART_OF_A_NAME]
#include "Budget.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string_view>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/render/Window.h"

namespace tw {
namespace {

// Collects the budgets that the macros register before main starts, measures those whose name
// contains the argument, and exits with 0 if each of them met its limit. AddBudget fills one list;
// main hands each chosen entry to IsMet, whose forked child inherits the measure and runs it. The
// timing helpers, the reference work and the frame buffer are for the measures to call inside that
// child.
struct Budget {
    std::string_view name;
    std::string_view unit;
    double limit;
    double (*measure)();
    bool isFloor;
};

/// Where the reference work leaves its result, so that the optimiser cannot drop the work.
volatile long g_referenceSink = 0;

// Built on first use, because AddBudget runs from static initialisers in other source files, whose
// order is not fixed.
std::vector<Budget>& Budgets() {
    static std::vector<Budget> budgets;
    return budgets;
}

bool IsMet(const Budget& budget) {
    const pid_t child = fork();
    if (child == 0) {
        const double value = budget.measure();
        // A value exactly at the limit is met either way, and NaN fails both comparisons.
        const bool met = budget.isFloor ? value >= budget.limit : value <= budget.limit;
        const char* miss = budget.isFloor ? " UNDER" : " OVER";
        fmt::print("{} {:.4g} {} {:g}{}\n", budget.name, value, budget.unit, budget.limit, met ? "" : miss);
        std::exit(met ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) fmt::print(stderr, "{} crashed\n", budget.name);
    // Zero means a normal exit with code 0, so a crash counts as a miss too.
    return status == 0;
}

}  // namespace

double Milliseconds(const std::function<void()>& work, int runs) {
    work();
    std::vector<double> times(runs);
    for (double& time : times) {
        const auto start = std::chrono::steady_clock::now();
        work();
        time = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    std::ranges::sort(times);
    // With the default 21 runs this is element 10, the middle one; an even count takes the upper
    // of the two middle times. `runs` must be at least 1.
    return times[times.size() / 2];
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

Turns InTurns(const std::function<void()>& first, const std::function<void()>& second,
              const std::function<void()>& beforeFirst, const std::function<void()>& beforeSecond, int pairs) {
    std::vector<double> times[2];
    const auto time = [&](int which) {
        (which == 0 ? beforeFirst : beforeSecond)();
        const auto start = std::chrono::steady_clock::now();
        (which == 0 ? first : second)();
        times[which].push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    beforeFirst();
    first();
    beforeSecond();
    second();
    for (int pair = 0; pair < pairs; ++pair) {
        // Pair 0 times first then second, pair 1 second then first. Both lists gain one entry a
        // pair, so the same index in each holds neighbours in time.
        time(pair % 2);
        time(1 - pair % 2);
    }
    std::vector<double> ratios(pairs);
    for (int pair = 0; pair < pairs; ++pair) ratios[pair] = times[0][pair] / times[1][pair];
    return {Median(times[0]), Median(times[1]), Median(ratios)};
}

void ReferenceWork() {
    constexpr int kCount = 2000;
    std::vector<int> values(kCount);
    uint32_t seed = 12345;
    for (int& value : values) value = static_cast<int>(seed = seed * 1664525u + 1013904223u);
    std::ranges::sort(values);
    std::map<int, int> tree;
    // 7919 and 2000 share no factor, so the index reaches every value once, out of order: 0, 1919,
    // 1838 and so on.
    for (int i = 0; i < kCount; ++i) tree[values[(i * 7919) % kCount]] = i;
    long sum = 0;
    for (const auto& [key, value] : tree) sum += value;
    g_referenceSink = sum;
}

void DrawOffscreen() {
    Window::OpenOffscreen();
    GLuint frame = 0, colour = 0;
    // Both objects stay bound on return, so that later drawing lands in them.
    glGenFramebuffers(1, &frame);
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, Screen::Width(), Screen::Height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
}

bool AddBudget(const char* name, const char* unit, double limit, double (*measure)(), bool isFloor) {
    Budgets().push_back({name, unit, limit, measure, isFloor});
    return true;
}

}  // namespace tw

int main(int argc, char** argv) {
    const std::string_view filter = argc > 1 ? argv[1] : "";
    bool allMet = true;
    for (const auto& budget : tw::Budgets()) {
        // `&=` does not short-circuit, so a miss does not stop the budgets after it. An empty
        // filter is found in every name.
        if (budget.name.find(filter) != std::string_view::npos) allMet &= tw::IsMet(budget);
    }
    return allMet ? 0 : 1;
}

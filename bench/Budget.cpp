// usage: tarnwick-bench [PART_OF_A_NAME]
#include "Budget.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

namespace tw {
namespace {

struct Budget {
    std::string_view name;
    std::string_view unit;
    double limit;
    double (*measure)();
    bool isFloor;
};

std::vector<Budget>& Budgets() {
    static std::vector<Budget> budgets;
    return budgets;
}

bool IsMet(const Budget& budget) {
    const pid_t child = fork();
    if (child == 0) {
        const double value = budget.measure();
        const bool met = budget.isFloor ? value >= budget.limit : value <= budget.limit;
        const char* miss = budget.isFloor ? " UNDER" : " OVER";
        fmt::print("{} {:.4g} {} {:g}{}\n", budget.name, value, budget.unit, budget.limit, met ? "" : miss);
        std::exit(met ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) fmt::print(stderr, "{} crashed\n", budget.name);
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
    return times[times.size() / 2];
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
        if (budget.name.find(filter) != std::string_view::npos) allMet &= tw::IsMet(budget);
    }
    return allMet ? 0 : 1;
}

// Budgets for speed and memory. `./check --bench` prints each as "name value unit budget":
//
//     BUDGET(SaveExport, "ms", 11) {
//         FillSave();
//         return Milliseconds([] { ExportSave(); });
//     }
//
// Each runs in a process of its own, so it may leave the game's managers in any state. A FLOOR is a budget of a rate
// or a share, whose value must not fall below its limit.
#pragma once

#include <functional>

#define BUDGET(Name, unit, limit)                                                           \
    static double Measure##Name();                                                          \
    static const bool k##Name##Added = ::tw::AddBudget(#Name, unit, limit, &Measure##Name); \
    static double Measure##Name()

#define FLOOR(Name, unit, least)                                                                  \
    static double Measure##Name();                                                                \
    static const bool k##Name##Added = ::tw::AddBudget(#Name, unit, least, &Measure##Name, true); \
    static double Measure##Name()

namespace tw {

/// The median time of several runs, after one run to warm up.
double Milliseconds(const std::function<void()>& work, int runs = 21);

bool AddBudget(const char* name, const char* unit, double limit, double (*measure)(), bool isFloor = false);

}  // namespace tw

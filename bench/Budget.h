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
#include <vector>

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

double Median(std::vector<double> values);

struct Turns {
    /// The median times, in milliseconds.
    double first;
    double second;
    /// The median of the ratios of the two times in each pair, which a slow drift of the machine's load leaves alone.
    double ratio;
};

/// Times two pieces of work by turns, so that both see the machine in the same mood, and each goes first as often as
/// the other. What each needs set up before it runs is not timed.
Turns InTurns(
    const std::function<void()>& first, const std::function<void()>& second,
    const std::function<void()>& beforeFirst = [] {}, const std::function<void()>& beforeSecond = [] {},
    int pairs = 300);

/// A fixed piece of ordinary work (a shuffled array sorted, a tree filled and emptied) of about a tenth of a
/// millisecond, against which a short timing is measured, so that its budget holds on a faster or busier machine.
void ReferenceWork();

/// Opens a hidden window, whose frames go to a frame buffer of the screen's size, in whatever GL the machine has. Set
/// the screen's size first.
void DrawOffscreen();

bool AddBudget(const char* name, const char* unit, double limit, double (*measure)(), bool isFloor = false);

}  // namespace tw

// How a command tells its script what it saw and what it found wrong.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "drive/pilot/PilotError.h"

namespace tw {

/// Prints what a command saw at once, so that it stands in the log in its place among the conductor's lines.
inline void PrintNow(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

/// A failure that names each fault on a line of its own below the heading.
inline PilotError ListedFaults(std::string_view heading, const std::vector<std::string>& faults) {
    std::string text(heading);
    for (const std::string& fault : faults) text += "\n  " + fault;
    return PilotError(text);
}

}  // namespace tw

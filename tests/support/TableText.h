#pragma once

#include <map>
#include <string>

namespace tw {

/// One line of a master table in its positional form, from the few cells that matter.
inline std::string TableLine(const std::map<int, std::string>& cells) {
    std::string line;
    int column = 0;
    for (const auto& [position, text] : cells) {
        line += std::string(position - column, ',') + text;
        column = position;
    }
    return line + '\n';
}

}  // namespace tw

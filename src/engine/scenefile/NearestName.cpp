#include "engine/scenefile/NearestName.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "base/Text.h"

namespace tw {
namespace {

std::string Plain(std::string_view name) {
    if (name.starts_with("m_")) name.remove_prefix(2);
    return Text::ToLower(name);
}

/// The number of letters to insert, delete or change to turn one word into the other.
int EditDistance(std::string_view a, std::string_view b) {
    std::vector<int> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string NearestName(std::string_view name, std::span<const std::string> known) {
    const std::string wanted = Plain(name);
    // A third of the word may be wrong, and at least two letters of it.
    int best = std::max<int>(2, static_cast<int>(wanted.size()) / 3) + 1;
    std::string nearest;
    for (const std::string& candidate : known) {
        const int distance = EditDistance(wanted, Plain(candidate));
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

std::string DidYouMean(std::string_view name, std::span<const std::string> known) {
    const std::string nearest = NearestName(name, known);
    return nearest.empty() ? "" : fmt::format(" (did you mean {}?)", nearest);
}

}  // namespace tw

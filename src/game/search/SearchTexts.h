// The texts of the search screen that follow from a search's row and the clock alone.
#pragma once

#include <string>
#include <string_view>

#include "base/DateTime.h"

namespace tw {

struct SearchRow;

namespace SearchTexts {

/// A time left as its two largest units: "1日03時間", "2時間05分" or "0分59秒". The first number is not padded, the
/// second has two digits. A span below zero reads as zero.
std::string RestTime(TimeSpan span);
/// A route's travel time as its largest unit only, rounded down: 90 minutes read "1時間", 1500 read "1日".
std::string Minutes(int minutes);
/// The line of `text` that starts with `marker`, without its line feed; empty when the marker is missing. With
/// `toEnd` the rest of the text from the marker on.
std::string SubString(std::string_view text, std::string_view marker, bool toEnd);
/// The difficulty line and the time line of a search's description, one under the other.
std::string QuickInfo(const SearchRow& row);

/// The least and the most that the routes of a search bring, the first route's and the sum of all.
struct Range {
    int least = 0;
    int most = 0;
};
template <class Value>
Range RangeOver(const SearchRow& row, Value value);
/// "least～most".
std::string RangeText(Range range);
/// The travel time range, each end through Minutes.
std::string TimeRange(const SearchRow& row);

}  // namespace SearchTexts
}  // namespace tw

#include "game/master/SearchParam.h"

namespace tw::SearchTexts {

template <class Value>
Range RangeOver(const SearchRow& row, Value value) {
    Range range;
    for (size_t i = 0; i < row.m_RootDataList.size(); ++i) {
        const int amount = value(row.m_RootDataList[i]);
        if (i == 0) range.least = amount;
        range.most += amount;
    }
    return range;
}

}  // namespace tw::SearchTexts

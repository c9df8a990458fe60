/*
 * Builds short display texts from a time span, a count of minutes or a search row. The time
 * formats test their units from the largest down. QuickInfo cuts its lines out of the row's text
 * through SubString, and TimeRange sends both ends of RangeOver through Minutes.
 */
#include "game/search/SearchTexts.h"

#include <fmt/format.h>

#include "game/core/clsCommonDefine.h"

namespace tw::SearchTexts {

std::string RestTime(TimeSpan span) {
    if (span < TimeSpan()) span = TimeSpan();
    if (span.Days() >= 1) {
        return fmt::format("{}{}{:02}{}", span.Days(), clsCommonDefine::STRING_DAY, span.Hours(),
                           clsCommonDefine::STRING_HOUR);
    }
    if (span.Hours() >= 1) {
        return fmt::format("{}{}{:02}{}", span.Hours(), clsCommonDefine::STRING_HOUR, span.Minutes(),
                           clsCommonDefine::STRING_MIN);
    }
    return fmt::format("{}{}{:02}{}", span.Minutes(), clsCommonDefine::STRING_MIN, span.Seconds(),
                       clsCommonDefine::STRING_SEC);
}

std::string Minutes(int minutes) {
    constexpr int kDay = 1440;
    constexpr int kHour = 60;
    // 1439 minutes still read as 23 hours and 1440 as 1 day, since the division drops the
    // remainder.
    if (minutes >= kDay) return fmt::format("{}{}", minutes / kDay, clsCommonDefine::STRING_DAY);
    if (minutes >= kHour) return fmt::format("{}{}", minutes / kHour, clsCommonDefine::STRING_HOUR);
    return fmt::format("{}{}", minutes, clsCommonDefine::STRING_MIN);
}

std::string SubString(std::string_view text, std::string_view marker, bool toEnd) {
    const size_t start = text.find(marker);
    if (start == std::string_view::npos) return {};
    std::string_view rest = text.substr(start);
    // Without a line feed find gives npos, and substr then keeps all of the rest.
    if (!toEnd) rest = rest.substr(0, rest.find('\n'));
    return std::string(rest);
}

std::string QuickInfo(const SearchRow& row) {
    // A missing marker leaves its half empty, but the line feed between the halves stays.
    return SubString(row.m_InfoText, "【難易度】", false) + "\n" + SubString(row.m_InfoText, "【時間】", false);
}

std::string RangeText(Range range) {
    return fmt::format("{}～{}", range.least, range.most);
}

std::string TimeRange(const SearchRow& row) {
    // Routes of 30, 60 and 90 minutes give 30 minutes and 3 hours: the first alone, then the sum.
    const Range range = RangeOver(row, [](const SearchParam::RootData& route) { return route.m_SearchTime; });
    return Minutes(range.least) + "～" + Minutes(range.most);
}

}  // namespace tw::SearchTexts

/*
 * Turns ticks into calendar parts and text, and back. Parts is the meeting point: PartsOf splits a
 * DateTime into it, and ToDateTime checks the ranges and joins them again, so a date that does not
 * exist ends as nullopt there. Formatting and parsing walk the same patterns: TakeRun cuts off a
 * run, Parts::Of finds the number it means, and ToString writes it or Scanner reads it. The usual
 * pattern has a short way in both directions, which must agree with the walk.
 */
#include "base/DateTime.h"

#include <fmt/format.h>

#include <chrono>
#include <span>
#include <stdexcept>

#include "base/Text.h"

namespace tw {
namespace {

constexpr std::string_view kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Starts on Sunday because DayOfWeek, which counts Sunday as 0, indexes it.
constexpr std::string_view kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// A tick is 100 ns, so seven digits write any fraction of a second exactly.
constexpr int kFractionDigits = 7;
constexpr int kLastYear = 9999;

// Callers fill the first fields by position, so their order matters. Nothing is checked before
// ToDateTime; a parser may leave a month of 13 here.
struct Parts {
    int year, month, day, hour = 0, minute = 0, second = 0, fraction = 0;

    std::optional<DateTime> ToDateTime() const {
        if (year < 1 || year > kLastYear || month < 1 || month > 12) return std::nullopt;
        // The month is checked before this line because DaysInMonth needs a real one.
        if (day < 1 || day > DateTime::DaysInMonth(year, month)) return std::nullopt;
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
        const std::chrono::sys_days date = std::chrono::year(year) / month / day;
        return DateTime::UnixEpoch() + TimeSpan(date.time_since_epoch().count() * 24 + hour, minute, second) +
               TimeSpan::FromTicks(fraction);
    }

    /// The part that a letter of a pattern stands for, or null.
    int* Of(char letter) {
        const std::array parts{&year, &month, &day, &hour, &minute, &second, &fraction};
        // The letters follow the order of the array above, and case tells M (month) from m
        // (minute). An unknown letter gives npos, which lies past the array.
        const size_t index = std::string_view("yMdHmsf").find(letter);
        return index < parts.size() ? parts[index] : nullptr;
    }
};

Parts PartsOf(DateTime time) {
    // Date() drops the time of day first. Before 1970 the difference is negative, and a leftover
    // time would round toward zero, to the following day.
    const std::chrono::days days((time.Date() - DateTime::UnixEpoch()).Days());
    const std::chrono::year_month_day date{std::chrono::sys_days(days)};
    return {int(date.year()),
            int(unsigned(date.month())),
            int(unsigned(date.day())),
            time.Hour(),
            time.Minute(),
            time.Second(),
            int(time.Ticks() % TimeSpan::kTicksPerSecond)};
}

/// Takes the next piece off a pattern: a run of one letter, or a text in single quotes.
std::string_view TakeRun(std::string_view& pattern) {
    // The pattern must not be empty. With an unclosed quote, npos + 1 wraps to 0, and the max
    // below takes the quote alone, so the walk still moves on.
    const size_t end = pattern[0] == '\'' ? pattern.find('\'', 1) + 1 : pattern.find_first_not_of(pattern[0]);
    const std::string_view run = pattern.substr(0, std::max<size_t>(end, 1));
    pattern.remove_prefix(run.size());
    return run;
}

std::string_view Unquoted(std::string_view run) {
    return run.size() > 1 && run[0] == '\'' ? run.substr(1, run.size() - 2) : run;
}

// Reads a text from the front and drops what it has read. A failed Digits or Run may already have
// taken characters, so callers give up then instead of trying another reading.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_rest(text) {}

    bool AtEnd() const { return m_rest.empty(); }

    bool Literal(std::string_view text) {
        if (!m_rest.starts_with(text)) return false;
        m_rest.remove_prefix(text.size());
        return true;
    }

    bool Digits(int& number, size_t least, size_t most) {
        size_t count = 0;
        for (number = 0; count < std::min(most, m_rest.size()) && m_rest[count] >= '0' && m_rest[count] <= '9';) {
            number = number * 10 + (m_rest[count++] - '0');
        }
        m_rest.remove_prefix(count);
        return count >= least;
    }

    // Scales by the digits read: "5" becomes 5,000,000 ticks, and "05" becomes 500,000. An eighth
    // digit stays unread.
    bool Fraction(int& ticks) {
        const size_t before = m_rest.size();
        if (!Digits(ticks, 1, kFractionDigits)) return false;
        for (size_t digits = before - m_rest.size(); digits < kFractionDigits; ++digits) ticks *= 10;
        return true;
    }

    /// Gives the name's place in the list, counted from 1.
    bool Name(int& number, std::span<const std::string_view> names) {
        for (number = 1; number <= std::ssize(names); ++number) {
            if (Literal(names[number - 1])) return true;
        }
        return false;
    }

    bool Run(std::string_view run, Parts& parts) {
        int* const part = parts.Of(run[0]);
        int weekday = 0;
        if (!part) return Literal(Unquoted(run));
        if (run == "MMM") return Name(*part, kMonthNames);
        if (run == "ddd") return Name(weekday, kDayNames);
        if (run[0] == 'f') return Fraction(*part);
        // A single letter is loose and a longer run fixes the width: "M" takes "3" or "12", "MM"
        // takes two digits and "yyyy" four.
        if (!Digits(*part, run.size(), std::max<size_t>(run.size(), 2))) return false;
        if (run == "yy") *part += 2000;
        return true;
    }

private:
    std::string_view m_rest;
};

/// A text of the usual pattern, two digits a part but the year's four, without a walk of the pattern.
std::optional<DateTime> TryParseUsual(std::string_view text) {
    constexpr std::string_view kShape = "00/00/0000 00:00:00";
    if (text.size() != kShape.size()) return std::nullopt;
    for (size_t at = 0; at < text.size(); ++at) {
        const bool isDigit = text[at] >= '0' && text[at] <= '9';
        if (kShape[at] == '0' ? !isDigit : text[at] != kShape[at]) return std::nullopt;
    }
    const auto number = [&](size_t at, size_t digits) {
        int value = 0;
        for (size_t i = at; i < at + digits; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    // The shape puts the month first. A date such as 02/30 passes the shape and is refused by
    // ToDateTime.
    return Parts{number(6, 4), number(0, 2), number(3, 2), number(11, 2), number(14, 2), number(17, 2)}.ToDateTime();
}

}  // namespace

std::string TimeSpan::ToString() const {
    // All parts carry the sign, so a negative span is written as "-" and its positive twin: minus
    // 90 minutes gives "-01:30:00". INT64_MIN has no such twin, and negating it would overflow.
    if (m_ticks < 0 && m_ticks != INT64_MIN) return "-" + (-*this).ToString();
    std::string text = Days() != 0 ? fmt::format("{}.", Days()) : "";
    text += fmt::format("{:02}:{:02}:{:02}", Hours(), Minutes(), Seconds());
    // Padding keeps each digit in its place: 1 ms is 10,000 ticks, written ".0010000".
    if (m_ticks % kTicksPerSecond != 0) text += fmt::format(".{:07}", m_ticks % kTicksPerSecond);
    return text;
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    Scanner scanner(Text::Trim(text));
    const bool negative = scanner.Literal("-");
    int days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    // This number is hours unless a "." follows: in "1.12:00:00" the 1 moves to days. Seven digits
    // keep the ticks in range, as 9,999,999 days are about 8.64e18 and int64_t ends near 9.22e18.
    if (!scanner.Digits(hours, 1, 7)) return std::nullopt;
    if (scanner.Literal(".")) {
        days = hours;
        if (!scanner.Digits(hours, 1, 2)) return std::nullopt;
    }
    if (!scanner.Literal(":") || !scanner.Digits(minutes, 1, 2)) return std::nullopt;
    if (scanner.Literal(":") && !scanner.Digits(seconds, 1, 2)) return std::nullopt;
    if (scanner.Literal(".") && !scanner.Fraction(fraction)) return std::nullopt;
    // Hours past 23 must be written with days, so "36:00:00" is refused.
    if (!scanner.AtEnd() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    const TimeSpan span = TimeSpan(int64_t{days} * 24 + hours, minutes, seconds) + FromTicks(fraction);
    return negative ? -span : span;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const std::optional<DateTime> time = Parts{year, month, day, hour, minute, second}.ToDateTime();
    if (!time) throw std::out_of_range(fmt::format("no such time: {}-{}-{} {}:{}", year, month, day, hour, minute));
    *this = *time;
}

int DateTime::DaysInMonth(int year, int month) {
    return int(unsigned((std::chrono::year(year) / month / std::chrono::last).day()));
}

int DateTime::Year() const {
    return PartsOf(*this).year;
}

int DateTime::Month() const {
    return PartsOf(*this).month;
}

int DateTime::Day() const {
    return PartsOf(*this).day;
}

DateTime DateTime::AddMonths(int count) const {
    Parts parts = PartsOf(*this);
    // Months count from year 0, so January of year 1 is 12. For 31 January 2026 plus 1 this is
    // 24,313, which gives 2026 and month 2, and the day drops to 28. A year past 9999 fails in
    // ToDateTime and becomes MaxValue.
    const int months = parts.year * 12 + parts.month - 1 + count;
    if (months < 12) return MinValue();
    parts.year = months / 12;
    parts.month = months % 12 + 1;
    parts.day = std::min(parts.day, DaysInMonth(parts.year, parts.month));
    return parts.ToDateTime().value_or(MaxValue());
}

std::string DateTime::ToString(std::string_view pattern) const {
    Parts parts = PartsOf(*this);
    // Saves and replies write thousands of dates in the usual form; it needs no walk of the pattern.
    if (pattern == kUsualPattern) {
        char text[] = "MM/dd/yyyy HH:mm:ss";
        // Writes from the last digit back, over the letters that hold the places.
        const auto put = [&](int at, int value, int digits) {
            for (int i = digits - 1; i >= 0; --i, value /= 10) text[at + i] = static_cast<char>('0' + value % 10);
        };
        put(0, parts.month, 2);
        put(3, parts.day, 2);
        put(6, parts.year, 4);
        put(11, parts.hour, 2);
        put(14, parts.minute, 2);
        put(17, parts.second, 2);
        return {text, sizeof text - 1};
    }
    std::string text;
    while (!pattern.empty()) {
        const std::string_view run = TakeRun(pattern);
        const int* const part = parts.Of(run[0]);
        if (!part) {
            text += Unquoted(run);
        } else if (run == "MMM") {
            text += kMonthNames[*part - 1];
        } else if (run == "ddd") {
            text += kDayNames[DayOfWeek()];
        } else if (run[0] == 'f') {
            // Cut, not rounded: 1,234,567 ticks under "fff" give "123".
            text += fmt::format("{:07}", *part).substr(0, run.size());
        } else {
            // The run's length is a least width: "d" writes 5 as "5" and 12 as "12", while "dd"
            // writes 5 as "05".
            text += fmt::format("{:0{}}", run == "yy" ? *part % 100 : *part, run.size());
        }
    }
    return text;
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view pattern, DateTime today) {
    // Parts that the pattern lacks keep these values, so the time starts at midnight.
    Parts parts = PartsOf(today.Date());
    Scanner scanner(text);
    while (!pattern.empty()) {
        if (!scanner.Run(TakeRun(pattern), parts)) return std::nullopt;
    }
    return scanner.AtEnd() ? parts.ToDateTime() : std::nullopt;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    // Records and replies hold thousands of dates in the usual form, which the first pattern below reads as this does.
    if (const std::optional<DateTime> usual = TryParseUsual(Text::Trim(text))) return usual;
    // A pattern must use up the whole text, so at most one of these fits and their order does not
    // change the result. A zone mark such as "Z" at the end fits none.
    for (const std::string date : {"M/d/yyyy", "yyyy-M-d", "yyyy/M/d"}) {
        for (const char* time : {" H:m:s", "", " H:m", " H:m:s.f", "TH:m:s", "TH:m:s.f"}) {
            if (const auto parsed = TryParseExact(Text::Trim(text), date + time)) return parsed;
        }
    }
    return std::nullopt;
}

std::optional<DateTime> DateTime::TryParseHttpDate(std::string_view text) {
    // GMT is quoted because its M would otherwise be read as a month. The result is the time as
    // written, with no shift to Japan time.
    return TryParseExact(Text::Trim(text), "ddd, d MMM yyyy HH:mm:ss 'GMT'");
}

}  // namespace tw

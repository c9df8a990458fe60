// Times as 100 ns ticks. A DateTime has no zone: the game's are Japan time, whatever the machine's zone is.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

class TimeSpan {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr TimeSpan(int64_t hours, int64_t minutes, int64_t seconds)
        : m_ticks(hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond) {}

    static constexpr TimeSpan FromTicks(int64_t ticks) {
        TimeSpan span;
        span.m_ticks = ticks;
        return span;
    }
    /// Rounded to a millisecond, and held to twice the length of the calendar.
    static constexpr TimeSpan FromMilliseconds(double count) {
        constexpr double kLongest = 6.4e14;
        const double held = count < kLongest ? (count > -kLongest ? count : -kLongest) : kLongest;
        return FromTicks(static_cast<int64_t>(held + (held < 0 ? -0.5 : 0.5)) * kTicksPerMillisecond);
    }
    static constexpr TimeSpan FromSeconds(double count) { return FromMilliseconds(count * 1000); }
    static constexpr TimeSpan FromMinutes(double count) { return FromSeconds(count * 60); }
    static constexpr TimeSpan FromHours(double count) { return FromMinutes(count * 60); }
    static constexpr TimeSpan FromDays(double count) { return FromHours(count * 24); }

    constexpr int64_t Ticks() const { return m_ticks; }

    // The parts of the span. All have its sign.
    constexpr int Days() const { return static_cast<int>(m_ticks / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(m_ticks / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(m_ticks / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(m_ticks / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(m_ticks / kTicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(m_ticks) / kTicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(m_ticks) / kTicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(m_ticks) / kTicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(m_ticks) / kTicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(m_ticks) / kTicksPerMillisecond; }

    constexpr TimeSpan operator-() const { return FromTicks(-m_ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return FromTicks(m_ticks + other.m_ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return FromTicks(m_ticks - other.m_ticks); }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    auto operator<=>(const TimeSpan&) const = default;

    /// Both use the form "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;
    static std::optional<TimeSpan> TryParse(std::string_view text);

private:
    int64_t m_ticks = 0;
};

/// From year 1, which is the default, to year 9999. Arithmetic stops at those ends.
class DateTime {
public:
    constexpr DateTime() = default;
    /// Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static constexpr DateTime FromTicks(int64_t ticks) {
        DateTime time;
        time.m_ticks = ticks < 0 ? 0 : ticks > kMaxTicks ? kMaxTicks : ticks;
        return time;
    }
    static constexpr DateTime MinValue() { return {}; }
    static constexpr DateTime MaxValue() { return FromTicks(kMaxTicks); }
    static constexpr DateTime UnixEpoch() { return FromTicks(719'162 * TimeSpan::kTicksPerDay); }
    static int DaysInMonth(int year, int month);

    constexpr int64_t Ticks() const { return m_ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    constexpr int Hour() const { return TimeOfDay().Hours(); }
    constexpr int Minute() const { return TimeOfDay().Minutes(); }
    constexpr int Second() const { return TimeOfDay().Seconds(); }
    constexpr int Millisecond() const { return TimeOfDay().Milliseconds(); }
    /// Sunday is 0.
    constexpr int DayOfWeek() const { return static_cast<int>((m_ticks / TimeSpan::kTicksPerDay + 1) % 7); }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(m_ticks % TimeSpan::kTicksPerDay); }
    /// The midnight at which this day began.
    constexpr DateTime Date() const { return *this - TimeOfDay(); }

    constexpr DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }
    constexpr DateTime AddMinutes(double count) const { return *this + TimeSpan::FromMinutes(count); }
    constexpr DateTime AddHours(double count) const { return *this + TimeSpan::FromHours(count); }
    constexpr DateTime AddDays(double count) const { return *this + TimeSpan::FromDays(count); }
    /// A day that the new month lacks becomes its last day.
    DateTime AddMonths(int count) const;

    constexpr DateTime operator+(TimeSpan span) const { return FromTicks(m_ticks + span.Ticks()); }
    constexpr DateTime operator-(TimeSpan span) const { return FromTicks(m_ticks - span.Ticks()); }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(m_ticks - other.m_ticks); }
    constexpr DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    constexpr DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    auto operator<=>(const DateTime&) const = default;

    /// The form of saves and replies.
    static constexpr std::string_view kUsualPattern = "MM/dd/yyyy HH:mm:ss";
    /// A pattern has yyyy, yy, MMM, MM, M, ddd, dd, d, HH, H, mm, m, ss, s and f to fffffff; all else stands as it is.
    std::string ToString(std::string_view pattern = kUsualPattern) const;
    /// The text must fit the pattern exactly. A pattern without a date takes the date of `today`.
    static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view pattern,
                                                 DateTime today = MinValue());
    /// Year-month-day with "-" or "/", or month/day/year, each with an optional 24-hour time.
    static std::optional<DateTime> TryParse(std::string_view text);

    /// The form of an HTTP header, "Sat, 26 Dec 2026 14:23:59 GMT". A day of one digit is read too.
    std::string ToHttpDate() const { return ToString("ddd, dd MMM yyyy HH:mm:ss 'GMT'"); }
    static std::optional<DateTime> TryParseHttpDate(std::string_view text);

private:
    static constexpr int64_t kMaxTicks = 3'652'059 * TimeSpan::kTicksPerDay - 1;

    int64_t m_ticks = 0;
};

/// How far Japan time is ahead of UTC.
inline constexpr TimeSpan kJapanOffset{9, 0, 0};

}  // namespace tw

/*
 * Pins the calendar's limits, its arithmetic and the text forms of dates and spans. Parsing is
 * checked from both sides: good text gives the exact value, and text that is malformed or names a
 * time that does not exist gives an empty result instead of a corrected one.
 */
#include "base/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "base/Json.h"

namespace tw {
namespace {

TEST(DateTime, TheEndsOfTheCalendarAreTheSameInEveryZone) {
    for (const char* zone : {"America/Los_Angeles", "UTC"}) {
        // The zone belongs to the whole process, and tzset makes the C library read it again.
        setenv("TZ", zone, 1);
        tzset();
        // Ticks are 100 nanoseconds counted from the first day of year 1, so 1970 stands 719,162
        // days later.
        EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
        EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
        EXPECT_EQ(DateTime::MaxValue().Ticks(), 3'155'378'975'999'999'999);
        EXPECT_EQ(DateTime::MinValue().ToHttpDate(), "Mon, 01 Jan 0001 00:00:00 GMT");
        EXPECT_EQ(DateTime::MaxValue().ToString("yyyy/M/d H:mm:ss.fffffff"), "9999/12/31 23:59:59.9999999");

        // The last is an hour that Los Angeles skips.
        for (const DateTime time : {DateTime(), DateTime(9999, 12, 31, 23, 59, 59), DateTime(2026, 3, 8, 2, 30)}) {
            EXPECT_EQ(DateTime::TryParse(time.ToString()), time);
            EXPECT_EQ(JsonMapper::ToObject<DateTime>(JsonMapper::ToJson(time)), time);
        }
    }
}

TEST(DateTime, ArithmeticKnowsLeapYearsAndStopsAtTheEnds) {
    // The 31st has no match in February, so the day drops to the 29th of a leap year. The year
    // 2100 divides by 4 but is no leap year.
    EXPECT_EQ(DateTime(2024, 1, 31, 5).AddMonths(1), DateTime(2024, 2, 29, 5));
    EXPECT_EQ(DateTime(2100, 2, 28).AddDays(1), DateTime(2100, 3, 1));
    EXPECT_EQ(DateTime().AddSeconds(-1), DateTime::MinValue());
    // Far more days than a tick count can hold must stop at the limit, not overflow.
    EXPECT_EQ(DateTime(2026, 1, 1).AddDays(1e300), DateTime::MaxValue());
    EXPECT_EQ(DateTime(9999, 12, 1).AddMonths(1), DateTime::MaxValue());
}

TEST(DateTime, ExactParsingRefusesWhatDoesNotFitOrExist) {
    constexpr std::string_view kPattern = "yyyy/M/d H:mm:ss";
    EXPECT_EQ(DateTime::TryParseExact("2024/2/29 4:05:06", kPattern), DateTime(2024, 2, 29, 4, 5, 6));
    // Each text breaks one rule, among them a single-digit minute where the pattern wants two, a
    // wrong separator and a trailing space.
    for (const char* text : {"", "2023/2/29 4:05:06", "2024/13/1 4:05:06", "0000/1/1 0:00:00", "2024/2/1 24:00:00",
                             "2024/2/1 4:5:06", "2024-2-1 4:05:06", "2024/2/1 4:05:06 "}) {
        EXPECT_EQ(DateTime::TryParseExact(text, kPattern), std::nullopt) << text;
    }
}

// The usual form, which records hold by the thousand, reads as the other forms do: what does not exist is no date.
TEST(DateTime, TheUsualFormReadsAsTheOthersAndRefusesWhatDoesNotExist) {
    EXPECT_EQ(DateTime::TryParse(" 02/29/2024 04:05:06"), DateTime(2024, 2, 29, 4, 5, 6));
    EXPECT_EQ(DateTime::TryParse("2/29/2024 4:05:06"), DateTime(2024, 2, 29, 4, 5, 6));
    for (const char* text : {"02/29/2023 04:05:06", "13/01/2024 04:05:06", "01/01/0000 00:00:00", "01/01/2024 24:00:00",
                             "01/01/2024 00:60:00", "01/01/2024 00:00:6x"}) {
        EXPECT_EQ(DateTime::TryParse(text), std::nullopt) << text;
    }
}

TEST(TimeSpan, ItsTextReadsBack) {
    // These cover zero, a negative span under a day, a fraction of five ticks and a large negative
    // day count.
    for (const char* text : {"00:00:00", "-00:00:01", "1.02:03:04.0000005", "-20000.23:59:59"}) {
        EXPECT_EQ(TimeSpan::TryParse(text).value().ToString(), text);
    }
    // One day and two hours make 26 hours. Sixty minutes are refused, not carried into the hour.
    EXPECT_EQ(TimeSpan::TryParse("1.02:03:04"), TimeSpan(26, 3, 4));
    EXPECT_EQ(TimeSpan::TryParse("00:60:00"), std::nullopt);
}

}  // namespace
}  // namespace tw

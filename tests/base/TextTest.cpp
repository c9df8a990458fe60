/*
 * Pins down text and number handling at its edges. Strings are UTF-8 but measured in UTF-16 units,
 * patterns follow .NET's format strings, and conversions give a defined result for input that is
 * malformed or out of range.
 */
#include "base/Text.h"

#include <gmock/gmock.h>

#include "base/DateTime.h"

namespace tw {
namespace {

TEST(Text, CountsAndCutsInUtf16Units) {
    EXPECT_EQ(Text::Length("a城𠮷"), 4);
    EXPECT_EQ(Text::Length("\xE5\x9F"), 1);
    EXPECT_EQ(Text::Substring("a城𠮷b", 1, 3), "城𠮷");
    // The cut falls inside the surrogate pair of the last character, which is then left out whole.
    EXPECT_EQ(Text::Substring("a城𠮷b", 0, 3), "a城");
    EXPECT_EQ(Text::Substring("a城", 5), "");
}

TEST(Text, FormatFillsPlacesAndNeverReadsAnArgumentAsAPattern) {
    EXPECT_EQ(Text::Format("{1:D2}/{0,3}/{0,-2}|", "城", 7), "07/  城/城 |");
    EXPECT_EQ(Text::Format("{0:M/d} {1:F1}", DateTime(2026, 3, 5), 0.25f), "3/5 0.3");
    // Doubled braces become single ones, and a place with no matching argument stays as written.
    EXPECT_EQ(Text::Format("{{0}} {0} {2} {x} {", "{1}", 1), "{0} {1} {2} {x} {");
}

TEST(Text, KanaSortTogetherWhateverTheirScript) {
    std::vector<std::string> names = {"さなだ", "オダ", "だて", "あけち", "タケダ"};
    std::ranges::sort(names, [](const auto& a, const auto& b) { return Text::CompareKana(a, b) < 0; });
    EXPECT_THAT(names, testing::ElementsAre("あけち", "オダ", "さなだ", "タケダ", "だて"));
}

// The float 1.005f lies slightly below 1.005, yet gives 1.01, since rounding starts from its short
// decimal form.
TEST(Number, FloatsAreRoundedAsTheyReadWithHalvesAwayFromZero) {
    const struct {
        float value;
        const char* format;
        const char* text;
    } cases[] = {
        {1.15f, "", "1.15"},    {1e-5f, "", "1E-05"},       {35.681236f, "", "35.68124"}, {1.125f, "F2", "1.13"},
        {1.005f, "F2", "1.01"}, {-0.04f, "F1", "0.0"},      {9.96f, "f1", "10.0"},        {0.145f, "0%", "15%"},
        {1.5f, "0.##", "1.5"},  {-1234.5f, "N0", "-1,235"},
    };
    for (const auto& [value, format, text] : cases) EXPECT_EQ(FormatNumber(value, format), text);
    EXPECT_EQ(FormatNumber(-7, "D3"), "-007");
    // The magnitude of INT64_MIN does not fit in int64_t, so plain negation would overflow.
    EXPECT_EQ(FormatNumber(INT64_MIN, "#,0"), "-9,223,372,036,854,775,808");
}

TEST(Number, ConversionsAreDefinedForEveryInput) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    for (const char* text : {"", "+", "+-1", "1.0", "1,000", "2147483648"}) EXPECT_EQ(ParseInt(text), std::nullopt);
    EXPECT_EQ(Truncate(-1.9), -1);
    EXPECT_EQ(Truncate(1e30), INT_MAX);
    EXPECT_EQ(Truncate(NAN), 0);
    // A half goes to the even neighbour here, unlike in FormatNumber.
    EXPECT_EQ(RoundToInt(2.5), 2);
}

}  // namespace
}  // namespace tw

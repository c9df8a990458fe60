/*
 * Turns text into numbers and numbers into text. Parsing goes through one template that accepts
 * the whole text or nothing. A formatted number first becomes a Decimal, a string of digits with
 * the place of its point; the format is then read as a letter with a count or as a picture, and
 * either way ends in a Layout by which the digits are rounded and printed. The general form and
 * hexadecimal skip the Decimal and go straight to the library.
 */
#include "base/Number.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/Text.h"

namespace tw {
namespace {

// A widened float shows digits it never really had, as 0.1f does with 0.100000001. Cutting at this
// many significant digits hides them.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    text = Text::Trim(text);
    // from_chars takes a minus but no plus, so one plus is dropped here. "+-5" keeps its plus and
    // so fails, instead of passing as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end check refuses leftovers, as in "12a" or "1.5" read as an int. from_chars also reads
    // "inf" and "nan", which only the last test turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

/// A number as decimal digits, so that it is rounded as it reads and not as it is stored.
struct Decimal {
    // The value must be finite, since the text is split at its exponent. 12.5 at seven digits
    // prints as 1.250000e+01, which gives the digits 1250000 and, from exponent 1, a point after
    // two of them. 0.05 gets point -1: a zero follows the decimal point before the first digit.
    static Decimal Of(double value, int precision) {
        const std::string text = fmt::format("{:.{}e}", std::abs(value), precision - 1);
        const size_t exponent = text.find('e');
        return {value < 0, Text::Replace(text.substr(0, exponent), ".", ""), *ParseInt(text.substr(exponent + 1)) + 1};
    }

    static Decimal Of(int64_t value) {
        // The sign is cut from the text rather than by negating the value, which would overflow
        // for the lowest int64_t.
        const std::string digits = std::to_string(value).substr(value < 0);
        return {value < 0, digits, static_cast<int>(digits.size())};
    }

    // Places on either side of the stored digits read as zeros, so callers may ask for any place
    // without padding first.
    char At(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }

    void RoundTo(int decimals) {
        // 2.675 to two decimals keeps three digits, 267, and the 5 after them rounds up to 268.
        // When the cut lies before the first digit, `kept` is negative, the digit read is 0 and
        // nothing is left.
        const int kept = point + decimals;
        const bool up = At(kept) >= '5';
        digits.resize(std::max(kept, 0), '0');
        if (!up) return;
        while (digits.ends_with('9')) digits.pop_back();
        // Trailing nines were dropped, as they become zeros, which At supplies. If nothing
        // remains, the carry makes a new leading digit: 9.96 to one decimal turns from 99 into 1
        // with the point one place further on, so 10.0. 0.5 to no decimals becomes 1 in the same
        // way.
        if (digits.empty()) {
            digits = "1";
            ++point;
        } else {
            ++digits.back();
        }
    }

    bool negative;
    std::string digits;
    /// How many of the digits stand before the decimal point.
    int point;
};

// The least counts are filled up with zeros; decimals between the least and the most appear only
// as far as the last one that is not zero.
struct Layout {
    int leastWhole = 1;
    int leastDecimals = 0;
    int mostDecimals = 0;
    bool grouped = false;
};

std::string Print(Decimal number, const Layout& layout) {
    number.RoundTo(layout.mostDecimals);
    const size_t zeros = number.digits.find_first_not_of('0');
    const bool isZero = zeros == std::string::npos;
    // The sign is decided after rounding, so that -0.001 with two decimals prints as 0.00 and not
    // as -0.00.
    std::string text = number.negative && !isZero ? "-" : "";
    // `place` counts the whole digits still to write. 5 with three least places reads two places
    // before its first digit and gives 005; 1234567 gets its commas when 6 and 3 places are left.
    for (int place = std::max(isZero ? 0 : number.point - static_cast<int>(zeros), layout.leastWhole); place > 0;) {
        text += number.At(number.point - place--);
        if (layout.grouped && place > 0 && place % 3 == 0) text += ',';
    }
    int decimals = layout.mostDecimals;
    while (decimals > layout.leastDecimals && number.At(number.point + decimals - 1) == '0') --decimals;
    if (decimals > 0) text += '.';
    for (int i = 0; i < decimals; ++i) text += number.At(number.point + i);
    return text;
}

std::string PrintPicture(Decimal number, std::string_view picture) {
    const size_t first = picture.find_first_of("0#");
    // A picture without a place for a digit is returned as it stands, and the number does not
    // appear.
    if (first == std::string_view::npos) return std::string(picture);
    const size_t end = picture.find_last_of("0#") + 1;
    const std::string_view places = picture.substr(first, end - first);
    const std::string_view whole = places.substr(0, places.find('.'));
    const std::string_view decimals = places.substr(std::min(whole.size() + 1, places.size()));
    // Moving the point two places multiplies by 100 without rounding: 0.25 with "0%" prints 25%.
    // The sign itself is copied with the text round the places.
    if (Text::Contains(picture, "%")) number.point += 2;
    const Layout layout{static_cast<int>(std::ranges::count(whole, '0')),
                        static_cast<int>(std::ranges::count(decimals, '0')), static_cast<int>(decimals.size()),
                        Text::Contains(whole, ",")};
    return fmt::format("{}{}{}", picture.substr(0, first), Print(number, layout), picture.substr(end));
}

std::string Print(const Decimal& number, std::string_view format) {
    const std::optional<int> count = ParseInt(format.substr(1));
    const int decimals = count.value_or(2);
    // A letter counts as one only if it stands alone or a number follows; otherwise '0' sends the
    // whole format to the picture branch. "F" alone means two decimals. The format must not be
    // empty, which the callers check.
    switch (count || format.size() == 1 ? format[0] : '0') {
        case 'D':
        case 'd': return Print(number, Layout{std::max(count.value_or(1), 1)});
        case 'F':
        case 'f': return Print(number, Layout{1, decimals, decimals});
        case 'N':
        case 'n': return Print(number, Layout{1, decimals, decimals, true});
        default: return PrintPicture(number, format);
    }
}

std::string FormatReal(double value, int precision, std::string_view format) {
    // Infinities and NaN have no digits for Decimal to take apart, so they ignore the format.
    if (format.empty() || !std::isfinite(value)) return FormatGeneral(value, precision);
    return Print(Decimal::Of(value, precision), format);
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
    return Parse<int>(text);
}

std::optional<int64_t> ParseLong(std::string_view text) {
    return Parse<int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

std::string FormatGeneral(double value, int digits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Negative zero equals 0 too and so loses its sign.
    return value == 0 ? "0" : fmt::format("{:.{}G}", value, digits);
}

std::string FormatNumber(float value, std::string_view format) {
    return FormatReal(value, kFloatDigits, format);
}

std::string FormatNumber(double value, std::string_view format) {
    return FormatReal(value, kDoubleDigits, format);
}

std::string FormatNumber(int64_t value, std::string_view format) {
    if (format.empty()) return std::to_string(value);
    // The count is the least width, filled with zeros: 10 gives 0A for "X2" and A for "X".
    if (format[0] == 'X') return fmt::format("{:0{}X}", value, ParseInt(format.substr(1)).value_or(1));
    if (format[0] == 'x') return fmt::format("{:0{}x}", value, ParseInt(format.substr(1)).value_or(1));
    return Print(Decimal::Of(value), format);
}

int FloorToInt(double value) {
    return Truncate(std::floor(value));
}

int CeilToInt(double value) {
    return Truncate(std::ceil(value));
}

int RoundToInt(double value) {
    // nearbyint follows the current rounding mode, by default to the nearest with halves to even:
    // 2.5 gives 2 and 3.5 gives 4.
    return Truncate(std::nearbyint(value));
}

}  // namespace tw

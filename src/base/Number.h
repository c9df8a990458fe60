// Numbers to and from text, without the locale. In text, halves round away from zero.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

/// Blanks round the number and a sign are allowed. Anything else, or an overflow, gives nothing.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// At most `digits` significant digits and no trailing zeros: "35.68124", "2", "1E-05", "1.5E+15".
std::string FormatGeneral(double value, int digits);

/// A float counts as its first seven digits and a double as its first fifteen. The format is empty for the general
/// form, a letter with a count ("D3", "F2", "N0", "X2"), or a picture ("000", "0.##", "#,0", "0%").
std::string FormatNumber(float value, std::string_view format = {});
std::string FormatNumber(double value, std::string_view format = {});
std::string FormatNumber(int64_t value, std::string_view format = {});
inline std::string FormatNumber(int value, std::string_view format = {}) {
    return FormatNumber(int64_t{value}, format);
}

/// Cuts toward zero. Unlike a cast it is defined for every value: it stops at the type's ends, and gives 0 for NaN.
template <class Integer = int>
constexpr Integer Truncate(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    return value == value ? static_cast<Integer>(value) : 0;
}

int FloorToInt(double value);
int CeilToInt(double value);
/// Halves go to the even neighbour.
int RoundToInt(double value);

}  // namespace tw

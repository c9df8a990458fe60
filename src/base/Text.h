// Text is UTF-8, and the game counts its length in UTF-16 units. A broken byte reads as U+FFFD.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Number.h"

namespace tw::Text {

int Length(std::string_view text);
/// By UTF-16 units, held to the text's ends. A character that would be cut in two is left out.
std::string Substring(std::string_view text, int start, int length = std::numeric_limits<int>::max());

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);
std::string Encode(char32_t character);

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}
/// Without the ASCII white space at both ends.
std::string_view Trim(std::string_view text);
/// Keeps empty pieces, so the empty text gives one.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
/// Only ASCII letters change.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

/// Japanese dictionary order, in which hiragana and katakana sort together: below, at or above zero.
int CompareKana(std::string_view a, std::string_view b);

/// One value for Format: a text, a number, a date or a time span.
class Argument {
public:
    template <class T>
    Argument(const T& value)
        : m_print([&value]([[maybe_unused]] std::string_view format) -> std::string {
              if constexpr (std::is_floating_point_v<T>) {
                  return FormatNumber(value, format);
              } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
                  return FormatNumber(static_cast<int64_t>(value), format);
              } else if constexpr (requires { value.ToString(format); }) {
                  return format.empty() ? value.ToString() : value.ToString(format);
              } else if constexpr (requires { value.ToString(); }) {
                  return value.ToString();
              } else {
                  return std::string(value);
              }
          }) {}

    std::string Print(std::string_view format) const { return m_print(format); }

private:
    std::function<std::string(std::string_view)> m_print;
};

std::string FormatList(std::string_view pattern, std::initializer_list<Argument> arguments);

/// Fills "{0}", "{1:D2}" and "{2,5}" in a text that comes from content. "{{" is a brace, and a place that has no
/// argument stays as it is. Texts written in code use fmt::format.
template <class... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments) {
    return FormatList(pattern, {Argument(arguments)...});
}

}  // namespace tw::Text

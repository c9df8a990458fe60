#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

using NameLookup = std::function<std::optional<std::string>(std::string_view name)>;

/// Replaces each {expression} in a text. An expression is a name, which stands for its text as it is, or arithmetic
/// with + - * / % ( ), floor( ), comparisons, 'texts' and `a ? b : c`; `size.x` is the first number of `size`. A
/// trailing ":02" pads with zeros. A place such as "{0}" is left alone. Throws std::invalid_argument.
std::string Substitute(std::string_view text, const NameLookup& lookup);

/// Everything but "", "0" and "false".
bool IsTrue(std::string_view value);

}  // namespace tw

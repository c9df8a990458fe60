// Lays JSON out for people to read. The result is for display: its escapes are undone, so it may not parse again.
#pragma once

#include <string>
#include <string_view>

namespace tw::JsonFormatter {

enum class IndentType { Space, Tab };

/// Turns escapes into their characters, then drops every blank, tab and line break, inside strings too.
std::string ToMinifyPrint(std::string_view json);

/// The minified text with one member or element on each line. A level is one tab, or `indentSize` blanks.
/// Throws std::out_of_range for an unknown `indentType`.
std::string ToPrettyPrint(std::string_view json, IndentType indentType = IndentType::Space, int indentSize = 4);

}  // namespace tw::JsonFormatter

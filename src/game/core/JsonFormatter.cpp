/*
 * Undoes JSON escapes and lays the text out again without parsing it. Unescape walks the input
 * once, with TakeUnit and CompleteCharacter taking Unicode escapes off its front. ToPrettyPrint
 * works on the output of ToMinifyPrint, tracking only the depth and whether it is inside a string,
 * so malformed input is not rejected.
 */
#include "game/core/JsonFormatter.h"

#include <charconv>
#include <stdexcept>

#include "base/Text.h"

namespace tw::JsonFormatter {
namespace {

// A backslash, the letter u and four hexadecimal digits.
constexpr size_t kUnitEscapeLength = 6;

/// Takes one escaped UTF-16 unit off the front of the text, if one is there.
std::optional<char32_t> TakeUnit(std::string_view& text) {
    if (!text.starts_with("\\u") || text.size() < kUnitEscapeLength) return std::nullopt;
    const char* end = text.data() + kUnitEscapeLength;
    uint16_t unit = 0;
    // Parsing stops at the first character that is not a hexadecimal digit, so it reaches `end`
    // only if all four are. On failure the text is left untouched for the caller.
    if (std::from_chars(text.data() + 2, end, unit, 16).ptr != end) return std::nullopt;
    text.remove_prefix(kUnitEscapeLength);
    return unit;
}

/// Takes the second half too, if `unit` is the first of a surrogate pair.
char32_t CompleteCharacter(char32_t unit, std::string_view& text) {
    constexpr char32_t kFirstHalves = 0xD800, kSecondHalves = 0xDC00, kPastHalves = 0xE000;
    if (unit < kFirstHalves || unit >= kPastHalves) return unit;
    // Reads ahead on a copy, so that an escape which is no second half stays in `text` and is
    // decoded by itself next.
    std::string_view rest = text;
    const char32_t second = TakeUnit(rest).value_or(0);
    if (unit >= kSecondHalves || second < kSecondHalves || second >= kPastHalves) return U'\uFFFD';
    text = rest;
    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
    return 0x10000 + ((unit - kFirstHalves) << 10) + (second - kSecondHalves);
}

char EscapedBy(char letter) {
    switch (letter) {
        case 'b': return '\b';
        case 'f': return '\f';
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        // Quotes, backslashes and slashes stand for themselves, as does an unknown letter.
        default: return letter;
    }
}

std::string Unescape(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        if (const std::optional<char32_t> unit = TakeUnit(text)) {
            result += Text::Encode(CompleteCharacter(*unit, text));
        } else if (text[0] == '\\' && text.size() > 1) {
            result += EscapedBy(text[1]);
            text.remove_prefix(2);
        } else {
            result += text[0];
            text.remove_prefix(1);
        }
    }
    return result;
}

std::string OneLevel(IndentType indentType, int indentSize) {
    switch (indentType) {
        // A negative size would turn into a huge unsigned length.
        case IndentType::Space: return std::string(std::max(indentSize, 0), ' ');
        case IndentType::Tab: return "\t";
    }
    throw std::out_of_range("indentType");
}

}  // namespace

std::string ToMinifyPrint(std::string_view json) {
    // Unescaping comes first, so blanks that were written as escapes are dropped too.
    std::string text = Unescape(json);
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    return text;
}

std::string ToPrettyPrint(std::string_view json, IndentType indentType, int indentSize) {
    const std::string level = OneLevel(indentType, indentSize);
    const std::string text = ToMinifyPrint(json);
    std::string result;
    int depth = 0;
    const auto breakLine = [&](int depthChange) {
        // The depth changes before the indent is written, which puts a closing bracket level with
        // the line that opened it. A depth below zero writes no indent.
        depth += depthChange;
        result += '\n';
        for (int i = 0; i < depth; ++i) result += level;
    };

    bool isInString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' && i > 0 && text[i - 1] != '\\') isInString = !isInString;
        if (isInString) {
            result += c;
        } else if (text.compare(i, 2, "[]") == 0) {
            // An empty list stays on one line, and the extra step passes over its second bracket.
            result += "[]";
            ++i;
        } else {
            if (c == '}' || c == ']') breakLine(-1);
            result += c;
            if (c == '{' || c == '[') breakLine(+1);
            if (c == ',') breakLine(0);
            if (c == ':') result += ' ';
        }
    }
    return result;
}

}  // namespace tw::JsonFormatter

/*
 * Measures, cuts, splits, compares and fills in UTF-8 text. Length and Substring go through
 * Decode, so both count a character beyond the 16-bit range as two units. FormatList walks a
 * pattern and hands each brace place to Fill, which uses Split to separate index from width and
 * Length to pad. Replace is a Split followed by a Join.
 */
#include "base/Text.h"

#include <unicode/ucol.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <memory>

namespace tw::Text {
namespace {

std::string Shifted(std::string_view text, char first, char last, int by) {
    std::string shifted(text);
    for (char& letter : shifted) {
        // The bytes of a multi-byte character lie outside both ASCII letter ranges, so they pass
        // through untouched.
        if (letter >= first && letter <= last) letter = static_cast<char>(letter + by);
    }
    return shifted;
}

/// `place` is what stands between the braces: index[,width][:format].
std::optional<std::string> Fill(std::string_view place, std::initializer_list<Argument> arguments) {
    const std::string_view head = place.substr(0, place.find(':'));
    // Without a colon, head is the whole place and the min keeps substr in range, leaving an empty
    // format.
    const std::string_view format = place.substr(std::min(head.size() + 1, place.size()));
    const std::vector<std::string> numbers = Split(head, ",");
    const std::optional<int> index = ParseInt(numbers[0]);
    if (!index || *index < 0 || *index >= std::ssize(arguments)) return std::nullopt;

    const std::string text = arguments.begin()[*index].Print(format);
    const int width = numbers.size() > 1 ? ParseInt(numbers[1]).value_or(0) : 0;
    // "{0,5}" with 42 puts three spaces before it, "{0,-5}" puts them after it. A text longer than
    // the width is not cut.
    const std::string padding(std::max(std::abs(width) - Length(text), 0), ' ');
    return width < 0 ? text + padding : padding + text;
}

}  // namespace

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    for (int32_t at = 0, size = static_cast<int32_t>(text.size()); at < size;) {
        UChar32 character;
        // The macro moves `at` past the bytes it read, which is why the loop header has no step.
        U8_NEXT_OR_FFFD(bytes, at, size, character);
        characters += static_cast<char32_t>(character);
    }
    return characters;
}

std::string Encode(char32_t character) {
    char bytes[U8_MAX_LENGTH];
    int size = 0;
    U8_APPEND_UNSAFE(bytes, size, character);
    return std::string(bytes, size);
}

std::string Encode(std::u32string_view characters) {
    std::string text;
    for (char32_t character : characters) text += Encode(character);
    return text;
}

int Length(std::string_view text) {
    int units = 0;
    for (char32_t character : Decode(text)) units += U16_LENGTH(character);
    return units;
}

std::string Substring(std::string_view text, int start, int length) {
    std::string part;
    int64_t at = 0;
    for (char32_t character : Decode(text)) {
        const int64_t next = at + U16_LENGTH(character);
        // The end is summed in 64 bits because the default length is the largest int, to which any
        // positive start would overflow. A character is kept only if all its units fit: a two-unit
        // character at 1 is dropped from Substring(text, 0, 2).
        if (at >= start && next <= int64_t{start} + length) part += Encode(character);
        at = next;
    }
    return part;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return text.substr(0, 0);
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // The empty separator would be found at 0 for ever, so it is not searched for and the text
    // stays in one piece. Replace with an empty `from` thus changes nothing.
    for (size_t end; !separator.empty() && (end = text.find(separator)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        // Recognises the first piece by its address, not its content, so equal or empty pieces
        // still get their separators.
        if (&piece != pieces.data()) text += separator;
        text += piece;
    }
    return text;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    return Join(Split(text, from), to);
}

std::string ToLower(std::string_view text) {
    return Shifted(text, 'A', 'Z', 'a' - 'A');
}

std::string ToUpper(std::string_view text) {
    return Shifted(text, 'a', 'z', 'A' - 'a');
}

int CompareKana(std::string_view a, std::string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    static const std::unique_ptr<UCollator, decltype(&ucol_close)> collator(ucol_open("ja", &status), &ucol_close);
    // Without a collator the order falls back to that of the bytes. An empty text needs no
    // collation rules.
    if (!collator || a.empty() || b.empty()) return a.compare(b);
    return ucol_strcollUTF8(collator.get(), a.data(), static_cast<int32_t>(a.size()), b.data(),
                            static_cast<int32_t>(b.size()), &status);
}

std::string FormatList(std::string_view pattern, std::initializer_list<Argument> arguments) {
    std::string text;
    while (!pattern.empty()) {
        const size_t close = pattern[0] == '{' ? pattern.find('}') : std::string_view::npos;
        std::optional<std::string> filled;
        if (close != std::string_view::npos) filled = Fill(pattern.substr(1, close - 1), arguments);
        text += filled ? *filled : pattern.substr(0, 1);
        // A filled place is skipped whole, a doubled brace by two and anything else by one.
        // "{{0}}" finds no index in "{0", so it yields "{", "0" and "}". An unfilled "{7}" is
        // copied character by character.
        pattern.remove_prefix(filled ? close + 1 : pattern.starts_with("{{") || pattern.starts_with("}}") ? 2 : 1);
    }
    return text;
}

}  // namespace tw::Text

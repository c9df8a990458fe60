#include "widgets/TextLayout.h"

#include <algorithm>

#include "base/Text.h"
#include "widgets/Font.h"

namespace tw {

namespace {

/// Shrinking to fit tries scales down to this, in these steps.
constexpr float kSmallestScale = 0.3f;
constexpr float kScaleStep = 0.02f;
constexpr char32_t kEllipsis = U'…';

// Japanese typesetting keeps these off the start and the end of a line.
constexpr std::u32string_view kNoLineStart =
    U"、。，．・：；？！‼⁉ー－～…‥）」』】〕〉》］｝”’ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々ゝゞヽヾ,.:;?!)]}%";
constexpr std::u32string_view kNoLineEnd = U"（「『【〔〈《［｛“‘([{$¥￥";

// A newline is left out because Lines has already split the text there.
bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

/// Characters of scripts that break between any two letters.
bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// The order of the tests matters. No break comes before a blank, so a run of blanks stays at the
// end of its line, where it adds no width; after a blank a break is allowed even before a mark
// that should not start a line. Otherwise one side must be ideographic: "日A" may break, "AB" and
// "日。" may not.
bool CanBreakBetween(char32_t before, char32_t after) {
    if (IsBlank(after)) return false;
    if (IsBlank(before)) return true;
    if (kNoLineStart.find(after) != std::u32string_view::npos) return false;
    if (kNoLineEnd.find(before) != std::u32string_view::npos) return false;
    return IsIdeographic(before) || IsIdeographic(after);
}

// Six digits give an opaque colour and eight set the alpha too: "ff8000" becomes 255, 128, 0, 255.
// For anything else the empty result makes ReadMarkup keep the bracket as text.
std::optional<Color> ParseMark(std::u32string_view mark) {
    if (mark.size() != 6 && mark.size() != 8) return std::nullopt;
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < mark.size(); ++i) {
        const char32_t c = mark[i];
        int digit = -1;
        if (c >= U'0' && c <= U'9') digit = static_cast<int>(c - U'0');
        if (c >= U'a' && c <= U'f') digit = static_cast<int>(c - U'a') + 10;
        if (c >= U'A' && c <= U'F') digit = static_cast<int>(c - U'A') + 10;
        if (digit < 0) return std::nullopt;
        // The first digit of a pair overwrites the byte, including the preset alpha, and the
        // second is added: "80" is 8 * 16 + 0 = 128.
        bytes[i / 2] = (i % 2 == 0) ? digit * 16 : bytes[i / 2] + digit;
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

using Characters = std::vector<MarkedCharacter>;

float Advance(const Font& font, char32_t c) {
    return c == U'\n' ? 0 : font.Advance(c);
}

TextLayout::Line MakeLine(const Font& font, Characters::const_iterator from, Characters::const_iterator to) {
    TextLayout::Line line;
    float x = 0;
    for (auto it = from; it != to; ++it) {
        line.characters.push_back({it->character, it->color, it->marked, x});
        x += Advance(font, it->character);
        // Blanks get a place, but the width ends at the last character that is not blank. With
        // advances of 0.5, "ab" and two blanks have a width of 1, not 2.
        if (!IsBlank(it->character)) line.width = x;
    }
    return line;
}

/// A paragraph's last line should carry more than this many letters: one or two alone under a full line read as a
/// mistake.
constexpr int kFewestOnLastLine = 3;

/// Whether what stands from `from` to the end of the paragraph fits on one line; `letters` counts its letters.
bool FitsAsLastLine(const Font& font, Characters::const_iterator from, Characters::const_iterator end, float limit,
                    int& letters) {
    float width = 0;
    letters = 0;
    for (auto it = from; it != end; ++it) {
        width += Advance(font, it->character);
        if (!IsBlank(it->character)) ++letters;
    }
    return width <= limit;
}

/// Moves the break before the last line back to an earlier opportunity when the last line would hold only a letter
/// or two, as long as what then goes onto it still fits.
Characters::const_iterator KeepLastLineFull(const Font& font, const Characters& paragraph, float limit,
                                            const std::vector<Characters::const_iterator>& opportunities,
                                            Characters::const_iterator breakAt) {
    // Only a break whose remainder fits on one line is moved, since otherwise more breaks follow.
    // Take six ideographs and room for five: the break after the fifth leaves one letter, the one
    // after the fourth leaves two, the one after the third leaves three and is taken, giving 3 and
    // 3 instead of 5 and 1.
    int letters = 0;
    if (breakAt == paragraph.end() || !FitsAsLastLine(font, breakAt, paragraph.end(), limit, letters) ||
        letters >= kFewestOnLastLine || letters == 0) {
        return breakAt;
    }
    for (auto it = opportunities.rbegin(); it != opportunities.rend(); ++it) {
        if (*it >= breakAt) continue;
        // Earlier breaks only make the last line longer, so once one does not fit, none before it
        // will.
        if (!FitsAsLastLine(font, *it, paragraph.end(), limit, letters)) break;
        if (letters >= kFewestOnLastLine) return *it;
    }
    return breakAt;
}

/// Breaks one paragraph into lines no wider than `limit`, or not at all for a limit of 0.
void Wrap(const Font& font, const Characters& paragraph, float limit, std::vector<TextLayout::Line>& lines) {
    auto start = paragraph.begin();
    // An empty paragraph still takes a line, so "a\n\nb" has three.
    if (paragraph.empty()) lines.push_back({});
    std::vector<Characters::const_iterator> opportunities;
    while (start != paragraph.end()) {
        float width = 0;
        auto breakAt = paragraph.end();
        auto opportunity = paragraph.end();
        opportunities.clear();
        for (auto it = start; it != paragraph.end(); ++it) {
            const float advance = Advance(font, it->character);
            // A blank never forces a break; it may run past the edge. The first character is taken
            // even if it alone is wider than the limit, so every pass moves forward and the loop
            // ends.
            if (limit > 0 && width + advance > limit && it != start && !IsBlank(it->character)) {
                if (opportunity != paragraph.end()) {
                    breakAt = opportunity;
                } else if (kNoLineStart.find(it->character) != std::u32string_view::npos) {
                    breakAt = it + 1;  // the mark hangs past the edge rather than starting a line
                } else {
                    breakAt = it;
                }
                break;
            }
            width += advance;
            if (it + 1 != paragraph.end() && CanBreakBetween(it->character, (it + 1)->character)) {
                opportunity = it + 1;
                opportunities.push_back(opportunity);
            }
        }
        breakAt = KeepLastLineFull(font, paragraph, limit, opportunities, breakAt);
        lines.push_back(MakeLine(font, start, breakAt));
        // Opportunities never lie before a blank, so blanks can stand here only after a mark that
        // was left hanging past the edge; they are skipped so that the next line starts with a
        // letter.
        start = breakAt;
        while (start != paragraph.end() && IsBlank(start->character)) ++start;
    }
}

std::vector<TextLayout::Line> Lines(const Font& font, const Characters& characters, float limit) {
    std::vector<TextLayout::Line> lines;
    if (characters.empty()) return lines;
    Characters paragraph;
    for (const MarkedCharacter& marked : characters) {
        if (marked.character == U'\n') {
            Wrap(font, paragraph, limit, lines);
            paragraph.clear();
        } else {
            paragraph.push_back(marked);
        }
    }
    // The last paragraph has no newline behind it. Text that ends in a newline gets an empty last
    // line here.
    Wrap(font, paragraph, limit, lines);
    return lines;
}

float HeightOf(size_t lines, float spacing) {
    // Spacing goes between lines only: three lines at 0.2 are 3.4 high. The test for 0 also keeps
    // the unsigned lines - 1 from wrapping round.
    return lines == 0 ? 0 : static_cast<float>(lines) + static_cast<float>(lines - 1) * spacing;
}

float WidestOf(const std::vector<TextLayout::Line>& lines) {
    float widest = 0;
    for (const TextLayout::Line& line : lines) widest = std::max(widest, line.width);
    return widest;
}

/// Cuts the lines to a number, and ends the last with an ellipsis that fits.
void Cut(const Font& font, std::vector<TextLayout::Line>& lines, int maxLines, float limit) {
    // A maxLines of 0 or less means any number of lines.
    if (maxLines <= 0 || std::ssize(lines) <= maxLines) return;
    lines.resize(maxLines);
    TextLayout::Line& last = lines.back();
    const float ellipsis = font.Advance(kEllipsis);
    // Where the next character would start, counting trailing blanks, which the line's width
    // leaves out.
    const auto end = [&] {
        return last.characters.empty() ? 0 : last.characters.back().x + Advance(font, last.characters.back().character);
    };
    while (!last.characters.empty() && limit > 0 && end() + ellipsis > limit) last.characters.pop_back();
    const float x = end();
    // The conditional yields a copy, not a reference into the vector, so tail stays valid when
    // push_back reallocates.
    const TextLayout::Placed& tail = last.characters.empty() ? TextLayout::Placed{} : last.characters.back();
    last.characters.push_back({kEllipsis, tail.color, tail.marked, x});
    last.width = x + ellipsis;
}

}  // namespace

std::vector<MarkedCharacter> ReadMarkup(std::string_view text, bool markup) {
    const std::u32string characters = Text::Decode(text);
    std::vector<MarkedCharacter> marked;
    // A stack, so marks nest: in "[ff0000]a[00ff00]b[-]c[-]d" a is red, b green, c red again, and
    // d white and unmarked.
    std::vector<Color> colours;
    for (size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        if (markup && c == U'[') {
            const size_t close = characters.find(U']', i);
            if (close != std::u32string::npos) {
                const std::u32string_view inside = std::u32string_view(characters).substr(i + 1, close - i - 1);
                if (inside == U"-") {
                    if (!colours.empty()) colours.pop_back();
                    i = close;
                    continue;
                }
                // A bracket that holds no colour, as in "[OK]", falls through and is kept as text.
                if (const std::optional<Color> colour = ParseMark(inside)) {
                    colours.push_back(*colour);
                    i = close;
                    continue;
                }
            }
        }
        marked.push_back({c, colours.empty() ? Color::White() : colours.back(), !colours.empty()});
    }
    return marked;
}

std::string StripMarkup(std::string_view text) {
    std::u32string plain;
    for (const MarkedCharacter& marked : ReadMarkup(text, true)) plain += marked.character;
    return Text::Encode(plain);
}

TextLayout TextLayout::Make(const Request& request, const Font& font) {
    TextLayout layout;
    layout.request = request;
    const Characters characters = ReadMarkup(request.text, request.markup);
    const float spacing = request.spacing;

    if (request.shrink && request.width > 0 && request.height <= 0) {
        // Unwrapped, and shrunk until the longest line fits.
        layout.lines = Lines(font, characters, 0);
        // One division is enough because nothing wraps: a widest line of 12.5 in a width of 10
        // gives 0.8. kSmallestScale does not bound this case.
        const float widest = WidestOf(layout.lines);
        layout.scale = widest > request.width ? request.width / widest : 1;
    } else if (request.shrink && request.height > 0) {
        // Goes from large to small, so the first scale that fits is the largest one tried. Smaller
        // letters leave more room per line, hence the new wrapping each time: at 0.5 a width of 10
        // holds 20 units. If none fits, the last scale tried stays.
        for (float scale = 1; scale >= kSmallestScale; scale -= kScaleStep) {
            layout.scale = scale;
            layout.lines = Lines(font, characters, request.width > 0 ? request.width / scale : 0);
            const bool fits = HeightOf(layout.lines.size(), spacing) * scale <= request.height &&
                              (request.width <= 0 || WidestOf(layout.lines) * scale <= request.width);
            if (fits) break;
        }
    } else {
        layout.lines = Lines(font, characters, request.width);
    }
    // Cutting comes after the scale is settled, so maxLines does not keep the text any larger.
    Cut(font, layout.lines, request.maxLines, request.width > 0 ? request.width / layout.scale : 0);
    // This size is unscaled, like the lines; multiply by the layout's scale to get the size in the
    // request's units.
    layout.size = {WidestOf(layout.lines), HeightOf(layout.lines.size(), spacing)};
    return layout;
}

}  // namespace tw

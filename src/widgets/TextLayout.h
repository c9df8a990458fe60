// How a label's text lies in lines. Everything is in multiples of the font size.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace tw {

class Font;

/// A character, and the colour that marks give it, if any; the label's own colour stands for the others.
struct MarkedCharacter {
    char32_t character;
    Color color;
    bool marked = false;
};

/// The characters of a text with the colours of its "[rrggbb]" and "[-]" marks. A mark that is not closed holds to the
/// end, across lines.
std::vector<MarkedCharacter> ReadMarkup(std::string_view text, bool markup);
/// The text without its marks.
std::string StripMarkup(std::string_view text);

struct TextLayout {
    struct Placed {
        char32_t character;
        Color color;
        bool marked;
        /// From the line's left end.
        float x;
    };
    struct Line {
        std::vector<Placed> characters;
        float width = 0;
    };

    /// What the layout was made from.
    struct Request {
        std::string text;
        const Font* font = nullptr;
        bool markup = true;
        float width = 0;
        float height = 0;
        int maxLines = 0;
        bool shrink = false;
        float spacing = 0;
        bool operator==(const Request&) const = default;
    };

    Request request;
    std::vector<Line> lines;
    /// How much the letters were shrunk to fit.
    float scale = 1;
    /// Of the whole block, before `scale`.
    Vector2 size{0};

    /// `width` and `height` are already in multiples of the font size; 0 is no limit.
    static TextLayout Make(const Request& request, const Font& font);
};

}  // namespace tw

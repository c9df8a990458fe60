#pragma once

#include <memory>
#include <string_view>

#include "engine/Math.h"

namespace tw {

class FontFace;

/// A typeface for labels. Measures are in multiples of the font size and do not depend on the screen.
class Font {
public:
    explicit Font(std::shared_ptr<FontFace> face) : m_face(std::move(face)) {}

    /// "regular", "bold" or "brush"; null for any other name.
    static std::shared_ptr<Font> Named(std::string_view name);
    static std::shared_ptr<Font> Default() { return Named("bold"); }

    float Advance(char32_t character) const;
    /// The size of a text that is broken only at its own line breaks.
    Vector2 PrintedSize(std::string_view text, bool markup = true) const;

    /// The face that draws a character: the brush lacks some, which the default face supplies.
    FontFace& FaceFor(char32_t character) const;

private:
    std::shared_ptr<FontFace> m_face;
};

template <>
struct TextForm<std::shared_ptr<Font>> {
    static std::shared_ptr<Font> Parse(std::string_view name);
};

}  // namespace tw

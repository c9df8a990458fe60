#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>

#include "engine/render/Texture.h"

struct FT_FaceRec_;

namespace tw {

/// A white picture of one character. An empty one, such as a blank, has no texture.
struct Glyph {
    std::shared_ptr<Texture> texture;
    Rect uv;
    /// In pixels from the pen's place on the baseline, y up.
    Rect bounds;
};

/// One of the installed typefaces. Measures are in multiples of the font size.
class FontFace {
public:
    struct Typeface {
        std::string_view name;
        const char* file;
        /// The Debian package that installs the file.
        std::string_view package;
    };

    /// "regular", "bold" and "brush".
    static std::span<const Typeface> Typefaces();
    /// Throws, naming the file and its package, for the first typeface whose file FreeType cannot open.
    static void Require(std::span<const Typeface> typefaces);

    /// One of Typefaces(); null for any other name. Throws as Require does when it is not installed.
    static std::shared_ptr<FontFace> Load(std::string_view name);

    /// For the renderer, between frames: drops all glyphs once they fill too many pages.
    static void TrimGlyphs();

    explicit FontFace(FT_FaceRec_* face) : m_face(face) {}

    /// Whether the face draws the character: a face may map one to a glyph without strokes, which counts as lacking it.
    bool Has(char32_t character) const;
    float Advance(char32_t character);
    /// How far the baseline lies below the top of a line that is one font size high.
    float Baseline() const { return 0.88f; }

    /// The character at a size in pixels, thickened by `outline` pixels on every side. Holds for this frame.
    const Glyph& GetGlyph(char32_t character, int pixelSize, float outline = 0);

private:
    Glyph Rasterise(char32_t character, int pixelSize, float outline) const;
    /// A character that the face lacks, set together from two of its own.
    Glyph RasteriseComposed(char32_t character, int pixelSize, float outline) const;

    bool Draws(char32_t character) const;
    bool DrawsItself(char32_t character) const;

    FT_FaceRec_* m_face;
    /// Whether the face sets the few characters that it lacks together from others of its own.
    bool m_composes = false;
    std::unordered_map<char32_t, float> m_advances;
    mutable std::unordered_map<char32_t, bool> m_drawn;
};

}  // namespace tw

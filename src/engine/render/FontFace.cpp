#include "engine/render/FontFace.h"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <map>

namespace tw {
namespace {

using Typeface = FontFace::Typeface;

constexpr Typeface kTypefaces[] = {
    {"regular", "/usr/share/fonts/truetype/bizud-gothic/BIZUDPGothic-Regular.ttf", "fonts-morisawa-bizud-gothic"},
    {"bold", "/usr/share/fonts/truetype/bizud-gothic/BIZUDPGothic-Bold.ttf", "fonts-morisawa-bizud-gothic"},
    {"brush", "/usr/share/fonts/truetype/aoyagi-kouzan-t/AoyagiKouzanT.ttf", "fonts-aoyagi-kouzan-t"},
};

constexpr int kPageSide = 1024;
constexpr size_t kMostPages = 6;
constexpr int kLargestGlyph = 400;
/// FreeType counts in 64ths of a pixel.
constexpr float kFreeTypeUnits = 64;

/// The glyphs of all faces, packed in rows onto shared pages.
struct GlyphPages {
    /// Copies a picture onto the last page, or a new one, and sets the glyph's texture and coordinates.
    void Place(const Image& picture, Glyph& glyph) {
        if (x + picture.width > kPageSide) {
            x = 0;
            y += std::exchange(rowHeight, 0);
        }
        if (pages.empty() || y + picture.height > kPageSide) {
            pages.push_back(Texture::WhitePage("Glyphs", kPageSide, kPageSide));
            x = y = rowHeight = 0;
        }
        glyph.texture = pages.back();
        glyph.texture->Paste(picture, x, y);
        const Vector2 size(picture.width, picture.height), lowerLeft(x, kPageSide - y - picture.height);
        glyph.uv = Rect::FromCorners(lowerLeft / float{kPageSide}, (lowerLeft + size) / float{kPageSide});
        x += picture.width;
        rowHeight = std::max(rowHeight, picture.height);
    }

    std::map<std::tuple<const FontFace*, char32_t, int, int>, Glyph> glyphs;
    std::vector<std::shared_ptr<Texture>> pages;
    int x = 0, y = 0, rowHeight = 0;
};

GlyphPages s_pages;

}  // namespace

std::span<const Typeface> FontFace::Typefaces() {
    return kTypefaces;
}

namespace {

/// Throws, naming the package, when the file is not there or is no font.
FT_Face Open(const Typeface& typeface) {
    static FT_Library library;
    FT_Face face = nullptr;
    if ((!library && FT_Init_FreeType(&library)) || FT_New_Face(library, typeface.file, 0, &face)) {
        throw std::runtime_error(
            fmt::format("The font {} is missing. Install the package {}.", typeface.file, typeface.package));
    }
    return face;
}

}  // namespace

void FontFace::Require(std::span<const Typeface> typefaces) {
    for (const Typeface& typeface : typefaces) FT_Done_Face(Open(typeface));
}

std::shared_ptr<FontFace> FontFace::Load(std::string_view name) {
    static std::map<std::string_view, std::shared_ptr<FontFace>> loaded;
    const auto typeface = std::ranges::find(kTypefaces, name, &Typeface::name);
    if (typeface == std::end(kTypefaces)) return nullptr;

    std::shared_ptr<FontFace>& result = loaded[typeface->name];
    return result ? result : result = std::make_shared<FontFace>(Open(*typeface));
}

void FontFace::TrimGlyphs() {
    if (s_pages.pages.size() > kMostPages) s_pages = {};
}

bool FontFace::Has(char32_t character) const {
    const auto [entry, isNew] = m_drawn.try_emplace(character);
    if (isNew) entry->second = Draws(character);
    return entry->second;
}

bool FontFace::Draws(char32_t character) const {
    const FT_UInt index = FT_Get_Char_Index(m_face, character);
    if (index == 0) return false;
    // Spaces are drawn as nothing by every face.
    if (character == U' ' || character == U'\u3000' || character == U'\u00a0') return true;
    if (FT_Load_Glyph(m_face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) return false;
    const FT_GlyphSlot slot = m_face->glyph;
    return slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_contours > 0;
}

float FontFace::Advance(char32_t character) {
    const auto [entry, isNew] = m_advances.try_emplace(character);
    if (isNew) {
        FT_Fixed advance = 0;
        FT_Get_Advance(m_face, FT_Get_Char_Index(m_face, character), FT_LOAD_NO_SCALE, &advance);
        entry->second = static_cast<float>(advance) / m_face->units_per_EM;
    }
    return entry->second;
}

const Glyph& FontFace::GetGlyph(char32_t character, int pixelSize, float outline) {
    pixelSize = std::max(pixelSize, 1);
    const int quarters = static_cast<int>(std::lround(outline * 4));
    const auto [entry, isNew] = s_pages.glyphs.try_emplace({this, character, pixelSize, quarters});
    if (isNew) {
        // A giant glyph is stretched from a smaller picture.
        const float stretch = std::max(static_cast<float>(pixelSize) / kLargestGlyph, 1.0f);
        Glyph& glyph = entry->second =
            Rasterise(character, std::min(pixelSize, kLargestGlyph), quarters / 4.0f / stretch);
        glyph.bounds = Rect::FromCorners(glyph.bounds.Min() * stretch, glyph.bounds.Max() * stretch);
    }
    return entry->second;
}

Glyph FontFace::Rasterise(char32_t character, int pixelSize, float outline) const {
    FT_Set_Pixel_Sizes(m_face, 0, pixelSize);
    if (FT_Load_Char(m_face, character, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING)) return {};
    const FT_GlyphSlot slot = m_face->glyph;
    if (const auto width = static_cast<FT_Pos>(std::min(outline, pixelSize / 2.0f) * kFreeTypeUnits); width > 0) {
        FT_Outline_Embolden(&slot->outline, 2 * width);
        FT_Outline_Translate(&slot->outline, -width, -width);
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) || bitmap.width == 0) return {};
    if (std::max(bitmap.width, bitmap.rows) + 2 > kPageSide) return {};

    // A clear pixel on every side keeps filtering from cutting the edge or reaching a neighbour.
    Image picture(bitmap.width + 2, bitmap.rows + 2);
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        for (unsigned x = 0; x < bitmap.width; ++x) {
            picture.At(x + 1, y + 1) = {255, 255, 255, bitmap.buffer[y * bitmap.pitch + x]};
        }
    }
    Glyph glyph;
    const Vector2 size(picture.width, picture.height), topLeft(slot->bitmap_left - 1, slot->bitmap_top + 1);
    glyph.bounds = {topLeft.x, topLeft.y - size.y, size.x, size.y};
    s_pages.Place(picture, glyph);
    return glyph;
}

}  // namespace tw

#include "engine/render/FontFace.h"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace tw {
namespace {

using Typeface = FontFace::Typeface;

constexpr Typeface kTypefaces[] = {
    {"regular", "/usr/share/fonts/truetype/bizud-gothic/BIZUDPGothic-Regular.ttf", "fonts-morisawa-bizud-gothic"},
    {"bold", "/usr/share/fonts/truetype/bizud-gothic/BIZUDPGothic-Bold.ttf", "fonts-morisawa-bizud-gothic"},
    {"brush", "/usr/share/fonts/truetype/aoyagi-kouzan-t/AoyagiKouzanT.ttf", "fonts-aoyagi-kouzan-t"},
};

/// A character that the brush lacks, made of two that it has: the outer one whole, and the inner one set into the
/// box given in shares of the outer's em square, from its lower left. The inner strokes are thickened by a share
/// of the em, so that they keep the weight of the outer's at the smaller size.
struct Composed {
    char32_t character;
    char32_t outer;
    char32_t inner;
    float x, y, width, height;
    float thicken;
};

constexpr Composed kBrushComposed[] = {
    // 立花誾千代: 言 under the gate of 門.
    {U'誾', U'門', U'言', 0.29f, 0.06f, 0.44f, 0.52f, 0.018f},
};

const Composed* ComposedOf(char32_t character) {
    const auto found = std::ranges::find(kBrushComposed, character, &Composed::character);
    return found == std::end(kBrushComposed) ? nullptr : found;
}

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

FT_Library Library() {
    static FT_Library library;
    if (!library && FT_Init_FreeType(&library)) library = nullptr;
    return library;
}

/// Throws, naming the package, when the file is not there or is no font.
FT_Face Open(const Typeface& typeface) {
    FT_Library library = Library();
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, typeface.file, 0, &face)) {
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
    if (!result) {
        result = std::make_shared<FontFace>(Open(*typeface));
        result->m_composes = typeface->name == "brush";
    }
    return result;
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
    if (DrawsItself(character)) return true;
    const Composed* composed = m_composes ? ComposedOf(character) : nullptr;
    return composed && DrawsItself(composed->outer) && DrawsItself(composed->inner);
}

bool FontFace::DrawsItself(char32_t character) const {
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
        const Composed* composed = m_composes && !DrawsItself(character) ? ComposedOf(character) : nullptr;
        FT_Fixed advance = 0;
        FT_Get_Advance(m_face, FT_Get_Char_Index(m_face, composed ? composed->outer : character), FT_LOAD_NO_SCALE,
                       &advance);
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

namespace {

/// Copies the picture of a rendered glyph onto the glyph pages, `left` and `top` pixels from the pen.
Glyph PlaceBitmap(const FT_Bitmap& bitmap, int left, int top) {
    // A clear pixel on every side keeps filtering from cutting the edge or reaching a neighbour.
    Image picture(bitmap.width + 2, bitmap.rows + 2);
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        for (unsigned x = 0; x < bitmap.width; ++x) {
            picture.At(x + 1, y + 1) = {255, 255, 255, bitmap.buffer[y * bitmap.pitch + x]};
        }
    }
    Glyph glyph;
    const Vector2 size(picture.width, picture.height), topLeft(left - 1, top + 1);
    glyph.bounds = {topLeft.x, topLeft.y - size.y, size.x, size.y};
    s_pages.Place(picture, glyph);
    return glyph;
}

/// Appends the outline of the face's loaded glyph, scaled and moved, to `into`, which has room for it.
void Append(const FT_Outline& from, FT_Outline& into, double scaleX, double scaleY, double moveX, double moveY) {
    const int points = into.n_points, contours = into.n_contours;
    for (int i = 0; i < from.n_points; ++i) {
        into.points[points + i] = {static_cast<FT_Pos>(std::lround(from.points[i].x * scaleX + moveX)),
                                   static_cast<FT_Pos>(std::lround(from.points[i].y * scaleY + moveY))};
        into.tags[points + i] = from.tags[i];
    }
    for (int i = 0; i < from.n_contours; ++i)
        into.contours[contours + i] = static_cast<short>(from.contours[i] + points);
    into.n_points = static_cast<short>(points + from.n_points);
    into.n_contours = static_cast<short>(contours + from.n_contours);
}

}  // namespace

Glyph FontFace::RasteriseComposed(char32_t character, int pixelSize, float outline) const {
    const Composed& composed = *ComposedOf(character);
    const double em = m_face->units_per_EM;
    const double bottom = m_face->descender, height = m_face->ascender - m_face->descender;
    const double toPixels = pixelSize * kFreeTypeUnits / em;
    // Both parts in 64ths of a pixel, the outer at its own place, the inner scaled into its box.
    FT_Outline parts[2];
    const char32_t characters[2] = {composed.outer, composed.inner};
    for (int part = 0; part < 2; ++part) {
        const bool loaded = !FT_Load_Char(m_face, characters[part], FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) &&
                            !FT_Outline_New(Library(), m_face->glyph->outline.n_points,
                                            m_face->glyph->outline.n_contours, &parts[part]);
        if (!loaded) {
            if (part == 1) FT_Outline_Done(Library(), &parts[0]);
            return {};
        }
        const FT_Outline& from = m_face->glyph->outline;
        parts[part].n_points = parts[part].n_contours = 0;
        // The outline keeps its mark as the owner of its arrays, or FT_Outline_Done would leave them unfreed.
        parts[part].flags = from.flags | FT_OUTLINE_OWNER;
        const double scaleX = part == 0 ? 1 : composed.width, scaleY = part == 0 ? 1 : composed.height;
        const double moveX = part == 0 ? 0 : composed.x * em;
        const double moveY = part == 0 ? 0 : bottom + composed.y * height - bottom * composed.height;
        Append(from, parts[part], scaleX * toPixels, scaleY * toPixels, moveX * toPixels, moveY * toPixels);
    }
    FT_Outline_Embolden(&parts[1], static_cast<FT_Pos>(2 * composed.thicken * pixelSize * kFreeTypeUnits));
    FT_Outline whole;
    FT_Outline_New(Library(), parts[0].n_points + parts[1].n_points, parts[0].n_contours + parts[1].n_contours, &whole);
    whole.n_points = whole.n_contours = 0;
    whole.flags = parts[0].flags;
    for (FT_Outline& part : parts) {
        Append(part, whole, 1, 1, 0, 0);
        FT_Outline_Done(Library(), &part);
    }
    if (const auto width = static_cast<FT_Pos>(std::min(outline, pixelSize / 2.0f) * kFreeTypeUnits); width > 0) {
        FT_Outline_Embolden(&whole, 2 * width);
        FT_Outline_Translate(&whole, -width, -width);
    }
    FT_BBox box;
    FT_Outline_Get_CBox(&whole, &box);
    const FT_Pos left = box.xMin & ~63, lowest = box.yMin & ~63;
    const FT_Pos right = (box.xMax + 63) & ~63, top = (box.yMax + 63) & ~63;
    FT_Outline_Translate(&whole, -left, -lowest);
    FT_Bitmap bitmap{};
    bitmap.width = static_cast<unsigned>((right - left) / 64);
    bitmap.rows = static_cast<unsigned>((top - lowest) / 64);
    bitmap.pitch = static_cast<int>(bitmap.width);
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    bitmap.num_grays = 256;
    std::vector<unsigned char> pixels(static_cast<size_t>(bitmap.width) * bitmap.rows);
    bitmap.buffer = pixels.data();
    const bool drawn = bitmap.width > 0 && std::max(bitmap.width, bitmap.rows) + 2 <= kPageSide &&
                       FT_Outline_Get_Bitmap(Library(), &whole, &bitmap) == 0;
    FT_Outline_Done(Library(), &whole);
    if (!drawn) return {};
    return PlaceBitmap(bitmap, static_cast<int>(left / 64), static_cast<int>(top / 64));
}

Glyph FontFace::Rasterise(char32_t character, int pixelSize, float outline) const {
    if (m_composes && ComposedOf(character) && !DrawsItself(character)) {
        return RasteriseComposed(character, pixelSize, outline);
    }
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
    return PlaceBitmap(bitmap, slot->bitmap_left, slot->bitmap_top);
}

}  // namespace tw

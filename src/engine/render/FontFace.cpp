#include "engine/render/FontFace.h"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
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

/// A part of a character that the brush lacks: the strokes of a character that it has whose middles lie in a region
/// of that character's square, set into a box of the composed one's. Regions and boxes are in shares of the square,
/// from its lower left; a part set smaller is thickened by a share of the em, so that it keeps the weight of the
/// others.
struct Piece {
    char32_t character = 0;
    float x = 0, y = 0, width = 1, height = 1;
    float fromX = 0, toX = 1, fromY = 0, toY = 1;
    float thicken = 0;
};

/// A character that the brush lacks, set together from parts of those that it has. It is as wide as its first part's
/// character.
struct Composed {
    char32_t character;
    std::array<Piece, 3> pieces;
};

/// A left part of `from`, kept where it stands.
constexpr Piece LeftOf(char32_t from, float share) {
    return {.character = from, .width = share, .toX = share};
}

/// A right part of `from`, kept where it stands.
constexpr Piece RightOf(char32_t from, float share) {
    return {.character = from, .x = share, .width = 1 - share, .fromX = share};
}

constexpr Composed kBrushComposed[] = {
    // 立花誾千代: 言 under the gate of 門.
    {U'誾', {{{.character = U'門'}, {U'言', 0.29f, 0.06f, 0.44f, 0.52f, 0, 1, 0, 1, 0.018f}}}},
    // 美濃の蝮: the insect of 蛇 beside the right of 複.
    {U'蝮', {{LeftOf(U'蛇', 0.45f), RightOf(U'複', 0.40f)}}},
    {U'蛛', {{LeftOf(U'蛇', 0.45f), RightOf(U'株', 0.40f)}}},
    {U'蜻', {{LeftOf(U'蛇', 0.45f), RightOf(U'精', 0.40f)}}},
    {U'蛉', {{LeftOf(U'蛇', 0.45f), RightOf(U'鈴', 0.40f)}}},
    // 山陰の麒麟児: the deer of 麟 beside the right of 棋.
    {U'麒', {{LeftOf(U'麟', 0.50f), RightOf(U'棋', 0.45f)}}},
    {U'站', {{LeftOf(U'端', 0.42f), RightOf(U'粘', 0.40f)}}},
    {U'檄', {{LeftOf(U'機', 0.40f), RightOf(U'激', 0.32f)}}},
    {U'剋', {{{U'克', 0, 0.02f, 0.64f, 0.96f, 0, 1, 0, 1, 0.01f}, RightOf(U'則', 0.50f)}}},
    {U'穢', {{LeftOf(U'稼', 0.42f), {U'歳', 0.38f, 0.02f, 0.62f, 0.96f, 0, 1, 0, 1, 0.01f}}}},
    // 八咫烏: 尺 beside a smaller 只.
    {U'咫',
     {{{U'尺', 0.02f, 0, 0.54f, 0.98f, 0, 1, 0, 1, 0.02f}, {U'只', 0.44f, 0.06f, 0.52f, 0.72f, 0, 1, 0, 1, 0.025f}}}},
    // 備前の梟雄: the bird of 鳥 without its feet over 木.
    {U'梟', {{{U'鳥', 0.04f, 0.40f, 0.92f, 0.60f, 0, 1, 0.30f, 1}, {U'木', 0.08f, 0, 0.84f, 0.58f}}}},
    // 歩き巫女: two 人 between the bars of 工.
    {U'巫',
     {{{.character = U'工'},
       {U'人', 0.18f, 0.30f, 0.30f, 0.36f, 0, 1, 0, 1, 0.03f},
       {U'人', 0.54f, 0.30f, 0.30f, 0.36f, 0, 1, 0, 1, 0.03f}}}},
    // 今 of 念 over 衣 of 袋.
    {U'衾', {{{U'念', 0, 0.45f, 1, 0.55f, 0, 1, 0.45f, 1}, {U'袋', 0, 0, 1, 0.50f, 0, 1, 0, 0.50f}}}},
    // 貝 of 賎 beside two 戈 of 戦, one over the other.
    {U'賤',
     {{LeftOf(U'賎', 0.45f),
       {U'戦', 0.40f, 0.47f, 0.60f, 0.51f, 0.45f, 1, 0, 1, 0.02f},
       {U'戦', 0.40f, 0, 0.60f, 0.53f, 0.45f, 1, 0, 1, 0.02f}}}},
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
    return composed && std::ranges::all_of(composed->pieces, [this](const Piece& piece) {
               return piece.character == 0 || DrawsItself(piece.character);
           });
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
        FT_Get_Advance(m_face, FT_Get_Char_Index(m_face, composed ? composed->pieces[0].character : character),
                       FT_LOAD_NO_SCALE, &advance);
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

/// Appends the contours of `from` whose boxes have their middles between `lowerLeft` and `upperRight` to `into`, as
/// Append does.
void AppendStrokes(const FT_Outline& from, FT_Outline& into, glm::dvec2 lowerLeft, glm::dvec2 upperRight, double scaleX,
                   double scaleY, double moveX, double moveY) {
    for (int contour = 0, first = 0; contour < from.n_contours; first = from.contours[contour++] + 1) {
        const int last = from.contours[contour];
        glm::dvec2 low(from.points[first].x, from.points[first].y), high = low;
        for (int i = first; i <= last; ++i) {
            low = glm::min(low, glm::dvec2(from.points[i].x, from.points[i].y));
            high = glm::max(high, glm::dvec2(from.points[i].x, from.points[i].y));
        }
        const glm::dvec2 middle = (low + high) / 2.0;
        if (glm::any(glm::lessThan(middle, lowerLeft)) || glm::any(glm::greaterThan(middle, upperRight))) continue;
        FT_Outline stroke = from;
        stroke.points = from.points + first;
        stroke.tags = from.tags + first;
        stroke.n_points = static_cast<short>(last - first + 1);
        const short end = static_cast<short>(last - first);
        stroke.contours = const_cast<short*>(&end);
        stroke.n_contours = 1;
        Append(stroke, into, scaleX, scaleY, moveX, moveY);
    }
}

/// Loads the parts of `composed` from `face`, each in 64ths of a pixel with its region scaled into its box, and
/// adds them to `parts`. False when a character of it does not load; what was loaded stays in `parts`.
bool LoadParts(FT_Face face, const Composed& composed, int pixelSize, std::vector<FT_Outline>& parts) {
    const double em = face->units_per_EM;
    const double bottom = face->descender, height = face->ascender - face->descender;
    const double toPixels = pixelSize * kFreeTypeUnits / em;
    for (const Piece& piece : composed.pieces) {
        if (piece.character == 0) continue;
        FT_Outline part;
        const bool loaded =
            !FT_Load_Char(face, piece.character, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) &&
            !FT_Outline_New(Library(), face->glyph->outline.n_points, face->glyph->outline.n_contours, &part);
        if (!loaded) return false;
        const FT_Outline& from = face->glyph->outline;
        part.n_points = part.n_contours = 0;
        // The outline keeps its mark as the owner of its arrays, or FT_Outline_Done would leave them unfreed.
        part.flags = from.flags | FT_OUTLINE_OWNER;
        parts.push_back(part);
        const double scaleX = piece.width / (piece.toX - piece.fromX);
        const double scaleY = piece.height / (piece.toY - piece.fromY);
        const double fromX = piece.fromX * em, fromY = bottom + piece.fromY * height;
        const double moveX = piece.x * em - fromX * scaleX, moveY = bottom + piece.y * height - fromY * scaleY;
        AppendStrokes(from, parts.back(), {fromX, fromY}, {piece.toX * em, bottom + piece.toY * height},
                      scaleX * toPixels, scaleY * toPixels, moveX * toPixels, moveY * toPixels);
        if (piece.thicken > 0) {
            FT_Outline_Embolden(&parts.back(), static_cast<FT_Pos>(2 * piece.thicken * pixelSize * kFreeTypeUnits));
        }
    }
    return true;
}

/// Makes `whole` one outline of all `parts`. False when there is no part or no room for them.
bool Join(const std::vector<FT_Outline>& parts, FT_Outline& whole) {
    int points = 0, contours = 0;
    for (const FT_Outline& part : parts) {
        points += part.n_points;
        contours += part.n_contours;
    }
    if (parts.empty() || FT_Outline_New(Library(), points, contours, &whole)) return false;
    whole.n_points = whole.n_contours = 0;
    whole.flags = parts[0].flags;
    for (const FT_Outline& part : parts) Append(part, whole, 1, 1, 0, 0);
    return true;
}

/// Draws `whole`, thickened by `outline` pixels on every side, onto the glyph pages, and frees it.
Glyph DrawOutline(FT_Outline& whole, int pixelSize, float outline) {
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

}  // namespace

Glyph FontFace::RasteriseComposed(char32_t character, int pixelSize, float outline) const {
    std::vector<FT_Outline> parts;
    FT_Outline whole;
    const bool joined = LoadParts(m_face, *ComposedOf(character), pixelSize, parts) && Join(parts, whole);
    for (FT_Outline& part : parts) FT_Outline_Done(Library(), &part);
    if (!joined) return {};
    return DrawOutline(whole, pixelSize, outline);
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

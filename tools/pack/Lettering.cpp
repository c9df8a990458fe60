/*
 * Turns one row of a word table into an SVG picture of its text. LetteringSvg splits the row,
 * picks a style and size, and has OutlineOf trace the characters through FreeType into a single
 * SVG path. The Outline gathers that path and a running width, in thousandths of the lettering's
 * size, and the SVG's own transform brings both down to the final size. The two fonts are opened
 * on first use and stay open, shared by all callers behind one lock.
 */
#include "pack/Lettering.h"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <mutex>

#include "base/Text.h"

namespace tw::pack {
namespace {

constexpr const char* kBrushFont = "/usr/share/fonts/truetype/aoyagi-kouzan-t/AoyagiKouzanT.ttf";
constexpr const char* kLabelFont = "/usr/share/fonts/truetype/bizud-gothic/BIZUDPGothic-Bold.ttf";
constexpr int kDefaultSize = 36;

// Measures of the lettering, in thousandths of its size.
constexpr double kEm = 1000;
// Leaves room for the edge stroke, which reaches 75 beyond the glyphs.
constexpr double kMargin = 130;
constexpr double kTracking = 115;
constexpr double kBlankWidth = 350;
constexpr double kBaseline = 860;
constexpr double kBrushWeight = 34;
// A stroke is centred on its path, so half of this shows outside the glyph, less the half of
// kBrushWeight that is painted over it: 75 - 17 = 58.
constexpr double kEdge = 150;

// The brush font writes its kana much smaller than its kanji.
constexpr double kBrushKanaScale = 1.14;

struct Style {
    std::string_view name, top, bottom, edge;
    bool isBrush = true;
};

constexpr Style kStyles[] = {
    {"gold", "#fffbe0", "#eebc52", "#1a0f08"}, {"white", "#ffffff", "#ece6d6", "#14121c"},
    {"ink", "#33261c", "#17100b", "#f8f0da"},  {"red", "#f4643c", "#b01e14", "#fff4d6"},
    {"blue", "#4f8fe0", "#1d3a86", "#f2f6ff"}, {"label", "#fffaf0", "#fffaf0", "#1a120c", false},
};

// Glyph outlines set side by side. Each takes the width of its ink, since the brush font's kana are far narrower
// than their cells.
class Outline {
public:
    // False when the font lacks the character.
    bool Append(FT_Face face, char32_t character, double enlargement) {
        // Blanks come before the lookup, because a glyph without points counts as lacking further
        // down.
        if (character == U' ' || character == U'\u3000') {
            m_width += kBlankWidth;
            return true;
        }
        const FT_UInt glyph = FT_Get_Char_Index(face, character);
        if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0) return false;
        FT_Outline& outline = face->glyph->outline;
        if (outline.n_points == 0) return false;
        FT_BBox box;
        FT_Outline_Get_CBox(&outline, &box);
        // FT_LOAD_NO_SCALE leaves points in font units; this factor brings them to thousandths of
        // the size.
        m_scale = enlargement * kEm / face->units_per_EM;
        // Enlarges about the middle of the em, so that bigger kana stay centred on the line: at
        // 1.14 the baseline moves from 860 to 500 + 360 * 1.14 = 910.4.
        m_baseline = kEm / 2 + (kBaseline - kEm / 2) * enlargement;
        // Half the tracking goes on either side of the ink. Ink 600 wide starts 57.5 after the
        // previous end and adds 715 to the width.
        m_origin = m_width + kTracking / 2 - box.xMin * m_scale;
        m_width += (box.xMax - box.xMin) * m_scale + kTracking;
        using Point = const FT_Vector*;
        static constexpr FT_Outline_Funcs kTracer{[](Point to, void* self) { return Trace(self, "M", {to}); },
                                                  [](Point to, void* self) { return Trace(self, "L", {to}); },
                                                  [](Point control, Point to, void* self) {
                                                      return Trace(self, "Q", {control, to});
                                                  },
                                                  [](Point first, Point second, Point to, void* self) {
                                                      return Trace(self, "C", {first, second, to});
                                                  },
                                                  0,
                                                  0};
        return FT_Outline_Decompose(&outline, &kTracer, this) == 0;
    }

    const std::string& Path() const { return m_path; }
    double Width() const { return m_width; }

private:
    static int Trace(void* outline, std::string_view command, std::initializer_list<const FT_Vector*> points) {
        auto& self = *static_cast<Outline*>(outline);
        self.m_path += command;
        for (const FT_Vector* point : points) {
            // Font coordinates grow upwards and SVG ones downwards, hence the minus for y.
            self.m_path += fmt::format("{:.0f} {:.0f} ", self.m_origin + point->x * self.m_scale,
                                       self.m_baseline - point->y * self.m_scale);
        }
        // Any other value would make FT_Outline_Decompose stop.
        return 0;
    }

    std::string m_path;
    double m_width = 0;
    double m_origin = 0;
    double m_baseline = 0;
    double m_scale = 1;
};

FT_Face OpenFont(const char* file) {
    static FT_Library library = nullptr;
    FT_Face face = nullptr;
    if ((!library && FT_Init_FreeType(&library) != 0) || FT_New_Face(library, file, 0, &face) != 0) {
        throw ContentError({file}, "the font is missing");
    }
    return face;
}

Outline OutlineOf(const std::string& text, bool isBrush, const Place& place) {
    static std::mutex fontsInUse;
    // A face has one glyph slot, which each FT_Load_Glyph overwrites, so the lock is held until
    // the whole text is traced.
    const std::lock_guard lock(fontsInUse);
    static const FT_Face brush = OpenFont(kBrushFont);
    static const FT_Face label = OpenFont(kLabelFont);
    Outline outline;
    for (const char32_t character : Text::Decode(text)) {
        const bool isKana = character >= U'ぁ' && character <= U'ヶ';
        // A character that the brush font lacks falls through to the label font, at its plain
        // size.
        if (isBrush && outline.Append(brush, character, isKana ? kBrushKanaScale : 1)) continue;
        if (!outline.Append(label, character, 1)) {
            throw ContentError(place, fmt::format("no font has the character {}", Text::Encode(character)));
        }
    }
    return outline;
}

}  // namespace

std::string LetteringSvg(const Source& row) {
    const auto cells = SplitCells(row.text, ',');
    if (cells.size() < 2 || cells.size() > 4 || cells[1].empty()) {
        throw ContentError(row.place, "expected 'name, text[, style[, size]]'");
    }
    // Without a style cell the array itself serves as a pointer to its first entry, gold.
    const Style* style = cells.size() > 2 ? std::ranges::find(kStyles, cells[2], &Style::name) : kStyles;
    if (style == std::end(kStyles)) throw ContentError(row.place, fmt::format("there is no style '{}'", cells[2]));
    const double scale = (cells.size() > 3 ? ParseInt(cells[3], row.place) : kDefaultSize) / kEm;
    const Outline outline = OutlineOf(cells[1], style->isBrush, row.place);

    // Even sides keep a centred picture on whole units.
    const auto side = [&](double ink) { return 2 * std::ceil((ink + 2 * kMargin) * scale / 2); };
    const double width = side(outline.Width());
    // Depends on the size alone: at 36 it is 2 * ceil(1260 * 0.036 / 2) = 46.
    const double height = side(kEm);
    // The path is drawn twice, the wide edge first and the paint over it. The translation shares
    // the space left over by the rounded sides equally, as (46 - 36) / 2 = 5 from the top at size
    // 36.
    return fmt::format(
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}"><defs><path id="text" d="{}"/>
<linearGradient id="paint" x2="0" y2="1"><stop offset=".25" stop-color="{}"/><stop offset="1" stop-color="{}"/>
</linearGradient></defs><g transform="translate({} {}) scale({})" stroke-linejoin="round" stroke-linecap="round">
<use href="#text" stroke="{}" stroke-width="{}"/>
<use href="#text" fill="url(#paint)" stroke="url(#paint)" stroke-width="{}"/></g></svg>)svg",
        width, height, outline.Path(), style->top, style->bottom, (width - outline.Width() * scale) / 2,
        (height - kEm * scale) / 2, scale, style->edge, kEdge, style->isBrush ? kBrushWeight : 0);
}

}  // namespace tw::pack

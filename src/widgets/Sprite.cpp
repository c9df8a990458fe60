/*
 * Draws one picture of an atlas over the widget's bounds as a whole, in nine slices, in tiles or
 * partly filled. Paint looks up the picture, takes off the trimmed margins and hands over to the
 * method for the draw type. Each of these works in fractions from 0 to 1 and applies the same
 * fractions to the area and to the texture coordinates, so that cutting a shape never stretches
 * its picture. A simple picture can also leave out what lies hidden, by its shown parts if it has
 * an outline and by the covered test if it has none.
 */
#include "widgets/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Outline.h"
#include "widgets/Painter.h"

namespace tw {

DEFINE_COMPONENT(Sprite) {
    SETTINGS(m_atlas, m_sprite, m_type, m_fill, m_fillDirection, m_invert);
}

namespace {

/// So many tiles along an axis at most, for a tiny picture on a huge sprite.
constexpr int kMostTiles = 256;
/// A picture with a covered test is drawn in so many tiles along each axis: small enough that the edge of what covers
/// it leaves little of it drawn in vain, and few enough to cost little to test.
constexpr int kCoveredTilesAcross = 16;
constexpr int kCoveredTilesDown = 9;

/// Texture coordinates, from the lower left, of a rectangle in units from the texture's top left.
Rect UvOf(Rect rect, Vector2 textureSize) {
    // Atlas rectangles count downwards and texture coordinates upwards, hence the flip. In a
    // texture of 100 by 100, a rectangle at (10, 20) of 30 by 40 has its lower edge at 60 from the
    // top, and so starts at (0.1, 0.4).
    return {rect.x / textureSize.x, 1 - (rect.y + rect.height) / textureSize.y, rect.width / textureSize.x,
            rect.height / textureSize.y};
}

/// The part of a rectangle between two fractions along each axis.
Rect Part(Rect rect, Vector2 from, Vector2 to) {
    return {rect.x + rect.width * from.x, rect.y + rect.height * from.y, rect.width * (to.x - from.x),
            rect.height * (to.y - from.y)};
}

/// Cuts of one axis for slicing: where the borders end, as fractions of the area and of the picture.
struct Cuts {
    std::array<float, 4> area;
    std::array<float, 4> picture;
};

// Borders of 10 on a picture of 30 and an area of 100 cut the area at 0.1 and 0.9 and the picture
// at 1/3 and 2/3. If the area is only 10 long, the borders shrink by half, both area cuts fall on
// 0.5 and the middle slice is empty.
Cuts CutAxis(float before, float after, float pictureLength, float areaLength) {
    // Borders that do not fit shrink together.
    const float fit = before + after > areaLength && before + after > 0 ? areaLength / (before + after) : 1;
    const float areaBefore = areaLength > 0 ? before * fit / areaLength : 0;
    const float areaAfter = areaLength > 0 ? after * fit / areaLength : 0;
    return {{0, areaBefore, 1 - areaAfter, 1}, {0, before / pictureLength, 1 - after / pictureLength, 1}};
}

/// Where a ray from the centre of the square from -1 to 1 leaves it, at an angle clockwise from the top.
Vector2 OnSquare(float degrees) {
    const float radians = glm::radians(degrees);
    const Vector2 direction(std::sin(radians), std::cos(radians));
    // Dividing by the larger component puts that one on 1 or -1. Sine and cosine are never both
    // zero, so the divisor is not either.
    return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

/// Where a ray from `origin`, inside the square from -1 to 1, leaves it, at `degrees` clockwise from up.
Vector2 OnSquareFrom(Vector2 origin, float degrees) {
    const float radians = glm::radians(degrees);
    const Vector2 direction(std::sin(radians), std::cos(radians));
    // The nearest side that the ray meets ends it.
    float reach = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        // An axis along which the ray hardly moves is skipped. The cosine of 90 degrees comes out
        // as a tiny number other than zero, and for an origin on the lower edge it could give a
        // reach of 0, which would collapse the point onto the origin.
        if (direction[axis] > 1e-6f) reach = std::min(reach, (1 - origin[axis]) / direction[axis]);
        if (direction[axis] < -1e-6f) reach = std::min(reach, (-1 - origin[axis]) / direction[axis]);
    }
    return origin + direction * reach;
}

/// The corners of a fan from `origin` between two headings, clockwise from up: the origin, the edge at `from`, each
/// corner of the square passed, the edge at `to`.
std::vector<Vector2> Fan(Vector2 origin, float from, float to) {
    // Both headings must lie from -180 to 180, the range that atan2 gives. From (0, -1) between
    // -90 and 0, only the corner (-1, 1) at about -27 degrees is passed, and the fan is (0, -1),
    // (-1, -1), (-1, 1), (0, 1).
    std::vector<std::pair<float, Vector2>> corners;
    for (const Vector2& corner : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, 1), Vector2(1, -1)}) {
        const Vector2 away = corner - origin;
        // A corner that is the origin itself has no heading.
        if (glm::length(away) < 1e-6f) continue;
        const float heading = glm::degrees(std::atan2(away.x, away.y));
        // A corner exactly on a limit is left out, as the edge point for that limit already lands
        // on it.
        if (heading > from && heading < to) corners.emplace_back(heading, corner);
    }
    // The corners are tried in a fixed order, but the fan has to go round by heading.
    std::ranges::sort(corners, {}, &std::pair<float, Vector2>::first);
    std::vector<Vector2> fan{origin, OnSquareFrom(origin, from)};
    for (const auto& corner : corners) fan.push_back(corner.second);
    fan.push_back(OnSquareFrom(origin, to));
    return fan;
}

}  // namespace

std::shared_ptr<Atlas> Sprite::GetAtlas() const {
    // No atlas set means the common one, while an atlas set to null stays null and draws nothing.
    return m_atlas ? *m_atlas : Atlas::Common();
}

void Sprite::SetAtlas(std::shared_ptr<Atlas> atlas) {
    m_atlas = std::move(atlas);
}

const AtlasSprite* Sprite::GetAtlasSprite() const {
    const std::shared_ptr<Atlas> atlas = GetAtlas();
    // Looked up by name at each call, so a new name or atlas takes effect without further steps.
    // The result belongs to the atlas and is not for keeping.
    return atlas && !m_sprite.empty() ? atlas->GetSprite(m_sprite) : nullptr;
}

void Sprite::FitToPicture() {
    const AtlasSprite* picture = GetAtlasSprite();
    if (!picture) return;
    // The paddings are fractions of the trimmed picture, not of the whole. A picture trimmed to 80
    // with 0.125 on either side is 80 * 1.25 = 100 wide.
    const Vector2 whole{picture->outer.width * (1 + picture->paddingLeft + picture->paddingRight),
                        picture->outer.height * (1 + picture->paddingTop + picture->paddingBottom)};
    const Vector2 size = Size();
    SetSize({size.x < 0 ? -whole.x : whole.x, size.y < 0 ? -whole.y : whole.y});
}

void Sprite::ShowPicture(std::string name) {
    m_sprite = std::move(name);
    FitToPicture();
}

SpriteType Sprite::DrawType() const {
    if (m_type != SpriteType::Auto) return m_type;
    const AtlasSprite* picture = GetAtlasSprite();
    return picture && picture->inner != picture->outer ? SpriteType::Sliced : SpriteType::Simple;
}

Rect Sprite::LocalBounds() const {
    return Widget::LocalBounds();
}

void Sprite::FinishLoading() {
    // A scene file that gives no size leaves the unit scale.
    if (Object()->LocalScale() == Vector3(1)) FitToPicture();
}

void Sprite::Validate(std::vector<std::string>& problems) const {
    // No name, or an atlas set to null on purpose, is a valid way to draw nothing and is not
    // reported.
    if (m_sprite.empty() || (m_atlas && !*m_atlas)) return;
    const std::shared_ptr<Atlas> atlas = GetAtlas();
    if (!atlas) {
        problems.push_back("the common atlas is missing; pack the content");
    } else if (!atlas->GetSprite(m_sprite)) {
        const std::string atlasName = atlas->GetMaterial() ? atlas->GetMaterial()->name : std::string();
        problems.push_back(fmt::format("the atlas {} has no sprite {}", atlasName, m_sprite));
    }
}

void Sprite::Paint(Painter& painter) const {
    const std::shared_ptr<Atlas> atlas = GetAtlas();
    const AtlasSprite* picture = GetAtlasSprite();
    // A picture is found only through an atlas, so the atlas needs no test of its own before it is
    // used.
    if (!picture || !atlas->GetMaterial()) return;
    const Material& material = *atlas->GetMaterial();
    const Vector2 textureSize = material.texture ? material.texture->Size() : Vector2(1);
    const Rect bounds = LocalBounds();

    // The picture covers the bounds less the margins that were trimmed off it.
    const float across = 1 + picture->paddingLeft + picture->paddingRight;
    const float down = 1 + picture->paddingTop + picture->paddingBottom;
    // The reverse of FitToPicture: with 0.125 on either side, across is 1.25 and the ink runs from
    // 0.1 to 0.9 of the bounds, 80 of 100 units. Only simple and filled drawing use it; slices and
    // tiles spread over the whole bounds.
    const Rect ink = Part(bounds, {picture->paddingLeft / across, picture->paddingBottom / down},
                          {1 - picture->paddingRight / across, 1 - picture->paddingTop / down});

    switch (DrawType()) {
        case SpriteType::Sliced: PaintSliced(painter, material, *picture, bounds, textureSize); break;
        case SpriteType::Tiled: PaintTiled(painter, material, *picture, bounds, textureSize); break;
        case SpriteType::Filled: PaintFilled(painter, material, ink, UvOf(picture->outer, textureSize)); break;
        default: PaintSimple(painter, *atlas, *picture, ink, UvOf(picture->outer, textureSize));
    }
}

void Sprite::PaintSimple(Painter& painter, const Atlas& atlas, const AtlasSprite& picture, Rect area, Rect uv) const {
    const Material& material = *atlas.GetMaterial();
    const std::vector<Vector2>* outline = atlas.OutlineOf(picture);
    // The covered test counts only for a picture without an outline, and the shown parts below
    // only for one with an outline.
    if (!outline && m_covered) return PaintUncovered(painter, atlas, picture, area, uv);
    const std::span<const Rect> opaqueParts = atlas.OpaquePartsOf(picture);
    if (!outline) {
        painter.Quad(material, area, uv, GetColor());
    } else if (m_shownParts.empty()) {
        PaintFan(painter, material, *outline, area, uv);
    } else {
        const ShownCut& cut = ShownCutOf(*outline, opaqueParts, area);
        for (const std::vector<Vector2>& piece : cut.pieces) PaintFan(painter, material, piece, area, uv);
        // These covers are already limited to what is drawn, so this branch must return before the
        // loop below reports all the opaque parts.
        for (const Rect& part : cut.covers) painter.Cover(Part(area, part.Min(), part.Max()));
        return;
    }
    for (const Rect& part : opaqueParts) painter.Cover(Part(area, part.Min(), part.Max()));
}

const Sprite::ShownCut& Sprite::ShownCutOf(const std::vector<Vector2>& outline, std::span<const Rect> opaqueParts,
                                           Rect area) const {
    ShownCut& cut = m_shownCut;
    // The shown parts are not compared here. SetShownParts empties the cut instead, and any other
    // code that changes them has to do so too. As painting writes this member although it is
    // const, one sprite must not be painted by two threads at once.
    if (cut.area == area && cut.outline == outline && std::ranges::equal(cut.opaqueParts, opaqueParts)) return cut;
    cut = {outline, std::vector<Rect>(opaqueParts.begin(), opaqueParts.end()), area, {}, {}};
    const Rect bounds = LocalBounds();
    std::vector<std::vector<Vector2>> shown;
    // Shown parts are fractions of the bounds, the outline is in fractions of the area, so each
    // corner goes through local units. With bounds of 100 and an area from 10 to 90, a corner at 0
    // becomes -0.125 and the cut to the outline trims it.
    for (const std::vector<Vector2>& part : m_shownParts) {
        std::vector<Vector2>& polygon = shown.emplace_back();
        for (const Vector2& corner : part)
            polygon.push_back((bounds.Min() + corner * bounds.Size() - area.Min()) / area.Size());
        std::vector<Vector2> piece = CutToPolygon(outline, polygon);
        if (!piece.empty()) cut.pieces.push_back(std::move(piece));
    }
    for (const Rect& part : opaqueParts) {
        // What is not drawn covers nothing.
        const std::array<Vector2, 4> corners{part.Min(), Vector2(part.x + part.width, part.y), part.Max(),
                                             Vector2(part.x, part.y + part.height)};
        // A convex polygon that holds all four corners of a rectangle holds the whole of it.
        const auto holds = [&](const std::vector<Vector2>& polygon) {
            return std::ranges::all_of(corners, [&](Vector2 corner) { return IsInsideConvex(polygon, corner); });
        };
        // A part that reaches over two shown polygons is dropped even if they show all of it
        // together. That only loses some covering, whereas a cover over something not drawn would
        // hide what should be seen.
        if (std::ranges::any_of(shown, holds)) cut.covers.push_back(part);
    }
    return cut;
}

void Sprite::PaintFan(Painter& painter, const Material& material, std::span<const Vector2> polygon, Rect area,
                      Rect uv) const {
    // An outline, cut or not, has few corners: no allocation for each chip of a board in every frame.
    constexpr size_t kCornersAtHand = 32;
    // Fewer than three corners enclose nothing.
    if (polygon.size() < 3) return;
    std::array<Vector2, kCornersAtHand> pointsAtHand, uvsAtHand;
    std::vector<Vector2> morePoints, moreUvs;
    const bool atHand = polygon.size() <= kCornersAtHand;
    if (!atHand) {
        morePoints.resize(polygon.size());
        moreUvs.resize(polygon.size());
    }
    // Taken after the vectors have their final size, since a later resize would leave the spans
    // dangling. They point to storage that ends with this call.
    const std::span<Vector2> points = atHand ? std::span(pointsAtHand).first(polygon.size()) : std::span(morePoints);
    const std::span<Vector2> uvs = atHand ? std::span(uvsAtHand).first(polygon.size()) : std::span(moreUvs);
    for (size_t i = 0; i < polygon.size(); ++i) {
        points[i] = area.Min() + polygon[i] * area.Size();
        uvs[i] = uv.Min() + polygon[i] * uv.Size();
    }
    painter.Fan(material, points, uvs, GetColor());
}

void Sprite::PaintUncovered(Painter& painter, const Atlas& atlas, const AtlasSprite& picture, Rect area,
                            Rect uv) const {
    const Material& material = *atlas.GetMaterial();
    const std::span<const Rect> opaqueParts = atlas.OpaquePartsOf(picture);
    // The upper edge of one row and the lower edge of the next come from the same division, so the
    // two fractions are equal and leave no gap.
    const auto along = [](int tile, int count) { return float(tile) / float(count); };
    bool leftOut = false;
    for (int row = 0; row < kCoveredTilesDown; ++row) {
        const float bottom = along(row, kCoveredTilesDown), top = along(row + 1, kCoveredTilesDown);
        const auto covered = [&](int column) {
            return IsCovered(Part(area, {along(column, kCoveredTilesAcross), bottom},
                                  {along(column + 1, kCoveredTilesAcross), top}));
        };
        // Neighbouring tiles that show are joined into one rectangle. If columns 3 to 5 are
        // covered, the row is drawn as two: from 0 to 3/16 and from 6/16 to 1. Both branches move
        // the column on themselves.
        for (int column = 0; column < kCoveredTilesAcross;) {
            if (covered(column)) {
                leftOut = true;
                ++column;
                continue;
            }
            int end = column + 1;
            while (end < kCoveredTilesAcross && !covered(end)) ++end;
            const Vector2 from{along(column, kCoveredTilesAcross), bottom}, to{along(end, kCoveredTilesAcross), top};
            painter.Quad(material, Part(area, from, to), Part(uv, from, to), GetColor());
            const Rect run = Rect::FromCorners(from, to);
            // Opaque parts are clipped to the run, so that tiles left out are not reported as
            // covering anything.
            for (const Rect& part : opaqueParts) {
                const Vector2 low = glm::max(part.Min(), run.Min()), high = glm::min(part.Max(), run.Max());
                if (low.x < high.x && low.y < high.y) painter.Cover(Part(area, low, high));
            }
            column = end;
        }
    }
    // When no tile was left out, the picture is already drawn whole and the seams would add
    // nothing.
    if (leftOut) {
        for (const std::vector<Vector2>& seam : SeamsIn(area)) PaintFan(painter, material, seam, area, uv);
    }
}

std::vector<std::vector<Vector2>> Sprite::SeamsIn(Rect area) const {
    std::vector<std::vector<Vector2>> seams;
    if (!m_seams) return seams;
    const SceneObject& object = *Object();
    for (const std::array<Vector3, 4>& seam : m_seams()) {
        std::array<Vector2, 4> corners;
        // From the world into fractions of the area, where the area itself is the unit square that
        // the seam is then cut to. A seam wholly outside comes back empty and is dropped.
        for (size_t i = 0; i < corners.size(); ++i)
            corners[i] = (Vector2(object.InverseTransformPoint(seam[i])) - area.Min()) / area.Size();
        std::vector<Vector2> inside = CutToRect(corners, {0, 0, 1, 1});
        if (!inside.empty()) seams.push_back(std::move(inside));
    }
    return seams;
}

bool Sprite::IsCovered(Rect part) const {
    const SceneObject& object = *Object();
    const std::array<Vector3, 4> corners{
        object.TransformPoint({part.Min(), 0}), object.TransformPoint({part.x + part.width, part.y, 0}),
        object.TransformPoint({part.Max(), 0}), object.TransformPoint({part.x, part.y + part.height, 0})};
    // Calling an empty function would throw. PaintSimple comes here only when a test is set.
    return m_covered(corners);
}

void Sprite::PaintSliced(Painter& painter, const Material& material, const AtlasSprite& picture, Rect bounds,
                         Vector2 textureSize) const {
    const Rect& outer = picture.outer;
    const Rect& inner = picture.inner;
    // A mirrored sprite has a negative size, but border lengths need the positive one.
    const Vector2 size = glm::abs(Size());
    // The area's length is given in the same units as the picture's, so borders keep their own
    // size and only the middle stretches.
    const Cuts x =
        CutAxis(inner.x - outer.x, outer.x + outer.width - inner.x - inner.width, outer.width, size.x * bounds.width);
    // Atlas rectangles count from the top, the widget from the bottom.
    const Cuts y = CutAxis(outer.y + outer.height - inner.y - inner.height, inner.y - outer.y, outer.height,
                           size.y * bounds.height);
    const Rect uv = UvOf(outer, textureSize);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Vector2 from{x.area[column], y.area[row]}, to{x.area[column + 1], y.area[row + 1]};
            // A missing border, or a middle squeezed out by shrunken borders, leaves an empty
            // cell.
            if (to.x <= from.x || to.y <= from.y) continue;
            painter.Quad(material, Part(bounds, from, to),
                         Part(uv, {x.picture[column], y.picture[row]}, {x.picture[column + 1], y.picture[row + 1]}),
                         GetColor());
        }
    }
}

void Sprite::PaintTiled(Painter& painter, const Material& material, const AtlasSprite& picture, Rect bounds,
                        Vector2 textureSize) const {
    const Vector2 size = glm::abs(Size());
    // The sizes are divisors below, and a tile without length would never get across the bounds.
    if (size.x <= 0 || size.y <= 0 || picture.outer.width <= 0 || picture.outer.height <= 0) return;
    // One tile, as a fraction of the bounds.
    const Vector2 tile{picture.outer.width / (size.x * bounds.width), picture.outer.height / (size.y * bounds.height)};
    const Rect uv = UvOf(picture.outer, textureSize);
    // Tiles start at the lower left, and those past the limit are not drawn. A picture 32 wide on
    // a width of 80 makes tiles of 0.4, starting at 0, 0.4 and 0.8; the last is cut at 1 and shows
    // the left half of its picture.
    for (int row = 0; row < kMostTiles && row * tile.y < 1; ++row) {
        for (int column = 0; column < kMostTiles && column * tile.x < 1; ++column) {
            const Vector2 from = Vector2(column, row) * tile;
            const Vector2 to = glm::min(from + tile, Vector2(1));
            const Vector2 shown = (to - from) / tile;
            painter.Quad(material, Part(bounds, from, to), Part(uv, {0, 0}, shown), GetColor());
        }
    }
}

void Sprite::PaintFilled(Painter& painter, const Material& material, Rect area, Rect uv) const {
    if (m_fill <= 0) return;
    if (m_fillDirection == FillDirection::Horizontal || m_fillDirection == FillDirection::Vertical) {
        const bool across = m_fillDirection == FillDirection::Horizontal;
        Vector2 from{0, 0}, to{1, 1};
        // Refers to the one edge that moves. Filled by 0.3 from the left, the right edge goes to
        // 0.3; inverted, the left edge goes to 0.7 and the right end is drawn.
        float& cut = m_invert ? (across ? from.x : from.y) : (across ? to.x : to.y);
        cut = m_invert ? 1 - m_fill : m_fill;
        painter.Quad(material, Part(area, from, to), Part(uv, from, to), GetColor());
        return;
    }

    if (m_fillDirection == FillDirection::Radial180 || m_fillDirection == FillDirection::Radial90) {
        // A half turn from the left about the lower edge's middle, or a quarter turn from the top about the lower left
        // corner; clockwise, or from the far end when inverted.
        const bool half = m_fillDirection == FillDirection::Radial180;
        const Vector2 origin = half ? Vector2(0, -1) : Vector2(-1, -1);
        // In degrees clockwise from up. A quarter turn filled by half runs from 0 to 45, or from
        // 45 to 90 when inverted. The headings still rise when inverted, as Fan needs.
        const float start = half ? -90 : 0, sweep = half ? 180 : 90;
        const float from = m_invert ? start + sweep * (1 - m_fill) : start;
        const float to = m_invert ? start + sweep : start + sweep * m_fill;
        std::vector<Vector2> points, uvs;
        for (const Vector2& point : Fan(origin, from, to)) {
            // From the square of -1 to 1 to fractions of 0 to 1.
            const Vector2 fraction = (point + Vector2(1)) / 2.0f;
            points.push_back(area.Min() + fraction * area.Size());
            uvs.push_back(uv.Min() + fraction * uv.Size());
        }
        painter.Fan(material, points, uvs, GetColor());
        return;
    }

    // A fan from the centre, clockwise from the top, or the other way when inverted, through each corner passed.
    const float end = m_fill * 360;
    const float mirror = m_invert ? -1.0f : 1.0f;
    std::vector<Vector2> square{{0, 0}, {0, 1}};
    for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // A quarter filled ends at 90 and passes only the corner at 45, giving the centre, (0, 1),
        // (1, 1) and (1, 0). A full one passes all four and ends at the top again.
        if (corner < end) square.push_back(OnSquare(corner));
    }
    square.push_back(OnSquare(end));
    std::vector<Vector2> points, uvs;
    for (const Vector2& point : square) {
        // Only the shape is mirrored. Points and texture coordinates both come from the flipped
        // fraction, so the picture itself keeps its direction.
        const Vector2 fraction = (Vector2(point.x * mirror, point.y) + Vector2(1)) / 2.0f;
        points.push_back(area.Min() + fraction * area.Size());
        uvs.push_back(uv.Min() + fraction * uv.Size());
    }
    painter.Fan(material, points, uvs, GetColor());
}

}  // namespace tw

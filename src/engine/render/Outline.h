// Convex outlines of pictures. A picture with wide clear margins, such as the diamond of an isometric tile, costs
// software GL the fill of its whole rectangle; drawn as a convex polygon around its covered pixels it costs only what
// it shows, with the same pixels, since a clear texel leaves the screen as it was.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Material.h"

namespace tw {

/// What a rectangle of a material's picture is drawn as in place of the whole rectangle: a convex polygon around the
/// pixels that it covers. Made once, and again when the texture is uploaded at another size.
class PictureOutline {
public:
    static constexpr size_t kMostCorners = 12;

    /// The corners, at most `kMostCorners`, in fractions of the rectangle (in pixels from the picture's top left),
    /// from its lower left. Empty for a wholly clear rectangle; null where the whole rectangle is drawn: while the
    /// texture does not know its coverage, for a material that repeats, moves or scales its picture, and where an
    /// outline would leave out too little to pay for its triangles.
    const std::vector<Vector2>* Of(const Material& material, Rect pixels);
    /// Rectangles of the same fractions inside which the rectangle is drawn wholly opaque, for a texture that keeps
    /// its opacity: what is drawn before them there cannot show. None where `Of` is null for want of coverage or for
    /// the material.
    std::span<const Rect> OpaqueParts(const Material& material, Rect pixels);

private:
    /// Whether the outline and the opaque parts hold for the material and rectangle, made again where they changed.
    bool Refresh(const Material& material, Rect pixels);

    std::weak_ptr<Texture> m_texture;
    Rect m_pixels;
    float m_reach = 0;
    std::optional<std::vector<Vector2>> m_corners;
    std::vector<Rect> m_opaqueParts;
};

/// The smallest convex polygon around the points, counter-clockwise, with no corner on a straight edge. Fewer than
/// three points that are not all on one line give what there is.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points);

/// A convex polygon of at most `mostCorners` corners (three or more) that encloses a convex one: an edge is dropped,
/// and its two neighbours extended to meet, where that adds the least area, as long as it adds no more than
/// `mostAdded` of the polygon's area.
std::vector<Vector2> WithFewerCorners(std::vector<Vector2> polygon, size_t mostCorners, float mostAdded);

/// The part of a convex polygon inside a rectangle; empty when they do not overlap.
std::vector<Vector2> CutToRect(std::span<const Vector2> polygon, Rect rect);

/// The part of a convex polygon inside another, counter-clockwise one; empty when they do not overlap.
std::vector<Vector2> CutToPolygon(std::span<const Vector2> polygon, std::span<const Vector2> convex);

/// Whether a point lies inside a convex, counter-clockwise polygon, or on its edge.
bool IsInsideConvex(std::span<const Vector2> convex, Vector2 point);

/// Twice the area, positive for a counter-clockwise polygon.
float DoubleArea(std::span<const Vector2> polygon);

}  // namespace tw

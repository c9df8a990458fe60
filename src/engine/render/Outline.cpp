#include "engine/render/Outline.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace tw {
namespace {

/// Positive when `c` lies to the left of the way from `a` to `b`.
float Turn(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

/// Where the line through `a` and `b` meets the one through `c` and `d`, ahead of `b` and behind `c`: where an edge
/// between `b` and `c` could be dropped. None where the lines are parallel or part beyond the edge.
std::optional<Vector2> MeetingAhead(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const Vector2 along = b - a, back = c - d;
    const float denominator = along.x * back.y - along.y * back.x;
    if (std::abs(denominator) < 1e-9f) return std::nullopt;
    const Vector2 gap = c - b;
    const float ahead = (gap.x * back.y - gap.y * back.x) / denominator;
    const float behind = (gap.x * along.y - gap.y * along.x) / denominator;
    if (ahead < 0 || behind < 0) return std::nullopt;
    return b + along * ahead;
}

/// An outline has at most so many corners before it is cut to its rectangle, and grows by no more than this share of
/// its area to have no more.
constexpr size_t kCornersBeforeCut = 8;
constexpr float kMostGrowth = 0.05f;
/// An outline pays for its triangles only where it leaves out more than a tenth of its rectangle.
constexpr float kMostShare = 0.9f;
/// Bands of rows in which the opaque parts of a picture are found: a staircase close enough to a slanted edge that
/// pictures which overlap by a few pixels of opaque sides still hide all that lies under their seams.
constexpr int kOpaqueBands = 16;

/// A point of a rectangle in pixels from the top left, in fractions of it from its lower left.
Vector2 FractionOf(Rect pixels, Vector2 point) {
    const Vector2 fraction = (point - pixels.Min()) / pixels.Size();
    return {fraction.x, 1 - fraction.y};
}

}  // namespace

const std::vector<Vector2>* PictureOutline::Of(const Material& material, Rect pixels) {
    return Refresh(material, pixels) && m_corners ? &*m_corners : nullptr;
}

std::span<const Rect> PictureOutline::OpaqueParts(const Material& material, Rect pixels) {
    if (!Refresh(material, pixels)) return {};
    return m_opaqueParts;
}

bool PictureOutline::Refresh(const Material& material, Rect pixels) {
    const std::shared_ptr<Texture>& texture = material.texture;
    if (!texture || texture->Repeats() || material.tiling != Vector2(1) || material.offset != Vector2(0)) return false;
    const float reach = texture->FilterReach();
    if (m_texture.lock() == texture && m_pixels == pixels && m_reach == reach) return true;
    const std::optional<std::vector<Vector2>> hull = texture->CoverHull(pixels);
    if (!hull) return false;
    std::vector<Vector2> corners = CutToRect(WithFewerCorners(*hull, kCornersBeforeCut, kMostGrowth), pixels);
    for (Vector2& corner : corners) corner = FractionOf(pixels, corner);
    m_texture = texture;
    m_pixels = pixels;
    m_reach = reach;
    m_corners.reset();
    if (corners.size() <= kMostCorners && std::abs(DoubleArea(corners)) / 2 < kMostShare)
        m_corners = std::move(corners);
    m_opaqueParts.clear();
    const std::vector<Rect> bands = texture->OpaqueBands(pixels, kOpaqueBands).value_or(std::vector<Rect>());
    for (size_t i = 0; i < bands.size(); ++i) {
        Rect part = bands[i];
        m_opaqueParts.push_back(part);
        // What two bands that touch cover together, for whoever asks what a rectangle across their seam covers.
        if (i + 1 < bands.size() && bands[i + 1].y == part.y + part.height) {
            const float left = std::max(part.x, bands[i + 1].x);
            const float right = std::min(part.x + part.width, bands[i + 1].x + bands[i + 1].width);
            if (right > left) m_opaqueParts.push_back({left, part.y, right - left, part.height + bands[i + 1].height});
        }
    }
    // From the lower left, as the corners are.
    for (Rect& part : m_opaqueParts) {
        part = Rect::FromCorners(FractionOf(pixels, {part.x, part.y + part.height}),
                                 FractionOf(pixels, {part.x + part.width, part.y}));
    }
    return true;
}

// Sutherland and Hodgman again, cut by each edge of the convex polygon in turn.
std::vector<Vector2> CutToPolygon(std::span<const Vector2> polygon, std::span<const Vector2> convex) {
    std::vector<Vector2> current(polygon.begin(), polygon.end()), next;
    for (size_t edge = 0; edge < convex.size() && !current.empty(); ++edge) {
        const Vector2 from = convex[edge], to = convex[(edge + 1) % convex.size()];
        next.clear();
        for (size_t i = 0; i < current.size(); ++i) {
            const Vector2 a = current[i], b = current[(i + 1) % current.size()];
            const float turnA = Turn(from, to, a), turnB = Turn(from, to, b);
            if (turnA >= 0) next.push_back(a);
            if ((turnA >= 0) != (turnB >= 0)) next.push_back(a + (b - a) * (turnA / (turnA - turnB)));
        }
        std::swap(current, next);
    }
    if (current.size() < 3) current.clear();
    return current;
}

bool IsInsideConvex(std::span<const Vector2> convex, Vector2 point) {
    for (size_t i = 0; i < convex.size(); ++i)
        if (Turn(convex[i], convex[(i + 1) % convex.size()], point) < 0) return false;
    return !convex.empty();
}

float DoubleArea(std::span<const Vector2> polygon) {
    float sum = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        sum += a.x * b.y - a.y * b.x;
    }
    return sum;
}

// Andrew's monotone chain.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points) {
    std::ranges::sort(points, [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<Vector2> hull(2 * points.size());
    size_t count = 0;
    const auto add = [&](Vector2 point, size_t least) {
        while (count >= least && Turn(hull[count - 2], hull[count - 1], point) <= 0) --count;
        hull[count++] = point;
    };
    for (const Vector2& point : points) add(point, 2);
    const size_t lower = count + 1;
    for (auto point = points.rbegin() + 1; point != points.rend(); ++point) add(*point, lower);
    hull.resize(count - 1);
    return hull;
}

std::vector<Vector2> WithFewerCorners(std::vector<Vector2> polygon, size_t mostCorners, float mostAdded) {
    const float budget = mostAdded * DoubleArea(polygon) / 2;
    float added = 0;
    while (polygon.size() > std::max<size_t>(mostCorners, 3)) {
        const size_t n = polygon.size();
        const auto at = [&](size_t i) { return polygon[i % n]; };
        float leastArea = std::numeric_limits<float>::max();
        size_t dropped = 0;
        Vector2 meeting;
        // Dropping the edge from corner i to corner i + 1.
        for (size_t i = 0; i < n; ++i) {
            const auto point = MeetingAhead(at(i + n - 1), at(i), at(i + 1), at(i + 2));
            if (!point) continue;
            const float area = Turn(at(i), *point, at(i + 1)) / 2;
            if (area < leastArea) leastArea = area, dropped = i, meeting = *point;
        }
        if (leastArea == std::numeric_limits<float>::max() || added + leastArea > budget) break;
        added += leastArea;
        polygon[dropped] = meeting;
        polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>((dropped + 1) % n));
    }
    return polygon;
}

// Sutherland and Hodgman: the polygon is cut by each side of the rectangle in turn.
std::vector<Vector2> CutToRect(std::span<const Vector2> polygon, Rect rect) {
    std::vector<Vector2> current(polygon.begin(), polygon.end()), next;
    const Vector2 min = rect.Min(), max = rect.Max();
    for (int side = 0; side < 4 && !current.empty(); ++side) {
        const int axis = side % 2;
        const bool isLow = side < 2;
        const float bound = isLow ? min[axis] : max[axis];
        const auto inside = [&](Vector2 p) { return isLow ? p[axis] >= bound : p[axis] <= bound; };
        next.clear();
        for (size_t i = 0; i < current.size(); ++i) {
            const Vector2 a = current[i], b = current[(i + 1) % current.size()];
            if (inside(a)) next.push_back(a);
            if (inside(a) != inside(b)) {
                Vector2 crossing = a + (b - a) * ((bound - a[axis]) / (b[axis] - a[axis]));
                crossing[axis] = bound;
                next.push_back(crossing);
            }
        }
        std::swap(current, next);
    }
    if (current.size() < 3) current.clear();
    return current;
}

}  // namespace tw

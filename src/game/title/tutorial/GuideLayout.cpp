#include "game/title/tutorial/GuideLayout.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace tw::guide {
namespace {

/// The screen times this is what the dimming covers, so that the zoomed town never shows an undimmed edge.
constexpr float kExtentFactor = 1.5f;

// The arrow's own rows for the two gacha steps, whose holes lie where the general rule would hide the arrow.
constexpr int kStateTouchGacha = 11;
constexpr int kStateTouchRareGacha = 13;
/// cos 45°, for the arrow that points along the diagonal.
constexpr float kDiagonal = 0.70710677f;
/// How far the arrow's tip overlaps the hole.
constexpr float kOverlap = 32;
/// How far inside the part of the hole that takes touches the arrow's point stands at least.
constexpr float kTipInside = 8;
/// The least of it, for the places that stop the point at the edge of a control whose caption fills it.
constexpr float kTipJustInside = 1;

/// Sizes and shifts of the guidance circle by step. A row names a step; the others take the defaults.
struct StepShape {
    int state;
    float diameter;
    Vector2 offset;
};

// The diameters of the steps that point at a control, and the shifts of the steps whose control lies off the centre
// of the object that gives the position.
constexpr StepShape kShapes[] = {
    {10, 196, {20, -20}},       {11, 340, {3, 0}},          {12, 196, {3, 0}},          {13, 200, {0, 0}},
    {14, 200, {0, 0}},          {15, 196, {0, 0}},          {19, 196, {0, 0}},          {21, 196, {-264, 0}},
    {23, 128, {0, 0}},          {25, 196, {0, 0}},          {26, 196, {0, 0}},          {29, 180, {45, 45}},
    {30, 340, {3, 0}},          {31, 300, {3, 0}},          {32, 172, {0, 2}},          {35, 196, {12, 58}},
    {36, 172, {0, 2}},          {37, 212, {10, 0}},         {39, 196, {12, 58}},        {40, 172, {0, 2}},
    {41, 240, {14, 0}},         {45, 196, {45, 45}},        {46, 196, {3, 0}},          {47, 196, {3, 0}},
    {50, 196, {292, 0}},        {52, 196, {0, 2}},          {55, 480, {0, 0}},          {59, 128, {0, 42}},
    {60, 128, {0, 42}},         {66, 260, {0, 0}},          {73, 196, {-45, -45}},      {74, 224, {0, -180}},
    {76, 196, {0, -180}},       {77, 224, {0, -180}},       {78, 160, {0, 0}},          {79, 256, {-110, 80}},
    {80, 256, {110, 80}},       {99, 196, {0, 48}},         {103, 196, {-45, -45}},     {105, 196, {292, 0}},
    {106, 124, {0, 0}},         {112, 196, {0, -114}},      {118, 196, {20, -20}},      {131, 144, {0, 0}},
    {133, 288, {0, 0}},         {135, 196, {0, 0}},         {136, 240, {0, 0}},         {142, 196, {20, -20}},
    {143, 340, {0, 0}},         {145, 196, {20, -20}},      {146, 330, {0, 10}},        {148, 128, {0, 0}},
    {149, 128, {0, 0}},         {150, 144, {0, 0}},         {152, 196, {20, -20}},      {153, 330, {0, 10}},
    {155, 240, {0, 0}},         {156, 172, {0, 0}},         {158, 240, {0, 0}},         {159, 162, {0, 0}},
    {164, 196, {0, 0}},         {166, 172, {0, 128}},       {168, 172, {0, 128}},       {169, 256, {0, 0}},
    {170, 172, {0, 128}},       {172, 172, {0, 128}},       {179, 196, {0, 128}},       {180, 196, {0, 128}},
    {182, 144, {0, 0}},         {183, 172, {0, 118}},       {184, 144, {0, 0}},         {185, 144, {0, 0}},
    {187, 196, {0, 128}},       {188, 196, {12, 128}},      {190, 144, {0, 0}},         {191, 240, {0, 0}},
    {197, 196, {0, 128}},       {201, 172, {0, 64}},        {202, 172, {0, 64}},        {204, 144, {0, 0}},
    {205, 144, {0, 0}},         {209, 196, {0, 64}},        {210, 196, {0, 64}},        {212, 196, {0, 128}},
    {213, 196, {0, 136}},       {216, 256, {0, 0}},         {220, 196, {20, -20}},      {227, 196, {20, -20}},
    {230, 196, {160, 0}},       {240, 196, {0, 98.46154f}}, {241, 196, {0, 98.46154f}}, {242, 196, {0, 98.46154f}},
    {245, 196, {0, 98.46154f}}, {246, 196, {0, 98.46154f}}, {247, 196, {0, 98.46154f}},
};

/// The way the arrow at `place` points: its picture points up unturned.
Vector2 Pointing(const ArrowPlace& place) {
    const float turn = glm::radians(place.angle);
    return {-std::sin(turn), std::cos(turn)};
}

/// The arrow's point, from its tip back to where a finger that touches the point may land.
struct Point {
    Vector2 tip;
    Vector2 heel;
};

Point PointOf(const ArrowPlace& place, Vector2 arrow) {
    const Vector2 pointing = Pointing(place);
    const Vector2 tip = place.position + pointing * arrow.y;
    return {tip, tip - pointing * (2 * arrow.y * POINT_SHARE)};
}

bool Within(Vector2 at, Vector2 b, Vector2 half) {
    return std::abs(at.x - b.x) <= half.x && std::abs(at.y - b.y) <= half.y;
}

/// The arrow at `place` moved along its pointing until its whole point stands inside `touch`, half the box about `b`
/// that takes touches, when it stood outside: the circle's edge, where the rows put the tip, lies beyond that box,
/// and a player who touched the point of the arrow touched a barrier. The heel of the point is the last part to come
/// in, so the least move forward that brings it within reach on both axes is taken.
ArrowPlace ReachIntoTouch(ArrowPlace place, Vector2 b, Vector2 touch, Vector2 arrow, float inside = kTipInside) {
    const Vector2 pointing = Pointing(place);
    const Point point = PointOf(place, arrow);
    const Vector2 reach = glm::max(touch - inside, Vector2{0, 0});
    float move = 0;
    for (int axis = 0; axis < 2; ++axis) {
        const float off = point.heel[axis] - b[axis];
        if (std::abs(off) <= reach[axis]) continue;
        if (off * pointing[axis] >= 0) return place;
        move = std::max(move, (std::abs(off) - reach[axis]) / std::abs(pointing[axis]));
    }
    // A box too small for the whole point along the arrow's line keeps the arrow where it was.
    const Vector2 slack{0.5f, 0.5f};
    const Vector2 shift = pointing * move;
    if (!Within(point.heel + shift, b, reach + slack) || !Within(point.tip + shift, b, reach + slack)) return place;
    place.position += shift;
    return place;
}

/// The arrow at `place` drawn back along its line, a pixel at a time, as long as its tip stays inside `control`, half
/// the box about `b`: its tip then stands just inside the box's edge. A tip outside the box stays where it is.
ArrowPlace TipAtEdge(ArrowPlace place, Vector2 b, Vector2 control, Vector2 arrow) {
    const Vector2 pointing = Pointing(place);
    const Vector2 inner = glm::max(control - kTipJustInside, Vector2{0, 0});
    if (!Within(PointOf(place, arrow).tip, b, inner)) return place;
    // Never further back than the arrow is long, whatever the box.
    for (float back = 1; back <= 2 * arrow.y; ++back) {
        if (!Within(PointOf(place, arrow).tip - pointing, b, inner)) break;
        place.position -= pointing;
    }
    return place;
}

/// Whether the arrow at `place` has its whole point inside `touch`, half the box about `b`.
bool PointWithin(const ArrowPlace& place, Vector2 b, Vector2 touch, Vector2 arrow) {
    const Point point = PointOf(place, arrow);
    return Within(point.tip, b, touch) && Within(point.heel, b, touch);
}

/// Whether the convex polygon `corners` and the rectangle `rect` overlap: no axis of the rectangle's nor of the
/// polygon's sides parts them.
template <size_t N>
bool ConvexMeets(const std::array<Vector2, N>& corners, const Rect& rect) {
    const std::array<Vector2, 4> box{rect.Min(), Vector2{rect.x + rect.width, rect.y}, rect.Max(),
                                     Vector2{rect.x, rect.y + rect.height}};
    const auto parted = [&](Vector2 axis) {
        float low = INFINITY, high = -INFINITY, boxLow = INFINITY, boxHigh = -INFINITY;
        for (const Vector2& corner : corners) {
            low = std::min(low, glm::dot(corner, axis));
            high = std::max(high, glm::dot(corner, axis));
        }
        for (const Vector2& corner : box) {
            boxLow = std::min(boxLow, glm::dot(corner, axis));
            boxHigh = std::max(boxHigh, glm::dot(corner, axis));
        }
        return high < boxLow || boxHigh < low;
    };
    if (parted({1, 0}) || parted({0, 1})) return false;
    for (size_t i = 0; i < N; ++i) {
        const Vector2 side = corners[(i + 1) % N] - corners[i];
        if (parted({-side.y, side.x})) return false;
    }
    return true;
}

const StepShape* ShapeOf(int state) {
    for (const StepShape& shape : kShapes) {
        if (shape.state == state) return &shape;
    }
    return nullptr;
}

/// Grows one extent so that a hole at `center` of `size` has room on both sides.
float Grow(float extent, float center, float size) {
    if (center - size < -extent / 2) extent += extent / 2 - (center - size);
    if (center + size > extent / 2) extent += (center + size) - extent / 2;
    return extent;
}

}  // namespace

Vector2 Extents(Vector2 screen, Vector2 center, Vector2 size) {
    return {Grow(kExtentFactor * screen.x, center.x, size.x), Grow(kExtentFactor * screen.y, center.y, size.y)};
}

std::array<std::optional<DimRect>, 4> LayoutDimming(Vector2 screen, Vector2 p, Vector2 s) {
    const Vector2 e = Extents(screen, p, s);
    std::array<std::optional<DimRect>, 4> rects;
    if (p.y + s.y / 2 <= e.y / 2) rects[kAbove] = DimRect{{-e.x / 2, e.y / 2}, {e.x, e.y / 2 - p.y - s.y / 2}};
    if (p.x + s.x / 2 <= e.x / 2)
        rects[kRight] = DimRect{{p.x + s.x / 2, p.y + s.y / 2}, {e.x / 2 - p.x - s.x / 2, s.y}};
    const float right = rects[kRight] ? rects[kRight]->size.x : 0;
    if (s.x + right <= e.x) {
        const float w = e.x - s.x - right;
        rects[kLeft] = DimRect{{p.x - s.x / 2 - w, p.y + s.y / 2}, {w, s.y}};
    }
    const float above = rects[kAbove] ? rects[kAbove]->size.y : 0;
    if (s.y + above <= e.y) rects[kBelow] = DimRect{{-e.x / 2, p.y - s.y / 2}, {e.x, e.y - s.y - above}};
    return rects;
}

BarrierRect TouchableHole(Vector2 center, Vector2 drawn, std::optional<BarrierRect> control) {
    const BarrierRect inner{center, drawn * TOUCHABLE_SHARE};
    if (!control) return inner;
    const Vector2 low = glm::max(inner.center - inner.size / 2.0f, control->center - control->size / 2.0f);
    const Vector2 high = glm::min(inner.center + inner.size / 2.0f, control->center + control->size / 2.0f);
    if (high.x <= low.x || high.y <= low.y) return inner;
    return {(low + high) / 2.0f, high - low};
}

std::array<std::optional<BarrierRect>, 4> LayoutBarriers(Vector2 screen, Vector2 center, Vector2 drawn,
                                                         std::optional<BarrierRect> control) {
    const BarrierRect hole = TouchableHole(center, drawn, control);
    const Vector2 p = hole.center;
    const Vector2 s = hole.size;
    const Vector2 e = Extents(screen, p, s);
    std::array<std::optional<BarrierRect>, 4> barriers;
    if (p.y + s.y / 2 <= e.y / 2) {
        const float h = e.y / 2 - p.y - s.y / 2;
        barriers[kAbove] = BarrierRect{{0, p.y + s.y / 2 + h / 2}, {e.x, h}};
    }
    if (p.x + s.x / 2 <= e.x / 2) {
        const float w = e.x / 2 - p.x - s.x / 2;
        barriers[kRight] = BarrierRect{{p.x + s.x / 2 + w / 2, p.y}, {w, s.y}};
    }
    const float right = barriers[kRight] ? barriers[kRight]->size.x : 0;
    if (s.x + right <= e.x) {
        const float w = e.x - s.x - right;
        barriers[kLeft] = BarrierRect{{p.x - s.x / 2 - w / 2, p.y}, {w, s.y}};
    }
    const float above = barriers[kAbove] ? barriers[kAbove]->size.y : 0;
    if (s.y + above <= e.y) {
        const float h = e.y - s.y - above;
        barriers[kBelow] = BarrierRect{{0, p.y - s.y / 2 - h / 2}, {e.x, h}};
    }
    return barriers;
}

bool WithinArrow(Vector2 share) {
    const Vector2 tip = ARROW_OUTLINE[0], barb = ARROW_OUTLINE[1], shaft = ARROW_OUTLINE[3];
    const float middle = tip.x;
    if (share.y >= barb.y) {
        const float half = (barb.x - middle) * (tip.y - share.y) / (tip.y - barb.y);
        return share.y <= tip.y && std::abs(share.x - middle) <= half;
    }
    return share.y >= shaft.y && std::abs(share.x - middle) <= shaft.x - middle;
}

bool ArrowMeets(const std::array<Vector2, 7>& c, float edge, const Rect& rect) {
    // The edge round the outline is taken as a margin round the rectangle, which it is but at the rectangle's corners.
    const Rect grown = Grown(rect, edge);
    return ConvexMeets(std::array{c[0], c[1], c[6]}, grown) || ConvexMeets(std::array{c[2], c[3], c[4], c[5]}, grown);
}

Rect Grown(const Rect& rect, float by) {
    return Rect::FromCorners(rect.Min() - by, rect.Max() + by);
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool IsCaptionPicture(const Rect& picture, Vector2 holeMiddle, const Rect& control) {
    return picture.Contains(holeMiddle) &&
           picture.width * picture.height <= CAPTION_PICTURE_SHARE * control.width * control.height;
}

std::optional<Rect> PaintedCaption(const Rect& face, Vector2 holeMiddle, const Rect& control,
                                   const std::vector<Rect>& writings, const std::vector<Rect>& pictures) {
    if (!face.Contains(holeMiddle) ||
        face.width * face.height <= CAPTION_PICTURE_SHARE * control.width * control.height)
        return std::nullopt;
    const Rect inner = Grown(face, -(PAINTED_RIM_SHARE * std::min(face.width, face.height)));
    const auto reaches = [&inner](const Rect& rect) { return Overlaps(rect, inner); };
    if (std::ranges::any_of(writings, reaches) || std::ranges::any_of(pictures, reaches)) return std::nullopt;
    return inner;
}

bool IsIconOf(const Rect& picture, const Rect& text) {
    const float line = text.height;
    if (picture.width > 2 * line || picture.height > 2 * line) return false;
    const float middle = picture.x + picture.width / 2;
    if (middle >= text.x && middle <= text.x + text.width) return false;
    const float across = std::max(text.x - (picture.x + picture.width), picture.x - (text.x + text.width));
    const float overlap = std::min(picture.y + picture.height, text.y + text.height) - std::max(picture.y, text.y);
    return across <= 2 * line && overlap >= std::min(picture.height, line) / 2;
}

bool IsPlateOf(const Rect& picture, const Rect& text) {
    return picture.height <= 3 * text.height && picture.x <= text.x && picture.y <= text.y &&
           picture.x + picture.width >= text.x + text.width && picture.y + picture.height >= text.y + text.height;
}

ArrowPlace PlaceArrow(int state, Vector2 b, Vector2 hole, Vector2 arrow) {
    if (state == kStateTouchRareGacha) return {-60, {b.x - hole.x - arrow.x + kOverlap, b.y - arrow.y}};
    if (b.x <= 0 && b.y > 0) return {75, {b.x + hole.x + arrow.x, b.y - kOverlap}};
    if (b.x <= 0) return {115, {b.x + hole.x + arrow.x, b.y}};
    if (b.y > 0) return {-45, {b.x - hole.x - arrow.x + kOverlap, b.y - hole.y - arrow.y + 48}};
    if (state == kStateTouchGacha) {
        return {-135, {b.x - (hole.x - kOverlap) * kDiagonal, b.y + (hole.y - kOverlap) * kDiagonal}};
    }
    return {-135, {b.x - hole.x - arrow.x + kOverlap, b.y + hole.y + arrow.y - kOverlap}};
}

std::vector<ArrowPlace> ArrowChoices(int state, Vector2 b, Vector2 hole, Vector2 arrow, std::optional<Vector2> target) {
    std::vector<Vector2> towards;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            if (x != 0 || y != 0) towards.push_back(glm::normalize(Vector2(float(x), float(y))));
        }
    }
    // An arrow that points along `d` stands on the side of the hole that `d` comes from; the side that faces the
    // centre is tried first. Ties keep the order above, so the choice is the same on every machine.
    std::ranges::stable_sort(towards, std::greater<>{}, [b](Vector2 d) { return glm::dot(d, b); });
    std::vector<ArrowPlace> choices{PlaceArrow(state, b, hole, arrow)};
    for (const Vector2& d : towards) {
        const float edge = glm::length(d * hole);
        const Vector2 at = b - d * (edge + arrow.y - kOverlap);
        choices.push_back({glm::degrees(std::atan2(-d.x, d.y)), at});
    }
    // A hole is drawn round a control larger than the control: a button's hole in a window reaches past its frame,
    // and a tip at the hole's edge would stop on that frame. The tip goes into what takes the touch.
    // A row whose line passes beside the control keeps its tip where the hole takes touches.
    const Vector2 touch = hole * TOUCHABLE_SHARE;
    const Vector2 control = target ? glm::min(touch, glm::abs(*target)) : touch;
    const auto reach = [&](const ArrowPlace& choice, float inside) {
        const ArrowPlace into = ReachIntoTouch(choice, b, control, arrow, inside);
        return PointWithin(into, b, control, arrow) ? into : ReachIntoTouch(choice, b, touch, arrow, inside);
    };
    // Each place first with its point well inside; then, after all of those, each with its point just inside the
    // edge, which a caption that fills its button leaves free.
    std::vector<ArrowPlace> placed;
    for (const ArrowPlace& choice : choices) placed.push_back(reach(choice, kTipInside));
    for (const ArrowPlace& choice : choices) placed.push_back(reach(choice, kTipJustInside));
    // Last, for a button whose caption leaves no room even for the point, each deep place drawn back until only its
    // tip stands on the button's edge.
    if (target && control != touch) {
        for (size_t i = 0; i < ARROW_PLACES && i < choices.size(); ++i)
            placed.push_back(TipAtEdge(placed[i], b, control, arrow));
    }
    return placed;
}

std::vector<ArrowPlace> ArrowWiderChoices(Vector2 b, Vector2 hole, Vector2 arrow, std::optional<Vector2> target) {
    const Vector2 touch = hole * TOUCHABLE_SHARE;
    const Vector2 control = target ? glm::min(touch, glm::abs(*target)) : touch;
    std::vector<Vector2> towards;
    for (float angle = 0; angle < 360; angle += ANGLE_STEP) {
        const float turn = glm::radians(angle);
        towards.push_back({-std::sin(turn), std::cos(turn)});
    }
    std::ranges::stable_sort(towards, std::greater<>{}, [b](Vector2 d) { return glm::dot(d, b); });
    std::vector<ArrowPlace> placed;
    for (const float aside : {0.0f, 0.25f, -0.25f, 0.5f, -0.5f, 0.75f, -0.75f}) {
        for (const Vector2& d : towards) {
            // Across the line, as far as the box that takes touches reaches that way.
            const Vector2 across{d.y, -d.x};
            const Vector2 line = b + across * (aside * glm::dot(glm::abs(across), control));
            const Vector2 tip = line - d * (glm::length(d * hole) - kOverlap);
            const ArrowPlace start{glm::degrees(std::atan2(-d.x, d.y)), tip - d * arrow.y};
            const ArrowPlace into = ReachIntoTouch(start, b, control, arrow, kTipInside);
            // Then deeper into the control, where its head clears what stands beside the control's edge.
            for (const float deeper : WIDER_DEPTHS) {
                ArrowPlace further = into;
                further.position += d * deeper;
                if (PointWithin(further, b, glm::max(control - kTipInside, Vector2{0, 0}), arrow))
                    placed.push_back(further);
            }
        }
    }
    return placed;
}

Vector2 CenterOffset(int state) {
    const StepShape* shape = ShapeOf(state);
    return shape ? shape->offset : Vector2{0, 0};
}

float ScopeEndSize(int state) {
    const StepShape* shape = ShapeOf(state);
    return shape ? shape->diameter : DEFAULT_SCOPE_SIZE;
}

}  // namespace tw::guide

// The geometry of the tutorial's guidance overlay: the dimming around the hole, the touch barriers around its inner
// part, the pointing arrow, and the per-step shift and diameter of the circle. Pure functions of numbers, so that the
// overlay's scene objects only take what these return.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/Math.h"

namespace tw::guide {

/// A rectangle of the dimming: its top-left corner and its width and height (the sprite's pivot is its top left).
struct DimRect {
    Vector2 topLeft;
    Vector2 size;
};

/// A touch barrier: its centre and its width and height.
struct BarrierRect {
    Vector2 center;
    Vector2 size;
};

/// The sides in the order of the overlay's four rectangles and four barriers.
enum Side { kAbove = 0, kRight = 1, kBelow = 2, kLeft = 3 };

/// The extents that the dimming and the barriers must cover: 1.5 times the screen, grown so that a hole far from the
/// centre still has screen around it. The tests use the hole's full size, not half of it, which leaves a margin.
Vector2 Extents(Vector2 screen, Vector2 center, Vector2 size);

/// The dimming around a hole of `size` at `center`: an empty side has no room and no rectangle. With the hole the
/// four rectangles cover the extents around the centre.
std::array<std::optional<DimRect>, 4> LayoutDimming(Vector2 screen, Vector2 center, Vector2 size);

/// The part of a hole that takes touches: the inner 70 % of the drawn circle's box at `center`, and, given the touch
/// box of the circled control, no more of it than lies on that control, so that a circle larger than its control
/// lets no touch through to a neighbour. A control that does not overlap the inner part leaves it whole.
BarrierRect TouchableHole(Vector2 center, Vector2 drawn, std::optional<BarrierRect> control = std::nullopt);

/// The barriers around the part of a hole whose drawn size is `size` that takes touches (TouchableHole): only that
/// part can be touched.
std::array<std::optional<BarrierRect>, 4> LayoutBarriers(Vector2 screen, Vector2 center, Vector2 size,
                                                         std::optional<BarrierRect> control = std::nullopt);

/// The share of the drawn circle's box that lets touches through.
inline constexpr float TOUCHABLE_SHARE = 0.7f;

struct ArrowPlace {
    float angle;
    Vector2 position;
};

/// Where the arrow stands beside a hole centred on `base`: on the side that faces the screen's centre. `holeHalf` is
/// half the hole's target size and `arrowHalf` half the arrow's size; the two gacha steps have their own rows.
ArrowPlace PlaceArrow(int state, Vector2 base, Vector2 holeHalf, Vector2 arrowHalf);

/// The corners of the arrow's picture where it is filled, pointing up, as shares of the picture's width and height from
/// its lower left: its point, then round to the right, the right barb, the head's foot and the shaft's foot on the
/// right, the shaft's foot, the head's foot and the barb on the left.
inline constexpr std::array<Vector2, 7> ARROW_OUTLINE{{{0.5f, 0.9712f},
                                                       {0.9583f, 0.5769f},
                                                       {0.6806f, 0.5769f},
                                                       {0.6806f, 0.0288f},
                                                       {0.3194f, 0.0288f},
                                                       {0.3194f, 0.5769f},
                                                       {0.0417f, 0.5769f}}};
/// The dark edge that the picture draws round its outline, on each side, as a share of its width.
inline constexpr float ARROW_EDGE = 2.0f / 72;

/// Whether a point given as shares of the arrow's picture (as ARROW_OUTLINE) lies within the filled outline.
bool WithinArrow(Vector2 share);

/// Whether the arrow drawn with its outline's corners at `corners` (ARROW_OUTLINE's, placed in one plane) and an edge
/// `edge` wide round them meets `rect` anywhere: its head or its shaft overlaps the rectangle. A rectangle that only
/// lies within the arrow's bounding box, beside its slanting sides, is not met.
bool ArrowMeets(const std::array<Vector2, 7>& corners, float edge, const Rect& rect);

/// `rect` grown by `by` on every side, or shrunk for a negative `by`.
Rect Grown(const Rect& rect, float by);

/// Whether two rectangles share more than an edge.
bool Overlaps(const Rect& a, const Rect& b);

// What the player reads on and around a circled control, and so what the arrow beside its hole keeps clear of. The
// rules take rectangles on the screen; `holeMiddle` is the middle of the part of the hole that takes touches and
// `control` the circled control's touch area.

/// A picture on the control no larger than this share of its touch area is a caption drawn as a picture.
inline constexpr float CAPTION_PICTURE_SHARE = 0.5f;
/// The rim of a face with a painted caption that holds no writing, as a share of the face's shorter side.
inline constexpr float PAINTED_RIM_SHARE = 0.25f;

/// Whether a picture of the control is its caption drawn as a picture, as the automatic play's button has: it lies
/// under the middle of the hole and takes no more than CAPTION_PICTURE_SHARE of the control.
bool IsCaptionPicture(const Rect& picture, Vector2 holeMiddle, const Rect& control);

/// The painted caption of a button whose face is one picture, as the gacha's draw buttons are: a face under the
/// middle of the hole, larger than a caption picture, has its caption painted on it when no writing and no other
/// picture of the control (`writings`, `pictures`) reaches in from its rim. The face is then read but for that rim,
/// PAINTED_RIM_SHARE of its shorter side, where the arrow's tip may stop; a price plate that only laps over the rim,
/// as under the town's building buttons, leaves the face bare. None when the face holds no painted caption.
std::optional<Rect> PaintedCaption(const Rect& face, Vector2 holeMiddle, const Rect& control,
                                   const std::vector<Rect>& writings, const std::vector<Rect>& pictures);

/// Whether a picture is a text's icon, read with it: small beside the text's line (the coin before a price or a
/// reward's count, the gem at the far end of a price's plate), not over the text, and close beside it.
bool IsIconOf(const Rect& picture, const Rect& text);

/// Whether a picture is the plate that carries a text, as the name plate over a figure on the board: it holds the
/// text whole and is no more than three of its lines high.
bool IsPlateOf(const Rect& picture, const Rect& text);

/// The front of the arrow that a finger touching its point may land on, as a share of the arrow's length: the front
/// third of its head, which takes two fifths of the picture. Deeper, the point would hide a button's caption.
inline constexpr float POINT_SHARE = 0.125f;

/// The places that ArrowChoices gives for each depth of the point.
inline constexpr size_t ARROW_PLACES = 9;

/// Where the arrow may stand, best first: PlaceArrow's place, then beside the hole on each of its four sides and
/// four diagonals, those towards the screen's centre (the origin) first, each pointing at the hole's centre with its
/// tip just inside the hole's edge. Every one reaches with its whole point (POINT_SHARE of its length behind the tip)
/// into the inner part that takes touches, so that a touch on the arrow's point reaches the control, not only one
/// on its very tip; given `targetHalf`, half the control's own touch box about the base, the point reaches into that
/// box too, so that an arrow at a button in a window points at the button and not at the window's frame around it.
/// The nine places come first with the point well inside, then again in the same order with it just inside the edge,
/// for a button whose caption fills it; given `targetHalf`, a third time with only the tip on the control's edge, for
/// a caption that leaves no room for the point. A caller takes the first that covers nothing the player must read.
std::vector<ArrowPlace> ArrowChoices(int state, Vector2 base, Vector2 holeHalf, Vector2 arrowHalf,
                                     std::optional<Vector2> targetHalf = std::nullopt);

/// More places, for a hole that none of ArrowChoices leaves clear: the arrow turned every ANGLE_STEP degrees and its
/// line moved aside from the hole's centre by up to three quarters of what takes touches, so that it may stand in a
/// gap beside the texts around the control. Each has its whole point inside the part of the hole that takes touches
/// and, given `targetHalf`, inside the control's touch box; the lines through the centre come first, then those
/// further aside, each in the order of ArrowChoices' sides, and each also with its tip deeper in the control.
std::vector<ArrowPlace> ArrowWiderChoices(Vector2 base, Vector2 holeHalf, Vector2 arrowHalf,
                                          std::optional<Vector2> targetHalf = std::nullopt);

/// The turn between two of ArrowWiderChoices' directions, in degrees.
inline constexpr float ANGLE_STEP = 15;
/// How much deeper than its least reach into the control ArrowWiderChoices also puts the arrow's tip, in the
/// overlay's units.
inline constexpr std::array<float, 3> WIDER_DEPTHS{0, 8, 16};

/// The shift of the mask once it stands on its target, applied as (-x, +y). Steps past the table's end are not
/// shifted.
Vector2 CenterOffset(int state);

/// The diameter of the guidance circle of a step; steps past the table's end take the common diameter.
float ScopeEndSize(int state);

/// The diameter of steps that the table does not list.
inline constexpr float DEFAULT_SCOPE_SIZE = 196;

}  // namespace tw::guide

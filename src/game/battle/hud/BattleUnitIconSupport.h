// What the files of a unit's badge share, inside this folder only: the depth it is drawn at, the colour of its name,
// and the sizes of the status marks and of the balloon, which its set-up lays out and its other parts animate.
#pragma once

#include "widgets/Widget.h"

namespace tw::uniticon {

/// Icons are drawn over the figures of every unit, the badge of the board's farthest row at this depth.
inline constexpr int kDepth = 600;
/// Each row nearer the viewer draws its badges this much deeper than the row behind it: more than one badge's parts
/// span, so that a nearer badge lies whole over a farther one, its balloon and marks included, and no part of the
/// badge behind shows through it. Rows are counted as cells from the board's near corner; no board has this many.
inline constexpr int kRowDepth = 10, kRowsMost = 100;
/// The badge's height, in chip pixels: a little less than a row of cells, so that the badges of two rows, one over
/// the other, leave the ground between them to be seen.
inline constexpr float kBadgeHeight = 28;
inline constexpr Color kNameColour{1, 1, 1, 1};
/// The status marks stand in a row over the badge's right end, shown a little larger than drawn.
inline constexpr float kMarkSize = 12, kMarkStep = 13, kMarkShown = 1.2f;
/// The balloon: its text's size, the room round the text, and how long it takes to open.
inline constexpr float kMessageSize = 13, kBalloonRoom = 36, kBalloonHeight = 24, kBalloonSeconds = 0.25f;

}  // namespace tw::uniticon

// The shapes in which roads, walls and waterways join their neighbours, and how the neighbours decide the shape.
#pragma once

#include <optional>

#include "game/master/GridCell.h"

namespace tw {

/// The numbers are stored. From eRT_RT on, a name lists the joined sides and then the filled corners.
enum class eConnectChipItem {
    eNone = -1,
    eLBLine,
    eRBLine,
    eRCorner,
    eLCorner,
    eBCorner,
    eTCorner,
    eLTThree,
    eRTThree,
    eLBThree,
    eRBThree,
    eCross,
    eLTEnd,
    eRTEnd,
    eLBEnd,
    eRBEnd,
    eLBLineAlone,
    eRBLineAlone,
    eRT_RT,
    eLB_LB,
    eRB_RB,
    eLT_LT,
    eRLTB_LTRTRB,
    eRLTB_LTLBRB,
    eRLTB_RTLBRB,
    eRLTB_LTRTLB,
    eRLTB_RTRB,
    eRLTB_LBRB,
    eRLTB_LTLB,
    eRLTB_LTRT,
    eRLTB_LTRB,
    eRLTB_RTLB,
    eRLTB_RB,
    eRLTB_LB,
    eRLTB_LT,
    eRLTB_RT,
    eRTB_RTRB,
    eRLB_LBRB,
    eLTB_LTLB,
    eRLT_LTRT,
    eRLTB_LTRTLBRB,
    eLTB_LB,
    eLTB_LT,
    eRLT_LT,
    eRLT_RT,
    eRLB_LB,
    eRLB_RB,
    eRTB_RB,
    eRTB_RT,
    eMax
};

namespace ConnectChip {

// What a building's number of chips says about how it joins.
inline constexpr int CONNECT_PATTURN_BRIDGE = 2;
inline constexpr int CONNECT_PATTERN_CROSS = 17;
inline constexpr int CONNECT_PATTERN_SLANT = 48;

/// One bit for each neighbouring cell.
enum Neighbour {
    Top = 1,
    Bottom = 2,
    Left = 4,
    Right = 8,
    LeftTop = 16,
    RightTop = 32,
    LeftBottom = 64,
    RightBottom = 128
};

struct Step {
    Neighbour bit;
    glm::ivec2 offset;
    /// For a corner, the two sides beside it.
    int between = 0;
};

inline constexpr Step kSides[] = {{Bottom, {0, -1}}, {Top, {0, 1}}, {Right, {-1, 0}}, {Left, {1, 0}}};
inline constexpr Step kCorners[] = {{RightTop, {-1, 1}, Right | Top},
                                    {LeftTop, {1, 1}, Left | Top},
                                    {RightBottom, {-1, -1}, Right | Bottom},
                                    {LeftBottom, {1, -1}, Left | Bottom}};

/// The chip for the four sides in `flags`. Without a free shape a piece never becomes an end: it keeps the straight
/// of its facing. A straight with two neighbours across it becomes a crossing, and a straight when asked again.
eConnectChipItem CrossChip(int flags, bool freeShape, eDirection facing, eConnectChipItem current);

/// The filled shape for all eight flags; nothing when no corner lies between two joined sides.
std::optional<eConnectChipItem> SlantChip(int flags);

}  // namespace ConnectChip
}  // namespace tw

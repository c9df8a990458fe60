/*
 * Picks the chip with which a piece joins its neighbours, from a set of Neighbour bits. CrossChip
 * looks at the four sides alone and may also depend on the piece's facing and present chip, while
 * SlantChip needs the corners too and depends on nothing but the flags. Neither keeps any state,
 * so the caller stores the result and passes it back as `current`.
 */
#include "game/master/ConnectChip.h"

namespace tw::ConnectChip {
namespace {

using enum eConnectChipItem;

constexpr int kAllSides = Top | Bottom | Left | Right;

struct FilledShape {
    eConnectChipItem chip;
    int flags;
};

// SlantChip compares flags for equality, so the order of the entries does not matter, but each mix
// of joined sides and corners between them needs its own entry. A mix without one would give no
// chip.
constexpr FilledShape kFilledShapes[] = {
    {eRT_RT, Top | Right | RightTop},
    {eLB_LB, Bottom | Left | LeftBottom},
    {eRB_RB, Bottom | Right | RightBottom},
    {eLT_LT, Top | Left | LeftTop},
    {eRTB_RTRB, Top | Bottom | Right | RightTop | RightBottom},
    {eRTB_RT, Top | Bottom | Right | RightTop},
    {eRTB_RB, Top | Bottom | Right | RightBottom},
    {eLTB_LTLB, Top | Bottom | Left | LeftTop | LeftBottom},
    {eLTB_LT, Top | Bottom | Left | LeftTop},
    {eLTB_LB, Top | Bottom | Left | LeftBottom},
    {eRLT_LTRT, Top | Left | Right | LeftTop | RightTop},
    {eRLT_LT, Top | Left | Right | LeftTop},
    {eRLT_RT, Top | Left | Right | RightTop},
    {eRLB_LBRB, Bottom | Left | Right | LeftBottom | RightBottom},
    {eRLB_LB, Bottom | Left | Right | LeftBottom},
    {eRLB_RB, Bottom | Left | Right | RightBottom},
    {eRLTB_LTRTLBRB, kAllSides | LeftTop | RightTop | LeftBottom | RightBottom},
    {eRLTB_LTRTRB, kAllSides | LeftTop | RightTop | RightBottom},
    {eRLTB_LTLBRB, kAllSides | LeftTop | LeftBottom | RightBottom},
    {eRLTB_RTLBRB, kAllSides | RightTop | LeftBottom | RightBottom},
    {eRLTB_LTRTLB, kAllSides | LeftTop | RightTop | LeftBottom},
    {eRLTB_RTRB, kAllSides | RightTop | RightBottom},
    {eRLTB_LBRB, kAllSides | LeftBottom | RightBottom},
    {eRLTB_LTLB, kAllSides | LeftTop | LeftBottom},
    {eRLTB_LTRT, kAllSides | LeftTop | RightTop},
    {eRLTB_LTRB, kAllSides | LeftTop | RightBottom},
    {eRLTB_RTLB, kAllSides | RightTop | LeftBottom},
    {eRLTB_RB, kAllSides | RightBottom},
    {eRLTB_LB, kAllSides | LeftBottom},
    {eRLTB_LT, kAllSides | LeftTop},
    {eRLTB_RT, kAllSides | RightTop},
};

}  // namespace

eConnectChipItem CrossChip(int flags, bool freeShape, eDirection facing, eConnectChipItem current) {
    // A facing other than these two leaves the piece as it is.
    const auto byFacing = [&](eConnectChipItem facingLB, eConnectChipItem facingRB) {
        return facing == eDirection::eLB ? facingLB : facing == eDirection::eRB ? facingRB : current;
    };
    switch (flags & kAllSides) {
        case 0: return freeShape ? byFacing(eLBLineAlone, eRBLineAlone) : current;
        // A piece facing eLB runs from top to bottom, so a neighbour at the top only continues it.
        // One facing eRB runs from left to right, and the same neighbour makes it a three-way
        // joint.
        case Top: return freeShape ? eRTEnd : byFacing(eLBLine, eRTThree);
        case Bottom: return freeShape ? eLBEnd : byFacing(eLBLine, eLBThree);
        case Left: return freeShape ? eLTEnd : byFacing(eLTThree, eRBLine);
        case Right: return freeShape ? eRBEnd : byFacing(eRBThree, eRBLine);
        // The result depends on the present chip, so a repeated call can differ: eRBLine first
        // becomes eCross, and eCross then becomes eLBLine, which stays.
        case Top | Bottom: return current == eRBLine ? eCross : eLBLine;
        case Left | Right: return current == eLBLine ? eCross : eRBLine;
        case Top | Left: return eTCorner;
        case Bottom | Left: return eLCorner;
        case Top | Right: return eRCorner;
        case Bottom | Right: return eBCorner;
        case Top | Bottom | Left: return eLTThree;
        case Top | Bottom | Right: return eRBThree;
        case Top | Left | Right: return eRTThree;
        case Bottom | Left | Right: return eLBThree;
        default: return eCross;
    }
}

std::optional<eConnectChipItem> SlantChip(int flags) {
    for (const Step& corner : kCorners) {
        // A corner counts only when both sides beside it are joined. Top, Right, RightTop and
        // LeftTop make 57; Left is missing, so LeftTop goes, and the remaining 41 matches eRT_RT.
        if ((flags & corner.between) != corner.between) flags &= ~corner.bit;
    }
    for (const FilledShape& shape : kFilledShapes) {
        if (shape.flags == flags) return shape.chip;
    }
    return std::nullopt;
}

}  // namespace tw::ConnectChip

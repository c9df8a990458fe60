// The guidance overlay's geometry: the dimming and the barriers around the hole, the arrow beside it, and the
// per-step shapes of the circle.
#include "game/title/tutorial/GuideLayout.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace tw::guide {
namespace {

constexpr Vector2 kScreen{1136, 640};

float Area(const std::optional<DimRect>& rect) {
    return rect ? rect->size.x * rect->size.y : 0;
}

TEST(GuideLayout, DimmingAndHoleTileTheExtentsAroundACentralHole) {
    const Vector2 hole{200, 160};
    const Vector2 center{100, -50};
    const auto rects = LayoutDimming(kScreen, center, hole);
    const Vector2 extents = Extents(kScreen, center, hole);
    float covered = hole.x * hole.y;
    for (const auto& rect : rects) {
        ASSERT_TRUE(rect.has_value());
        EXPECT_GE(rect->size.x, 0);
        EXPECT_GE(rect->size.y, 0);
        covered += Area(rect);
    }
    EXPECT_FLOAT_EQ(covered, extents.x * extents.y);
    // The strip to the right of the hole starts at its right edge, level with its top.
    EXPECT_EQ(rects[kRight]->topLeft, Vector2(center.x + hole.x / 2, center.y + hole.y / 2));
    EXPECT_EQ(rects[kAbove]->topLeft, Vector2(-extents.x / 2, extents.y / 2));
}

TEST(GuideLayout, AHoleFarOffTheCentreGrowsTheExtents) {
    const Vector2 hole{100, 100};
    EXPECT_EQ(Extents(kScreen, {0, 0}, hole), 1.5f * kScreen);
    const Vector2 far = Extents(kScreen, {900, -600}, hole);
    EXPECT_GT(far.x, 1.5f * kScreen.x);
    EXPECT_GT(far.y, 1.5f * kScreen.y);
}

TEST(GuideLayout, OnlyTheInnerPartOfTheCircleLetsTouchesThrough) {
    const Vector2 drawn{200, 200};
    const Vector2 center{-300, 120};
    const auto barriers = LayoutBarriers(kScreen, center, drawn);
    for (const auto& barrier : barriers) ASSERT_TRUE(barrier.has_value());
    const float inner = drawn.x * TOUCHABLE_SHARE;
    // The gap between the left and the right barrier, and between the upper and the lower one, is 70 % of the box.
    const float leftEdge = barriers[kLeft]->center.x + barriers[kLeft]->size.x / 2;
    const float rightEdge = barriers[kRight]->center.x - barriers[kRight]->size.x / 2;
    EXPECT_FLOAT_EQ(rightEdge - leftEdge, inner);
    const float top = barriers[kAbove]->center.y - barriers[kAbove]->size.y / 2;
    const float bottom = barriers[kBelow]->center.y + barriers[kBelow]->size.y / 2;
    EXPECT_FLOAT_EQ(top - bottom, inner);
    EXPECT_FLOAT_EQ(barriers[kLeft]->size.y, inner);
}

TEST(GuideLayout, ACircleLargerThanItsControlLetsTouchesThroughOnTheControlAlone) {
    // A hub button of 248 by 191 under a circle of 340: the inner 238 square reaches 23 units above and below the
    // button, onto the slivers of the buttons over and under it.
    const Vector2 center{250, -50};
    const Vector2 drawn{340, 340};
    const BarrierRect button{center, {248, 191}};
    struct Case {
        const char* what;
        std::optional<BarrierRect> control;
        Vector2 holeCenter;
        Vector2 holeSize;
    };
    const Case cases[] = {
        {"no control", std::nullopt, center, drawn * TOUCHABLE_SHARE},
        {"a button taller than wide", button, center, {238, 191}},
        {"a button off the centre", BarrierRect{center + Vector2(0, 100), {248, 191}}, {250, 11.75f}, {238, 114.5f}},
        {"a control outside the inner part", BarrierRect{center + Vector2(400, 0), {100, 100}}, center,
         drawn * TOUCHABLE_SHARE},
    };
    for (const Case& each : cases) {
        const BarrierRect hole = TouchableHole(center, drawn, each.control);
        EXPECT_NEAR(hole.center.x, each.holeCenter.x, 1e-3) << each.what;
        EXPECT_NEAR(hole.center.y, each.holeCenter.y, 1e-3) << each.what;
        EXPECT_NEAR(hole.size.x, each.holeSize.x, 1e-3) << each.what;
        EXPECT_NEAR(hole.size.y, each.holeSize.y, 1e-3) << each.what;
    }
    // The barriers close on the button's own edges: the one above starts at its top, the one below at its bottom.
    const auto barriers = LayoutBarriers(kScreen, center, drawn, button);
    ASSERT_TRUE(barriers[kAbove] && barriers[kBelow] && barriers[kLeft] && barriers[kRight]);
    EXPECT_FLOAT_EQ(barriers[kAbove]->center.y - barriers[kAbove]->size.y / 2, center.y + 191 / 2.0f);
    EXPECT_FLOAT_EQ(barriers[kBelow]->center.y + barriers[kBelow]->size.y / 2, center.y - 191 / 2.0f);
    EXPECT_FLOAT_EQ(barriers[kLeft]->size.y, 191);
}

TEST(GuideLayout, AHoleAtTheEdgeHasNoBarrierOnThatSide) {
    // A hole beyond the right end of the extents leaves no room for the right barrier or strip.
    const Vector2 size{400, 100};
    const Vector2 center{1000, 0};
    const auto barriers = LayoutBarriers(kScreen, center, size);
    const auto rects = LayoutDimming(kScreen, center, size);
    EXPECT_FALSE(barriers[kRight].has_value());
    EXPECT_FALSE(rects[kRight].has_value());
    EXPECT_TRUE(barriers[kLeft].has_value());
    EXPECT_TRUE(barriers[kAbove].has_value());
    EXPECT_TRUE(barriers[kBelow].has_value());
    EXPECT_TRUE(rects[kLeft].has_value());
}

TEST(GuideLayout, TheArrowStandsOnTheSideThatFacesTheCentre) {
    const Vector2 hole{98, 98};
    const Vector2 arrow{36, 52};
    struct Case {
        int state;
        Vector2 base;
        float angle;
        Vector2 position;
    };
    const Case cases[] = {
        {10, {-200, 100}, 75, {-200 + 98 + 36, 100 - 32}},
        {10, {-200, -100}, 115, {-200 + 98 + 36, -100}},
        {10, {200, 100}, -45, {200 - 98 - 36 + 32, 100 - 98 - 52 + 48}},
        {10, {200, -100}, -135, {200 - 98 - 36 + 32, -100 + 98 + 52 - 32}},
        // The two gacha steps: a diagonal for the lower right, and a fixed turn wherever the hole lies.
        {11, {200, -100}, -135, {200 - (98 - 32) * 0.70710677f, -100 + (98 - 32) * 0.70710677f}},
        {13, {-200, 100}, -60, {-200 - 98 - 36 + 32, 100 - 52}},
    };
    for (const Case& c : cases) {
        const ArrowPlace place = PlaceArrow(c.state, c.base, hole, arrow);
        EXPECT_FLOAT_EQ(place.angle, c.angle) << c.state << " " << c.base.x << "," << c.base.y;
        EXPECT_FLOAT_EQ(place.position.x, c.position.x) << c.state;
        EXPECT_FLOAT_EQ(place.position.y, c.position.y) << c.state;
    }
}

TEST(GuideLayout, TheArrowsOtherPlacesPointAtTheHoleFromAroundItTheCentresSideFirst) {
    const Vector2 hole{98, 98};
    const Vector2 arrow{36, 52};
    const Vector2 base{200, -100};
    const std::vector<ArrowPlace> choices = ArrowChoices(10, base, hole, arrow);
    ASSERT_EQ(choices.size(), 2 * ARROW_PLACES);
    const ArrowPlace first = PlaceArrow(10, base, hole, arrow);
    EXPECT_EQ(choices[0].angle, first.angle);
    for (size_t i = 1; i < choices.size(); ++i) {
        if (i == ARROW_PLACES) continue;
        // The picture points up unturned; turned, it points from where it stands towards the hole's middle.
        const float turn = glm::radians(choices[i].angle);
        const Vector2 pointing{-std::sin(turn), std::cos(turn)};
        const Vector2 towardsHole = glm::normalize(base - choices[i].position);
        EXPECT_NEAR(glm::dot(pointing, towardsHole), 1, 1e-4f) << i;
        // Its tip lies just inside the hole's edge.
        const Vector2 tip = choices[i].position + pointing * arrow.y;
        EXPECT_LT(glm::length((tip - base) / hole), 1) << i;
    }
    // A hole in the lower right is first approached from the upper left, the side of the screen's middle.
    EXPECT_LT(choices[1].position.x, base.x);
    EXPECT_GT(choices[1].position.y, base.y);
}

TEST(GuideLayout, ATouchOnTheArrowsPointReachesTheControl) {
    // Holes of the steps' sizes in each quarter of the screen and near its middle, for a step of the general rows,
    // the two gacha steps and the battle lesson's units, among them its first unit on the screen's middle column
    // above the centre: wherever the arrow stands, its whole point, from the tip back over the front half of its
    // head where a finger that touches the point lands, lies inside the box that the barriers leave open.
    const Vector2 arrow{36, 52};
    const Vector2 bases[] = {{-300, 150}, {-300, -150}, {300, 150}, {300, -150}, {-40, 20}, {40, -20}, {0, 94}};
    for (const int state : {10, 11, 13, 155, 164, 170}) {
        const float diameter = ScopeEndSize(state);
        const Vector2 hole{diameter / 2, diameter / 2};
        const Vector2 open = hole * TOUCHABLE_SHARE;
        for (const Vector2& base : bases) {
            for (const ArrowPlace& place : ArrowChoices(state, base, hole, arrow)) {
                const float turn = glm::radians(place.angle);
                const Vector2 pointing{-std::sin(turn), std::cos(turn)};
                const Vector2 tip = place.position + pointing * arrow.y;
                for (const float behind : {0.0f, 10.0f, 2 * arrow.y * POINT_SHARE}) {
                    const Vector2 touch = tip - pointing * behind;
                    EXPECT_LE(std::abs(touch.x - base.x), open.x)
                        << state << " at " << base.x << "," << base.y << ", " << behind << " behind the tip";
                    EXPECT_LE(std::abs(touch.y - base.y), open.y)
                        << state << " at " << base.x << "," << base.y << ", " << behind << " behind the tip";
                }
            }
        }
    }
}

TEST(GuideLayout, AnArrowAtAButtonInAWindowPointsIntoTheButtonNotAtTheFrameAroundIt) {
    // A window's buttons are circled by holes larger than they are, whose edge lies on the window's frame: the
    // rebuild window's coin button (180 by 60, hole 212) and the finish-now window's yes button (190 by 56, hole
    // 240), both left of and below the middle. Every place around the hole has its tip inside the button itself;
    // the first, whose line may pass beside the button, at least where the hole takes touches.
    const Vector2 arrow{36, 52};
    struct Case {
        Vector2 base;
        float diameter;
        Vector2 button;
    };
    const Case cases[] = {{{-200, -160}, 212, {180, 60}}, {{-130, -140}, 240, {190, 56}}};
    for (const Case& c : cases) {
        const Vector2 hole{c.diameter / 2, c.diameter / 2};
        const Vector2 half = c.button / 2.0f;
        const std::vector<ArrowPlace> choices = ArrowChoices(37, c.base, hole, arrow, half);
        for (size_t i = 0; i < choices.size(); ++i) {
            const float turn = glm::radians(choices[i].angle);
            const Vector2 tip = choices[i].position + Vector2{-std::sin(turn), std::cos(turn)} * arrow.y;
            const Vector2 within = i % ARROW_PLACES == 0 ? hole * TOUCHABLE_SHARE : half;
            if (i >= 2 * ARROW_PLACES) {
                // The last places stop the tip on the edge of the button where the hole takes touches, inside it.
                const Vector2 edge = glm::min(hole * TOUCHABLE_SHARE, half);
                EXPECT_GE(std::max(std::abs(tip.x - c.base.x) - edge.x, std::abs(tip.y - c.base.y) - edge.y), -2)
                    << c.diameter << " choice " << i;
            }
            EXPECT_LE(std::abs(tip.x - c.base.x), within.x) << c.diameter << " choice " << i;
            EXPECT_LE(std::abs(tip.y - c.base.y), within.y) << c.diameter << " choice " << i;
        }
    }
    // A control larger than the hole leaves the places where the hole alone puts them.
    const Vector2 base{-200, -160};
    const Vector2 hole{98, 98};
    const std::vector<ArrowPlace> plain = ArrowChoices(37, base, hole, arrow);
    const std::vector<ArrowPlace> large = ArrowChoices(37, base, hole, arrow, Vector2{300, 300});
    ASSERT_EQ(plain.size(), large.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plain[i].angle, large[i].angle) << i;
        EXPECT_EQ(plain[i].position, large[i].position) << i;
    }
}

TEST(GuideLayout, TheWiderPlacesTurnAndStandAsideWithTheirPointOnTheControl) {
    // The battle menu's deck entry (a cell larger than its hole) and the unit editor's back button in the top left
    // corner (smaller than its hole): every wider place keeps its whole point, from the tip to where a finger touching
    // it lands, inside what both the hole and the control take, and among them are lines that miss the centre and
    // turns between the eight sides, so that a gap beside the control's texts can be found.
    const Vector2 arrow{36, 52};
    struct Case {
        Vector2 base;
        float diameter;
        Vector2 control;
    };
    const Case cases[] = {{{0, 230}, 330, {146, 113}}, {{-526, 288}, 144, {30, 30}}};
    for (const Case& c : cases) {
        const Vector2 hole{c.diameter / 2, c.diameter / 2};
        const Vector2 open = glm::min(hole * TOUCHABLE_SHARE, c.control);
        const std::vector<ArrowPlace> places = ArrowWiderChoices(c.base, hole, arrow, c.control);
        ASSERT_FALSE(places.empty()) << c.diameter;
        bool aside = false, between = false;
        for (const ArrowPlace& place : places) {
            const float turn = glm::radians(place.angle);
            const Vector2 pointing{-std::sin(turn), std::cos(turn)};
            const Vector2 tip = place.position + pointing * arrow.y;
            for (const float behind : {0.0f, 2 * arrow.y * POINT_SHARE}) {
                const Vector2 touch = tip - pointing * behind;
                EXPECT_LE(std::abs(touch.x - c.base.x), open.x) << c.diameter << " at " << place.angle;
                EXPECT_LE(std::abs(touch.y - c.base.y), open.y) << c.diameter << " at " << place.angle;
            }
            const Vector2 off = c.base - place.position;
            aside = aside || std::abs(pointing.x * off.y - pointing.y * off.x) > 1;
            between = between || std::fmod(std::abs(place.angle) + 0.5f, 45.0f) > 1;
        }
        EXPECT_TRUE(aside) << c.diameter;
        EXPECT_TRUE(between) << c.diameter;
    }
}

/// The arrow's outline for a picture `size` large, its lower left at `at`, turned by `degrees` about that corner.
std::array<Vector2, 7> PlacedOutline(Vector2 at, Vector2 size, float degrees) {
    const float turn = glm::radians(degrees);
    const float c = std::cos(turn), s = std::sin(turn);
    std::array<Vector2, 7> corners;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector2 local = ARROW_OUTLINE[i] * size;
        corners[i] = at + Vector2{c * local.x - s * local.y, s * local.x + c * local.y};
    }
    return corners;
}

TEST(GuideLayout, TheArrowMeetsWhatItsHeadOrShaftReachesAndNotWhatLiesBesideItsSlantingSides) {
    // The picture of 72 by 104 standing upright: its point at (36, 101), barbs at the height of 60, the shaft 26 wide.
    const Vector2 size{72, 104};
    const std::array<Vector2, 7> upright = PlacedOutline({0, 0}, size, 0);
    const float edge = ARROW_EDGE * size.x;
    struct Case {
        const char* what;
        Rect rect;
        bool meets;
    };
    const Case cases[] = {
        {"a text over the shaft", {30, 20, 10, 10}, true},
        {"a text under the point", {30, 98, 12, 8}, true},
        {"a text just beyond the point's edge", {30, 104, 12, 8}, false},
        {"a text touching the dark edge beside the shaft", {50, 10, 10, 10}, true},
        {"a text beyond the edge beside the shaft", {53, 10, 10, 10}, false},
        {"a text in the box's corner beside the head", {60, 90, 12, 14}, false},
        {"a text in the box's corner beside the shaft", {0, 0, 18, 50}, false},
        {"a text round the whole arrow", {-10, -10, 100, 130}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(ArrowMeets(upright, edge, c.rect), c.meets) << c.what;
    // Turned to point up and to the left, its box reaches far beyond it: what lies in the box's empty corners, above
    // the shaft beside the barb and below the other barb beside the shaft, is not met.
    const std::array<Vector2, 7> diagonal = PlacedOutline({0, 0}, size, 45);
    EXPECT_FALSE(ArrowMeets(diagonal, edge, {15, 80, 14, 14}));
    EXPECT_FALSE(ArrowMeets(diagonal, edge, {-45, 18, 20, 15}));
    EXPECT_TRUE(ArrowMeets(diagonal, edge, {-40, 60, 20, 20}));
    EXPECT_TRUE(ArrowMeets(diagonal, edge, {0, 30, 20, 20}));
    // The grid of points that weighs what the arrow covers takes the same outline.
    EXPECT_TRUE(WithinArrow({0.5f, 0.5f}));
    EXPECT_TRUE(WithinArrow({0.1f, 0.6f}));
    EXPECT_FALSE(WithinArrow({0.2f, 0.5f}));
    EXPECT_FALSE(WithinArrow({0.1f, 0.9f}));
    EXPECT_FALSE(WithinArrow({0.5f, 0.99f}));
}

TEST(GuideLayout, ACaptionDrawnOrPaintedOnTheCircledButtonIsReadButForThePaintedFacesRim) {
    // A button of 160 by 60 under the hole's middle.
    const Rect control{100, 100, 160, 60};
    const Vector2 middle = control.Center();
    const Rect icon{160, 115, 40, 30};
    EXPECT_TRUE(IsCaptionPicture(icon, middle, control));
    EXPECT_FALSE(IsCaptionPicture({300, 115, 40, 30}, middle, control)) << "beside the hole's middle";
    EXPECT_FALSE(IsCaptionPicture(control, middle, control)) << "the whole face";

    // Its face alone, with the caption painted on it, is read within a rim of a quarter of its height.
    const std::optional<Rect> painted = PaintedCaption(control, middle, control, {}, {});
    ASSERT_TRUE(painted);
    EXPECT_EQ(*painted, (Rect{115, 115, 130, 30}));
    // A price plate that only laps over the rim leaves the face bare; a text or a picture on the face means the
    // caption is written there instead, and a small picture is no face.
    const Rect lapping{140, 90, 80, 20};
    EXPECT_TRUE(PaintedCaption(control, middle, control, {}, {lapping}));
    EXPECT_TRUE(PaintedCaption(control, middle, control, {lapping}, {}));
    EXPECT_FALSE(PaintedCaption(control, middle, control, {{150, 120, 60, 20}}, {}));
    EXPECT_FALSE(PaintedCaption(control, middle, control, {}, {icon}));
    EXPECT_FALSE(PaintedCaption(icon, middle, control, {}, {}));
    EXPECT_FALSE(PaintedCaption(control, {90, 90}, control, {}, {}));
}

TEST(GuideLayout, APictureIsReadWithTheTextItIsTheIconOrThePlateOf) {
    // A price of one line 20 high, from x 100 to 160.
    const Rect text{100, 200, 60, 20};
    struct Case {
        const char* what;
        Rect picture;
        bool icon;
        bool plate;
    };
    const Case cases[] = {
        {"the coin before the price", {76, 200, 20, 20}, true, false},
        {"the gem at the far end of the plate", {190, 198, 24, 24}, true, false},
        {"a coin too far from the price", {20, 200, 20, 20}, false, false},
        {"a picture over the text itself", {120, 200, 20, 20}, false, false},
        {"a coin in another line", {76, 240, 20, 20}, false, false},
        {"a picture too large for an icon", {40, 190, 50, 50}, false, false},
        {"the plate that carries the text", {90, 195, 90, 30}, false, true},
        {"a plate too high for one line", {90, 150, 90, 100}, false, false},
        {"a plate that leaves the text's end out", {90, 195, 60, 30}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsIconOf(c.picture, text), c.icon) << c.what;
        EXPECT_EQ(IsPlateOf(c.picture, text), c.plate) << c.what;
    }
}

TEST(GuideLayout, StepsBeyondTheTablesTakeNoShiftAndTheCommonDiameter) {
    EXPECT_EQ(CenterOffset(21), Vector2(-264, 0));
    EXPECT_EQ(CenterOffset(240), Vector2(0, 1280.0f / 13));
    EXPECT_FLOAT_EQ(ScopeEndSize(11), 340);
    // The chapter's steps past the original tables, which point at controls too.
    for (const int state : {262, 263, 264, 268, 271}) {
        EXPECT_EQ(CenterOffset(state), Vector2(0, 0)) << state;
        EXPECT_FLOAT_EQ(ScopeEndSize(state), DEFAULT_SCOPE_SIZE) << state;
    }
}

}  // namespace
}  // namespace tw::guide

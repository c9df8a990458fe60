/*
 * Checks numeric helpers against exact results. Random draws are judged by the set of values they
 * reach, after the shared generator is seeded and MathFunc initialised. Geometry, curves, digit
 * splitting and Unix time are compared with values worked out by hand.
 */
#include "base/MathFunc.h"

#include <gmock/gmock.h>

#include <set>

#include "base/UnixTime.h"
#include "game/core/Frame.h"
#include "game/core/Ranges.h"

namespace tw {
namespace {

// Keeps the distinct results of 500 draws, enough that a range of three even chances practically
// shows both its ends.
std::set<int> Outcomes(auto draw) {
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) seen.insert(draw());
    return seen;
}

TEST(MathFunc, EachKindOfDrawHasItsOwnUpperEnd) {
    using testing::ElementsAre;
    Random::Shared().Seed(1);
    MathFunc::Init();
    EXPECT_THAT(Outcomes([] { return MathFunc::RandomRange(-1, 1); }), ElementsAre(-1, 0, 1));
    EXPECT_THAT(Outcomes([] { return MathFunc::RandomRangeToOtherThread(1, 3); }), ElementsAre(1, 2, 3));
    EXPECT_THAT(Outcomes([] { return MathFunc::RandomRangeToOtherThread(3, 2); }), ElementsAre(3));
    EXPECT_THAT(Outcomes([] { return RangeI{1, 3}.GetRandom(); }), ElementsAre(1, 2));
    // Doubling would also give 2 if the draw could reach 1.
    EXPECT_THAT(Outcomes([] { return int(MathFunc::RandomValueToOtherThread() * 2); }), ElementsAre(0, 1));
}

TEST(MathFunc, ZeroVectorsGiveNoNaN) {
    glm::vec3 zero(0), side(0, 3, 4);
    EXPECT_EQ(MathFunc::Angle(zero, side), 0);
    EXPECT_EQ(MathFunc::Normalize(zero), glm::vec3(0));
    EXPECT_EQ(MathFunc::Normalize(side), glm::vec3(0, 0.6f, 0.8f));
    EXPECT_FLOAT_EQ(MathFunc::AngleDeg(glm::vec2(2, 0), glm::vec2(0, 5)), 90);
    // The dot product is 1.001, just beyond what acos accepts without giving NaN.
    EXPECT_EQ(MathFunc::AngleFast(glm::vec2(1.001f, 0), glm::vec2(1, 0)), 0);
}

TEST(MathFunc, CurvesPassThroughKnownPoints) {
    EXPECT_EQ(MathFunc::PingPong(2.5f, 1), 0.5f);
    EXPECT_EQ(MathFunc::PingPong(1.25f, 1), 0.75f);
    EXPECT_EQ(MathFunc::CatmullRom(0.0f, 1.0f, 4.0f, 9.0f, 0.5f), 2.25f);
    // Both end points come before the control point: a quarter of (4, 0) plus half of (2, 4) is
    // (2, 2).
    EXPECT_EQ(MathFunc::Bezier({0, 0}, {4, 0}, {2, 4}, 0.5f), glm::vec2(2, 2));
    EXPECT_EQ(MathFunc::Bezier({0, 0}, {8, 0}, {0, 8}, {8, 8}, 0.5f), glm::vec2(4, 6));
    EXPECT_EQ(MathFunc::BezierTangent({0, 0}, {4, 0}, {2, 4}, 0.5f), glm::vec2(4, 0));
    // Half way from 10 to 26: 10 + 16 * (1 - 0.5^4) = 25.
    EXPECT_EQ(Easing::QuartOut(1, 2, 10, 26), 25);
    EXPECT_EQ((RangeI{0, -5}.GetLerp(0.5f)), -2);
    EXPECT_EQ(Frame::SecondToFrame(0.99f), 29);
}

TEST(MathFunc, DigitsComeLowestFirstAndStayInsideTheirArray) {
    std::array digits{9, 9, 9, 9};
    EXPECT_EQ(MathFunc::CalcDigits(120, digits), 3);
    EXPECT_THAT(digits, testing::ElementsAre(0, 2, 1, 0));
    EXPECT_EQ(MathFunc::CalcDigits(123456, digits), 4);
    // Zero has no digits, and the call clears what the last one left.
    EXPECT_EQ(MathFunc::CalcDigits(0, digits), 0);
    EXPECT_THAT(digits, testing::Each(0));
}

TEST(UnixTime, CountsFromNineOClockJapanTime) {
    EXPECT_EQ(UnixTime::ToUnixTime(DateTime(1970, 1, 1, 9, 0, 1)), 1);
    EXPECT_EQ(UnixTime::FromUnixTime(1'000'000'000), DateTime(2001, 9, 9, 10, 46, 40));
}

}  // namespace
}  // namespace tw

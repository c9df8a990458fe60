#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "game/search/SearchResultEffect.h"
#include "support/MasterData.h"
#include "widgets/Driving.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using Box = SearchTreasureBox;
using State = SearchTreasureBox::eState;

/// The box of the search screen, as its scene lays it out.
struct TreasureBoxWorld : testing::Test, Driving {
    TreasureBoxWorld() {
        LoadMasterData();
        Scenes::LoadText("Box", R"(
            <UIRoot name="Root" layer="12">
              <Object name="TreasureBox" script="SearchTreasureBox" active="false">
                <Sprite name="Box" bind="m_SpriteBox" sprite="white" at="0 -40" size="220 140"/>
                <Sprite name="Lid" bind="m_SpriteLid" sprite="white" at="0 62" size="230 90"/>
                <BareButton name="TouchArea" bind="m_TouchArea" size="300 260" active="false"/>
                <Sprite name="Flash" bind="m_SpriteFlash" sprite="white" size="1136 640"/>
              </Object>
            </UIRoot>)");
        Frames();
    }

    static Box& TheBox() { return *World::Find("TreasureBox")->GetComponent<Box>(); }
    static Vector3 At(std::string_view path) { return World::Find(path)->LocalPosition(); }
    static bool Touchable() { return World::Find("TreasureBox/TouchArea")->IsActive(); }
    /// Comes in and waits for touches.
    static void ComeIn(int touches, bool success) {
        TheBox().PlayStartToWait(touches, success);
        Frames(Box::kFadeInFrames);
        ASSERT_EQ(TheBox().GetState(), State::eTouchWait);
    }
    /// Frames enough for a shake and the lid's peek to end.
    static constexpr int kShakeFrames = 40;
};

TEST_F(TreasureBoxWorld, EachTouchButTheLastShakesTheBoxAndTheLastOpensIt) {
    ComeIn(3, true);
    EXPECT_TRUE(Touchable());
    for (int shake = 1; shake <= 2; ++shake) {
        TheBox().Touch();
        EXPECT_EQ(TheBox().GetState(), State::eTouch);
        EXPECT_FALSE(Touchable()) << "a shaking box hears no touch";
        TheBox().Touch();
        Frames(5);
        EXPECT_NE(At("TreasureBox/Box"), Vector3(0, -40, 0)) << "it is off its place while it shakes";
        Frames(kShakeFrames);
        EXPECT_EQ(TheBox().GetState(), State::eTouchWait) << "shake " << shake;
        EXPECT_EQ(At("TreasureBox/Box"), Vector3(0, -40, 0)) << "and back on it afterwards";
        EXPECT_EQ(At("TreasureBox/Lid"), Vector3(0, 62, 0));
    }
    EXPECT_TRUE(TheBox().IsTouchEnd()) << "the touch during the first shake was not counted";
    TheBox().Touch();
    EXPECT_EQ(TheBox().GetState(), State::eFadeOut);
    Frames(Box::kFlashFrames);
    EXPECT_EQ(TheBox().GetState(), State::eEnd);
    EXPECT_EQ(At("TreasureBox/Lid").y, 62 + Box::kLidRise) << "the lid is up";
}

TEST_F(TreasureBoxWorld, TheLidPeeksLateInAShake) {
    ComeIn(2, true);
    TheBox().Touch();
    Frames(12);
    EXPECT_NEAR(At("TreasureBox/Lid").y - At("TreasureBox/Box").y, 102, 1e-3) << "shut early in the shake";
    Frames(12);
    EXPECT_NEAR(At("TreasureBox/Lid").y - At("TreasureBox/Box").y, 102 + Box::LID_PEEK[1], 1e-3) << "up near its end";
}

TEST_F(TreasureBoxWorld, AFailedRouteOnlyFlashes) {
    ComeIn(1, false);
    TheBox().Touch();
    Frames(Box::kFlashFrames);
    EXPECT_EQ(TheBox().GetState(), State::eEnd);
    EXPECT_EQ(At("TreasureBox/Lid"), Vector3(0, 62, 0)) << "the box stays shut";
}

}  // namespace
}  // namespace tw

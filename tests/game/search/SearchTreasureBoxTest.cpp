/*
 * Plays the treasure box of the search result frame by frame and checks its state, place and lid
 * along the way. PlayStartToWait brings the box in and leaves it in eTouchWait. A touch before the
 * last goes through eTouch back to eTouchWait, while the last one goes through eFadeOut to eEnd.
 * Nothing moves unless Frames is called, so the frame counts between touches decide which moment a
 * test sees.
 */
#include <gtest/gtest.h>

#include <cmath>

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
    // The bind names tie the scene's objects to the box's fields. The box and its touch area start
    // inactive, so it is PlayStartToWait that must bring them up.
    TreasureBoxWorld() {
        LoadMasterData();
        Scenes::LoadText("Box", R"(
            <UIRoot name="Root" layer="12">
              <Object name="TreasureBox" script="SearchTreasureBox" active="false">
                <Object name="Box" bind="m_Chest" at="0 -40">
                  <Object name="Model" bind="m_Model" script="TreasureBoxOpenAnimation"
                          m_TreasureBoxSkinnedMeshRendererA="Body" m_TreasureBoxSkinnedMeshRendererB="Lid/Mesh">
                    <MeshRenderer name="Body" mesh="TreasureBoxBody"/>
                  </Object>
                  <Object name="Lid" bind="m_Lid" at="0 100 100">
                    <MeshRenderer name="Mesh" mesh="TreasureBoxLid"/>
                  </Object>
                  <Sprite name="Glow" bind="m_SpriteGlow" sprite="white" size="40 40"/>
                </Object>
                <BareButton name="TouchArea" bind="m_TouchArea" size="300 260" active="false"/>
                <Sprite name="Flash" bind="m_SpriteFlash" sprite="white" size="1136 640"/>
              </Object>
            </UIRoot>)");
        Frames();
    }

    static Box& TheBox() { return *World::Find("TreasureBox")->GetComponent<Box>(); }
    static Vector3 At(std::string_view path) { return World::Find(path)->LocalPosition(); }
    /// How far the lid has swung up on its hinge, the line of the hinge being the x axis.
    static float LidAngle() {
        // A turn by angle a about x has x = sin(a/2) and w = cos(a/2), so twice their atan2 gives
        // back a with its sign. At 90 degrees both are about 0.707, atan2 gives 45 and doubling
        // gives 90.
        const Quaternion turn = World::Find("TreasureBox/Box/Lid")->LocalRotation();
        EXPECT_NEAR(std::abs(turn.y) + std::abs(turn.z), 0, 1e-4) << "it turns about its hinge only";
        return glm::degrees(2 * std::atan2(turn.x, turn.w));
    }
    static bool Touchable() { return World::Find("TreasureBox/TouchArea")->IsActive(); }
    /// Comes in and waits for touches.
    static void ComeIn(int touches, bool success) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        TheBox().PlayStartToWait(touches, success);
        Frames(Box::kFadeInFrames);
        ASSERT_EQ(TheBox().GetState(), State::eTouchWait);
        ASSERT_EQ(At("TreasureBox/Box"), Vector3(0, -40, 0)) << "it has fallen onto its place";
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
        // This touch comes while the box shakes and must be dropped. If it counted, the three
        // touches would be used up too early and the second shake would not happen.
        TheBox().Touch();
        Frames(5);
        EXPECT_NE(At("TreasureBox/Box"), Vector3(0, -40, 0)) << "it is off its place while it shakes";
        Frames(kShakeFrames);
        EXPECT_EQ(TheBox().GetState(), State::eTouchWait) << "shake " << shake;
        EXPECT_EQ(At("TreasureBox/Box"), Vector3(0, -40, 0)) << "and back on it afterwards";
        EXPECT_NEAR(LidAngle(), 0, 1e-3);
    }
    EXPECT_TRUE(TheBox().IsTouchEnd()) << "the touch during the first shake was not counted";
    TheBox().Touch();
    EXPECT_EQ(TheBox().GetState(), State::eFadeOut);
    Frames(Box::kFlashFrames);
    EXPECT_EQ(TheBox().GetState(), State::eEnd);
    EXPECT_NEAR(LidAngle(), Box::kLidRise, 1e-2) << "the lid is up";
}

TEST_F(TreasureBoxWorld, TheLidPeeksLateInAShake) {
    ComeIn(2, true);
    TheBox().Touch();
    // The two checks fall 12 and 24 frames after the touch, both within the shake, which
    // kShakeFrames outlasts.
    Frames(12);
    EXPECT_NEAR(LidAngle(), 0, 1e-3) << "shut early in the shake";
    Frames(12);
    EXPECT_NEAR(LidAngle(), Box::LID_PEEK[1], 1e-2) << "up near its end";
}

TEST_F(TreasureBoxWorld, AFailedRouteOnlyFlashes) {
    // With one touch asked for, the first is also the last, so no shake comes before the flash.
    // The box reaches eEnd in the same number of frames as an opened one, and only the lid tells
    // them apart.
    ComeIn(1, false);
    TheBox().Touch();
    Frames(Box::kFlashFrames);
    EXPECT_EQ(TheBox().GetState(), State::eEnd);
    EXPECT_NEAR(LidAngle(), 0, 1e-3) << "the box stays shut";
}

}  // namespace
}  // namespace tw

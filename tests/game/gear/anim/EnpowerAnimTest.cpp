#include <gmock/gmock.h>

#include <algorithm>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/anim/AnimationClip.h"
#include "game/cards/anim/CardEnpowerAnim.h"
#include "game/gear/anim/CardEnpowerAnimUIObject.h"
#include "game/gear/anim/EnpowerAnimCurves.h"
#include "game/gear/anim/GearEnpowerAnim.h"
#include "widgets/Driving.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

namespace C = EnpowerAnimCurves;

float At(float (*curve)(float), int frame) {
    return curve(C::FrameSec(frame));
}

TEST(EnpowerAnimCurvesTest, EachPartShowsForTheFramesOfItsCurve) {
    struct Case {
        float (*curve)(float);
        int frame;
        float alpha;
    } const cases[] = {
        {C::ItemAlpha, 0, 1},          {C::ItemAlpha, 120, 1},         {C::ItemAlpha, 125, 0.5f},
        {C::ItemAlpha, 130, 0},        {C::ItemAlpha, 200, 0},         {C::ItemEffAlpha, 109, 0},
        {C::ItemEffAlpha, 114, 1},     {C::ItemEffAlpha, 116, 0},      {C::ItemEffAlpha, 121, 0},
        {C::CircleAlpha, 121, 0},      {C::CircleAlpha, 130, 1},       {C::CircleAlpha, 135, 0.5f},
        {C::CoreAlpha, 126, 1},        {C::CoreAlpha, 147, 0},         {C::CharaEffectAlpha, 176, 1},
        {C::CharaEffectAlpha, 196, 0}, {C::WhitePlaneAlpha, 98, 0.5f}, {C::WhitePlaneAlpha, 99, 0},
        {C::WhitePlaneAlpha, 102, 0},  {C::CenterBallAlpha, 180, 1},   {C::CenterBallAlpha, 184, 0},
        {C::CenterLineAlpha, 186, 0},  {C::CenterLineAlpha, 187, 1},   {C::CenterLineAlpha, 188, 0},
        {C::CenterLineAlpha, 229, 1},  {C::CenterLineAlpha, 231, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(At(c.curve, c.frame), c.alpha, 1e-4f) << c.frame;
    // The hold of the card's glow begins exactly at the end of its rise.
    EXPECT_EQ(C::ItemEffAlpha(C::ITEMEFF_FADEIN_ENDSEC), 1);
}

TEST(EnpowerAnimCurvesTest, TracesAndEnergyBallsScrollAcrossTheirWindow) {
    EXPECT_FALSE(C::ScrollShown(C::FrameSec(42), C::WEAPONTRASE_DISPSEC_ARRAY[0], C::WEAPONTRASE_HIDESEC_ARRAY[0]));
    EXPECT_TRUE(C::ScrollShown(C::FrameSec(43), C::WEAPONTRASE_DISPSEC_ARRAY[0], C::WEAPONTRASE_HIDESEC_ARRAY[0]));
    EXPECT_EQ(C::ScrollOffset(C::ENERGYBALL_DISP_SEC, C::ENERGYBALL_DISP_SEC, C::ENERGYBALL_HIDE_SEC), -1);
    EXPECT_NEAR(C::ScrollOffset(C::FrameSec(144), C::ENERGYBALL_DISP_SEC, C::ENERGYBALL_HIDE_SEC), -0.5f, 1e-4f);
    EXPECT_EQ(C::ScrollOffset(C::ENERGYBALL_HIDE_SEC, C::ENERGYBALL_DISP_SEC, C::ENERGYBALL_HIDE_SEC), 0);
}

TEST(EnpowerAnimCurvesTest, ChoosesTheThreeCuesOfEachUsedCardAndTheLastThree) {
    const auto table = C::MakeCueTable(CardEnpowerAnim::FLIGHT_FRAMES);
    ASSERT_EQ(table.size(), 33u);
    const auto one = C::ChooseCues(table, 1);
    std::vector<int> frames;
    for (const auto& cue : one) frames.push_back(static_cast<int>(std::lround(cue.sec * 30)));
    EXPECT_THAT(frames, testing::ElementsAre(0, 15, 43, 90, 103, 186));
    EXPECT_EQ(C::ChooseCues(table, 10).size(), 33u);
    // Card 7 leaves before card 6; the gear's slots go in order there.
    EXPECT_LT(table[3 * 7].sec, table[3 * 6].sec);
    const auto gear = C::MakeCueTable(GearEnpowerAnim::FLIGHT_FRAMES);
    EXPECT_LT(gear[3 * 6].sec, gear[3 * 7].sec);
    const auto extra = CardEnpowerAnim::AddSeData();
    ASSERT_EQ(extra.size(), 6u);
    EXPECT_FLOAT_EQ(extra.front().pitch, 0.3f);
    EXPECT_FLOAT_EQ(extra.front().volume, 1.75f);
}

// A stage of two slots, whose clip is 7 s long, with a caption whose only glyph tweens for 3 s.
struct EnpowerStageTest : testing::Test, Driving {
    EnpowerStageTest() {
        Scenes::LoadText("Stage", R"(
            <Object name="Stage" script="CardEnpowerAnim DirectionSEManager" m_RendererChara="Anim/Root"
                    m_RendererCharaEffect="Anim/RootEffect">
              <Object name="Caption" script="CardEnpowerAnimUIObject" bind="m_UIObject">
                <Sprite name="Backdrop" bind="m_SpriteBG" atlas="none"/>
                <Object name="Normal" bind="m_TextObjectNormal">
                  <Object name="Dai" bind="m_SpriteDai" active="false"/>
                  <Object name="Sei" bind="m_SpriteSei" active="false"/>
                  <Object name="Kou" bind="m_SpriteKou" active="false">
                    <Add component="TweenAlpha" group="10" from="0" to="1" duration="3" end="OnTweenEnd"/>
                  </Object>
                  <Object name="Si" bind="m_SpriteSi" active="false"/>
                  <Object name="Pai" bind="m_SpritePai" active="false"/>
                </Object>
                <Object name="LimitBreak" bind="m_TextObjectLimitBreak" active="false"/>
                <Object name="PremiumLimitBreak" bind="m_TextObjectPremiumLimitBreak" active="false"/>
                <Object name="Arousal" bind="m_TextObjectArousal" active="false"/>
                <Object name="Grant" bind="m_TextObjectGrantExtraAbility" active="false"/>
              </Object>
              <Object name="Anim">
                <Add component="Animation" text="clip 00 7 ClampForever"/>
                <Sprite name="Root" sprite="white"/>
                <Object name="RootEffect"/>
                <Repeat count="2">
                  <Object name="Item{i}" bind="m_RendererItemArray" script="Panel"/>
                  <Object name="Eff{i}" bind="m_RendererItemEffArray"/>
                  <Object name="Trace{i}" bind="m_RendererWeaponTraceArray"/>
                  <Object name="Cut{i}" bind="m_RendererCutLightArray"/>
                  <Object name="Circle{i}" bind="m_RendererCircleArray"/>
                  <Object name="Core{i}" bind="m_RendererCoreArray"/>
                  <Object name="Ball{i}" bind="m_RendererEnergyBallArray"/>
                </Repeat>
                <Object name="BallUp" bind="m_RendererBallUp"/>
                <Object name="Shadow" bind="m_RendererShadow"/>
                <Object name="BallCenter" bind="m_RendererBallCenter"/>
                <Object name="WhitePlane" bind="m_RendererWhitePlane"/>
                <Object name="CenterLine" bind="m_RendererCenterLine"/>
              </Object>
            </Object>)");
        Frames(2);
    }

    static CardEnpowerAnim& Anim() { return *World::Find("Stage")->GetComponent<CardEnpowerAnim>(); }
    static bool Active(const char* name) { return World::Find(name)->IsActiveInTree(); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 30)); }
};

TEST_F(EnpowerStageTest, UsesOnlyTheSlotsOfTheMaterialsAndWaitsForTheCaption) {
    EXPECT_FALSE(Active("Stage"));
    Anim().SetMaterialNum(1);
    Anim().Play();
    EXPECT_TRUE(Anim().IsPlaying());
    EXPECT_TRUE(Active("Item0"));
    EXPECT_FALSE(Active("Item1"));
    EXPECT_FALSE(Active("Eff1"));
    EXPECT_TRUE(Active("Cut0"));
    // The clip ends at 7 s and the caption starts at 5.8 s, so it tweens until 8.8 s; the stage waits for it.
    Seconds(8.5f);
    EXPECT_TRUE(Anim().IsPlaying());
    EXPECT_TRUE(Active("Kou"));
    Seconds(1);
    EXPECT_FALSE(Anim().IsPlaying());
    EXPECT_FALSE(Active("Stage"));
}

TEST_F(EnpowerStageTest, ASkipEndsAtOnceAndPutsTheCaptionAway) {
    Anim().SetMaterialNum(2);
    Anim().Play();
    Seconds(1);
    Anim().Skip();
    EXPECT_FALSE(Anim().IsPlaying());
    EXPECT_FALSE(Active("Stage"));
    EXPECT_FALSE(World::Find("Kou")->IsActive());
    EXPECT_EQ(Anim().GetTime(), 0);
}

TEST_F(EnpowerStageTest, AGenerationShortOfItsTotalStaysGrey) {
    const auto root = World::Find("Root")->GetComponent<Sprite>();
    for (const bool complete : {false, true}) {
        Anim().SetGenerateFlg(true, complete);
        Anim().Play();
        EXPECT_LT(root->GetColor().r, 1);
        Seconds(5.5f);
        EXPECT_LT(root->GetColor().r, 1);
        Seconds(1);
        EXPECT_EQ(root->GetColor().r < 1, !complete) << complete;
        Anim().Skip();
    }
}

TEST_F(EnpowerStageTest, TheCaptionTakesTheFirstResultThatApplies) {
    CardEnpowerAnimUIObject& caption = *World::Find("Caption")->GetComponent<CardEnpowerAnimUIObject>();
    caption.Prepare(false, true, true, false, true, false, false, false);
    EXPECT_EQ(caption.BackgroundName(), "powup_back_c");
    EXPECT_FALSE(World::Find("Normal")->IsActive());
    caption.PlayTween();
    EXPECT_TRUE(World::Find("Arousal")->IsActive());
    EXPECT_FALSE(World::Find("LimitBreak")->IsActive());
    caption.End();

    // A failed gear enhancement that still granted an ability.
    caption.Prepare(false, false, false, false, false, true, false, true);
    EXPECT_EQ(caption.BackgroundName(), "powup_back_g");
    caption.PlayTween();
    for (const char* shown : {"Grant", "Si", "Pai"}) EXPECT_TRUE(World::Find(shown)->IsActive()) << shown;
    for (const char* hidden : {"Dai", "Sei", "Kou"}) EXPECT_FALSE(World::Find(hidden)->IsActive()) << hidden;
    caption.End();

    caption.Prepare(true, false, false, false, false, false, false, false);
    EXPECT_EQ(caption.BackgroundName(), "powup_back");
    EXPECT_EQ(World::Find("Normal")->LocalPosition().x, CardEnpowerAnimUIObject::FEVER_TEXTPOS.x);
    caption.PlayTween();
    for (const char* shown : {"Dai", "Sei", "Kou"}) EXPECT_TRUE(World::Find(shown)->IsActive()) << shown;
    caption.End();
    EXPECT_FALSE(caption.IsPlayTween());
}

}  // namespace
}  // namespace tw

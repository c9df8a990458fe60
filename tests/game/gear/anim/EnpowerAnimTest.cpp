/*
 * Tests the enhancement animation in layers: the pure curves and sound cues, the stage that plays
 * them, the caption, the mapping of card pictures onto materials, and the shine that sweeps over a
 * card. The curves are functions of seconds, while the tests speak in frames at 30 a second. The
 * stage is built from scene text and driven frame by frame; material count and flags are set
 * before Play, and it runs until both clip and caption are done or Skip cuts it short. The shine
 * is tested both through real frames and by direct steps.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/cards/anim/CardEffect.h"
#include "game/cards/anim/CardEnpowerAnim.h"
#include "game/cards/enpower/CardEnpowerAnimManager.h"
#include "game/gear/anim/CardEnpowerAnimUIObject.h"
#include "game/gear/anim/EnpowerAnimCurves.h"
#include "game/gear/anim/EnpowerAnimMaterials.h"
#include "game/gear/anim/GearEnpowerAnim.h"
#include "widgets/Atlas.h"
#include "widgets/Driving.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

namespace C = EnpowerAnimCurves;

// Converts a frame number to seconds before calling the curve, so the tables below can be written
// in whole frames.
float At(float (*curve)(float), int frame) {
    return curve(C::FrameSec(frame));
}

// The frames sit on the corners of each curve and, where it is a ramp, halfway along. ItemAlpha
// holds 1 to frame 120 and reaches 0 at 130, so frame 125 gives 0.5. CenterLineAlpha blinks, being
// 0 at frame 186, 1 at 187 and 0 again at 188.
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
    // The start of the window belongs to it: frame 42 is hidden and frame 43 is shown.
    EXPECT_FALSE(C::ScrollShown(C::FrameSec(42), C::WEAPONTRASE_DISPSEC_ARRAY[0], C::WEAPONTRASE_HIDESEC_ARRAY[0]));
    EXPECT_TRUE(C::ScrollShown(C::FrameSec(43), C::WEAPONTRASE_DISPSEC_ARRAY[0], C::WEAPONTRASE_HIDESEC_ARRAY[0]));
    EXPECT_EQ(C::ScrollOffset(C::ENERGYBALL_DISP_SEC, C::ENERGYBALL_DISP_SEC, C::ENERGYBALL_HIDE_SEC), -1);
    // Frame 144 is the middle of the window, so the offset is halfway from -1 to 0.
    EXPECT_NEAR(C::ScrollOffset(C::FrameSec(144), C::ENERGYBALL_DISP_SEC, C::ENERGYBALL_HIDE_SEC), -0.5f, 1e-4f);
    EXPECT_EQ(C::ScrollOffset(C::ENERGYBALL_HIDE_SEC, C::ENERGYBALL_DISP_SEC, C::ENERGYBALL_HIDE_SEC), 0);
}

TEST(EnpowerAnimCurvesTest, ChoosesTheThreeCuesOfEachUsedCardAndTheLastThree) {
    const auto table = C::MakeCueTable(CardEnpowerAnim::FLIGHT_FRAMES);
    // Ten cards with three cues each, and three cues for the end: 10 * 3 + 3 = 33.
    ASSERT_EQ(table.size(), 33u);
    const auto one = C::ChooseCues(table, 1);
    std::vector<int> frames;
    // Rounding to whole frames takes out the error of the conversion to seconds, so the frames can
    // be compared as integers.
    for (const auto& cue : one) frames.push_back(static_cast<int>(std::lround(cue.sec * 30)));
    // With one card, its cues 0, 15 and 43 are followed at once by the closing 90, 103 and 186;
    // the 27 cues of the nine unused cards are skipped.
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
    // Only the Kou glyph carries a tween and reports its end, so the caption lasts exactly as long
    // as that tween. A bind attribute places an object in the named field, and the repeated block
    // fills each renderer array with two entries, numbered 0 and 1.
    EnpowerStageTest() {
        Scenes::LoadText("Stage", R"(
          <Object name="Presentation" script="CardEnpowerAnimManager EnpowerAnimBGLoader" m_BGLoader="."
                  m_SpecialArousalAnim="Stage/Anim">
            <Object name="Stage" bind="m_Anim" script="CardEnpowerAnim DirectionSEManager" m_RendererChara="Anim/Root"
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
                <Add component="CardSpecialArousalAnim"/>
                <Sprite name="Root" sprite="white">
                  <MeshRenderer name="Chara" material="name=m__chara_mini__A__L"/>
                </Sprite>
                <Object name="RootEffect"><MeshRenderer name="Glow"/></Object>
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
            </Object>
          </Object>)");
        // By the end of these frames the stage has switched itself off, which is the state the
        // tests start from.
        Frames(2);
    }

    static CardEnpowerAnim& Anim() { return *World::Find("Stage")->GetComponent<CardEnpowerAnim>(); }
    // Takes the ancestors into account, so an object under an inactive stage counts as inactive
    // even when its own flag is set.
    static bool Active(const char* name) { return World::Find(name)->IsActiveInTree(); }
    // Counts 30 frames a second and drops a fraction: 8.5 s are 255 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 30)); }
};

TEST_F(EnpowerStageTest, UsesOnlyTheSlotsOfTheMaterialsAndWaitsForTheCaption) {
    EXPECT_FALSE(Active("Stage"));
    // The stage has two slots. With one material the second must stay dark in all its parts, so
    // both its item and its effect are checked.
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
    // Now at 9.5 s, beyond the caption's end at 8.8 s.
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
    // Reads the glyph's own flag, because with the stage switched off Active would be false
    // whatever the caption had done.
    EXPECT_FALSE(World::Find("Kou")->IsActive());
    EXPECT_EQ(Anim().GetTime(), 0);
}

TEST_F(EnpowerStageTest, AGenerationShortOfItsTotalStaysGrey) {
    const auto root = World::Find("Root")->GetComponent<Sprite>();
    // Grey is read as a red channel below 1. Both runs start grey and are still grey at 5.5 s; by
    // 6.5 s the complete one has regained its colour and the other has not.
    for (const bool complete : {false, true}) {
        Anim().SetGenerateFlg(true, complete);
        Anim().Play();
        EXPECT_LT(root->GetColor().r, 1);
        Seconds(5.5f);
        EXPECT_LT(root->GetColor().r, 1);
        Seconds(1);
        EXPECT_EQ(root->GetColor().r < 1, !complete) << complete;
        // Ends the run at once, so the second pass starts from a stopped stage.
        Anim().Skip();
    }
}

TEST_F(EnpowerStageTest, TheCaptionTakesTheFirstResultThatApplies) {
    CardEnpowerAnimUIObject& caption = *World::Find("Caption")->GetComponent<CardEnpowerAnimUIObject>();
    // Several results are true together here, and only the arousal text may appear, not the limit
    // break as well. Prepare already picks the backdrop and hides the normal text; PlayTween then
    // shows the chosen one.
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
    // The grant text appears along with the glyphs of failure, so this is the one case here where
    // two texts show together.
    for (const char* shown : {"Grant", "Si", "Pai"}) EXPECT_TRUE(World::Find(shown)->IsActive()) << shown;
    for (const char* hidden : {"Dai", "Sei", "Kou"}) EXPECT_FALSE(World::Find(hidden)->IsActive()) << hidden;
    caption.End();

    caption.Prepare(true, false, false, false, false, false, false, false);
    EXPECT_EQ(caption.BackgroundName(), "powup_back");
    // This result moves the normal text sideways to make room, so its position is checked as well
    // as the backdrop.
    EXPECT_EQ(World::Find("Normal")->LocalPosition().x, CardEnpowerAnimUIObject::FEVER_TEXTPOS.x);
    caption.PlayTween();
    for (const char* shown : {"Dai", "Sei", "Kou"}) EXPECT_TRUE(World::Find(shown)->IsActive()) << shown;
    caption.End();
    // End was called right after the 3 s tween had started, so it must stop the tween and not wait
    // for it.
    EXPECT_FALSE(caption.IsPlayTween());
}

// A card of three parts on the stage's first material slot: its picture covers one cell of an icon page.
struct EnpowerCardPartsTest : testing::Test, Driving {
    // Chara has a mesh of its own, while Back and Frame fall back to a unit quad. The tests find
    // the parts by their material names.
    EnpowerCardPartsTest() {
        Scenes::LoadText("Parts", R"(
            <Object name="Card">
              <MeshRenderer name="Back" scale="100 100 1" material="name=m__icon_bg__A__L"/>
              <MeshRenderer name="Chara" scale="80 80 1" mesh="EnpowerCardMini" material="name=m__chara_mini__A__L"/>
              <MeshRenderer name="Frame" scale="100 100 1" material="name=m__iconframe__A__L"/>
            </Object>)");
        Frames(1);
    }

    static Renderer& Part(const char* name) { return *World::Find(name)->GetComponent<Renderer>(); }
    // The bounds are in the mesh's own coordinates, so the scale of 100 does not enter: a whole
    // quad runs from -0.5 to 0.5 on each axis.
    static std::pair<Vector2, Vector2> Corners(const char* name) {
        const auto& mesh = *static_cast<MeshRenderer&>(Part(name)).GetMesh();
        return {Vector2(mesh.bounds.Min()), Vector2(mesh.bounds.Max())};
    }
};

TEST_F(EnpowerCardPartsTest, LaysWindowsOnTheNamedMaterialsAndCutsThemToTheirRange) {
    namespace M = EnpowerAnimMaterials;
    const auto texture = Texture::WhitePage("Page", 64, 64);
    const Ref<SceneObject> card = World::Find("Card");
    ASSERT_EQ(M::Named(card, M::kCharaMini).size(), 1u);
    EXPECT_EQ(Part("Chara").SharedMaterial()->name, std::string(M::kCharaMini));

    // A small card's icon: the cell of row 2, column 3, whose corner is one period above the page's top.
    const Vector2 cell = M::IconCell(1000 + 2 * 16 + 3);
    EXPECT_FLOAT_EQ(cell.x, 3 / 16.0f);
    EXPECT_FLOAT_EQ(cell.y, 1 - 2 / 16.0f);
    M::Map(Part("Chara"), texture, cell, Vector2(1));
    const Material& chara = *Part("Chara").SharedMaterial();
    // The offset comes out as 0.875 - 1 = -0.125. Adding the mesh's 15/16 gives 0.8125, the lower
    // edge of row 2.
    EXPECT_FLOAT_EQ(chara.offset.y + 15 / 16.0f, 1 - 3 / 16.0f) << "brought back onto the page";
    EXPECT_TRUE(Part("Chara").IsEnabled());

    // A scale below 1 widens the window about its middle.
    M::Map(Part("Back"), texture, {0.25f, 0.5f}, Vector2(0.25f), Vector2(0.9f, 0.8f));
    const Material& back = *Part("Back").SharedMaterial();
    // The tiling grows by 1 - scale and is not divided by the scale: 0.25 + 0.1 = 0.35 and 0.25 +
    // 0.2 = 0.45. The offset steps back by half the growth, 0.25 - 0.05 = 0.2 and 0.5 - 0.1 = 0.4,
    // so the middle stays put.
    EXPECT_NEAR(back.tiling.x, 0.35f, 1e-6f);
    EXPECT_NEAR(back.tiling.y, 0.45f, 1e-6f);
    EXPECT_NEAR(back.offset.x, 0.2f, 1e-6f);
    EXPECT_NEAR(back.offset.y, 0.4f, 1e-6f);

    // The range is in the tiled coordinates: with a tiling of 0.5, (0.1, 0, 0.4, 0.25) keeps x 0.2..0.8 and the lower
    // half of the unit quad; a later window without a range draws the whole quad again.
    const Vector4 range{0.1f, 0, 0.4f, 0.25f};
    M::Map(Part("Frame"), texture, Vector2(0), Vector2(0.5f), Vector2(1), &range);
    auto [low, high] = Corners("Frame");
    // Dividing by the tiling gives x 0.1 / 0.5 = 0.2 to 0.4 / 0.5 = 0.8 and y 0 to 0.25 / 0.5 =
    // 0.5; taking off 0.5 moves these to the quad's centred coordinates.
    EXPECT_NEAR(low.x, -0.3f, 1e-5f);
    EXPECT_NEAR(high.x, 0.3f, 1e-5f);
    EXPECT_NEAR(low.y, -0.5f, 1e-5f);
    EXPECT_NEAR(high.y, 0, 1e-5f);
    // The cut mesh stays on the renderer after the first call, so a call without a range has to
    // put the whole quad back.
    M::Map(Part("Frame"), texture, Vector2(0), Vector2(0.5f));
    std::tie(low, high) = Corners("Frame");
    EXPECT_NEAR(high.x - low.x, 1, 1e-5f);

    // A part without a picture would be a white square, and is left out.
    M::Map(Part("Frame"), nullptr, Vector2(0), Vector2(1));
    EXPECT_FALSE(Part("Frame").IsEnabled());
}

TEST_F(EnpowerStageTest, TheClipsEventSwitchesTheRootToTheArousedCardsPictureOnlyWhenThereIsOne) {
    // Each call makes a texture of its own, so the pictures can be told apart by pointer.
    const auto pictureOf = [](const char* name) {
        auto material = std::make_shared<Material>();
        material->texture = Texture::WhitePage(name, 8, 8);
        return std::make_shared<Atlas>(material);
    };
    const auto before = pictureOf("Before"), after = pictureOf("After");
    auto& manager = *World::Find("Presentation")->GetComponent<CardEnpowerAnimManager>();
    auto& arousal = *World::Find("Anim")->GetComponent<CardSpecialArousalAnim>();
    // Looks up the material afresh each time, so the check holds whether the texture or the whole
    // material was exchanged.
    const auto shown = [] { return World::Find("Chara")->GetComponent<Renderer>()->SharedMaterial()->texture; };
    manager.SetLargeChara(before);
    EXPECT_EQ(shown(), before->GetMaterial()->texture);
    EXPECT_EQ(World::Find("Glow")->GetComponent<Renderer>()->SharedMaterial()->texture, before->GetMaterial()->texture)
        << "the glow is a copy of the picture";
    // An arousal that made no other card leaves the picture at the clip's event.
    arousal.SwitchTexture();
    EXPECT_EQ(shown(), before->GetMaterial()->texture);
    arousal.SetAtlas(after);
    arousal.SwitchTexture();
    EXPECT_EQ(shown(), after->GetMaterial()->texture);
}

// On the frame clock, and with the game slowed to a stop, the mask slides from 1 at 0.6 a second, rests at 0.45 for
// two seconds without moving, slides on to 0 and wraps round to 1, resting once each time round.
TEST(CardEffect, SweepsThenRestsOnceEachTimeRound) {
    Driving driving;
    // With the scale at 0 scaled time stands still, so any movement below must come from the frame
    // clock.
    Time::SetScale(0);
    Scenes::LoadText("Shine", R"(<UIRoot name="Root" layer="12">
      <Panel name="Shine" script="CardEffect"><Picture name="Light" texture="Texture/EnpowerAnim/ea_shine" size="96 96"/></Panel>
    </UIRoot>)");
    driving.Frames(1);
    CardEffect& shine = *World::Find("Shine")->GetComponent<CardEffect>();

    // One frame moves the mask by 0.6 / 30 = 0.02, which leaves it at 0.98.
    EXPECT_NEAR(shine.Offset(), 1 - CardEffect::kSpeed * Time::kFrameSeconds, 1e-4) << "the first frame wraps round";
    // 1 to 0.45 takes about 0.92 s, 27 frames.
    driving.Frames(25);
    EXPECT_FALSE(shine.IsPausing());
    EXPECT_GT(shine.Offset(), CardEffect::kRestOffset);
    driving.Frames(2);
    ASSERT_TRUE(shine.IsPausing());
    EXPECT_FLOAT_EQ(shine.Offset(), CardEffect::kRestOffset);
    // Two seconds are 60 frames, so after 57 the rest is still on, and the 6 frames that follow
    // carry it past the end.
    driving.Frames(57);
    EXPECT_TRUE(shine.IsPausing());
    EXPECT_FLOAT_EQ(shine.Offset(), CardEffect::kRestOffset) << "nothing moves while it rests";
    driving.Frames(6);
    EXPECT_FALSE(shine.IsPausing()) << "the rest lasts two seconds";
    EXPECT_LT(shine.Offset(), CardEffect::kRestOffset) << "past the rest, it slides on without resting again";
    // 0.45 to 0 takes 0.75 s; then round to 1 and down to the rest once more.
    driving.Frames(17);
    EXPECT_FALSE(shine.IsPausing());
    EXPECT_LT(shine.Offset(), 0.1f);
    driving.Frames(10);
    EXPECT_FALSE(shine.IsPausing());
    EXPECT_GT(shine.Offset(), 0.8f);
    // The same rest is reached again, so wrapping round must have allowed a new one.
    driving.Frames(25);
    EXPECT_TRUE(shine.IsPausing());
    // The time scale is a static setting, so it goes back to 1 for whatever runs next.
    Time::SetScale(1);
}

// The step itself: a rest that ends part way through a frame slides on by the whole frame's time, and a long frame
// that carries the mask past 0 wraps it round before it can rest again.
TEST(CardEffect, StepsByTheFramesTime) {
    Driving driving;
    Scenes::LoadText("Shine", R"(<UIRoot name="Root" layer="12"><Object name="Shine" script="CardEffect"/></UIRoot>)");
    driving.Frames(1);
    CardEffect& shine = *World::Find("Shine")->GetComponent<CardEffect>();
    // One second moves the mask by 0.6, past 0.45, so it stops at the rest and the surplus is
    // dropped.
    shine.Step(1.0f);
    ASSERT_TRUE(shine.IsPausing());
    shine.Step(1.5f);
    // Only 0.5 s of the rest remain, yet the mask moves for the full 0.6 s: 0.6 * 0.6 = 0.36,
    // which leaves 0.09.
    shine.Step(0.6f);
    EXPECT_FALSE(shine.IsPausing());
    EXPECT_NEAR(shine.Offset(), CardEffect::kRestOffset - 0.36f, 1e-4);
    shine.Step(0.5f);
    // Half a second takes 0.3 off 0.09, giving -0.21, and wrapping adds 1. The mask is now above
    // the rest again without having stopped at it.
    EXPECT_NEAR(shine.Offset(), 0.79f, 1e-4);
    EXPECT_FALSE(shine.IsPausing());
}

}  // namespace
}  // namespace tw

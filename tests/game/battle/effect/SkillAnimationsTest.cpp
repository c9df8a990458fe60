// The skill animations over the board: every one of the developer page draws and leaves nothing behind (the sweep
// writes build/skill-anim-sheet.png, one cell for each, for a person to look at), and the rules by which they colour
// themselves, lay out their lines and run their timelines.
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/skill/BattleAttackSkillEffectBase.h"
#include "game/battle/effect/skill/BattleCurveMove.h"
#include "game/battle/effect/skill/BattleSkillAreaBursts.h"
#include "game/battle/effect/skill/BattleSkillLines.h"
#include "game/battle/effect/skill/BattleSkillTidalWave.h"
#include "game/battle/effect/skill/SkillAnimGallery.h"
#include "platform/Files.h"

namespace tw {
namespace {
// The sheet's sizes and thresholds take names that the other sheets' tests give theirs.
namespace SkillAnimSheet {

using E = BattleSkillParam::eAttackSkillEffectID;
using T = BattleSkillParam::eEffectColor;
using skillfx::Rgb;

// A cell has the size that the sweep gives the screen, so each capture is pasted without scaling.
constexpr int kCellWidth = 320;
constexpr int kCellHeight = 180;
constexpr int kColumns = 4;
constexpr int kLit = 24;
// A low floor: 60 of the 320 × 180 = 57,600 pixels, about one in a thousand. It tells an animation
// that draws from one that does not and says nothing about its look.
constexpr int kFewestLitPixels = 60;

// Counts the pixels that differ from the empty board by more than kLit in at least one channel, so
// darkened pixels count as well as lit ones. A difference of 24 does not count and 25 does. Both
// images must have the same size, as one index serves both.
int LitPixels(const Image& shot, const Image& empty) {
    int lit = 0;
    for (size_t i = 0; i < shot.pixels.size(); ++i) {
        const Pixel a = shot.pixels[i], b = empty.pixels[i];
        if (std::abs(a.r - b.r) > kLit || std::abs(a.g - b.g) > kLit || std::abs(a.b - b.b) > kLit) ++lit;
    }
    return lit;
}

void Frames(int frames) {
    for (; frames > 0; --frames) World::Step();
}

/// An effect of `count` systems, each with a start delay of one second.
template <class Effect>
Ref<Effect> MakeEffect(const char* script, int count) {
    // The grey #808080 is 128 in each channel, the value by which the tests recognise a system
    // whose colour was left alone. The delay of one second likewise shows whether SetParams adds
    // to a delay or replaces it.
    std::string text = fmt::format(R"(<Object name="Fx" script="{}" scale="320" keepTransform="true">
        <Object name="Particles" bind="m_rootParticle">)",
                                   script);
    for (int i = 0; i < count; ++i)
        text += fmt::format(R"(<Object name="P{}" bind="m_particles" script="ParticleSystem" startDelay="1"
                                   rateOverTime="20" maxParticles="40" startColor="#808080"/>)",
                            i);
    text += "</Object><Object name=\"Sprites\" bind=\"m_rootSprite\"/></Object>";
    const auto source = Template::FromBytes("Fx", text);
    return source->Instantiate({})->GetComponent<Effect>();
}

// Fields not set here keep the defaults of Element; a test that needs the delayed effect or the
// damage rate sets it on the returned row.
BattleSkillParam::Element Row(E id, T tint, int attacks = 1) {
    BattleSkillParam::Element row;
    row.m_EffectID = id;
    row.m_EffectColor = tint;
    row.m_AttackNum = attacks;
    return row;
}

class SkillAnimationsTest : public testing::Test {
protected:
    // The time scale and the screen's size are global and outlive the world, so both are put back
    // along with clearing it.
    void TearDown() override {
        Time::SetScale(1);
        World::Clear();
        Screen::SetSize(1136, 640);
    }
};

TEST_F(SkillAnimationsTest, EveryAnimationOfThePageDrawsAndLeavesNothingBehind) {
    // The captures need something to draw into, so the window is opened before the scenes are
    // loaded.
    Window::OpenOffscreen();
    Screen::SetSize(kCellWidth, kCellHeight);
    // The page is loaded after these: a sound manager, and a camera for each of layers 18 and 19.
    // The greater depth puts layer 19 over layer 18.
    Scenes::LoadText("Eyes", R"(
        <Object name="Sound" script="SoundManager"/>
        <Camera name="Board" layers="18" depth="5"/>
        <Camera name="Front" layers="19" depth="6"/>)");
    const Ref<SceneObject> page = Scenes::Load("SkillAnimGallery");
    ASSERT_TRUE(page);
    const Ref<SkillAnimGallery> gallery = page->GetComponent<SkillAnimGallery>();
    const Ref<BattleAnimEffectManager> effects =
        page->FindRecursive("GalleryEffects")->GetComponent<BattleAnimEffectManager>();
    Frames(2);
    const auto& entries = SkillAnimGallery::Entries();
    // Rounds up so that a last row only partly filled still gets its space: five entries in four
    // columns give (5 + 3) / 4 = 2 rows.
    const int rows = (static_cast<int>(entries.size()) + kColumns - 1) / kColumns;
    Image sheet(kColumns * kCellWidth, rows * kCellHeight);
    for (int i = 0; i < std::ssize(entries); ++i) {
        SCOPED_TRACE(entries[static_cast<size_t>(i)].title);
        // The board alone, then the animation over it at its fullest within its wait.
        for (const int id : gallery->Playing()) effects->Destroy(id);
        // Lets the destroyed effects leave the picture before the empty board is captured; what
        // remained of them would count as part of the board and hide pixels of the next animation.
        Frames(2);
        const Image empty = Graphics::Capture();
        gallery->ShowPage(i);
        ASSERT_FALSE(gallery->Playing().empty()) << "no template for the page's animation";
        int best = 0;
        Image shot = empty;
        // Looks every six frames, 0.2 s apart, for as long as the entry's wait: a wait of one
        // second gives five captures. A flash that falls between two captures is not seen.
        for (int frame = 0; frame < 30 * entries[static_cast<size_t>(i)].wait; frame += 6) {
            Frames(6);
            const Image now = Graphics::Capture();
            // Both assignments belong to the `if` through the comma. Only a strictly fuller frame
            // replaces the kept one, so the earliest of equals stays; an animation that lights
            // nothing leaves the empty board in the sheet.
            if (const int lit = LitPixels(now, empty); lit > best) best = lit, shot = now;
        }
        EXPECT_GE(best, kFewestLitPixels);
        // Fills the sheet row by row: entry 5 goes to column 1 of row 1, at (320, 180).
        sheet.Paste(shot, (i % kColumns) * kCellWidth, (i / kColumns) * kCellHeight);

        // The ids are copied first, because they are needed again after the effects have been told
        // to go, to ask the manager for each one.
        const std::vector<int> playing = gallery->Playing();
        for (const int id : playing) effects->Deactivate(id);
        Frames(2);
        for (const int id : playing) EXPECT_FALSE(effects->GetAnimEffect(id));
        // Forgetting an id is not enough: the scene object must be gone from under the manager
        // too.
        EXPECT_EQ(effects->Object()->ChildCount(), 0);
    }
    // The EXPECTs above do not stop the test, so a faint animation still reaches the sheet. A
    // failed ASSERT returns before this and writes none.
    Files::Write("build/skill-anim-sheet.png", sheet.ToPng());
}

TEST_F(SkillAnimationsTest, AreaEffectsTakeTheirTintsAsTheirSkillsAsk) {
    const struct {
        const char* what;
        E id;
        T tint;
        int attackCount;
        std::vector<int> ignore;
        std::vector<Color> expected;  ///< By system.
    } cases[] = {
        {"a freezing fall has its own thin tints",
         E::FreezingFall,
         T::Yellow,
         1,
         {},
         {Rgb(255, 255, 114, 200), Rgb(255, 255, 114, 200)}},
        {"a javelin gives the tint to its odd systems and a pale one to the rest",
         E::Javelin,
         T::Red,
         1,
         {},
         {Rgb(255, 144, 144), Rgb(255, 0, 0), Rgb(255, 144, 144), Rgb(255, 0, 0), Rgb(255, 144, 144), Rgb(255, 0, 0),
          Rgb(255, 144, 144), Rgb(255, 0, 0), Rgb(255, 144, 144)}},
        {"the ignore list keeps the template's colour",
         E::Area_Meteor,
         T::Blue,
         1,
         {1},
         {Rgb(0, 128, 255), Rgb(128, 128, 128), Rgb(0, 128, 255)}},
        {"a row without a colour keeps the template's", E::Area_Meteor, T::None, 1, {}, {Rgb(128, 128, 128)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The number of expected colours also decides how many systems the effect gets, so a new
        // case needs one colour for each system.
        const auto effect =
            MakeEffect<BattleAttackSkillEffectBase>("BattleAttackSkillEffectBase", static_cast<int>(c.expected.size()));
        const auto row = Row(c.id, c.tint);
        effect->SetParams({0, 0, 0}, &row, c.attackCount, false, c.ignore, 0.5f);
        EXPECT_EQ(effect->effectID(), c.id);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            // Compared as pixels, so that float rounding below one step of a channel does not
            // matter.
            EXPECT_EQ(Pixel::Of(effect->particles()[i]->startColor()), Pixel::Of(c.expected[i])) << "system " << i;
            // The template's delay of 1 s plus the 0.5 passed in: the delay is added, and to
            // ignored systems as well.
            EXPECT_FLOAT_EQ(effect->particles()[i]->startDelay(), 1.5f);
        }
        World::Clear();
    }
}

TEST_F(SkillAnimationsTest, AFollowUpAttackTakesTheDelayedEffectAndAShareOfTheSoldiersNone) {
    auto row = Row(E::Area_Meteor, T::Red);
    row.m_DelayEffectID = E::Area_Explosion;
    row.m_DelayEffectColor = T::Green;
    const auto delayed = MakeEffect<BattleAttackSkillEffectBase>("BattleAttackSkillEffectBase", 1);
    // The row has one attack, so an attack count of 2 makes this the follow-up, which takes both
    // the id and the colour of the delayed effect.
    delayed->SetParams({0, 0, 0}, &row, 2, false, std::nullopt, 0);
    EXPECT_TRUE(delayed->delayAttackSkill());
    EXPECT_EQ(delayed->effectID(), E::Area_Explosion);
    EXPECT_EQ(Pixel::Of(delayed->particles()[0]->startColor()), Pixel::Of(Rgb(0, 255, 0)));

    // The same row with a first attack, but now with a damage rate set. The effect becomes None
    // and the template's grey stays, though the row still asks for red.
    row.m_PDamageRate = 0.3f;
    const auto share = MakeEffect<BattleAttackSkillEffectBase>("BattleAttackSkillEffectBase", 1);
    share->SetParams({0, 0, 0}, &row, 1, false, std::nullopt, 0);
    EXPECT_EQ(share->effectID(), E::None);
    EXPECT_EQ(Pixel::Of(share->particles()[0]->startColor()), Pixel::Of(Rgb(128, 128, 128)));
}

TEST_F(SkillAnimationsTest, LinesAndWavesAreSizedByTheirAreas) {
    using Shape = BattleSkillRiseLine::eShape;
    const struct {
        int area;
        Shape shape;
        int length;
    } shapes[] = {{102, Shape::Line, 2}, {201, Shape::Cross, 3}, {301, Shape::Vatu, 4},
                  {3, Shape::Patch, 3},  {402, Shape::Patch, 3}, {2003, Shape::Line, 3}};
    // Different ids can give one shape: 3 and 402 are both patches of three. Area 2003 is a line
    // of three here, while the wave below counts five cells for it, so the two lengths cannot
    // stand in for each other.
    for (const auto& s : shapes) {
        EXPECT_EQ(BattleSkillRiseLine::ShapeOf(s.area), std::pair(s.shape, s.length)) << s.area;
    }
    // A line of three rolls 0.405 s, a hammer of three is five long; past eight cells a wave is not driven.
    EXPECT_EQ(BattleSkillWaveLine::GridNum(103), 3);
    EXPECT_NEAR(BattleSkillWaveLine::RollSeconds(3), 0.405f, 1e-5f);
    EXPECT_EQ(BattleSkillWaveLine::GridNum(2003), 5);
    // The time is not one fixed share for each cell: three and eight cells take 0.135 s a cell,
    // five take 0.145. A time for one length cannot be worked out from another.
    EXPECT_NEAR(BattleSkillWaveLine::RollSeconds(5), 0.725f, 1e-5f);
    EXPECT_NEAR(BattleSkillWaveLine::RollSeconds(8), 1.08f, 1e-5f);
    EXPECT_EQ(BattleSkillWaveLine::RollSeconds(9), 0);
    EXPECT_FLOAT_EQ(BattleSkillFireSnare::Spread(2), 0.5f);
    EXPECT_FLOAT_EQ(BattleSkillFireSnare::Spread(4), 1);

    // A line of two facing up and left: its strip and its particle limits.
    const auto line = MakeEffect<BattleSkillRiseLine>("BattleSkillRiseLine", 2);
    const auto row = Row(E::Area_RiseLine, T::Yellow);
    line->SetParam({0, 0, 0}, eDirection::eLT, 102, &row, 1);
    const auto& systems = line->particles();
    // Up and left means a negative x and a positive y, so the strip's middle moves by the same 0.3
    // both ways.
    EXPECT_EQ(systems[0]->Object()->LocalPosition(), Vector3(-0.3f, 0.3f, 0));
    EXPECT_EQ(systems[1]->Object()->LocalScale(), Vector3(0.7f, 0.3f, 0));
    // Both limits replace the 40 that the template gave, so neither can pass by being left alone.
    EXPECT_EQ(systems[1]->maxParticles(), 24);
    EXPECT_EQ(systems[0]->maxParticles(), 56);
}

TEST_F(SkillAnimationsTest, TheTidalWaveFloodsAfterItsRiseAndFadesItsSpray) {
    const auto wave = MakeEffect<BattleSkillTidalWave>("BattleSkillTidalWave", 4);
    // MakeEffect delays each system by a second; without this the particles would lag behind the
    // wave's own timeline.
    for (const Ref<ParticleSystem>& system : wave->particles()) system->SetStartDelay(0);
    const auto row = Row(E::Area_TidalWave, T::None);
    wave->SetParams(&row, 1);
    // The flood and the spray are stopped by hand, so that finding the flood playing later proves
    // that the wave started it at the end of the rise.
    const Ref<ParticleSystem> flood = wave->particles()[2];
    flood->Stop();
    wave->particles()[3]->Stop();
    // Turns the rise's seconds into frames at thirty a second, with two more to be clear of the
    // boundary after rounding down.
    const int risen = static_cast<int>(BattleSkillTidalWave::RISE_END_TIME * 30) + 2;
    Frames(risen);
    EXPECT_TRUE(flood->IsPlaying());
    EXPECT_FALSE(wave->particles()[0]->Object()->IsActive());
    // Halfway through the fade the spray is halfway between its two colours.
    Frames(static_cast<int>(6.75f * 30) - risen);
    const Ref<ParticleSystem> spray = wave->particles()[3];
    // An ASSERT, because the first particle is read below and there must be one.
    ASSERT_GT(spray->particleCount(), 0);
    // The factor 2 makes the fade half a second long. The share is worked out from the wave's own
    // clock, since 6.75 × 30 = 202.5 is cut to 202 frames and the wave is not exactly at its
    // midpoint.
    const float t = (wave->stateCnt() - BattleSkillTidalWave::FADE_START_TIME) * 2;
    const Color mid = wave->startColor() * (1 - t) + wave->endColor() * t;
    EXPECT_NEAR(spray->Particles()[0].color.a, Pixel::Of(mid).a, 1);
}

TEST_F(SkillAnimationsTest, CurvesBendAcrossTheirPathsAndOnlyTwoThrownBackFlightsLightTheTarget) {
    // In UI units, as under the battle's effect manager: a cell is 40 of them.
    const Ref<SceneObject> ui = SceneObject::Create("UI");
    ui->SetLocalScale(Vector3(1.0f / 320));
    const auto Make = [&] {
        const auto source = Template::Load("BattleCurveMove");
        return source->Instantiate(ui)->GetComponent<BattleCurveMove>();
    };
    // The count read at the end is static and shared by the flights, so Init comes once, before
    // the first of them.
    BattleCurveMove::Init();
    // Straight down: no bend, the control point is the middle.
    const auto down = Make();
    down->SetParam({0, 200, 0}, {0, -200, 0}, Color::White(), false, 1, true, 1);
    EXPECT_EQ(down->ControlPoint(0), Vector3(0, 0, 0));
    // A comet starts at 50 and slows by a quarter each frame.
    EXPECT_FLOAT_EQ(down->speed(), 50);
    EXPECT_FLOAT_EQ(down->acceleration(), -0.25f);
    // Flat: the bend is along y, from a fifth to nine twentieths of the path's length.
    const auto flat = Make();
    flat->SetParam({-200, 0, 0}, {200, 0, 0}, Color::White(), true, 1, false, 2);
    // The start is read back from the flight and not taken as -200, because the path's length and
    // its middle depend on where it really begins.
    const Vector3 start = flat->StartPoint(0);
    const float length = glm::length(Vector3(200, 0, 0) - start);
    const float bend = std::abs(flat->ControlPoint(0).y - (start.y + 0) / 2);
    // From a start at -200 the length is 400, so the bend should lie between 80 and 180; with the
    // margin of 6, 74 to 186 pass. The size alone is checked, so it may bend to either side.
    EXPECT_GE(bend, length * 0.2f - 6);
    EXPECT_LE(bend, length * 0.45f + 6);
    // A trail at twice the speed.
    EXPECT_FLOAT_EQ(flat->speed(), 3);

    // Five thrown-back flights of one skill: only the first two arrivals light the target.
    for (int flight = 0; flight < 5; ++flight) {
        const auto back = Make();
        back->SetParam({0, 0, 0}, {40, 0, 0}, Color::White(), true, 1, false, 1);
    }
    // The five flights set off together, before any step, and cross one cell each; two seconds
    // give them time to arrive before the count is read.
    Frames(60);
    EXPECT_EQ(BattleCurveMove::m_CurveCnt, 2);
}

}  // namespace SkillAnimSheet
}  // namespace
}  // namespace tw

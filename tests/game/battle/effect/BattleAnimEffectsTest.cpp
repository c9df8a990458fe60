// The battle's banners, roulette, countdowns and result presentations, made by the manager from the content's
// templates. The sweep over every factory also writes build/battle-effect-sheet.png, one cell for each effect, for a
// person to look at.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "game/battle/BattleScreenFixture.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/BattleBanners.h"
#include "game/battle/effect/BattleFirstmoveRoulette.h"
#include "game/battle/effect/BattleResultEffects.h"
#include "game/battle/effect/BattleUnitEffect_ChangeTolerance.h"
#include "game/battle/effect/BattleUnitEffect_Reflect.h"
#include "game/battle/effect/BattleWaitingEffects.h"
#include "game/battle/effect/FPUpEffect.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/core/SoundManager.h"
#include "game/title/CharaMessage.h"
#include "platform/Files.h"
#include "support/MasterData.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Stacking.h"

namespace tw {
namespace {

using eCorps = BattleUtil::eCorps;
using eBattleResult = GameServer::eBattleResult;
using eEndType = BattleAnimEffectManager::eEndType;

// One cell of the sheet, and also the size SetUp gives the screen, so a capture pastes into its
// cell unscaled. It is a quarter of the 1136 by 640 that TearDown puts back: 1136 / 4 = 284 and
// 640 / 4 = 160.
constexpr int kCellWidth = 284;
constexpr int kCellHeight = 160;
constexpr int kColumns = 4;
// A colour channel has to differ from the empty picture by more than this before a pixel counts; a
// difference of exactly 24 does not.
constexpr int kLit = 24;
// Out of 284 * 160 = 45440 pixels in a cell this is about a fifth of a percent, so a small effect
// passes while one that draws next to nothing fails.
constexpr int kFewestLitPixels = 100;

// Gives each test a scene of its own with a single effect manager. The tests start effects through
// the manager, hold on to the returned id, and step the world by hand, so times are counted in
// steps and not by the clock.
class BattleAnimEffectsTest : public testing::Test {
protected:
    // The attributes on AnimEffects name the template behind each factory of the manager; a new
    // factory needs its template named here before a test can make it. The root puts the effects
    // on layer 18, which the camera "Front" draws. SoundManager comes with the scene because the
    // roulette test follows a looping sound.
    void SetUp() override {
        Window::OpenOffscreen();
        Screen::SetSize(kCellWidth, kCellHeight);
        Scenes::LoadText("Battle", R"(
            <Object name="Sound" script="SoundManager"/>
            <Camera name="Bar" layers="16" depth="4"/>
            <Camera name="High" layers="17" depth="5"/>
            <Camera name="Front" layers="18" depth="5"/>
            <Camera name="Top" layers="19" depth="6"/>
            <UIRoot name="Battle" layer="18">
              <Object name="AnimEffects" script="BattleAnimEffectManager"
                      startEffectTemplate="BattleStartEffect" endEffectTemplate="BattleEndEffect"
                      endMessageEffectTemplate="BattleEndMessageEffect" turnChangeEffectTemplate="BattleTurnBanner"
                      battleNotStartedYetEffectTemplate="BattleNotStartedYetEffect"
                      battleWillStartSoonEffectTemplate="BattleWillStartSoonEffect"
                      battleWaitingTimeEffectTemplate="BattleWaitingTimeEffect"
                      battleFirstmoveRouletteTemplate="BattleFirstmoveRoulette"
                      battleResultCommonTemplate="BattleResultCommon" battleResultWinTemplate="BattleResultWin"
                      battleResultLoseTemplate="BattleResultLose" battleResultDrawTemplate="BattleResultDraw"
                      RiseQuadTemplate="BattleRiseQuad" battleUSClearBonusEffectTemplate="BattleUSClearBonus"
                      TouchLeadTemplate="BattleTouchLead" CastleFallTemplate="BattleCastleFall"
                      battleGravityEffectTemplate="BattleGravity"
                      battleChangeToleranceEffectTemplate="BattleUnitEffect_ChangeTolerance"
                      battleReflectEffectTemplate="BattleUnitEffect_Reflect"/>
            </UIRoot>)");
        // The time scale is global and the roulette test sets it to zero. It is set here and again
        // in TearDown, so a test that stops halfway through its pause does not leave the next one
        // standing still.
        Time::SetScale(1);
    }

    void TearDown() override {
        Time::SetScale(1);
        World::Clear();
        Screen::SetSize(1136, 640);
    }

    // Dereferences the instance at once, so it may be called only while the scene from SetUp is
    // loaded.
    static BattleAnimEffectManager& Effects() { return *BattleAnimEffectManager::Instance(); }
    static void Run(int frames) {
        for (; frames > 0; --frames) World::Step();
    }
    template <class T>
    static Ref<T> Get(int id) {
        return Effects().GetAnimEffect(id).As<T>();
    }
    /// Runs until the effect has gone, at most `frames` long; whether it went.
    static bool RunUntilGone(int id, int frames) {
        // The lookup comes before each step, so an effect that is already gone costs no frame. The
        // second lookup after the loop lets an effect that goes on the very last allowed step
        // still count as gone.
        for (; frames > 0 && Effects().GetAnimEffect(id); --frames) World::Step();
        return !Effects().GetAnimEffect(id);
    }
};

// Counts the pixels that changed in either direction: a shade darkening the background counts as
// much as a light one. Both pictures must have the same size, since the index of one is used for
// the other.
int LitPixels(const Image& shot, const Image& empty) {
    int lit = 0;
    for (size_t i = 0; i < shot.pixels.size(); ++i) {
        const Pixel a = shot.pixels[i], b = empty.pixels[i];
        if (std::abs(a.r - b.r) > kLit || std::abs(a.g - b.g) > kLit || std::abs(a.b - b.b) > kLit) ++lit;
    }
    return lit;
}

// One row of the sweep: how to start an effect, when it shows enough to be recognised on the
// sheet, and how it is expected to end.
struct Made {
    const char* name;
    // Returns the id of the new effect, which the sweep requires to be above zero.
    std::function<int(BattleAnimEffectManager&)> make;
    /// How long it plays before the picture is taken.
    int shownAt;
    /// Whether it ends by itself; the others stay until they are stopped.
    bool endsAlone;
};

/// A skill that takes a share of the soldiers left.
const BattleSkillParam::Element& PercentSkill() {
    // Built on the first call and kept for the rest of the run, so the reference stays valid after
    // the helper has returned, even if an effect holds on to it.
    static const BattleSkillParam::Element skill = [] {
        BattleSkillParam::Element row;
        row.m_PDamageRate = 0.3f;
        return row;
    }();
    return skill;
}

/// A skill that grants a ward against skills and blows.
const BattleSkillParam::Element& WardSkill() {
    // Static for the same reason as in PercentSkill, and here it matters more, since WardEffect
    // passes the address of this row on.
    static const BattleSkillParam::Element skill = [] {
        BattleSkillParam::Element row;
        row.m_ReflectSkill = row.m_ReflectAttack = 1;
        return row;
    }();
    return skill;
}

// The call wants a typed handle as well, but the sweep treats all effects alike and needs just the
// id, so the handle is dropped on return. No icons, names or callbacks are needed to draw the
// effect: the pointers are null and the last two arguments empty.
int ToleranceEffect(BattleAnimEffectManager& m, BattleSkillParam::eDispUnitEffect kind) {
    Ref<BattleUnitEffect_ChangeTolerance> effect;
    return m.ActivateChangeToleranceEffect(effect, {0, 0, 0}, 1, nullptr, nullptr, kind, {}, {});
}

// Starts either side of a ward's life. A granted ward goes in with an empty status change, since
// the skill row says what it reflects; a bounced one carries reflect_skill = 1 to say what was
// sent back.
int WardEffect(BattleAnimEffectManager& m, bool granted) {
    Ref<BattleUnitEffect_Reflect> effect;
    RDHTypes::StatusChange bounced;
    bounced.reflect_skill = 1;
    return m.ActivateReflectEffect(effect, {0, 0, 0}, 1, &WardSkill(), granted ? RDHTypes::StatusChange{} : bounced,
                                   granted, granted ? 3 : 4);
}

// Runs the effects one after another in the same scene: start, play to shownAt, compare with the
// empty picture, paste, end, and check that nothing stays. An effect that left something drawn
// would also spoil the comparison for those after it, which is why the checks at the end of each
// round matter.
TEST_F(BattleAnimEffectsTest, EveryEffectDrawsPlaysToItsEndAndLeavesNothingBehind) {
    const std::vector<Made> effects{
        {"start", [](auto& m) { return m.ActivateStartEffect(); }, 20, true},
        {"end", [](auto& m) { return m.ActivateEndEffect(); }, 20, true},
        {"end message", [](auto& m) { return m.ActivateEndMessageEffect(eEndType::Occupation, true); }, 15, false},
        {"turn change", [](auto& m) { return m.ActivateTurnChangeEffect(eCorps::West); }, 36, true},
        {"turn start", [](auto& m) { return m.ActivateTurnStartEffect(eCorps::East); }, 15, true},
        {"turn end", [](auto& m) { return m.ActivateTurnEndEffect(eCorps::East); }, 3, true},
        {"not started", [](auto& m) { return m.ActivateBattleNotStartedYetEffect(); }, 5, false},
        {"soon", [](auto& m) { return m.ActivateBattleWillStartSoonEffect(); }, 5, false},
        {"waiting", [](auto& m) { return m.ActivateBattleWaitingTimeEffect(); }, 5, false},
        {"roulette", [](auto& m) { return m.ActivateFirstmoveRouletteEffect(eCorps::West); }, 40, true},
        {"scroll", [](auto& m) { return m.ActivateResultCommonEffect(eBattleResult::Win, eCorps::East, false); }, 30,
         true},
        {"win", [](auto& m) { return m.ActivateResultEffect(eBattleResult::Win, false); }, 40, true},
        {"lose", [](auto& m) { return m.ActivateResultEffect(eBattleResult::Lose, false); }, 40, true},
        {"draw", [](auto& m) { return m.ActivateResultEffect(eBattleResult::Draw, true); }, 40, true},
        {"rise", [](auto& m) { return m.ActivateRiseQuadEffect(eCorps::East, false); }, 12, false},
        {"level up", [](auto& m) { return m.ActivateRiseQuadEffect(eCorps::West, true); }, 8, false},
        {"clear bonus", [](auto& m) { return m.ActivateUSClearBonus(255); }, 20, false},
        {"touch lead", [](auto& m) { return m.ActivateTouchLeadEffect(); }, 10, false},
        {"castle fall",
         [](auto& m) {
             return m.ActivateCastleFallEffect({0, -0.3f, 0});
         },
         30, false},
        {"gravity",
         [](auto& m) {
             return m.ActivateGravityEffect({0, 0, 0}, PercentSkill());
         },
         20, false},
        {"tolerance up", [](auto& m) { return ToleranceEffect(m, BattleSkillParam::eDispUnitEffect::UpTolerance); }, 15,
         false},
        {"tolerance down", [](auto& m) { return ToleranceEffect(m, BattleSkillParam::eDispUnitEffect::DownTolerance); },
         12, false},
        {"ward granted", [](auto& m) { return WardEffect(m, true); }, 20, false},
        {"ward bounced", [](auto& m) { return WardEffect(m, false); }, 20, false},
    };
    // Taken before the first effect, so it shows the bare cameras. One picture serves for all
    // rows, because each round has to leave the scene as it found it.
    const Image empty = Graphics::Capture();
    // Rounds up, so a part-filled last row still gets its space: 24 effects give (24 + 3) / 4 = 6
    // rows, and a 25th would give 28 / 4 = 7.
    const int rows = (static_cast<int>(effects.size()) + kColumns - 1) / kColumns;
    Image sheet(kColumns * kCellWidth, rows * kCellHeight);
    // Effects hang under the manager's own object, so its child count tells whether one has been
    // left behind.
    const Ref<SceneObject> root = Effects().Object();
    for (size_t i = 0; i < effects.size(); ++i) {
        const Made& effect = effects[i];
        SCOPED_TRACE(effect.name);
        const int id = effect.make(Effects());
        // Ends the whole test, not just this row, because the steps below need a live effect; the
        // sheet is then not written.
        ASSERT_GT(id, 0);
        Run(effect.shownAt);
        const Image shot = Graphics::Capture();
        EXPECT_GE(LitPixels(shot, empty), kFewestLitPixels);
        // Fills the sheet row by row. The roulette, at index 9, goes to column 9 % 4 = 1 and row 9
        // / 4 = 2, which is x = 284 and y = 320.
        sheet.Paste(shot, static_cast<int>(i % kColumns) * kCellWidth, static_cast<int>(i / kColumns) * kCellHeight);
        // An effect that waits to be stopped is given 90 more frames to show that it really stays,
        // and is then deactivated. From there both kinds share the same path and have to disappear
        // without further help.
        if (!effect.endsAlone) {
            Run(90);
            EXPECT_TRUE(Effects().IsPlaying(id)) << "it ended by itself";
            Effects().Deactivate(id);
        }
        // The scroll waits six seconds unless tapped, and the result scene closes itself at frame 180.
        EXPECT_TRUE(RunUntilGone(id, 400));
        // One more step for the removal to reach the object tree before the children are counted.
        Run(1);
        EXPECT_EQ(root->ChildCount(), 0);
        EXPECT_FALSE(Effects().IsPlaying(id));
    }
    // Written even when an EXPECT above has failed, so the pictures are there to look at when an
    // effect draws too little.
    Files::Write("build/battle-effect-sheet.png", sheet.ToPng());
}

TEST_F(BattleAnimEffectsTest, AWardIsTintedByWhatItSendsBackAndItsWordsCountAsReadInTurn) {
    using Ward = BattleUnitEffect_Reflect;
    // An empty tint means the ward sends nothing back and gets no colour, which is different from
    // being tinted white or black.
    struct Case {
        bool skills, attacks;
        std::optional<Color> tint;
    };
    for (const Case& c : {Case{true, true, Ward::COLOR_REFLECT_BOTH}, Case{true, false, Ward::COLOR_REFLECT_SKILL},
                          Case{false, true, Ward::COLOR_REFLECT_ATTACK}, Case{false, false, std::nullopt}})
        EXPECT_EQ(Ward::TintOf(c.skills, c.attacks), c.tint) << c.skills << c.attacks;

    const Ref<Ward> ward = Get<Ward>(WardEffect(Effects(), true));
    ASSERT_TRUE(ward);
    const Ref<SceneObject> second = ward->Object()->FindRecursive("Text1");
    // The alpha is set to 1 on the label's colour because no step has run yet and the second word
    // does not show before 1.45 s; only the hue is of interest.
    EXPECT_EQ(second->GetComponent<Label>()->GetColor().WithAlpha(1), BattleStatusText::LABELCOLOR_UP);
    // The first word shows from 0.5 s, the second from 1.45 s; each counts as read 1.7 s after it shows.
    EXPECT_EQ(ward->Skip(), 0);
    // The counts fit thirty steps a second. The first word is read at 0.5 + 1.7 = 2.2 s, or 66
    // steps, so 68 lies just past it. The second is read at 1.45 + 1.7 = 3.15 s, or 94.5 steps, so
    // 98 lies just past that. Skip answers 0 while the first word is unread, 1 for the second, and
    // -1 when none is left.
    Run(68);
    EXPECT_EQ(ward->Skip(), 1);
    Run(30);
    EXPECT_EQ(ward->Skip(), -1);
}

TEST_F(BattleAnimEffectsTest, TheCounterBurstPlaysTheRiseOrTheLevelInTheSidesColourUntilItIsStopped) {
    // The playing flags follow the order of the burst's particle systems: the rise first, then the
    // level's ring, then its sparks. A level up plays the last two without the rise.
    struct Case {
        eCorps corps;
        bool lvup;
        std::array<bool, 3> playing;
        Color color;
    };
    // East is orange, and both West and Enemy are blue. The Enemy row holds that a corps other
    // than East takes the West's colour and place here, unlike in the roulette, where Enemy lands
    // on the East drum.
    for (const Case& c : {Case{eCorps::East, false, {true, false, false}, {1, 0.5f, 0, 1}},
                          Case{eCorps::West, true, {false, true, true}, {0, 0.5f, 1, 1}},
                          Case{eCorps::Enemy, false, {true, false, false}, {0, 0.5f, 1, 1}}}) {
        const int id = Effects().ActivateRiseQuadEffect(c.corps, c.lvup);
        Run(2);
        const Ref<FPUpEffect> burst = Get<FPUpEffect>(id);
        ASSERT_TRUE(burst);
        const auto& systems = burst->particles();
        ASSERT_EQ(systems.size(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(systems[i]->IsPlaying(), c.playing[i]) << i;
        // Stops at two: the start colour of the third system is not held to the side's colour
        // here.
        for (size_t i = 0; i < 2; ++i) EXPECT_EQ(systems[i]->startColor(), c.color) << i;
        // The level's ring and sparks stand towards the bar's middle.
        const float toMiddle = c.corps == eCorps::East ? 0.49f : -0.49f;
        EXPECT_FLOAT_EQ(systems[1]->Object()->LocalPosition().x, toMiddle);
        EXPECT_FLOAT_EQ(systems[2]->Object()->LocalPosition().y, 0.12f);
        Run(90);
        EXPECT_TRUE(Effects().IsPlaying(id)) << "a burst waits for the bar to stop it";
        Effects().Deactivate(id);
        // Checked with no step in between, so Deactivate itself has to stop the particles. The
        // list belongs to the burst, so it is read before the effect is allowed to go.
        for (const auto& system : systems) EXPECT_FALSE(system->IsPlaying());
        EXPECT_TRUE(RunUntilGone(id, 3));
    }
}

TEST_F(BattleAnimEffectsTest, TheClearBonusSparkleStandsOverTheBoxInTheWindowsUnits) {
    const int id = Effects().ActivateUSClearBonus(120);
    Run(2);
    const Ref<SceneObject> sparkle = Effects().GetAnimEffect(id)->Object();
    // The x is the argument given to the factory and is used unchanged; the y of -53 is fixed. A
    // scale of 1 shows that the position and size are not converted to some other unit.
    EXPECT_EQ(sparkle->LocalPosition(), Vector3(120, -53, 0));
    EXPECT_EQ(sparkle->LocalScale(), Vector3(1, 1, 1));
}

TEST_F(BattleAnimEffectsTest, TheRouletteSpinsStopsOnTheFirstSideAndATouchCutsItShort) {
    const int west = Effects().ActivateFirstmoveRouletteEffect(eCorps::West);
    const Ref<BattleFirstmoveRoulette> roulette = Get<BattleFirstmoveRoulette>(west);
    // Ten steps take it past the fifth count, where the rolling begins, and leave it well inside
    // the 85 counts of the spin.
    Run(10);
    EXPECT_TRUE(roulette->rolling()) << "the rolling sound loops from the fifth count";
    // Paused, the counts stand still.
    Time::SetScale(0);
    const float count = roulette->count();
    Run(5);
    // Compared exactly on purpose: with the time scale at zero nothing may be added to the count,
    // not even a rounding error.
    EXPECT_EQ(roulette->count(), count);
    Time::SetScale(1);
    // The five paused steps do not count, so the roulette is at about 25 of its 85 counts here and
    // still spinning on the mixed drum.
    Run(15);
    EXPECT_EQ(roulette->state(), BattleFirstmoveRoulette::eState::Roulette);
    EXPECT_TRUE(roulette->drum(BattleFirstmoveRoulette::MIX)->Object()->IsActive());
    // Inside the spin a touch ends it at once, on the West drum, and the rolling stops.
    roulette->OnClickSkip();
    // The touch is acted on in the next step, so the state is read after one.
    Run(1);
    EXPECT_EQ(roulette->state(), BattleFirstmoveRoulette::eState::Scrolling);
    EXPECT_TRUE(roulette->drum(BattleFirstmoveRoulette::WEST)->Object()->IsActive());
    EXPECT_FALSE(roulette->drum(BattleFirstmoveRoulette::MIX)->Object()->IsActive());
    EXPECT_FALSE(roulette->rolling());
    EXPECT_TRUE(RunUntilGone(west, 60 + 15 + 5));

    // Untouched, an East roulette spins for 85 counts and rests on the East drum.
    const int east = Effects().ActivateFirstmoveRouletteEffect(eCorps::Enemy);
    const Ref<BattleFirstmoveRoulette> other = Get<BattleFirstmoveRoulette>(east);
    // Pins the end of the spin to the step: after 84 it is still spinning, and the 85th moves it
    // on. A change in the spin's length by a single count fails one of the two checks.
    Run(84);
    EXPECT_EQ(other->state(), BattleFirstmoveRoulette::eState::Roulette);
    Run(1);
    EXPECT_EQ(other->state(), BattleFirstmoveRoulette::eState::Scrolling);
    EXPECT_EQ(other->ResultDrum(), BattleFirstmoveRoulette::EAST);
    EXPECT_TRUE(other->drum(BattleFirstmoveRoulette::EAST)->Object()->IsActive());
}

// Covers both ways out of a spin, a stop of the one effect and the destruction of all, since
// neither passes through the normal end where the rolling sound is stopped.
TEST_F(BattleAnimEffectsTest, ARouletteStoppedOrDestroyedInItsSpinLeavesNoRollingSound) {
    const int stopped = Effects().ActivateFirstmoveRouletteEffect(eCorps::East);
    const Ref<BattleFirstmoveRoulette> roulette = Get<BattleFirstmoveRoulette>(stopped);
    Run(30);
    ASSERT_TRUE(roulette->rolling());
    // The source is fetched while the roulette still lives, because afterwards there is nothing
    // left to ask for it.
    const Ref<AudioSource> loop = roulette->rollingSource();
    Effects().Deactivate(stopped);
    // Passes whether the source has been destroyed or merely silenced. No step runs before the
    // check, so Deactivate has to silence the loop at once.
    EXPECT_FALSE(loop && loop->IsPlaying());
    Run(2);
    EXPECT_FALSE(Effects().GetAnimEffect(stopped));

    const int destroyed = Effects().ActivateFirstmoveRouletteEffect(eCorps::East);
    Run(30);
    const Ref<AudioSource> second = Get<BattleFirstmoveRoulette>(destroyed)->rollingSource();
    // Without this the last check would also pass if the sound had never started.
    ASSERT_TRUE(second && second->IsPlaying());
    Effects().DestroyAll();
    // DestroyAll, unlike Deactivate above, is allowed one step before the loop has to be silent.
    Run(1);
    EXPECT_FALSE(second && second->IsPlaying());
}

TEST_F(BattleAnimEffectsTest, TheTurnNumberCountsUpOnAChangeAndShowsTheTurnsLeftOnlyWithALimit) {
    const int id = Effects().ActivateTurnChangeEffect(eCorps::East);
    const Ref<BattleTurnChangeMessage> message =
        Effects().GetAnimEffect(id)->Object()->GetComponentInChildren<BattleTurnChangeMessage>();
    // Gives the message numbers of the test's own. The false marks a change, which opens on the
    // turn just finished: 5 - 1 = 4, with 20 - 4 = 16 turns left. Once the number has moved on it
    // reads 5, with 20 - 5 = 15 left.
    message->Setup(false, 5, 20);
    EXPECT_EQ(message->TurnText(), "4 turn");
    EXPECT_EQ(message->RestText(), "残り16ターン");
    // Only the change lines of the side that comes and the one that goes are left.
    const Ref<SceneObject> lines = Effects().GetAnimEffect(id)->Object()->Find(BattleTurnBannerEffect::ChangeLines);
    // The ending 1 marks the side that comes in. With East coming, the lines in use are Est1 and
    // the West's plain Wst, and the opposite pair is hidden.
    for (const char* shown : {"title_change_line_l_Est1", "title_change_line_l_Wst", "title_change_line_r_Est1",
                              "title_change_line_r_Wst"}) {
        EXPECT_TRUE(lines->Find(shown)->IsActive()) << shown;
    }
    for (const char* hidden : {"title_change_line_l_Est", "title_change_line_l_Wst1"}) {
        EXPECT_FALSE(lines->Find(hidden)->IsActive()) << hidden;
    }
    Run(40);
    EXPECT_EQ(message->TurnText(), "5 turn");
    EXPECT_EQ(message->RestText(), "残り15ターン");
    // 40 + 28 = 68 steps in all bring the message to its end.
    Run(28);
    EXPECT_EQ(message->state(), BattleTurnChangeMessage::eState::eEnd);

    // Both 0 and 99 stand for a battle without a limit, so no turns left are shown. The true marks
    // a turn start, which shows the given turn at once instead of the one before.
    for (const int limit : {0, 99}) {
        message->Setup(true, 3, limit);
        EXPECT_EQ(message->TurnText(), "3 turn");
        EXPECT_EQ(message->RestText(), "") << limit;
    }
}

// A change names the side that has finished over the number of its turn, and the side that comes over the new one:
// the names trade places while the number is away, not while the old number still stands.
TEST_F(BattleAnimEffectsTest, EachSideOfATurnChangeStandsOverItsOwnTurnNumber) {
    const int id = Effects().ActivateTurnChangeEffect(eCorps::West);
    const Ref<BattleTurnChangeMessage> message =
        Effects().GetAnimEffect(id)->Object()->GetComponentInChildren<BattleTurnChangeMessage>();
    message->Setup(false, 3, 10);
    const Ref<SceneObject> lines = Effects().GetAnimEffect(id)->Object()->Find(BattleTurnBannerEffect::ChangeLines);
    // A left-hand name rests at x = -80 when it is in the middle; within one unit of that counts
    // as there. A name still sliding or waiting at the side is further off.
    const auto centred = [&](const char* name) { return std::abs(lines->Find(name)->LocalPosition().x + 80) < 1; };
    // The two looks, at 27 and at 45 steps, lie on either side of the exchange. The steps between
    // are not checked, as name and number are both on the move there.
    Run(27);
    EXPECT_EQ(message->TurnText(), "2 turn");
    EXPECT_TRUE(centred("title_change_line_l_Est")) << "the East's name over the East's turn";
    EXPECT_FALSE(centred("title_change_line_l_Wst1"));
    Run(18);
    EXPECT_EQ(message->TurnText(), "3 turn");
    EXPECT_TRUE(centred("title_change_line_l_Wst1")) << "the West's name over the West's turn";
    EXPECT_FALSE(centred("title_change_line_l_Est"));
}

TEST_F(BattleAnimEffectsTest, TheTurnNumberAndTheTurnsLeftStandOnTheBandUnderTheTitle) {
    for (const bool start : {true, false}) {
        const int id =
            start ? Effects().ActivateTurnStartEffect(eCorps::East) : Effects().ActivateTurnChangeEffect(eCorps::West);
        const Ref<SceneObject> banner = Effects().GetAnimEffect(id)->Object();
        banner->GetComponentInChildren<BattleTurnChangeMessage>()->Setup(start, 3, 10);
        Run(15);
        const auto widget = [&](const char* path) { return banner->FindRecursive(path)->GetComponent<Widget>(); };
        // Measured in the banner's own space, so the results do not depend on the small screen the
        // fixture sets.
        const auto bounds = [&](const char* path) { return widget(path)->BoundsIn(*banner); };
        const Rect band = bounds("Band");
        const Rect title = bounds(start ? "title_turn_line_A_Est" : "title_change_line_l_Wst");
        for (const char* path : {"Turn/Label", "RestTurn/Label"}) {
            const Rect text = bounds(path);
            // Y grows upwards and a rectangle's y is its lower edge. The text's lower edge must
            // not fall below the band's, and its upper edge, y + height, must not pass the lower
            // edge of the title.
            EXPECT_GE(text.y, band.y) << path << (start ? " at a start" : " at a change");
            EXPECT_LE(text.y + text.height, title.y) << path << " under the title";
            EXPECT_GE(text.x, band.x) << path;
            EXPECT_LE(text.x + text.width, band.x + band.width) << path;
            // Under the band, a text would show only dimly through it.
            const std::vector<Stacking::Entry> drawn = Stacking::Gather();
            const auto order = [&](const Ref<Widget>& w) {
                // The place in the gathered list is the drawing order, so a greater index means
                // drawn later and therefore on top.
                return std::ranges::find(drawn, w.Get(), &Stacking::Entry::widget) - drawn.begin();
            };
            EXPECT_GT(order(widget(path)), order(widget("Band"))) << path << " drawn over the band";
        }
        EXPECT_LE(title.y + title.height, band.y + band.height) << "the title stays on the band too";
        // Clears the banner and lets a step pass, so the next round gathers and measures its own
        // banner alone.
        Effects().DestroyAll();
        Run(1);
    }
}

// The side's name and "の手番" read as one title, centred on the band, at a start and once a change has brought the
// next side in.
TEST_F(BattleAnimEffectsTest, TheSideAndItsTurnReadAsOneTitle) {
    struct Case {
        bool start;
        eCorps corps;
        const char* name;
        const char* turn;
    };
    for (const Case& c : {Case{true, eCorps::East, "title_turn_line_A_Est", "title_turn_line_B_Est"},
                          Case{true, eCorps::West, "title_turn_line_A_Wst", "title_turn_line_B_Wst"},
                          Case{false, eCorps::East, "title_change_line_l_Est1", "title_change_line_r_Est1"},
                          Case{false, eCorps::West, "title_change_line_l_Wst1", "title_change_line_r_Wst1"}}) {
        const int id =
            c.start ? Effects().ActivateTurnStartEffect(c.corps) : Effects().ActivateTurnChangeEffect(c.corps);
        const Ref<SceneObject> banner = Effects().GetAnimEffect(id)->Object();
        // A start has its title in place after 15 steps. A change needs 45, because the name of
        // the side that comes in arrives only after the old one has left.
        Run(c.start ? 15 : 45);
        const auto bounds = [&](const char* path) {
            return banner->FindRecursive(path)->GetComponent<Widget>()->BoundsIn(*banner);
        };
        const Rect name = bounds(c.name);
        const Rect turn = bounds(c.turn);
        // The pictures carry a margin round their letters, so a slight overlap leaves the gap of one word.
        const float gap = turn.x - (name.x + name.width);
        EXPECT_LE(gap, 0) << c.name;
        EXPECT_GE(gap, -16) << c.name << " overlaps the letters";
        // The middle of the pair is halfway between the name's left edge and the turn's right
        // edge. With edges at -150 and 152 it lies at 1, inside the tolerance of 2 round the
        // banner's centre.
        EXPECT_NEAR((name.x + turn.x + turn.width) / 2, 0, 2) << c.name << " off the middle";
        Effects().DestroyAll();
        Run(1);
    }
}

TEST_F(BattleAnimEffectsTest, TheEndMessageFitsTheEnd) {
    struct Case {
        eEndType end;
        bool won;
        int shown;
        const char* sprite;
    };
    // The animation follows who won, except that running out of time has one of its own for either
    // side. The sprite follows the way the battle ended.
    for (const Case& c : {Case{eEndType::TimeUp, true, BattleEndMessageEffect::TimeUpMessage, "UI_battle_message_03"},
                          Case{eEndType::Annihilation, false, BattleEndMessageEffect::Defeat, "UI_battle_message_01"},
                          Case{eEndType::Occupation, false, BattleEndMessageEffect::Defeat, "UI_battle_message_02"},
                          Case{eEndType::DefenceSuccess, true, BattleEndMessageEffect::Victory, "UI_battle_message_04"},
                          Case{eEndType::BossBattle, true, BattleEndMessageEffect::Victory, "UI_battle_message_05"}}) {
        const int id = Effects().ActivateEndMessageEffect(c.end, c.won);
        const auto& anime = Get<BattleEndMessageEffect>(id)->anime();
        // Holds that exactly one of the three animations is active, not merely that the right one
        // is.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(anime[static_cast<size_t>(i)]->IsActive(), i == c.shown);
        EXPECT_EQ(anime[static_cast<size_t>(c.shown)]->GetComponentInChildren<Sprite>()->SpriteName(), c.sprite);
        // Destroyed outright, since an end message does not end by itself and no frames are played
        // here.
        Effects().Destroy(id);
    }
}

TEST_F(BattleAnimEffectsTest, TheCountdownFoldsHoursIntoMinutesAndStopsAtZero) {
    // One hour and five minutes read as 60 + 5 = 65 minutes.
    EXPECT_EQ(BattleWaitingTimeEffect::StartText(TimeSpan::FromHours(1) + TimeSpan::FromMinutes(5) +
                                                 TimeSpan::FromSeconds(9)),
              "「65分09秒」");
    EXPECT_EQ(BattleWaitingTimeEffect::StartText(TimeSpan::FromHours(2)), "「120分00秒」");
    // A time already past reads as zero and not as a negative number.
    EXPECT_EQ(BattleWaitingTimeEffect::StartText(TimeSpan::FromSeconds(-30)), "「00分00秒」");
    // Whole days are dropped: a day and three minutes read as three minutes, while hours are
    // folded into the minutes.
    EXPECT_EQ(BattleWaitingTimeEffect::StartText(TimeSpan::FromDays(1) + TimeSpan::FromMinutes(3)), "「03分00秒」");
    EXPECT_EQ(BattleWaitingTimeEffect::TurnText(TimeSpan::FromSeconds(7)), "あと 07 秒");
}

TEST_F(BattleAnimEffectsTest, TheResultScrollStaysTwoSecondsBeforeATapRollsItUp) {
    const int id = Effects().ActivateResultCommonEffect(eBattleResult::Draw, eCorps::West, true);
    const Ref<BattleResultScrollController> scroll = Get<BattleResultScrollController>(id);
    EXPECT_EQ(scroll->resultSprite()->SpriteName(), "UI_battle_result_04");
    EXPECT_EQ(scroll->resultSprite()->Object()->LocalScale(), Vector3(224, 80, 1));
    // A draw shows both sides, mark 00 first and 01 second.
    EXPECT_EQ(scroll->ownCorps()[0]->SpriteName(), "UI_battle_army_00");
    EXPECT_EQ(scroll->ownCorps()[1]->SpriteName(), "UI_battle_army_01");
    // Unrolling takes a number of frames that the test does not fix, so it waits for the display
    // state, at most 60 frames, and requires it before timing the taps.
    for (int frame = 0; frame < 60 && scroll->state() != BattleResultScrollController::eState::eDisp; ++frame) Run(1);
    ASSERT_EQ(scroll->state(), BattleResultScrollController::eState::eDisp);
    // At thirty steps a second, 45 steps are 1.5 s and the tap is ignored. The 16 more make 61,
    // just over two seconds, and the next tap rolls the scroll up. The refused tap is not
    // remembered: the state changes only with the second one.
    Run(45);
    scroll->OnClickCollider();
    EXPECT_EQ(scroll->state(), BattleResultScrollController::eState::eDisp);
    Run(16);
    scroll->OnClickCollider();
    EXPECT_EQ(scroll->state(), BattleResultScrollController::eState::eRoll);
    EXPECT_TRUE(RunUntilGone(id, 60));

    // A lost battle shows the player's own side on both marks.
    const int lost = Effects().ActivateResultCommonEffect(eBattleResult::Lose, eCorps::West, false);
    EXPECT_EQ(Get<BattleResultScrollController>(lost)->ownCorps()[0]->SpriteName(), "UI_battle_army_01");
    EXPECT_EQ(Get<BattleResultScrollController>(lost)->resultSprite()->SpriteName(), "UI_battle_result_01");
}

TEST_F(BattleAnimEffectsTest, TheResultSceneTakesOnlyTheThreeResultsAndItsWispsSwayBothWays) {
    // A value outside the three results is turned away with -1, and the child count shows that
    // nothing was made before the refusal.
    EXPECT_EQ(Effects().ActivateResultEffect(static_cast<eBattleResult>(3), false), -1);
    EXPECT_EQ(Effects().Object()->ChildCount(), 0);
    const int lose = Effects().ActivateResultEffect(eBattleResult::Lose, false);
    const Ref<BattleResultEffect> scene = Get<BattleResultEffect>(lose);
    for (int i = 0; i < BattleResultEffect::WISPS; ++i) {
        // The sign is the direction of the sway and may be either; the size stays between 1 and 3.
        // The upper bound is what the speech box test below builds its deepest sway on.
        const float factor = std::abs(scene->wispFactor(i));
        EXPECT_GE(factor, 1);
        EXPECT_LE(factor, 3);
    }
    LoadMasterData();  // the speeches are game messages
    EXPECT_NE(BattleResultEffect::SpeechText(eBattleResult::Draw, true),
              BattleResultEffect::SpeechText(eBattleResult::Draw, false));
    // Without a speech to end it, the scene closes itself at frame 180.
    Run(BattleResultEffect::kAutoCloseAt);
    // Still playing after the full 180 steps and gone within three more, so the closing point is
    // held from both sides. Nothing stepped the scene before this run, so its count starts from
    // zero.
    EXPECT_TRUE(Effects().IsPlaying(lose));
    EXPECT_TRUE(RunUntilGone(lose, 3));

    // A united siege: a side's win is the player's when he stands on it; nobody's win is nobody's.
    using enum GameServer::eWTBattleResult;
    // In this scene the player counts as standing on the East, so of the four outcomes the East's
    // win alone is his.
    EXPECT_TRUE(BattleAnimEffectManager::SiegeWon(WIN_EAST));
    EXPECT_FALSE(BattleAnimEffectManager::SiegeWon(WIN_WEST));
    EXPECT_FALSE(BattleAnimEffectManager::SiegeWon(WIN_ENEMY));
    EXPECT_FALSE(BattleAnimEffectManager::SiegeWon(NONE));
}

// The result scene stands while the navigator speaks its line in the box at the foot of the screen: no part of it, a
// won battle's crest at the foot of its bob nor a wisp at the deepest of its sway, reaches down onto the box, whose
// first line would read under it.
/// The ended battle's screen: its result scenes over the board, and the navigator's overlay beside them.
void LoadTheEndedBattle() {
    // The effects' camera has the greater depth and draws over the navigator's, so a part of the
    // scene that reached the speech box would cover its words. Only the three result templates are
    // named, since no other effect is started on this screen.
    Scenes::LoadText("Ended", R"(
        <Object name="Sound" script="SoundManager"/>
        <Camera name="CameraNavi" layers="17" depth="4" script="UICamera"/>
        <Camera name="CameraEffect" layers="18" depth="5" script="UICamera"/>
        <UIRoot name="Effects" layer="18">
          <Object name="AnimEffects" script="BattleAnimEffectManager" battleResultWinTemplate="BattleResultWin"
                  battleResultLoseTemplate="BattleResultLose" battleResultDrawTemplate="BattleResultDraw"/>
        </UIRoot>
        <UIRoot name="Overlays" layer="17" script="SharedOverlays" layouts="CharaMessage"/>)");
}

TEST(BattleResultUnderTheNavigator, NoPartOfTheSceneLiesOnTheSpeechBox) {
    Driving driving;
    LoadMasterData();
    // A wisp sways down by at most three times a full turn of its sway.
    constexpr float kDeepestSway = 3 * 6.2831855f;
    // Both widths are tried because the layout may shift between the narrower screen and the wider
    // one while the height stays the same.
    for (const auto& [width, height] : {std::pair{960, 640}, std::pair{1136, 640}}) {
        for (const eBattleResult result : {eBattleResult::Win, eBattleResult::Lose, eBattleResult::Draw}) {
            SCOPED_TRACE(std::to_string(width) + " wide, result " + std::to_string(static_cast<int>(result)));
            Screen::SetSize(width, height);
            LoadTheEndedBattle();
            driving.Frames(2);
            const int id = BattleAnimEffectManager::Instance()->ActivateResultEffect(result, false);
            const Ref<SceneObject> scene = BattleAnimEffectManager::Instance()->GetAnimEffect(id)->Object();
            CharaMessage& navigator = *CharaMessage::Instance;
            // The navigator opens her box in her own time. The wait is limited to 90 frames, so a
            // box that never opens fails the assertion below instead of hanging the test.
            for (int i = 0; i < 90 && navigator.GetWindowState() != CommonWindowController::eWindowState::eOpen; ++i)
                driving.Frames();
            ASSERT_EQ(navigator.GetWindowState(), CommonWindowController::eWindowState::eOpen);
            // Lets the parts of the scene come to rest before they are measured.
            driving.Frames(30);
            const Rect box = World::Find("SpeechBox")->GetComponent<Sprite>()->ScreenRect();
            // A won battle's crest bobs down 64 below its place; the others come to rest at theirs.
            if (result == eBattleResult::Win) scene->FindRecursive("Crest")->SetLocalPosition({0, -64, 0});
            for (const Ref<SceneObject>& part : scene->GetChildrenRecursive()) {
                if (part->Name().starts_with("Wisp"))
                    part->SetLocalPosition(part->LocalPosition() - Vector3(0, kDeepestSway, 0));
            }
            for (const Ref<Sprite>& sprite : scene->GetComponentsInChildren<Sprite>()) {
                const Rect drawn = sprite->ScreenRect();
                // Both rectangles are in screen pixels with y as the lower edge, so each sprite
                // has to begin at or above the top of the box. With a box at y = 20 and 120 high,
                // that is 140 or more.
                EXPECT_GE(drawn.y, box.y + box.height) << sprite->Object()->Path() << " lies on the speech box";
            }
            World::Clear();
        }
    }
}

// The sparks of a won battle fly beside what stays to be read and touched over its board: the navigator's speech box,
// the battle's buttons at the screen's left and the counters of what it has won at its right.
TEST(BattleResultUnderTheNavigator, AWinsSparksFallBesideTheSpeechBoxTheButtonsAndTheCounters) {
    Driving driving;
    FreshLord lord;
    LoadMasterData();
    // What the ended battle shows at the screen's sides: its way back and its danger button, the three-way mark, the
    // board's view button and the counters, slid in to their place.
    constexpr const char* kShown[] = {"ButtonDanger", "ButtonReturnToCastle", "ThreeWayMark", "ButtonView", "Estate"};
    for (const auto& [width, height] : {std::pair{960, 640}, std::pair{1136, 640}}) {
        SCOPED_TRACE(std::to_string(width) + " wide");
        Screen::SetSize(width, height);
        BattleScreenFixture::LoadGameCameras(R"(
            <Object name="Sound" script="SoundManager"/>
            <Camera name="CameraEffect" layers="18" depth="5" script="UICamera"/>
            <UIRoot name="Overlays" layer="17" script="SharedOverlays" layouts="CharaMessage"/>)");
        Scenes::Load("BattleMaster");
        driving.Frames(2);
        for (const char* name : kShown) {
            const Ref<SceneObject> part = World::Find(name);
            ASSERT_TRUE(part) << name;
            // The battle has not been played to its end here, so the parts that its end would
            // bring up are switched on by hand.
            part->SetActive(true);
        }
        // Puts the counters where their slide would end; the frame after it lets the new places
        // take effect before they are measured.
        World::Find("Estate")->SetLocalPosition({0, 0, 0});
        driving.Frames();
        // A spark is drawn some pixels across about its place.
        const auto around = [](const Ref<SceneObject>& part) {
            std::optional<Rect> all;
            for (const Ref<Sprite>& sprite : part->GetComponentsInChildren<Sprite>()) {
                // A hidden sprite would stretch the area over places where nothing is seen.
                if (!sprite->Object()->IsActiveInTree()) continue;
                const Rect drawn = sprite->ScreenRect();
                all = all ? Rect::FromCorners(glm::min(all->Min(), drawn.Min()), glm::max(all->Max(), drawn.Max()))
                          : drawn;
            }
            return all ? Rect::FromCorners(all->Min() - 4.0f, all->Max() + 4.0f) : Rect{};
        };
        std::vector<std::pair<std::string, Rect>> kept;
        // Measured once, before the win starts, since these parts stand still; the speech box is
        // measured anew in each frame instead.
        for (const char* name : kShown) kept.emplace_back(name, around(World::Find(name)));
        const int id = BattleAnimEffectManager::Instance()->ActivateResultEffect(eBattleResult::Win, false);
        const Ref<SceneObject> scene = BattleAnimEffectManager::Instance()->GetAnimEffect(id)->Object();
        // Particles are kept in world positions. The camera of the scene's layer turns them into
        // screen pixels, the same measure as the kept rectangles.
        const Ref<Camera> camera = Camera::ForLayer(scene->Layer());
        ASSERT_TRUE(camera);
        int seen = 0, spoken = 0;
        std::map<std::string, int> on;
        // Three seconds of sparks, each looked at where it is drawn; the speech box once it is open.
        for (int frame = 0; frame < 180; ++frame) {
            driving.Frames();
            // Looked up in every frame because the box opens during the run. Until it is active
            // the rectangle stays empty.
            const Ref<SceneObject> speech = World::Find("SpeechBox");
            const bool speaking = speech && speech->IsActiveInTree();
            const Rect box = speaking ? around(speech) : Rect{};
            if (speaking) ++spoken;
            for (const Ref<ParticleSystem>& sparks : scene->GetComponentsInChildren<ParticleSystem>()) {
                for (const Particle& particle : sparks->Particles()) {
                    const Vector2 at = Vector2(camera->WorldToScreenPoint(particle.position));
                    ++seen;
                    // An entry in the map is made only by a hit, so a clean run leaves it empty
                    // and the loop at the end has nothing to check.
                    if (box.Contains(at)) ++on["SpeechBox"];
                    for (const auto& [name, rect] : kept) {
                        if (rect.Contains(at)) ++on[name];
                    }
                }
            }
        }
        // These two keep the test from passing for nothing: sparks must have flown, and the speech
        // box must have been open for at least one frame.
        EXPECT_GT(seen, 0);
        EXPECT_GT(spoken, 0);
        // Reports each part that was hit with its number of hits, out of all sparks looked at over
        // the frames; a spark that lives for several frames is counted in each.
        for (const auto& [name, count] : on) EXPECT_EQ(count, 0) << "sparks on " << name << " of " << seen;
        World::Clear();
    }
}

}  // namespace
}  // namespace tw

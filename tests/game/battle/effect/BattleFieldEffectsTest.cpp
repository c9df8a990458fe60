// The effects that stand on the field: floating texts, the treasure box and its announcement, and the board's zoom.
// The sweep writes build/battle-field-effects-sheet.png for a person to look at.
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/BattleBGZoomController.h"
#include "game/battle/effect/BattleDoomDie.h"
#include "game/battle/effect/BattleSkillRoulette.h"
#include "game/battle/effect/BattleTreasureEffects.h"
#include "game/battle/effect/BattleUnitMessage.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "support/AssetServer.h"
#include "support/MasterData.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

using eMove = BattleUnitMessage::eMoveType;
using eBox = BattleTreasureEffect::eType;
using eTreasure = BattleGetTreasureEffect::eTreasureType;
using Style = UITweener::Style;

// Fixture for effects that run over many frames. Each test starts an effect through the manager,
// keeps the returned id or the Ref that the call fills in, steps a number of frames and looks at
// the result. A frame counts as a thirtieth of a second, so 15 frames are half a second. The id
// serves to ask whether an effect is still there and to stop it.
class BattleFieldEffectsTest : public testing::Test {
protected:
    BattleFieldEffectsTest() {
        Window::OpenOffscreen();
        Screen::SetSize(960, 640);
        LoadMasterData();
        // The effect manager and Cells must stay siblings under the Battle root, because Cells()
        // looks for the one through the parent of the other. The root's layer 17 is the one that
        // the High camera draws; without that pairing the captured pictures would lack what stands
        // on this layer.
        Scenes::LoadText("Battle", R"(
            <Object name="Sound" script="SoundManager"/>)" +
                                       AssetServicesXml() + R"(
            <Camera name="High" layers="17" depth="4" script="UICamera"/>
            <Camera name="End" layers="19" depth="6" script="UICamera"/>
            <UIRoot name="Battle" layer="17">
              <Object name="AnimEffects" script="BattleAnimEffectManager"
                      UnitMessageTemplate="BattleUnitMessage" ExclamationTemplate="BattleExclamation"
                      battleTreasureBoxEffectTemplate="BattleTreasureBoxEffect"
                      battleGetTreasureEffectTemplate="BattleGetTreasureEffect"
                      RoulleteTemplate="BattleSkillRoulette" battleDoomEffectTemplate="BattleDoomDie"
                      TouchLeadTemplate="BattleTouchLead"/>
              <Object name="Cells" scale="3 3 1"/>
              <Object name="BGZoom" script="BattleBGZoomController"/>
            </UIRoot>)");
        Time::SetScale(1);
        StepWithDownloads(2);
    }
    // Runs even when an ASSERT has ended a test early. The clock's speed and the screen size are
    // global, and tests here leave the clock at 0.5 or 2, so without the reset the next test in
    // the process would count its frames wrongly.
    ~BattleFieldEffectsTest() override {
        Time::SetScale(1);
        World::Clear();
        Screen::SetSize(1136, 640);
    }

    // Dereferences the instance unchecked, so it can be used only while the fixture's scene
    // stands.
    static BattleAnimEffectManager& Effects() { return *BattleAnimEffectManager::Instance(); }
    static Ref<SceneObject> Cells() { return Effects().Object()->Parent()->Find("Cells"); }

    // The arguments of a message with defaults, so that a test names just what it is about. The
    // tests fill it with designated initializers, which C++20 accepts only in the order of
    // declaration: moving a field here breaks calls such as {.local = true, .removes = false,
    // .move = ...}.
    struct Text {
        Vector3 at{0, 0, 0};
        bool local = false;
        float delay = 0;
        // With false the message outlives its duration and has to be ended with Deactivate.
        bool removes = true;
        eMove move = eMove::NoMove;
        float duration = 3;
        Style style = Style::Once;
        float textScale = 1;
        bool unscaled = false;
    };
    // Starts a message and returns the object that the manager hands back through its out
    // parameter. Cells is passed along only for a local message; otherwise the reference is empty.
    // The id is for tests that later stop the message or ask whether it has gone, and may be left
    // out.
    static Ref<BattleUnitMessage> Message(const Text& t, int* id = nullptr) {
        Ref<BattleUnitMessage> message;
        const int made = Effects().ActivateUnitMessageEffect(
            t.at, t.local ? Cells() : Ref<SceneObject>(), "ミス！", {0, 0.75f, 1, 1}, t.delay, t.removes, {0, 0, 0},
            &message, clsCommonDefine::UiHeightGame, t.move, t.local, t.duration, t.style, t.textScale, 1, t.unscaled);
        if (id) *id = made;
        return message;
    }
    // Looks at the label's object and not at the message itself: during the delay the message
    // already exists and only its label is inactive.
    static bool Shown(const Ref<BattleUnitMessage>& message) { return message->label()->Object()->IsActive(); }
};

TEST_F(BattleFieldEffectsTest, AMessageWaitsItsDelayInTheClockItWasGiven) {
    // At half speed 0.5 seconds of game time last one real second, or 30 frames, while the
    // unscaled message needs 15. The checks fall after 14, 16 and 30 frames, just around these two
    // moments.
    Time::SetScale(0.5f);
    const Ref<BattleUnitMessage> scaled = Message({.delay = 0.5f});
    const Ref<BattleUnitMessage> unscaled = Message({.delay = 0.5f, .unscaled = true});
    EXPECT_FALSE(Shown(scaled));
    StepWithDownloads(14);
    EXPECT_FALSE(Shown(unscaled));
    StepWithDownloads(2);
    EXPECT_TRUE(Shown(unscaled)) << "half a second of real time";
    EXPECT_FALSE(Shown(scaled));
    StepWithDownloads(14);
    EXPECT_TRUE(Shown(scaled)) << "a second of real time at half speed";
}

TEST_F(BattleFieldEffectsTest, AMessageFadesInItsLastMomentsAndGoesOrStaysUntilStopped) {
    int shortId = 0, stayingId = 0;
    // 0.3 seconds are 9 frames, so the limit of 15 below leaves a small margin. The second message
    // keeps the default duration of 3 seconds but is told not to remove itself.
    const Ref<BattleUnitMessage> brief = Message({.duration = 0.3f}, &shortId);
    const Ref<BattleUnitMessage> staying = Message({.removes = false}, &stayingId);
    StepWithDownloads(1);
    const Ref<TweenAlpha> fade = brief->label()->Object()->GetComponent<TweenAlpha>();
    EXPECT_TRUE(fade->IsEnabled()) << "a message shorter than its fade fades from its first frame";
    // The fade-out is the alpha tween played backwards, so swapping its two ends would turn the
    // fade around.
    EXPECT_FALSE(fade->IsForward());
    ASSERT_TRUE(StepWithDownloadsUntil([&] { return !Effects().GetAnimEffect(shortId); }, 15));
    // 150 frames are 5 seconds, well past the 3 seconds of the staying message: only its removal
    // flag can have kept it.
    StepWithDownloads(150);
    EXPECT_TRUE(Effects().IsPlaying(stayingId));
    Effects().Deactivate(stayingId);
    // An effect is looked for one frame after Deactivate, since the removal is not expected to be
    // complete within the call. The other tests step in the same way.
    StepWithDownloads(1);
    EXPECT_FALSE(Effects().GetAnimEffect(stayingId));
}

TEST_F(BattleFieldEffectsTest, AMovingTextTravelsItsIntervalAndAPulsingOneBreathesAtItsScale) {
    // Both are told to stay, because the positions are read after 121 frames, about 4 seconds,
    // when a message of 3 seconds that removes itself would be gone.
    const Ref<BattleUnitMessage> onCell = Message({.local = true, .removes = false, .move = eMove::FromUp_ToUnder});
    const Ref<BattleUnitMessage> atPoint = Message({.removes = false, .move = eMove::FromUnder_ToUp});
    EXPECT_FLOAT_EQ(onCell->interval(), 0.5f);
    EXPECT_FLOAT_EQ(atPoint->interval(), 0.15f);
    StepWithDownloads(1);
    EXPECT_EQ(onCell->Object()->LocalScale(), Vector3(80, 80, 1));
    StepWithDownloads(120);
    // The text ends half its interval from the middle: 0.5 / 2 below it for the one on a cell,
    // 0.15 / 2 above it for the one at a point. The movement is on the child Root, so the
    // message's own object can keep the place it was given.
    EXPECT_NEAR(onCell->Object()->Find("Root")->LocalPosition().y, -0.25f, 1e-4f) << "it sank";
    EXPECT_NEAR(atPoint->Object()->Find("Root")->LocalPosition().y, 0.075f, 1e-4f) << "it rose";

    const Ref<BattleUnitMessage> pulse = Message({.style = Style::PingPong, .textScale = 0.4f});
    const Ref<TweenScale> breath = pulse->label()->Object()->GetComponent<TweenScale>();
    // The text scale multiplies both ends of the pulse, here 0.056 to 0.06, and the z scale as
    // well. The tween is read before any frame has passed, so it has to be set up during
    // activation.
    EXPECT_EQ(breath->from, Vector3(0.14f, 0.14f, 1) * 0.4f);
    EXPECT_EQ(breath->to, Vector3(0.15f, 0.15f, 1) * 0.4f);
    const Ref<BattleUnitMessage> still =
        Message({.move = eMove::FromUnder_ToUp, .style = Style::PingPong, .textScale = 0.4f});
    EXPECT_FALSE(still->label()->Object()->GetComponent<TweenScale>()->IsEnabled()) << "a moving text keeps still";
    // A moving text rests at the wide end of the pulse, 0.15 * 0.4 = 0.06, although PingPong was
    // asked for.
    EXPECT_NEAR(still->label()->Object()->LocalScale().x, 0.06f, 1e-6f);
    EXPECT_FLOAT_EQ(still->label()->Object()->LocalScale().z, 0.4f);
}

TEST_F(BattleFieldEffectsTest, TheZoomSettlesOnlyAtItsEnd) {
    BattleBGZoomController& zoom = *BattleBGZoomController::Instance;
    // Takes the factor to reach, the seconds to get there and a cell. Half a second is 15 frames;
    // the test looks after 10, when the zoom is under way, and then allows 7 more.
    zoom.SetUpValue(0.4f, 0.5f, GridCell{3, 3});
    EXPECT_EQ(zoom.GetState(), BattleBGZoomController::eState::WaitChangeValue);
    StepWithDownloads(10);
    // Code that reads GetCurrentValue during a zoom still gets the old factor. Only at the end
    // does 0.4 become current and the 1 before it become the past value.
    EXPECT_EQ(zoom.GetCurrentValue(), 1) << "the factor in between is not the settled one";
    ASSERT_TRUE(StepWithDownloadsUntil([&] { return zoom.GetState() == BattleBGZoomController::eState::Idle; }, 7));
    EXPECT_FLOAT_EQ(zoom.GetCurrentValue(), 0.4f);
    EXPECT_FLOAT_EQ(zoom.GetPastValue(), 1);
    // The other cell makes no difference: the comparison that decides whether to start is on the
    // factor, and a zoom to the factor already reached leaves the state at Idle.
    zoom.SetUpValue(0.4f, 0.5f, GridCell{1, 1});
    EXPECT_EQ(zoom.GetState(), BattleBGZoomController::eState::Idle) << "the same factor starts nothing";
    // A duration of 0 is valid input. The zoom still goes through one frame, and the new factor is
    // settled after it.
    zoom.SetUpValue(1, 0, GridCell{1, 1});
    StepWithDownloads(1);
    EXPECT_EQ(zoom.GetState(), BattleBGZoomController::eState::Idle) << "no time span ends in the first frame";
    EXPECT_FLOAT_EQ(zoom.GetCurrentValue(), 1);
}

TEST_F(BattleFieldEffectsTest, ABoxAppearsOpensWithItsThreeSoundsAndShines) {
    const int id = Effects().ActivateTreasureBoxEffect({0, 0, 0}, 1, eBox::Normal, nullptr, 0);
    const Ref<BattleTreasureEffect> box = Effects().GetAnimEffect(id).As<BattleTreasureEffect>();
    const Ref<MeshRenderer> light = box->Object()->FindRecursive("Light")->GetComponent<MeshRenderer>();
    // The light starts fully transparent. The test reads the renderer's own material, whose colour
    // and offset change as the box plays.
    EXPECT_EQ(light->OwnMaterial().color.a, 0);
    StepWithDownloads(1);
    EXPECT_FLOAT_EQ(box->Object()->LocalPosition().y, 48);
    // The box counts its own frames, and the test waits on that counter instead of a fixed number
    // of steps. Past 34 the lid has left its height of 44 and the light has reached its 0.8. The
    // lid check only asks for a different height, so the curve of the lift may change without
    // breaking it.
    ASSERT_TRUE(StepWithDownloadsUntil([&] { return box->count() > 34; }, 40));
    EXPECT_FLOAT_EQ(light->OwnMaterial().color.a, 0.8f);
    EXPECT_LT(light->OwnMaterial().offset.x, 0) << "the light drifts";
    EXPECT_NE(box->Object()->FindRecursive("Lid")->LocalPosition().y, 44) << "the lid has lifted";
    Time::SetScale(2);
    // The box has to take itself away within 110 frames with the clock at double speed; no test
    // code stops it.
    EXPECT_TRUE(StepWithDownloadsUntil([&] { return !Effects().GetAnimEffect(id); }, 110));
}

TEST_F(BattleFieldEffectsTest, TheTreasureIsAnnouncedOnceItsPicturesHaveCome) {
    Ref<BattleGetTreasureEffect> coin;
    const int id = Effects().ActivateGetTreasureEffect(coin, eTreasure::Zeni, 1500);
    // Starting the act does not show the picture yet. The labels are already filled, but the state
    // reaches Show only when the pictures have loaded, and isStartProc stays false until then.
    coin->startAct(true);
    EXPECT_EQ(coin->increaseLabel()->Text(), "+1500");
    EXPECT_EQ(coin->increaseLabel()->GetColor(), BattleGetTreasureEffect::INCREASE_COLOR);
    EXPECT_EQ(coin->messageLabel()->Text(), "両を獲得しました！");
    EXPECT_FALSE(coin->isStartProc());
    ASSERT_TRUE(StepWithDownloadsUntil([&] { return coin->state() == BattleGetTreasureEffect::eState::Show; }, 60));
    EXPECT_TRUE(coin->isStartProc());
    const Ref<Sprite> picture = coin->Object()->Find("Treasure")->GetComponent<Sprite>();
    EXPECT_EQ(picture->SpriteName(), "battle_item_010000");
    // A sprite can carry a name that its atlas does not hold, so the name alone proves little.
    // This check shows that the loaded atlas really has the picture.
    EXPECT_TRUE(picture->GetAtlasSprite());
    StepWithDownloads(10);
    // Ten frames after Show the picture stands at its full size of 256.
    EXPECT_EQ(picture->Object()->LocalScale(), Vector3(256, 256, 1));
    EXPECT_TRUE(StepWithDownloadsUntil([&] { return !Effects().GetAnimEffect(id); }, 110));

    Ref<BattleGetTreasureEffect> card;
    Effects().ActivateGetTreasureEffect(card, eTreasure::Card, 1);
    // A card has no amount to show, so the 1 that was passed leaves the label empty. The act is
    // not started here: the texts are in place from the activation alone.
    EXPECT_EQ(card->increaseLabel()->Text(), "");
    EXPECT_EQ(card->messageLabel()->Text(), "武将カードを獲得しました！");

    Ref<BattleGetTreasureEffect> unknown;
    // A kind outside the handled ones never leaves Init, even after startAct and 130 frames, more
    // than twice what the coin was allowed for its pictures. It does not end by itself either, so
    // whoever started it must deactivate it.
    const int strange = Effects().ActivateGetTreasureEffect(unknown, static_cast<eTreasure>(7), 1);
    unknown->startAct(true);
    StepWithDownloads(130);
    EXPECT_EQ(unknown->state(), BattleGetTreasureEffect::eState::Init) << "an unknown kind shows nothing";
    EXPECT_TRUE(Effects().IsPlaying(strange));
    Effects().Deactivate(strange);
    StepWithDownloads(1);
    EXPECT_FALSE(Effects().GetAnimEffect(strange));
}

TEST_F(BattleFieldEffectsTest, AReelStepsOverTheAilmentsThatItDoesNotOffer) {
    Ref<BattleSkillRoulette> plain;
    // A reel holds the values 0 to the hit count, followed by five ailments, one flag each. With
    // hit count 3 and no flag set the ring is 0, 1, 2, 3, and stepping past either end comes round
    // to the other.
    Effects().ActivateRouletteEffect({0, 0, 0}, 3, {}, 2, false, plain);
    EXPECT_EQ(plain->NextDown(0), 3) << "below 0 comes the hit count";
    EXPECT_EQ(plain->NextUp(3), 0);
    Ref<BattleSkillRoulette> skull;
    // Hit count 2: the values 3 to 7 are the five ailments, of which only the skull (5) and heal stop (7) are offered.
    Effects().ActivateRouletteEffect({0, 0, 0}, 2, {false, false, true, false, true}, 5, false, skull);
    // The ring is now 0, 1, 2, 5, 7. Going up from 2 skips 3 and 4, from 5 skips 6, and 7 wraps to
    // 0; going down takes the same way back.
    EXPECT_EQ(skull->NextUp(2), 5);
    EXPECT_EQ(skull->NextUp(5), 7);
    EXPECT_EQ(skull->NextUp(7), 0);
    EXPECT_EQ(skull->NextDown(0), 7);
    EXPECT_EQ(skull->NextDown(7), 5);
    EXPECT_EQ(skull->NextDown(5), 2);
    // Every visible cell is checked on every frame of the spin, because a value that is not
    // offered could flash by and be gone before the stop. The limit of 400 frames keeps a reel
    // that fails to stop from hanging the test.
    for (int frame = 0; frame < 400 && !skull->stopped(); ++frame) {
        StepWithDownloads();
        for (int i = 0; i < skull->cellCount(); ++i) {
            const int v = skull->cellValue(i);
            ASSERT_TRUE(v <= 2 || v == 5 || v == 7) << v;
        }
    }
    ASSERT_TRUE(skull->stopped());
    EXPECT_EQ(skull->cellValue(skull->stopIndex()), 5) << "it stops on the resolved value";
}

TEST_F(BattleFieldEffectsTest, AReelSpinsItsTimeStopsOnItsValueAndClosesOrShowsItAtOnce) {
    Ref<BattleSkillRoulette> own, computers;
    // Hit count 4 puts the first ailment at 5, which is also the resolved value, so the ring is 0
    // to 5. The second reel offers no ailment and is to stop on 1; its flag true marks it as the
    // computer's.
    const int ownId = Effects().ActivateRouletteEffect({0, 0, 0}, 4, {true, false, false, false, false}, 5, false, own);
    const int otherId = Effects().ActivateRouletteEffect({0, 0, 0}, 4, {}, 1, true, computers);
    // Half a second's pause and at most 50 frames of speeding up: both are at their top speed.
    StepWithDownloads(70);
    const float ownTop = own->speed(), computersTop = computers->speed();
    own->Skip();
    computers->Skip();
    // The player's own reel keeps its four seconds at speed; the computer's is cut to a tenth of one.
    StepWithDownloads(10);
    // Exact equality is meant: at top speed the value stays the same from frame to frame, and any
    // slowing down would show.
    EXPECT_EQ(own->speed(), ownTop);
    EXPECT_LT(computers->speed(), computersTop);
    // Puts the result up at once from full speed. The three cells are filled around it, with the
    // value below 5 in the first and the one after 5, wrapped round to 0, in the last.
    own->SetEndEffectDisp();
    EXPECT_EQ(own->speed(), 0);
    EXPECT_EQ(own->cellValue(1), 5) << "the result stands in the middle cell";
    EXPECT_EQ(own->cellValue(0), 4);
    EXPECT_EQ(own->cellValue(2), 0);
    // Asking again in the same frame does not lengthen the wait: a second and a quarter is 37.5
    // frames, and the end falls between the checks at 36 and 39.
    own->SetEndEffectDisp();
    StepWithDownloads(36);
    EXPECT_FALSE(own->endEffect());
    StepWithDownloads(3);
    EXPECT_TRUE(own->endEffect()) << "a second and a quarter after it was shown";
    // Having ended is not the same as being gone: the reel stays on the field until Close is
    // called.
    EXPECT_TRUE(Effects().IsPlaying(ownId));
    ASSERT_TRUE(StepWithDownloadsUntil([&] { return computers->endEffect(); }, 200));
    EXPECT_EQ(computers->cellValue(computers->stopIndex()), 1);
    computers->Close();
    // Two seconds are 60 frames, with 10 to spare.
    EXPECT_TRUE(StepWithDownloadsUntil([&] { return !Effects().GetAnimEffect(otherId); }, 70))
        << "gone two seconds after closing";
}

TEST_F(BattleFieldEffectsTest, TheDoomBurstGrowsWithTheZoomAndEndsOnlyWhenStopped) {
    const int plain = Effects().ActivateDoomEffect({0, 0, 0}, 1);
    const int zoomed = Effects().ActivateDoomEffect({0, 0, 0}, 2);
    // Finds the particles through the id on each call, so it works only while that effect still
    // exists.
    const auto smoke = [](int id) {
        return Effects().GetAnimEffect(id)->Object()->FindRecursive("Smoke")->GetComponent<ParticleSystem>();
    };
    // Size, speed and gravity must grow by the same factor. Distance flown is v * t and the drop
    // is g * t * t / 2, so doubling both v and g gives the same curve at twice the size; scaling
    // just one of them would bend it.
    EXPECT_FLOAT_EQ(smoke(zoomed)->startSize(), 2 * smoke(plain)->startSize());
    EXPECT_FLOAT_EQ(smoke(zoomed)->startSpeed(), 2 * smoke(plain)->startSpeed());
    EXPECT_FLOAT_EQ(smoke(zoomed)->gravityModifier(), 2 * smoke(plain)->gravityModifier());
    EXPECT_FLOAT_EQ(Effects().GetAnimEffect(zoomed)->Object()->Find("Particles")->LocalPosition().y, 0.5f);
    // Five seconds pass and the burst is still playing, so it has no end of its own.
    StepWithDownloads(150);
    EXPECT_TRUE(Effects().IsPlaying(zoomed)) << "it waits for the doom step";
    Effects().Deactivate(plain);
    Effects().Deactivate(zoomed);
    StepWithDownloads(1);
    EXPECT_FALSE(Effects().GetAnimEffect(plain));
    const int lead = Effects().ActivateTouchLeadEffect();
    StepWithDownloads(60);
    EXPECT_TRUE(Effects().IsPlaying(lead));
    Effects().Deactivate(lead);
    StepWithDownloads(1);
    // Effects live as children of the manager, so a count of 0 shows that the bursts and the touch
    // lead have left no object behind.
    EXPECT_EQ(Effects().Object()->ChildCount(), 0);
}

TEST_F(BattleFieldEffectsTest, EachDrawsAndLeavesTheFieldEmpty) {
    // Must be captured before the first effect starts: every later picture, and the final check
    // that the field is empty again, is compared with it.
    const Image empty = Graphics::Capture();
    Image sheet(5 * empty.width, empty.height);
    // Counts the pixels that differ clearly from the empty field. The differences of the three
    // channels are summed: 16 in each makes 48 and does not count, 17 in each makes 51 and does.
    // Both pictures must have the same size, as they share one index.
    const auto changed = [&](const Image& shot) {
        int count = 0;
        for (size_t i = 0; i < shot.pixels.size(); ++i) {
            const Pixel a = shot.pixels[i], b = empty.pixels[i];
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 48) ++count;
        }
        return count;
    };
    int text = 0;
    // Lives 2 seconds and is not stopped by hand; the wait after the treasure picture makes sure
    // that it has left.
    Message({.at = {0, 0, 0}, .duration = 2}, &text);
    const int exclamation = Effects().ActivateExclamationEffect({120, 0, 0}, {1, 1, 1}, {});
    StepWithDownloads(10);
    const Image texts = Graphics::Capture();
    // The lower bounds are loose on purpose of the comparison: they tell an effect that draws from
    // one that does not, and leave its exact look to the sheet.
    EXPECT_GE(changed(texts), 200);
    sheet.Paste(texts, 0, 0);
    Effects().Deactivate(exclamation);
    const int box = Effects().ActivateTreasureBoxEffect({0, -0.2f, 0}, 1, eBox::Normal, nullptr, 0);
    // 45 frames take the box past the count of 34, when it is open and its light shines.
    StepWithDownloads(45);
    const Image opened = Graphics::Capture();
    EXPECT_GE(changed(opened), 2000);
    sheet.Paste(opened, empty.width, 0);
    Effects().Deactivate(box);
    Ref<BattleGetTreasureEffect> rice;
    const int reward = Effects().ActivateGetTreasureEffect(rice, eTreasure::Kome, 300);
    rice->startAct(true);
    ASSERT_TRUE(StepWithDownloadsUntil([&] { return rice->state() == BattleGetTreasureEffect::eState::Show; }, 60));
    StepWithDownloads(30);
    // The flash flickers every frame: the picture is taken on a frame without it.
    if (rice->Object()->Find("Flash")->GetComponent<Sprite>()->Alpha() == 1) StepWithDownloads(1);
    const Image announced = Graphics::Capture();
    EXPECT_GE(changed(announced), 10000);
    sheet.Paste(announced, 2 * empty.width, 0);
    // Both must have gone before the reel is captured, or their pixels would count towards the
    // reel's.
    ASSERT_TRUE(StepWithDownloadsUntil(
        [&] { return !Effects().GetAnimEffect(reward) && !Effects().GetAnimEffect(text); }, 120));
    Ref<BattleSkillRoulette> reel;
    const int roulette = Effects().ActivateRouletteEffect({0, 0, 0}, 3, {}, 3, true, reel);
    ASSERT_TRUE(StepWithDownloadsUntil([&] { return reel->endEffect(); }, 400));
    StepWithDownloads(50);
    const Image stopped = Graphics::Capture();
    EXPECT_GE(changed(stopped), 2000);
    sheet.Paste(stopped, 3 * empty.width, 0);
    reel->Close();
    ASSERT_TRUE(StepWithDownloadsUntil([&] { return !Effects().GetAnimEffect(roulette); }, 70));
    const int doom = Effects().ActivateDoomEffect({0, -0.2f, 0}, 1);
    StepWithDownloads(15);
    const Image burst = Graphics::Capture();
    EXPECT_GE(changed(burst), 1000);
    sheet.Paste(burst, 4 * empty.width, 0);
    Effects().Deactivate(doom);
    StepWithDownloads(60);
    StepWithDownloads(2);
    // The doom burst was the last to be stopped, and 62 frames later no pixel may differ by more
    // than the threshold.
    EXPECT_EQ(changed(Graphics::Capture()), 0);
    EXPECT_EQ(Effects().Object()->ChildCount(), 0);
    // Comes last, so a failed ASSERT above leaves no new sheet, while a failed EXPECT still lets
    // it be written. The path is relative to the working directory.
    Files::Write("build/battle-field-effects-sheet.png", sheet.ToPng());
}

}  // namespace
}  // namespace tw

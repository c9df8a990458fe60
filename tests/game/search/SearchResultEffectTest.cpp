/*
 * Checks the effects that follow a patrol: the treasure box, the scroll and the battle result
 * scene, and the place of a crest above the navigator's speech box. A fixture lays out the
 * templates and texts and calls Setup once a frame has passed. The box waits, shakes at a touch
 * and opens or flashes at the last one. The result scenes appear after a Play call followed by
 * UpdateMain. Times are counted in frames, thirty to a second, so the limits in the loops depend
 * on that rate.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/search/SearchResultEffect.h"
#include "game/search/SearchResultScroll.h"
#include "support/MasterData.h"
#include "support/SpeakingNavigator.h"
#include "widgets/Driving.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using Box = SearchTreasureBox;
using Chest = SearchTreasureEffect;
using BoxState = SearchTreasureBox::eState;
using Scroll = SearchResultScrollController;

/// The result effects as the search screen lays them out.
struct ResultEffectWorld : testing::Test, Driving {
    // The paths on ResultEffect name the objects under Templates, so a renamed template needs its
    // path changed as well. The touch areas start inactive, and the tests call the click handlers
    // directly instead of tapping.
    ResultEffectWorld() {
        LoadMasterData();
        Scenes::LoadText("Effects", R"(
            <UIRoot name="Root" layer="19">
              <Object name="ResultEffect" script="SearchResultEffect" resultCommon="Templates/ResultCommon"
                      resultLose="Templates/ResultLose" resultAbort="Templates/ResultAbort"
                      resultWin="Templates/ResultWin" paperSnow="Templates/PaperSnow">
                <Object name="Templates">
                  <SearchResultScroll/>
                  <SearchResultWin/>
                  <SearchResultLose/>
                  <SearchResultAbort/>
                  <SearchPaperSnow/>
                </Object>
                <SearchTreasureBox>
                  <BareButton name="TouchArea" bind="m_TreasureBoxTouch" size="300 260" click="OnClickTreasureBox"
                              active="false"/>
                </SearchTreasureBox>
                <Object name="Texts">
                  <SearchResultText name="Success" bind="m_SuccessEffect" text="探索成功"/>
                  <SearchResultText name="Failed" bind="m_FailedEffect" text="探索失敗"/>
                  <SearchResultText name="Result" bind="m_ResultEffect" text="報酬獲得"/>
                  <SearchResultText name="Clear" bind="m_ClearEffect" text="探索制覇"/>
                </Object>
                <BareButton name="ResultText" bind="m_ResultTextTouch" size="1136 640" click="OnClickResultText"
                            active="false"/>
              </Object>
            </UIRoot>)");
        Frames();
        Effect().Setup();
    }

    static SearchResultEffect& Effect() { return *SearchResultEffect::Instance; }
    static Box& TheBox() { return *Effect().TreasureBox(); }
    static Chest& TheChest() { return *TheBox().Effect(); }
    static Vector3 ChestAt() { return World::Find("ResultEffect/TreasureBox/Chest")->LocalPosition(); }
    static Material& Light() {
        return World::Find("ResultEffect/TreasureBox/Chest/Effect/Model/Light1")
            ->GetComponent<MeshRenderer>()
            ->OwnMaterial();
    }
    /// Comes in, falls on its clip and waits for touches.
    static void ComeIn(int touches, bool success) {
        // The number of touches includes the one that ends the wait: 3 means two shakes and then
        // the opening. The asserts leave this helper but not the calling test, which goes on after
        // a failure here.
        Effect().PlayTreasureBoxStartToWait(touches, success);
        for (int frame = 0; frame < 40 && !TheBox().IsWait(); ++frame) Frames();
        ASSERT_TRUE(TheBox().IsWait());
        EXPECT_NEAR(TheChest().ClipTime(), Chest::WAITTIME, 1e-4) << "it rests at the clip's rest time";
        EXPECT_EQ(ChestAt(), Vector3(0, -30, 0)) << "on its place";
    }
    /// Frames until the box has ended, at most `limit`.
    static int FramesToEnd(int limit) {
        // Returns the limit itself when the box has not ended in time, which is why callers
        // compare with less than.
        int frames = 0;
        while (!TheBox().IsEnd() && frames < limit) Frames(), ++frames;
        return frames;
    }
};

TEST_F(ResultEffectWorld, EachTouchButTheLastShakesTheBoxAndLiftsTheLidAHalfOpening) {
    ComeIn(3, true);
    for (int shake = 1; shake <= 2; ++shake) {
        Effect().OnClickTreasureBox();
        EXPECT_EQ(TheBox().GetState(), BoxState::eTouch);
        // Sent while the box is still shaking: the count must stay at the number of this round, so
        // an impatient second touch costs no shake.
        Effect().OnClickTreasureBox();
        EXPECT_EQ(TheBox().GetShakeCount(), shake) << "a shaking box hears no touch";
        float lifted = 0;
        bool moved = false;
        // At least six frames run before the wait state may end the loop, so the loop does not
        // stop before the shake is under way. The 60 frames bound it if the box never comes to
        // rest.
        for (int frame = 0; frame < 60 && !(TheBox().IsWait() && frame > 5); ++frame) {
            Frames();
            // Keeps the peak of the clip's time beyond its rest, since the lid is shut again when
            // the loop ends and its height could no longer be read.
            lifted = std::max(lifted, TheChest().ClipTime() - Chest::WAITTIME);
            moved = moved || ChestAt() != Vector3(0, -30, 0);
        }
        ASSERT_TRUE(TheBox().IsWait()) << "shake " << shake;
        EXPECT_TRUE(moved) << "it is off its place while it shakes";
        EXPECT_EQ(ChestAt(), Vector3(0, -30, 0)) << "and back on it afterwards";
        // The clip creeps on slowly while the lid is held up.
        EXPECT_NEAR(lifted, Box::BOX_OPEN_RATE[static_cast<size_t>(shake)], 0.02) << "the lid lifted, by the shake";
        EXPECT_NEAR(TheChest().ClipTime(), Chest::WAITTIME, 1e-4) << "and fell shut again";
    }
    EXPECT_FLOAT_EQ(Light().color.a, 0) << "no light before the box opens";
    // The third of three touches: it fades the box out instead of shaking it, and from here the
    // clip runs on past its rest time.
    Effect().OnClickTreasureBox();
    EXPECT_EQ(TheBox().GetState(), BoxState::eFadeOut);
    EXPECT_LT(FramesToEnd(90), 90);
    EXPECT_GT(TheChest().ClipTime(), 1.2F) << "the clip ran on: the lid is up";
    EXPECT_NEAR(Light().color.a, 0.8F, 1e-4) << "its light faded in";
    EXPECT_LT(Light().offset.x, 0) << "and streams";
    EXPECT_FALSE(World::Find("ResultEffect/TreasureBox/Chest")->IsActive()) << "gone under the flash";
}

TEST_F(ResultEffectWorld, AFailedRouteOnlyFlashes) {
    // A single touch leaves no shake, so the click goes straight to the fade. With success false
    // the flash plays, but neither the clip nor the light moves.
    ComeIn(1, false);
    Effect().OnClickTreasureBox();
    EXPECT_EQ(TheBox().GetState(), BoxState::eFadeOut);
    EXPECT_TRUE(World::Find("ResultEffect/TreasureBox/Flash")->IsActive());
    EXPECT_LT(FramesToEnd(90), 90);
    EXPECT_NEAR(TheChest().ClipTime(), Chest::WAITTIME, 1e-4) << "the box stays shut";
    EXPECT_FLOAT_EQ(Light().color.a, 0) << "and dark";
}

TEST_F(ResultEffectWorld, TheScrollHearsNoTouchInItsFirstTwoSecondsAndRollsUpAfterSix) {
    // The scroll is closed by its own timer in the first round and by a touch in the second; the
    // rolling up that follows is checked in the same way for both.
    for (const bool tapped : {false, true}) {
        Effect().PlayWin();
        // UpdateMain has to follow the Play call before the scroll is fetched; the effect is asked
        // for its scroll after both.
        Effect().UpdateMain();
        const Ref<Scroll> scroll = Effect().Scroll();
        ASSERT_TRUE(scroll);
        EXPECT_EQ(scroll->ResultSprite()->SpriteName(), "UI_main_text_815");
        int frames = 0;
        while (scroll->GetState() != Scroll::eState::eDisp && frames < 60) Frames(), ++frames;
        ASSERT_EQ(scroll->GetState(), Scroll::eState::eDisp);
        Frames(30);
        scroll->OnClickCollider();
        EXPECT_EQ(scroll->GetState(), Scroll::eState::eDisp) << "a touch after a second is ignored";
        // Together with the 30 frames before it this makes 62, just past the two seconds in which
        // a touch is ignored.
        Frames(32);
        if (tapped) {
            scroll->OnClickCollider();
            EXPECT_EQ(scroll->GetState(), Scroll::eState::eRoll) << "one after two seconds rolls it up";
        } else {
            // 62 + 118 = 180 frames since the scroll was seen on display. It still stands then and
            // rolls up within the next three.
            Frames(4 * 30 - 2);
            EXPECT_EQ(scroll->GetState(), Scroll::eState::eDisp) << "just before six seconds";
            Frames(3);
            EXPECT_EQ(scroll->GetState(), Scroll::eState::eRoll) << "at six";
        }
        for (frames = 0; !scroll->finished() && frames < 60; ++frames) Frames();
        EXPECT_TRUE(scroll->finished());
        EXPECT_FALSE(scroll->Object()->IsActive());
        // Removes the old effect, and the frame after it lets the removal take place before the
        // next round plays again.
        Effect().Destroy();
        Frames();
    }
}

TEST_F(ResultEffectWorld, TheResultSceneStaysWithoutAutoCloseAndShowsEachResultsOwnParts) {
    Effect().PlayFailed();
    Effect().UpdateMain();
    const Ref<SearchBattleResultEffect> lost = Effect().ResultScene();
    ASSERT_TRUE(lost);
    EXPECT_EQ(Effect().Scroll()->ResultSprite()->SpriteName(), "UI_main_text_816");
    // Long enough to pass kAutoCloseAt, as the frame check below confirms; otherwise a scene still
    // open would prove nothing about auto close.
    Frames(200);
    EXPECT_FALSE(lost->finished()) << "auto close is off while the scroll plays";
    EXPECT_GT(lost->frame(), SearchBattleResultEffect::kAutoCloseAt);
    for (int i = 0; i < SearchBattleResultEffect::WISPS; ++i) EXPECT_GE(std::abs(lost->wispFactor(i)), 1);
    Effect().Destroy();
    Frames();
    Effect().PlayWin();
    Effect().UpdateMain();
    const Ref<SearchBattleResultEffect> won = Effect().ResultScene();
    // Two frames beyond the start of the sun.
    Frames(SearchBattleResultEffect::kSunAt + 2);
    int sparks = 0;
    // Counts the systems that play at this moment, as the scene may hold others that are idle.
    for (const Ref<ParticleSystem>& system : won->Object()->GetComponentsInChildren<ParticleSystem>())
        sparks += system->IsPlaying() ? 1 : 0;
    EXPECT_EQ(sparks, 6) << "three systems on each side";
}

// A route that went well shows its crest while the navigator tells what the deck found, and the crest bobs down 64
// below its place and back. At the foot of its bob it stays above the navigator's speech box, whose first line would
// otherwise read under it.
TEST(SearchResultUnderTheNavigator, TheBobbingCrestStaysAboveTheSpeechBox) {
    Driving driving;
    LoadMasterData();
    // The screen sizes differ in shape, 3:2, about 16:9 and 16:10, because the distance between
    // crest and speech box can change with the ratio of width to height.
    for (const auto& [width, height] : {std::pair{960, 640}, std::pair{1136, 640}, std::pair{1280, 800}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Screen::SetSize(width, height);
        Scenes::LoadText("Found", R"(
            <Camera name="CameraNavi" layers="17" depth="4" script="UICamera"/>
            <Camera name="CameraEffect" layers="18" depth="5" script="UICamera"/>
            <UIRoot name="Effects" layer="18"><SearchResultWin/></UIRoot>
            <UIRoot name="Overlays" layer="17" script="SharedOverlays" layouts="CharaMessage"/>)");
        driving.Frames(2);
        const Rect box = SpeechBoxSaying(driving, "殿、山内一豊隊が見事に探索を果たしましたぞ！");
        World::Find("ResultWin")->SetActive(true);
        const Ref<SceneObject> crest = World::Find("ResultWin/Root/Crest");
        // Puts the crest at the lowest point of its bob by hand, so the check does not depend on
        // catching the right frame; the frame that follows lets the drawn place catch up.
        crest->SetLocalPosition({0, -64, 0});
        driving.Frames();
        const Rect drawn = crest->GetComponent<Sprite>()->ScreenRect();
        // Guards the comparison below, which a crest that is not drawn at all could pass by
        // chance.
        EXPECT_GT(drawn.height, 0);
        // Screen y grows upwards here: box.y + box.height is the top edge of the speech box and
        // drawn.y the foot of the crest. Touching edges are allowed.
        EXPECT_GE(drawn.y, box.y + box.height) << "the crest's foot lies on the speech box";
        // Empties the world so that the next screen size starts with one set of cameras and one
        // crest.
        World::Clear();
    }
}

}  // namespace
}  // namespace tw

// A fallen commander's announcement and a skill's cut-in, over the shared scroll banner and the picture loader, with
// the game's own bundles served on the loopback address.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/BattleDeadAnimeController.h"
#include "game/battle/effect/BattleSkillEffectController.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/master/ABVersionParam.h"
#include "game/master/CardParam.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUnit.h"
#include "game/ui/ScrollDirectionController.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "support/AssetServer.h"
#include "support/MasterData.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using eCorps = BattleUtil::eCorps;
using eDead = BattleDeadAnimeController::eState;
using Banner = ScrollDirectionController;

// Serves both as the card number and as the unit's id. The tests need a card that the master data
// knows and whose picture the asset server can deliver.
constexpr int kCommander = 1000001;

// Fixture for two effects that load pictures while they run. The retreat is started through the
// effect manager and goes from Loading to DispScroll to idle; the cut-in is a single object in the
// scene, started with Play and put back with Settle. The tests wait on states with a limit of
// frames, since the time a download takes is not fixed.
class BattleRetreatAndCutInTest : public testing::Test {
protected:
    BattleRetreatAndCutInTest() {
        Window::OpenOffscreen();
        Screen::SetSize(960, 640);
        LoadMasterData();
        // The manager and the cut-in sit on layer 18, which the Front camera draws; the End camera
        // draws layer 19 after it.
        Scenes::LoadText("Battle", R"(
            <Object name="Sound" script="SoundManager"/>)" +
                                       AssetServicesXml() + R"(
            <Camera name="Front" layers="18" depth="5"/>
            <Camera name="End" layers="19" depth="6" script="UICamera"/>
            <SharedOverlays name="Overlays"/>
            <UIRoot name="Battle" layer="18">
              <Object name="AnimEffects" script="BattleAnimEffectManager"
                      battleDeadAnimeEffectTemplate="BattleDeadAnimeEffect"/>
              <BattleSkillCutIn/>
            </UIRoot>)");
        Time::SetScale(1);
        StepWithDownloads(2);
        unit = std::make_shared<BattleUnit>(battle, eCorps::East, kCommander);
        unit->unitID = kCommander;
        unit->userName = "本多忠勝";
    }
    // The world is cleared in the body, before the members are destroyed. The retreat is handed a
    // bare pointer to the unit, so the effects have to go while the unit and its battle still
    // exist.
    ~BattleRetreatAndCutInTest() override {
        World::Clear();
        Screen::SetSize(1136, 640);
    }

    static BattleAnimEffectManager& Effects() { return *BattleAnimEffectManager::Instance(); }
    static Banner& TheBanner() { return *Banner::Instance; }
    // Finds one of the banner's three labels, Forward, Middle or End, by the name of its object. A
    // wrong name gives no object and is not checked for.
    static Label& Line(const char* name) { return *TheBanner().Object()->FindRecursive(name)->GetComponent<Label>(); }

    // The order of these members matters. The server is constructed before the constructor's body
    // loads the scene and its asset services, and the battle before the unit that refers to it;
    // destruction runs the other way round.
    AssetServer server;
    Battle battle;
    std::shared_ptr<BattleUnit> unit;
};

TEST_F(BattleRetreatAndCutInTest, ARetreatShowsThePictureNamesTheCommanderAndGivesTheBannerBack) {
    // Read before the retreat starts, because the banner is shared and the announcement resizes
    // its middle line to 36. The last check compares with this value to see that the size was
    // given back.
    const Vector3 middleSize = Line("Middle").Object()->LocalScale();
    Ref<BattleDeadAnimeController> anim;
    const int id = Effects().ActivateDeadAnimeEffect(anim, unit.get(), kCommander, false);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->state(), eDead::Loading);
    // Up to 200 frames are allowed here because the picture has to be downloaded first; the banner
    // starts only after the loading state.
    ASSERT_TRUE(StepWithDownloadsUntil([&] { return anim->state() == eDead::DispScroll; }, 200));
    const Ref<Sprite> picture = anim->Object()->FindRecursive("Busho")->GetComponent<Sprite>();
    EXPECT_TRUE(picture->GetAtlas());
    EXPECT_TRUE(picture->GetAtlasSprite()) << picture->SpriteName();
    // The codes in square brackets colour the text that follows them: the side in red, then the
    // name in black.
    EXPECT_EQ(Line("Forward").Text(), "[ff4c4c]東軍 [000000]本多忠勝さん が");
    EXPECT_EQ(Line("Middle").Text(), "撤退");
    EXPECT_EQ(Line("End").Text(), "しました！！");
    EXPECT_EQ(Line("Middle").Object()->LocalScale(), Vector3(36, 36, 1));
    EXPECT_TRUE(TheBanner().IsPlay());

    // The banner is released at the 45th frame and the picture leaves by the 75th.
    ASSERT_TRUE(StepWithDownloadsUntil([&] { return anim->state() == eDead::idle; }, 120));
    // Reaching idle does not remove the effect; the caller still has to deactivate it.
    Effects().Deactivate(id);
    StepWithDownloads(2);
    EXPECT_FALSE(Effects().GetAnimEffect(id));
    EXPECT_TRUE(Line("Forward").Text().empty());
    EXPECT_TRUE(Line("Middle").Text().empty());
    EXPECT_NE(Line("Middle").Object()->LocalPosition(), Vector3(-205, -28, -1));
    EXPECT_EQ(Line("Middle").Object()->LocalScale(), middleSize);
}

TEST_F(BattleRetreatAndCutInTest, ARetreatWithoutItsPictureIsAnnouncedAllTheSame) {
    // A card that the tables do not know, and a picture that never comes: both reach the banner and the end.
    Ref<BattleDeadAnimeController> unknown;
    // With no card there is nothing to download, so the banner has to come within 60 frames
    // instead of 200.
    const int first = Effects().ActivateDeadAnimeEffect(unknown, unit.get(), 42, false);
    ASSERT_TRUE(StepWithDownloadsUntil([&] { return unknown->state() == eDead::DispScroll; }, 60));
    EXPECT_EQ(Line("Middle").Text(), "撤退");
    ASSERT_TRUE(StepWithDownloadsUntil([&] { return unknown->state() == eDead::idle; }, 120));
    Effects().Deactivate(first);
    StepWithDownloads(2);

    // From here the server gives no picture, and only the effect's own time limit can take it out
    // of Loading.
    server.SetDown(true);
    Ref<BattleDeadAnimeController> stalled;
    const int second = Effects().ActivateDeadAnimeEffect(stalled, unit.get(), kCommander, false);
    StepWithDownloads(60);
    EXPECT_EQ(stalled->state(), eDead::Loading) << "the picture is waited for a while";
    // The limit is in seconds and a second has 30 frames; the extra 30 give one second of margin.
    // Using the constant keeps the test right when the limit is changed.
    const int waitFrames = static_cast<int>(BattleDeadAnimeController::kPictureWaitMax * 30) + 30;
    ASSERT_TRUE(StepWithDownloadsUntil([&] { return stalled->state() == eDead::DispScroll; }, waitFrames));
    // The picture's object is switched off, so the announcement runs without an empty frame in its
    // place.
    EXPECT_FALSE(stalled->Object()->FindRecursive("Busho")->IsActive());
    // Stopped in the middle of the announcement, before idle: the effect must be removable from
    // that state too.
    Effects().Deactivate(second);
    StepWithDownloads(2);
    EXPECT_FALSE(Effects().GetAnimEffect(second));
}

TEST_F(BattleRetreatAndCutInTest, TheBannerNamesTheSideAndTheEnemyGeneralOfABossBattle) {
    // ForwardText builds the line from the unit and the settings of its battle alone, so the cases
    // need no effect and no frames. Each step below changes one condition and keeps those before
    // it.
    EXPECT_EQ(BattleDeadAnimeController::ForwardText(*unit), "[ff4c4c]東軍 [000000]本多忠勝さん が");
    unit->corps = eCorps::West;
    EXPECT_EQ(BattleDeadAnimeController::ForwardText(*unit), "[4c80ff]西軍 [000000]本多忠勝さん が");
    battle.settings.vsCPU = true;
    EXPECT_EQ(BattleDeadAnimeController::ForwardText(*unit), "[4c80ff]西軍 [000000]本多忠勝 が")
        << "the computer's commanders are not addressed";
    // In a boss battle the boss is called the enemy general instead of by its side, in the same
    // blue. The corps no longer matters then: West and Enemy give the same line.
    battle.settings.regulation->rule = GameServer::eBattleRule::BossBattle;
    unit->isBoss = true;
    EXPECT_EQ(BattleDeadAnimeController::ForwardText(*unit), "[4c80ff]敵将 [000000]本多忠勝 が");
    unit->corps = eCorps::Enemy;
    EXPECT_EQ(BattleDeadAnimeController::ForwardText(*unit), "[4c80ff]敵将 [000000]本多忠勝 が");
}

TEST_F(BattleRetreatAndCutInTest, APlainCutInLoadsNothingAndItsPlateComesAtTenAndGoesAtSixty) {
    BattleSkillEffectController& cutIn = *BattleSkillEffectController::Instance;
    const Ref<SceneObject> root = cutIn.Object();
    cutIn.Play(false);
    // A plain cut-in asks for no pictures, so it holds no ticket and can run on the first frame.
    EXPECT_EQ(cutIn.emblemTicket(), kNoTicket);
    StepWithDownloads(1);
    EXPECT_EQ(cutIn.state(), BattleSkillEffectController::eState::Run);
    StepWithDownloads(9);
    // The first frame only changes the state to Run, so the count is one behind the frames
    // stepped: 10 frames give 9. The next makes it 10, when the plate appears, and 50 more make it
    // 60, where the counting stops.
    EXPECT_EQ(cutIn.count(), 9);
    EXPECT_FALSE(root->Find("LargeImage")->IsActive());
    StepWithDownloads(1);
    EXPECT_TRUE(root->Find("LargeImage")->IsActive());
    EXPECT_FALSE(root->Find("Emblem")->IsActive());
    StepWithDownloads(50);
    EXPECT_FALSE(cutIn.updating());
    EXPECT_EQ(cutIn.count(), 60);
    StepWithDownloads(20);
    EXPECT_EQ(cutIn.count(), 60);
}

TEST_F(BattleRetreatAndCutInTest, AFullCutInShowsItsCrestAndAnAbortWhileLoadingLeavesNothingToWaitFor) {
    BattleSkillEffectController& cutIn = *BattleSkillEffectController::Instance;
    const Ref<SceneObject> root = cutIn.Object();
    cutIn.Play(true);
    EXPECT_NE(cutIn.emblemTicket(), kNoTicket);
    EXPECT_NE(cutIn.lightTicket(), kNoTicket);
    EXPECT_TRUE(cutIn.loading());
    EXPECT_EQ(cutIn.state(), BattleSkillEffectController::eState::Init);
    // Cut short in the wait: the pictures are freed, the band goes and a plain cut-in later runs at once.
    cutIn.Settle();
    EXPECT_EQ(cutIn.emblemTicket(), kNoTicket);
    EXPECT_FALSE(cutIn.loading());
    EXPECT_FALSE(root->Find("BG")->IsActive());
    // Settling again with nothing left to free must change nothing, since an abort can come after
    // the cut-in was already put back.
    cutIn.Settle();
    cutIn.Play(false);
    // 11 frames bring the count to 10, the frame of the plate. Had the aborted loading left
    // anything to wait for, the plate would not be there yet.
    StepWithDownloads(11);
    EXPECT_EQ(cutIn.state(), BattleSkillEffectController::eState::Run);
    EXPECT_TRUE(root->Find("LargeImage")->IsActive());
    cutIn.Settle();
    EXPECT_FALSE(root->Find("LargeImage")->IsActive());
    EXPECT_FALSE(root->Find("BG")->IsActive()) << "an abort before frame 60 takes the band away";

    cutIn.Play(true);
    ASSERT_TRUE(StepWithDownloadsUntil([&] { return cutIn.state() == BattleSkillEffectController::eState::Run; }, 120));
    StepWithDownloads(5);
    EXPECT_TRUE(root->Find("Emblem")->IsActive());
    const Ref<Sprite> crest = root->FindRecursive("EmblemSprite")->GetComponent<Sprite>();
    EXPECT_EQ(crest->SpriteName(), "battle_skill_010000");
    EXPECT_TRUE(crest->GetAtlasSprite());
    // Kept aside because Settle resets the cut-in's own ticket. The old number is needed at the
    // end to show that the loader no longer holds the picture.
    const AssetTicket emblem = cutIn.emblemTicket();
    // A second full cut-in before any settling uses the same pictures and runs at once.
    cutIn.Play(true);
    // The same ticket means that no second request was made, so one Settle is enough to free what
    // two calls of Play used.
    EXPECT_EQ(cutIn.emblemTicket(), emblem);
    StepWithDownloads(1);
    EXPECT_EQ(cutIn.state(), BattleSkillEffectController::eState::Run);
    cutIn.Settle();
    EXPECT_FALSE(crest->GetAtlas());
    EXPECT_FALSE(DynamicAssetMaker::Instance->Sync(emblem));
}

TEST_F(BattleRetreatAndCutInTest, TheUsersPortraitJoinsThePlateWhenItComesAndTheCutInNeverWaitsForIt) {
    BattleSkillEffectController& cutIn = *BattleSkillEffectController::Instance;
    const Ref<Sprite> portrait = cutIn.Object()->FindRecursive("LargeIcon")->GetComponent<Sprite>();
    const auto card = CardParam::Get(kCommander);
    // The portrait is found in two steps, from the card to its texture id and from there to the
    // bundle's record. Both are asserted, because the record is dereferenced below.
    ASSERT_TRUE(card);
    const auto record = ABVersionParam::Get(card->m_CardTextureID);
    ASSERT_TRUE(record);
    cutIn.Play(false);
    // The portrait is a request of its own, apart from the crest, so even a plain cut-in can have
    // one. The record is passed as a bare pointer, and the test holds on to it until the end.
    cutIn.SetLargeImage(record.get(), false);
    ASSERT_TRUE(StepWithDownloadsUntil([&] { return cutIn.HasLargeImage(); }, 120));
    EXPECT_EQ(portrait->SpriteName(), record->m_FileName + "0000");
    EXPECT_TRUE(portrait->GetAtlasSprite());
    EXPECT_EQ(portrait->Object()->LocalPosition().y, 64) << "above the plate when no skill is named";
    cutIn.Settle();
    EXPECT_FALSE(portrait->GetAtlas());
    EXPECT_FALSE(portrait->Object()->IsActive());

    // No record, or a picture that never comes: the cut-in runs its frames without it.
    const ABVersionRow missing{.m_FolderName = record->m_FolderName, .m_FileName = "LargeGeneral_missing"};
    // The cast is needed because both entries of the braced list must have the same type for it to
    // be deduced.
    for (const ABVersionRow* given : {static_cast<const ABVersionRow*>(nullptr), &missing}) {
        cutIn.Play(true);
        cutIn.SetLargeImage(given, true);
        // The limit is long because Play(true) loads its crest before the count starts. Only the
        // portrait must not hold the cut-in up.
        ASSERT_TRUE(StepWithDownloadsUntil([&] { return cutIn.count() == 60; }, 300));
        EXPECT_FALSE(cutIn.HasLargeImage());
        // Puts the cut-in back, so that the second round starts its count and its pictures afresh.
        cutIn.Settle();
    }
}

// Counts a pixel when at least one channel differs by more than 24, so 24 is still taken as equal
// and 25 is not. Both pictures must have the same size.
int ChangedPixels(const Image& shot, const Image& empty) {
    constexpr int kLit = 24;
    int changed = 0;
    for (size_t i = 0; i < shot.pixels.size(); ++i) {
        const Pixel a = shot.pixels[i], b = empty.pixels[i];
        if (std::abs(a.r - b.r) > kLit || std::abs(a.g - b.g) > kLit || std::abs(a.b - b.b) > kLit) ++changed;
    }
    return changed;
}

TEST_F(BattleRetreatAndCutInTest, BothDrawOverTheFieldAndLeaveItAsItWas) {
    constexpr int kFewestChanged = 5000;
    // Taken before either effect starts, as the measure both for what they draw and for what they
    // leave behind.
    const Image empty = Graphics::Capture();
    Image sheet(2 * empty.width, empty.height);
    BattleSkillEffectController& cutIn = *BattleSkillEffectController::Instance;
    cutIn.Play(true);
    StepWithDownloads(24);
    const Image crest = Graphics::Capture();
    EXPECT_GE(ChangedPixels(crest, empty), kFewestChanged);
    sheet.Paste(crest, 0, 0);
    // Together with the 24 frames before, this carries the cut-in past its last frame; Settle then
    // clears what still stands.
    StepWithDownloads(60);
    cutIn.Settle();
    StepWithDownloads(2);
    EXPECT_EQ(ChangedPixels(Graphics::Capture(), empty), 0);

    Ref<BattleDeadAnimeController> anim;
    const int id = Effects().ActivateDeadAnimeEffect(anim, unit.get(), kCommander, false);
    ASSERT_TRUE(StepWithDownloadsUntil([&] { return anim->state() == eDead::DispScroll; }, 200));
    StepWithDownloads(25);
    const Image retreat = Graphics::Capture();
    EXPECT_GE(ChangedPixels(retreat, empty), kFewestChanged);
    sheet.Paste(retreat, empty.width, 0);
    ASSERT_TRUE(StepWithDownloadsUntil([&] { return anim->state() == eDead::idle; }, 120));
    Effects().Deactivate(id);
    // The banner may still be scrolling after the retreat is gone. The result of this wait is not
    // checked, because the comparison of pixels that follows fails if the banner is still there.
    StepWithDownloadsUntil([] { return !TheBanner().IsPlay(); }, 60);
    StepWithDownloads(2);
    EXPECT_EQ(ChangedPixels(Graphics::Capture(), empty), 0);
    // Reached only when no ASSERT has failed. The sheet holds the crest on the left and the
    // retreat on the right.
    Files::Write("build/battle-retreat-cutin-sheet.png", sheet.ToPng());
}

}  // namespace
}  // namespace tw

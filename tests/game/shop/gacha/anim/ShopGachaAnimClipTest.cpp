/*
 * Plays a ShopGachaAnim on parts built from scene text and checks what each moment of the clip
 * shows. Play(t) puts the clip at t seconds, Frames moves it on at 30 frames a second, and the
 * parts' active flags, sprite names and the count of playing cues are read back. The looks are
 * chosen apart from the time, by kind and rarity. World::Find has to return inactive objects as
 * well, since a part outside its window and the whole clip after End are switched off.
 */
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/master/CardParam.h"
#include "game/shop/gacha/ShopGachaAnim.h"
#include "game/ui/DirectionSEManager.h"
#include "support/GachaClipXml.h"
#include "widgets/Driving.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

/// A clip without keyframes: its parts are bare objects, so what shows follows from the clip's time alone.
struct ShopGachaAnimClipTest : testing::Test, Driving {
    ShopGachaAnimClipTest() {
        const std::string scene =
            R"(<Object name="Root" script="SoundManager">)" + testing_clip::ClipXml() + "</Object>";
        Scenes::LoadText("Clip", scene);
        Frames(1);
    }
    static ShopGachaAnim& Clip() { return *World::Find("Clip")->GetComponent<ShopGachaAnim>(); }
    static bool Shown(const std::string& name) { return World::Find(name)->IsActive(); }
    static DirectionSEManager& Cues() { return *World::Find("Clip")->GetComponent<DirectionSEManager>(); }
};

TEST_F(ShopGachaAnimClipTest, EachPartShowsInItsWindowOfTheClip) {
    // One moment of the clip and whether one part shows there. A window's end does not belong to
    // it: at exactly BUSI00_HIDE_SEC Busi00 is already gone. CenterLine is given in frames because
    // it changes from one frame to the next, on at 49 and off at 50.
    struct Case {
        float t;
        const char* part;
        bool shown;
    } const cases[] = {
        {1.0f, "Busi00", true},
        {ShopGachaAnim::BUSI00_HIDE_SEC, "Busi00", false},
        {1.0f, "CenterLine", false},
        {ClipFrameSec(49), "CenterLine", true},
        {ClipFrameSec(50), "CenterLine", false},  // it blinks frame by frame
        {ClipFrameSec(61), "CenterLine", false},
        {ClipFrameSec(257), "CenterLine", true},
        {3.4f, "WhitePlane", true},
        {3.6f, "WhitePlane", false},
        {7.8f, "WhitePlane", true},
        {8.5f, "WhitePlane", false},
        {3.4f, "CutLight0", true},
        {3.5f, "CutLight0", false},
        {6.0f, "Core0", false},
        {6.1f, "Core5", true},
        {7.4f, "Core0", false},
        {6.8f, "Circle3", true},
        {7.1f, "Circle3", false},
        {6.3f, "Energy0", false},
        {6.4f, "Energy2", true},
        {9.2f, "Energy2", false},
        {2.1f, "Trace2", true},
        {2.1f, "Trace0", false},
        {2.6f, "Trace0", true},
        {2.6f, "Trace2", false},
        {7.5f, "BallUp", false},
        {7.6f, "BallUp", true},
        {7.0f, "BallCenter", true},
        {ShopGachaAnim::CENTERBALL_FADE_ENDSEC, "BallCenter", false},
        {8.0f, "CharaImage", false},
        {8.1f, "CharaImage", true},
        {8.6f, "CharaEffect", true},
        {9.2f, "CharaEffect", false},
    };
    for (const Case& c : cases) {
        // Play jumps straight to the time, so the rows need not run forward: 8.5 is followed by
        // 3.4 with no reset between them.
        Clip().Play(c.t);
        EXPECT_EQ(Shown(c.part), c.shown) << c.part << " at " << c.t;
    }
    EXPECT_FLOAT_EQ(ShopGachaAnim::WhitePlaneAlpha(ShopGachaAnim::SCREENFILTER_FADEIN_ENDSEC2), 1);
    EXPECT_FLOAT_EQ(ShopGachaAnim::CircleAlpha(6.8f), 1);
    // 6.0667 is two frames past 6.0, rounded, hence the tolerance. The core is about half opaque
    // there, between hidden at 6.0 and shown at 6.1.
    EXPECT_NEAR(ShopGachaAnim::CoreAlpha(6.0667f), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(ShopGachaAnim::ScreenFilterAlpha(0.5f), 0.55f);
    EXPECT_FLOAT_EQ(ShopGachaAnim::ScreenFilterAlpha(1.5f), 0.55f) << "it falls back in the second second";
}

TEST_F(ShopGachaAnimClipTest, APauseHoldsEverythingButTheScreenFilter) {
    Clip().Play(2.1f);
    Clip().Pause(true);
    const Ref<Panel> filter = World::Find("ScreenFilter")->GetComponent<Panel>();
    ASSERT_TRUE(filter);
    const float before = filter->Alpha();
    // Ten frames would carry a running clip a third of a second on, to about 2.43. The time and
    // the parts stay at 2.1 while the filter's alpha moves, so its pulse does not hang on
    // GetAnimTime.
    Frames(10);
    EXPECT_FLOAT_EQ(Clip().GetAnimTime(), 2.1f);
    EXPECT_TRUE(Shown("Trace2"));
    EXPECT_TRUE(Shown("CutLight1"));
    EXPECT_NE(filter->Alpha(), before) << "the filter goes on pulsing";
    EXPECT_GE(filter->Alpha(), 0.4f);
    Clip().Pause(false);
    Frames(3);
    EXPECT_GT(Clip().GetAnimTime(), 2.1f);
}

TEST_F(ShopGachaAnimClipTest, TheFullPlayCuesItsBeatsAndOneGetSound) {
    for (const int rarity : {CardParam::eRarity_N, CardParam::eRarity_SR}) {
        Clip().SetRarity(rarity);
        Clip().Play(0);
        // About 186 frames, long enough for all five sounds to have been cued.
        Frames(static_cast<int>(6.2f * 30));
        EXPECT_EQ(Cues().PlayingCount(), 5) << "door, cut, crack, break and one get sound for " << rarity;
        Clip().End();
        EXPECT_FALSE(Clip().IsPlaying());
        EXPECT_FALSE(World::Find("Clip")->IsActive());
    }
    // A later card starts at the reveal with no sound of its own, and ends itself once past its end.
    Clip().Play(ShopGachaAnim::REVEAL_SEC);
    // Nothing carries over from the full plays: their five cues are gone from the count below.
    // Nine frames, 0.3 seconds, are enough to bring the card's picture up.
    EXPECT_FALSE(Shown("CharaImage"));
    Frames(9);
    EXPECT_TRUE(Shown("CharaImage"));
    EXPECT_EQ(Cues().PlayingCount(), 0);
    // Covers the whole way from REVEAL_SEC to END_AFTER_SEC past the clip's length. The nine
    // frames already run come on top and make up for the fraction that the cast cuts off.
    Frames(static_cast<int>((Clip().GetAnimLength() + ShopGachaAnim::END_AFTER_SEC - ShopGachaAnim::REVEAL_SEC) * 30));
    EXPECT_FALSE(Clip().IsPlaying());
}

TEST_F(ShopGachaAnimClipTest, TheShortPlayHidesTheRoomAndTheOrnaments) {
    Clip().SetRarity(CardParam::eRarity_SR);
    // SetRarity puts the ornaments on by itself, before any play. SR has both, so their absence
    // further down is the work of PlayShort.
    EXPECT_TRUE(Shown("ItemA"));
    EXPECT_TRUE(Shown("ItemB"));
    Clip().PlayShort(ShopGachaAnim::REVEAL_SEC);
    for (const char* part : {"BG00", "BG00a", "BG01", "ItemA", "ItemB"}) EXPECT_FALSE(Shown(part)) << part;
    Clip().SetRarity(CardParam::eRarity_HR);
    // A full play after a short one has the room back, and the ornaments follow the rarity again:
    // HR has ItemB only, so ItemA stays hidden.
    Clip().Play(ShopGachaAnim::REVEAL_SEC);
    EXPECT_TRUE(Shown("BG00"));
    EXPECT_FALSE(Shown("ItemA"));
    EXPECT_TRUE(Shown("ItemB"));
}

TEST_F(ShopGachaAnimClipTest, KindAndRarityChooseTheDoorAndTheArmour) {
    const auto sprite = [](const char* name) { return World::Find(name)->GetComponent<Sprite>()->SpriteName(); };
    Clip().SetKind(ShopGachaAnim::eKind::eFree);
    EXPECT_EQ(sprite("Door"), "door_free");
    EXPECT_EQ(sprite("m__fusuma_cahnge__L"), "door_free");
    EXPECT_EQ(sprite("Wall"), "wall");
    Clip().SetKind(ShopGachaAnim::eKind::eRare);
    EXPECT_EQ(sprite("Door"), "door_rare");
    // HR shares armour_r with R, while XR and the value -1 both give armour_n, the armour of HN.
    // The order of the rarities therefore says nothing about the armour.
    const std::pair<int, const char*> armours[] = {
        {CardParam::eRarity_HN, "armour_n"},    {CardParam::eRarity_R, "armour_r"},
        {CardParam::eRarity_HR, "armour_r"},    {CardParam::eRarity_SR, "armour_sr"},
        {CardParam::eRarity_SSR, "armour_ssr"}, {CardParam::eRarity_UR, "armour_ur"},
        {CardParam::eRarity_XR, "armour_n"},    {-1, "armour_n"},
    };
    for (const auto& [rarity, name] : armours) {
        Clip().SetArmorRarity(rarity);
        EXPECT_EQ(sprite("Armor"), name) << rarity;
    }
}

}  // namespace
}  // namespace tw

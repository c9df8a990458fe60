/*
 * Checks the opening of a treasure box: which thing a present of each kind is shown as, that the
 * loader of a box's texture finishes even without a bundle, and how long the animation of the
 * received thing runs. Each test loads the master data first, because the rows that these classes
 * look up come from it. The animation test builds a small scene, requests the atlas, calls Play
 * and steps frames until the animation is idle.
 */
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/present/TreasureGetAnimation.h"
#include "game/present/TreasureTopListController.h"
#include "support/MasterData.h"
#include "widgets/Driving.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using Kind = GameServer::ePresentKind;
using Type = TreasureInfo::TreasureType;

TEST(TreasureOpening, EachKindOfBoxShowsItsThingAndSomeShowNothing) {
    LoadMasterData();
    struct Case {
        Kind kind;
        // Empty where MakeInfo must return no info at all, as for coins or food.
        std::optional<Type> shown;
    };
    const Case cases[] = {{Kind::RYO, Type::Hougyoku},       {Kind::UNLIMITED_RYO, Type::Hougyoku},
                          {Kind::BATTLE_POINT, Type::Ougon}, {Kind::ITEM, Type::Item},
                          {Kind::GEAR, Type::Kahou},         {Kind::COMMANDER, Type::Busyou},
                          {Kind::ZENI, std::nullopt},        {Kind::FOOD, std::nullopt},
                          {Kind::EXP, std::nullopt},         {Kind::FRIEND_POINT, std::nullopt}};
    for (const Case& each : cases) {
        const auto info = TreasureTopListController::MakeInfo({.kind = each.kind,
                                                               .itemId = 1001001,
                                                               .amount = 7,
                                                               .level = 1,
                                                               .treasureBoxType = GameServer::eTreasureBoxType::GOLD});
        // This must stop the test on a mismatch, because info and shown are both dereferenced
        // below on the strength of it.
        ASSERT_EQ(info.has_value(), each.shown.has_value()) << static_cast<int>(each.kind);
        if (!info) continue;
        EXPECT_EQ(info->type, *each.shown);
        // A GOLD box gives 3 whatever kind of thing lies in it.
        EXPECT_EQ(info->treasureRarity, 3);
    }
    // A known gear brings the bundle row of its picture; gems count what came.
    EXPECT_NE(TreasureTopListController::MakeInfo({.kind = Kind::GEAR, .itemId = 1001001, .level = 1})->abVersionID,
              -1);
    EXPECT_EQ(TreasureTopListController::MakeInfo({.kind = Kind::RYO, .amount = 30})->count, 30);
}

// A kind whose bundle the table lacks counts as loaded, so that a take does not wait for it for ever.
TEST(TreasureOpening, AKindWithoutItsBundleCountsAsLoaded) {
    LoadMasterData();
    TreasureBoxModelTextureAssetBandleLoader loader(99);
    loader.Update();
    EXPECT_TRUE(loader.IsComplete());
    // Being complete does not promise a texture: whoever asks for it must be ready for null.
    EXPECT_EQ(loader.GetTexture(), nullptr);
}

struct TreasureGet : testing::Test, Driving {
    TreasureGet() {
        LoadMasterData();
        // The bind attributes tie the sprites to the script's fields by name, so they have to
        // follow a renaming of those fields.
        Scenes::LoadText("Get", R"(
            <UIRoot name="Root" layer="17">
              <Object name="Get" script="TreasureGetAnimation">
                <Sprite name="Glow" bind="m_SpriteBGEffect" sprite="glow" size="64 64"/>
                <Sprite name="Icon" bind="m_SpriteIcon" atlas="none" size="64 64"/>
                <Sprite name="Frame" bind="m_SpriteIconFrame" sprite="white" size="64 64"/>
              </Object>
            </UIRoot>)");
        get = World::Find("Get")->GetComponent<TreasureGetAnimation>();
        Frames(1);
    }
    ~TreasureGet() override { World::Clear(); }

    /// Seconds from Play to Idle at 30 frames a second.
    float Play(bool shortcut) {
        get->AtlasLoadRequest({.type = Type::Ougon, .count = 1});
        get->Play(shortcut);
        int frames = 0;
        // 300 frames are ten seconds, far beyond either play, so an animation that never ends
        // fails the time check instead of hanging the run.
        while (get->IsPlaying() && frames < 300) {
            Frames(1);
            ++frames;
        }
        return static_cast<float>(frames) / 30;
    }

    // Set in the constructor and used until the destructor clears the World that holds the object.
    Ref<TreasureGetAnimation> get;
};

TEST_F(TreasureGet, AFullPlayTakesTheThreePhasesAndAShortOneHalfOfThem) {
    // The phases sum to 1.8 seconds, which is 54 frames; the tolerance of 0.1 allows three frames
    // either way.
    EXPECT_NEAR(Play(false), 0.2f + 0.1f + 1.5f, 0.1f);
    // Half of each phase makes 0.9 seconds, or 27 frames. The same object plays again after its
    // first run, so Play has to start over from the first phase.
    EXPECT_NEAR(Play(true), 0.1f + 0.05f + 0.75f, 0.1f);
    EXPECT_EQ(get->Object()->Find("Icon")->GetComponent<Sprite>()->Alpha(), 0);  // faded away at its end
    EXPECT_EQ(TreasureGetAnimation::FrameSpriteOfRank(2), "SmallGear_flame_A");
    EXPECT_EQ(TreasureGetAnimation::FrameSpriteOfRank(4), "");
}

}  // namespace
}  // namespace tw

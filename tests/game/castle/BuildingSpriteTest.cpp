/*
 * Checks the parts that put a building's picture on the screen: atlas folders and size groups, the
 * frame a sprite is fitted into, animations driven by one global frame counter, stored colliders
 * that are handed out as copies, and the background's day state and clip width. Most tests call
 * static functions with plain numbers. Those that need scene objects clear the world afterwards.
 */
#include <gmock/gmock.h>

#include "engine/World.h"
#include "engine/input/BoxCollider.h"
#include "game/castle/BuildingAnimation.h"
#include "game/castle/BuildingColliderManager.h"
#include "game/castle/BuildingObject.h"
#include "game/castle/CastleBGManager.h"
#include "game/core/AnimationFrameCounter.h"
#include "game/data/town/BuildingUtil.h"
#include "game/ui/BuildingAtlasLoader.h"
#include "widgets/Atlas.h"

namespace tw {
namespace {

TEST(BuildingAtlases, LowQualityFoldersAndSizeGroups) {
    // Low quality appears twice in the path: once after the first folder and once at the end.
    EXPECT_EQ(BuildingAtlasLoader::LowQualityFolder("Building/Day/"), "Building/QualityLow/Day/QualityLow/");
    BuildingRow row;
    // The group is the side of a square footprint: 4 cells are 2 × 2 and give 2, 16 give 4. Cell
    // counts of 2 and 0 fall back to group 1.
    for (const auto& [cells, group] : {std::pair{1, 1}, {4, 2}, {9, 3}, {16, 4}, {2, 1}, {0, 1}}) {
        row.m_GridNum = cells;
        EXPECT_EQ(BuildingAtlasLoader::GetSpriteSize(row), group) << cells;
    }
    row.m_GridNum = 4;
    EXPECT_EQ(BuildingAtlasLoader::GetInstance().GetAtlas(row, BuildingAtlasLoader::Usage::eCastle), nullptr)
        << "nothing before a load";
}

TEST(BuildingAtlases, ASpriteIsPlacedInItsGroupsFrame) {
    AtlasSprite sprite{"bd", {0, 0, 128, 96}, {0, 0, 128, 96}};
    // Group 2 has a frame of 128, so a 128 × 96 sprite fills the whole width and 96 / 128 = 0.75
    // of the height.
    EXPECT_EQ(BuildingUtil::CalcClippedGeometry(2, &sprite), glm::vec4(0, 0, 1, 0.75f));
    sprite.paddingLeft = 0.25f;
    sprite.paddingBottom = 0.5f;
    const glm::vec4 padded = BuildingUtil::CalcClippedGeometry(2, &sprite);
    // The margins are fractions of the trimmed size. The left one is 128 × 0.25 = 32, halved and
    // divided by the frame: 0.125. The bottom one is not halved: 48 / 128 = 0.375.
    EXPECT_FLOAT_EQ(padded.x, 128 * 0.25f / 2 / 128);
    EXPECT_FLOAT_EQ(padded.y, 96 * 0.5f / 128);
    // The size is the whole picture's, its trimmed margins included: the sprite draws the ink inside it.
    EXPECT_FLOAT_EQ(padded.z, 128 * 1.25f / 128);
    EXPECT_FLOAT_EQ(padded.w, 96 * 1.5f / 128);
    // Without a sprite the whole frame is used, and a group of 7 still yields a usable frame size,
    // 64.
    EXPECT_EQ(BuildingUtil::CalcClippedGeometry(3, nullptr), glm::vec4(1));
    EXPECT_EQ(BuildingUtil::SpriteFrameSize(7), 64);
}

class BuildingAnimations : public testing::Test {
protected:
    ~BuildingAnimations() override { World::Clear(); }

    // Runs the global counter forward until it leaves the wanted remainder. The counter is shared
    // and its starting value unknown, so only the remainder can be set; it must be below total or
    // the loop would never end.
    static void CountTo(uint32_t moduloTotal, uint32_t total) {
        while (AnimationFrameCounter::GetFrameCount() % total != moduloTotal) AnimationFrameCounter::UpdateCounter();
    }
};

TEST_F(BuildingAnimations, AllBuildingsOfAnAnimationShowTheFrameOfTheGlobalCounter) {
    auto animation = SceneObject::Create("Sprite")->AddComponent<BuildingAnimation>();
    // The three sprites last 10, 10 and 4 frames, so one round takes 24.
    animation->Setup(nullptr, 1, {"a", "b", "c"}, {10, 10, 4}, false);
    ASSERT_TRUE(animation->IsPlayable());
    EXPECT_FALSE(animation->IsEnabled()) << "set up, not yet begun";
    EXPECT_EQ(animation->GetTotalAnimFrame(), 24);
    // 100 % 24 = 4, which is frame 4 of the first sprite. Further down, 117 % 24 = 21 lies past
    // the first 20 frames and so is frame 1 of the third.
    CountTo(100 % 24, 24);
    animation->CorrectFrame();
    EXPECT_EQ(animation->GetAnimIndex(), 0);
    EXPECT_FLOAT_EQ(animation->GetFrameCount(), 4);
    CountTo(117 % 24, 24);
    animation->CorrectFrame();
    EXPECT_EQ(animation->GetAnimIndex(), 2);
    EXPECT_FLOAT_EQ(animation->GetFrameCount(), 1);
}

TEST_F(BuildingAnimations, OneSpriteOrNoFramesIsNoAnimation) {
    auto animation = SceneObject::Create("Sprite")->AddComponent<BuildingAnimation>();
    animation->Setup(nullptr, 1, {"a"}, {10}, false);
    EXPECT_FALSE(animation->IsPlayable());
    // Begin must leave the component off, since a single sprite gives it nothing to change to.
    animation->Begin();
    EXPECT_FALSE(animation->IsEnabled());
}

TEST(BuildingColliders, AreStoredByNameSwitchedOffAndCopiedFromTheDefault) {
    const Ref<SceneObject> store = SceneObject::Create("Colliders");
    const Ref<BuildingColliderManager> manager = store->AddComponent<BuildingColliderManager>();
    for (const char* name : {"default", "wide"}) SceneObject::Create(name, store)->AddComponent<BoxCollider>();
    EXPECT_FALSE(manager->Get()) << "nothing before the set-up";
    // Called twice on purpose: the second call must not store the same two colliders again.
    manager->Setup();
    manager->Setup();
    EXPECT_EQ(manager->GetColliderCount(), 2);
    EXPECT_FALSE(store->Find("wide")->IsActive());
    const Ref<SceneObject> copy = manager->Get();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->GetComponent<BoxCollider>());
    World::Clear();
}

TEST(TownBackground, TheDayStateOfTheVisitIsShared) {
    CastleBGManager::SetDayState(LocalClock::eDayState::eNight);
    EXPECT_EQ(CastleBGManager::DayState(), LocalClock::eDayState::eNight);
    // The day state is static and would carry over into other tests, so it is put back to day.
    CastleBGManager::SetDayState(LocalClock::eDayState::eDay);
    EXPECT_EQ(BGPanelClipingSizeAdjuster::ClipWidth({1136, 640}), 1136);
    // The width is scaled to a height of 640: 1024 × 640 / 768 = 853.33. For 2436 × 1125 this
    // would give about 1386, which is cut to 1138.
    EXPECT_NEAR(BGPanelClipingSizeAdjuster::ClipWidth({1024, 768}), 853.33f, 0.01f);
    EXPECT_EQ(BGPanelClipingSizeAdjuster::ClipWidth({2436, 1125}), 1138);
}

}  // namespace
}  // namespace tw

// Clip effects, sprite-frame players and the shaker.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/anim/Animation.h"
#include "game/core/AnimationFrameCounter.h"
#include "game/effects/runtime/AnimEffectManager.h"
#include "game/effects/runtime/FlashAnimation.h"
#include "game/effects/runtime/FlipbookAnimation.h"
#include "game/effects/runtime/Shaker.h"
#include "widgets/Sprite.h"

namespace tw {

/// Plays its clip "Burst" when it starts.
class BurstEffect : public AnimEffectBase {
    COMPONENT(BurstEffect, AnimEffectBase);

public:
    // The name has to match the clip that the template's Animation text declares.
    void Activate() override { Play("Burst"); }
};

DEFINE_COMPONENT(BurstEffect) {}

/// A factory of bursts, as the battle's and the town's managers are.
class BurstEffectManager : public AnimEffectManager {
    COMPONENT(BurstEffectManager, AnimEffectManager);

public:
    // Returns the number that Add gives the new effect. GetAnimEffect, IsPlaying and Deactivate
    // take that number.
    int Create(const Template& source) { return Add(Spawn<BurstEffect>(source)); }
};

DEFINE_COMPONENT(BurstEffectManager) {}

namespace {

class AnimationEffectsTest : public testing::Test {
protected:
    // Objects live in the shared World, so they are cleared here or the next test would step them
    // too.
    void TearDown() override { World::Clear(); }

    static void Run(int frames) {
        for (; frames > 0; --frames) World::Step();
    }
};

// Builds a template whose clip scales from 0.5 to 1 in 0.2 seconds. The wrap word, "Once" or
// "Loop", is spliced into the clip's text and decides whether the effect ever ends by itself.
std::shared_ptr<Template> Burst(const std::string& wrap) {
    return Template::FromBytes("Burst", R"(<BurstEffect name="Burst" at="0 1 0" keepTransform="false">
        <Animation text="clip Burst 0.2 )" + wrap +
                                            R"(; . scale 0: 0.5 | 0.2: 1"/></BurstEffect>)");
}

TEST_F(AnimationEffectsTest, AClipEffectPlaysOnceAndRemovesItself) {
    const auto manager = SceneObject::Create("Effects")->AddComponent<BurstEffectManager>();
    // The manager stands away from the origin so that the template's offset shows: (5, 0, 0) plus
    // (0, 1, 0) is (5, 1, 0).
    manager->Object()->SetPosition({5, 0, 0});
    const int once = manager->Create(*Burst("Once"));
    const int looping = manager->Create(*Burst("Loop"));
    EXPECT_EQ(once, 1);
    EXPECT_EQ(looping, 2);
    // This reference is kept to tell a destroyed effect from one that the manager has merely
    // forgotten.
    const Ref<AnimEffectBase> effect = manager->GetAnimEffect(once);
    Run(1);
    // The start puts the template's offset from the manager back.
    EXPECT_EQ(effect->Object()->Position(), Vector3(5, 1, 0));
    EXPECT_TRUE(manager->IsPlaying(once));
    // Ten more frames outlast the 0.2 second clip; the looping effect, made from the same clip, is
    // still playing after them.
    Run(10);
    EXPECT_FALSE(manager->GetAnimEffect(once));
    EXPECT_FALSE(effect);
    EXPECT_TRUE(manager->IsPlaying(looping));

    // Deactivating stops the play at once, but the effect can still be found by its number until
    // the next frames remove it.
    manager->Deactivate(looping);
    EXPECT_FALSE(manager->IsPlaying(looping));
    EXPECT_TRUE(manager->GetAnimEffect(looping));
    Run(2);
    EXPECT_FALSE(manager->GetAnimEffect(looping));
    manager->DestroyAll();
    // Numbers are not used again: after 1 and 2 comes 3, even though DestroyAll has emptied the
    // manager.
    EXPECT_EQ(manager->Create(*Burst("Once")), 3);
    // Minus one stands for no colour change, while 0 already counts as one.
    EXPECT_FALSE(AnimEffectBase::IsChangeColor(-1));
    EXPECT_TRUE(AnimEffectBase::IsChangeColor(0));
}

TEST_F(AnimationEffectsTest, TheFrameCounterCountsUp) {
    // The counter is shared and may have moved before this test, so the check is on the
    // difference.
    const uint32_t before = AnimationFrameCounter::GetFrameCount();
    AnimationFrameCounter::UpdateCounter();
    EXPECT_EQ(AnimationFrameCounter::GetFrameCount(), before + 1);
}

class FlipbookTest : public AnimationEffectsTest {
protected:
    // One object holds three animations, told apart by mAnimName, and a manager that plays them on
    // its sprite. AnimInfo gives a pair of holds for each sprite name: the first is the number of
    // updates on the way forward, the second on the way back, which matters for PingPong.
    void SetUp() override {
        m_unit = Scenes::LoadText("Unit", R"(
            <Sprite name="Unit" atlas="Common" sprite="white" script="FlipbookAnimationManagerNotEditor">
              <Add component="FlipbookAnimationNotEditor" mAnimName="Loop" mAtlas="Common" mAnimType="Loop"
                   mSpriteName="white, rounded, disc" AnimInfo="2 2, 2 2, 2 2"/>
              <Add component="FlipbookAnimationNotEditor" mAnimName="PingPong" mAtlas="Common" mAnimType="PingPong"
                   mSpriteName="white, rounded" AnimInfo="1 3, 1 3"/>
              <Add component="FlipbookAnimationNotEditor" mAnimName="Once" mAtlas="Common" mAnimType="OneShot"
                   mSpriteName="white, rounded, disc, glow" AnimInfo="1 1, 1 1, 1 1, 1 1"/>
            </Sprite>)");
        m_manager = m_unit->GetComponent<FlipbookAnimationManagerNotEditor>();
    }

    // Steps first and reads the sprite afterwards, so what Play itself puts up is not in the list
    // unless it is still there after one step.
    std::vector<std::string> Shown(int updates) {
        std::vector<std::string> names;
        for (; updates > 0; --updates) {
            World::Step();
            names.push_back(m_unit->GetComponent<Sprite>()->SpriteName());
        }
        return names;
    }

    Ref<SceneObject> m_unit;
    Ref<FlipbookAnimationManagerNotEditor> m_manager;
};

TEST_F(FlipbookTest, FramesLoopPingPongAndPlayOnce) {
    using testing::ElementsAre;
    m_manager->Play("Loop", true, 1);
    // White holds for 2 updates, and the one that Play shows uses up the first. So white is read
    // once, rounded and disc twice each, and then the loop starts over.
    EXPECT_THAT(Shown(6), ElementsAre("white", "rounded", "rounded", "disc", "disc", "white"));

    m_manager->Play("PingPong", true, 1);
    // Back holds of 3 on the way down.
    EXPECT_THAT(Shown(8),
                ElementsAre("rounded", "rounded", "rounded", "white", "rounded", "rounded", "rounded", "white"));

    m_manager->Play("Once", true, 1);
    EXPECT_EQ(m_manager->CurrentAnimName(), "Once");
    // The last sprite stays on show after the run is over, but the current name is emptied and the
    // animation no longer counts as playing.
    EXPECT_THAT(Shown(5), ElementsAre("rounded", "disc", "glow", "glow", "glow"));
    EXPECT_EQ(m_manager->CurrentAnimName(), "");
    EXPECT_FALSE(m_manager->IsPlaying("Once"));
    // Asking after a name that no animation has is allowed and gives false.
    EXPECT_FALSE(m_manager->IsPlaying("Missing"));
}

TEST_F(FlipbookTest, TheFirstPlayRunsAtSpeedOneAndLaterPlaysKeepTheirSpeed) {
    m_manager->Play("Loop", true, 0.5f);
    // At half speed white would be read three times before rounded. Here rounded comes second, as
    // at speed 1.
    EXPECT_THAT(Shown(2), testing::ElementsAre("white", "rounded"));
    // Another animation in between makes the next Play of "Loop" begin again from its first
    // sprite.
    m_manager->Play("Once", true, 1);
    m_manager->Play("Loop", true, 0.5f);
    // Now the half speed counts: white's hold of 2 lasts 4 updates, of which Play uses one and
    // three are read.
    EXPECT_THAT(Shown(4), testing::ElementsAre("white", "white", "white", "rounded"));
    m_manager->Stop();
    EXPECT_FALSE(m_manager->IsPlaying("Loop"));
}

TEST_F(AnimationEffectsTest, AShakenObjectEndsExactlyWhereItStood) {
    const Ref<SceneObject> unit = SceneObject::Create("Unit");
    unit->SetLocalPosition({3, 4, 5});
    const auto shaker = Shaker::Activate(unit, false, Shaker::eDirection::Vertical, 0.3f, 2, 0.8f, 0.2f);
    ASSERT_TRUE(shaker);
    // The time left is the shake of 0.3 seconds plus the wait of 0.2 before it.
    EXPECT_FLOAT_EQ(shaker->GetLestShakeCnt(), 0.5f);
    // Five frames still fall within the wait, so the object has not moved; three more reach into
    // the shake.
    Run(5);
    EXPECT_EQ(unit->LocalPosition(), Vector3(3, 4, 5));
    Run(3);
    EXPECT_NE(unit->LocalPosition(), Vector3(3, 4, 5));
    // A second shake keeps the first one's place of rest.
    Shaker::Activate(unit, true, 0.2f, 1);
    Run(20);
    EXPECT_EQ(unit->LocalPosition(), Vector3(3, 4, 5));
    // A shaker removes itself when its time is up, so the object is left as it was before.
    EXPECT_FALSE(unit->GetComponent<Shaker>());

    unit->SetActive(false);
    // An inactive object gets no shaker, and the returned reference is empty.
    EXPECT_FALSE(Shaker::Activate(unit, true, Shaker::eDirection::Horizontal, 0.2f, 1, 1, 0));
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

TEST_F(AnimationEffectsTest, TheFlashCoversTheScreenCallsBackAndClears) {
    const Ref<SceneObject> flash = Template::Load("FlashAnimation")->Instantiate();
    const auto animation = flash->GetComponent<FlashAnimation>();
    bool covered = false;
    // The callback comes in the middle of the animation, when the screen is covered, and not at
    // its end. That is the moment at which a caller can change what lies behind.
    animation->Play([&] { covered = true; });
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_TRUE(flash->Find("FlashCircle")->IsActive());
    int frames = 0;
    // The limit of 30 frames turns a callback that never comes into a failed check instead of an
    // endless loop.
    for (; !covered && frames < 30; ++frames) World::Step();
    EXPECT_TRUE(covered);
    EXPECT_GE(frames, 7);
    EXPECT_TRUE(animation->IsPlaying());
    // The circle has done its part once the screen is covered, and is hidden while the rest of the
    // animation clears the view.
    EXPECT_FALSE(flash->Find("FlashCircle")->IsActive());
    for (frames = 0; animation->IsPlaying() && frames < 30; ++frames) World::Step();
    EXPECT_FALSE(animation->IsPlaying());
    // The clearing is counted afresh from the callback, so these 14 frames come on top of the
    // earlier 7.
    EXPECT_GE(frames, 14);
}

}  // namespace
}  // namespace tw

// The battle's sprite effects: when an arrow lands, how long a gun's flash and smoke last, and the dust of a walk.
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "game/effects/EffectScene.h"
#include "game/effects/sprites/BattleSpriteEffects.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

// Steps the battle's arrow, muzzle flash and sand dust a counted number of frames and checks in
// which frame they change or end. The fixture fills the shared BattleSpriteStage before a test and
// empties it afterwards. Make builds an effect's object, hands over its parameters and then
// activates it. A small walking unit, whose moving flag the test switches, decides whether dust
// rises.
class Walker : public BattleSpriteUnit {
public:
    bool IsTweenMovePlaying() const override { return moving; }
    Vector3 GetBGPos() const override { return {10, 0, 0}; }
    int GetDirection() const override { return 0; }
    bool IsMounted() const override { return false; }
    bool moving = true;
};

// Joins the unit's interface to a component, so that it can sit on a scene object and be found
// there by the effect.
class WalkerComponent : public Component, public Walker {
    COMPONENT(WalkerComponent, Component);
};
DEFINE_COMPONENT(WalkerComponent) {}

class BattleSpriteEffectsTest : public EffectScene {
protected:
    void SetUp() override {
        EffectScene::SetUp();
        BattleSpriteStage& stage = BattleSpriteStage::Current();
        // The stage is taken by reference, so these settings reach the effects, which work in its
        // scale and grid.
        stage.unitScale = 1;
        stage.atlasHi = stage.atlasAdditive = Atlas::Common();
        // One grid step is 30 units long; an arrow's speed is counted in such steps.
        stage.gridXAxis = {30, 0};
        m_parent = SceneObject::Create("Board");
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, so the next test does not inherit this atlas and
        // grid.
        BattleSpriteStage::Current() = {};
        EffectScene::TearDown();
    }

    template <class T>
    Ref<T> Make(const EffectParams& params) {
        const Ref<SceneObject> object = SceneObject::Create("Effect");
        SceneObject::Create("Root", object);
        const Ref<T> effect = object->AddComponent<T>();
        // The parameters have to be in place before the activation, which already acts on them:
        // dust makes its first puff there.
        effect->SetParams(params);
        effect->Activate();
        return effect;
    }

    Ref<SceneObject> m_parent;
};

TEST_F(BattleSpriteEffectsTest, AnArrowFliesByGridStepsBendsOnlyWhenLevelAndEndsInTheFrameItLands) {
    // 30 units at 5 steps of 30 a second: a fifth of a second in flight.
    const auto arrow = Make<EffectArrow>({Vector3(30, 0, 0), Vector3(0, 0, 0), m_parent, 0.0F, 1.0F, 0.0F});
    // The middle of the flight is (15, 0, 0), and a quarter of the 30 units flown lifts the bend
    // to 7.5.
    EXPECT_EQ(arrow->ControlPos(), Vector3(15, 30 * 0.25F, 0));
    EXPECT_TRUE(arrow->IsAlive());
    // Stops one frame before the landing, so the next single frame shows that the arrow ends
    // exactly then.
    Run(kFps / 5 - 1);
    EXPECT_TRUE(arrow->IsAlive());
    EXPECT_LT(arrow->ratio(), 1);
    Run(1);
    EXPECT_FALSE(arrow->IsAlive());
    EXPECT_GE(arrow->ratio(), 1);

    // The same level flight, but with a sprite name and one more number: this one has its control
    // point on the straight line, at (15, 0, 0).
    const auto knife = Make<EffectArrow>(
        {Vector3(30, 0, 0), Vector3(0, 0, 0), m_parent, 0.0F, 1.0F, 0.0F, std::string("kunai_00"), 5.0F});
    EXPECT_EQ(knife->ControlPos(), Vector3(15, 0, 0));
    const auto vertical = Make<EffectArrow>({Vector3(0, 30, 0), Vector3(0, 0, 0), m_parent, 0.0F, 1.0F, 0.0F});
    EXPECT_EQ(vertical->ControlPos(), Vector3(0, 15, 0));
}

TEST_F(BattleSpriteEffectsTest, AnEffectGivenTooFewArgumentsEndsAtOnce) {
    // The parameters are a list whose length is checked as the effect runs, so a short list
    // compiles and must end the effect without a crash.
    const auto arrow = Make<EffectArrow>({Vector3(30, 0, 0), Vector3(0, 0, 0)});
    const auto flash = Make<EffectMuzzleFlash>({0, Vector3(0)});
    const auto dust = Make<EffectSandDust>({});
    Run(2);
    for (const Ref<EffectBase>& effect : {Ref<EffectBase>(arrow), Ref<EffectBase>(flash), Ref<EffectBase>(dust)}) {
        EXPECT_FALSE(effect->IsAlive());
    }
}

TEST_F(BattleSpriteEffectsTest, AMuzzleFlashShowsForOneFrameThenSmokesForASecond) {
    const auto flash = Make<EffectMuzzleFlash>({2, Vector3(0), Vector3(0), m_parent, 10.0F, 0.0F, 1.0F, 0.0F, -1.0F});
    ASSERT_TRUE(flash->FlashSprite());
    EXPECT_EQ(flash->Puffs().size(), 6U);
    // Euler angles are read back as positive, so a turn of -110 degrees appears as 250.
    EXPECT_NEAR(ToEuler(flash->FlashSprite()->Object()->Rotation()).z, -110 + 360, 1e-3F);
    EXPECT_FLOAT_EQ(flash->FlashSprite()->Object()->LocalPosition().x, -5);
    // The first frame still shows the flash and the second changes to smoke, which hides the flash
    // sprite.
    Run(1);
    EXPECT_EQ(flash->state(), EffectMuzzleFlash::eState::Flash);
    EXPECT_TRUE(flash->FlashSprite()->IsEnabled());
    Run(1);
    EXPECT_EQ(flash->state(), EffectMuzzleFlash::eState::Smoke);
    EXPECT_FALSE(flash->FlashSprite()->IsEnabled());
    // A full second after the change the smoke is still there; the two frames that follow end it.
    Run(kFps);
    EXPECT_TRUE(flash->IsAlive());
    Run(2);
    EXPECT_FALSE(flash->IsAlive());
    EXPECT_EQ(flash->state(), EffectMuzzleFlash::eState::Finish);
}

TEST_F(BattleSpriteEffectsTest, SandDustPuffsEveryTwentyFourFramesWhileTheUnitMovesAndFadesThem) {
    const Ref<SceneObject> unit = SceneObject::Create("Unit");
    const auto walker = unit->AddComponent<WalkerComponent>();
    const auto dust = Make<EffectSandDust>({unit, m_parent, 1.0F, 1.0F, 0.0F});
    // The first puff comes at the activation, the next one 24 frames later, born and stepped in that frame.
    ASSERT_EQ(dust->Puffs().size(), 1U);
    Run(EffectSandDust::INTERVAL - 1);
    // A puff's life counts up from zero, so a value above 0.4 means that no younger puff has
    // appeared before its time.
    for (const auto& puff : dust->Puffs()) EXPECT_GT(puff.life, 0.4F);
    Run(1);
    ASSERT_FALSE(dust->Puffs().empty());
    // The new puff was stepped in the frame of its birth, so its life is one step and not zero.
    EXPECT_NEAR(dust->Puffs().back().life, Time::kFixedSeconds, 1e-6F);
    walker->moving = false;
    Run(kFps);
    EXPECT_TRUE(dust->Puffs().empty());
    // Standing still stops new puffs and lets the old ones fade, but does not end the effect.
    EXPECT_TRUE(dust->IsAlive());
}

}  // namespace
}  // namespace tw

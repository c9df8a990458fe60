/*
 * Checks the manager that creates effects from downloaded bundles. Create hands out a ticket at
 * once, and the effect itself appears only after enough frames have run for the download, which
 * Sync reports. Until then the ticket can be asked about or deleted like any other. Templates are
 * shared between the tickets of a name, and the type given to Create decides whether a template
 * outlives its last effect.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "game/core/assets/CommonAssetBundle.h"
#include "game/effects/EffectScene.h"
#include "game/effects/runtime/EffectManagerEx.h"
#include "platform/Http.h"
#include "support/AssetServer.h"

namespace tw {
namespace {

using eType = EffectManagerEx::eType;
constexpr auto kLayer = clsCommonDefine::EffectMiddleGame;

class EffectManagerExTest : public EffectScene {
protected:
    void SetUp() override {
        SceneObject::Create("Bundles")->AddComponent<CommonAssetBundle>();
        EffectScene::SetUp();
        // Spark has an effect component that can be activated and can end; Blossom is a bare
        // object, so the manager has to cope with both.
        Put("Spark", R"(<EffectBase name="Spark"><Object name="Tail"/></EffectBase>)");
        Put("Blossom", R"(<Object name="Blossom"/>)");
    }

    // The server answers with this from now on, so a test can also supply a bundle after requests
    // for it have failed.
    void Put(const std::string& name, const std::string& xml) {
        m_server.Put("Effect/" + name, MakeBundle({{name + ".xml", xml}}));
    }

    static void Load(int frames = 8) { StepWithDownloads(frames); }

    static EffectManagerEx& Effects() { return *EffectManagerEx::Instance; }

    AssetServer m_server;
};

TEST_F(EffectManagerExTest, AnEffectAppearsOnceDownloadedAndGoesByTicket) {
    const AssetTicket first = Effects().Create("Spark", 1, kLayer, eType::Particles, {1, 2, 3});
    const AssetTicket second = Effects().Create("Spark", 1, kLayer, eType::Particles, {0, 0, 0});
    EXPECT_EQ(first, 1u);
    EXPECT_FALSE(Effects().Sync(first));
    EXPECT_TRUE(Effects().IsContain(first));
    // An effect that is still loading has not ended, though there is nothing to see yet.
    EXPECT_FALSE(Effects().IsEffEnd(first));
    Load();
    ASSERT_TRUE(Effects().Sync(first));
    ASSERT_TRUE(Effects().Sync(second));
    const Ref<SceneObject> spark = Effects().GetEffect(first);
    EXPECT_EQ(spark->Position(), Vector3(1, 2, 3));
    EXPECT_EQ(spark->Find("Tail")->Layer(), kLayer);

    // A loaded name appears inside Create.
    const AssetTicket third = Effects().Create("Spark", 1, kLayer, eType::Particles, {}, true, false);
    EXPECT_TRUE(Effects().Sync(third));
    EXPECT_TRUE(Effects().GetEffect(third)->GetComponent<EffectBase>()->IsActive());

    for (const AssetTicket ticket : {first, second, third}) Effects().Delete(ticket);
    EXPECT_FALSE(Effects().IsContain(first));
    EXPECT_TRUE(Effects().IsEffEnd(first));
    // Three tickets shared this template, and with type Particles it is dropped when the last of
    // them goes.
    EXPECT_FALSE(Effects().IsTemplateLoaded("Spark"));
    // The ticket is gone at once, but the object itself only leaves with the next step.
    World::Step();
    EXPECT_FALSE(spark);
    EXPECT_EQ(Effects().TicketCount(), 0u);
}

TEST_F(EffectManagerExTest, DeletingWhileLoadingLeavesNothingBehind) {
    const AssetTicket blossom = Effects().Create("Blossom", 1, kLayer, eType::Particles, {});
    const AssetTicket spark = Effects().Create("Spark", 1, kLayer, eType::Particles, {});
    Effects().Delete(blossom);
    Effects().Delete(spark);
    // The downloads may still finish here; their results must not bring back objects whose tickets
    // are gone.
    Load();
    EXPECT_FALSE(World::Find("Blossom"));
    EXPECT_FALSE(World::Find("Spark"));
    EXPECT_EQ(Effects().TicketCount(), 0u);
    EXPECT_EQ(Effects().QueuedCount(), 0u);
    EXPECT_FALSE(Effects().IsTemplateLoaded("Blossom"));

    // A name whose last instance went while it loaded is fetched anew when asked for again.
    const AssetTicket again = Effects().Create("Blossom", 1, kLayer, eType::Undead, {});
    Load();
    EXPECT_TRUE(Effects().GetEffect(again));
    Effects().Delete(again);
    // Type Undead keeps the template after its last effect, so the next Create is ready without a
    // single frame.
    EXPECT_TRUE(Effects().IsTemplateLoaded("Blossom"));
    EXPECT_TRUE(Effects().Sync(Effects().Create("Blossom", 1, kLayer, eType::Undead, {})));
}

TEST_F(EffectManagerExTest, ABundleThatKeepsFailingLetsTheOthersPass) {
    const AssetTicket missing = Effects().Create("Missing", 1, kLayer, eType::Particles, {});
    const AssetTicket spark = Effects().Create("Spark", 1, kLayer, eType::Particles, {});
    Load();
    EXPECT_TRUE(Effects().Sync(spark));
    EXPECT_FALSE(Effects().Sync(missing));
    // The failed ticket is kept and goes on waiting for a retry.
    EXPECT_TRUE(Effects().IsContain(missing));

    Put("Missing", R"(<Object name="Missing"/>)");
    // Each round lets the retry time pass and then gives the download four frames. The limit of
    // four rounds ends the loop should the bundle never arrive.
    for (int i = 0; i < 4 && !Effects().Sync(missing); ++i) {
        World::Step(EffectManagerEx::kRetrySeconds);
        Load(4);
    }
    EXPECT_TRUE(Effects().Sync(missing));
    EXPECT_TRUE(World::Find("Missing"));
}

TEST_F(EffectManagerExTest, ATemplateThatFailsItsCheckShowsNothing) {
    Put("Hollow", R"(<EffectPrimLine name="Hollow"/>)");
    const AssetTicket hollow = Effects().Create("Hollow", 1, kLayer, eType::Particles, {});
    // The check runs when the template has been loaded, so this has to stand before Load.
    const Log::ExpectedErrors faults;
    Load();
    EXPECT_EQ(faults.Count(), 1);
    // A failed check settles the ticket: it counts as synced and ended but has no effect, and it
    // stays until it is deleted.
    EXPECT_TRUE(Effects().Sync(hollow));
    EXPECT_FALSE(Effects().GetEffect(hollow));
    EXPECT_TRUE(Effects().IsEffEnd(hollow));
    EXPECT_FALSE(World::Find("Hollow"));
    Effects().Delete(hollow);
    EXPECT_EQ(Effects().TicketCount(), 0u);
}

TEST_F(EffectManagerExTest, AnAutoKilledEffectGoesWhenItHasEnded) {
    // This one is to be killed automatically but is never activated. It must stay even though it
    // already counts as ended, since only an effect that has played is removed.
    const AssetTicket kept = Effects().Create("Spark", 1, kLayer, eType::Particles, {}, false, true);
    const AssetTicket played = Effects().Create("Spark", 1, kLayer, eType::Particles, {}, true, true);
    Load();
    ASSERT_TRUE(Effects().Sync(played));
    EXPECT_TRUE(Effects().GetEffect(played)->GetComponent<EffectBase>()->IsActive());
    World::Step();
    EXPECT_TRUE(Effects().IsContain(played));
    Effects().Deactivate(played);
    World::Step();
    EXPECT_FALSE(Effects().IsContain(played));
    EXPECT_TRUE(Effects().IsContain(kept));
    EXPECT_TRUE(Effects().IsEffEnd(kept));
}

TEST_F(EffectManagerExTest, OutsideABattleAnObjectParameterIsTheParent) {
    const Ref<SceneObject> holder = SceneObject::Create("Holder");
    holder->SetPosition({5, 0, 0});
    // The holder takes the place of the position: the effect sits at the holder's (5, 0, 0), and
    // the (9, 9, 9) passed in has no effect.
    const AssetTicket ticket =
        Effects().Create("Spark", 1, clsCommonDefine::Edit, eType::Particles, {9, 9, 9}, EffectParams{holder});
    Load();
    const Ref<SceneObject> spark = Effects().GetEffect(ticket);
    EXPECT_EQ(spark->Parent(), holder);
    EXPECT_EQ(spark->Position(), Vector3(5, 0, 0));
}

}  // namespace
}  // namespace tw

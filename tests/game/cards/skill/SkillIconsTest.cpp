// The skill icon atlas, loaded from the game's own bundle, and the effect icon's two animations.
#include <gmock/gmock.h>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/cards/skill/SkillDetailWindow.h"
#include "game/cards/skill/SkillEffectIcon.h"
#include "game/cards/skill/SkillIconInfo.h"
#include "game/cards/skill/SkillIconLoader.h"
#include "game/master/ABVersionParam.h"
#include "game/master/BattleSkillEffects.h"
#include "platform/Http.h"
#include "support/AssetServer.h"
#include "support/MasterData.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

using State = SkillIconLoader::State;

// The loader is created only after the master data and the asset services are in place, and it is
// still at LoadStart when a test body begins. A test can therefore change the data or call Destroy
// before the first step sends a request.
class SkillIcons : public testing::Test {
protected:
    SkillIcons() {
        LoadMasterData();
        LoadAssetServices("Services");
        loader = SceneObject::Create("Loader")->AddComponent<SkillIconLoader>();
    }
    ~SkillIcons() override { World::Clear(); }

    // Steps until the loader reports completion, at most 120 times. The bound turns a download
    // that never ends into a failed expectation instead of a hang, so callers have to check the
    // result. If the state is already complete it returns without a step.
    void RunUntilLoaded() {
        for (int frame = 0; frame < 120 && !loader->IsLoadComplete(); ++frame) StepWithDownloads(1);
    }

    AssetServer server;
    Ref<SkillIconLoader> loader;
};

TEST_F(SkillIcons, TheAtlasHoldsEveryStatusIconAndTheFrame) {
    EXPECT_EQ(loader->GetState(), State::LoadStart);
    StepWithDownloads(1);
    EXPECT_TRUE(loader->IsLoadPending()) << "the first update asks for the atlas";
    RunUntilLoaded();
    ASSERT_TRUE(loader->IsLoadComplete());
    const std::shared_ptr<Atlas> atlas = loader->GetAtlas();
    ASSERT_TRUE(atlas);
    // The name table also holds sprites without this prefix; those are passed over and not looked
    // up in this atlas.
    for (const std::string_view name : BattleSkillParam::IconSpriteName) {
        if (name.starts_with("UI_battle_stus_")) {
            EXPECT_TRUE(atlas->GetSprite(std::string(name))) << name;
        }
    }
    for (const char* name : {"UI_battle_stus_skillspeed", "UI_battle_stus_ichigeki", "UI_battle_ui_007"}) {
        EXPECT_TRUE(atlas->GetSprite(name)) << name;
    }
}

TEST_F(SkillIcons, DestroyFreesTheAtlasAndLoadStartAsksAgain) {
    loader->Destroy();
    EXPECT_EQ(loader->GetState(), State::LoadStart) << "nothing held, nothing done";
    RunUntilLoaded();
    // This second Destroy meets a loaded atlas. It drops the atlas but leaves the state complete,
    // so RunUntilLoaded would return at once here; only LoadStart makes the loader ask again.
    loader->Destroy();
    EXPECT_FALSE(loader->GetAtlas());
    EXPECT_TRUE(loader->IsLoadComplete()) << "the state stays";
    loader->LoadStart();
    StepWithDownloads(1);
    EXPECT_FALSE(loader->IsLoadComplete());
    RunUntilLoaded();
    EXPECT_TRUE(loader->GetAtlas());
}

TEST_F(SkillIcons, WithoutItsBundleRowTheLoaderWaitsAndAsksForNothing) {
    // Empties the bundle table before the first step, because the first update is the one that
    // would ask for the atlas.
    ABVersionParam::Load("");
    StepWithDownloads(5);
    EXPECT_EQ(loader->GetState(), State::LoadStart);
    EXPECT_FALSE(loader->IsLoadPending()) << "a screen that leaves need not wait";
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(SkillIcons, AWindowOpenedWithoutAnAtlasShowsItsIconsOnceItHasCome) {
    Scenes::LoadText("Skill", "<UIRoot name=\"Root\" layer=\"19\"><SkillWindow/></UIRoot>");
    StepWithDownloads(2);
    const Ref<SkillDetailWindow> window = SkillDetailWindow::Instance;
    // Opened after two steps only, while the atlas is still on its way. The cell is laid out at
    // once and its sprite gets the atlas later.
    window->OpenLoadingIcons(10001, BattleSkillParam::Get(10001), {});
    const Ref<SceneObject> cell = window->Object()->FindRecursive("SkillInfo0/Cells/Cell0");
    const Ref<Sprite> icon = cell->Find("Icon")->GetComponent<Sprite>();
    EXPECT_FALSE(icon->GetAtlas());
    // Waits on the icon itself and not on a loader, so it is the handing over to an already open
    // window that is tested.
    for (int frame = 0; frame < 120 && !icon->GetAtlas(); ++frame) StepWithDownloads(1);
    ASSERT_TRUE(icon->GetAtlas());
    EXPECT_EQ(icon->SpriteName(), "UI_battle_stus_skillstop");
    EXPECT_TRUE(icon->GetAtlas()->GetSprite("UI_battle_stus_skillstop"));
}

class EffectIcon : public testing::Test {
protected:
    EffectIcon() {
        const std::shared_ptr<Template> layout = Template::Load("SkillEffectIcon");
        // A missing template leaves the icon null instead of crashing in the constructor; the
        // first test asserts on it.
        if (layout) icon = layout->Instantiate()->GetComponent<SkillEffectIcon>();
    }
    ~EffectIcon() override { World::Clear(); }

    // Counts thirty steps to the second and cuts off the fraction: 0.3 seconds are 9 steps, fewer
    // than the 15 of a half-second delay.
    static void Seconds(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 30); ++frame) World::Step();
    }
    Vector3 Scale() const { return icon->Object()->LocalScale(); }

    Ref<SkillEffectIcon> icon;
};

TEST_F(EffectIcon, PopsInAfterItsDelayAndShrinksToHalf) {
    ASSERT_TRUE(icon) << "the battle effects' template";
    icon->SetUp(nullptr, "UI_battle_stus_atk", SkillEffectIcon::eChangeStatus::UP);
    EXPECT_EQ(icon->Object()->Find("Frame")->GetComponent<Sprite>()->GetColor(), Color(1, 0.5f, 0, 1));
    icon->Disp(SkillEffectIcon::eDispType::Normal, 0.5f);
    Seconds(0.3f);
    EXPECT_EQ(Scale().x, 0) << "hidden while the delay runs";
    Seconds(1);
    EXPECT_EQ(Scale().x, 0.5f);
}

TEST_F(EffectIcon, FadesOnlyOnceAndAnUnknownKindShowsNothing) {
    // The value 2 stands for neither kind used here. Disp then adds no scale tween, so the icon is
    // still untouched for the real fade below.
    icon->Disp(static_cast<SkillEffectIcon::eDispType>(2), 0);
    EXPECT_FALSE(icon->GetComponent<TweenScale>());
    icon->Disp(SkillEffectIcon::eDispType::FadeInOut, 0.2f);
    EXPECT_EQ(Scale().x, 0.5f) << "half size at once";
    Seconds(1);
    EXPECT_EQ(Scale().x, 0);
    // Back to full size, so that a second fade would show: it would leave the scale at 0 and not
    // at 1.
    icon->Object()->SetLocalScale(Vector3(1));
    icon->FadeDisp(0);
    Seconds(1);
    EXPECT_EQ(Scale().x, 1) << "an icon that has faded once stays as it is";
}

}  // namespace
}  // namespace tw

// Every firework and weapon effect of its folder, made by name with their atlas, must draw while it plays, end of
// itself once switched off, vanish at once when killed and leave nothing behind. The run writes
// build/fireworks-sheet.png, the brightest moment of each, for a person to look at.
#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "game/core/assets/CommonAssetBundle.h"
#include "game/effects/EffectScene.h"
#include "game/effects/EffectShots.h"
#include "game/effects/catalogue/CatalogueAtlas.h"
#include "game/effects/runtime/BuilderEffect.h"
#include "platform/Files.h"
#include "support/AssetServer.h"

namespace tw {
namespace {
// The sheet's sizes and thresholds take names that the other sheets' tests give theirs.
namespace FireworksSheet {

constexpr int kCellWidth = 240;
constexpr int kCellHeight = 240;
constexpr int kColumns = 5;
constexpr int kFireworksAtlas = 2;
constexpr int kLit = 24;
constexpr int kFewestLitPixels = 60;
/// Long enough for a rocket to rise and burst, looked at every few frames.
constexpr int kFramesLooked = 60;
constexpr int kLookEvery = 3;
/// Every one of them is playing this many frames after its activation.
constexpr int kFramesBeforeKill = 6;
/// The longest of them, the fountain, plays three seconds.
constexpr int kFramesToRunOut = Time::kFramesPerSecond * 6;

class FireworksTemplatesTest : public EffectScene {
protected:
    void SetUp() override {
        Window::OpenOffscreen();
        Screen::SetSize(kCellWidth, kCellHeight);
        SceneObject::Create("Bundles")->AddComponent<CommonAssetBundle>();
        EffectScene::SetUp();
        // Near enough that the gallery's sizes fill a cell.
        m_camera->Object()->SetPosition({0, 0.2f, -1.6f});
        m_atlas = Scenes::Load("EffectFireworksAtlas");
        World::Step();
        ASSERT_TRUE(CatalogueAtlas::IsLoaded(kFireworksAtlas));
    }

    void TearDown() override {
        EffectScene::TearDown();
        Screen::SetSize(1136, 640);
    }

    /// Moves the effect's first locator round a small circle, so that a trail has a path to draw.
    static void Sway(EffectBase& effect, int frames) {
        const Ref<SceneObject> locator = effect.GetLocator(0);
        for (int frame = 0; frame < frames; ++frame) {
            if (locator) {
                const float angle = static_cast<float>(s_frame++) * 0.2f;
                locator->SetPosition(s_base + 0.1f * Vector3(std::cos(angle), std::sin(angle), 0));
            }
            Run(1);
        }
    }

    /// The frame of the next `kFramesLooked` in which the most pixels are lit.
    static Image Brightest(EffectBase& effect, const Image& empty, int& lit) {
        Image best = Graphics::Capture();
        lit = EffectShots::LitPixels(best, empty, kLit);
        for (int frame = 0; frame < kFramesLooked; frame += kLookEvery) {
            Sway(effect, kLookEvery);
            Image shot = Graphics::Capture();
            if (const int count = EffectShots::LitPixels(shot, empty, kLit); count > lit) {
                lit = count;
                best = std::move(shot);
            }
        }
        return best;
    }

    static inline int s_frame = 0;
    static inline Vector3 s_base{0};
    AssetServer m_server;
    Ref<SceneObject> m_atlas;
};

TEST_F(FireworksTemplatesTest, EveryFireworkPlaysStopsAndLeavesNothingBehind) {
    const std::vector<std::string> names = EffectShots::TemplateNames({"content/templates/effects/fireworks/bundles"});
    ASSERT_FALSE(names.empty());
    const Image empty = Graphics::Capture();
    EffectShots::Sheet sheet(empty, names.size(), kColumns);
    EffectManagerEx& effects = *EffectManagerEx::Instance;

    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        SCOPED_TRACE(name);
        const AssetTicket ticket = EffectShots::CreateAndLoad(name);
        ASSERT_TRUE(effects.Sync(ticket));
        ASSERT_TRUE(effects.GetEffect(ticket)) << "the template failed its check";
        const auto effect = effects.GetEffect(ticket)->GetComponent<BuilderEffect>();
        ASSERT_TRUE(effect);
        EXPECT_FALSE(effect->IsBroken());

        s_base = effect->GetLocator(0) ? effect->GetLocator(0)->Position() : Vector3(0);
        int lit = 0;
        const Image shot = Brightest(*effect, empty, lit);
        EXPECT_GE(lit, kFewestLitPixels);
        sheet.Put(i, shot);

        // Switched off, it plays out what it shows and ends of itself.
        effect->Deactivate();
        for (int frame = 0; frame < kFramesToRunOut && effect->IsAlive(); ++frame) Run(1);
        EXPECT_FALSE(effect->IsAlive());
        Run(1);
        EXPECT_LT(EffectShots::LitPixels(Graphics::Capture(), empty, kLit), kFewestLitPixels);

        // Killed while it plays, it is gone at once.
        effect->Activate();
        Sway(*effect, kFramesBeforeKill);
        EXPECT_TRUE(effect->IsAlive());
        EXPECT_TRUE(effect->Kill());
        EXPECT_FALSE(effect->IsAlive());
        EXPECT_FALSE(effect->IsActive());
        Run(1);
        EXPECT_LT(EffectShots::LitPixels(Graphics::Capture(), empty, kLit), kFewestLitPixels);

        effects.Delete(ticket);
        Run(2);
        EXPECT_FALSE(World::Find(name));
        EXPECT_EQ(effects.TicketCount(), 0u);
        EXPECT_EQ(SliceCount(), 0);
    }
    Files::Write("build/fireworks-sheet.png", sheet.Picture().ToPng());
}

}  // namespace FireworksSheet
}  // namespace
}  // namespace tw

// Every effect of the catalogue, made by name as the game makes it: each must draw while it plays, go quiet when it
// is switched off or killed, and leave no object, slice or ticket behind. The run writes build/catalogue-sheet.png,
// one cell for each effect at its brightest, for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "base/Random.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "game/core/assets/CommonAssetBundle.h"
#include "game/effects/EffectShots.h"
#include "game/effects/catalogue/CatalogueScene.h"
#include "game/effects/catalogue/EffectLightning.h"
#include "game/effects/runtime/EffectManagerEx.h"
#include "game/effects/runtime/PrimBillboardBuilder.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "support/AssetServer.h"

namespace tw {
namespace {
// The sheet's sizes and thresholds take names that the other sheets' tests give theirs.
namespace CatalogueSheet {

namespace fs = std::filesystem;

constexpr int kCellWidth = 240;
constexpr int kCellHeight = 180;
constexpr int kColumns = 6;
/// The frames in which a play is looked at, every few frames, for its brightest moment. The glosses start a band by
/// chance in each frame (8 in 100 for a card's), so that one in twenty plays shows none in the first frames: such a
/// play is looked at longer until it draws.
constexpr int kFramesLooked = 36;
constexpr int kFramesLookedAtMost = 180;
constexpr int kLookEvery = 3;
/// The shared random source starts alike in every run, so that a play that fails fails again.
constexpr uint64_t kSeed = 20261230;
/// Long enough for every looping effect to finish what it emitted after it is switched off.
constexpr int kFramesToRunOut = 240;
constexpr int kLit = 24;
constexpr int kFewestLitPixels = 60;

std::vector<std::string> CatalogueNames() {
    return EffectShots::TemplateNames({"content/templates/effects/catalogue"});
}

int LitPixels(const Image& shot, const Image& empty) {
    return EffectShots::LitPixels(shot, empty, kLit);
}

class CatalogueEffectsTest : public CatalogueScene {
protected:
    void SetUp() override {
        Window::OpenOffscreen();
        Screen::SetSize(kCellWidth, kCellHeight);
        SceneObject::Create("Bundles")->AddComponent<CommonAssetBundle>();
        CatalogueScene::SetUp();
        Random::Shared().Seed(kSeed);
    }

    void TearDown() override {
        CatalogueScene::TearDown();
        Screen::SetSize(1136, 640);
    }

    static AssetTicket CreateAndLoad(const std::string& name) { return EffectShots::CreateAndLoad(name); }

    /// Moves the effect's locators round a small circle, so that tracers draw their trails.
    static void Sway(EffectBase* effect, int frame) {
        if (!effect) return;
        const float angle = static_cast<float>(frame) * 0.35F;
        const Vector3 offset(std::cos(angle) * 0.08F, std::sin(angle) * 0.05F, 0);
        for (int id = 0; id < effect->GetLocatorCount(); ++id) {
            if (const Ref<SceneObject> locator = effect->GetLocator(id)) {
                locator->SetPosition(locator->Position() + offset - m_lastSway);
            }
        }
        m_lastSway = offset;
    }

    /// Runs the frames of a look, swaying the locators, and keeps the brightest picture; a play that has drawn too
    /// little by the end of the look is looked at longer.
    static Image Brightest(const Image& empty, int& lit, EffectBase* effect = nullptr) {
        m_lastSway = Vector3(0);
        Image best = Graphics::Capture();
        lit = LitPixels(best, empty);
        for (int frame = 0; frame < kFramesLooked || (lit < kFewestLitPixels && frame < kFramesLookedAtMost);
             frame += kLookEvery) {
            for (int step = 0; step < kLookEvery; ++step) {
                Sway(effect, frame + step);
                Run(1);
            }
            Image shot = Graphics::Capture();
            if (const int count = LitPixels(shot, empty); count > lit) {
                lit = count;
                best = std::move(shot);
            }
        }
        return best;
    }

    /// A grey square behind the effects, drawn before them.
    static void ShowBackdrop(PrimBillboardBuilder& backdrop) {
        const EffectRenderers behind = EffectManager::Instance->GetRenderer(
            std::vector<EffectMaterial>{{CatalogueAtlas::kAtlasID, EFFECT_RENDER_ORDER::PRE,
                                         EFFECT_BLENDING_MODE::BLEND, EFFECT_WRITE_MODE::ZTEST_OFF}});
        ASSERT_TRUE(backdrop.Construct(behind, 1));
        backdrop.SetUV(0, std::make_shared<UVRect>("fxc_glow", 0.45F, 0.45F, 0.1F, 0.1F));
        backdrop.SetWidth(0, 1);
        backdrop.SetHeight(0, 1);
        backdrop.SetColor(0, Color(0.5F, 0.5F, 0.5F, 1));
        backdrop.SetEnabled(true);
        for (int frame = 0; frame < 3; ++frame) {
            backdrop.Update();
            Run(1);
        }
    }

    AssetServer m_server;
    static inline Vector3 m_lastSway{0};
};

/// The band's object stays alive after its trail has run out, until it is killed.
bool OutlivesItsPlay(const std::string& name) {
    return name == "EffectBandTracer";
}
/// The shadow darkens what lies under it, so it is looked at over a lit backdrop.
bool DrawsDark(const std::string& name) {
    return name == "EffectBlobShadow";
}
/// The curved line and the shadow show until they are killed, whatever their activation.
bool HoldsUntilKilled(const std::string& name) {
    return name == "EffectCurvedLine" || name == "EffectBlobShadow";
}

TEST_F(CatalogueEffectsTest, EveryEffectPlaysStopsAndLeavesNothingBehind) {
    const std::vector<std::string> names = CatalogueNames();
    ASSERT_FALSE(names.empty());
    const Image empty = Graphics::Capture();
    EffectShots::Sheet sheet(empty, names.size(), kColumns);
    EffectManagerEx& effects = *EffectManagerEx::Instance;

    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        SCOPED_TRACE(name);
        PrimBillboardBuilder backdrop;
        if (DrawsDark(name)) ShowBackdrop(backdrop);
        const Image ground = DrawsDark(name) ? Graphics::Capture() : empty;
        const AssetTicket ticket = CreateAndLoad(name);
        ASSERT_TRUE(effects.Sync(ticket));
        ASSERT_TRUE(effects.GetEffect(ticket)) << "the template failed its check";
        if (effects.GetEffect(ticket)->GetComponent<LightningForce>()) {
            // The keeper makes its lightning when it starts, and keeps it going while it lives.
            int lit = 0;
            const Image shot = Brightest(empty, lit);
            EXPECT_GE(lit, kFewestLitPixels);
            sheet.Put(i, shot);
            effects.Delete(ticket);
            Run(2);
            EXPECT_EQ(SliceCount(), 0);
            continue;
        }
        const auto effect = effects.GetEffect(ticket)->GetComponent<BuilderEffect>();
        ASSERT_TRUE(effect);

        EXPECT_FALSE(effect->IsBroken());
        EXPECT_TRUE(effect->IsActive() || effect->IsAlive());

        int lit = 0;
        const Image shot = Brightest(ground, lit, effect.Get());
        EXPECT_GE(lit, kFewestLitPixels);
        sheet.Put(i, shot);

        // Switched off, it finishes what it plays and ends of itself.
        effect->Deactivate();
        if (!HoldsUntilKilled(name)) {
            for (int frame = 0; frame < kFramesToRunOut && effect->IsAlive(); ++frame) Run(1);
            EXPECT_EQ(effect->IsAlive(), OutlivesItsPlay(name));
            Run(1);
            EXPECT_LT(LitPixels(Graphics::Capture(), ground), kFewestLitPixels);
        }

        // Killed while it plays, it is gone at once.
        effect->Kill();
        effect->Activate();
        for (int frame = 0; frame < 4; ++frame) {
            Sway(effect.Get(), frame);
            Run(1);
        }
        EXPECT_TRUE(effect->IsAlive());
        EXPECT_TRUE(effect->Kill());
        EXPECT_FALSE(effect->IsAlive());
        EXPECT_FALSE(effect->IsActive());
        Run(1);
        EXPECT_LT(LitPixels(Graphics::Capture(), ground), kFewestLitPixels);
        backdrop.Dest();

        effects.Delete(ticket);
        Run(2);
        EXPECT_FALSE(World::Find(name));
        EXPECT_EQ(effects.TicketCount(), 0u);
        EXPECT_EQ(SliceCount(), 0);
    }
    Files::Write("build/catalogue-sheet.png", sheet.Picture().ToPng());
}

}  // namespace CatalogueSheet
}  // namespace
}  // namespace tw

// Every effect template of the content, made by name, must draw something and leave nothing behind. The run also
// writes build/effect-sheet.png, one cell for each effect, for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Random.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "game/core/assets/CommonAssetBundle.h"
#include "game/effects/EffectScene.h"
#include "game/effects/EffectShots.h"
#include "game/effects/runtime/EffectManagerEx.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "support/AssetServer.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

constexpr int kCellWidth = 240;
constexpr int kCellHeight = 180;
constexpr int kColumns = 5;
/// Enough for particles to be born and spread.
constexpr int kFramesShown = 24;
/// Each effect draws from the same start, so that one whose parts come and go at random, as a muzzle's flashes do,
/// shows the same frame in every run.
constexpr uint64_t kSeed = 20;
/// A pixel counts as drawn when a channel differs from the empty picture by this much.
constexpr int kLit = 24;
constexpr int kFewestLitPixels = 100;

std::vector<std::string> EffectNames() {
    // The catalogue's effects, and the effects that a lord lays over his town.
    return EffectShots::TemplateNames({"content/templates/effects/bundles", "content/templates/effects/town"});
}

int LitPixels(const Image& shot, const Image& empty) {
    return EffectShots::LitPixels(shot, empty, kLit);
}

class EffectTemplatesTest : public EffectScene {
protected:
    void SetUp() override {
        Window::OpenOffscreen();
        Screen::SetSize(kCellWidth, kCellHeight);
        SceneObject::Create("Bundles")->AddComponent<CommonAssetBundle>();
        EffectScene::SetUp();
    }

    void TearDown() override {
        EffectScene::TearDown();
        Screen::SetSize(1136, 640);
    }

    static AssetTicket CreateAndLoad(const std::string& name) { return EffectShots::CreateAndLoad(name); }

    AssetServer m_server;
};

TEST_F(EffectTemplatesTest, EveryEffectDrawsAndLeavesNothingBehind) {
    const std::vector<std::string> names = EffectNames();
    ASSERT_FALSE(names.empty());
    const Image empty = Graphics::Capture();
    const int rows = (static_cast<int>(names.size()) + kColumns - 1) / kColumns;
    Image sheet(kColumns * kCellWidth, rows * kCellHeight);
    EffectManagerEx& effects = *EffectManagerEx::Instance;

    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        SCOPED_TRACE(name);
        Random::Shared().Seed(kSeed);
        const AssetTicket ticket = CreateAndLoad(name);
        ASSERT_TRUE(effects.Sync(ticket));
        ASSERT_TRUE(effects.GetEffect(ticket)) << "the template failed its check";
        Run(kFramesShown);
        const Image shot = Graphics::Capture();
        EXPECT_GE(LitPixels(shot, empty), kFewestLitPixels);
        sheet.Paste(shot, static_cast<int>(i % kColumns) * kCellWidth, static_cast<int>(i / kColumns) * kCellHeight);

        effects.Delete(ticket);
        Run(2);
        EXPECT_FALSE(World::Find(name));
        EXPECT_EQ(effects.TicketCount(), 0u);
        EXPECT_FALSE(effects.IsTemplateLoaded(name));
        EXPECT_EQ(SliceCount(), 0);
    }
    Files::Write("build/effect-sheet.png", sheet.ToPng());
}

}  // namespace
}  // namespace tw

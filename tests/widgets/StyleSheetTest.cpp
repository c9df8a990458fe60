#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

namespace tw {
namespace {

/// The style sheet draws at the usual screen shapes. With TW_SHOT_FOLDER set, the pictures are kept there to be looked
/// at.
class StyleSheetTest : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(StyleSheetTest, DrawsEveryPieceOnTheScreen) {
    const auto [width, height] = GetParam();
    Screen::SetSize(width, height);
    ASSERT_TRUE(Scenes::Load("StyleSheet"));
    for (int i = 0; i < 5; ++i) World::Step();
    const Image shot = Graphics::Capture();
    if (const char* folder = std::getenv("TW_SHOT_FOLDER")) {
        std::ofstream(fmt::format("{}/StyleSheet-{}x{}.png", folder, width, height), std::ios::binary) << shot.ToPng();
    }
    World::Clear();

    // A finished screen has many colours, and no corner left black.
    std::set<uint32_t> colours;
    for (const Pixel& pixel : shot.pixels) colours.insert(pixel.r << 16 | pixel.g << 8 | pixel.b);
    EXPECT_GT(colours.size(), 500u);
    for (const auto& [x, y] : {std::pair{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}}) {
        const Pixel corner = shot.At(x, y);
        EXPECT_GT(corner.r + corner.g + corner.b, 30) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, StyleSheetTest,
                         testing::Values(std::pair{960, 640}, std::pair{1136, 640}, std::pair{1024, 768},
                                         std::pair{2272, 1280}));

}  // namespace
}  // namespace tw

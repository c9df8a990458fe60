#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/render/Image.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace tw {
namespace {

// The draw buttons' pictures, as the game's bundle holds them: one 200 by 100 cell for each button, five in a row.
constexpr int kCellWidth = 200;
constexpr int kCellHeight = 100;
constexpr int kCellsPerRow = 5;
constexpr int kButtons = 7;

Image ButtonPage() {
    const std::optional<std::string> file =
        Files::Read(Paths::Content() + "/assets/AssetBundles_Android/Banner/gacha_bg_a.pklod");
    if (!file) throw std::runtime_error("the gacha's button bundle is not built");
    const AssetBundle bundle(*file);
    const AssetBundle::Asset* const page = bundle.Find("gacha_bg_a", AssetBundle::Kind::Texture);
    if (!page) throw std::runtime_error("the gacha's button bundle holds no page");
    return Image::FromPng(page->bytes).value();
}

// Pixels as light as the cream of the lettering, in the band of a button where its brush caption is written.
int LightPixelsOfCaption(const Image& page, int button) {
    const int left = button % kCellsPerRow * kCellWidth;
    const int top = button / kCellsPerRow * kCellHeight;
    int light = 0;
    for (int y = top + 22; y < top + 60; ++y) {
        for (int x = left + 30; x < left + kCellWidth - 30; ++x) {
            const Pixel pixel = page.At(x, y);
            if (pixel.r + pixel.g + pixel.b > 3 * 200) ++light;
        }
    }
    return light;
}

// A caption whose dark edge lay over the thin brush strokes left almost nothing of its cream: the word read dark on
// the button's red, green or indigo. Each caption must show a body of light letters.
TEST(GachaButtonPictures, EachDrawButtonsCaptionIsWrittenInLightLetters) {
    const Image page = ButtonPage();
    for (int button = 0; button < kButtons; ++button) {
        EXPECT_GT(LightPixelsOfCaption(page, button), 120) << "button " << button;
    }
}

}  // namespace
}  // namespace tw

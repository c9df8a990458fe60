#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/Image.h"
#include "platform/Png.h"

namespace tw {
namespace {

// Rows that differ from the row above in every channel, clear and half-clear pixels among them: what the filter and
// the straight alpha could spoil.
Image Sample() {
    Image image(7, 5);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.At(x, y) = {static_cast<uint8_t>(x * 40 - y * 3), static_cast<uint8_t>(255 - y * 50),
                              static_cast<uint8_t>(x * y * 9), static_cast<uint8_t>((x + y) % 3 * 127)};
        }
    }
    return image;
}

TEST(ImagePng, EveryPixelComesBackFromAnotherDecoder) {
    const Image image = Sample();
    const std::optional<Image> decoded = Image::FromPng(image.ToPng());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, image.width);
    EXPECT_EQ(decoded->height, image.height);
    EXPECT_EQ(decoded->pixels, image.pixels);
}

TEST(ImagePng, ATextChunkLeavesThePixelsAsTheyAreAndPixelsThatDoNotFillThePictureAreRefused) {
    const Image image = Sample();
    const std::span bytes(reinterpret_cast<const uint8_t*>(image.pixels.data()), image.pixels.size() * 4);
    const Png::Text texts[] = {{"density", "2"}};
    const std::string png = Png::Encode(image.width, image.height, bytes, 9, texts);
    using namespace std::string_view_literals;
    EXPECT_NE(png.find("tEXtdensity\0"
                       "2"sv),
              std::string::npos);
    EXPECT_EQ(Image::FromPng(png)->pixels, image.pixels);
    EXPECT_THROW(Png::Encode(image.width + 1, image.height, bytes, 1), std::invalid_argument);
    EXPECT_THROW(Png::Encode(0, 0, {}, 1), std::invalid_argument);
}

}  // namespace
}  // namespace tw

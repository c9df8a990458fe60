#include <gtest/gtest.h>

#include "engine/render/Texture.h"

namespace tw {
namespace {

TEST(TextureHoldings, CountThePicturesBytesAndItsUploadLargestFirst) {
    const auto small = std::make_shared<Texture>("HoldingSmall", Image(4, 4));
    const auto large = std::make_shared<Texture>("HoldingLarge", Image(16, 16));
    std::vector<Texture::Holding> ours;
    for (const Texture::Holding& holding : Texture::Holdings()) {
        if (holding.name.starts_with("Holding")) ours.push_back(holding);
    }
    ASSERT_EQ(ours.size(), 2u);
    EXPECT_EQ(ours[0].name, "HoldingLarge");
    EXPECT_EQ(ours[0].bytes, 16u * 16 * 4);
    EXPECT_EQ(ours[1].bytes, 4u * 4 * 4);
}

}  // namespace
}  // namespace tw

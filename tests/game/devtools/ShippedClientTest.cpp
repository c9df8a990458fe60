// The developer tools go only into the driver and the tests: the client that players run holds none of them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/Paths.h"

namespace tw {
namespace {

std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(ShippedClient, HoldsNoneOfTheDeveloperTools) {
    const std::string client = Read(Paths::Program() + "/tarnwick");
    ASSERT_GT(client.size(), 1000000U) << "the client is not built beside the tests";
    for (const char* name : {"NetworkSample", "DevGuiHost", "DevGuiComponent", "ChatWorkAPI", "DebugTextController",
                             "ImGui", "BattleSpriteGalleryPreview", "EffectGalleryPreview"}) {
        EXPECT_EQ(client.find(name), std::string::npos) << name;
    }
    // The tools are in the driver, which opens their scenes.
    const std::string driver = Read(Paths::Program() + "/tarnwick-drive");
    EXPECT_NE(driver.find("NetworkSample"), std::string::npos);
}

}  // namespace
}  // namespace tw

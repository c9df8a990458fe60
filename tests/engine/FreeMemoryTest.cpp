// What the client gives back to the system of the memory that it frees. Only glibc's own allocator does so.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/Application.h"
#include "engine/World.h"

namespace tw {
namespace {

constexpr size_t kMegabyte = 1 << 20;

/// What of the process the system keeps in memory now.
size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t size = 0, pages = 0;
    statm >> size >> pages;
    return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

/// A block written through, so that all its pages are resident.
std::unique_ptr<char[]> Touched(size_t bytes) {
    auto block = std::make_unique<char[]>(bytes);
    std::memset(block.get(), 1, bytes);
    return block;
}

struct FreeMemoryTest : testing::Test {
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
        GTEST_SKIP() << "Only glibc's own allocator gives free pages back";
#endif
    }
    ~FreeMemoryTest() override {
        World::Clear();
    }
};

// A screen that goes frees much of the heap at once, in the middle of it, where the heap cannot shrink by itself: at
// the end of that frame those free pages go back to the system. A part of a screen that goes leaves them be.
TEST_F(FreeMemoryTest, AScreenThatGoesGivesTheHeapsFreePagesBackAtTheEndOfTheFrame) {
    const Ref<SceneObject> screen = SceneObject::Create("Screen");
    const Ref<SceneObject> part = SceneObject::Create("Part", screen);
    // Blocks below the size that is mapped on its own, then one more above them, which stays and keeps the heap's end
    // in place.
    constexpr size_t kBlockBytes = 64 << 10, kFreedBytes = 32 * kMegabyte;
    std::vector<std::unique_ptr<char[]>> blocks(kFreedBytes / kBlockBytes);
    for (auto& block : blocks) block = Touched(kBlockBytes);
    const auto fence = Touched(kBlockBytes);
    blocks.clear();
    const size_t kept = ResidentBytes();

    part->Destroy();
    World::Step();
    EXPECT_GT(ResidentBytes() + kFreedBytes / 4, kept) << "a part of a screen gave the free pages back";
    screen->Destroy();
    World::Step();
    EXPECT_LT(ResidentBytes() + kFreedBytes * 3 / 4, kept) << "the screen's going kept the free pages";
}

// A picture's pixels of a megabyte or two, decoded on their way to the GPU and let go in the middle of a battle or a
// town, would otherwise stay resident in the heap's free lists until a screen goes. Mapped on their own, they leave
// with their last byte.
TEST_F(FreeMemoryTest, APicturesPixelsAreMappedOnTheirOwnAndGoBackToTheSystemAsSoonAsTheyAreFreed) {
    Application::ReturnLargeBlocks();
    const size_t mapped = mallinfo2().hblkhd;
    auto pixels = Touched(2 * kMegabyte);
    EXPECT_GE(mallinfo2().hblkhd, mapped + 2 * kMegabyte);
    const size_t held = ResidentBytes();
    pixels.reset();
    EXPECT_LT(ResidentBytes() + kMegabyte, held);
}

}  // namespace
}  // namespace tw

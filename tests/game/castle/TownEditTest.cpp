#include <gmock/gmock.h>

#include "engine/render/Texture.h"
#include "game/castle/CastleMainManager.h"
#include "support/MasterData.h"

namespace tw {
namespace {

using eBuildingDirection = CastleMainManager::eBuildingDirection;

// An 8 × 8 texture: opaque in its lower left quarter (rows counted from the bottom), clear elsewhere.
std::shared_ptr<Texture> QuarterTexture() {
    Image image(8, 8, Pixel{0, 0, 0, 0});
    for (int y = 4; y < 8; ++y)
        for (int x = 0; x < 4; ++x) image.At(x, y) = Pixel{255, 255, 255, 255};
    return std::make_shared<Texture>("quarter", std::move(image));
}

TEST(TownTap, APictureIsHitOnlyOnItsOpaquePixelsInsideTheTexture) {
    const auto texture = QuarterTexture();
    // The frame is the whole texture; its anchor is the bottom centre, column 4 of row 0.
    const Rect frame{0, 0, 8, 8};
    struct Case {
        Vector2 fromAnchor;
        float zoom;
        float scaleY;
        bool hit;
    } const cases[] = {
        {{-2, 1}, 1, 100, true},    // the opaque quarter
        {{2, 1}, 1, 100, false},    // clear pixels
        {{-2, 6}, 1, 100, false},   // above the quarter
        {{-2, 1}, 3, 100, false},   // the zoom multiplies the offset, here off the texture's left edge
        {{-2, 2.5f}, 1, 100, true},
        {{-2, 2.5f}, 1, 200, false},  // the vertical factor also holds the sprite's height
        {{-10, 1}, 1, 100, false},  // left of the texture
        {{-2, -3}, 1, 100, false},  // below it
        {{-2, 40}, 1, 100, false},  // above it
        {{30, 1}, 1, 100, false},   // right of it
    };
    for (const Case& c : cases)
        EXPECT_EQ(CastleMainManager::IsOpaqueFramePixel(*texture, frame, c.fromAnchor, c.zoom, c.scaleY), c.hit)
            << c.fromAnchor.x << ", " << c.fromAnchor.y << " at zoom " << c.zoom << " and height " << c.scaleY;
}

TEST(TownRow, TheNextBuildingGoesOneStepOnAlongTheRow) {
    const GridCell at{10, 10};
    const Vector2 size{2, 2};
    EXPECT_EQ(CastleMainManager::MoveBuildPos(at, size, eBuildingDirection::eLB), GridCell(10, 8));
    EXPECT_EQ(CastleMainManager::MoveBuildPos(at, size, eBuildingDirection::eLT), GridCell(12, 10));
    EXPECT_EQ(CastleMainManager::MoveBuildPos(at, size, eBuildingDirection::eRT), GridCell(10, 12));
    EXPECT_EQ(CastleMainManager::MoveBuildPos(at, size, eBuildingDirection::eRB), GridCell(8, 10));
    EXPECT_EQ(CastleMainManager::MoveBuildPos(at, size, eBuildingDirection::eInvalid), at);

    struct Case {
        GridCell step;
        eBuildingDirection expected;
    } const steps[] = {
        {{2, 0}, eBuildingDirection::eLT},
        {{-2, 0}, eBuildingDirection::eRB},
        {{0, 2}, eBuildingDirection::eRT},
        {{0, -2}, eBuildingDirection::eLB},
        {{3, 0}, eBuildingDirection::eInvalid},  // not one building's width: the direction stays
        {{2, 2}, eBuildingDirection::eInvalid},  // diagonal: it stays
        // Signed comparisons: a step down-left passes both tests and the second one wins.
        {{-2, -2}, eBuildingDirection::eLB},
    };
    for (const Case& c : steps)
        EXPECT_EQ(CastleMainManager::RowDirection(c.step, size, eBuildingDirection::eInvalid), c.expected)
            << c.step.x << ", " << c.step.y;
}

TEST(TownStore, TurnedKindsAreStoredAsTheirFirstVariant) {
    LoadMasterData();
    // A wall that turns (its row has several facings) folds into the first variant of its level.
    EXPECT_EQ(CastleMainManager::StoredBuildingID(2403001), 2401001);
    // A keep does not turn: it is stored as it is.
    EXPECT_EQ(CastleMainManager::StoredBuildingID(1001), 1001);
}

TEST(TownCollect, FromFiveToTwentyIconsFlyForAPayOut) {
    EXPECT_EQ(CastleMainManager::FlightIconCount(1, 1000), 5);
    EXPECT_EQ(CastleMainManager::FlightIconCount(500, 1000), 10);
    EXPECT_EQ(CastleMainManager::FlightIconCount(2000, 1000), 20);
    EXPECT_EQ(CastleMainManager::FlightIconCount(2000, 0), 5) << "a pool without a capacity";
    // The pay-out times 20 needs 64 bits.
    EXPECT_EQ(CastleMainManager::FlightIconCount(int64_t{1} << 40, int64_t{1} << 36), 20);
}

}  // namespace
}  // namespace tw

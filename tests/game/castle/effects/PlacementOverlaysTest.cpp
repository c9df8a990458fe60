/*
 * Checks the three overlays used while a building is placed: the footprint of cells, the arrows
 * around a building and the flickering ring of newly opened ground. The scene objects are built by
 * hand, children first, because the controllers work on the sprites or groups below them. The
 * results are read as sets of cells or as local positions, so a cell too many fails a test just as
 * a missing one does. The footprint counts its cells from 0, the ring from 1.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/castle/effects/CastleBuildingArrowController.h"
#include "game/castle/effects/CastleGridDispController.h"
#include "game/castle/effects/CastleGridFlicker.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr int kCells = CastleGridDispController::GRID_NUM;

class PlacementOverlays : public testing::Test {
protected:
    ~PlacementOverlays() override { World::Clear(); }

    /// A footprint display with its 900 cell sprites, as the town's scene lists them.
    static Ref<CastleGridDispController> MakeDisplay() {
        const Ref<SceneObject> parent = SceneObject::Create("Footprint");
        const Ref<SceneObject> object = SceneObject::Create("GridDisp");
        // The display needs this parent, because Disp sets the depth on the parent and not on the
        // display itself.
        object->SetParent(parent);
        for (int i = 0; i < kCells * kCells; ++i) {
            const Ref<SceneObject> cell = SceneObject::Create("Cell");
            cell->SetParent(object);
            cell->AddComponent<Sprite>();
        }
        const Ref<CastleGridDispController> display = object->AddComponent<CastleGridDispController>();
        // Setup gives the cells their places, so it comes after they have been created.
        display->Setup(kCells);
        return display;
    }

    static std::set<std::pair<int, int>> Shown(const CastleGridDispController& display) {
        std::set<std::pair<int, int>> shown;
        // Every cell of the grid is asked, so one left over from an earlier call shows up too.
        for (int x = 0; x < kCells; ++x) {
            for (int y = 0; y < kCells; ++y) {
                if (display.IsCellShown(x, y)) shown.insert({x, y});
            }
        }
        return shown;
    }
};

TEST_F(PlacementOverlays, TheFootprintShowsExactlyItsSquareOrTheRangeWithTheFilledCells) {
    const Ref<CastleGridDispController> display = MakeDisplay();
    // The position is the footprint's lowest cell: from {3, 4}, size 2 covers x 3 to 4 and y 4 to
    // 5.
    display->SetDispSize({3, 4}, 2);
    EXPECT_EQ(Shown(*display), (std::set<std::pair<int, int>>{{3, 4}, {3, 5}, {4, 4}, {4, 5}}));

    std::vector<std::vector<bool>> filled(kCells, std::vector<bool>(kCells, false));
    display->SetDispRange({2, 2}, {2, 2}, filled);
    EXPECT_EQ(Shown(*display), (std::set<std::pair<int, int>>{{2, 2}}));
    filled[7][9] = true;
    // Both ends of the range count, and the filled cells are added wherever they lie. The table is
    // indexed [x][y], so [7][9] is cell {7, 9}. Each call replaces what the last one showed.
    display->SetDispRange({2, 2}, {3, 2}, filled);
    EXPECT_EQ(Shown(*display), (std::set<std::pair<int, int>>{{2, 2}, {3, 2}, {7, 9}}));

    // A footprint hanging over the grid's edge shows only the cells on the grid.
    display->SetDispSize({29, 29}, 2);
    // Size 2 from 29 would reach 30, one past the last index, so three of the four cells drop out.
    EXPECT_EQ(Shown(*display), (std::set<std::pair<int, int>>{{29, 29}}));
}

TEST_F(PlacementOverlays, TheFootprintIsSetUpOnceAndItsDepthFollowsTheKindOfDisplay) {
    const Ref<CastleGridDispController> display = MakeDisplay();
    const std::vector<Ref<Sprite>> sprites =
        display->Object()->GetComponentsInChildren<Sprite>(Search::IncludeInactive);
    const Vector3 placed = sprites[kCells * 3 + 4]->Object()->LocalPosition();
    EXPECT_NE(sprites[0]->Object()->LocalPosition(), placed) << "cell [3][4] is sprite 94 and has its own place";
    // The cell is moved away by hand so that a second Setup, even with another size, would give
    // itself away by putting it back.
    sprites[kCells * 3 + 4]->Object()->SetLocalPosition({0, 0, 0});
    display->Setup(12);
    EXPECT_EQ(sprites[kCells * 3 + 4]->Object()->LocalPosition(), Vector3(0)) << "a second set-up changes nothing";

    display->SetColor(CastleGridDispController::UNPUTTABLE_COLOR);
    // The last sprite, 29 * 30 + 29 = 899, stands for the whole grid.
    EXPECT_EQ(sprites[899]->GetColor(), Color(1, 0, 0, 1));
    display->Disp(CastleGridDispController::DispType::eNormal);
    EXPECT_FLOAT_EQ(display->Object()->Parent()->LocalPosition().z, CastleGridDispController::NORMAL_Z);
    display->Disp(CastleGridDispController::DispType::eRangeSelect);
    EXPECT_FLOAT_EQ(display->Object()->Parent()->LocalPosition().z, CastleGridDispController::RANGESELECT_Z);
    display->Hide();
    EXPECT_FALSE(display->Object()->IsActive());
}

TEST_F(PlacementOverlays, TheArrowsAreSpacedForTheBuildingsSize) {
    const Ref<SceneObject> object = Scenes::LoadText("Arrows", R"(
        <Object name="Arrows" script="CastleBuildingArrowController">
          <Object name="LT" bind="m_RootObjectLT"/><Object name="LB" bind="m_RootObjectLB"/>
          <Object name="RT" bind="m_RootObjectRT"/><Object name="RB" bind="m_RootObjectRB"/>
        </Object>)");
    const Ref<CastleBuildingArrowController> arrows = object->GetComponent<CastleBuildingArrowController>();
    // The children come in the order of the layout: 0 is LT, 1 LB, 2 RT and 3 RB.
    const std::vector<Ref<SceneObject>> groups = object->GetChildren();
    arrows->SetSize(2);
    EXPECT_EQ(groups[0]->LocalPosition(), Vector3(-36, 32, 0));
    EXPECT_EQ(groups[3]->LocalPosition(), Vector3(31, 2, 0));
    arrows->SetSize(4);
    EXPECT_EQ(groups[2]->LocalPosition(), Vector3(41, 56, 0));
    // Only x and y are taken over; the z of 7 is dropped and stays 0.
    arrows->SetPos({5, 6, 7});
    EXPECT_EQ(object->LocalPosition(), Vector3(5, 6, 0));
}

TEST_F(PlacementOverlays, TheFlickerPlacesTheRingThatAGrowthOpens) {
    const Ref<SceneObject> object = SceneObject::Create("GridFlicker");
    // The largest ring, 30 cells to a side, needs 4 * 30 - 4 = 116 sprites, as each corner belongs
    // to two sides.
    for (int i = 0; i < 116; ++i) {
        const Ref<SceneObject> cell = SceneObject::Create("Flicker");
        cell->SetParent(object);
        cell->AddComponent<Sprite>();
    }
    const Ref<CastleGridFlicker> flicker = object->AddComponent<CastleGridFlicker>();
    flicker->Setup(26);
    EXPECT_FALSE(object->IsActive());

    const auto ring = [&](int low, int high) {
        // A multiset keeps duplicates, so a corner placed once for each of its two sides would
        // make the comparison fail.
        std::multiset<std::pair<int, int>> placed;
        for (int k = 0; k < flicker->GetPlacedCount(); ++k) {
            const GridCell cell = flicker->GetPlacedCell(k);
            placed.insert({static_cast<int>(cell.x), static_cast<int>(cell.y)});
        }
        std::multiset<std::pair<int, int>> expected;
        for (int a = low; a <= high; ++a) {
            for (int b = low; b <= high; ++b) {
                if (a == low || a == high || b == low || b == high) expected.insert({a, b});
            }
        }
        return placed == expected;
    };
    // A growth from 10 to 12 opens a ring one cell wide with 4 * 12 - 4 = 44 cells. It is centred
    // in the 30 cells: (30 - 12) / 2 = 9 stay free on each side, so it runs from 10 to 21.
    flicker->SetSize(10, 12);
    EXPECT_EQ(flicker->GetPlacedCount(), 44);
    EXPECT_TRUE(ring(10, 21)) << "each cell of the ring once";
    flicker->SetSize(28, 30);
    EXPECT_EQ(flicker->GetPlacedCount(), 116);
    EXPECT_TRUE(ring(1, 30));
    flicker->SetSize(30, 30);
    EXPECT_EQ(flicker->GetPlacedCount(), 0) << "no growth, nothing placed";
}

}  // namespace
}  // namespace tw

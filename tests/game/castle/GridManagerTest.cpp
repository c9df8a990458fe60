/*
 * Checks the town's grid: the conversions between cells, picture and screen, the usable square,
 * the placing of footprints, and the zooming and resizing of the view. The cell tests run on a
 * bare grid component that the fixture creates, while the view tests load the castle scene,
 * because they need its panel and camera set-up. Screen size and scene are global, so a view test
 * sets the size before it loads the scene and clears the world when it is done.
 */
#include "game/castle/GridManager.h"

#include <gmock/gmock.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/Screen.h"
#include "game/core/scene/GridableObject.h"
#include "widgets/Panel.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

class TownGrid : public testing::Test {
protected:
    TownGrid() {
        m_grid = SceneObject::Create("Grid")->AddComponent<GridManager>();
        m_grid->Setup();
    }
    ~TownGrid() override { World::Clear(); }

    Ref<GridManager> m_grid;
};

MATCHER_P2(Near, x, y, "") {
    return std::abs(arg.x - x) < 1e-3f && std::abs(arg.y - y) < 1e-3f;
}

TEST_F(TownGrid, CellsLieOnTheDiamondOfThePicture) {
    // From corner to corner the 30 diagonal steps climb 206 + 204 = 410 units, about 13.67 each,
    // while x stays at 1.
    EXPECT_THAT(m_grid->GridPosToBGPos({0, 0}), Near(1, -204));
    EXPECT_THAT(m_grid->GridPosToBGPos({30, 30}), Near(1, 206));
    EXPECT_NEAR(m_grid->gridSize(), 18.29f, 0.01f);
    // The tutorial aims with the screen position of a cell that lacks the shift to the picture's centre.
    EXPECT_THAT(m_grid->GridPosToScreenPos({3, 4}),
                Near(m_grid->BGPosToScreenPos(m_grid->GridPosToBGPos({3, 4}) + GridManager::BG_CENTRE).x,
                     m_grid->BGPosToScreenPos(m_grid->GridPosToBGPos({3, 4}) + GridManager::BG_CENTRE).y));
}

TEST_F(TownGrid, AScreenPositionGivesBackItsCell) {
    const GridCell cell{3, 4};
    // The middle of the cell, (3.5, 4.5), is used because a point on its corner could round into a
    // neighbour.
    const Vector2 centre = m_grid->GridPosToBGPos(cell + Vector2(0.5f));
    EXPECT_EQ(m_grid->ScreenPosToGridPos(m_grid->BGPosToScreenPos(centre)), cell);
}

TEST_F(TownGrid, TheUsableSquareIsCentredAndAnOddSizeGivesOneCellMore) {
    struct Case {
        int size, min, max;
    };
    // Both limits are exclusive. Size 20 gives 4 and 25, so cells 5 to 24 are usable, which is 25
    // - 4 - 1 = 20. Size 25 leaves an odd rest of 5 cells, takes 2 off each side and keeps cells 2
    // to 27, which is 26.
    for (const Case c : {Case{20, 4, 25}, Case{30, -1, 30}, Case{25, 1, 28}, Case{14, 7, 22}}) {
        m_grid->ChangeGridSize(c.size);
        EXPECT_EQ(m_grid->GetDisableGridMin(), c.min) << c.size;
        EXPECT_EQ(m_grid->GetDisableGridMax(), c.max) << c.size;
        int usable = 0;
        // The usable area is a square with the same limits on both axes, so walking the diagonal
        // counts its side.
        for (int x = 0; x < 30; ++x) usable += m_grid->GetGridState(x, x) == GridManager::eGridState::eEmpty ? 1 : 0;
        EXPECT_EQ(usable, c.max - c.min - 1) << c.size;
    }
}

TEST_F(TownGrid, FootprintsAreClampedAndTestedAtTheirCorners) {
    m_grid->ChangeGridSize(20);
    EXPECT_EQ(m_grid->ClampObjectPos({3, 10}, {2, 2}, eDirection::eRB), GridCell(5, 10));
    // A piece two cells wide must start at 23 to end on 24, the last usable cell.
    EXPECT_EQ(m_grid->ClampObjectPos({24, 10}, {2, 2}, eDirection::eRB), GridCell(23, 10));
    // The result is the shift that brings the rectangle inside, not its new position: from 4 to 5
    // on both axes.
    EXPECT_EQ(m_grid->ClampObjectRect({4, 4, 3, 3}), Vector2(1, 1));

    EXPECT_TRUE(m_grid->IsInBounds({5, 5}, {3, 1}, eDirection::eRB));
    EXPECT_TRUE(m_grid->IsInBounds({22, 22}, {3, 1}, eDirection::eLT)) << "up to cell 24 on both axes";
    EXPECT_TRUE(m_grid->IsInBounds({5, 23}, {3, 1}, eDirection::eRB)) << "3 × 1 as it stands";
    EXPECT_FALSE(m_grid->IsInBounds({5, 23}, {3, 1}, eDirection::eLT)) << "eLT squares it to 3 × 3, past cell 24";
    m_grid->ChangeGridSize(30);
    EXPECT_FALSE(m_grid->IsInBounds({28, 0}, {3, 1}, eDirection::eRB));
    EXPECT_FALSE(m_grid->IsInBounds({-1, 0}));
}

TEST_F(TownGrid, OnlyTheCornersDecideTheBoundsButEveryCellDecidesThePlace) {
    m_grid->ChangeGridSize(30);
    auto object = SceneObject::Create("Piece")->AddComponent<GridableObject>();
    object->SetSize({1, 1});
    // The piece lies in the middle of the 3 × 3 footprint tested below, which covers cells 5 to 7,
    // so none of the four corners touches it.
    object->SetGridPos({6, 6});
    m_grid->AddObject(*object);
    EXPECT_TRUE(m_grid->IsInBounds({5, 5}, {3, 3}, eDirection::eRB));
    EXPECT_FALSE(m_grid->IsPuttable({5, 5}, {3, 3}, eDirection::eRB));
    EXPECT_EQ(m_grid->GetObjectByGridPos({6, 6}), object);
    m_grid->RemoveObject(*object);
    EXPECT_TRUE(m_grid->IsPuttable({5, 5}, {3, 3}, eDirection::eRB));
}

TEST(TownView, APinchZoomsWithinItsRangeAndEasesBackFromAbove297) {
    Screen::SetSize(1136, 640);
    Scenes::Load("CastleMaster");
    const Ref<GridManager> grid = GridManager::Instance;
    ASSERT_TRUE(grid);
    grid->Setup();
    grid->Scaling(3, {568, 320});
    ASSERT_FLOAT_EQ(grid->GetBGScale(), 3);
    grid->OnPinch(1, {568, 320});
    grid->OnPinch(1.1f, {568, 320});
    EXPECT_FLOAT_EQ(grid->GetBGScale(), 3) << "3 × 1.1^1.5 is past 3.3";
    // The refused step leaves no trace: the new factor applies to 3, and 3 × 1.03^1.5 is about
    // 3.136, inside the range.
    grid->OnPinch(1.03f, {568, 320});
    EXPECT_NEAR(grid->GetBGScale(), 3.136f, 0.001f);
    grid->OnPinch(-1, {568, 320});
    int frames = 0;
    // The easing advances with each UpdateMain. The limit of 20 frames ends the loop even if the
    // scale never comes down.
    while (grid->GetBGScale() > 2.97f + 1e-4f && frames < 20) {
        grid->UpdateMain();
        ++frames;
    }
    EXPECT_EQ(frames, 6);
    EXPECT_FLOAT_EQ(grid->GetBGScale(), 2.97f);

    // The wheel is a pinch of its own about the pointer.
    grid->OnScroll(-1);
    EXPECT_LT(grid->GetBGScale(), 2.97f);
    World::Clear();
}

TEST(TownView, AWidenedWindowShowsTheTownAcrossItsNewWidthAndKeepsTheViewOnThePicture) {
    Screen::SetSize(960, 640);
    Scenes::Load("CastleMaster");
    const Ref<GridManager> grid = GridManager::Instance;
    ASSERT_TRUE(grid);
    grid->Setup();
    const Ref<Panel> view = grid->GetDraggablePanel()->Object()->GetComponent<Panel>();
    ASSERT_TRUE(view);
    ASSERT_FLOAT_EQ(view->ClipRange().z, 960);
    // Drawn to the right edge of the picture at the narrow size, where a wider view would run past it.
    grid->Move({-1000, 0});
    // Picture positions are measured from its middle here, so its sides lie at plus and minus this
    // value.
    const float edge = GridManager::BG_CENTRE.x;
    ASSERT_NEAR(grid->ScreenPosToBGPos({960, 320}).x, edge, 1);

    Screen::SetSize(1136, 640);
    // The new screen size is taken up in UpdateMain, so the checks have to come after it.
    grid->UpdateMain();
    EXPECT_FLOAT_EQ(view->ClipRange().z, 1136) << "the old width would leave bands at both sides";
    EXPECT_FLOAT_EQ(view->ClipRange().w, 640);
    EXPECT_LE(grid->ScreenPosToBGPos({1136, 320}).x, edge + 1) << "the view came back onto the picture";
    EXPECT_GE(grid->ScreenPosToBGPos({0, 320}).x, -edge - 1);
    const GridCell cell{3, 4};
    EXPECT_EQ(grid->ScreenPosToGridPos(grid->BGPosToScreenPos(grid->GridPosToBGPos(cell + Vector2(0.5f)))), cell)
        << "a touch still finds its cell at the new size";

    Screen::SetSize(2000, 640);
    grid->UpdateMain();
    EXPECT_FLOAT_EQ(view->ClipRange().z, GridManager::BG_WIDTH) << "never wider than the picture";
    World::Clear();
    // The size outlives the test, so it is set back from the extreme width for whatever runs next.
    Screen::SetSize(1136, 640);
}

TEST(TownGridDirection, AMovementGivesItsFacing) {
    // No movement at all still gives a facing, and a y of 0 counts as downward: (1, 0) faces eRB,
    // not eRT.
    EXPECT_EQ(GridManager::GetDirection({0, 0}), eDirection::eLB);
    EXPECT_EQ(GridManager::GetDirection({1, 0}), eDirection::eRB);
    EXPECT_EQ(GridManager::GetDirection({1, 1}), eDirection::eRT);
    EXPECT_EQ(GridManager::GetDirection({-1, 1}), eDirection::eLT);
}

}  // namespace
}  // namespace tw

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>

#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "game/api/records/Battle.h"
#include "game/battle/view/BattleBuildingObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleLook.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleMapView.h"
#include "game/battle/view/BattleObject.h"
#include "game/battle/view/BattleObjectBuilder.h"
#include "game/rules/BattleMapObject.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/Stacking.h"

namespace tw {
namespace {

// The grid of the battle scene without the map viewer: a view that drags, a zoom root and a scale root.
constexpr std::string_view kGrid = R"(
<UIRoot name="Root" layer="16">
  <Object name="Grid" script="BattleGridManager">
    <Panel name="View" bind="m_RistrictPanel" script="UIDraggablePanel" clipping="Hard" clip="0 0 1138 640"
           drag="1 1 0" dragEffect="Momentum" restrictWithinPanel="false" wheelStep="0" touchArea="false">
      <Object name="ZoomRoot" bind="m_zoomRoot">
        <Object name="BGScaleRoot" bind="m_bgScaleRoot">
          <Object name="Chips" script="BattleMapChipManager"/>
          <Object name="Builder" script="BattleObjectBuilder"/>
        </Object>
      </Object>
    </Panel>
  </Object>
</UIRoot>)";

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of " << expected.x << "," << expected.y;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of " << expected.x << "," << expected.y;
}

struct BattleGridTest : testing::Test, Driving {
    BattleGridTest() {
        const Ref<SceneObject> root = Scenes::LoadText("BattleGridTest", kGrid);
        Frames();
        grid = root->FindRecursive("Grid")->GetComponent<BattleGridManager>();
        chips = root->FindRecursive("Chips")->GetComponent<BattleMapChipManager>();
        builder = root->FindRecursive("Builder")->GetComponent<BattleObjectBuilder>();
        grid->Setup(20, 20, BattleUtil::kDefaultMapScale, BattleUtil::kDefaultMapChipScale);
        BattleObject::s_Grid = grid;
    }

    /// The screen pixel of a background position, worked out from the view's own numbers.
    Vector2 PixelOf(Vector2 bg) const { return Pixel(bg * grid->currentScale() - grid->ViewCenter()); }

    Ref<BattleGridManager> grid;
    Ref<BattleMapChipManager> chips;
    Ref<BattleObjectBuilder> builder;
};

TEST_F(BattleGridTest, PlacesTheDiamondAroundTheMiddle) {
    ExpectNear(grid->xAxis(), {21, 11});
    ExpectNear(grid->thickness(), {0, 19 / 3.0f});
    ExpectNear(grid->GridPosToBGPos({0, 0}), {0, -220});
    ExpectNear(grid->GridPosToBGPos({20, 20}), {0, 220});
    ExpectNear(grid->GridPosToBGPos({20, 0}), {420, 0});
    EXPECT_FLOAT_EQ(grid->currentScale(), BattleUtil::kDefaultMapScale);
    EXPECT_EQ(grid->GetState(), BattleGridManager::eState::Main);
}

TEST_F(BattleGridTest, FindsTheCellOfEveryFaceAndTheRingOutside) {
    const Vector2 th = grid->thickness();
    for (int x = -1; x <= 20; ++x) {
        for (int y = -1; y <= 20; ++y) {
            const GridCell cell(x, y);
            EXPECT_EQ(grid->BGPosToGridPos(grid->GridPosToBGPos(cell + 0.5f) + th), cell) << x << "," << y;
        }
    }
    // Below the first cell lies (-1, -1), not the first cell.
    EXPECT_EQ(grid->BGPosToGridPos(grid->GridPosToBGPos({-0.5f, -0.5f}) + th), GridCell(-1, -1));
    // The face is raised: the cell's own lowest corner, unraised, already lies in the ring below.
    EXPECT_EQ(grid->BGPosToGridPos(grid->GridPosToBGPos({5.5f, 5.1f})), GridCell(5, 4));
}

TEST_F(BattleGridTest, ATapFindsItsCellAtEveryZoomAndAfterADrag) {
    const GridCell cells[] = {{10, 10}, {8, 12}, {12, 9}, {10, 7}, {11, 11}};
    for (const float zoom : {2.0f, 3.3f, 5.4f, 6.0f}) {
        grid->Scaling(zoom, Pixel({37, -52}));
        ASSERT_FLOAT_EQ(grid->currentScale(), zoom);
        for (const Vector2& drag : {Vector2(0), Vector2(-90, 40)}) {
            grid->Move(drag);
            for (const GridCell& cell : cells) {
                // A point inside the cell's face, off its middle.
                const Vector2 face =
                    grid->GridPosToBGPos(cell + Vector2(0.3f, 0.6f)) + Vector2(0, 19 / 3.0f) /* the raise */;
                EXPECT_EQ(grid->ScreenPosToGridPos(PixelOf(face)), cell)
                    << "zoom " << zoom << ", " << cell.x << "," << cell.y;
            }
        }
    }
}

// A desktop window resized in a battle: the view's clip and middle follow the new width, so that the board fills it (it
// stayed clipped to the width that the battle began with, with bare bands at the sides), and a tap still finds its
// cell.
TEST_F(BattleGridTest, TheViewFollowsAWindowResizedInTheBattle) {
    const int width = Screen::Width(), height = Screen::Height();
    grid->Move({-60, 30});
    const Panel& view = *grid->Object()->FindRecursive("View")->GetComponent<Panel>();
    for (const int wide : {960, 1136, 1000}) {
        Screen::SetSize(wide, 640);
        grid->UpdateMain();
        EXPECT_FLOAT_EQ(view.ClipRange().z, static_cast<float>(wide));
        const GridCell cell(10, 10);
        const Vector2 face = grid->GridPosToBGPos(cell + Vector2(0.3f, 0.6f)) + Vector2(0, 19 / 3.0f);
        EXPECT_EQ(grid->ScreenPosToGridPos(PixelOf(face)), cell) << wide;
    }
    Screen::SetSize(width, height);
}

TEST_F(BattleGridTest, ZoomsOnlyBetweenTwoAndSixAboutTheFocus) {
    const Vector2 focus = Pixel({200, 100});
    const Vector2 under = grid->ScreenPosToBGPos(focus);
    grid->Scaling(1.9f, focus);
    grid->Scaling(6.5f, focus);
    EXPECT_FLOAT_EQ(grid->currentScale(), BattleUtil::kDefaultMapScale);
    grid->Scaling(3, focus);
    EXPECT_FLOAT_EQ(grid->currentScale(), 3);
    ExpectNear(grid->ScreenPosToBGPos(focus), under);

    // A pinch from 3 whose fingers spread to twice their distance asks for 8.49, which is refused.
    grid->OnPinchBG({100, 1, focus});
    grid->OnPinchBG({100, 1.2f, focus});
    const float spread = grid->currentScale();
    EXPECT_NEAR(spread, 3 * std::pow(1.2f, 1.5f), 1e-4);
    grid->OnPinchBG({100, 2, focus});
    EXPECT_FLOAT_EQ(grid->currentScale(), spread);
    grid->OnPinchBG({100, -1, focus});
    grid->OnPinchBG({0, 1, focus});
    EXPECT_FLOAT_EQ(grid->currentScale(), spread) << "a pinch without distance is ignored";

    // The wheel pinches about the pointer, and each pinch starts again from the zoom it finds.
    const Vector2 pointer = Pixel({-150, 60});
    const Vector2 pointed = grid->ScreenPosToBGPos(pointer);
    grid->OnWheelBG(-2, pointer);
    EXPECT_NEAR(grid->currentScale(), spread * std::pow(1.1f, -3.0f), 1e-4);
    ExpectNear(grid->ScreenPosToBGPos(pointer), pointed);
    grid->OnWheelBG(-40, pointer);
    EXPECT_LT(grid->currentScale(), BattleGridManager::BG_MIN_SCALE * std::pow(1.1f, 1.5f))
        << "a long turn stops within a notch of the limit";
    EXPECT_GE(grid->currentScale(), BattleGridManager::BG_MIN_SCALE);
}

TEST_F(BattleGridTest, BringsAViewThatStrayedBackOntoTheDiamondOnceLetGo) {
    grid->OnPressBG();
    grid->Move({-3000, -2000});
    grid->UpdateMain();
    const Vector2 strayed = grid->ViewCenter();
    EXPECT_EQ(strayed, Vector2(3000, 2000)) << "held by the finger";
    grid->OnReleaseBG();
    grid->UpdateMain();
    const Vector2 back = grid->ViewCenter();
    // On the upper right edge of the diamond, pushed out 200 units at each corner.
    const float s = grid->currentScale();
    const Vector2 right = Vector2(420 * s + 200, 0), top = Vector2(0, 220 * s + 200);
    EXPECT_NEAR(back.x / right.x + back.y / top.y, 1, 1e-3);
    grid->UpdateMain();
    EXPECT_EQ(grid->ViewCenter(), back) << "a view on the diamond stays";
}

TEST_F(BattleGridTest, RegistersWhatFitsAndFindsItByCell) {
    EXPECT_TRUE(grid->IsInBounds({19, 0}, {1, 1}, eDirection::eRB));
    EXPECT_FALSE(grid->IsInBounds({19, 0}, {2, 1}, eDirection::eRB));
    EXPECT_TRUE(grid->IsInBounds({0, 19}, {2, 1}, eDirection::eRB));
    EXPECT_FALSE(grid->IsInBounds({0, 19}, {2, 1}, eDirection::eLT)) << "facing left-top squares the footprint";
    EXPECT_FALSE(grid->IsInBounds({-1, 0}, {1, 1}, eDirection::eRB));

    const auto make = [&](GridCell cell, GridCell size) {
        const Ref<BattleObject> object = builder->CreateTerrain(0)->GetComponent<BattleObject>();
        object->SetSize(size);
        object->SetGridPos(cell);
        return Ref<GridableObject>(object.Get());
    };
    const Ref<GridableObject> large = make({3, 3}, {2, 2}), small = make({4, 4}, {1, 1}),
                              outside = make({19, 19}, {2, 2});
    grid->AddObject(large);
    grid->AddObject(small);
    grid->AddObject(outside);
    grid->AddObject(large);
    EXPECT_FALSE(grid->IsExistObject(outside));
    EXPECT_EQ(grid->GetObjectArray()->size(), 2u);
    EXPECT_EQ(grid->GetObjectByGridPos({4, 4}), small) << "the large one was added again after the small one";
    EXPECT_EQ(grid->GetObjectsByGridPos({4, 4})->size(), 2u);
    EXPECT_EQ(grid->GetObjectByGridPos({3, 4}), large);
    EXPECT_FALSE(grid->GetObjectsByGridPos({9, 9}).has_value()) << "none, not an empty list";
    EXPECT_FALSE(grid->GetObjectByGridPos({-1, 3}));
    grid->RemoveObject(small);
    EXPECT_EQ(grid->GetObjectByGridPos({4, 4}), large);
}

TEST_F(BattleGridTest, KeepsChipsByCellAndOneUpperChipEach) {
    chips->Setup(3, 2, BattleUtil::kDefaultMapScale, BattleUtil::kDefaultMapChipScale);
    EXPECT_FLOAT_EQ(BattleMapChipManager::chipScale(), 1 / 5.4f * 1.8f);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 2; ++y) {
            const Ref<BattleObject> chip = builder->CreateTerrain(x + y)->GetComponent<BattleObject>();
            chip->SetGridPos({x, y});
            chips->Add(chip);
        }
    }
    EXPECT_EQ(chips->Get(GridCell(-0.5f, 0))->TextureName(), "BattleMapChip_000000");
    EXPECT_EQ(chips->Get(2, 1)->TextureName(), "BattleMapChip_000003");
    EXPECT_FALSE(chips->Get(-1, 0));
    EXPECT_FALSE(chips->Get(3, 0));
    EXPECT_NEAR(chips->Get(0, 0)->chipSize(), 128 / 3.0f, 1e-3);

    const Ref<SceneObject> first = builder->CreateUpperChip("BattleMapChip_000034");
    const Ref<SceneObject> second = builder->CreateUpperChip("BattleMapChip_000035");
    const Ref<SceneObject> other = builder->CreateUpperChip("BattleMapChip_000036");
    chips->AddAdditionalChip(first, {1, 1}, BattleMapChipManager::eAChipType::wall);
    chips->AddAdditionalChip(other, {0, 1}, BattleMapChipManager::eAChipType::ruin);
    chips->AddAdditionalChip(second, {1, 1}, BattleMapChipManager::eAChipType::wall);
    chips->DeleteAdditionalChip({2, 0});
    Frames();
    EXPECT_FALSE(first) << "the chip it replaced is destroyed";
    ASSERT_EQ(chips->upperChips().size(), 2u);
    EXPECT_EQ(chips->GetAdditionalChip(1, 1)->obj, second);
    EXPECT_EQ(chips->upperChips().back().obj, second);
    EXPECT_EQ(chips->GetAdditionalChip(2, 0), nullptr);

    // The next map stands on none of the last one's chips, ruins and walls included.
    const Ref<BattleObject> ground = chips->Get(0, 0);
    chips->Setup(2, 2, BattleUtil::kDefaultMapScale, BattleUtil::kDefaultMapChipScale);
    Frames();
    EXPECT_FALSE(ground);
    EXPECT_FALSE(second);
    EXPECT_FALSE(other);
    EXPECT_TRUE(chips->upperChips().empty());
    EXPECT_FALSE(chips->Get(0, 0));
}

TEST_F(BattleGridTest, TheFacesHideWhatLiesWhollyUnderThemAndTheSidesThatTheChipsInFrontCover) {
    // A board of four by four with a hole at (2, 2), in the middle of the view.
    grid->Setup(4, 4, BattleUtil::kDefaultMapScale, BattleUtil::kDefaultMapChipScale);
    chips->Setup(4, 4, BattleUtil::kDefaultMapScale, BattleUtil::kDefaultMapChipScale);
    for (int y = 3; y >= 0; --y) {
        for (int x = 3; x >= 0; --x) {
            if (x == 2 && y == 2) continue;
            const Ref<BattleObject> chip = builder->CreateTerrain(0)->GetComponent<BattleObject>();
            chip->SetGridPos({x, y});
            chip->BuildImmediate();
            chips->Add(chip);
        }
    }
    Frames();
    const auto sidesHidden = [&](int x, int y) { return !chips->Get(x, y)->GetSprite()->ShownParts().empty(); };
    EXPECT_TRUE(sidesHidden(1, 1));
    EXPECT_TRUE(sidesHidden(3, 1));
    EXPECT_TRUE(sidesHidden(2, 1));
    EXPECT_FALSE(sidesHidden(0, 2)) << "on the front edge";
    EXPECT_FALSE(sidesHidden(2, 0)) << "on the other front edge";
    EXPECT_FALSE(sidesHidden(3, 3)) << "behind the hole";
    EXPECT_FALSE(sidesHidden(2, 3)) << "behind the hole";

    // A square about a place on the faces, in cells, and of a half side in the background's units.
    const auto around = [&](Vector2 cells, float half) {
        const Vector2 middle = grid->GridPosToBGPos(cells) + grid->thickness();
        const Vector2 steps[] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        std::array<Vector3, 4> corners;
        for (int i = 0; i < 4; ++i) corners[i] = chips->Object()->TransformPoint({middle + steps[i], 0});
        return corners;
    };
    // A tenth of a cell's half width.
    const float small = grid->xAxis().x * 0.1f;
    EXPECT_TRUE(chips->HidesWholly(around({1.5f, 1.5f}, small)));
    EXPECT_TRUE(chips->HidesWholly(around({1, 1}, small))) << "across the seams of four faces";
    EXPECT_FALSE(chips->HidesWholly(around({2.5f, 2.5f}, small))) << "over the hole";
    EXPECT_FALSE(chips->HidesWholly(around({2, 2}, small))) << "by the hole";
    EXPECT_FALSE(chips->HidesWholly(around({0.02f, 1.5f}, small / 10))) << "at the edge of the board";

    chips->Get(1, 1)->GetSprite()->SetAlpha(0.5f);
    Frames();
    EXPECT_FALSE(chips->HidesWholly(around({1.5f, 1.5f}, small))) << "a faded chip";
    EXPECT_FALSE(sidesHidden(2, 1)) << "behind the faded chip";
    chips->Get(1, 1)->GetSprite()->SetAlpha(1);
    Frames();
    EXPECT_TRUE(sidesHidden(2, 1)) << "opaque again";

    // The chips are asked again only after something was switched on or off, or turned opaque or not, anywhere.
    Frames(3);
    chips->Get(1, 0)->Object()->SetActive(false);
    Frames();
    EXPECT_FALSE(sidesHidden(2, 1)) << "behind a chip switched off";
    EXPECT_FALSE(sidesHidden(1, 1));
    chips->Get(1, 0)->Object()->SetActive(true);
    Frames();
    EXPECT_TRUE(sidesHidden(2, 1));
    chips->Get(1, 0)->GetSprite()->SetEnabled(false);
    Frames();
    EXPECT_FALSE(sidesHidden(1, 1)) << "behind a chip whose picture is off";
}

TEST_F(BattleGridTest, TheMapStepsEachChipThatWaitsForItsRingTillItPulses) {
    chips->Setup(3, 3, BattleUtil::kDefaultMapScale, BattleUtil::kDefaultMapChipScale);
    for (int y = 2; y >= 0; --y) {
        for (int x = 2; x >= 0; --x) {
            const Ref<BattleObject> chip = builder->CreateTerrain(0)->GetComponent<BattleObject>();
            chip->SetGridPos({x, y});
            chip->BuildImmediate();
            chips->Add(chip);
        }
    }
    Frames(3);
    // A ring 4 waits two thirds of a second, a ring 5 a second; the second begins to wait while the first does.
    const Ref<BattleObject> first = chips->Get(2, 1), second = chips->Get(0, 2);
    first->SetSkillArea(4, false);
    Frames(10);
    second->SetSkillArea(5, false);
    Frames(11);
    EXPECT_EQ(first->GetState(), BattleObject::eState::Idle);
    EXPECT_EQ(second->GetState(), BattleObject::eState::WaitDelay);
    Frames(20);
    EXPECT_EQ(second->GetState(), BattleObject::eState::Idle);
    EXPECT_EQ(second->ChipColor(), BattleObject::eColor::SkillColor);
    // Set to wait by its state alone, with its time already up, a chip is stepped back to idle in the next frame.
    Frames(3);
    first->SetState(BattleObject::eState::WaitDelay);
    Frames();
    EXPECT_EQ(first->GetState(), BattleObject::eState::Idle);
}

int LargestDifference(const Image& a, const Image& b) {
    int largest = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const Pixel p = a.pixels[i], q = b.pixels[i];
        for (const int d : {p.r - q.r, p.g - q.g, p.b - q.b}) largest = std::max(largest, std::abs(d));
    }
    return largest;
}

/// The battle screen's board over its backdrop, of `side` by `side` cells, laid as the battle lays it, each cell with
/// the chip that `kind` gives it (none for a negative kind).
struct BattleBoardLook : testing::Test {
    void Lay(int side, const std::function<int(int x, int y)>& kind) {
        Window::OpenOffscreen();
        Screen::SetSize(1136, 640);
        root = Scenes::Load("BattleBoardOverBackdrop");
        World::Step();
        grid = root->FindRecursive("Grid")->GetComponent<BattleGridManager>();
        chips = root->FindRecursive("Chips")->GetComponent<BattleMapChipManager>();
        builder = root->FindRecursive("Builder")->GetComponent<BattleObjectBuilder>();
        grid->Setup(side, side, BattleUtil::kDefaultMapScale, BattleUtil::kDefaultMapChipScale);
        chips->Setup(side, side, BattleUtil::kDefaultMapScale, BattleUtil::kDefaultMapChipScale);
        BattleObject::s_Grid = grid;
        for (int y = side - 1; y >= 0; --y) {
            for (int x = side - 1; x >= 0; --x) {
                if (kind(x, y) < 0) continue;
                const Ref<BattleObject> chip = builder->CreateTerrain(kind(x, y))->GetComponent<BattleObject>();
                chip->SetGridPos({x, y});
                chip->BuildImmediate();
                chips->Add(chip);
            }
        }
    }
    ~BattleBoardLook() override {
        BattleObject::s_Grid = {};
        World::Clear();
    }

    Ref<SceneObject> root;
    Ref<BattleGridManager> grid;
    Ref<BattleMapChipManager> chips;
    Ref<BattleObjectBuilder> builder;
};

TEST_F(BattleBoardLook, LeavingOutWhatTheFacesHideChangesNoPixel) {
    // Meadow with a river across it and a hole, larger than the view.
    constexpr int kSide = 12;
    Lay(kSide, [](int x, int y) { return x == 6 && y == 5 ? -1 : y == 4 ? BattleMapObject::eRiver2 : (x + y) % 4; });
    World::Step();
    // The first drawing teaches the chips' texture which of its pixels are covered.
    Graphics::Capture();
    const Image lean = Graphics::Capture();
    const size_t leanIndices = Graphics::Prepare().Indices().size();

    const Ref<Sprite> backdrop = root->FindRecursive("BackGround")->GetComponent<Sprite>();
    backdrop->SetCoveredTest({});
    for (int x = 0; x < kSide; ++x)
        for (int y = 0; y < kSide; ++y)
            if (const Ref<BattleObject>& chip = chips->Get(x, y)) chip->GetSprite()->SetShownParts({});
    const Image whole = Graphics::Capture();
    EXPECT_NE(Graphics::Prepare().Indices().size(), leanIndices) << "something was left out";
    // The seams between the faces let a trace of the backdrop and of the sides behind them through.
    EXPECT_LE(LargestDifference(lean, whole), 2);
}

TEST_F(BattleBoardLook, TheDrawingLeavesOutOnlyChipsWhollyOutsideTheView) {
    constexpr int kSide = 30;
    Lay(kSide, [](int x, int y) { return (x * 7 + y) % 5; });
    // A tower stands among the chips, which the drawing never leaves out.
    const Ref<BattleBuildingObject> tower = builder->CreateObject(0)->GetComponent<BattleBuildingObject>();
    tower->Object()->SetParent(chips->Object());
    tower->SetGridPos({0, 0});
    World::Step();

    const ClipArea clip = Stacking::ClipAt(*chips->Object());
    const ChildCulling::MayShow mayShow = chips->ShownIn(clip, Vector3(0));
    ASSERT_TRUE(mayShow);
    int left = 0;
    for (const SceneObject* child : chips->Object()->ActiveChildren()) {
        if (mayShow(*child)) continue;
        ++left;
        const Rect bounds = child->GetComponent<Sprite>()->BoundsIn(SceneObject::Top());
        EXPECT_TRUE(bounds.x >= clip.max.x || bounds.x + bounds.width <= clip.min.x || bounds.y >= clip.max.y ||
                    bounds.y + bounds.height <= clip.min.y)
            << child->Name() << " reaches into the view";
    }
    EXPECT_GT(left, kSide * kSide / 2) << "most of a large map lies outside the view";
    EXPECT_TRUE(mayShow(*tower->Object()));

    Graphics::Capture();
    const Image lean = Graphics::Capture();
    const size_t leanIndices = Graphics::Prepare().Indices().size();
    chips->SetEnabled(false);
    const Image whole = Graphics::Capture();
    EXPECT_EQ(Graphics::Prepare().Indices().size(), leanIndices);
    EXPECT_EQ(LargestDifference(lean, whole), 0);
}

// The builder's other ids make the tower's object bare: no tower's pictures show for what is not a tower.
TEST_F(BattleGridTest, AnObjectOfAnotherIdIsTheTowersObjectWithoutItsPictures) {
    const Ref<SceneObject> tower = builder->CreateObject(0);
    const Ref<SceneObject> other = builder->CreateObject(3);
    ASSERT_TRUE(tower && other);
    const Ref<BattleBuildingObject> bare = other->GetComponent<BattleBuildingObject>();
    ASSERT_TRUE(bare && bare->GetSprite());
    EXPECT_TRUE(other->Find("LabelLastTime"));
    EXPECT_EQ(tower->GetComponent<BattleBuildingObject>()->TextureName(), "BattleBuildingObjects_000000");
    EXPECT_EQ(bare->TextureName(), "");
    bare->Build({.x = 2, .y = 2, .kind = 1, .hp = 10, .maxhp = 10, .buildRemain = 0, .belonging = 1});
    EXPECT_EQ(bare->GetSprite()->SpriteName(), "") << "it has no east side's tower to show";
}

TEST_F(BattleGridTest, BuildsTowersFromTheirRecordsAndHidesThem) {
    chips->Setup(20, 20, BattleUtil::kDefaultMapScale, BattleUtil::kDefaultMapChipScale);
    const Ref<BattleObject> ground = builder->CreateTerrain(BattleMapObject::eTowerArea1)->GetComponent<BattleObject>();
    ground->SetGridPos({4, 5});
    chips->Add(ground);
    const auto make = [&] {
        const Ref<BattleBuildingObject> tower = builder->CreateObject(0)->GetComponent<BattleBuildingObject>();
        grid->AddObject(Ref<GridableObject>(tower.Get()));
        return tower;
    };
    const auto label = [](const Ref<BattleBuildingObject>& tower) {
        return tower->Object()->Find("LabelLastTime")->GetComponent<Label>()->Text();
    };
    const Ref<BattleBuildingObject> tower = make();
    tower->buildRemain = 5;
    EXPECT_FALSE(tower->Build({.x = 4, .y = 5, .kind = 1, .hp = 30, .maxhp = -1, .buildRemain = 2, .belonging = 1}));
    EXPECT_EQ(tower->buildRemain, 5) << "without a maximum the count is not taken over";
    EXPECT_EQ(label(tower), "5ターン");
    // The count stands on the tower's chip, below the middle of the cell's face, at the size of the board's other
    // marks; below the chip it hung under the tower, far under it at a siege's zoom.
    const Ref<SceneObject> count = tower->Object()->Find("LabelLastTime");
    const float px = BattleMapChipManager::chipScale();
    EXPECT_GE(count->LocalPosition().y - count->LocalScale().y / 2, 0);
    EXPECT_LT(count->LocalPosition().y, (BattleUtil::gridThickness.y + BattleUtil::gridXAxis.y) * px);
    EXPECT_LE(count->LocalScale().y, 20 * px);
    EXPECT_FALSE(tower->IsBuildingFinished());
    EXPECT_EQ(ground->TextureName(), "BattleMapChip_000031");
    EXPECT_FALSE(grid->IsInTower({4, 5})) << "not while it is being built";

    EXPECT_FALSE(tower->Build({.x = 4, .y = 5, .kind = -1, .hp = -1, .maxhp = 10, .buildRemain = -1, .belonging = -1}));
    EXPECT_EQ(label(tower), "建設中");
    EXPECT_EQ(tower->kind, 1);
    EXPECT_TRUE(tower->Build({.x = 4, .y = 5, .kind = 1, .hp = 10, .maxhp = 10, .buildRemain = 0, .belonging = 2}));
    EXPECT_EQ(label(tower), "0ターン");
    EXPECT_EQ(tower->GetSprite()->SpriteName(), "BattleBuildingObjects_000003") << "the west side's tower";
    EXPECT_TRUE(grid->IsInTower({4, 5}));
    EXPECT_FALSE(grid->IsInTower({4, 6}));

    // A hidden building before a finished one over the same cell keeps the cell out of every tower.
    const Ref<BattleBuildingObject> later = make();
    later->Build({.x = 4, .y = 5, .kind = 1, .hp = 10, .maxhp = 10, .buildRemain = 0, .belonging = 1});
    tower->setHidden(true);
    EXPECT_FALSE(grid->IsInTower({4, 5}));
    EXPECT_EQ(ground->TextureName(), "BattleMapChip_000031") << "hiding takes effect in the next frame";
    Frames();
    EXPECT_EQ(ground->TextureName(), "BattleMapChip_000030");
    EXPECT_FALSE(tower->Object()->Find("Sprite")->IsActive());
    grid->HideBuildingObjects();
    EXPECT_TRUE(later->hidden());
    EXPECT_EQ(grid->GetBuildingObjects().size(), 2u);
    tower->BuildImmediate();
    EXPECT_TRUE(tower->Object()->Find("Sprite")->IsActive()) << "building shows it again at once";
}

// The map viewer, tapped as the player taps it.
TEST(BattleMapViewTest, NamesTheCellUnderATapAtEveryZoom) {
    Driving driving;
    const Ref<SceneObject> root = Scenes::Load("BattleMapView");
    Driving::Frames(2);
    const Ref<BattleGridManager> grid = root->FindRecursive("Grid")->GetComponent<BattleGridManager>();
    const Ref<Label> label = root->FindRecursive("LabelCell")->GetComponent<Label>();
    const Ref<BattleMapView> view = root->GetComponent<BattleMapView>();
    const BattleMapData& map = view->Map();
    ASSERT_GT(map.mapWidth(), 12);
    const auto towers = grid->GetBuildingObjects();
    ASSERT_FALSE(towers.empty()) << "the map has tower platforms";
    for (const Ref<BattleBuildingObject>& tower : towers) {
        const bool east = tower->GetGridPos().y * 2 >= map.mapHeight();
        EXPECT_EQ(tower->IsBuildingFinished(), east) << tower->GetGridPos().x << "," << tower->GetGridPos().y;
        EXPECT_EQ(tower->GetSprite()->SpriteName(),
                  east ? "BattleBuildingObjects_000002" : "BattleBuildingObjects_000001");
    }
    // A tower's cell is named by the tower on it, a bare one by its ground alone, without coordinates.
    const auto tapCell = [&](const GridCell& cell) {
        const Vector2 face = grid->GridPosToBGPos(cell + 0.5f) + grid->thickness();
        Driving::Tap(face * grid->currentScale() - grid->ViewCenter());
    };
    const GridCell middle(map.mapWidth() / 2, map.mapHeight() / 2);
    for (const float zoom : {2.0f, 4.0f, 6.0f}) {
        grid->Scaling(zoom, Driving::Pixel({0, 0}));
        for (const GridCell& cell : {middle, middle + GridCell(-2, 1), middle + GridCell(1, -2)}) {
            tapCell(cell);
            EXPECT_EQ(view->NamedCell(), Vector2(cell)) << "at zoom " << zoom;
            EXPECT_FALSE(label->Text().empty());
        }
    }
    grid->Scaling(2.0f, Driving::Pixel({0, 0}));
    tapCell(middle);
    EXPECT_EQ(label->Text().find(','), std::string::npos) << label->Text();
    const auto nearest = std::ranges::min(
        towers, {}, [&](const Ref<BattleBuildingObject>& tower) { return glm::distance(tower->GetGridPos(), middle); });
    tapCell(nearest->GetGridPos());
    EXPECT_EQ(view->NamedCell(), nearest->GetGridPos());
    EXPECT_TRUE(label->Text().starts_with(nearest->IsBuildingFinished() ? "東軍の櫓" : "西軍の櫓")) << label->Text();
}

}  // namespace
}  // namespace tw

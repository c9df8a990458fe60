/*
 * Runs single playback steps on a loaded battle screen and checks where the view, the windows and
 * the clock end up. The fixture hands the manager and the grid to the steps through static
 * pointers, which have to be set before a step runs. Run alternates a frame of the screen with a
 * call of the step's Exec, so the tests can stop at a given moment and look. Positions are
 * compared as fractions of the screen or as whole rectangles.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "game/battle/BattleScreenFixture.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatus.h"
#include "game/battle/hud/BattleUnitStatusWindow.h"
#include "game/battle/playback/ArmySteps.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/rules/turn/RulesFixture.h"
#include "support/MasterData.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

/// What moves the view or the furniture over the board, on the battle screen loaded on its own.
struct BoardStepsTest : BattleScreenFixture {
    BoardStepsTest() {
        ProcessBase::s_battleMgr = manager;
        grid = manager->GetGridManager();
        BattleObject::s_Grid = grid.Get();
    }
    // The static pointer outlives the fixture, so it is cleared before the manager it refers to is
    // gone.
    ~BoardStepsTest() override { ProcessBase::s_battleMgr = nullptr; }

    // Sets the rules' map and the drawn grid to the same size; cell positions would not match the
    // map if the two differed.
    void SetUpMap(int size) {
        const std::vector<int> chips(size * size, BattleMapObject::ePlain1);
        EXPECT_TRUE(manager->battle().map.Init(OpenChipCosts(), BattleMapData::MakeRecord(size, size, chips)));
        grid->Setup(size, size, manager->mapScale(), manager->mapChipScale());
    }

    BattleUnit& AddUnit(BattleUtil::eCorps corps, GridCell cell, bool self) {
        auto unit = std::make_shared<BattleUnit>(manager->battle(), corps, 101001);
        unit->userID = self ? 1000 : 2000;
        // The number of units so far, read before this one is added, so the first gets 0 and the
        // next 1 and no two share a deck ID.
        unit->deckID = static_cast<int>(manager->battle().units.unitList().size());
        unit->isSelf = self;
        unit->maxHP = unit->HP = 500;
        unit->SetGridPos(cell);
        return manager->GetUnitManager().Add(std::move(unit));
    }

    /// Runs the step for `seconds` of frames, or until it ends.
    void Run(ProcessBase& step, float seconds) {
        // Counts 30 frames to the second: 2.0 seconds are 60 rounds. A step that ends early stops
        // the loop, so a test may allow more time than the step needs.
        for (int i = 0; i < static_cast<int>(seconds * 30) && !step.isFinished(); ++i) {
            Frames();
            step.Exec();
        }
    }

    /// Where the screen shows a cell, as fractions of its width and height.
    Vector2 Shown(GridCell cell) const { return grid->GridPosToScreenPos(cell) / Screen::Size(); }

    // Moving the view moves the background panel, so its position tells whether the view has
    // panned.
    Vector2 Pan() const { return Vector2(manager->bgPanel()->Object()->LocalPosition()); }

    Ref<BattleGridManager> grid;
};

TEST(FollowShiftTest, AWalkingUnitIsKeptInTheMiddleThirdAcrossAndDrawnToAThirdOfTheHeight) {
    // The thirds are whole numbers: 1136 / 3 is cut to 378, and the second edge is twice that,
    // 756, where two thirds of the width would give 757.
    const Vector2 screen{1136, 640};  // thirds at 378 and 756 across, 213 up
    const struct {
        Vector2 shown, shift;
    } cases[] = {
        {{500, 213}, {0, 0}},         // inside the middle third, on the line: left alone
        {{378, 300}, {0, -87}},       // on the third's edge: only drawn down
        {{100, 100}, {278, 113}},     // left of it and low: to the left edge of the third, and up
        {{1000, 600}, {-244, -387}},  // right of it and high
    };
    for (const auto& c : cases) {
        // The shift is what has to be added to the shown position. For {100, 100} that is 378 -
        // 100 = 278 across and 213 - 100 = 113 up. Across, nothing happens inside the middle
        // third, while the height is drawn to 213 in each case.
        EXPECT_EQ(FollowShift(c.shown, screen), c.shift) << c.shown.x << ", " << c.shown.y;
    }
}

TEST_F(BoardStepsTest, TheOpeningOverviewPansOverTheCornersOfALargeMapAndASkipGoesToThePlayersUnit) {
    SetUpMap(30);
    const GridCell own{20, 25};
    manager->battle().settings.playerID = AddUnit(BattleUtil::eCorps::East, own, true).userID;
    PROC_WholeMapViewing overview;
    // Out to the overview's scale, then the pan to the first inner corner: 30 / 3.3 cells in from each side.
    Run(overview, 0.6f + 1.4f);
    // 30 / 3.3 is about 9.09, so the inner corners lie 9 cells in, at 9 and at 30 - 9 = 21. The
    // corner is shown at mid-width and 0.35 of the height.
    EXPECT_NEAR(Shown({9, 9}).x, 0.5f, 0.01f);
    EXPECT_NEAR(Shown({9, 9}).y, 0.35f, 0.01f);
    Run(overview, 1.4f);
    EXPECT_NEAR(Shown({21, 9}).x, 0.5f, 0.01f) << "the second corner";
    EXPECT_NEAR(Shown({21, 9}).y, 0.35f, 0.01f);

    // Called with corners still to visit; the next pan of 1.4 seconds goes to the unit and not to
    // the third corner.
    overview.Skip();
    Run(overview, 1.4f);
    EXPECT_NEAR(Shown(own).x, 0.5f, 0.01f) << "the skip goes straight to the player's unit";
    EXPECT_NEAR(Shown(own).y, 0.25f, 0.01f) << "which stands lower on the screen";
    // Allows more time than the zoom takes, since Run stops when the step is finished.
    Run(overview, 1.0f);
    EXPECT_TRUE(overview.isFinished()) << "and zooms back in";
    EXPECT_NEAR(Shown(own).x, 0.5f, 0.01f) << "about the player's unit";
    EXPECT_NEAR(Shown(own).y, 0.25f, 0.01f);
}

TEST_F(BoardStepsTest, TheOverviewOfASmallMapOnlyZoomsOutAndBack) {
    SetUpMap(12);
    AddUnit(BattleUtil::eCorps::East, {3, 3}, true);
    PROC_WholeMapViewing overview;
    Run(overview, 0.6f);
    const Vector2 zoomedOut = Pan();
    // Covers the 1.4 seconds in which a large map's first pan would take place.
    Run(overview, 1.4f);
    EXPECT_EQ(Pan(), zoomedOut) << "the view holds still";
    // Zooming out takes 0.6 seconds, the hold 1.4 and the way back 0.6, so 0.7 leaves a little to
    // spare.
    Run(overview, 0.7f);
    EXPECT_TRUE(overview.isFinished()) << "2.6 s in all";
}

TEST_F(BoardStepsTest, PoisonOnAUnitWhoseWindowIsOpenClosesTheWindowBeforeTheBlow) {
    SetUpMap(12);
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, {5, 5}, true);
    manager->SetCurrentUnit(&unit);
    manager->DispUnitStatus(&unit, true, false);
    // Gives the window time to open. The assertion below makes sure of it, as the closing could
    // not be seen otherwise.
    Frames(30);
    const Ref<BattleUnitStatusWindow> window = manager->GetUnitStatusWindow(unit);
    ASSERT_TRUE(window->disp());
    const auto history = std::make_shared<RDHTypes::BattleHistory>();
    history->results = std::vector<RDHTypes::ActResult>{{.damage = 40, .remainHp = 460}};

    PROC_Poison poison(&unit, history);
    // The focus takes its 0.2 s; then the window goes, and the damage waits 10 frame units more.
    Run(poison, 0.2f + 0.2f);
    // After 0.4 seconds the focus is over but the wait for the closing window is not; 0.4 seconds
    // later both are.
    EXPECT_EQ(unit.HP, 500) << "no damage while the window closes";
    Run(poison, 0.4f);
    EXPECT_EQ(unit.HP, 460);
    EXPECT_FALSE(window->disp());

    manager->SetCurrentUnit(nullptr);
    PROC_Poison unseen(&unit, history);
    Run(unseen, 0.3f);
    // The same record is used again and HP goes from 460 to 420, so the step subtracts the damage
    // and does not copy remainHp. The 0.3 seconds suffice for the focus but not for the extra
    // wait.
    EXPECT_EQ(unit.HP, 420) << "without a window the blow follows the focus at once";
}

TEST_F(BoardStepsTest, ASiegeShowsItsTimeApartAtTheTopRightAndTheNextBattleHasItBackInTheBar) {
    const Ref<BattleStatus> status = manager->battleStatus();
    const Ref<SceneObject> time = status->m_objTime;
    // Parent and sprite name are noted before the siege changes them, so the way back is compared
    // with what was really there.
    const Ref<SceneObject> bar = time->Parent();
    const std::string plate = status->m_spriteTimeBG->SpriteName();

    manager->PlaceTurnTime(true);
    Frames(10);
    EXPECT_NE(time->Parent(), bar);
    EXPECT_TRUE(time->IsActiveInTree()) << "it stands whether the bar shows or not";
    EXPECT_EQ(time->LocalScale(), Vector3(1.5f, 1.5f, 1));
    EXPECT_EQ(status->m_spriteTimeBG->SpriteName(), "UI_battle_time_01");

    manager->PlaceTurnTime(false);
    // No frame runs in between, so the clock has to be back in the bar as soon as the call
    // returns.
    EXPECT_EQ(time->Parent(), bar);
    EXPECT_EQ(time->LocalScale(), Vector3(1));
    EXPECT_EQ(status->m_spriteTimeBG->SpriteName(), plate);
}

TEST_F(BoardStepsTest, ASiegesListOfTurnsStandsClearOfItsTimeOnANarrowScreenAsOnAWideOne) {
    const Ref<SceneObject> replay = manager->Object()->FindRecursive("TopBeside/RightButtons/ButtonReplay");
    ASSERT_TRUE(replay);
    replay->SetActive(true);
    // Reads the rectangle afresh at each call, as the button moves with the layout and the size of
    // the screen.
    const auto shown = [&] { return replay->GetComponentInChildren<Widget>()->ScreenRect(); };
    Frames(2);
    const Rect beside = shown();
    const Ref<Sprite> plate = manager->battleStatus()->m_spriteTimeBG;
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        Screen::SetSize(width, 640);
        manager->PlaceTurnTime(true);
        // Lets the layout settle after the new size before anything is measured.
        Frames(30);
        const Rect button = shown(), time = plate->ScreenRect();
        // Two rectangles are apart if one lies wholly to the left, right, below or above the
        // other. Touching edges count as apart.
        EXPECT_TRUE(button.Max().x <= time.x || button.x >= time.Max().x || button.Max().y <= time.y ||
                    button.y >= time.Max().y)
            << "the button lies under the clock";
        EXPECT_GE(button.x, 0);
        EXPECT_LE(button.Max().x, static_cast<float>(width)) << "the button stays on the screen";
    }
    // The screen still has the loop's last width, 1136, while `beside` was measured before any
    // resizing. Ending the loop on another width could shift the button and break the comparison.
    manager->PlaceTurnTime(false);
    Frames(2);
    EXPECT_EQ(shown(), beside) << "a field battle keeps the list beside the status bar";
}

}  // namespace
}  // namespace tw

/*
 * Checks the window that lists a battle's turns and jumps between them. Each test fills the
 * battle's turn histories by hand, opens the window through the fixture, and then reads its rows,
 * chosen turn, marker and buttons. The window takes its rows from the histories and the turn count
 * held by the manager, so these must be set before it opens. The last test goes through the
 * manager's replay button instead and looks at the counters beside the result.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "game/battle/BattleScreenFixture.h"
#include "game/battle/hud/BattleEstateDispController.h"
#include "game/battle/hud/ReplayWindow.h"
#include "widgets/Button.h"

namespace tw {
namespace {

/// The battle screen on its own, East moving first, with turn histories made by hand.
struct ReplayWindowTest : BattleScreenFixture {
    ReplayWindowTest() {
        manager->battle().settings.regulation->side_first = GameServer::eSideFirst::East;
        // Sized up front because Turns indexes this vector by turn number; a slot that is not
        // filled stands for a turn without a history.
        manager->battle().turnHistories.resize(BattleMainManager::TURN_SLOTS);
        window = manager->replayWindow();
    }

    /// Histories for the given turns; the newest turn is `latest`.
    void Turns(std::initializer_list<int> turns, int latest, bool finished) {
        for (int turn : turns) manager->battle().turnHistories[turn] = std::make_shared<TurnHistory>();
        manager->isFinished = finished;
        // A finished battle's count stands one past its newest turn: latest 5 gives 6 when
        // finished, but 5 while turn 5 still runs.
        manager->m_turnCount = finished ? latest + 1 : latest;
    }

    void OpenWindow() {
        window->Open();
        // Opening takes several frames, so this polls, with a limit of 30 rounds to keep a window
        // that never opens from hanging the test.
        for (int i = 0; i < 30 && window->GetWindowState() != CommonWindowController::eWindowState::eOpen; ++i)
            Frames();
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_EQ(window->GetWindowState(), CommonWindowController::eWindowState::eOpen);
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Ref<ReplayItem>& item : window->items()) texts.push_back(item->text());
        return texts;
    }

    static bool Same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

    Ref<ReplayWindow> window;
};

TEST_F(ReplayWindowTest, EachTurnWithAHistoryHasItsRowAtItsOwnPlace) {
    // Turn 3 came without a history: it has no row, and the rows after it keep their turns and places.
    Turns({1, 2, 4, 5}, 5, true);
    OpenWindow();
    // East moves first, so odd turns are East's and even ones West's. The side follows the turn
    // number, not the row count: 2 and 4 are neighbours and both read as West.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"東軍  ターン1", "西軍  ターン2", "西軍  ターン4", "東軍  ターン5"}));
    EXPECT_FALSE(window->ItemOfTurn(3));
    for (int turn : {1, 2, 4, 5}) {
        const Ref<ReplayItem> row = window->ItemOfTurn(turn);
        ASSERT_TRUE(row) << turn;
        // Turn 4 is the third row but stands at 3 * HEIGHT + Y_OFFS, leaving the place of turn 3
        // empty.
        EXPECT_EQ(row->Object()->LocalPosition().y, (turn - 1) * ReplayWindow::HEIGHT + ReplayWindow::Y_OFFS);
    }
    EXPECT_EQ(window->turn(), 1) << "a first opening starts at the first turn";
    EXPECT_TRUE(Same(window->ItemOfTurn(1)->color(), ReplayItem::CUR_COLOR));
}

TEST_F(ReplayWindowTest, TheNewestTurnOfARunningBattleIsStillBeingDecided) {
    Turns({1, 2, 3}, 3, false);
    OpenWindow();
    const Ref<ReplayItem> last = window->ItemOfTurn(3);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->text(), "東軍  思考中");
    EXPECT_TRUE(last->thinking());
    last->SetColor(ReplayItem::DEF_COLOR);
    EXPECT_TRUE(Same(last->color(), ReplayItem::NEW_COLOR)) << "a reset to white keeps the undecided colour";
}

TEST_F(ReplayWindowTest, AJumpIsHeldToTheTurnsAndMarksItsRow) {
    Turns({1, 2, 3, 4, 5}, 5, true);
    OpenWindow();
    window->Change(3);
    EXPECT_EQ(window->turn(), 3);
    // Turn 3 lies two row heights down, as turn 1 is at zero; the marker has an offset of its own.
    EXPECT_EQ(window->m_spriteCurrent->LocalPosition().y, 2 * ReplayWindow::HEIGHT + ReplayWindow::MARKER_Y_OFFS);
    EXPECT_TRUE(Same(window->ItemOfTurn(3)->color(), ReplayItem::CUR_COLOR));
    EXPECT_TRUE(Same(window->ItemOfTurn(1)->color(), ReplayItem::DEF_COLOR));
    EXPECT_TRUE(window->m_buttonPrev->IsAvailable());
    EXPECT_TRUE(window->m_buttonNext->IsAvailable());

    const struct {
        int asked, expected;
        bool prev, next;
    } jumps[] = {{99, 5, true, false}, {0, 1, false, true}, {-4, 1, false, true}};
    // With turns 1 to 5, 99 is held to 5 and both 0 and -4 to 1. At either end the button leading
    // further out is unavailable.
    for (const auto& jump : jumps) {
        window->Change(jump.asked);
        EXPECT_EQ(window->turn(), jump.expected) << jump.asked;
        EXPECT_EQ(window->m_buttonPrev->IsAvailable(), jump.prev) << jump.asked;
        EXPECT_EQ(window->m_buttonNext->IsAvailable(), jump.next) << jump.asked;
    }
}

TEST_F(ReplayWindowTest, ABattleWithoutHistoriesOpensAnEmptyList) {
    manager->m_turnCount = 0;
    OpenWindow();
    EXPECT_TRUE(window->items().empty());
    // With no rows to hold the jump to, the turn stays at 1.
    window->Change(4);
    EXPECT_EQ(window->turn(), 1);
    // Nothing is compared after these clicks; they and the frames that follow need only run
    // through on an empty list.
    window->OnClickNext();
    window->OnClickPrev();
    Frames(5);
}

TEST_F(ReplayWindowTest, ReopeningWithoutNewTurnsKeepsTheChoice) {
    Turns({1, 2, 3}, 3, true);
    OpenWindow();
    window->Change(2);
    Frames(3);
    // Closing drops the rows but not the chosen turn, so the next opening builds the rows anew and
    // still stands at 2.
    window->CloseImmediate();
    EXPECT_TRUE(window->items().empty()) << "the rows go with the window";
    OpenWindow();
    EXPECT_EQ(window->turn(), 2);
    EXPECT_EQ(window->mode(), ReplayWindow::eMode::Main) << "nothing new to play: the playback is not restarted";
    window->CloseImmediate();
    // Init forgets the choice, so the opening after it starts at turn 1 like a first one.
    window->Init();
    OpenWindow();
    EXPECT_EQ(window->turn(), 1);
}

// At 960 the counters shrink to stand clear of the result beside them; a replay started from the result closes it, and
// the counters stood at that narrow size over the replayed turns until the next battle.
TEST_F(ReplayWindowTest, TheCountersNarrowedBesideTheResultAreWholeAgainWhileTheTurnsPlay) {
    Screen::SetSize(960, 640);
    Turns({1, 2, 3}, 3, true);
    BattleEstateDispController& counters = *manager->estateDisp();
    // Taken before FitBeside moves or shrinks anything, as the measure for the restored position.
    const Vector3 whole = counters.m_Counters->LocalPosition();
    counters.FitBeside(720);
    // Without a real narrowing first, the checks after the replay click would pass without proving
    // a restore.
    ASSERT_LT(counters.m_Counters->LocalScale().x, 1) << "beside the result the counters shrink";
    manager->OnClickReplay();
    EXPECT_EQ(counters.m_Counters->LocalScale(), Vector3(1));
    EXPECT_EQ(counters.m_Counters->LocalPosition(), whole);
}

}  // namespace
}  // namespace tw

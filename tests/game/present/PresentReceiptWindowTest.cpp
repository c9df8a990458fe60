/*
 * Drives the receipt window of the present box through whole takes and checks what it shows: the
 * currency rows with their count, then the page of names. The fixture loads a scene that holds
 * just the window, and the tests look up rows and lines in the World by path. Open hands over the
 * presents and steps frames until the window is open; Tap then moves it on one step at a time. The
 * currency part comes before the names, and the answer becomes eDone once the last part due has
 * closed. State changes take frames, so the checks come after stepping some.
 */
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/present/PresentGetParams.h"
#include "game/present/PresentGetTextScrollController.h"
#include "game/present/PresentGetWindow.h"
#include "support/FreshLord.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using Kind = GameServer::ePresentKind;
using State = PresentGetWindow::State;

PresentPtr Present(int id, Kind kind, int amount, int itemId = 0) {
    return std::make_shared<RDHTypes::PresentBox>(
        RDHTypes::PresentBox{.id = id, .kind = kind, .itemId = itemId, .amount = amount});
}

/// The receipt window of the present box, open over nothing.
class ReceiptWindow : public testing::Test, protected Driving {
protected:
    ReceiptWindow() {
        LoadFreshLord();
        // The level decides the coin cap, and the cap bounds the count in the coin row, so the
        // level is fixed here.
        UserDataManager::Instance().GetPlayerDataManager().level = 1;
        Scenes::LoadText("Receipt", R"(<UIRoot name="Root" layer="17"><PresentGetWindow/></UIRoot>)");
        Frames(2);
    }
    // The World is reached through static calls and outlives the fixture. A window left in it
    // could be the one that the next test's lookup finds.
    ~ReceiptWindow() override { World::Clear(); }

    static PresentGetWindow& Window() { return *World::FindComponent<PresentGetWindow>(Search::IncludeInactive); }
    static PresentGetParams& Params() { return *World::FindComponent<PresentGetParams>(Search::IncludeInactive); }
    static PresentGetTextScrollController& Names() {
        return *World::FindComponent<PresentGetTextScrollController>(Search::IncludeInactive);
    }
    /// Prepares and opens the window for the presents, and waits until it takes taps.
    void Open(const PresentList& taken) {
        ASSERT_TRUE(Window().SetPresentList(taken, nullptr, nullptr));
        Window().Open();
        // Sixty frames bound the wait, so that a window that never reaches eOpen ends the loop
        // instead of hanging the run.
        for (int frame = 0; frame < 60 && Window().GetWindowState() != CommonWindowController::eWindowState::eOpen;
             ++frame) {
            Frames(1);
        }
        Frames(2);
    }
    void Tap() {
        Window().OnClickButton();
        Frames(2);
    }
};

TEST_F(ReceiptWindow, RowsStandByHowManyCurrenciesCameAndCountOnATap) {
    // Presents of one kind share a row: 40 + 30 + 40 gives a single row of 110, not three rows.
    Open({Present(1, Kind::ZENI, 40), Present(2, Kind::ZENI, 30), Present(3, Kind::ZENI, 40)});
    EXPECT_EQ(Window().GetState(), State::ParamsCloseWait);
    const Ref<SceneObject> coins = World::Find("Params/Zeni");
    EXPECT_EQ(coins->LocalPosition().y, 15) << "one row stands at the first height";
    EXPECT_FALSE(World::Find("Params/Hougyoku")->IsActive());
    EXPECT_EQ(World::Find("Params/Zeni/AddLabel")->GetComponent<Label>()->Text(), "+110");
    EXPECT_EQ(Params().GetCountupInterval(), 2.0f);

    // The first tap starts the count, the second cuts it short and the third closes the part. The
    // add label goes from +110 to 0 on the way.
    Tap();
    EXPECT_EQ(Params().GetState(), PresentGetParams::State::Countup);
    Tap();  // a tap during the count ends it
    EXPECT_EQ(Params().GetState(), PresentGetParams::State::End);
    EXPECT_EQ(World::Find("Params/Zeni/AddLabel")->GetComponent<Label>()->Text(), "0");
    Tap();
    EXPECT_TRUE(Params().IsClose());
    Frames(2);
    EXPECT_EQ(Window().GetAnswer(), PresentGetWindow::eAnswer::eDone) << "nothing else to show";
}

TEST_F(ReceiptWindow, SixRowsGoDownFromTheTopInTheirOrder) {
    // EXP comes first in this list but its row stands last, so the order of the rows does not
    // depend on the order of the presents.
    Open({Present(1, Kind::EXP, 1), Present(2, Kind::RYO, 1), Present(3, Kind::ZENI, 1), Present(4, Kind::FOOD, 1),
          Present(5, Kind::BATTLE_POINT, 1), Present(6, Kind::FRIEND_POINT, 1)});
    std::vector<float> heights;
    for (const char* row : {"Hougyoku", "Zeni", "Kome", "Ougon", "GachaPoint", "Exp"}) {
        heights.push_back(World::Find(std::string("Params/") + row)->LocalPosition().y);
    }
    // The rows are 50 apart and centred on the height of a lone row: (140 - 110) / 2 = 15.
    EXPECT_EQ(heights, (std::vector<float>{140, 90, 40, -10, -60, -110}));
}

TEST_F(ReceiptWindow, ANameListScrollsOnlyPastSevenLines) {
    for (const int kinds : {7, 8}) {
        SCOPED_TRACE(kinds);
        PresentList items;
        // Each present has its own itemId, so no two can share a line and the number of presents
        // is the number of lines.
        for (int id = 1; id <= kinds; ++id) items.push_back(Present(id, Kind::ITEM, 1, id));
        Open(items);
        EXPECT_EQ(Window().GetState(), State::TextCloseWait);
        const bool scrolls = kinds > 7;
        const Ref<Panel> panel = World::Find("Lines/List/ClippingArea")->GetComponent<Panel>();
        EXPECT_EQ(panel->GetClipping(), scrolls ? Clipping::Soft : Clipping::None);
        EXPECT_EQ(World::Find("Lines/List/ClippingArea")->GetComponent<UIDraggablePanel>()->IsEnabled(), scrolls);
        // Seven lines are placed by their number, 21 * 7 - 21 = 126. Eight scroll and stand at
        // 142, where the same formula would give 147.
        EXPECT_EQ(World::Find("Lines/List")->LocalPosition().y, scrolls ? 142 : 21 * kinds - 21);
        // The names of the lines count from 0, so Line6 is the seventh and shows in both passes.
        EXPECT_EQ(World::Find("Lines/List/ClippingArea/Line6")->IsActive(), true);
        EXPECT_EQ(World::Find("Lines/List/ClippingArea/Line7")->IsActive(), scrolls) << "cells past the last hide";
        Tap();
        EXPECT_TRUE(Names().IsClose());
        Frames(2);
        EXPECT_EQ(Window().GetAnswer(), PresentGetWindow::eAnswer::eDone);
        // The next pass opens the same window again, so this one is closed and given frames to
        // finish first.
        Window().Close();
        Frames(30);
    }
}

TEST_F(ReceiptWindow, AWindowClosedHalfWayStartsAfreshAtTheNextTake) {
    // Two parts are due, a coin row and a name. Closing during the first leaves the second
    // unshown, which is the leftover that the next take must not pick up.
    Open({Present(1, Kind::ZENI, 40), Present(2, Kind::ITEM, 1, 1)});
    ASSERT_EQ(Window().GetState(), State::ParamsCloseWait);
    Window().Close();  // as the box is put away under it
    Frames(30);
    EXPECT_EQ(Window().GetState(), State::Idle);
    EXPECT_FALSE(World::Find("Params")->IsActive());

    // A take that shows nothing opens no window, rather than an empty page of names after the part it had reached.
    EXPECT_FALSE(Window().SetPresentList({Present(3, Kind::OTHER, 1)}, nullptr, nullptr));
    EXPECT_EQ(Window().GetState(), State::Idle);
    Open({Present(4, Kind::FOOD, 20)});
    EXPECT_EQ(Window().GetState(), State::ParamsCloseWait);
    EXPECT_TRUE(World::Find("Params/Kome")->IsActive());
    // The coin row was on in the first take. The rows are reused, so a new take has to switch off
    // those it does not need.
    EXPECT_FALSE(World::Find("Params/Zeni")->IsActive());
}

}  // namespace
}  // namespace tw

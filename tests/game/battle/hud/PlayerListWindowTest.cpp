#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "game/battle/BattleScreenFixture.h"
#include "game/battle/hud/BattleDamageGageController.h"
#include "game/battle/hud/BattleStatus.h"
#include "game/battle/hud/PlayerListWindow.h"
#include "game/cards/sort/UnitEditSortSelectController.h"
#include "game/data/BattleEntryInfo.h"
#include "game/ui/CommonBlackBoardController.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using ListMode = PlayerListWindow::eMode;

/// The battle store's normal slot holds a battle against the computer, with rules that set nothing.
void BookComputerBattle() {
    BattleEntryInfo::SwitchNormal();
    BattleEntryInfo::SetRegulation(std::make_shared<RDHTypes::BattleRegulation>());
    BattleEntryInfo::SetVsCPU(true);
}

/// The battle screen with its player list, against the computer, the player on the East side.
struct PlayerListWindowTest : BattleScreenFixture {
    PlayerListWindowTest() : BattleScreenFixture(BookComputerBattle) { list = manager->playerListWindow(); }
    ~PlayerListWindowTest() override { BattleEntryInfo::Clear(false, false); }

    BattleUnit& AddUnit(BattleUtil::eCorps corps, const std::string& name, int hp, GridCell cell) {
        auto unit = std::make_shared<BattleUnit>(manager->battle(), corps, kCard);
        unit->userID = 1000 + next;
        unit->deckID = next++;
        unit->unitID = kCard;
        unit->userName = name;
        unit->maxHP = unit->maxHP_origin = 1000;
        unit->HP = hp;
        unit->SetGridPos(cell);
        return manager->GetUnitManager().Add(std::move(unit));
    }
    void OpenDrawer() {
        list->Open();
        Frames(40);
        ASSERT_TRUE(list->isOpened());
    }
    /// The row of an East unit, with the East list shown in the open drawer.
    Ref<PlayerListCellController> ShownRowOf(const BattleUnit& unit) {
        list->Init();
        list->Setup(ListMode::EastList);
        OpenDrawer();
        return list->List(ListMode::EastList)->CellOf(unit);
    }
    std::vector<std::string> ShownNames(ListMode mode) const {
        std::vector<std::string> names;
        for (const Ref<PlayerListCellController>& cell : list->List(mode)->m_ButtonArray) {
            if (cell->Object()->IsActive()) names.push_back(cell->m_labelName->Text());
        }
        return names;
    }
    std::vector<std::string> SideOrder(BattleUtil::eCorps corps) const {
        std::vector<std::string> names;
        for (const BattleUnit* unit : manager->GetUnitManager().CorpsList(corps)) names.push_back(unit->userName);
        return names;
    }

    static constexpr int kCard = 101001;
    int next = 0;
    Ref<PlayerListWindow> list;
};

TEST_F(PlayerListWindowTest, TheTabsReadFromThePlayersSideUntilTheComputerHasUnitsAndItsBuildingsAreNotListed) {
    using BattleUtil::eCorps;
    ASSERT_TRUE(list);
    AddUnit(eCorps::East, "east", 500, {1, 1});
    AddUnit(eCorps::West, "west", 500, {5, 5});
    list->Init();
    list->Setup(ListMode::EastList);
    EXPECT_EQ(list->m_spriteEastTitle->SpriteName(), "UI_main_text_738") << "the player's own side";
    EXPECT_EQ(list->m_spriteEastTitle->GetColor(), Color(1, 1, 0, 1));
    EXPECT_EQ(list->m_spriteWestTitle->SpriteName(), "UI_main_text_739");
    EXPECT_FALSE(list->m_CorpsButton[2]->IsActive()) << "no computer's units, no tab for them";

    BattleUnit& gate = AddUnit(eCorps::Enemy, "gate", 500, {8, 8});
    gate.UnitType = eUnitType::Gate;
    AddUnit(eCorps::Enemy, "enemy", 500, {9, 9});
    list->Init();
    list->Setup(ListMode::EastList);
    EXPECT_EQ(list->m_spriteEastTitle->SpriteName(), "UI_main_text_806");
    EXPECT_EQ(list->m_spriteWestTitle->SpriteName(), "UI_main_text_807");
    EXPECT_TRUE(list->m_CorpsButton[2]->IsActive());
    EXPECT_EQ(list->List(ListMode::EnemyList)->listCount(), 1) << "the gate counts for the tab but is not listed";

    // The list asked for while the drawer is closed shows once it opens, with the side's name and count.
    OpenDrawer();
    EXPECT_EQ(list->mode(), ListMode::EastList);
    EXPECT_EQ(list->m_labelSquad->Text(), "東軍");
    EXPECT_EQ(ShownNames(ListMode::EastList), std::vector<std::string>{"east"});
    list->OnClickEnemy();
    EXPECT_EQ(list->m_labelSquad->Text(), "敵軍");
    EXPECT_EQ(ShownNames(ListMode::EnemyList), std::vector<std::string>{"enemy"});
    EXPECT_FALSE(list->List(ListMode::EastList)->disp());
}

TEST_F(PlayerListWindowTest, TheOpenDrawerLeavesTheTurnsTimerToBeReadAtEveryWidth) {
    const Ref<BattleStatus>& status = manager->battleStatus();
    status->Object()->SetLocalPosition({0, 0, 0});
    const Ref<SceneObject> plate = list->Object()->Find("Edge/root/Frame/Plate/Body/Plate");
    ASSERT_TRUE(plate);
    for (const int width : {960, 1136}) {
        Screen::SetSize(width, 640);
        Frames();
        OpenDrawer();
        const Rect timer = status->m_spriteTimeBG->ScreenRect();
        EXPECT_GE(plate->GetComponent<Widget>()->ScreenRect().x, timer.x + timer.width) << width;
        list->CloseImmediate();
        Frames();
    }
    Screen::SetSize(1136, 640);
}

TEST_F(PlayerListWindowTest, SortingBySoldiersReordersTheRowsAndTheSidesOwnList) {
    using BattleUtil::eCorps;
    for (const auto& [name, hp] : {std::pair{"a", 300}, {"b", 900}, {"c", 600}, {"d", 100}})
        AddUnit(eCorps::East, name, hp, {static_cast<float>(hp / 100), 1});
    list->Init();
    list->Setup(ListMode::EastList);
    OpenDrawer();
    list->List(ListMode::EastList)->Sort(PlayerListSort::eSortState::Soldier);
    const std::vector<std::string> order{"b", "c", "a", "d"};
    EXPECT_EQ(ShownNames(ListMode::EastList), order);
    EXPECT_EQ(SideOrder(eCorps::East), order) << "the side's own list follows the player list";
    EXPECT_STREQ(list->List(ListMode::EastList)->GetSortTypeLabel(), "兵力順");

    // Four units scroll; three stand still.
    EXPECT_TRUE(list->List(ListMode::EastList)->GetDraggablePanel()->IsEnabled());
    manager->GetUnitManager().Remove(*manager->GetUnitManager().CorpsList(eCorps::East).back());
    list->Setup(ListMode::EastList);
    EXPECT_FALSE(list->List(ListMode::EastList)->GetDraggablePanel()->IsEnabled());
}

// A side whose rows fit shows no arrow: the down arrow once stood under the two West units, the shared panel measured
// on the six rows of the pool before the four past the last unit were hidden.
TEST_F(PlayerListWindowTest, TheArrowsShowOnlyWhenTheSidesRowsRunPastTheList) {
    using BattleUtil::eCorps;
    AddUnit(eCorps::East, "east", 500, {1, 1});
    for (const char* name : {"west1", "west2"}) AddUnit(eCorps::West, name, 500, {5, 5});
    list->Init();
    list->Setup(ListMode::EastList);
    OpenDrawer();
    const Ref<SceneObject> down = list->m_ObjArrows->FindRecursive("Arrows/Down");
    ASSERT_TRUE(down);
    list->OnClickWest();
    Frames(10);
    ASSERT_EQ(ShownNames(ListMode::WestList), (std::vector<std::string>{"west1", "west2"}));
    EXPECT_FALSE(down->IsActiveInTree());

    for (const char* name : {"west3", "west4", "west5", "west6", "west7"}) AddUnit(eCorps::West, name, 500, {6, 6});
    list->Init();
    list->Setup(ListMode::WestList);
    Frames(10);
    EXPECT_TRUE(down->IsActiveInTree()) << "seven rows run past the list";
}

TEST_F(PlayerListWindowTest, ARowShowsItsUnitsSoldiersAndWhatItDidAndATapPicksOnlyALivingUnit) {
    BattleUnit& few = AddUnit(BattleUtil::eCorps::East, "few", 1, {2, 2});
    BattleUnit& fallen = AddUnit(BattleUtil::eCorps::East, "fallen", 0, {4, 4});
    few.enteredMove = true;
    const Ref<PlayerListCellController> row = ShownRowOf(few);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->m_labelGageValue->Text(), "1[ffffff]/1000");
    EXPECT_FLOAT_EQ(row->m_gageCtrl->GetBarRatio(), 0.05f) << "one soldier still shows a sliver";
    EXPECT_TRUE(row->m_labelActioned->Object()->IsActive());
    EXPECT_EQ(row->m_labelActioned->Text(), "待機") << "a unit that moved against the computer";
    const Ref<PlayerListCellController> dead = list->List(ListMode::EastList)->CellOf(fallen);
    ASSERT_TRUE(dead);
    EXPECT_FLOAT_EQ(dead->m_gageCtrl->GetBarRatio(), 0);

    dead->OnClickCell();
    EXPECT_EQ(manager->GetCurrentUnit(), nullptr) << "a fallen unit's row does nothing";
    row->OnClickCell();
    EXPECT_EQ(manager->GetCurrentUnit(), &few);
    row->OnClickCell();
    EXPECT_EQ(manager->GetCurrentUnit(), nullptr) << "picking the chosen unit again lets it go";
}

TEST_F(PlayerListWindowTest, ARowKeepsItsFiguresClearOfTheirNeighboursAtTheirWidest) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, "大軍", 1000, {2, 2});
    unit.enteredMove = true;
    const Ref<PlayerListCellController> row = ShownRowOf(unit);
    ASSERT_TRUE(row);
    row->m_labelGageValue->SetText("99999/99999");
    row->m_labelAttack->SetText("9999");
    row->m_labelIntelli->SetText("9999");
    row->m_labelAgl->SetText("999");
    const SceneObject& space = *row->Object();
    const auto bounds = [&](const std::string& path) {
        const Ref<SceneObject> object = space.Find(path);
        EXPECT_TRUE(object) << path;
        return object ? object->GetComponent<Widget>()->BoundsIn(space) : Rect{};
    };
    // Each pair: a figure, and what stands to its right on the same line.
    const std::pair<const char*, const char*> pairs[] = {
        {"Gauge/Frame", "Soldiers"},
        {"Parameters/Attack", "Parameters/Caption1"},
        {"Parameters/Intelli", "Parameters/AgilityCaption"},
        {"Parameters/Agility", "Actioned"},
    };
    for (const auto& [left, right] : pairs) {
        EXPECT_LT(bounds(left).Max().x, bounds(right).x) << left << " runs into " << right;
    }
    EXPECT_LE(bounds("Soldiers").Max().x, bounds("Plate").Max().x);
}

/// The battle screen with the shared overlays, whose dimmer the sort window raises.
struct PlayerListSortWindowTest : BattleScreenFixture {
    PlayerListSortWindowTest()
        : BattleScreenFixture([] {
              LoadGameCameras(R"(<SharedOverlays name="Overlays"/>)");
              BookComputerBattle();
          }) {
        list = manager->playerListWindow();
        list->Init();
        list->Setup(ListMode::EastList);
        list->Open();
        Frames(40);
    }
    ~PlayerListSortWindowTest() override { BattleEntryInfo::Clear(false, false); }
    static CommonBlackBoardController& Dimmer() { return *CommonBlackBoardController::Instance; }

    Ref<PlayerListWindow> list;
};

// The drawer put away while its sort window is up (a unit's card opens, the battle ends): the window goes and the
// dimmer with it, whether it still faded in or stood, and the next window of the battle dims again. (Taken away at
// once and never forgotten, it left every later window of the battle undimmed; still fading in, it stayed up.)
TEST_F(PlayerListSortWindowTest, TheDrawerPutAwayUnderItsSortWindowLiftsTheDimmerForGood) {
    using eDimmer = CommonBlackBoardController::eState;
    for (const int framesIn : {2, 40}) {
        SCOPED_TRACE(framesIn);
        list->DispOn();
        list->OnClickSortButton();
        Frames(framesIn);
        ASSERT_TRUE(list->m_SortSelectWindow->isOpen());
        ASSERT_TRUE(Dimmer().isDisplayed());
        list->DispOff();
        EXPECT_FALSE(list->m_SortSelectWindow->isOpen());
        Frames(30);
        EXPECT_EQ(Dimmer().GetState(), eDimmer::eHide);
        Dimmer().Disp(clsCommonDefine::eLayer::UiHeightGame);
        EXPECT_EQ(Dimmer().GetState(), eDimmer::eDisping) << "a later window is dimmed";
        Dimmer().Hide();
        Frames(30);
    }
}

// The sort button shows and hides the dimmer with its window, and a decided key sorts the rows.
TEST_F(PlayerListSortWindowTest, TheSortWindowComesAndGoesWithItsDimmer) {
    using eDimmer = CommonBlackBoardController::eState;
    list->OnClickSortButton();
    Frames(40);
    ASSERT_EQ(list->m_SortSelectWindow->GetWindowState(), CommonWindowController::eWindowState::eOpen);
    EXPECT_EQ(Dimmer().GetState(), eDimmer::eDisp);
    // In front of the board, the drawer and the battle's bars alike, as the other windows of the battle dim them.
    EXPECT_EQ(Dimmer().GetDispLayer(), clsCommonDefine::eLayer::UiFrontGame);
    list->OnClickSortButton();
    Frames(40);
    EXPECT_FALSE(list->m_SortSelectWindow->isOpen());
    EXPECT_EQ(Dimmer().GetState(), eDimmer::eHide);
}

/// The same battle screen, seen by its status bar.
using BattleStatusBarTest = PlayerListWindowTest;

TEST_F(BattleStatusBarTest, TheBarSlidesInWithTheSidesSoldiersBeforeTheTurnsCountComes) {
    using BattleUtil::eCorps;
    AddUnit(eCorps::East, "堺の豪商", 810, {2, 2});
    AddUnit(eCorps::West, "野盗の槍隊", 600, {5, 5});
    AddUnit(eCorps::West, "野盗の弓隊", 450, {6, 6});
    AddUnit(eCorps::West, "討たれた足軽", 0, {7, 7});
    const Ref<BattleStatus>& status = manager->battleStatus();
    status->Setup();
    status->Object()->SetLocalPosition({0, BattleStatus::PARKED_Y, 0});
    const auto digits = [](const std::vector<Ref<Label>>& labels) {
        std::string shown;
        for (auto label = labels.rbegin(); label != labels.rend(); ++label) shown += (*label)->Text();
        return shown;
    };
    ASSERT_EQ(digits(status->m_labelEast), "1") << "the set-up's placeholder";
    status->UpdateTurn(1);
    EXPECT_EQ(digits(status->m_labelEast), "810");
    EXPECT_EQ(digits(status->m_labelWest), "1050") << "the fallen count for nothing";
    EXPECT_TRUE(status->initCorpsNum());
}

/// The same battle screen while it polls for what the others do in the running turn.
using BackgroundPollTest = PlayerListWindowTest;

TEST_F(BackgroundPollTest, NewCommentsOfTheOwnSideRiseOnceAndARealTimeTurnMarksTheActsAndCountsThem) {
    using BattleUtil::eCorps;
    BattleUnit& ally = AddUnit(eCorps::East, "味方の将", 800, {2, 2});
    BattleUnit& other = AddUnit(eCorps::East, "別の将", 800, {3, 3});
    BattleUnit& enemy = AddUnit(eCorps::West, "敵の将", 800, {5, 5});
    auto regulation = std::make_shared<RDHTypes::BattleRegulation>();
    regulation->realtime = 1;
    regulation->side_first = GameServer::eSideFirst::East;
    BattleEntryInfo::SetRegulation(regulation);
    manager->battle().settings.regulation = regulation;
    manager->m_turnCount = manager->battle().turnCount = 1;
    ASSERT_TRUE(BattleEntryInfo::current());
    BattleEntryInfo::current()->localTurn = 1;
    manager->SetMode(BattleMode::EastTurn, false);
    const auto entry = [](const BattleUnit& unit, std::string message, bool acts) {
        auto history = std::make_shared<RDHTypes::BattleHistory>();
        history->playerId = unit.userID;
        history->deckId = unit.deckID;
        history->message = std::move(message);
        if (acts) history->act = std::make_shared<RDHTypes::ActData>();
        return history;
    };
    RDHBattleGetturninfo reply;
    reply.turn = 1;
    reply.history = {entry(ally, "かかれ", false), entry(enemy, "負けぬぞ", false), entry(other, "", true)};
    const auto& background = manager->steps().procListBackground();
    const size_t before = background.size();
    manager->CallbackGetTurnInfoBackground(reply);
    // The new comment stands as a step of its own, and again with the turn's comments, the enemy's unheard.
    ASSERT_EQ(background.size(), before + 2);
    EXPECT_EQ(background[before].size(), 2u) << "a step that does nothing, with the ally's comment";
    EXPECT_EQ(background[before + 1].size(), 1u);
    const auto act = [](const BattleUnit& unit) { return static_cast<int>(unit.currentAction->act->act); };
    EXPECT_EQ(act(other), static_cast<int>(GameServer::eAct::Wait)) << "the other lord's act stands on his unit";
    EXPECT_EQ(act(ally), -1) << "a comment alone is no act";
    EXPECT_EQ(list->actionedNum(), 1);
    // The count reads down the tab's frame, the acted over a stroke over the expected, each clear of the next.
    const std::vector<Ref<Label>>& count = list->m_labelActioned;
    ASSERT_EQ(count.size(), 3u);
    const Ref<Sprite>& frame = list->m_spriteActionedFrame;
    const float frameY = frame->Object()->LocalPosition().y, half = frame->Object()->LocalScale().y / 2;
    for (size_t i = 0; i < count.size(); ++i) {
        const float y = count[i]->Object()->LocalPosition().y, size = count[i]->Object()->LocalScale().y;
        EXPECT_LE(y + size / 2, frameY + half) << "label " << i;
        EXPECT_GE(y - size / 2, frameY - half) << "label " << i;
        if (i > 0) {
            const float above = count[i - 1]->Object()->LocalPosition().y;
            EXPECT_GE(above - y, (size + count[i - 1]->Object()->LocalScale().y) / 2) << "label " << i;
        }
    }
    // The same comments again bring nothing new.
    manager->CallbackGetTurnInfoBackground(reply);
    EXPECT_EQ(background.size(), before + 2);
}

}  // namespace
}  // namespace tw

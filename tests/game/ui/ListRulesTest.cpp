#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/ui/ListControlerLight.h"
#include "widgets/Panel.h"
#include "widgets/ScrollBar.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

/// A light list that shows what it is asked to refill, and lets a test set how far it has scrolled.
class ProbeList : public ListControlerLight {
    COMPONENT(ProbeList, ListControlerLight);

public:
    void SetScroll(float value) { m_CurrentScrollValue = value; }
    float BarSize() const { return m_BarSize; }
    bool IsSpringing() const { return m_DraggablePanel->restrictWithinPanel; }
    void SetLoop(int loop) { m_CurrentLoopNum = loop; }
    using ListControler::Update;
    using ListControlerLight::LayOutCellGrid;
    using ListControlerLight::m_CellArray;

    std::vector<std::pair<int, int>> refilled;

    void UpdateCell(int cellIndex, int dataIndex) override { refilled.emplace_back(cellIndex, dataIndex); }
};

/// The base list, which turns by moving its whole content.
class ProbeBaseList : public ListControler {
    COMPONENT(ProbeBaseList, ListControler);

public:
    int wholeRefills = 0;
    void UpdateCell() override { ++wholeRefills; }
};

DEFINE_COMPONENT(ProbeList) {}
DEFINE_COMPONENT(ProbeBaseList) {}

namespace {

using SplitInfo = ListControlerLight::SplitInfo;

struct ListRulesTest : testing::Test {
    ~ListRulesTest() override { World::Clear(); }

    /// A list whose panel clips 400 by 500 units, with its top at its origin, and `cells` cells 10 units high.
    ProbeList& Load(int cells) { return Load<ProbeList>(cells, "ProbeList"); }

    template <class List>
    List& Load(int cells, std::string_view script) {
        std::string body;
        for (int c = 0; c < cells; ++c) {
            body += fmt::format(R"(<Sprite name="Cell{0}" {2} sprite="white" at="0 {1}" size="10 10"/>)", c,
                                -5 - 10 * c, script == "ProbeList" ? R"(bind="m_CellArray")" : "");
        }
        const Ref<SceneObject> root = Scenes::LoadText("Rules", fmt::format(R"(
            <UIRoot name="Root" layer="12">
              <Panel name="Clip" clip="0 -250 400 500" script="UIDraggablePanel {}" draggablePanel="."
                     scrollBar="Bar">{}</Panel>
              <ScrollBar name="Bar" at="220 0" length="400"/>
            </UIRoot>)",
                                                                            script, body));
        World::Step();
        return *root->FindRecursive("Clip")->GetComponent<List>();
    }

    /// Sets the list up on the clip where its panel rests, as screens do. The ring may turn in the set-up, and the
    /// panel then comes to `rest` elsewhere.
    void Setup(ListControler& list, int items, int cells, int height, int perLine) {
        UIDraggablePanel& panel = *list.GetDraggablePanel();
        panel.ResetPosition();
        list.SetupRoop(items, cells, height, perLine, -200, panel.GetPanel()->ClipRange(),
                       ListControler::ScrollType::eVertical);
        rest = panel.GetPanel()->ClipRange().y;
    }

    /// Scrolls the panel until its clip centre is at `y`.
    static void ClipTo(ListControler& list, float y) {
        UIDraggablePanel& panel = *list.GetDraggablePanel();
        panel.MoveRelative({0, panel.GetPanel()->ClipRange().y - y, 0});
    }

    float rest = 0;
    static ScrollBar& Bar() { return *World::Find("Bar")->GetComponent<ScrollBar>(); }
};

TEST_F(ListRulesTest, SetUpCountsTheLoopsTheLengthAndTheBar) {
    struct Case {
        int items;
        int maxLoop;
        float total;
        bool barShown;
        float barSize;
    };
    for (const Case& c : {Case{10, 2, 780, true, 0.390625f}, Case{100, 92, 12300, true, 0.0390625f},
                          Case{5, 0, 140, true, 0.5f}, Case{3, 0, -116, false, 0}}) {
        SCOPED_TRACE(c.items);
        ProbeList& list = Load(8);
        Setup(list, c.items, 8, 128, 1);
        EXPECT_EQ(list.GetMaxLoopNum(), c.maxLoop);
        EXPECT_FLOAT_EQ(list.GetTotalScrollValue(), c.total);
        EXPECT_EQ(Bar().IsActive(), c.barShown);
        if (c.barShown) {
            EXPECT_FLOAT_EQ(list.BarSize(), c.barSize);
        }
        World::Clear();
    }
}

// A menu sets its list up and then lays its cells out. The panel measured its content in the set-up, where the cells
// still stood in a heap, and kept that measure: the other menu's list, which scrolls, showed no down arrow.
TEST_F(ListRulesTest, TheContentIsMeasuredWhereTheCellsAreLaidOut) {
    ProbeList& list = Load(12);
    for (const Ref<SceneObject>& cell : list.m_CellArray) cell->SetLocalPosition({0, -5, 0});
    Setup(list, 12, 12, 100, 1);
    list.LayOutCellGrid({0, -50}, 0);
    const Rect bounds = list.GetDraggablePanel()->Bounds();
    EXPECT_NEAR(bounds.y, -1155, 1) << "down to the last cell's bottom";
    EXPECT_FALSE(ListControler::IsBottomEnd(*list.GetDraggablePanel())) << "eleven lines run past the clip";
}

TEST_F(ListRulesTest, TheBarShrinksPastTheEndsAndTheSpringHoldsOnlyNearThem) {
    ProbeList& list = Load(8);
    Setup(list, 100, 8, 128, 1);
    // Pulled 50 units past the start, the thumb loses a tenth: 50 of the clip's 500.
    ClipTo(list, rest + 50);
    World::Step();
    EXPECT_FLOAT_EQ(list.GetScrollValue(), -50);
    EXPECT_FLOAT_EQ(Bar().BarSize(), 0.0390625f * 0.9f);
    EXPECT_TRUE(list.IsSpringing());
    ClipTo(list, rest - 10);
    World::Step();
    EXPECT_FLOAT_EQ(list.GetScrollValue(), 10);
    EXPECT_TRUE(list.IsSpringing()) << "at exactly 10 the spring still holds";
    ClipTo(list, rest - 10.5f);
    World::Step();
    EXPECT_FALSE(list.IsSpringing());
}

// Screens set their lists up on the clip range of their layout, which is not where the panel rests, and put the panel
// back at rest again once their cells are laid out.
TEST_F(ListRulesTest, TheScrollCountsFromWhereThePanelLastCameToRest) {
    ProbeList& list = Load(8);
    UIDraggablePanel& panel = *list.GetDraggablePanel();
    const auto setUp = [&] {
        list.SetupRoop(100, 8, 128, 1, -200, {0, 0, 400, 500}, ListControler::ScrollType::eVertical);
        panel.ResetPosition();
    };
    setUp();
    World::Step();
    EXPECT_FLOAT_EQ(list.GetScrollValue(), 0);
    EXPECT_FLOAT_EQ(Bar().Value(), 0) << "a list opened at its top shows its thumb at the top";
    const float top = panel.GetPanel()->ClipRange().y;
    ClipTo(list, top - 50);
    World::Step();
    EXPECT_FLOAT_EQ(list.GetScrollValue(), 50);

    // Filled again, the list follows its panel back to the place that its screen kept.
    panel.backupPanel();
    setUp();
    panel.resumePanel();
    World::Step();
    EXPECT_FLOAT_EQ(list.GetScrollValue(), 50);
    EXPECT_GT(Bar().Value(), 0);
}

TEST_F(ListRulesTest, TheBaseListTurnsAWholeLineWhenTheClipCentreLeavesItsBand) {
    ProbeBaseList& list = Load<ProbeBaseList>(8, "ProbeBaseList");
    Setup(list, 10, 8, 128, 1);
    UIDraggablePanel& panel = *list.GetDraggablePanel();
    // With the change offset at -200, below -328 the content jumps down a line and the loop number grows.
    ClipTo(list, -330);
    list.Roop();
    EXPECT_EQ(list.GetCurrentLoopNum(), 1);
    EXPECT_FLOAT_EQ(panel.GetPanel()->ClipRange().y, -330 + 128);
    EXPECT_EQ(list.wholeRefills, 1);
    ClipTo(list, -320);
    list.Roop();
    EXPECT_EQ(list.GetCurrentLoopNum(), 1) << "between -328 and -200 nothing turns";
    ClipTo(list, -150);
    list.Roop();
    EXPECT_EQ(list.GetCurrentLoopNum(), 0) << "above -200 it turns back";
    EXPECT_FLOAT_EQ(panel.GetPanel()->ClipRange().y, -150 - 128);
}

TEST_F(ListRulesTest, AJumpToTheBarIgnoresASecondJumpInTheSameFrameAndStaysAtTheStartBelowAFiftieth) {
    ProbeBaseList& list = Load<ProbeBaseList>(8, "ProbeBaseList");
    Setup(list, 100, 8, 128, 1);
    list.SetPosScrollBar(0.04f);
    EXPECT_FLOAT_EQ(list.GetScrollValue(), 0);
    World::Step();
    list.SetPosScrollBar(1);
    EXPECT_FLOAT_EQ(list.GetScrollValue(), 12300 + 10);
    list.SetPosScrollBar(0.5f);
    EXPECT_FLOAT_EQ(list.GetScrollValue(), 12300 + 10) << "one jump a frame";
}

TEST_F(ListRulesTest, TheRingTurnsLineByLineWithAHysteresisOfOneLine) {
    using testing::ElementsAre;
    using testing::Pair;
    // 4 per line, 16 cells, so 4 ring lines; 40 items are 10 lines and 6 loops.
    ProbeList& list = Load(16);
    Setup(list, 40, 16, 245, 4);
    EXPECT_EQ(list.GetCurrentLoopNum(), 1) << "the first threshold is -78, so 0 already turns a line";
    EXPECT_THAT(list.refilled, ElementsAre(Pair(0, 16), Pair(1, 17), Pair(2, 18), Pair(3, 19)));
    EXPECT_FLOAT_EQ(World::Find("Cell0")->LocalPosition().y, -5 - 980);

    list.refilled.clear();
    list.SetScroll(200);
    list.Roop();
    EXPECT_EQ(list.GetCurrentLoopNum(), 2);
    EXPECT_THAT(list.refilled, ElementsAre(Pair(4, 20), Pair(5, 21), Pair(6, 22), Pair(7, 23)));
    list.SetScroll(400);
    list.Roop();
    EXPECT_EQ(list.GetCurrentLoopNum(), 2) << "the next threshold is 412";

    list.refilled.clear();
    list.SetScroll(2000);
    list.Roop();
    EXPECT_EQ(list.GetCurrentLoopNum(), 6);
    EXPECT_EQ(list.refilled.size(), 16u) << "each cell is listed once, with its latest data";
    EXPECT_EQ(list.GetDataIndex(0), 32);

    list.SetScroll(1000);
    list.Roop();
    ASSERT_EQ(list.GetCurrentLoopNum(), 5);
    list.refilled.clear();
    const float before = World::Find("Cell0")->LocalPosition().y;
    list.SetScroll(900);
    list.Roop();
    EXPECT_EQ(list.GetCurrentLoopNum(), 4);
    EXPECT_THAT(list.refilled, ElementsAre(Pair(0, 16), Pair(1, 17), Pair(2, 18), Pair(3, 19)));
    EXPECT_FLOAT_EQ(World::Find("Cell0")->LocalPosition().y, before + 980);
}

TEST_F(ListRulesTest, SectionsFillTheirLastLineWithEmptySlots) {
    ProbeList& list = Load(16);
    list.SetSplitInfoList({SplitInfo{3, 1, 1, "一"}, SplitInfo{5, 3, 2, "二"}, SplitInfo{2, 2, 1, "三"}}, 10);
    Setup(list, 16, 16, 100, 4);
    EXPECT_TRUE(list.IsSplit());
    EXPECT_THAT(list.GetSplitLineArray(), testing::ElementsAre(0, 1, 3, 4));
    EXPECT_EQ(list.CalcSplitDataIndex(3), -1);
    EXPECT_EQ(list.CalcSplitDataIndex(5), 4);
    EXPECT_EQ(list.CalcSplitDataIndex(12), 8);
    EXPECT_EQ(list.GetSplitIndex(2), 2);
    EXPECT_EQ(list.GetSplitIndex(5), -1);

    ProbeList& single = Load(16);
    single.SetSplitInfoList({SplitInfo{7, 1, 2, "一"}}, 7);
    EXPECT_EQ(single.CalcSplitDataIndex(7), 7) << "a single section maps every place to itself";
}

}  // namespace
}  // namespace tw

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Scenes.h"
#include "game/ui/TextListController.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/ScrollBar.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

constexpr int kSections = 20;
constexpr int kRowsPerSection = 50;
constexpr int kRows = kSections * kRowsPerSection;

/// A list of 1,000 rows in twenty titled sections. Each row's text is its number, and each title names its section.
struct ListTest : testing::Test, Driving {
    ListTest() {
        const Ref<SceneObject> root = Scenes::LoadText("List", R"(<UIRoot name="Root" layer="12"/>)");
        list = Template::Load("TextListController")->Instantiate(root)->GetComponent<TextListController>();
        Frames();
        std::vector<TextListController::Section> sections;
        for (int s = 0; s < kSections; ++s) {
            TextListController::Section section{.title = fmt::format("第{}組", s)};
            for (int r = 0; r < kRowsPerSection; ++r) section.rows.push_back(std::to_string(s * kRowsPerSection + r));
            sections.push_back(std::move(section));
        }
        list->SetSections(std::move(sections));
        list->onSelect = [this](int row) { selected = row; };
        Frames();
    }

    UIDraggablePanel& Panel() { return *list->GetDraggablePanel(); }

    struct Shown {
        float top;
        int row;
    };

    /// The rows whose cells lie at least partly inside the clip, from the top down.
    std::vector<Shown> VisibleRows() {
        const Rect clip = Panel().GetPanel()->ClipRect();
        std::vector<Shown> shown;
        for (size_t c = 0; c < list->Cells().size(); ++c) {
            const std::string text = list->CellText(static_cast<int>(c));
            if (text.empty()) continue;
            const float y = list->Cells()[c]->LocalPosition().y;
            if (y - kHalfCell > clip.y + clip.height || y + kHalfCell < clip.y) continue;
            shown.push_back({y + kHalfCell, std::atoi(text.c_str())});
        }
        std::ranges::sort(shown, [](const Shown& a, const Shown& b) { return a.top > b.top; });
        return shown;
    }

    /// Every row in view is there, in order, without a gap, and every title in view stands over its section.
    void ExpectTheRightRows(std::string_view when) {
        SCOPED_TRACE(when);
        const Rect clip = Panel().GetPanel()->ClipRect();
        const std::vector<Shown> shown = VisibleRows();
        ASSERT_GE(shown.size(), 5u);
        for (size_t i = 1; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].row, shown[i - 1].row + 1);
            const float gap = shown[i - 1].top - shown[i].top;
            const bool newSection = shown[i].row % kRowsPerSection == 0;
            EXPECT_FLOAT_EQ(gap, newSection ? kPitch + kTitle : kPitch) << "row " << shown[i].row;
        }
        // Nothing is missing at either edge of the clip, unless the list ends there.
        if (shown.front().row > 0) {
            EXPECT_GE(shown.front().top, clip.y + clip.height - kTitle);
        }
        if (shown.back().row < kRows - 1) {
            EXPECT_LE(shown.back().top - kPitch, clip.y + kTitle);
        }
        for (const Ref<Label>& title : Titles()) {
            const float y = title->Object()->LocalPosition().y;
            const auto below = std::ranges::find_if(shown, [&](const Shown& s) { return s.top < y; });
            if (below == shown.end() || y > clip.y + clip.height) continue;
            EXPECT_EQ(below->row % kRowsPerSection, 0) << title->Text();
            EXPECT_EQ(title->Text(), fmt::format("第{}組", below->row / kRowsPerSection));
        }
    }

    std::vector<Ref<Label>> Titles() {
        std::vector<Ref<Label>> titles;
        for (const auto& label : Panel().Object()->GetComponentsInChildren<Label>()) {
            if (label->Object()->Name().starts_with("Title")) titles.push_back(label);
        }
        return titles;
    }

    static constexpr float kHalfCell = 28;
    static constexpr float kPitch = 64;
    static constexpr float kTitle = 44;

    Ref<TextListController> list;
    int selected = -1;
};

TEST_F(ListTest, DraggedFlungAndJumpedByItsBarItAlwaysShowsTheRightRowsWithItsNineCells) {
    const int objects = static_cast<int>(Panel().Object()->GetChildrenRecursive().size());
    ExpectTheRightRows("at the start");
    EXPECT_EQ(VisibleRows().front().row, 0);

    // A slow drag moves the rows with the finger.
    Drag({0, -150}, {0, 300}, 30);
    Frames(30);
    EXPECT_GT(list->GetCurrentLoopNum(), 0);
    ExpectTheRightRows("after a drag");

    // A fling carries the list on after the finger has lifted.
    Drag({0, -180}, {0, 360}, 3);
    const float lifted = list->GetScrollValue();
    Frames(10);
    EXPECT_GT(list->GetScrollValue(), lifted + 100) << "a fling glides on";
    ExpectTheRightRows("during a fling");
    Frames(90);
    ExpectTheRightRows("after a fling");

    // A tap on the scroll bar three quarters down jumps there.
    const Ref<ScrollBar> bar = list->Object()->FindRecursive("ScrollBar")->GetComponent<ScrollBar>();
    const Vector2 barAt(224, 0);
    Tap(barAt + Vector2(0, -101));
    Frames(10);
    const int top = VisibleRows().front().row;
    EXPECT_NEAR(top, 750, 60);
    ExpectTheRightRows("after a jump");
    EXPECT_NEAR(bar->Value(), 0.75f, 0.06f);

    // Near the end, a fling into it springs back to the last row.
    Tap(barAt + Vector2(0, -190));
    Frames(10);
    ExpectTheRightRows("after a jump near the end");
    for (int i = 0; i < 3; ++i) Drag({0, -180}, {0, 380}, 3);
    Frames(150);
    ExpectTheRightRows("at the end");
    EXPECT_EQ(VisibleRows().back().row, kRows - 1);
    EXPECT_EQ(list->GetCurrentLoopNum(), list->GetMaxLoopNum());

    // And a jump back to the top shows the first rows again.
    Tap(barAt + Vector2(0, 200));
    Frames(30);
    ExpectTheRightRows("back at the top");
    EXPECT_EQ(VisibleRows().front().row, 0);

    EXPECT_EQ(list->Cells().size(), 9u);
    EXPECT_EQ(static_cast<int>(Panel().Object()->GetChildrenRecursive().size()), objects) << "no cell is made";
}

TEST_F(ListTest, ATapOnACellSelectsTheRowThatItShowsNow) {
    Drag({0, -150}, {0, 640}, 40);
    Frames(60);
    const std::vector<Shown> shown = VisibleRows();
    ASSERT_GE(shown.size(), 3u);
    const Shown& second = shown[1];
    const Rect clip = Panel().GetPanel()->ClipRect();
    // From the panel's space to the screen's: the clip's top is 206 units above the middle.
    const float y = 206 - (clip.y + clip.height - (second.top - kHalfCell));
    Tap({0, y});
    EXPECT_EQ(selected, second.row);
}

}  // namespace
}  // namespace tw

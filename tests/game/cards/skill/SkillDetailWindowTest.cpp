// The skill window over the game's own skill tables: opening and closing, the level row, level taps and the lists.
#include <gmock/gmock.h>

#include "game/cards/skill/SkillDetailWindow.h"
#include "game/cards/skill/SkillIconInfo.h"
#include "support/MasterData.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using State = SkillDetailWindow::State;

/// 桔梗紋 has ten levels, 鬼柴田 five; the town's 鬨の声 three.
constexpr int kTenLevels = 10001;
// The levels of a skill have consecutive ids, so level n is found at the first id + n - 1:
// kFiveLevels + 2 is level 3.
constexpr int kFiveLevels = 2001;
constexpr int kTownSkill = 10001001;

// Loads the tables before the scene, then runs two frames before it picks up the window through
// Instance. All lookups start from that window's object.
struct SkillWindow : testing::Test, Driving {
    SkillWindow() {
        LoadMasterData();
        Scenes::LoadText("Skill", "<UIRoot name=\"Root\" layer=\"19\"><SkillWindow/></UIRoot>");
        Frames(2);
        window = SkillDetailWindow::Instance;
    }

    // Throws with the path in the message, so a wrong name ends the test there instead of reading
    // through a null Ref. The returned reference is good only as long as the scene keeps the
    // object.
    SceneObject& Find(std::string_view path) const {
        const Ref<SceneObject> object = window->Object()->FindRecursive(path);
        if (!object) throw std::runtime_error("no " + std::string(path));
        return *object;
    }
    std::string Text(std::string_view path) const { return Find(path).GetComponent<Label>()->Text(); }
    UIDraggablePanel& LevelPanel() const { return *Find("LevelPanel").GetComponent<UIDraggablePanel>(); }
    UIDraggablePanel& BodyPanel() const { return *Find("BodyPanel").GetComponent<UIDraggablePanel>(); }
    // The index counts from zero, so level 10 is LevelButton(9). The button inside the cell is
    // returned because that is what the tap handler is given.
    Ref<SceneObject> LevelButton(int index) const {
        return Find(SkillDetailWindow::kLevelCellPrefix + std::to_string(index)).Find("Button");
    }

    // The integer division turns the id of any level into that of level 1: 10009 / 1000 * 1000 + 1
    // = 10001. The ten frames let the opening finish, since the window takes its taps in the open
    // state.
    void OpenBattle(const BattleSkillParam::Ptr& row, SkillDetailWindow::ClosedWindow callback = {}) {
        window->Open(row->m_ID / 1000 * 1000 + 1, row, nullptr, std::move(callback));
        Frames(10);
    }
    /// A row of the table with some fields changed.
    static BattleSkillParam::Ptr Changed(int id, const std::function<void(BattleSkillParam::Element&)>& change) {
        // Works on a copy, so the loaded table keeps its own values for the lookups the window
        // makes itself.
        auto row = std::make_shared<BattleSkillParam::Element>(*BattleSkillParam::Get(id));
        change(*row);
        return row;
    }

    Ref<SkillDetailWindow> window;
};

TEST_F(SkillWindow, OpensOnlyWhenClosedAndCallsBackOnceAfterItHasClosed) {
    ASSERT_TRUE(window);
    // The three callbacks add 1, 10 and 100, so the final count tells which of them ran.
    int called = 0;
    State seenInCallback = State::None;
    OpenBattle(BattleSkillParam::Get(kFiveLevels), [&] {
        ++called;
        seenInCallback = window->GetState();
        // Still closing, so this is ignored.
        window->Open(kTenLevels, BattleSkillParam::Get(kTenLevels), nullptr, [&] { called += 100; });
    });
    EXPECT_EQ(window->GetState(), State::Open);
    EXPECT_TRUE(Find("TouchBlocker").IsActive());
    EXPECT_EQ(Text("LabelSkillName"), "鬼柴田 Lv.1");

    window->Open(kTenLevels, BattleSkillParam::Get(kTenLevels), nullptr, [&] { called += 10; });
    EXPECT_EQ(Text("LabelSkillName"), "鬼柴田 Lv.1") << "an open window ignores another opening";

    window->OnClickCloseButton();
    EXPECT_EQ(window->GetState(), State::Close);
    // The click only starts the closing. The callback runs during these frames, while the state is
    // still Close, and None follows after it.
    Frames(20);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(seenInCallback, State::Close);
    EXPECT_EQ(window->GetState(), State::None);
    EXPECT_FALSE(Find("TouchBlocker").IsActive());
    window->OnClickCloseButton();
    Frames(20);
    EXPECT_EQ(called, 1) << "a closed window does not call back again";
}

TEST_F(SkillWindow, UpToEightLevelsStandStillAndMoreScroll) {
    OpenBattle(BattleSkillParam::Get(kFiveLevels + 2));
    EXPECT_FALSE(LevelPanel().IsEnabled());
    EXPECT_EQ(LevelPanel().GetPanel()->GetClipping(), Clipping::None);
    EXPECT_TRUE(Find("SkillLevelIntelObj_4").IsActive());
    EXPECT_FALSE(Find("SkillLevelIntelObj_5").IsActive());
    window->OnClickCloseButton();
    Frames(20);

    // Opened at level 9 the row moves one step of 53 units, which shows the level's cell.
    OpenBattle(BattleSkillParam::Get(kTenLevels + 8));
    EXPECT_TRUE(LevelPanel().IsEnabled());
    EXPECT_EQ(LevelPanel().GetPanel()->GetClipping(), Clipping::Soft);
    // The row and its clip move by the same amount in opposite directions, so the visible area
    // stays where it is on the screen and only the cells slide.
    EXPECT_EQ(LevelPanel().Object()->LocalPosition().x, -53);
    EXPECT_EQ(LevelPanel().GetPanel()->ClipRange().x, 53);
    window->OnClickCloseButton();
    Frames(20);

    // A skill of twelve levels, opened at its last: four steps of 53 units would leave its cell out of sight, so the
    // row goes on until the cell stands inside the clip.
    OpenBattle(Changed(kTenLevels + 9, [](auto& row) { row.m_Lv = row.m_LvMax = 12; }));
    const float x = LevelPanel().Object()->LocalPosition().x;
    // Twelve levels are four more than the eight that fit. Cells stand 80 apart but a step is 53,
    // so four steps cover 212 units where four cells take 320.
    EXPECT_LT(x, -212);
    const Vector4 clip = LevelPanel().GetPanel()->ClipRange();
    EXPECT_EQ(clip.x, -x);
    // The clip's x is its centre and z its width, so x + z / 2 is its right edge; 37 leads from
    // the cell's centre to its own right edge.
    EXPECT_NEAR(Find("SkillLevelIntelObj_11").LocalPosition().x + 37, clip.x + clip.z / 2, 2)
        << "the cell's right edge";
    EXPECT_EQ(Text("SkillLevelIntelObj_11/LabelSkillLevel"), "Lv12");
    EXPECT_EQ(Find("SkillLevelIntelObj_11").LocalPosition().x - Find("SkillLevelIntelObj_10").LocalPosition().x, 80);
}

TEST_F(SkillWindow, ALevelTapRebuildsEverythingForThatLevel) {
    OpenBattle(BattleSkillParam::Get(kTenLevels + 1));
    EXPECT_EQ(Text("LabelSkillName"), "桔梗紋 Lv.2");
    EXPECT_EQ(Text("SkillInfo0/Cells/Cell0/Description"), "スキル封印！ 64%");
    EXPECT_EQ(Find("SkillLevelIntelObj_1").GetComponentInChildren<Label>()->GetColor(), SkillDetailWindow::kGreen);

    // The offset serves as a mark: a rebuild puts the body back to 0, so finding 40 after the tap
    // shows that none took place.
    BodyPanel().MoveRelative({0, 40, 0});
    window->OnClickSkillLevel(LevelButton(1));
    EXPECT_EQ(BodyPanel().Object()->LocalPosition().y, 40) << "the level shown already changes nothing";

    window->OnClickSkillLevel(LevelButton(9));
    EXPECT_EQ(Text("LabelSkillName"), "桔梗紋 Lv.10");
    // Level 10 is this skill's last, which gives the name a colour of its own.
    EXPECT_EQ(Find("LabelSkillName").GetComponent<Label>()->GetColor(), SkillDetailWindow::kMaxLevelNameColor);
    EXPECT_EQ(Text("LabelEffect"), "対象にダメージ(大)");
    EXPECT_EQ(Text("SkillInfo0/Cells/Cell0/Description"), "スキル封印！ 96%");
    EXPECT_EQ(Text("LabelStartTurnCount"), "5");
    EXPECT_EQ(window->ShownLevel(), 10);
    EXPECT_EQ(BodyPanel().Object()->LocalPosition().y, 0) << "the body goes back to its top";
    EXPECT_EQ(Find("SkillLevelIntelObj_9").GetComponentInChildren<Label>()->GetColor(), SkillDetailWindow::kGreen);
    EXPECT_EQ(Find("SkillLevelIntelObj_1").GetComponentInChildren<Label>()->GetColor(), SkillDetailWindow::kWhite);
}

TEST_F(SkillWindow, HiddenCellsReadNoRowAndAMissingRowLeavesItsCellBlank) {
    // Seven levels claimed, five in the table.
    OpenBattle(Changed(kFiveLevels, [](auto& row) { row.m_LvMax = 7; }));
    // Cell 4 is level 5, the last with a row. Levels 6 and 7 lie within the claimed maximum, so
    // their cells are shown, but there is no number to fill in.
    EXPECT_EQ(Text("SkillLevelIntelObj_4/LabelSkillIntel"), "260");
    EXPECT_TRUE(Find("SkillLevelIntelObj_6").IsActive());
    EXPECT_EQ(Text("SkillLevelIntelObj_6/LabelSkillIntel"), "");
    EXPECT_FALSE(Find("SkillLevelIntelObj_7").IsActive());
    window->OnClickSkillLevel(LevelButton(6));
    EXPECT_EQ(Text("LabelSkillName"), "鬼柴田 Lv.1") << "a level without a row cannot be shown";
}

TEST_F(SkillWindow, AListLongerThanItsSlotGetsMoreCells) {
    OpenBattle(Changed(kFiveLevels, [](auto& row) {
        row.m_DamageRate = 0;
        // Sets twelve separate effects at once, and each of them takes a cell of the same list.
        for (int* cancel : {&row.m_AtkCngCancel, &row.m_DefCngCancel, &row.m_SklCngCancel, &row.m_LanCngCancel,
                            &row.m_CavCngCancel, &row.m_ArcCngCancel, &row.m_GunCngCancel, &row.m_NinCngCancel,
                            &row.m_GCaCngCancel, &row.m_RanCngCancel, &row.m_MovCngCancel, &row.m_RecCngCancel}) {
            *cancel = 3;
        }
    }));
    const auto cells = Find("SkillInfo0/Cells").GetComponent<SkillIconList>()->m_SkillIconList;
    // Has to hold before back() is used below.
    ASSERT_EQ(cells.size(), 12u);
    EXPECT_EQ(Text("SkillInfo0/Title"), "解除");
    EXPECT_TRUE(cells.back()->Object()->IsActive());
    // The first cell stands at -88 and each further one 56 lower, so the twelfth is at -88 - 616 =
    // -704.
    EXPECT_EQ(cells.back()->Object()->LocalPosition().y, -88 - 56 * 11);
    // The long list grows within its own slot and does not run over into the next one.
    EXPECT_FALSE(Find("SkillInfo1").IsActive());
}

TEST_F(SkillWindow, AnIconIsSelectedOnlyWhileTheWindowIsOpen) {
    OpenBattle(BattleSkillParam::Get(kTenLevels));
    const Ref<SceneObject> button = Find("SkillInfo0/Cells/Cell0").Find("Button");
    const Ref<SkillIconInfo> cell = Find("SkillInfo0/Cells/Cell0").GetComponent<SkillIconInfo>();
    // This tap comes first, while nothing is selected, so a cursor on the cell could only come
    // from it.
    window->OnClickSkillIconButton(Find("SkillInfo0/Cells/Cell1").Find("Button"));
    EXPECT_FALSE(Find("SkillInfo0/Cells/Cell1/Cursor").IsActive()) << "a cell without an icon takes no tap";
    window->OnClickSkillIconButton(button);
    EXPECT_TRUE(Find("SkillInfo0/Cells/Cell0/Cursor").IsActive());
    EXPECT_EQ(cell->GetDescription(), "スキル封印！ 60%");
    EXPECT_EQ(cell->GetDescriptionColor(), SkillDetailWindow::LABELCOLOR_DOWN);
}

TEST_F(SkillWindow, ATownSkillHasNeitherRangeNorArea) {
    // Opened directly because OpenBattle takes battle rows only. The first id is that of level 1,
    // while the row passed is level 2, the level to be shown.
    window->Open(kTownSkill, CitySkillParam_Battle::Get(kTownSkill + 1), nullptr, {});
    Frames(10);
    EXPECT_EQ(Text("LabelSkillType"), "内政\nスキル");
    EXPECT_EQ(Text("LabelSkillName"), "鬨の声 Lv.2");
    EXPECT_EQ(Text("LabelStartTurnCount"), "1");
    EXPECT_EQ(Text("LabelRange"), "--");
    EXPECT_EQ(Text("LabelArea"), "--");
    // Each cell of the row shows its own level's number: this is level 3, although the window
    // shows level 2.
    EXPECT_EQ(Text("SkillLevelIntelObj_2/LabelSkillIntel"), "240");
    EXPECT_FALSE(Find("Effect").IsActive()) << "no drop or experience: no effect text";
    EXPECT_EQ(Find("EffectBG").LocalScale().y, 16);
    EXPECT_EQ(Text("SkillInfo0/Cells/Cell0/Description"), "攻撃 上昇！ 108%");
    // A tap has to look for the new level among the town skills, the table the window was opened
    // with.
    window->OnClickSkillLevel(LevelButton(2));
    EXPECT_EQ(Text("LabelSkillName"), "鬨の声 Lv.3");
}

}  // namespace
}  // namespace tw

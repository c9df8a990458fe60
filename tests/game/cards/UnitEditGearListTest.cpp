/*
 * Runs the gear list as a scene: a controller with eight reused cells in a draggable panel, over
 * gear that the player owns. The fixture loads the tables, fills the owned gear and builds the
 * scene. The tests then call SetUp and Sort, which hand gear to the cells, and read the result
 * from the cells' objects, labels and colours. Marks set after a sort reach the cells through
 * UpdateSelectedDisp.
 */
#include "game/cards/UnitEditGearListController.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/input/BoxCollider.h"
#include "game/cards/UnitEditIconGearListButtonController.h"
#include "game/data/GearManager.h"
#include "game/data/UserDataManager.h"
#include "support/TableText.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using S = UnitEditGearListSort;

constexpr int kArcherBit = 1 << 0, kLancerBit = 1 << 1;
constexpr int kLancer = 2000;
constexpr int kSpear = 2001001, kLongSpear = 2002001, kBow = 1001001;
/// Owned, but above the highest id that lists show.
constexpr int kLaterSpear = 9101001, kLaterBow = 9102001;
// Eight cells at two to a line make four lines. The tests with five pieces of gear leave cells
// over; the scroll test has more gear than cells.
constexpr int kCellNum = 8;

/// A gear list of eight cells, two to a line, over the player's gear: two spears, a bow and two gear that lists do not
/// show. The cells have the parts of the list's own cell, without the deck editor's touch handlers.
struct GearListTest : testing::Test {
    GearListTest() {
        CardParam::Load(TableLine({{0, "x"}, {1, std::to_string(kLancer)}, {7, "3"}, {30, "1"}, {56, "2"}}));
        const auto row = [](int id, const char* name, int jobs) {
            return TableLine({{1, std::to_string(id)}, {2, name}, {3, "1"}, {9, "1"}, {10, std::to_string(jobs)}});
        };
        GearParam::Load(row(kSpear, "やり", kLancerBit) + row(kLongSpear, "おおやり", kLancerBit) +
                        row(kBow, "ゆみ", kArcherBit) + row(kLaterSpear, "のちのやり", kLancerBit) +
                        row(kLaterBow, "のちのゆみ", kArcherBit));
        UserDataManager::Create();
        // The owned gear is shared between tests, so leftovers would change the counts below. It
        // is cleared here as well as in the destructor.
        OwnedGear().Clear();
        for (const auto& [managementID, id] :
             {std::pair{1, kSpear}, {2, kLongSpear}, {3, kBow}, {4, kLaterSpear}, {5, kLaterBow}}) {
            OwnedGear().Add(Gear(managementID, id));
        }
        std::string cells;
        for (int c = 0; c < kCellNum; ++c) {
            // The bind names tie the parts to the cell's script, and the object names are what the
            // tests look up. All cells come from this one text, so they start with equal colours
            // and one can serve as the reference for another.
            cells += fmt::format(R"(
                <BareButton name="Gear{0}" bind="m_CellArray" size="190 70"
                            script="Button UnitEditIconGearListButtonController">
                  <Sprite name="Plate" sprite="white" size="188 68" color="#e6cc99"/>
                  <Sprite name="SortieBG" bind="m_SpriteSortieBG" sprite="white" size="188 68" active="false"/>
                  <GearPicture at="-62 0" size="58"/>
                  <Label name="LabelName" bind="m_LabelGearName" size="18"/>
                  <Label name="LabelLevel" bind="m_LabelName" size="15"/>
                  <Object name="StateBand" bind="m_ObjState" active="false">
                    <Sprite name="Band" sprite="white" size="80 24"/>
                    <Label name="LabelState" bind="m_LabelState" size="15" color="#fff2cc"/>
                  </Object>
                </BareButton>)",
                                 c);
        }
        // The cell height of 76 and two cells per line are the figures that the scroll test counts
        // with.
        const Ref<SceneObject> root = Scenes::LoadText("GearList", fmt::format(R"(
            <UIRoot name="Root" layer="12">
              <Label name="Counter"/>
              <Panel name="Clip" clip="0 -210 400 420">
                <Add component="UIDraggablePanel"/>
                <Object name="Cells" script="UnitEditGearListController" cellHeight="76" cellMaxPerLine="2"
                        cellWidth="196" origin="-98 -42" draggablePanel=".." labelIconNum="Counter">{}</Object>
              </Panel>
            </UIRoot>)",
                                                                               cells));
        World::Step();
        list = root->FindRecursive("Cells")->GetComponent<UnitEditGearListController>();
    }
    ~GearListTest() override {
        World::Clear();
        OwnedGear().Clear();
    }

    // Makes a new record each time, even for gear already owned. The marks still find it, as they
    // go by management id.
    static GearPtr Gear(int managementID, int id) {
        auto gear = std::make_shared<GearData>();
        gear->managementID = managementID;
        gear->gearId = id;
        gear->level = 1;
        gear->getDate = managementID;
        return gear;
    }
    static CardPtr Leader(int commander) {
        auto card = std::make_shared<CardData>();
        card->cardID = commander;
        return card;
    }
    UnitEditIconGearListButtonController& Cell(int c) const {
        return *World::Find(fmt::format("Gear{}", c))->GetComponent<UnitEditIconGearListButtonController>();
    }
    static Color ColourOf(UnitEditIconGearListButtonController& cell, const char* part) {
        return cell.Object()->FindRecursive(part)->GetComponent<Widget>()->GetColor();
    }
    // Both halves are needed for a touch: the button has to be available and its collider enabled.
    static bool Touchable(UnitEditIconGearListButtonController& cell) {
        return cell.GetComponent<Button>()->IsAvailable() && cell.GetComponent<Button>()->Collider()->IsEnabled();
    }
    std::string Counter() const { return World::Find("Counter")->GetComponent<Label>()->Text(); }

    Ref<UnitEditGearListController> list;
};

TEST_F(GearListTest, GearAboveTheLastListedIdLeavesEmptySlotsAtTheEnd) {
    // SetUp comes before Sort here and whenever the test changes to another ordinary key.
    list->SetUp(S::eID);
    list->Sort(S::eID, false);
    // Five pieces are owned but two have ids above the listed range. So cells 0 to 2 hold gear, 3
    // and 4 are blank but visible, and 5 to 7 are switched off.
    EXPECT_EQ(list->GetButtonNum(), 5) << "a position for every gear owned";
    EXPECT_EQ(list->GetGearDataArray().size(), 3u);
    EXPECT_EQ(Counter(), "5");
    for (int c = 0; c < 3; ++c) {
        EXPECT_TRUE(Cell(c).Object()->IsActive()) << c;
        EXPECT_FALSE(Cell(c).IsEmpty()) << c;
        EXPECT_TRUE(Touchable(Cell(c))) << c;
    }
    // By id the bow (1001001) comes before the spear (2001001).
    EXPECT_EQ(Cell(0).data()->gearId, kBow);
    EXPECT_EQ(list->GetPushedButtonData(Cell(1).Object())->gearId, kSpear);
    EXPECT_EQ(Cell(1).Object()->FindRecursive("LabelName")->GetComponent<Label>()->Text(), "やり");
    EXPECT_EQ(Cell(1).Object()->FindRecursive("LabelLevel")->GetComponent<Label>()->Text(), "Lv1");
    for (int c = 3; c < 5; ++c) {
        EXPECT_TRUE(Cell(c).Object()->IsActive()) << c;
        EXPECT_TRUE(Cell(c).IsEmpty()) << c;
        EXPECT_FALSE(Touchable(Cell(c))) << "an empty slot is not touched";
        EXPECT_EQ(Cell(c).Object()->FindRecursive("Frame")->GetComponent<Sprite>()->SpriteName(), "SmallGear_flame_C");
        EXPECT_FALSE(Cell(c).Object()->FindRecursive("Icon")->IsActive());
        // A blank slot gives null, so whoever handles a press has to allow for a cell without
        // gear.
        EXPECT_FALSE(list->GetPushedButtonData(Cell(c).Object()));
    }
    for (int c = 5; c < kCellNum; ++c) EXPECT_FALSE(Cell(c).Object()->IsActive()) << c;

    // "All" counts only the listed gear, and a later ordinary key brings the slots back with the list.
    list->Sort(S::eSkillAll, false);
    EXPECT_EQ(list->GetButtonNum(), 3);
    EXPECT_FALSE(Cell(3).Object()->IsActive());
    list->SetUp(S::eName);
    list->Sort(S::eName, false);
    EXPECT_EQ(list->GetButtonNum(), 5);
    EXPECT_TRUE(Cell(3).IsEmpty());
    EXPECT_FALSE(list->GetPushedButtonData(World::Find("Counter"))) << "no cell of the list";
}

TEST_F(GearListTest, ASortAfterAScrollLaysTheListOutFromTheTop) {
    std::string rows;
    for (int k = 0; k < 20; ++k) {
        // These ids run from 5001001 to 5020001, below the later gear that lists leave out.
        const int id = 5001001 + 1000 * k;
        rows += TableLine({{1, std::to_string(id)}, {2, "かたな"}, {3, "1"}, {9, std::to_string(k % 3)}});
        OwnedGear().Add(Gear(10 + k, id));
    }
    GearParam::Load(rows);
    list->SetUp(S::eID);
    list->Sort(S::eID, false);
    UIDraggablePanel& panel = *list->GetDraggablePanel();
    // Down to the end of the list, a line at a time.
    for (int step = 0; step < 12; ++step) {
        // A step of 60 is less than a line of 76, so the panel never passes a whole line between
        // two world steps. Twelve steps add up to 720, more than the 304 that four lines of cells
        // cover.
        panel.MoveRelative({0, 60, 0});
        World::Step();
    }
    // Without a turned ring the checks below would hold trivially, so the test stops here if the
    // scroll did nothing.
    ASSERT_GT(list->GetCurrentLoopNum(), 0) << "the ring has turned";
    for (const bool keepScroll : {false, true}) {
        list->Sort(S::eKind, keepScroll);
        World::Step();
        std::vector<float> lines;
        for (int c = 0; c < kCellNum; ++c) lines.push_back(Cell(c).Object()->LocalPosition().y);
        // After the ring has turned, a cell's number says nothing about its line, so the heights
        // are sorted from top to bottom. Two cells share each line: places 0 and 1 are at 0, and
        // place 7 is at -76 * 3 = -228 from the top.
        std::ranges::sort(lines, std::greater());
        for (int c = 0; c < kCellNum; ++c) {
            EXPECT_FLOAT_EQ(lines[c] - lines[0], -76.f * static_cast<float>(c / 2)) << c << " " << keepScroll;
            EXPECT_TRUE(Cell(c).Object()->IsActive()) << c << " " << keepScroll;
        }
    }
    list->Sort(S::eKind, false);
    // Only the sort with false is held to this: cell c shows entry c again.
    for (int c = 0; c < kCellNum; ++c) EXPECT_EQ(list->GetDataIndex(c), c) << "from the top";
}

TEST_F(GearListTest, AnAllysDecksListNoGear) {
    // The leading true selects an ally's decks. The player's own five pieces are still there and
    // must not show up in the list or the counter.
    list->SetUp(true, S::eName);
    list->Sort(S::eName, false);
    EXPECT_EQ(list->GetButtonNum(), 0);
    EXPECT_TRUE(list->GetGearDataArray().empty());
    EXPECT_EQ(Counter(), "---/---");
    for (int c = 0; c < kCellNum; ++c) EXPECT_FALSE(Cell(c).Object()->IsActive()) << c;
}

TEST_F(GearListTest, MarksGreyTheCellsAndComeOffAgainWithTheirColours) {
    list->SetUp(S::eID);
    list->SetJobTypeLimit(Leader(kLancer));
    // Leader and worn gear are set before the sort, so the cells get their marks as they are
    // filled.
    list->SetSortieGearArray({Gear(1, kSpear)});
    list->Sort(S::eID, false);
    // By id: the bow, the spear that a deck wears, the long spear.
    UnitEditIconGearListButtonController& bow = Cell(0);
    UnitEditIconGearListButtonController& worn = Cell(1);
    UnitEditIconGearListButtonController& free = Cell(2);
    // The long spear carries no mark, so its colours serve as the untouched reference.
    const Color plate = ColourOf(free, "Plate");
    const Color state = ColourOf(free, "LabelState");

    EXPECT_FALSE(worn.IsActive());
    EXPECT_TRUE(worn.IsSortieBGShown());
    EXPECT_TRUE(worn.IsStateTextShown());
    EXPECT_EQ(worn.Object()->FindRecursive("LabelState")->GetComponent<Label>()->Text(), "装備中");
    EXPECT_FALSE(bow.IsActive());
    EXPECT_FALSE(bow.IsSortieBGShown());
    EXPECT_EQ(bow.Object()->FindRecursive("LabelState")->GetComponent<Label>()->Text(), "装備不可");
    EXPECT_TRUE(free.IsActive());
    EXPECT_FALSE(free.IsStateTextShown());
    EXPECT_FALSE(list->IsCellActive(bow.Object()));
    EXPECT_TRUE(list->IsCellActive(free.Object()));
    EXPECT_TRUE(Touchable(bow)) << "a greyed gear still opens on a long touch";

    // Greyed at half strength, the state text at its own colour.
    const Color greyed = ColourOf(bow, "Plate");
    EXPECT_FLOAT_EQ(greyed.r, plate.r * 0.5f);
    EXPECT_FLOAT_EQ(greyed.b, plate.b * 0.5f);
    EXPECT_FLOAT_EQ(greyed.a, plate.a);
    // The state band and its text are left out of the greying, so the reason stays readable on a
    // grey cell.
    EXPECT_EQ(ColourOf(bow, "LabelState").r, state.r);
    EXPECT_EQ(ColourOf(bow, "Band").g, ColourOf(free, "Band").g);

    // The deck lets go of the spear and an archer leads: the marks follow, and every colour comes back exactly.
    list->SetSortieGearArray({});
    // Without a leader nothing can be worn, so the spear changes from worn to unwearable. The bow
    // is unwearable too but shows 選択中, so the mark for selected gear goes first.
    list->SetJobTypeLimit(nullptr);
    list->SetSaleGearArray({Gear(3, kBow)});
    list->UpdateSelectedDisp();
    EXPECT_EQ(bow.Object()->FindRecursive("LabelState")->GetComponent<Label>()->Text(), "選択中");
    EXPECT_FALSE(worn.IsSortieBGShown());
    EXPECT_EQ(worn.Object()->FindRecursive("LabelState")->GetComponent<Label>()->Text(), "装備不可");
    list->SetSaleGearArray({});
    list->SetJobTypeLimit(Leader(kLancer));
    list->UpdateSelectedDisp();
    EXPECT_TRUE(worn.IsActive());
    // The cell was refreshed while already grey. If greying halved the current colour instead of
    // the original one, this would not match the reference.
    EXPECT_EQ(ColourOf(worn, "Plate").r, plate.r);
    EXPECT_EQ(ColourOf(worn, "Plate").g, plate.g);
    list->SetDisableAll(true);
    list->UpdateSelectedDisp();
    EXPECT_FALSE(worn.IsActive()) << "a deck that is away greys everything";
    EXPECT_FALSE(worn.IsStateTextShown());
}

TEST_F(GearListTest, ACellShowsNewGearAndExtraAbilitiesAndHidesGearThatTheTablesLack) {
    list->SetUp(S::eID);
    list->Sort(S::eID, false);
    // Only the long spear loses its new mark; gear 1 keeps it for the check below.
    OwnedGear().MarkOldGear(2);
    UnitEditIconGearListButtonController& cell = Cell(0);
    const auto shown = [&](const char* part) { return cell.Object()->FindRecursive(part)->IsActive(); };

    const GearPtr spear = Gear(1, kSpear);
    spear->extraAbilities = {{1, 3}};
    // The cell is filled directly from here on, without the list, so one cell can go through every
    // look in turn.
    cell.UpdateData(spear, S::eName);
    EXPECT_TRUE(shown("New"));
    EXPECT_TRUE(shown("Extra"));
    const GearPtr old = Gear(2, kLongSpear);
    cell.UpdateData(old, S::eName);
    EXPECT_FALSE(shown("New"));
    EXPECT_FALSE(shown("Extra"));
    // The picture is 58 in size, so the icon is scaled to 55.1.
    EXPECT_EQ(cell.Object()->FindRecursive("Icon")->LocalScale().x, 58 * 0.95f) << "inside its frame";

    cell.UpdateData(Gear(6, 8001001), S::eName);
    EXPECT_FALSE(cell.Object()->IsActive()) << "a gear without a row";
    cell.UpdateData(nullptr);
    EXPECT_FALSE(cell.Object()->IsActive());
    EXPECT_FALSE(cell.data());

    // The blank look of a slot that holds nothing.
    cell.UpdateData(old);
    cell.SetEmpty();
    EXPECT_TRUE(shown("Blank"));
    EXPECT_FALSE(shown("Frame"));
    EXPECT_FALSE(shown("Icon"));
    EXPECT_FALSE(Touchable(cell));
}

}  // namespace
}  // namespace tw

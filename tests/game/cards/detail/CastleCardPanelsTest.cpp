/*
 * Covers two small panels that show a card: the text under a dragged icon and the friend
 * application window. The label needs no scene, since LabelText works from a card and a sort key
 * alone. The window is loaded with its own camera and driven by real taps: UpdateData fills it,
 * Open shows it, and GetAnswer hands out the button that was pressed.
 */
#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "engine/Scenes.h"
#include "game/api/records/Social.h"
#include "game/cards/UnitEditIconListButtonController.h"
#include "game/cards/detail/CastleDragIconController.h"
#include "game/cards/detail/CastleFriendApplicationController.h"
#include "game/master/CardData.h"
#include "support/MasterData.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/UICamera.h"

namespace tw {
namespace {

using S = UnitEditListSort;

// 織田信長, an SSR gunner of the 織田 clan, from the game's own tables.
constexpr int kNobunaga = 1000;

TEST(CastleDragIconLabel, NamesTheValueOfTheListsSortKey) {
    LoadMasterData();
    CardData card(kNobunaga, 12, CardProgress{.arousal = 1}, 5);
    card.getDate = DateTime(2026, 3, 4, 10, 0, 0).Ticks();
    struct Case {
        S::eSortState key;
        std::string label;
    };
    // The skill keys have no value of their own to print and fall back to the commander's name.
    // The date key drops the time of day.
    for (const Case& c : {Case{S::eLevel, "Lv.12"}, Case{S::eRarity, "レア度:SSR+"}, Case{S::eJob, "兵科:鉄砲"},
                          Case{S::eGet, "2026/03/04"}, Case{S::eName, "織田信長"}, Case{S::eSkillBattle, "織田信長"},
                          Case{S::eSkillAll, "織田信長"}}) {
        EXPECT_EQ(CastleDragIconController::LabelText(card, c.key), c.label) << static_cast<int>(c.key);
    }
    // Cost and attack come out of the game's tables, so the expected text is built from the card
    // itself and survives a change of those tables.
    EXPECT_EQ(CastleDragIconController::LabelText(card, S::eCost), "コスト:" + std::to_string(card.cost));
    EXPECT_EQ(CastleDragIconController::LabelText(card, S::eAttack), "武力:" + std::to_string(card.attack));
    card.arousal = 0;
    EXPECT_EQ(CastleDragIconController::LabelText(card, S::eRarity), "レア度:SSR") << "no mark without arousal";
}

struct FriendApplicationTest : testing::Test, Driving {
    FriendApplicationTest() {
        LoadMasterData();
        // The camera's layer and the root's layer must both be 19, or the taps would not reach the
        // window.
        Scenes::LoadText("Friend", R"(<Camera name="Camera" layers="19" depth="4" script="UICamera"/>
                                      <UIRoot name="Root" layer="19"><CastleFriendApplication/></UIRoot>)");
        Frames(2);
        window = CastleFriendApplicationController::Instance;
    }

    static std::string Text(const char* name) {
        return World::Find(std::string("FriendApplicationWindow/") + name)->GetComponent<Label>()->Text();
    }
    // TouchRect is measured in screen pixels, while Tap wants UI units counted from the middle of
    // the screen, hence the shift by half the screen and the scaling. A failed ASSERT leaves only
    // this helper, so the test goes on without the tap.
    void TapButton(const char* name) {
        const auto rect = UICamera::TouchRect(World::Find(std::string("FriendApplicationWindow/") + name));
        ASSERT_TRUE(rect) << name << " cannot be touched";
        Tap((rect->Center() - Screen::Size() / 2.0f) * UIRoot::PixelSizeAdjustment());
    }
    void OpenFully() {
        window->Open();
        // The limit of 60 frames lets a window that never finishes opening fail in the later
        // checks instead of hanging the run.
        for (int i = 0; i < 60 && window->GetWindowState() != CommonWindowController::eWindowState::eOpen; ++i)
            Frames();
    }

    Ref<CastleFriendApplicationController> window;
};

TEST_F(FriendApplicationTest, ShowsThePlayerAndAnswersEachButtonOnce) {
    ASSERT_TRUE(window);
    RDHTypes::Friendship player;
    player.name = "真田";
    player.level = 23;
    player.commanderId = kNobunaga;
    player.commanderLevel = 8;
    window->UpdateData(player);
    OpenFully();
    EXPECT_EQ(Text("Name"), "真田");
    EXPECT_EQ(Text("Level"), "城主レベル : 23");
    // The record is looked up on each call, so checks after a second UpdateData see what the icon
    // holds by then.
    const auto icon = [] {
        return World::Find("FriendApplicationWindow/Icon")->GetComponent<UnitEditIconListButtonController>()->data();
    };
    EXPECT_EQ(icon()->cardID, kNobunaga);
    EXPECT_EQ(icon()->lv, 8);
    // A reply that leaves the commander's level out shows him at level 1, as the ally lists do, not an empty frame.
    player.commanderLevel = 0;
    window->UpdateData(player);
    EXPECT_EQ(icon()->cardID, kNobunaga);
    EXPECT_EQ(icon()->lv, 1);

    TapButton("ButtonYes");
    EXPECT_EQ(window->GetAnswer(), CastleFriendApplicationController::eAnswer::eYes);
    EXPECT_EQ(window->GetAnswer(), CastleFriendApplicationController::eAnswer::eNone) << "reading clears the answer";
    TapButton("ButtonNo");
    EXPECT_EQ(window->GetAnswer(), CastleFriendApplicationController::eAnswer::eNo);
}

// The named player goes in first, so an empty label proves that the old name was overwritten. The
// window is never opened here: UpdateData fills the labels beforehand.
TEST_F(FriendApplicationTest, APlayerWithoutANameLeavesTheNameEmpty) {
    RDHTypes::Friendship first, nameless;
    first.name = "前の人";
    window->UpdateData(first);
    window->UpdateData(nameless);
    EXPECT_EQ(Text("Name"), "");
    EXPECT_EQ(Text("Level"), "城主レベル : 0");
}

}  // namespace
}  // namespace tw

// The gear window as the battle opens it from a unit's badge, over the shared overlays and under the game's cameras.
#include <gtest/gtest.h>

#include "game/battle/BattleScreenFixture.h"
#include "game/battle/hud/BattleUnitIcon.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/gear/GearWindow.h"
#include "game/ui/CommonBlackBoardController.h"
#include "widgets/UICamera.h"

namespace tw {
namespace {

using eWindowState = CommonWindowController::eWindowState;
using eDimmer = CommonBlackBoardController::eState;

constexpr int kCard = 1000, kGear = 4002001;

struct BattleGearWindowTest : BattleScreenFixture {
    BattleGearWindowTest() : BattleScreenFixture([] { LoadGameCameras(R"(<SharedOverlays name="Overlays"/>)"); }) {
        Frames(2);
        unit = &AddGearedUnit(kCard, kGear);
        badge = manager->GetIconManager()->Get(unit);
        manager->SetMode(BattleMode::EastTurn, true);
        manager->SetState(BattleState::Main);
    }

    /// Touches the badge's gear button and lets the window open.
    void OpenFromBadge() {
        badge->OnClickEquipButton(badge->Object()->FindRecursive("Equip"));
        for (int i = 0; i < 60 && window().GetWindowState() != eWindowState::eOpen; ++i) Frames();
        Frames(10);
    }
    static GearWindow& window() { return *GearWindow::Instance; }
    static CommonBlackBoardController& dimmer() { return *CommonBlackBoardController::Instance; }
    /// What a finger on the middle of the window's button would touch.
    static Ref<SceneObject> UnderFingerOn(const char* button) {
        const std::optional<Rect> rect = UICamera::TouchRect(window().Object()->FindRecursive(button));
        return rect ? UICamera::HitTest(rect->Center()) : nullptr;
    }

    BattleUnit* unit = nullptr;
    Ref<BattleUnitIcon> badge;
};

TEST_F(BattleGearWindowTest, TheBadgeOpensTheWindowOverItsDimAndItsButtonsCloseBoth) {
    OpenFromBadge();
    ASSERT_EQ(window().GetWindowState(), eWindowState::eOpen);
    EXPECT_TRUE(badge->dispGearDetail());
    EXPECT_TRUE(dimmer().isDisplayed());
    for (const char* button : {"ButtonOK", "ButtonBack"}) {
        EXPECT_EQ(UnderFingerOn(button), window().Object()->FindRecursive(button)) << "the dim lies over " << button;
    }
    window().OnClickButton(window().Object()->FindRecursive("ButtonOK"));
    Frames(30);
    EXPECT_EQ(window().GetWindowState(), eWindowState::eClose);
    EXPECT_EQ(dimmer().GetState(), eDimmer::eHide);
    EXPECT_FALSE(badge->dispGearDetail());
}

TEST_F(BattleGearWindowTest, TheBattleThatClosesTheBadgesWindowTakesItsDimAlong) {
    // The selection dropped while the window is up, as by a step of the turn.
    OpenFromBadge();
    manager->HideGearWindow();
    Frames(30);
    EXPECT_EQ(window().GetWindowState(), eWindowState::eClose);
    EXPECT_EQ(dimmer().GetState(), eDimmer::eHide) << "a dim without its window holds the board";
    EXPECT_FALSE(badge->dispGearDetail()) << "the badge no longer watches a window that is gone";

    // Closed while it still opens.
    badge->OnClickEquipButton(badge->Object()->FindRecursive("Equip"));
    Frames();
    manager->HideGearWindow();
    Frames(30);
    EXPECT_EQ(window().GetWindowState(), eWindowState::eClose);
    EXPECT_EQ(dimmer().GetState(), eDimmer::eHide);
    OpenFromBadge();
    EXPECT_EQ(window().GetWindowState(), eWindowState::eOpen) << "and the badge opens it again";
}

// A turn begins with no command state until the player touches the board: the badge opens the gear then too, and
// keeps it closed while a unit is chosen.
TEST_F(BattleGearWindowTest, TheBadgeOpensTheWindowOnABoardWithNothingChosen) {
    const struct {
        BattleState state;
        bool opens;
    } cases[] = {{BattleState::None, true}, {BattleState::Main, true}, {BattleState::WaitAfterMove, false}};
    for (const auto& [state, opens] : cases) {
        manager->SetState(state);
        OpenFromBadge();
        EXPECT_EQ(window().GetWindowState() == eWindowState::eOpen, opens) << static_cast<int>(state);
        if (window().GetWindowState() == eWindowState::eClose) continue;
        manager->HideGearWindow();
        Frames(30);
    }
}

// Only the first finger opens the gear, and only onto a closed window: a tap on another badge while the window still
// opens or already closes neither takes the window over nor starts a second watch of it.
TEST_F(BattleGearWindowTest, TheBadgeIgnoresASecondFingerAndAWindowThatIsNotClosed) {
    UITouch second;
    second.id = 1;
    UICamera::SetCurrentTouch(&second);
    badge->OnClickEquipButton(badge->Object()->FindRecursive("Equip"));
    UICamera::SetCurrentTouch(nullptr);
    Frames(10);
    EXPECT_EQ(window().GetWindowState(), eWindowState::eClose) << "a second finger";
    EXPECT_FALSE(badge->dispGearDetail());

    auto made = std::make_shared<BattleUnit>(manager->battle(), BattleUtil::eCorps::West, kCard);
    made->userID = 122;
    made->deckID = 1;
    made->maxHP = made->HP = 500;
    made->gearID = kGear;
    made->SetGridPos({5, 5});
    BattleUnit& neighbour = manager->GetUnitManager().Add(std::move(made));
    manager->GetIconManager()->CreateIcon(neighbour);
    const Ref<BattleUnitIcon> other = manager->GetIconManager()->Get(&neighbour);
    const auto tapOther = [&] { other->OnClickEquipButton(other->Object()->FindRecursive("Equip")); };

    badge->OnClickEquipButton(badge->Object()->FindRecursive("Equip"));
    Frames();
    ASSERT_NE(window().GetWindowState(), eWindowState::eOpen);
    ASSERT_NE(window().GetWindowState(), eWindowState::eClose);
    tapOther();
    EXPECT_FALSE(other->dispGearDetail()) << "while the window opens";
    for (int i = 0; i < 60 && window().GetWindowState() != eWindowState::eOpen; ++i) Frames();
    EXPECT_TRUE(badge->dispGearDetail());

    window().OnClickButton(window().Object()->FindRecursive("ButtonBack"));
    for (int i = 0; i < 10 && window().GetWindowState() != eWindowState::eClosing; ++i) Frames();
    ASSERT_EQ(window().GetWindowState(), eWindowState::eClosing);
    tapOther();
    EXPECT_FALSE(other->dispGearDetail()) << "while the window closes";
    Frames(30);
    EXPECT_EQ(window().GetWindowState(), eWindowState::eClose);
    EXPECT_EQ(dimmer().GetState(), eDimmer::eHide);
}

}  // namespace
}  // namespace tw

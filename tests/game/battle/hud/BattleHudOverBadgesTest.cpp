// The controls of the battle screen over the units' badges on the board: drawn over them and taking the touch, whether
// the board clips its view or, while a step moves it, does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "game/battle/BattleScreenFixture.h"
#include "game/battle/hud/BattleUnitIcon.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/BattleUnitStatusWindow.h"
#include "game/battle/units/BattleUnitObject.h"
#include "widgets/Label.h"
#include "widgets/Stacking.h"
#include "widgets/UICamera.h"

namespace tw {
namespace {

constexpr int kCard = 1000, kGear = 4002001;

struct BattleHudOverBadgesTest : BattleScreenFixture {
    BattleHudOverBadgesTest() : BattleScreenFixture([] { LoadGameCameras(); }) {
        Frames(2);
        // Gear gives the badge its letter, which takes a touch of its own.
        unit = &AddGearedUnit(kCard, kGear);
        badge = manager->GetIconManager()->Get(unit);
        manager->Object()->FindRecursive("DecideCancelCommandList")->SetActive(true);
        manager->eastUnitStatusWindow()->Object()->SetActive(true);
        Frames(30);
    }

    /// Lays the badge's gear letter over the middle of `control`, as a unit standing under it would.
    void BadgeOver(const Ref<SceneObject>& control) {
        badge->Object()->SetPosition(badge->Object()->Position() + (control->Position() - equip()->Position()));
        Frames();
    }
    Ref<SceneObject> equip() const { return badge->Object()->FindRecursive("Equip"); }
    static int DrawnAt(const std::vector<Stacking::Entry>& drawn, const Widget* widget) {
        const auto at = std::ranges::find(drawn, widget, &Stacking::Entry::widget);
        return at == drawn.end() ? -1 : static_cast<int>(at - drawn.begin());
    }

    BattleUnit* unit = nullptr;
    Ref<BattleUnitIcon> badge;
};

TEST_F(BattleHudOverBadgesTest, ButtonsAndWindowsLieOverABadgeAndTakeItsTouch) {
    const char* controls[] = {"DecideCancelCommandList/Right/ButtonCancel", "Danger/ButtonDanger",
                              "StatusAnchor/BattleStatus/Plate", "EastUnitStatusWindow"};
    for (const bool clipped : {true, false}) {
        manager->SetAutoClipSetting(clipped);
        for (const char* path : controls) {
            SCOPED_TRACE(testing::Message() << path << (clipped ? ", the view clipped" : ", the view not clipped"));
            const Ref<SceneObject> control = manager->Object()->FindRecursive(path);
            ASSERT_TRUE(control);
            BadgeOver(control);
            const std::vector<Stacking::Entry> drawn = Stacking::Gather();
            const int name = DrawnAt(drawn, badge->nameLabel().Get());
            const int letter = DrawnAt(drawn, equip()->GetComponentInChildren<Widget>().Get());
            ASSERT_GE(name, 0);
            ASSERT_GE(letter, 0);
            // The control's backmost part is enough: all of it is drawn together.
            std::optional<int> back;
            for (const Ref<Widget>& part : control->GetComponentsInChildren<Widget>()) {
                const int at = DrawnAt(drawn, part.Get());
                if (at >= 0) back = std::min(back.value_or(at), at);
            }
            ASSERT_TRUE(back) << "the control is drawn";
            EXPECT_GT(*back, std::max(name, letter)) << "the control lies over the badge";
            if (control->Name() != "ButtonCancel" && control->Name() != "ButtonDanger") continue;
            const std::optional<Rect> rect = UICamera::TouchRect(control);
            ASSERT_TRUE(rect);
            EXPECT_EQ(UICamera::HitTest(rect->Center()), control) << "a tap on the button presses it, not the letter";
        }
    }
}

// While the lesson holds the board still the player cannot move a unit from under 危険範囲: the button makes way for
// it, and comes back when the board is free again. A unit's figure counts as its badge does.
TEST_F(BattleHudOverBadgesTest, InTheLessonTheDangerButtonMakesWayForAUnitUnderIt) {
    const Ref<SceneObject> danger = manager->Object()->FindRecursive("Danger/ButtonDanger");
    ASSERT_TRUE(danger && danger->IsActive());
    BadgeOver(danger);
    Frames(2);
    EXPECT_TRUE(danger->IsActive()) << "outside the lesson the board can be dragged";
    manager->LessonSetBoardDrag(false);
    Frames(2);
    EXPECT_FALSE(danger->IsActive());
    manager->LessonSetBoardDrag(true);
    Frames(2);
    EXPECT_TRUE(danger->IsActive());

    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(manager->Object()->FindRecursive("Builder"), *unit);
    ASSERT_TRUE(figure);
    Frames();
    const std::optional<Rect> body = figure->ShownFigureRect();
    ASSERT_TRUE(body);
    badge->SetAllAlpha(0);
    EXPECT_TRUE(manager->GetIconManager()->AnyUnitWithin(*body)) << "the figure counts without its badge";
    EXPECT_FALSE(manager->GetIconManager()->AnyUnitWithin({body->x + body->width + 400, body->y, 10, 10}));
}

}  // namespace
}  // namespace tw

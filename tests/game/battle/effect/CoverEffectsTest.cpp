// The smoke that hides a unit and the window of what a cancel took away.
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "game/battle/effect/skill/BattleCoverEffects.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BoardFixture.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

using eCorps = BattleUtil::eCorps;
using eChange = BattleCancelWindow::eChangeStatus;

class CoverEffectsTest : public BoardFixture {
protected:
    // The figures are held by BattleUnitObject itself and not by the fixture. A derived destructor
    // runs before its base's, so they are deleted before BoardFixture takes its own parts down.
    ~CoverEffectsTest() override { BattleUnitObject::DeleteAll(); }

    // A missing template fails with its name and yields an empty Ref, which the caller's
    // ASSERT_TRUE must catch before use. ASSERT cannot stand here, as it needs a function that
    // returns void.
    template <class Effect>
    Ref<Effect> Make(const char* name) {
        const auto source = Template::Load(name);
        EXPECT_TRUE(source) << name;
        return source ? source->Instantiate(layer)->GetComponent<Effect>() : Ref<Effect>{};
    }
};

TEST_F(CoverEffectsTest, TheSmokeHidesItsUnitHalfASecondInAndLeavesTheLookToTheStatus) {
    BattleUnit& unit = AddUnit(eCorps::East, 2000, {4, 4}, 500);
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    Frames();
    const auto smoke = Make<BattleBehindSmokeEffect>("BattleBehindSmoke");
    ASSERT_TRUE(smoke);
    const float size = smoke->System(0)->startSize();
    smoke->SetParams(figure->Object()->Position(), &unit, 2);
    EXPECT_FLOAT_EQ(smoke->System(0)->startSize(), size * 2) << "the board's zoom sizes the smoke";
    // Twelve frames are 0.4 s, short of the half second; the six after them make 0.6 s, just past
    // it.
    Frames(12);
    EXPECT_EQ(figure->GetUnitDisp(), BattleUnitObject::eUnitDisp::Normal);
    Frames(6);
    EXPECT_TRUE(smoke->hidden());
    EXPECT_EQ(figure->GetUnitDisp(), BattleUnitObject::eUnitDisp::Transparent);
    smoke->Deactivate();
    Frames();
    EXPECT_EQ(figure->GetUnitDisp(), BattleUnitObject::eUnitDisp::Normal)
        << "a unit whose status does not hide it shows";
}

TEST_F(CoverEffectsTest, TenCancelledValuesStandInTwoRowsAndTheWindowFadesAfterTheLast) {
    BattleCancelWindow::Changes changes{};
    int set = 0;
    for (size_t j = 0; j < changes.size() && set < 10; ++j) {
        // Values without an icon name are passed over, so that each of the ten set here has an
        // icon to count.
        if (BattleSkillParam::IconSpriteName[j].empty()) continue;
        changes[j] = set % 2 == 0 ? eChange::UP : eChange::DOWN;
        ++set;
    }
    ASSERT_EQ(set, 10);
    const auto window = Make<BattleCancelWindow>("BattleCancelWindow");
    ASSERT_TRUE(window);
    window->SetParam({0, 0, 0}, changes);
    ASSERT_EQ(window->icons().size(), 10u);
    EXPECT_EQ(window->backgroundSize(), Vector2(332, 116));
    // Eight in the upper row 36 apart, two below it.
    const auto at = [&](size_t i) { return Vector2(window->icons()[i]->LocalPosition()); };
    EXPECT_FLOAT_EQ(at(7).x - at(0).x, 7 * BattleCancelWindow::kIconSize);
    EXPECT_FLOAT_EQ(at(0).y - at(8).y, BattleCancelWindow::kIconSize);
    EXPECT_FLOAT_EQ(at(8).x, at(0).x);
    EXPECT_FLOAT_EQ(at(9).y, at(8).y);
    // The icons show from 1.5 s, 0.15 s apart; the plate fades 0.15 s after the last, from 3 s.
    const Ref<TweenAlpha> fade = window->Object()->Find("Plate")->GetComponent<TweenAlpha>();
    ASSERT_TRUE(fade);
    // Ten icons: the last shows at 1.5 + 9 × 0.15 = 2.85 s, and 0.15 s more gives 3.0. Another
    // number of icons would move this delay.
    EXPECT_FLOAT_EQ(fade->delay, 3.0f);

    EXPECT_FALSE(BattleCancelWindow::AnyChange(BattleCancelWindow::Changes{}));
}

}  // namespace
}  // namespace tw

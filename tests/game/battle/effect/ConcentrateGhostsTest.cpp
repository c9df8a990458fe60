// The ghosts that a skill calls up round its caster: the figures of the side's fallen stand on a circle round the
// caster's cell while it gathers its force, and go back where they lay when it ends; the fallen units never leave
// their own cells, so that a later revival finds them where they fell.
#include <gtest/gtest.h>

#include "game/battle/effect/skill/BattleConcentrateEffect.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BoardFixture.h"

namespace tw {
namespace {

using eCorps = BattleUtil::eCorps;

class ConcentrateGhostsTest : public BoardFixture {
protected:
    ~ConcentrateGhostsTest() override { BattleUnitObject::DeleteAll(); }
};

TEST_F(ConcentrateGhostsTest, TheFallenStandRoundTheCasterOnlyAsFiguresAndGoBackAfterwards) {
    BattleUnit& caster = AddUnit(eCorps::East, 2000, {5, 5}, 500);
    BattleUnit& fallen = AddUnit(eCorps::East, 2000, {1, 1}, 0, 1);
    const Ref<BattleUnitObject> casterFigure = BattleUnitObject::Create(layer, caster);
    const Ref<BattleUnitObject> ghost = BattleUnitObject::Create(layer, fallen);
    Frames();
    const Vector3 lay = ghost->Object()->LocalPosition();

    const auto source = Template::Load("BattleConcentrateEffect");
    ASSERT_TRUE(source);
    const auto effect = source->Instantiate(layer)->GetComponent<BattleConcentrateEffect>();
    effect->SetParam(1, caster, casterFigure->Object(), caster.GetGridPos(), BattleConcentrateEffect::eType::Retreat,
                     1);
    ASSERT_EQ(effect->ghostCount(), 1);
    // One ghost fades in (1 - 1) × 0.05 + 0.7 s on, at one degree on the circle of 28 round the caster's cell.
    EXPECT_NEAR(effect->startTweenCnt(), 0.7f, 1e-5f);
    const Vector2 middle = grid->GridPosToBGPos(caster.GetGridPos());
    const Vector3 stands = ghost->Object()->LocalPosition();
    EXPECT_NEAR(glm::length(Vector2(stands) - middle), BattleConcentrateEffect::ICON_R, 0.01f);
    EXPECT_EQ(fallen.GetGridPos(), GridCell(1, 1));

    effect->Deactivate();
    EXPECT_EQ(ghost->Object()->LocalPosition(), lay);
    EXPECT_EQ(fallen.GetGridPos(), GridCell(1, 1));
    EXPECT_EQ(effect->ghostCount(), 0);
}

}  // namespace
}  // namespace tw

#include <gtest/gtest.h>

#include "game/battle/units/BattleUnitLook.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BoardFixture.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using BattleUtil::eCorps;
using eJobType = CardParam::eJobType;
using namespace BattleUnitLook;

TEST(BattleUnitLookTest, NamesEachPictureBySideJobFacingAndFrame) {
    struct Case {
        eCorps corps;
        eJobType job;
        const char* clip;
        int picture;
        const char* name;
    };
    const Case cases[] = {
        {eCorps::East, eJobType::eCavalry, "move_lb", 1, "unit_red_uma_a04"},
        {eCorps::West, eJobType::eArcher, "idle_rb", 0, "unit_blue_yumi_b01"},
        {eCorps::Enemy, eJobType::eNinja, "attack_lt_lA", 3, "unit_purple_ninja_c16"},
        {eCorps::East, eJobType::eGunCavalry, "attack_rt_lA", 0, "unit_red_teppouma_d11"},
        {eCorps::West, eJobType::eArtillery, "attack_rt", 2, "unit_blue_teppo_d09"},
        // The lancer's eight strikes reuse its four walking pictures.
        {eCorps::East, eJobType::eLancer, "attack_lb", 3, "unit_red_yari_a06"},
        {eCorps::East, eJobType::eLancer, "attack_lb", 4, "unit_red_yari_a03"},
        {eCorps::East, eJobType::eLancer, "attack_lb", 7, "unit_red_yari_a06"},
        // A job without pictures of its own leaves its part out.
        {eCorps::East, eJobType::eInvalid, "idle_lt", 1, "unit_red_c02"},
    };
    for (const Case& c : cases) EXPECT_EQ(UnitSpriteName(c.corps, c.job, c.clip, c.picture), c.name) << c.name;
    EXPECT_EQ(ShadowSpriteName(eJobType::eGunCavalry), "unit_shadow_l_00");
    EXPECT_EQ(ShadowSpriteName(eJobType::eNinja), "unit_shadow_s_00");
    EXPECT_EQ(ClipName(ANIM2DNAME_MOVE, eDirection::eNone), "move_lt");
}

TEST(BattleUnitLookTest, HoldsEachStrikePictureAsItsJobSays) {
    const Clip artillery = ClipOf(eJobType::eArtillery, "attack_rb");
    EXPECT_EQ(artillery.count, 3);
    EXPECT_EQ(artillery.Hold(0), 15);
    EXPECT_EQ(artillery.Hold(2), 5);
    const Clip ninjaWalk = ClipOf(eJobType::eNinja, "move_rb");
    EXPECT_EQ(ninjaWalk.first, 3);
    EXPECT_EQ(ninjaWalk.Hold(3), 2);
    EXPECT_EQ(ClipOf(eJobType::eInvalid, "attack_rb").count, 2);
}

TEST(BattleUnitLookTest, FormationsTurnWithTheUnitAndClampTheirVariant) {
    const std::vector<Vector2> five = GetFormationAllMembers(5, 2, 0.5f, eDirection::eRB);
    ASSERT_EQ(five.size(), 6u);
    EXPECT_FLOAT_EQ(five[1].x, 0.1f);
    EXPECT_FLOAT_EQ(five[1].y, 0);
    // One member has two variants; the construction's variant 2 takes the last.
    const std::vector<Vector2> one = GetFormationAllMembers(1, 2, 1, eDirection::eLT);
    EXPECT_FLOAT_EQ(one[1].x, -0.2f);
    EXPECT_EQ(GetFormationAllMembers(0, 2, 1, eDirection::eRT), std::vector<Vector2>{Vector2(0)});
    EXPECT_EQ(GetFormationAllMembers(9, 0, 1, eDirection::eLT).size(), 1u);
    EXPECT_EQ(RotLTtoDir({1, 2}, eDirection::eRT), Vector2(2, -1));
    EXPECT_EQ(RotLTtoDir({1, 2}, eDirection::eLB), Vector2(-2, 1));
}

class BattleUnitObjectTest : public BoardFixture {
protected:
    ~BattleUnitObjectTest() override { BattleUnitObject::DeleteAll(); }

    Ref<SceneObject> Numbers(const BattleUnitObject& figure) const { return figure.Object()->Find("Number"); }
};

TEST_F(BattleUnitObjectTest, ShowsTheLossThatTheRulesTookWithoutTakingItAgain) {
    BattleUnit& unit = AddUnit(eCorps::West, 2000, {3, 3}, 500);
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    ASSERT_EQ(BattleUnitObject::Of(unit), figure);
    EXPECT_EQ(figure->Object()->Find("Body")->GetComponent<Sprite>()->SpriteName().substr(0, 10), "unit_blue_");
    // What the set-up gives the unit before its first frame is no hit.
    unit.HP = 450;
    Frames();
    EXPECT_FALSE(Numbers(*figure));

    unit.HP = 330;
    Frames();
    const Ref<SceneObject> number = Numbers(*figure);
    ASSERT_TRUE(number);
    EXPECT_EQ(number->GetComponent<Label>()->Text(), "120") << "red for a loss";
    EXPECT_GT(number->GetComponent<Label>()->GetColor().r, number->GetComponent<Label>()->GetColor().g);
    EXPECT_EQ(unit.HP, 330);
    Frames(60);
    EXPECT_FALSE(Numbers(*figure)) << "the number goes away";
    EXPECT_EQ(unit.HP, 330);
}

TEST_F(BattleUnitObjectTest, WalksTheRouteCellByCellAndStandsOnTheLastCell) {
    BattleUnit& unit = AddUnit(eCorps::East, 2000, {2, 2});
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    const Vector3 start = figure->Object()->LocalPosition();
    figure->BeginMoving({{2, 2}, {3, 2}, {3, 4}});
    unit.SetGridPos({3, 4});
    Frames(2);
    EXPECT_TRUE(figure->IsMoving());
    EXPECT_NE(figure->Object()->LocalPosition(), start);
    Frames(60);
    EXPECT_FALSE(figure->IsMoving());
    const Vector2 end = grid->GridPosToBGPos({3, 4});
    EXPECT_NEAR(figure->Object()->LocalPosition().x, end.x, 0.01f);

    // Too short a route to walk puts the figure on its cell at once.
    figure->BeginMoving({{5, 5}});
    EXPECT_FALSE(figure->IsMoving());
    EXPECT_NEAR(figure->Object()->LocalPosition().x, grid->GridPosToBGPos({5, 5}).x, 0.01f);
    figure->BeginMoving({});
    EXPECT_FALSE(figure->IsMoving());
}

TEST_F(BattleUnitObjectTest, AFallenUnitFadesOutAndARevivedOneComesBack) {
    BattleUnit& unit = AddUnit(eCorps::East, 2000, {4, 4});
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    Frames();
    unit.HP = 0;
    unit.died = true;
    Frames(30);
    EXPECT_EQ(figure->GetUnitDisp(), BattleUnitObject::eUnitDisp::UnDisp);
    unit.HP = 200;
    unit.died = false;
    Frames(30);
    EXPECT_EQ(figure->GetUnitDisp(), BattleUnitObject::eUnitDisp::Normal);
}

TEST(BattleUnitLifeTest, ARevivalOrASurvivalNeverTakesSoldiersAway) {
    struct Case {
        int current, hp, maxHP, reviveStatus, revived, survived;
    };
    const Case cases[] = {
        {0, 120, 500, 0, 120, 120},  // the soldiers given
        {0, 0, 500, 0, 500, 1},      // a revival without a count stands at full strength
        {0, 0, 500, 1, 1, 1},        // one that its own status brings back stands with one
        {30, 0, 500, 1, 30, 30},     // a unit that still stands keeps what it has
        {-20, 0, 500, 0, 500, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BattleUnitObject::RevivedHP(c.current, c.hp, c.maxHP, c.reviveStatus), c.revived) << c.current;
        EXPECT_EQ(BattleUnitObject::SurvivedHP(c.current, c.hp), c.survived) << c.current;
    }
}

TEST_F(BattleUnitObjectTest, AFallEndsUnseenAndARevivalFadesInOnItsNewCell) {
    BattleUnit& unit = AddUnit(eCorps::East, 2000, {4, 4});
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    Frames();
    unit.avoidState = 1;
    BattleUnitObject::Die(unit);
    EXPECT_EQ(unit.HP, 0);
    EXPECT_TRUE(unit.died);
    EXPECT_EQ(unit.avoidState, 0);
    EXPECT_FALSE(BattleUnitObject::IsFallShown(unit)) << "the death step waits for the fade";
    Frames(30);
    EXPECT_TRUE(BattleUnitObject::IsFallShown(unit));
    EXPECT_FALSE(Numbers(*figure)) << "a fall is no hit to count";

    BattleUnitObject::Revive(unit, {6, 2}, 0, true);
    EXPECT_FALSE(unit.died);
    EXPECT_EQ(unit.HP, unit.maxHP);
    EXPECT_EQ(unit.GetGridPos(), GridCell(6, 2));
    Frames();
    EXPECT_FALSE(figure->IsMoving()) << "it stands on its new cell rather than walking there";
    EXPECT_NEAR(figure->Object()->LocalPosition().x, grid->GridPosToBGPos({6, 2}).x, 0.01f);
    EXPECT_FALSE(Numbers(*figure)) << "the soldiers it comes back with are no recovery";
    const Ref<Sprite> body = figure->Object()->Find("Body")->GetComponent<Sprite>();
    Frames(15);
    EXPECT_GT(body->GetColor().a, 0.2f);
    EXPECT_LT(body->GetColor().a, 0.8f) << "a revival fades in over a second";
    Frames(30);
    EXPECT_FLOAT_EQ(body->GetColor().a, 1);

    // A unit waiting to come back stays unseen however long it waits.
    figure->Hide();
    Frames(60);
    EXPECT_EQ(figure->GetUnitDisp(), BattleUnitObject::eUnitDisp::UnDisp);
    BattleUnitObject::Survive(unit, 0);
    EXPECT_EQ(unit.HP, unit.maxHP);
}

TEST_F(BattleUnitObjectTest, ASkippedWalkEndsOnItsLastCellAndACancelledOneGoesBack) {
    BattleUnit& unit = AddUnit(eCorps::East, 2000, {2, 2});
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    EXPECT_FALSE(figure->SkipMoving());
    figure->BeginMoving({{2, 2}, {2, 5}, {4, 5}});
    Frames(2);
    EXPECT_TRUE(figure->SkipMoving());
    EXPECT_FALSE(figure->IsMoving());
    EXPECT_NEAR(figure->Object()->LocalPosition().x, grid->GridPosToBGPos({4, 5}).x, 0.01f);

    // The rules' unit has not left its cell: a cancelled walk stands it there again, its members gathered.
    unit.SetGridPos({4, 5});
    Frames();
    unit.deckCards.resize(2);
    figure->BeginMoving({{4, 5}, {7, 5}});
    Frames(3);
    figure->CancelMoving();
    EXPECT_FALSE(figure->IsMoving());
    EXPECT_NEAR(figure->Object()->LocalPosition().x, grid->GridPosToBGPos({4, 5}).x, 0.01f);
}

TEST_F(BattleUnitObjectTest, ABlowLandsPartWayThroughTheStrikeAndAnArrowOnlyAtItsEnd) {
    struct Case {
        eJobType job;
        GridCell target;
        bool landsEarly;
        const char* firstPicture;
    };
    const Case cases[] = {
        {eJobType::eLancer, {3, 4}, true, "unit_red_yari_c03"},
        {eJobType::eArcher, {3, 6}, false, "unit_red_yumi_c07"},
        // A ninja away from its target throws from afar, with that strike's own pictures.
        {eJobType::eNinja, {3, 6}, true, "unit_red_ninja_c13"},
        {eJobType::eNinja, {3, 4}, true, "unit_red_ninja_c07"},
    };
    for (const Case& c : cases) {
        BattleUnit& unit = AddUnit(eCorps::East, 2000, {3, 3});
        unit.jobType = c.job;
        const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
        Frames();
        figure->Attack(c.target);
        Frames();
        EXPECT_EQ(figure->Object()->Find("Body")->GetComponent<Sprite>()->SpriteName(), c.firstPicture);
        EXPECT_FALSE(figure->HasStruck()) << c.firstPicture;
        int frames = 0;
        while (!figure->HasStruck() && frames < 120) Frames(), ++frames;
        EXPECT_EQ(figure->IsAttacking(), c.landsEarly) << c.firstPicture << " struck after " << frames;
        figure->SkipAttack();
        EXPECT_TRUE(figure->HasStruck());
        figure->Object()->Destroy();
        Frames();
    }
}

TEST_F(BattleUnitObjectTest, ASkillsPresentationStandsItsTimeAndIsCutShortOnlyAfterHalfASecond) {
    BattleUnit& unit = AddUnit(eCorps::East, 2000, {3, 3});
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    figure->PresentSkill(2.5f);
    Frames(5);
    EXPECT_FALSE(figure->SkipSkillPresentation()) << "too early to cut short";
    EXPECT_TRUE(figure->IsPresentingSkill());
    Frames(80);
    EXPECT_FALSE(figure->IsPresentingSkill()) << "it ends by itself";
    EXPECT_FALSE(figure->SkipSkillPresentation());
    figure->PresentSkill(2.5f);
    Frames(20);
    EXPECT_TRUE(figure->SkipSkillPresentation());
    EXPECT_FALSE(figure->IsPresentingSkill());
}

TEST_F(BattleUnitObjectTest, AnOwnUnitThatHasActedIsGreyAndAnEnemyInAmbushUnseen) {
    BattleUnit& own = AddUnit(eCorps::East, 2000, {1, 1});
    BattleUnit& enemy = AddUnit(eCorps::West, 2000, {6, 6});
    const Ref<BattleUnitObject> ownFigure = BattleUnitObject::Create(layer, own);
    const Ref<BattleUnitObject> enemyFigure = BattleUnitObject::Create(layer, enemy);
    own.enteredAction = true;
    RDHTypes::StatusChange ambush = enemy.GetStatusChange();
    ambush.incubation = 1;
    enemy.SetStatusChange(ambush);
    Frames();
    EXPECT_EQ(ownFigure->GetUnitDisp(), BattleUnitObject::eUnitDisp::Actioned);
    EXPECT_EQ(enemyFigure->GetUnitDisp(), BattleUnitObject::eUnitDisp::UnDisp);
}

TEST_F(BattleUnitObjectTest, MembersSpreadIntoFormationAndGatherBack) {
    BattleUnit& unit = AddUnit(eCorps::East, 2000, {4, 4});
    unit.deckCards.resize(6);
    unit.deckCards[1].cardId = unit.deckCards[3].cardId = 2000;
    unit.enableMembersCount = 2;
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    const Ref<SceneObject> first = figure->Object()->Find("Member_0"), third = figure->Object()->Find("Member_2");
    ASSERT_TRUE(first);
    EXPECT_FALSE(figure->Object()->Find("Member_1")) << "an empty slot has no soldier";
    EXPECT_FALSE(third) << "two members have no place for a third slot";
    Frames();
    EXPECT_FALSE(first->IsActive()) << "gathered into the commander";
    EXPECT_FALSE(figure->IsDeployed());

    EXPECT_TRUE(figure->DeployMembers());
    Frames(10);
    EXPECT_TRUE(figure->IsDeployed());
    EXPECT_FALSE(figure->DeployMembers());
    EXPECT_TRUE(first->IsActive());
    EXPECT_GT(glm::length(Vector2(first->LocalPosition())), 0.1f);
    figure->CallUpMembers();
    Frames(10);
    EXPECT_FALSE(first->IsActive());
}

TEST_F(BattleUnitObjectTest, AUnitOfAnUnknownCardIsDrawnAsASpearman) {
    BattleUnit& unit = AddUnit(eCorps::East, 2000, {2, 5});
    unit.jobType = eJobType::eInvalid;
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    Frames();
    EXPECT_EQ(figure->Object()->Find("Body")->GetComponent<Sprite>()->SpriteName().substr(0, 14), "unit_red_yari_");
}

TEST_F(BattleUnitObjectTest, AFigureGoesWithItsUnit) {
    auto unit = std::make_shared<BattleUnit>(battle, eCorps::East, 2000);
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, *unit);
    unit.reset();
    Frames(2);
    EXPECT_FALSE(figure);
}

}  // namespace
}  // namespace tw

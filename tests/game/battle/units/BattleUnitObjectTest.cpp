/*
 * Checks how a battle unit is drawn, from the pure lookups that pick its pictures to the figure
 * that plays them out on a board. The first tests call BattleUnitLook's functions with fixed
 * arguments and need no scene. The others put a unit on the fixture's board, create a
 * BattleUnitObject for it, change the unit or order the figure to do something, and let frames run
 * before they look. That order matters, because the figure takes up changes to its unit while
 * frames pass. The unit holds the state of the rules and the figure shows it, so several tests
 * also check that showing something leaves the soldiers' count alone.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/battle/units/BattleUnitLook.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/units/BattleUnitTables.h"
#include "game/battle/view/BoardFixture.h"
#include "game/core/assets/CommonAssetBundle.h"
#include "game/effects/runtime/EffectManagerEx.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UIRoot.h"

namespace tw {
namespace {

using eJobType = CardParam::eJobType;

// A name is put together from the side's colour, the job's part, a letter for the facing and a
// two-digit number. The cases fix the letters as a for lb, b for rb, c for lt and d for rt. The
// number is the clip's first number plus the picture, so picture 1 of a walk that starts at 03
// gives 04.
TEST(BattleUnitLookTest, NamesEachPictureBySideJobFacingAndFrame) {
    using BattleUtil::eCorps;
    struct Case {
        eCorps corps;
        eJobType job;
        const char* clip;
        int picture;
        const char* name;
    };
    // Strikes ending in _lA have numbers of their own: the ninja's starts at 13, so picture 3 is
    // 16. The lancer's strike wraps instead, 3 plus the picture modulo 4: picture 3 gives 06,
    // picture 4 gives 03 again and picture 7 gives 06.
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
    for (const Case& c : cases)
        EXPECT_EQ(BattleUnitLook::UnitSpriteName(c.corps, c.job, c.clip, c.picture), c.name) << c.name;
    // Two shadow pictures are told apart by job here, the l one under gun cavalry and the s one
    // under a ninja.
    EXPECT_EQ(BattleUnitLook::ShadowSpriteName(eJobType::eGunCavalry), "unit_shadow_l_00");
    EXPECT_EQ(BattleUnitLook::ShadowSpriteName(eJobType::eNinja), "unit_shadow_s_00");
    // A unit without a direction still needs a clip that exists, so eNone falls back to the lt
    // facing.
    EXPECT_EQ(BattleUnitLook::ClipName(BattleUnitLook::ANIM2DNAME_MOVE, eDirection::eNone), "move_lt");
}

// A clip knows the number of its first picture, how many pictures it has and how long each one is
// held. The holds differ within one strike: the artillery's first picture stays for 15 and its
// third for 5.
TEST(BattleUnitLookTest, HoldsEachStrikePictureAsItsJobSays) {
    const BattleUnitLook::Clip artillery = BattleUnitLook::ClipOf(eJobType::eArtillery, "attack_rb");
    EXPECT_EQ(artillery.count, 3);
    EXPECT_EQ(artillery.Hold(0), 15);
    EXPECT_EQ(artillery.Hold(2), 5);
    const BattleUnitLook::Clip ninjaWalk = BattleUnitLook::ClipOf(eJobType::eNinja, "move_rb");
    // The walk starts at number 3 because 01 and 02 belong to the idle clip, which agrees with the
    // names checked above.
    EXPECT_EQ(ninjaWalk.first, 3);
    EXPECT_EQ(ninjaWalk.Hold(3), 2);
    // A job without pictures still gets a clip of two pictures rather than an empty one, so a
    // caller can step through it as usual.
    EXPECT_EQ(BattleUnitLook::ClipOf(eJobType::eInvalid, "attack_rb").count, 2);
}

// The result holds the commander at index 0 and the members after it, which is why five members
// give six places. Places are defined for the lt facing, then scaled and turned: (-0.2, 0) halved
// is (-0.1, 0), and facing rb, the opposite way, it becomes (0.1, 0).
TEST(BattleUnitLookTest, FormationsTurnWithTheUnitAndClampTheirVariant) {
    const std::vector<Vector2> five = BattleUnitLook::GetFormationAllMembers(5, 2, 0.5f, eDirection::eRB);
    ASSERT_EQ(five.size(), 6u);
    EXPECT_FLOAT_EQ(five[1].x, 0.1f);
    EXPECT_FLOAT_EQ(five[1].y, 0);
    // One member has two variants; the construction's variant 2 takes the last.
    const std::vector<Vector2> one = BattleUnitLook::GetFormationAllMembers(1, 2, 1, eDirection::eLT);
    EXPECT_FLOAT_EQ(one[1].x, -0.2f);
    // A count without a formation, whether 0 or the too large 9, gives the commander's place alone
    // and not an empty list, so index 0 can be read in both cases.
    EXPECT_EQ(BattleUnitLook::GetFormationAllMembers(0, 2, 1, eDirection::eRT), std::vector<Vector2>{Vector2(0)});
    EXPECT_EQ(BattleUnitLook::GetFormationAllMembers(9, 0, 1, eDirection::eLT).size(), 1u);
    // The turns are quarter turns on the grid. For rt (x, y) becomes (y, -x), so (1, 2) gives (2,
    // -1); for lb it becomes (-y, x), which gives (-2, 1).
    EXPECT_EQ(BattleUnitLook::RotLTtoDir({1, 2}, eDirection::eRT), Vector2(2, -1));
    EXPECT_EQ(BattleUnitLook::RotLTtoDir({1, 2}, eDirection::eLB), Vector2(-2, 1));
}

TEST(BattleUnitLookTest, AWalkGoesThroughEveryCellOfItsCornersAndEachFigureKeepsItsSide) {
    // A route lists only its corners, and the detail fills in one cell per step. From {1,1} to
    // {4,1} are three steps and on to {4,3} two more, so with the starting cell there are six
    // cells, and the corner {4,1} appears once.
    const std::vector<GridCell> detail = BattleUnitLook::CreateDetailRoute({{1, 1}, {4, 1}, {4, 3}});
    EXPECT_EQ(detail, (std::vector<GridCell>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}}));
    // A corner given twice adds no step, so the walk does not pause on {5,5}; this leg also runs
    // towards smaller y.
    EXPECT_EQ(BattleUnitLook::CreateDetailRoute({{5, 5}, {5, 5}, {5, 3}}),
              (std::vector<GridCell>{{5, 5}, {5, 4}, {5, 3}}));
    // The member of slot 0 of five: (-0.2, 0) halved, turned to each facing.
    const std::array<Vector2, 4> sides = BattleUnitLook::GetFormationAllDir(5, 2, 0.5f, 1);
    // By the turns checked above, the four entries are the facings lt, rt, rb and lb in that
    // order. Code that indexes this array depends on it, since a changed order would put soldiers
    // on the wrong side of their commander.
    EXPECT_EQ(sides[0], Vector2(-0.1f, 0));
    EXPECT_EQ(sides[1], Vector2(0, 0.1f));
    EXPECT_EQ(sides[2], Vector2(0.1f, 0));
    EXPECT_EQ(sides[3], Vector2(0, -0.1f));
    // Index 4 is past the end of a formation of no members. It is clamped to the last place there
    // is, the commander's own at the origin.
    EXPECT_EQ(BattleUnitLook::GetFormationAllDir(0, 2, 0.5f, 4)[2], Vector2(0)) << "clamped to the commander alone";
}

// The fill is the share of the picture that stays visible above the water. It depends on the job
// and, for mounted units, on the picture too, and it is looked up by the picture's name.
TEST(BattleUnitLookTest, InWaterOnlyTheUpperPartShowsAndTheTablesAreBounded) {
    EXPECT_FLOAT_EQ(BattleUnitLook::FillInWater(eJobType::eLancer, "unit_red_yari_a03"), 0.64f);
    EXPECT_FLOAT_EQ(BattleUnitLook::FillInWater(eJobType::eCavalry, "unit_red_uma_a04"), 0.75f);
    EXPECT_FLOAT_EQ(BattleUnitLook::FillInWater(eJobType::eGunCavalry, "unit_red_teppouma_d05"), 0.85f);
    // Only the red side's names are told apart.
    EXPECT_FLOAT_EQ(BattleUnitLook::FillInWater(eJobType::eCavalry, "unit_blue_uma_a04"), 0.7f);
    const std::optional<BattleUnitLook::Wave> wave =
        BattleUnitLook::WaveOf(BattleUnitLook::eWaterCase::Move, eJobType::eCavalry, eDirection::eRB);
    // The wave is optional, and the values below are read through the pointer, so its presence is
    // asserted first. An invalid job or a missing direction gives no wave at all.
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->pos, Vector2(-4, 12));
    EXPECT_EQ(wave->scale, Vector2(104, 32));
    EXPECT_FALSE(WaveOf(BattleUnitLook::eWaterCase::Idle, eJobType::eInvalid, eDirection::eLT));
    EXPECT_FALSE(WaveOf(BattleUnitLook::eWaterCase::Idle, eJobType::eArcher, eDirection::eNone));
    // The lancer's strike nudges repeat every two pictures; an unlisted picture is not nudged.
    EXPECT_EQ(BattleUnitLook::InWaterAnimOffset(BattleUnitLook::eWaterCase::Attack, 1, 5, eDirection::eLT),
              Vector2(2, -1));
    EXPECT_EQ(BattleUnitLook::InWaterAnimOffset(BattleUnitLook::eWaterCase::Attack, 1, 5, eDirection::eLT),
              BattleUnitLook::InWaterAnimOffset(BattleUnitLook::eWaterCase::Attack, 1, 1, eDirection::eLT));
    EXPECT_EQ(BattleUnitLook::InWaterAnimOffset(BattleUnitLook::eWaterCase::Move, 2, 2, eDirection::eRT),
              Vector2(4, 18));
    EXPECT_EQ(BattleUnitLook::InWaterAnimOffset(BattleUnitLook::eWaterCase::Idle, 1, 1, eDirection::eLT), Vector2(0));
    // A negative index, the same value AttackVariant gives for a job without a strike, yields no
    // offset instead of reading outside the table.
    EXPECT_EQ(BattleUnitLook::InWaterAnimOffset(BattleUnitLook::eWaterCase::Move, -1, 1, eDirection::eLT), Vector2(0));
    // The flag tells a strike from afar, as the last check's message says. The ninja has a variant
    // of its own for it, while gun cavalry here is asked about the near one.
    EXPECT_EQ(BattleUnitLook::AttackVariant(eJobType::eNinja, true), 4);
    EXPECT_EQ(BattleUnitLook::AttackVariant(eJobType::eGunCavalry, false), 7);
    EXPECT_EQ(BattleUnitLook::AttackVariant(eJobType::eInvalid, true), -1);
    EXPECT_FLOAT_EQ(BattleUnitLook::HitSeconds(eJobType::eNinja, true), 0.4f) << "from afar";
}

// The fixture for tests that need a figure on the board. It adds the cleaning up of figures and a
// way to find the number floating over one of them.
class BattleUnitObjectTest : public BoardFixture {
protected:
    // Runs before the base class's destructor, so the figures are deleted while what the board's
    // fixture holds still exists.
    ~BattleUnitObjectTest() override { BattleUnitObject::DeleteAll(); }

    // Gives an empty reference when no number floats over the figure, so tests can use the result
    // directly as a yes or no.
    Ref<SceneObject> Numbers(const BattleUnitObject& figure) const { return figure.Object()->Find("Number"); }
};

// The figure notices a loss by comparing the soldiers' count with what it saw before. The rules
// have already taken the soldiers, so the figure must announce the difference and never subtract
// it from the unit a second time.
TEST_F(BattleUnitObjectTest, ShowsTheLossThatTheRulesTookWithoutTakingItAgain) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::West, 2000, {3, 3}, 500);
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    ASSERT_EQ(BattleUnitObject::Of(unit), figure);
    // Only the start of the name is compared, because the rest depends on the card's job and on
    // the picture that happens to be shown.
    EXPECT_EQ(figure->Object()->Find("Commander/Body")->GetComponent<Sprite>()->SpriteName().substr(0, 10),
              "unit_blue_");
    // What the set-up gives the unit before its first frame is no hit.
    unit.HP = 450;
    Frames();
    EXPECT_FALSE(Numbers(*figure));

    // The number is counted from the 450 seen in the first frame: 450 - 330 = 120. Counting from
    // the 500 the unit was created with would show 170.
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
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {2, 2});
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    const Vector3 start = figure->Object()->LocalPosition();
    // The figure gets its route first and the rules' unit is moved to the end of it afterwards.
    // Done the other way round, the figure would find its unit on another cell before it had a
    // route to walk there.
    figure->BeginMoving({{2, 2}, {3, 2}, {3, 4}});
    unit.SetGridPos({3, 4});
    Frames(2);
    EXPECT_TRUE(figure->IsMoving());
    EXPECT_NE(figure->Object()->LocalPosition(), start);
    Frames(60);
    EXPECT_FALSE(figure->IsMoving());
    const Vector2 end = grid->GridPosToBGPos({3, 4});
    // The comparison allows a hundredth, because the end of the walk is reached through floating
    // point steps.
    EXPECT_NEAR(figure->Object()->LocalPosition().x, end.x, 0.01f);

    // Too short a route to walk puts the figure on its cell at once.
    figure->BeginMoving({{5, 5}});
    EXPECT_FALSE(figure->IsMoving());
    EXPECT_NEAR(figure->Object()->LocalPosition().x, grid->GridPosToBGPos({5, 5}).x, 0.01f);
    figure->BeginMoving({});
    EXPECT_FALSE(figure->IsMoving());
}

// The dust is an effect that belongs to the walk. The figure holds its ticket, where 0 means that
// there is none, and gives it up when the walk ends or is skipped, or never takes one when the
// board is crowded.
TEST_F(BattleUnitObjectTest, AWalkRaisesDustUntilItEndsOrIsSkippedAndACrowdedBoardRaisesNone) {
    const Ref<SceneObject> system = Scenes::Load("EffectSystem");
    system->AddComponent<CommonAssetBundle>();
    // The effect system needs a frame to come up before a walk can ask it for dust.
    Frames();
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {2, 2});
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    figure->BeginMoving({{2, 2}, {3, 2}, {3, 4}});
    unit.SetGridPos({3, 4});
    // The ticket is copied here because the figure's own goes back to 0 when the walk ends, and
    // the test still has to ask the effect manager about it afterwards.
    const AssetTicket dust = figure->SandDust();
    ASSERT_NE(dust, 0u);
    Frames(2);
    EXPECT_TRUE(EffectManagerEx::Instance->IsContain(dust));
    Frames(60);
    EXPECT_FALSE(figure->IsMoving());
    EXPECT_EQ(figure->SandDust(), 0u);
    // Giving up the ticket and removing the effect are two things; the manager gets one more frame
    // before it is asked again.
    Frames();
    EXPECT_FALSE(EffectManagerEx::Instance->IsContain(dust)) << "it goes with the walk";

    figure->BeginMoving({{3, 4}, {5, 4}});
    ASSERT_NE(figure->SandDust(), 0u);
    figure->SkipMoving();
    EXPECT_EQ(figure->SandDust(), 0u);

    // Thirty more units with the walking one make 31, just over the limit. They stand on cells of
    // their own in rows of six, from (0, 8) to (5, 12), away from the route.
    for (int i = 0; i < 30; ++i)
        AddUnit(BattleUtil::eCorps::West, 2000, {static_cast<float>(i % 6), 8 + static_cast<float>(i / 6)});
    figure->BeginMoving({{5, 4}, {5, 6}});
    EXPECT_EQ(figure->SandDust(), 0u) << "more than thirty units on the board";
    // The effect system was loaded by this test and not by the fixture, so the test takes it away
    // itself.
    system->Destroy();
}

// The unit's fields are set by hand here, without Die or Revive, to show that the figure follows
// the unit's state and not just those calls. Both the count and the flag change together, as a
// unit without soldiers is also marked dead.
TEST_F(BattleUnitObjectTest, AFallenUnitFadesOutAndARevivedOneComesBack) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {4, 4});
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

// Both functions work out a count from plain numbers, so no board is needed. A positive count that
// is asked for is used as it is. When none is given, a unit that still has soldiers keeps them,
// and a count of zero or less counts as fallen.
TEST(BattleUnitLifeTest, ARevivalOrASurvivalNeverTakesSoldiersAway) {
    struct Case {
        // The last two members are the expected results of RevivedHP and SurvivedHP for the same
        // input. With nothing left and nothing given, a revival yields the full 500 but a survival
        // a single soldier.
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

// Die changes the rules' side at once, while the figure still needs frames to fade. IsFallShown is
// what lets the battle's steps wait for the picture to catch up with the rules.
TEST_F(BattleUnitObjectTest, AFallEndsUnseenAndARevivalFadesInOnItsNewCell) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {4, 4});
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

    // The count of 0 means that none was given, so the unit comes back with its maximum, as
    // RevivedHP works it out. The cell changes as well, and the figure must take both changes
    // without a walk and without a number.
    BattleUnitObject::Revive(unit, {6, 2}, 0, true);
    EXPECT_FALSE(unit.died);
    EXPECT_EQ(unit.HP, unit.maxHP);
    EXPECT_EQ(unit.GetGridPos(), GridCell(6, 2));
    Frames();
    EXPECT_FALSE(figure->IsMoving()) << "it stands on its new cell rather than walking there";
    EXPECT_NEAR(figure->Object()->LocalPosition().x, grid->GridPosToBGPos({6, 2}).x, 0.01f);
    EXPECT_FALSE(Numbers(*figure)) << "the soldiers it comes back with are no recovery";
    const Ref<Sprite> body = figure->Object()->Find("Commander/Body")->GetComponent<Sprite>();
    // Counting thirty frames to the second, 16 frames have passed since the revival, so the fade
    // is about half done. The bounds of 0.2 and 0.8 leave room for rounding and still catch a jump
    // to full opacity.
    Frames(15);
    EXPECT_GT(body->GetColor().a, 0.2f);
    EXPECT_LT(body->GetColor().a, 0.8f) << "a revival fades in over a second";
    Frames(30);
    EXPECT_FLOAT_EQ(body->GetColor().a, 1);

    // A unit waiting to come back stays unseen however long it waits.
    figure->Hide();
    Frames(60);
    EXPECT_EQ(figure->GetUnitDisp(), BattleUnitObject::eUnitDisp::UnDisp);
    // Survive without a count leaves a unit at full strength untouched, because it still has
    // soldiers.
    BattleUnitObject::Survive(unit, 0);
    EXPECT_EQ(unit.HP, unit.maxHP);
}

TEST_F(BattleUnitObjectTest, ASkippedWalkEndsOnItsLastCellAndACancelledOneGoesBack) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {2, 2});
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    // With no walk under way there is nothing to skip, and the result says so. Below, the same
    // call during a walk returns true.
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

// HasStruck marks the moment at which the hit may land, and IsAttacking tells whether the strike's
// animation still runs. A blow or a throw lands while the animation goes on; the archer's hit
// counts only when it has ended.
TEST_F(BattleUnitObjectTest, ABlowLandsPartWayThroughTheStrikeAndAnArrowOnlyAtItsEnd) {
    struct Case {
        eJobType job;
        GridCell target;
        bool landsEarly;
        const char* firstPicture;
    };
    // The attacker stands on {3, 3}, so {3, 4} is the next cell and {3, 6} is three cells away.
    // Both lie towards larger y, which turns the attacker to lt and gives each name the letter c.
    const Case cases[] = {
        {eJobType::eLancer, {3, 4}, true, "unit_red_yari_c03"},
        {eJobType::eArcher, {3, 6}, false, "unit_red_yumi_c07"},
        // A ninja away from its target throws from afar, with that strike's own pictures.
        {eJobType::eNinja, {3, 6}, true, "unit_red_ninja_c13"},
        {eJobType::eNinja, {3, 4}, true, "unit_red_ninja_c07"},
    };
    for (const Case& c : cases) {
        BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {3, 3});
        unit.jobType = c.job;
        const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
        Frames();
        figure->Attack(c.target);
        Frames();
        EXPECT_EQ(figure->Object()->Find("Commander/Body")->GetComponent<Sprite>()->SpriteName(), c.firstPicture);
        EXPECT_FALSE(figure->HasStruck()) << c.firstPicture;
        // The loop looks once a frame and stops at the first frame with the hit, so that
        // IsAttacking can be read at that very moment. The limit of 120 keeps a strike that never
        // lands from hanging the test.
        int frames = 0;
        while (!figure->HasStruck() && frames < 120) Frames(), ++frames;
        EXPECT_EQ(figure->IsAttacking(), c.landsEarly) << c.firstPicture << " struck after " << frames;
        // Skipping must leave the attack counted as struck, whether it was still running or
        // already over; otherwise a step waiting for the hit would wait on.
        figure->SkipAttack();
        EXPECT_TRUE(figure->HasStruck());
        // The next case uses the same cell, so this figure is removed and a frame passes before
        // another is created.
        figure->Object()->Destroy();
        Frames();
    }
}

TEST_F(BattleUnitObjectTest, ASkillsPresentationStandsItsTimeAndIsCutShortOnlyAfterHalfASecond) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {3, 3});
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
    BattleUnit& own = AddUnit(BattleUtil::eCorps::East, 2000, {1, 1});
    BattleUnit& enemy = AddUnit(BattleUtil::eCorps::West, 2000, {6, 6});
    const Ref<BattleUnitObject> ownFigure = BattleUnitObject::Create(layer, own);
    const Ref<BattleUnitObject> enemyFigure = BattleUnitObject::Create(layer, enemy);
    own.enteredAction = true;
    // This is a copy of the unit's status, so it has to be handed back with SetStatusChange before
    // the change means anything to the unit.
    RDHTypes::StatusChange ambush = enemy.GetStatusChange();
    ambush.incubation = 1;
    enemy.SetStatusChange(ambush);
    Frames();
    EXPECT_EQ(ownFigure->GetUnitDisp(), BattleUnitObject::eUnitDisp::Actioned);
    EXPECT_EQ(enemyFigure->GetUnitDisp(), BattleUnitObject::eUnitDisp::UnDisp);
}

// Slot 0 of deckCards is the commander, and Member_n stands for slot n + 1. The filled slots 1 and
// 3 would be Member_0 and Member_2, but a formation of two members has places for Member_0 and
// Member_1 only.
TEST_F(BattleUnitObjectTest, MembersSpreadIntoFormationAndGatherBack) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {4, 4});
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

    // The result tells whether the members were sent out by this call. Asking again once they
    // stand in formation changes nothing and returns false.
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

// The picture's name would lack its job part for an invalid job, so the figure falls back to the
// spearman's pictures while the unit keeps the job it has.
TEST_F(BattleUnitObjectTest, AUnitOfAnUnknownCardIsDrawnAsASpearman) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {2, 5});
    unit.jobType = eJobType::eInvalid;
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    Frames();
    EXPECT_EQ(figure->Object()->Find("Commander/Body")->GetComponent<Sprite>()->SpriteName().substr(0, 14),
              "unit_red_yari_");
}

// In formation the root is placed on the destination at once, and the soldiers' positions, which
// are relative to it, walk from the old cell towards it. The test follows the commander and one
// member through a route with a single corner.
TEST_F(BattleUnitObjectTest, AWalkInFormationTurnsAtTheCornerAndEndsWithEveryoneInPlace) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {2, 2});
    unit.jobType = eJobType::eLancer;
    unit.deckCards.resize(3);
    unit.deckCards[1].cardId = unit.deckCards[2].cardId = 2000;
    unit.enableMembersCount = 2;
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    Frames();
    ASSERT_TRUE(figure->DeployMembers());
    Frames(10);
    const Ref<SceneObject> member = figure->Object()->Find("Member_0");
    const Ref<Sprite> body = figure->Object()->Find("Commander/Body")->GetComponent<Sprite>();
    const Ref<Sprite> memberBody = member->Find("Body")->GetComponent<Sprite>();

    // Along x (facing eRT, pictures "d"), then along y (facing eLT, pictures "c").
    figure->BeginMoving({{2, 2}, {3, 2}, {4, 2}, {5, 2}, {5, 3}, {5, 4}});
    unit.SetGridPos({5, 4});
    EXPECT_NEAR(figure->Object()->LocalPosition().x, grid->GridPosToBGPos({5, 4}).x, 0.01f)
        << "the unit stands on its destination and its soldiers walk there";
    const Ref<SceneObject> commander = figure->Object()->Find("Commander");
    const Vector3 start = commander->LocalPosition();
    EXPECT_LT(start.x, -1) << "the commander sets out from its old cell, behind the destination";
    std::string facings, memberFacings;
    for (int frame = 0; frame < 200 && figure->IsMoving(); ++frame) {
        Frames();
        if (frame == 10) {
            EXPECT_GT(commander->LocalPosition().x, start.x + 1) << "and goes on its way";
        }
        // Every picture name ends in a facing letter and two digits, so the letter is the third
        // character from the end: "unit_red_yari_d03" gives d. A letter is added only when it
        // changes, so "dc" means exactly one turn, and a flicker back would show as "dcd".
        const auto note = [](std::string& seen, const std::string& name) {
            const char letter = name[name.size() - 3];
            if (seen.empty() || seen.back() != letter) seen += letter;
        };
        note(facings, body->SpriteName());
        // A member gathered into the commander is inactive and its picture says nothing about the
        // walk, so it is passed over.
        if (member->IsActive()) note(memberFacings, memberBody->SpriteName());
    }
    EXPECT_FALSE(figure->IsMoving());
    EXPECT_EQ(facings, "dc") << "the commander turns once, at the corner";
    EXPECT_EQ(memberFacings, "dc") << "and its soldier with it";
    EXPECT_EQ(unit.direction, eDirection::eLT) << "it stands facing the way it walked last";
    Frames();
    const Vector2 place = grid->GridPosToLocalBGPos(
        BattleUnitLook::GetFormationAllMembers(2, 2, BattleUnitLook::kFormationScale, eDirection::eLT)[1]);
    EXPECT_NEAR(member->LocalPosition().x, place.x, 0.01f);
    EXPECT_NEAR(member->LocalPosition().y, place.y, 0.01f);
    EXPECT_TRUE(member->IsActive()) << "still in formation";
}

TEST_F(BattleUnitObjectTest, AUnitInWaterSinksToTheWaistWithAWaveAroundIt) {
    std::vector<int> chips(kSize * kSize, BattleMapObject::ePlain1);
    // Chips are stored row by row, so row 3, column 3 is at 3 * kSize + 3. The map is built anew
    // before the unit is added, and only this cell is river.
    chips[3 * kSize + 3] = BattleMapObject::eRiver2;
    ASSERT_TRUE(battle.map.Init(OpenChipCosts(), BattleMapData::MakeRecord(kSize, kSize, chips)));
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {3, 3});
    unit.jobType = eJobType::eLancer;
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    Frames();
    const Ref<Sprite> body = figure->Object()->Find("Commander/Body")->GetComponent<Sprite>();
    const Ref<Sprite> shadow = figure->Object()->Find("Commander/Shadow")->GetComponent<Sprite>();
    const Ref<Sprite> bubble = figure->Object()->Find("Commander/Bubble")->GetComponent<Sprite>();
    // The picture is cut by a partial fill. It is inverted so that the 0.64 kept is the upper
    // part, and the shadow's sprite is reused for the wave instead of adding another one.
    EXPECT_EQ(body->DrawType(), SpriteType::Filled);
    EXPECT_FLOAT_EQ(body->FillAmount(), 0.64f);
    EXPECT_TRUE(body->IsFillInverted()) << "the upper part is drawn";
    EXPECT_EQ(shadow->SpriteName(), "BattleMapChip_wave_00");
    EXPECT_TRUE(bubble->IsEnabled());
    EXPECT_GT(shadow->Object()->LocalPosition().y, 0) << "the wave rings the waist, not the feet";

    // Leaving the water must undo each change: the fill, the borrowed shadow picture and the
    // bubble. Ninety frames leave time for the figure to reach the new cell.
    unit.SetGridPos({3, 5});
    Frames(90);
    EXPECT_FALSE(figure->IsMoving());
    EXPECT_EQ(body->DrawType(), SpriteType::Simple) << "out of the water";
    EXPECT_EQ(shadow->SpriteName(), "unit_shadow_s_00");
    EXPECT_FALSE(bubble->IsEnabled());
}

TEST_F(BattleUnitObjectTest, NearerUnitsAndNearerSoldiersDrawOverFartherOnes) {
    BattleUnit& near = AddUnit(BattleUtil::eCorps::East, 2000, {2, 2});
    BattleUnit& far = AddUnit(BattleUtil::eCorps::East, 2000, {3, 2});
    near.deckCards.resize(6);
    for (int slot = 1; slot <= 5; ++slot) near.deckCards[static_cast<size_t>(slot)].cardId = 2000;
    near.enableMembersCount = 5;
    // Made in the other order, so that the tree's order cannot be what decides.
    const Ref<BattleUnitObject> farFigure = BattleUnitObject::Create(layer, far);
    const Ref<BattleUnitObject> nearFigure = BattleUnitObject::Create(layer, near);
    const auto depthOf = [](const Ref<SceneObject>& soldier, const char* part) {
        return soldier->Find(part)->GetComponent<Sprite>()->Depth();
    };
    Frames();
    const Ref<SceneObject> nearCommander = nearFigure->Object()->Find("Commander");
    const Ref<SceneObject> farCommander = farFigure->Object()->Find("Commander");
    // A larger depth is drawn later and therefore on top. The gap of 12 between neighbouring cells
    // is enough for six soldiers with a body and a shadow each, so that two units' soldiers need
    // not interleave.
    EXPECT_EQ(depthOf(farCommander, "Body"), depthOf(nearCommander, "Body") - 12);
    EXPECT_EQ(depthOf(nearCommander, "Shadow"), depthOf(nearCommander, "Body") - 1);

    ASSERT_TRUE(nearFigure->DeployMembers());
    Frames(10);
    std::vector<Ref<SceneObject>> soldiers{nearCommander};
    for (int slot = 0; slot < 5; ++slot) soldiers.push_back(nearFigure->Object()->Find(fmt::format("Member_{}", slot)));
    // Sorted from the lowest to the highest on the board. The positions can be compared with each
    // other because all six soldiers are children of the same figure.
    std::ranges::sort(soldiers, {}, [](const Ref<SceneObject>& s) { return s->LocalPosition().y; });
    for (size_t i = 1; i < soldiers.size(); ++i) {
        EXPECT_LT(depthOf(soldiers[i], "Body"), depthOf(soldiers[i - 1], "Body")) << "the lower one stands nearer";
        EXPECT_GT(depthOf(soldiers[i], "Body"), depthOf(farCommander, "Body")) << "and the unit before the next";
    }
}

// The glow shows in the blue channel, which drops below full while the highlight runs. Being
// greyed after an action must end the highlight, since both would otherwise set the colour of the
// same picture.
TEST_F(BattleUnitObjectTest, AHighlightGlowsUntilTheUnitIsDrawnOtherwise) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {2, 2});
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    const Ref<Sprite> body = figure->Object()->Find("Commander/Body")->GetComponent<Sprite>();
    figure->StartColorTween();
    Frames(5);
    EXPECT_LT(body->GetColor().b, 0.95f);
    unit.enteredAction = true;
    Frames();
    EXPECT_EQ(figure->GetUnitDisp(), BattleUnitObject::eUnitDisp::Actioned);
    EXPECT_FALSE(figure->IsHighlighted());
}

TEST_F(BattleUnitObjectTest, AUnitStillToMarchInIsUnseenAndOneAboutToLeaveHoldsItsStance) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {2, 2});
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    figure->SetDispScale(0);
    Frames();
    EXPECT_EQ(figure->Object()->LocalScale().x, 0) << "nothing to see or tap";
    figure->SetDispScale(1);
    Frames();
    EXPECT_EQ(figure->Object()->LocalScale().x, 1);

    const Ref<Sprite> body = figure->Object()->Find("Commander/Body")->GetComponent<Sprite>();
    // Counts the different pictures shown within 60 frames. More than one means that the idle clip
    // is playing, and exactly one that the figure is held still.
    const auto pictures = [&] {
        std::set<std::string> seen;
        for (int i = 0; i < 60; ++i) {
            Frames();
            seen.insert(body->SpriteName());
        }
        return seen.size();
    };
    EXPECT_GT(pictures(), 1u) << "standing, the figure breathes";
    figure->SetWaitRetireState();
    EXPECT_TRUE(figure->IsWaitingToRetire());
    EXPECT_EQ(pictures(), 1u) << "about to leave, it stands still";
    // The wait for leaving is ended by a fall as well as by a strike, so it is set a second time
    // before the strike is tried.
    BattleUnitObject::Die(unit);
    EXPECT_FALSE(figure->IsWaitingToRetire());
    figure->SetWaitRetireState();
    figure->Attack({2, 3});
    EXPECT_FALSE(figure->IsWaitingToRetire()) << "a strike ends the wait";
}

// The figure has a box that receives touches, so a wheel turn over it reaches the figure and not
// the ground. The event is pushed at the figure's own place on the screen to make sure that the
// board still zooms.
TEST_F(BattleUnitObjectTest, TheWheelOverAUnitZoomsTheBoardAsOverTheGround) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {3, 3}, 500);
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    Frames();
    // Its feet stand within the box that takes the touches over the figure.
    const Vector2 over = UIRoot::WorldToScreen(figure->Object()->Position());
    const auto wheel = [&](float notches) {
        Input::Push({.type = InputEvent::Type::Wheel, .finger = 0, .position = over, .wheel = notches});
        Frames();
    };
    const float before = grid->currentScale();
    wheel(-2);
    EXPECT_LT(grid->currentScale(), before) << "turned towards the player, the board draws back";
    const float drawnBack = grid->currentScale();
    wheel(1);
    EXPECT_GT(grid->currentScale(), drawnBack);
}

TEST_F(BattleUnitObjectTest, AFigureGoesWithItsUnit) {
    // This unit is not added to the battle's list, so the test holds the one owning pointer and
    // can end the unit's life with reset. The figure must not outlive it, and its reference then
    // turns empty.
    auto unit = std::make_shared<BattleUnit>(battle, BattleUtil::eCorps::East, 2000);
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, *unit);
    unit.reset();
    Frames(2);
    EXPECT_FALSE(figure);
}

}  // namespace
}  // namespace tw

/*
 * Checks how the recorded results of a skill, a flat list, become targets with their hits,
 * statuses and protection states for the playback. The fixture places a user in one corps and two
 * units in the other; a test adjusts the skill and the units' own statuses, and Map() then stores
 * the results in the history and maps them. Mapping compares the results with what the units have
 * at that moment, so statuses must be set before it. Changes to the skill, the units and the
 * history last until the end of the test, also across several calls of Map().
 */
#include <gmock/gmock.h>

#include "game/battle/playback/skill/SkillHits.h"
#include "game/rules/BattleUtil.h"
#include "game/rules/turn/RulesFixture.h"

namespace tw {
namespace {

// Marker values that stand among real numbers in the damage lists: this one is a miss, the next a
// hit for which no number is shown.
constexpr int MISS = BattleUtil::MISS_DAMAGE;
constexpr int UNDISP = BattleUtil::UNDISP_DAMAGE;

class SkillHitsTest : public RulesFixture {
protected:
    // The user is East and both others are West. Two hits per target is only the starting value;
    // tests that need another grouping of the results change it before mapping.
    SkillHitsTest()
        : user(AddUnit(BattleUtil::eCorps::East, kCard, {2, 2})),
          a(AddUnit(BattleUtil::eCorps::West, kCard, {5, 5})),
          b(AddUnit(BattleUtil::eCorps::West, kCard, {6, 5})) {
        skill.m_AttackNum = 2;
        skill.m_DamageRate = 1;
    }

    // Each result gets its own copy of the status, so changing the argument afterwards has no
    // effect on it. Without a status the result carries a default one, not null; a test for a
    // missing status has to clear the pointer itself.
    static RDHTypes::ActResult Hit(const BattleUnit& unit, int damage, RDHTypes::StatusChange status = {}) {
        return {.playerId = unit.userID,
                .deckId = unit.deckID,
                .damage = damage,
                .statusChange = std::make_shared<RDHTypes::StatusChange>(status)};
    }
    // Replaces the results of an earlier call, while skill and unit statuses stay as the test left
    // them.
    SkillHits Map(std::vector<RDHTypes::ActResult> results) {
        history.results = std::move(results);
        return MapSkillResults(battle, history, user, skill);
    }

    BattleUnit& user;
    BattleUnit& a;
    BattleUnit& b;
    BattleSkillParam::Element skill;
    RDHTypes::BattleHistory history;
};

TEST_F(SkillHitsTest, ResultsFallOnTheirTargetsHitByHit) {
    // With two hits per target the list is cut into pairs: the first two results go to a, the next
    // two to b. Misses take up their places too.
    const SkillHits hits = Map({Hit(a, 30), Hit(a, 40), Hit(b, MISS), Hit(b, MISS)});
    ASSERT_EQ(hits.targetNum(), 2);
    EXPECT_EQ(hits.targets[0].unit.get(), &a);
    EXPECT_THAT(hits.targets[0].multiDamage, testing::ElementsAre(30, 40));
    EXPECT_THAT(hits.targets[1].multiDamage, testing::ElementsAre(MISS, MISS));
    EXPECT_FALSE(hits.reflectResult);

    // A cross around units lists a unit once for each time that it is hit.
    skill.m_AttackNum = 1;
    skill.m_AreaID = 1101;
    EXPECT_EQ(Map({Hit(a, 30), Hit(a, 40)}).targetNum(), 2);
    // The same two results make a single target under this area, so the length of the list alone
    // does not decide the number of targets.
    skill.m_AreaID = 101;
    EXPECT_EQ(Map({Hit(a, 30), Hit(a, 40)}).targetNum(), 1);
}

TEST_F(SkillHitsTest, EveryTargetGetsOneEntryWhateverTheResultsLack) {
    // The second result carries no status and the last target's results end early: each target still has its hits,
    // those without a result show nothing, and a target without a status keeps its own.
    a.GetStatusChange().atk = 1.3f;
    auto noStatus = Hit(a, 25);
    noStatus.statusChange = nullptr;
    RDHTypes::StatusChange slowed;
    slowed.mobility = -1;
    // Three results for two targets of two hits: a takes the first two, b the third, and b's
    // second place is filled with UNDISP.
    const SkillHits hits = Map({noStatus, noStatus, Hit(b, 10, slowed)});
    ASSERT_EQ(hits.targetNum(), 2);
    EXPECT_THAT(hits.targets[0].multiDamage, testing::ElementsAre(25, 25));
    EXPECT_FLOAT_EQ(hits.targets[0].statusChange.atk, 1.3f);
    EXPECT_THAT(hits.targets[1].multiDamage, testing::ElementsAre(10, UNDISP));
    // The slowing of -1 came with b's first hit. The last one has no result, so b keeps its own
    // mobility of 0.
    EXPECT_FLOAT_EQ(hits.targets[1].statusChange.mobility, 0) << "an entry comes from the target's last hit";
}

TEST_F(SkillHitsTest, ProtectionsAreLoweredWhileReadingAndRestoredOnce) {
    skill.m_AttackNum = 1;
    skill.m_AreaID = 1101;
    skill.m_PreventDeadlyBlow = -1;
    skill.m_ChangeRate = 1;
    a.GetStatusChange().prevent_deadly_blow = 2;
    RDHTypes::StatusChange spent;
    spent.prevent_deadly_blow = 0;
    // Both entries are the same unit, so the second one has to see what the first left behind, and
    // the old value may come back only after both are read.
    const SkillHits hits = Map({Hit(a, 30, spent), Hit(a, 40, spent)});
    ASSERT_EQ(hits.targetNum(), 2);
    // The first listing saw 2 lowered to 1, the second 1 lowered to 0; both hits used the protection up.
    EXPECT_THAT(hits.targets[0].preventDeadlyBlow, testing::ElementsAre(BattleSkillParam::ePreventState::Prevent_End));
    // This listing starts from 0 and its result says 0 too, so there is no protection left that
    // could end.
    EXPECT_THAT(hits.targets[1].preventDeadlyBlow, testing::ElementsAre(BattleSkillParam::ePreventState::None));
    EXPECT_EQ(a.GetStatusChange().prevent_deadly_blow, 2) << "the unit gets back what it had before the skill";
}

TEST_F(SkillHitsTest, ARouletteThatAProtectionAbsorbsShowsNoNumber) {
    skill.m_SPMultiAtkID = BattleSkillParam::eSPMultiAtkID::Roulette;
    skill.m_AttackNum = 3;
    a.GetStatusChange().prevent_disable_attack = 2;
    RDHTypes::StatusChange blocked;
    blocked.disable_attack = 1;
    blocked.prevent_disable_attack = 1;
    // The first hit brings an ailment while the protection goes from 2 to 1, which marks the
    // ailment as absorbed: its 20 becomes UNDISP and disable_attack is 0 in the entry. The miss at
    // index 2 does not stop the roulette, because the ailment decides the stop.
    const SkillHits hits = Map({Hit(a, 20, blocked), Hit(a, 15), Hit(a, MISS)});
    ASSERT_EQ(hits.targetNum(), 1);
    const SkillTarget& target = hits.targets[0];
    EXPECT_THAT(target.multiDamage, testing::ElementsAre(UNDISP, 15, MISS));
    EXPECT_EQ(target.statusChange.prevent_disable_attack, 1);
    EXPECT_EQ(target.statusChange.disable_attack, 0);
    EXPECT_EQ(target.stopRouletteNum, 3 + 4) << "the ailments follow the hits on the roulette";

    // Without an ailment the roulette stops on the first miss.
    EXPECT_EQ(Map({Hit(a, 20), Hit(a, MISS), Hit(a, MISS)}).targets[0].stopRouletteNum, 1);
}

TEST_F(SkillHitsTest, ASecondEffectPlaysOnlyWhenOneOfItsHitsLands) {
    skill.m_AttackNum = 1;
    // The maximum of 2 sets the grouping here, so each target owns two results, although
    // m_AttackNum is 1.
    skill.m_AttackNumMax = 2;
    EXPECT_FALSE(Map({Hit(a, 30), Hit(a, MISS), Hit(b, 30), Hit(b, MISS)}).doubleEffect);
    // One landed second hit is enough: b's 12 counts although a's second hit misses.
    EXPECT_TRUE(Map({Hit(a, 30), Hit(a, MISS), Hit(b, 30), Hit(b, 12)}).doubleEffect);
}

TEST_F(SkillHitsTest, DefenceInvalidMarksAreWrittenOncePerTargetOnline) {
    skill.m_AttackNumMax = 3;
    RDHTypes::StatusChange mark;
    mark.defence_invalid = 1;
    // The damages 1 to 6 serve as labels that tell which result was kept.
    history.results = {Hit(a, 1, mark), Hit(a, 2, mark), Hit(a, 3, mark),
                       Hit(b, 4, mark), Hit(b, 5, mark), Hit(b, 6, mark)};
    const auto online = DefenceInvalidResults(history, skill, false);
    ASSERT_EQ(online.size(), 2u);
    // Of each group of three the last result stays: 3 for a and 6 for b.
    EXPECT_EQ(online[0].damage, 3);
    EXPECT_EQ(online[1].damage, 6);
    EXPECT_EQ(DefenceInvalidResults(history, skill, true).size(), 6u);
}

TEST_F(SkillHitsTest, AReflectedSkillEndsOnItsUser) {
    BattleUnit& c = AddUnit(BattleUtil::eCorps::West, kCard, {7, 5});
    skill.m_AttackNum = 1;
    // c must have the reflection before the skill; one that only the result brings would count as
    // granted by this skill.
    c.GetStatusChange().reflect_skill = 1;
    RDHTypes::StatusChange reflecting;
    reflecting.reflect_skill = 1;
    RDHTypes::StatusChange back;
    back.reflect_num = 1;
    back.prevent_deadly_blow = 0;
    // The user goes from 1 to the 0 in its result, which is why its entry ends with Prevent_End.
    user.GetStatusChange().prevent_deadly_blow = 1;
    auto onUser = Hit(user, 50, back);
    SkillHits hits = Map({Hit(a, 30), Hit(b, 30), Hit(c, 0, reflecting), onUser});
    ASSERT_TRUE(hits.reflectResult);
    EXPECT_TRUE(hits.ownNotTarget);

    // Afterwards c is no longer a target and the user stands last with the 50 thrown back. The
    // count is three with or without the exchange, so the units are checked one by one.
    ResetTargetArray(hits, user.shared_from_this());
    ASSERT_EQ(hits.targetNum(), 3);
    EXPECT_EQ(hits.targets[0].unit.get(), &a);
    EXPECT_EQ(hits.targets[1].unit.get(), &b);
    const SkillTarget& self = hits.targets[2];
    EXPECT_EQ(self.unit.get(), &user);
    EXPECT_THAT(self.multiDamage, testing::ElementsAre(50));
    EXPECT_THAT(self.preventDeadlyBlow, testing::ElementsAre(BattleSkillParam::ePreventState::Prevent_End));
}

TEST_F(SkillHitsTest, AReflectionGrantedByThisSkillDoesNotYetThrowItBack) {
    RDHTypes::StatusChange granted;
    granted.reflect_skill = 1;
    // The result has the reflection and the unit does not yet, so it is new. Once the unit has it
    // as well, the same result no longer counts as a grant.
    EXPECT_TRUE(isSkillReflectingGrantedThisTurn(granted, a));
    a.GetStatusChange().reflect_skill = 1;
    EXPECT_FALSE(isSkillReflectingGrantedThisTurn(granted, a));
}

}  // namespace
}  // namespace tw

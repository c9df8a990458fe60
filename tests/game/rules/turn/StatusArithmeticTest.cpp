/*
 * Checks how status effects on a unit are merged, blocked, cancelled, copied and timed, by calling
 * StatusArithmetic directly without resolving a turn. The first cases go through Apply, which
 * hands a starting StatusChange and a hand-made skill to AdjustStatusChange for one placed unit
 * and returns the merged status. Later cases call the helpers that work on records, where an
 * effect has its own turns and points, and the functions that decide whether a chance succeeds.
 * Caps are read from the unit's job row, so those expectations follow the game's tables.
 */
#include "game/rules/turn/StatusArithmetic.h"

#include <gmock/gmock.h>

#include "RulesFixture.h"

namespace tw {
namespace {

using V = BattleSkillParam::eValueType;

constexpr int kSpearman = 2000;  // 柴田勝家, whose job caps attack and keeps no range change.

// GoogleTest builds a new fixture for each case, so a case may change the battle's settings or
// draw random numbers without disturbing the next one.
class StatusArithmeticTest : public RulesFixture {
protected:
    // The base class is built first, so the tables and the map are ready when AddUnit runs. The
    // reference points at the unit that battle.units holds, so it is good only while the unit
    // stays in that store.
    StatusArithmeticTest() : target(AddUnit(BattleUtil::eCorps::East, kSpearman, {3, 3})) {}

    // With `prevent` set, protections held in `before` can block the skill's ailments. `cancel` is
    // set by the cases that try the skill's cancel columns.
    RDHTypes::StatusChange Apply(const RDHTypes::StatusChange& before, const BattleSkillParam::Element& skill,
                                 bool prevent = true, bool cancel = false) {
        return status.AdjustStatusChange(before, skill, target, prevent, V::None, cancel, nullptr);
    }

    BattleUnit& target;
    StatusArithmetic status{battle};
};

// Gives the skill three turns, since AdjustStatusChange leaves the status as it was for a skill
// with no turns.
BattleSkillParam::Element Lasting(BattleSkillParam::Element skill) {
    skill.m_Turn = 3;
    return skill;
}

TEST_F(StatusArithmeticTest, MergesRaisesDecreasesAndSums) {
    const auto job = target.JobRow();
    ASSERT_TRUE(job);
    // Two raises multiply: 1.2 * 1.5 = 1.8. Two cuts compound on what is left: 1 - 0.8 * 0.7 =
    // 0.44, stored as -0.44. A raise meeting a cut gives 0, a cut never goes below -1, and 0 means
    // no effect, so the added value is taken whole.
    struct Case {
        float old, added, merged;
    } cases[] = {{1.2f, 1.5f, 1.8f}, {-0.2f, -0.3f, -0.44f}, {1.2f, -0.3f, 0}, {-1.5f, -0.5f, -1}, {0, 1.3f, 1.3f}};
    for (const Case& c : cases) {
        const RDHTypes::StatusChange merged = Apply({.def = c.old}, Lasting({.m_Diffence = c.added}));
        EXPECT_NEAR(merged.def, std::min(c.merged, job->m_MaxDefRate), 1e-6) << c.old << " and " << c.added;
    }
    // Amplitudes compound as well, but are stored without the leading 1: 1.1 * 1.2 - 1 = 0.32.
    // Mobility below is simply added.
    EXPECT_NEAR(Apply({.amplitude_low = 0.1f}, Lasting({.m_amplitudeLow = 0.2f})).amplitude_low,
                std::min(0.32f, job->m_MaxDamageAmplitude), 1e-6);
    EXPECT_EQ(Apply({.mobility = 1}, Lasting({.m_Move = 2})).mobility, 3);
    EXPECT_EQ(Apply({.atk = 1.2f}, Lasting({.m_Attack = 50})).atk, job->m_MaxAtkRate) << "capped by the job";
    EXPECT_EQ(Apply({}, Lasting({.m_Range = 1})).range, job->m_normalAttackRange == 1 ? 0 : 1);
    EXPECT_EQ(Apply({.def = 1.2f}, {.m_Diffence = 1.5f}).def, 1.2f) << "a skill without turns changes nothing";
}

TEST_F(StatusArithmeticTest, ProtectionsBlockAilmentsAndAreSpent) {
    // The ailments are bits of m_StateChange; the cases here use bit 0 for the skill seal, 6 for
    // blocked recovery, 7 for poison and 8 for the avoidance seal.
    const BattleSkillParam::Element seal = Lasting({.m_StateChange = 1 << 0});
    RDHTypes::StatusChange sealed = Apply({.prevent_seal_skill = 2}, seal);
    EXPECT_EQ(sealed.seal_skill, 0);
    EXPECT_EQ(sealed.prevent_seal_skill, 1);
    EXPECT_EQ(Apply({}, seal).seal_skill, 1);
    EXPECT_EQ(Apply({.prevent_seal_skill = 2}, seal, false).seal_skill, 1) << "without prevent nothing blocks";

    const RDHTypes::StatusChange noHeal = Apply({.prevent_deadly_blow = 1}, Lasting({.m_StateChange = 1 << 6}));
    EXPECT_EQ(noHeal.disable_recovery, 0) << "the deadly-blow guard also keeps recovery";
    EXPECT_EQ(noHeal.prevent_deadly_blow, 1) << "and spends nothing for it";
    // A protection works against its own ailment only: three points against poison and three
    // against the skill seal do not stop the avoidance seal.
    EXPECT_EQ(Apply({.prevent_poison = 3, .prevent_seal_skill = 3}, Lasting({.m_StateChange = 1 << 8})).seal_avoid, 1);

    EXPECT_EQ(Apply({}, Lasting({.m_PoisonDecreaseRate = 0.1f})).poison_decrease_rate, 0) << "no poison, no rate";
    const RDHTypes::StatusChange poisoned = Apply({}, Lasting({.m_StateChange = 1 << 7, .m_PoisonDecreaseRate = 0.1f}));
    EXPECT_EQ(poisoned.poison, 1);
    EXPECT_FLOAT_EQ(poisoned.poison_decrease_rate, 0.1f);
    // Protection counts stop at 0, whether the loss comes through a lasting skill or through
    // RemovePreventCount, where 3 - 5 also ends at 0.
    EXPECT_EQ(Apply({}, Lasting({.m_PreventSealSkill = -2})).prevent_seal_skill, 0);

    RDHTypes::StatusChange guarded{.prevent_seal_skill = 3};
    StatusArithmetic::RemovePreventCount({.m_PreventSealSkill = -5}, guarded);
    EXPECT_EQ(guarded.prevent_seal_skill, 0);
}

TEST_F(StatusArithmeticTest, CancelsClearByDirection) {
    using BattleSkillParam::Element;
    // Takes the cancel column as a pointer to member, so one helper can fill whichever column a
    // check is about.
    const auto cancelling = [](int state, auto column) {
        Element skill = Lasting({});
        skill.*column = state;
        return skill;
    };
    // The directions are bits, so 3 clears both. What counts as up depends on the effect: the
    // skill seal goes with kDown, while incubation goes with kUp. For attack the sign decides, so
    // kUp clears 1.3 and leaves -0.3.
    constexpr int kUp = 1, kDown = 2, kAll = 3;
    EXPECT_EQ(Apply({.seal_skill = 1}, cancelling(kDown, &Element::m_SSkCngCancel), false, true).seal_skill, 0);
    EXPECT_EQ(Apply({.seal_skill = 1}, cancelling(kUp, &Element::m_SSkCngCancel), false, true).seal_skill, 1);
    EXPECT_EQ(Apply({.incubation = 1}, cancelling(kUp, &Element::m_IncCngCancel), false, true).incubation, 0);
    EXPECT_EQ(Apply({.incubation = 1}, cancelling(kDown, &Element::m_IncCngCancel), false, true).incubation, 1);
    EXPECT_EQ(Apply({.atk = 1.3f}, cancelling(kUp, &Element::m_AtkCngCancel), false, true).atk, 0);
    EXPECT_FLOAT_EQ(Apply({.atk = -0.3f}, cancelling(kUp, &Element::m_AtkCngCancel), false, true).atk, -0.3f);
    EXPECT_EQ(Apply({.atk = -0.3f}, cancelling(kAll, &Element::m_AtkCngCancel), false, true).atk, 0);
}

TEST_F(StatusArithmeticTest, ACloneKeepsOnlyTheLastingPart) {
    const RDHTypes::StatusChange clone = StatusArithmetic::CloneStatusChange(
        {.atk = 1.2f, .scoutArea = 3, .deadly_blow = 1, .survive_rate = 0.5f, .update = 1, .reflect_num = 2});
    EXPECT_EQ(clone.scoutArea, 0);
    EXPECT_EQ(clone.update + clone.deadly_blow + clone.reflect_num, 0);
    EXPECT_FLOAT_EQ(clone.atk, 1.2f);
    EXPECT_FLOAT_EQ(clone.survive_rate, 0.5f);
    // The overload that takes two StatusChange values follows the same rule for opposite signs:
    // 1.2 against -0.1 gives 0.
    EXPECT_EQ(StatusArithmetic::AdjustStatusChange({.atk = 1.2f, .mobility = 2}, {.atk = -0.1f, .mobility = -1}).atk,
              0);
}

// Three points are lost, from 3 to 0. The ended record pays one and goes, the first running record
// pays one and goes, and the second pays one of its two, so skill 3 remains with 1 point.
TEST_F(StatusArithmeticTest, ProtectionPointsComeFromEndedRecordsFirst) {
    using Record = RDHTypes::StatusChangeRecord;
    const auto guard = [](float pt, int skill) {
        return Record{.turn = 2, .changeType = static_cast<int>(V::PSealSkill), .pt = pt, .skill_id = skill};
    };
    std::vector<Record> ended{guard(1, 1)}, running{guard(1, 2), guard(2, 3)};
    StatusArithmetic::CalcStatusChangeRecordCount({.prevent_seal_skill = 3}, {.prevent_seal_skill = 0}, ended, running,
                                                  V::None);
    EXPECT_TRUE(ended.empty());
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].skill_id, 3);
    EXPECT_EQ(running[0].pt, 1);
}

TEST_F(StatusArithmeticTest, AChangeOfDurationShiftsRecordsAndBringsEndedOnesBack) {
    using Record = RDHTypes::StatusChangeRecord;
    const auto record = [](int turn) { return Record{.turn = turn, .changeType = 0, .user_id = -1}; };
    std::vector<Record> running{record(1), record(2), record(3)};
    RDHTypes::StatusChange changed;
    bool recalc = false;
    // Taking 2 from the turns 1, 2 and 3 gives -1, 0 and 1. Records at 0 or below are dropped, and
    // because effects have gone, recalc asks for the status to be worked out again.
    status.CalcChangeRecordSkillTurn(target, {.m_ChangeTurn = -2}, {}, changed, running, recalc);
    EXPECT_TRUE(recalc);
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].turn, 1);

    recalc = false;
    status.CalcChangeRecordSkillTurn(target, {.m_ChangeTurn = 1}, {record(1)}, changed, running, recalc);
    EXPECT_FALSE(recalc);
    EXPECT_EQ(running.size(), 2u) << "the ended effect returns";
}

TEST_F(StatusArithmeticTest, ChancesAndSuccessLists) {
    int successes = 0;
    constexpr int kDraws = 20200;
    for (int i = 0; i < kDraws; ++i) successes += judgeStatusChange(battle, 0);
    // 20200 draws at 1 in 101 give 200 expected successes with a standard deviation of about 14,
    // so the margin of 60 is a little over four deviations.
    EXPECT_NEAR(successes, kDraws / 101, 60) << "a rate of 0 still comes off once in 101";
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(judgeStatusChange(battle, 1));

    const std::vector<RDHTypes::StatusChangeRecord> none, seal{{.changeType = static_cast<int>(V::SealSkill)}};
    // A null list means that there is nothing to check against, so the effect succeeds; an empty
    // list means that no effect came off, so the seal fails. A type on the prevented list fails
    // even when its record is present.
    EXPECT_TRUE(status.IsSuccessStatusChangeSkill(nullptr, V::SealSkill, nullptr));
    EXPECT_FALSE(status.IsSuccessStatusChangeSkill(&none, V::SealSkill, nullptr));
    EXPECT_TRUE(status.IsSuccessStatusChangeSkill(&none, V::Atk, nullptr)) << "not left to chance";
    EXPECT_TRUE(status.IsSuccessStatusChangeSkill(&seal, V::SealSkill, nullptr));
    const std::vector<V> prevented{V::SealSkill};
    EXPECT_FALSE(status.IsSuccessStatusChangeSkill(&seal, V::SealSkill, &prevented));
    battle.settings.vsCPU = false;
    EXPECT_FALSE(status.IsSuccessStatusChangeSkill(&seal, V::SealSkill, nullptr)) << "no skill is playing";
}

TEST_F(StatusArithmeticTest, TheValueSetter) {
    RDHTypes::StatusChange sc;
    StatusArithmetic::SetStatusChangeTargetValue(-2, nullptr, V::PDeadlyBlow, sc);
    EXPECT_EQ(sc.prevent_deadly_blow, 0);
    // The drop rates are an array, so the setter takes them from the skill and not from the single
    // number passed in. It therefore needs the skill here, where the other calls can pass null.
    const BattleSkillParam::Element lord{.m_DropCardRate = {0, 0.5f}};
    StatusArithmetic::SetStatusChangeTargetValue(0.5f, &lord, V::DropCardRate, sc);
    EXPECT_THAT(sc.drop_card_rate, testing::ElementsAre(0, 0.5f));
    StatusArithmetic::SetStatusChangeTargetValue(3, nullptr, static_cast<V>(54), sc);
    // Skill range is a whole number, so the fraction is cut off: 2.7 becomes 2.
    StatusArithmetic::SetStatusChangeTargetValue(2.7f, nullptr, V::SkillRange, sc);
    EXPECT_EQ(sc.skill_range, 2);
}

// A drawn status may hold several ailments, but only the first is kept: the seal stays and
// disable_counter returns to 0. Where there is protection against the seal, the seal does not
// land.
TEST_F(StatusArithmeticTest, RoulettesTakeTheirFirstOutcome) {
    const RDHTypes::StatusChange drawn{.seal_skill = 1, .disable_counter = 1};
    EXPECT_EQ(StatusArithmetic::AdjustRouletteStatusChange(drawn, {}).seal_skill, 1);
    EXPECT_EQ(StatusArithmetic::AdjustRouletteStatusChange(drawn, {}).disable_counter, 0);
    const RDHTypes::StatusChange blocked = StatusArithmetic::AdjustRouletteStatusChange(
        {.seal_skill = 1, .prevent_seal_skill = 1}, {.prevent_seal_skill = 2});
    EXPECT_EQ(blocked.seal_skill, 0);
    EXPECT_EQ(blocked.prevent_seal_skill, 1);
}

}  // namespace
}  // namespace tw

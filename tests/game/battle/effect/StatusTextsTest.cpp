// The texts that float over a unit when its status changes: which texts, in which order and of which kind, and how
// the effect lays them out. The sweep writes build/status-texts-sheet.png for a person to look at.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/BattleStatusChangeTexts.h"
#include "game/battle/effect/BattleUnitEffect_OnlyMes.h"
#include "game/master/GameMessage.h"
#include "messages/battle_status.h"
#include "messages/battle_status_texts.h"
#include "messages/skill_window.h"
#include "platform/Files.h"
#include "support/MasterData.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using K = StatusChangeTexts::eDispUnitEffect;
using T = StatusChangeTexts::eTextType;
using V = BattleSkillParam::eValueType;
using Skill = BattleSkillParam::Element;

// One floating text together with its kind. The defaulted comparison covers both members, so a
// right wording shown as the wrong kind still fails a test.
struct Shown {
    std::string text;
    T type;
    bool operator==(const Shown&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Shown. Without it a failed comparison would print the struct as raw bytes.
void PrintTo(const Shown& s, std::ostream* os) {
    *os << s.text << " (" << static_cast<int>(s.type) << ")";
}

// The expected wording comes from the message table, so the tests pin which id a rule picks and
// survive a rewording of the messages.
Shown M(GameMessage::eID id, T type) {
    return {GameMessage::Get(id), type};
}
// Fills the NUM1 keyword of the message. The number goes in with its sign, so a case that expects
// a bare 2 for a change of -2 has to pass 2.
Shown M(GameMessage::eID id, int number, T type) {
    return {GameMessage::Get(id, GameMessage::eKeyword::NUM1, std::to_string(number)), type};
}
// Tolerance texts are two messages joined with nothing between them: the first names what is
// tolerated, the second what happened to it.
Shown Tol(GameMessage::eID first, GameMessage::eID second, T type) {
    return {GameMessage::Get(first) + GameMessage::Get(second), type};
}

// One row of the sweep. setUp receives a skill and a change that already hold the sweep's defaults
// and alters just what the row is about.
struct Case {
    const char* name;
    K kind;
    std::function<void(Skill&, StatusChangeTexts::Change&)> setUp;
    // Order matters, because the whole vector is compared. An empty list means that no text may
    // appear.
    std::vector<Shown> expected;
};

class StatusTextsTest : public testing::Test {
protected:
    // GoogleTest calls this once before the suite's first test, not before each one, so the tests
    // share the loaded data and should not alter it.
    static void SetUpTestSuite() { LoadMasterData(); }

    // Joins the two parallel results of SetStatusChangeStr, the returned texts and the kinds it
    // fills in through its first argument, into one list that can be compared whole.
    static std::vector<Shown> Build(K kind, const StatusChangeTexts::Change& change) {
        std::vector<T> types;
        const std::vector<std::string> texts = StatusChangeTexts::SetStatusChangeStr(types, kind, change);
        EXPECT_EQ(texts.size(), types.size());
        std::vector<Shown> shown;
        // The size check above doesn't end the function, so the loop stops at the shorter list
        // instead of reading past its end.
        for (size_t i = 0; i < texts.size() && i < types.size(); ++i) shown.push_back({texts[i], types[i]});
        return shown;
    }
};

// Runs the table below through Build, one fresh skill and change per row. Values on both sides of
// a limit sit in neighbouring rows, such as 1.5 and 1.49 for a great raise or -0.5 and -0.49 for a
// great cut, so moving a limit or changing its comparison breaks a row.
TEST_F(StatusTextsTest, EachRuleGivesItsTextsAndKinds) {
    namespace m = Msg;
    // Raises of attack and defence are factors above 1, cuts are negative amounts. The sign thus
    // decides the direction, and a kind that shows raises skips the negative values, as the row
    // with no downs checks.
    const std::vector<Case> cases = {
        {"attack x1.5 is great",
         K::PowerUp,
         [](Skill& s, StatusChangeTexts::Change&) { s.m_Attack = 1.5f; },
         {M(m::BattleText_UseSkill_AtkUp + 1, T::Up)}},
        {"attack x1.49 is plain",
         K::PowerUp,
         [](Skill& s, StatusChangeTexts::Change&) { s.m_Attack = 1.49f; },
         {M(m::BattleText_UseSkill_AtkUp, T::Up)}},
        {"attack -0.5 is a great down",
         K::PowerDown,
         [](Skill& s, StatusChangeTexts::Change&) { s.m_Attack = -0.5f; },
         {M(m::BattleText_UseSkill_AtkDownGreate, T::Down)}},
        {"attack -0.49 is a plain down",
         K::PowerDown,
         [](Skill& s, StatusChangeTexts::Change&) { s.m_Attack = -0.49f; },
         {M(m::BattleText_UseSkill_AtkDown, T::Down)}},
        {"an up that only undoes a down",
         K::PowerUp,
         [](Skill& s, StatusChangeTexts::Change& c) {
             // The skill raises attack while sc, the state the unit already has, holds a cut. The
             // expected text is the offset one, with the OffSetting kind instead of Up.
             s.m_Attack = 1.2f;
             c.sc.atk = -0.3f;
         },
         {M(m::BattleText_UseSkill_AtkUpOffsetDown, T::OffSetting)}},
        {"a down that only undoes an up",
         K::PowerDown,
         [](Skill& s, StatusChangeTexts::Change& c) {
             // The mirror case, on defence: a cut of 0.2 meets a standing raise of 1.3.
             s.m_Diffence = -0.2f;
             c.sc.def = 1.3f;
         },
         {M(m::BattleText_UseSkill_DefDownOffsetUp, T::OffSetting)}},
        {"an up skill shows no downs",
         K::PowerUp,
         [](Skill& s, StatusChangeTexts::Change&) { s.m_Attack = -0.5f; },
         {}},
        {"moves and ranges carry their squares",
         K::PowerDown,
         [](Skill& s, StatusChangeTexts::Change& c) {
             // Both values are negative, yet the texts show 2 and 1: the wording tells the
             // direction and the number is the bare size.
             s.m_Move = -2;
             s.m_Range = -1;
             // A range of 3 can lose a square. With a range of 1 the same skill shows no text, as
             // a later row checks.
             c.baseRange = 3;
         },
         {M(m::BattleText_UseSkill_MovDown, 2, T::Down), M(m::BattleText_UseSkill_RngDown, 1, T::Down)}},
        {"no range up at the job's cap",
         K::PowerUp,
         [](Skill& s, StatusChangeTexts::Change& c) {
             s.m_Range = 1;
             // Both members become 4, so the unit is already at its limit and one more square
             // would change nothing worth a text.
             c.baseRange = c.maxAttackRange = 4;
         },
         {}},
        {"no range down at the smallest range",
         K::PowerDown,
         [](Skill& s, StatusChangeTexts::Change& c) {
             s.m_Range = -1;
             c.baseRange = 1;
         },
         {}},
        {"a keep wards off a skill-turn change",
         K::PowerUp,
         [](Skill& s, StatusChangeTexts::Change& c) {
             // The same skill value gives a text of the OffSetting kind because the unit is a
             // Tenshu, even though the row asks for PowerUp.
             s.m_EffectSkillPoint = 1;
             c.unitType = eUnitType::Tenshu;
         },
         {M(m::BattleText_UseSkill_PreventSTurnReduce, T::OffSetting)}},
        {"several ups in the table's order",
         K::PowerUp,
         [](Skill& s, StatusChangeTexts::Change&) {
             // The members are set in another order than the texts are expected in, which shows
             // that the order belongs to the rules: defence, recovery, excess recovery,
             // penetration. The excess text is a literal prefix before the recovery message, so
             // its wording is pinned here. Defence at 2 is past the great limit.
             s.m_OverCure = 0.1f;
             s.m_Cure = 0.1f;
             s.m_Diffence = 2;
             s.m_AddPenetrate = 1;
         },
         {M(m::BattleText_UseSkill_DefUpGreate, T::Up),
          M(m::BattleText_UseSkill_AutoRecovery, T::Up),
          {"超過" + GameMessage::Get(m::BattleText_UseSkill_AutoRecovery), T::Up},
          M(m::BattleText_UseSkill_Penetrate, T::Up)}},
        {"a narrowed skill area that took hold",
         K::PowerDown,
         [](Skill& s, StatusChangeTexts::Change& c) {
             // The skill asks for -2 and newSC, the state after the change, holds -2 as well. The
             // text shows the size, 2.
             s.m_ChangeSArea = -2;
             c.newSC.skill_area = -2;
         },
         {M(m::BattleText_UseSkill_SkillAreaDown, 2, T::Down)}},
        {"a pursuit that missed shows nothing",
         K::PowerUp,
         [](Skill& s, StatusChangeTexts::Change& c) {
             // The rules ask succeeded about a value type, and an answer of false for the pursuit
             // removes its text. Ailments differ: a miss there has a text of its own, as a later
             // row shows.
             s.m_ProbabPursuitRate = 0.3f;
             c.succeeded = [](V v) { return v != V::ProbabPursuit; };
         },
         {}},
        {"tolerance down at exactly 1 shows nothing",
         K::DownTolerance,
         [](Skill& s, StatusChangeTexts::Change&) { s.m_Lancer = 1; },
         {}},
        {"tolerance down 1.5 and 2",
         K::DownTolerance,
         [](Skill& s, StatusChangeTexts::Change&) {
             // Tolerances run the other way from attack: a value above 1 lowers them and a
             // negative one raises them. Exactly 1 is no change, 1.5 gives the plain text and 2
             // the great one.
             s.m_Lancer = 1.5f;
             s.m_Gunner = 2;
         },
         {Tol(m::BattleText_UseSkill_Tolerance1_Spea, m::BattleText_UseSkill_Tolerance2_Down, T::Down),
          Tol(m::BattleText_UseSkill_Tolerance1_Gun, m::BattleText_UseSkill_Tolerance2_DownGreate, T::Down)}},
        {"tolerance up: null, plain and an offset",
         K::UpTolerance,
         [](Skill& s, StatusChangeTexts::Change& c) {
             // Three outcomes of a raised tolerance: -1 reads as null, -0.3 as a plain raise, and
             // -0.5 as an offset because the unit's gate tolerance stands lowered at 1.5.
             s.m_Skill = -1;
             s.m_Archer = -0.3f;
             s.m_Gate = -0.5f;
             c.sc.gate = 1.5f;
         },
         {Tol(m::BattleText_UseSkill_Tolerance1_Skill, m::BattleText_UseSkill_Tolerance2_UpNull, T::Up),
          Tol(m::BattleText_UseSkill_Tolerance1_Bow, m::BattleText_UseSkill_Tolerance2_Up, T::Up),
          Tol(m::BattleText_UseSkill_Tolerance1_Gate, m::BattleText_UseSkill_Tolerance2_UpOffsetDown, T::OffSetting)}},
        {"protections given",
         K::UpTolerance,
         [](Skill& s, StatusChangeTexts::Change&) {
             // Protections that are given show no count: the 2 for poison yields the same kind of
             // text as the 1 for seals. The expected order is again the rules' own, with seals
             // before poison.
             s.m_Revive = 1;
             s.m_PreventPoison = 2;
             s.m_PreventSealSkill = 1;
         },
         {M(m::BattleText_UseSkill_Revive, T::Up), M(m::BattleText_UseSkill_Add_PreventSealSkill, T::Up),
          M(m::BattleText_UseSkill_Add_PreventPoison, T::Up)}},
        {"a protection taken away shows its count, only when held",
         K::DownTolerance,
         [](Skill& s, StatusChangeTexts::Change& c) {
             // The unit holds three protections against disabled attacks and loses two, so the
             // text carries -2, sign included. It holds none against poison, so taking one away
             // shows nothing.
             s.m_PreventDisAttack = -2;
             s.m_PreventPoison = -1;
             c.sc.prevent_disable_attack = 3;
         },
         {M(m::BattleText_UseSkill_Remove_PreventDisAttack, -2, T::Down)}},
        {"cancels: an up reads as a down, a down as an up",
         K::CancelState,
         [](Skill& s, StatusChangeTexts::Change& c) {
             // A cancel needs both a matching direction and something to cancel. All takes either
             // direction, Up takes raises and Down takes harmful states.
             s.m_AtkCngCancel = static_cast<int>(BattleSkillParam::eChangeCancelState::All);
             s.m_DefCngCancel = static_cast<int>(BattleSkillParam::eChangeCancelState::Up);
             s.m_SSkCngCancel = static_cast<int>(BattleSkillParam::eChangeCancelState::Down);
             s.m_LanCngCancel = static_cast<int>(BattleSkillParam::eChangeCancelState::All);
             s.m_ReviveCancel = static_cast<int>(BattleSkillParam::eChangeCancelState::Up);
             s.m_DomCngCancel = static_cast<int>(BattleSkillParam::eChangeCancelState::Down);
             c.sc.atk = 1.3f;
             c.sc.def = -0.2f;  // only ups are cancelled
             c.sc.seal_skill = 1;
             // For a tolerance a negative value is a raise, so cancelling it gives the text for a
             // cancelled up and the Down kind.
             c.sc.spear = -0.5f;
             c.sc.revive = 1;
             c.sc.doomCnt = 1;
         },
         {M(m::BattleText_UseSkill_AtkUpCancel, T::Down),
          Tol(m::BattleText_UseSkill_Tolerance1_Spea, m::BattleText_UseSkill_Tolerance2_UpCancel, T::Down),
          M(m::BattleText_UseSkill_SealSkillCancel, T::Up), M(m::BattleText_UseSkill_DoomCancel, T::Up),
          M(m::BattleText_UseSkill_ReviveCancel, T::Down)}},
        {"a longer effect",
         K::UpEffectTurn,
         [](Skill&, StatusChangeTexts::Change&) {},
         {M(m::BattleText_UseSkill_SkillTurnUp, T::Up)}},
        {"seal, doom and poison on a plain unit",
         K::PowerDown,
         [](Skill& s, StatusChangeTexts::Change&) { s.m_StateChange = 1 << 0 | 1 << 4 | 1 << 7; },
         {M(m::BattleText_UseSkill_SealSkill, T::Down),
          {"死の宣告！", T::Down},
          M(m::BattleText_UseSkill_Poison, T::Down)}},
        {"ailments that missed read as ups",
         K::PowerDown,
         [](Skill& s, StatusChangeTexts::Change& c) {
             // Each bit of m_StateChange asks for one ailment. The three set here give the texts
             // for counter, poison and avoidance, in rising bit order.
             s.m_StateChange = 1 << 1 | 1 << 7 | 1 << 8;
             c.succeeded = [](V) { return false; };
         },
         {M(m::BattleText_UseSkill_DisCounterFailed, T::Up), M(m::BattleText_UseSkill_PoisonFailed, T::Up),
          M(m::BattleText_UseSkill_SealAvoidFailed, T::Up)}},
        {"protections against ailments",
         K::PowerDown,
         [](Skill& s, StatusChangeTexts::Change& c) {
             // Three ailments meet protections. For seals the count goes from 2 to 1, so one is
             // left and the text is an OffSetting one. The other two held a single protection and
             // newSC is left at its default for them, so their texts announce the end of the
             // protection, with the Down kind.
             s.m_StateChange = 1 << 0 | 1 << 3 | 1 << 7;
             c.sc.prevent_seal_skill = 2;
             c.newSC.prevent_seal_skill = 1;
             c.sc.prevent_disable_attack = 1;
             c.sc.prevent_poison = 1;
         },
         {M(m::BattleText_UseSkill_PreventSealSkill, T::OffSetting),
          M(m::BattleText_UseSkill_PreventDisAttackEnd, T::Down),
          {"毒 無効解除！", T::Down}}},
        {"a building shrugs off seals and poison",
         K::PowerDown,
         [](Skill& s, StatusChangeTexts::Change& c) {
             // No protection count is set here. The unit type alone turns both ailments into the
             // texts of a warded-off attempt.
             s.m_StateChange = 1 << 0 | 1 << 7;
             c.unitType = eUnitType::Gate;
         },
         {M(m::BattleText_UseSkill_PreventSealSkill, T::OffSetting),
          M(m::BattleText_UseSkill_PreventPoison, T::OffSetting)}},
        {"a roulette shows only the state it landed on",
         K::PowerDown,
         [](Skill& s, StatusChangeTexts::Change& c) {
             // The skill names four possible states, but a roulette is read from newSC, the state
             // after the spin. disable_recovery is set there too and still gives no text in this
             // row.
             s.m_SPMultiAtkID = BattleSkillParam::eSPMultiAtkID::Roulette;
             s.m_StateChange = 1 << 0 | 1 << 1 | 1 << 3 | 1 << 6;
             c.newSC.disable_counter = 1;
             c.newSC.disable_recovery = 1;
         },
         {M(m::BattleText_UseSkill_DisCounter, T::Down)}},
        {"nothing for a shortened effect, a narrowed range, a recovery or an attack",
         K::DownEffectTurn,
         [](Skill& s, StatusChangeTexts::Change&) { s.m_Attack = -0.5f; },
         {}},
        {"", K::SkillRangeDown, [](Skill& s, StatusChangeTexts::Change&) { s.m_Attack = -0.5f; }, {}},
        {"", K::SkillAreaDown, [](Skill& s, StatusChangeTexts::Change&) { s.m_Attack = -0.5f; }, {}},
        {"", K::Recovery, [](Skill& s, StatusChangeTexts::Change&) { s.m_Cure = 0.2f; }, {}},
        {"", K::Attack, [](Skill& s, StatusChangeTexts::Change&) { s.m_Attack = 1.5f; }, {}},
    };
    // Skill and change are built anew for each row, so nothing leaks from one to the next. A
    // failed row is reported by name and number of kind, and the remaining rows still run.
    for (const Case& c : cases) {
        Skill skill;
        StatusChangeTexts::Change change;
        // The change holds just a pointer, so the skill has to outlive the call to Build. setUp
        // may still edit the skill afterwards, since the rules read it through this pointer.
        change.skill = &skill;
        // A range of 2 under a cap of 4 leaves room both ways, so a row that tests a limit has to
        // set it itself. These defaults must come before setUp or they would overwrite the row's
        // values.
        change.baseRange = 2;
        change.maxAttackRange = 4;
        c.setUp(skill, change);
        EXPECT_EQ(Build(c.kind, change), c.expected) << c.name << " (kind " << static_cast<int>(c.kind) << ")";
    }
}

// With gear and no skill, the records of the new state decide which texts appear, and the gear
// supplies the sizes.
TEST_F(StatusTextsTest, GearChangesFollowTheirRecords) {
    GearParam::Element gear;
    gear.m_AtkAdd_Atk = 1.6f;
    gear.m_AtkAdd_Def = 1.2f;
    StatusChangeTexts::Change change;
    change.gear = &gear;
    // Type 0 reads the attack value and type 1 the defence value, while type 3 gives no text for
    // this gear. The two records of type 0 give the same text twice: repeats are kept, in the
    // order of the records.
    change.newSCRecord = {{.changeType = 0}, {.changeType = 0}, {.changeType = 1}, {.changeType = 3}};
    EXPECT_EQ(Build(K::PowerUp, change), (std::vector<Shown>{M(Msg::BattleText_UseSkill_AtkUpGreate, T::Up),
                                                             M(Msg::BattleText_UseSkill_AtkUpGreate, T::Up),
                                                             M(Msg::BattleText_UseSkill_DefUp, T::Up)}));
    // A gear's down that only undoes an up.
    gear.m_AtkAdd_Atk = -0.6f;
    // A cut of -0.6 is past the limit for a great one, yet the expected text is the offset one: a
    // standing raise takes precedence over size. The defence value left from above stays silent,
    // as no record of type 1 remains.
    change.sc.atk = 1.2f;
    change.newSCRecord = {{.changeType = 0}};
    EXPECT_EQ(Build(K::PowerDown, change),
              (std::vector<Shown>{M(Msg::BattleText_UseSkill_AtkDownOffsetUp, T::OffSetting)}));
}

// M and Tol take their expected text from the message table as well, so an id missing there could
// give the same placeholder on both sides and pass. GetOrNull tells a missing id apart.
TEST_F(StatusTextsTest, EveryTextHasAMessage) {
    // Every id that the rules use has a text of its own rather than the table's placeholder for a missing id.
    for (const GameMessage::eID id :
         {Msg::BattleText_UseSkill_DoomCancel, Msg::BattleText_UseSkill_SkillTurnUp,
          Msg::BattleText_UseSkill_Tolerance2_DownOffsetUp, Msg::BattleText_UseSkill_Remove_PreventPoison,
          Msg::BattleText_UseSkill_Add_PreventDeadlyBlow})
        EXPECT_TRUE(GameMessage::GetOrNull(id).has_value()) << static_cast<int>(id);
}

// ---- The layout of the effect

using Plan = BattleUnitEffect_OnlyMes::LabelPlan;
using Presentation = BattleUnitEffect_OnlyMes::Presentation;

// Gathers the delays so that a whole schedule can be compared in one check.
std::vector<float> Delays(const std::vector<Plan>& plans) {
    std::vector<float> delays;
    for (const Plan& plan : plans) delays.push_back(plan.delay);
    return delays;
}

// PlanLabels is called here without a scene: it takes the kinds, the index of the first unread
// text and the presentation, and returns one plan per text left.
TEST(StatusTextLayout, TheFullFormShowsOneTextEveryHalfSecondFromTheFirstUnread) {
    const std::vector<T> types{T::Up, T::Down, T::OffSetting, T::Up, T::Down};
    const auto plans = BattleUnitEffect_OnlyMes::PlanLabels(types, 2, {});
    // The checks below index into the plans, so a wrong count has to end the test here. Five texts
    // with two read leave three.
    ASSERT_EQ(plans.size(), 3u);
    // The index counts in the full list of texts, whereas the delays start again from zero at the
    // first unread one.
    EXPECT_EQ(plans[0].index, 2);
    EXPECT_EQ(Delays(plans), (std::vector<float>{0, 0.5f, 1.0f}));
    // A cancelling text rises a little, small, in its own colour; an up rises and a down falls.
    EXPECT_EQ(plans[0].to, (Vector3{0, 0.3f, 0}));
    EXPECT_EQ(plans[0].scale, (Vector3{0.1f, 0.1f, 1}));
    EXPECT_EQ(plans[0].color, StatusChangeTexts::LABELCOLOR_OFFSET);
    EXPECT_EQ(plans[1].from, BattleUnitEffect_OnlyMes::POWERUP_LABELPOS_FROM);
    EXPECT_EQ(plans[1].to, BattleUnitEffect_OnlyMes::POWERUP_LABELPOS_TO);
    EXPECT_EQ(plans[1].color, StatusChangeTexts::ColorOf(T::Up));
    EXPECT_EQ(plans[2].from, BattleUnitEffect_OnlyMes::POWERDOWN_LABELPOS_FROM);
    EXPECT_EQ(plans[2].to, BattleUnitEffect_OnlyMes::POWERDOWN_LABELPOS_TO);
    // A rise or a fall carries no scale of its own, unlike the cancelling text above.
    EXPECT_FALSE(plans[2].scale);
    // Everything read already: nothing is left to show.
    EXPECT_TRUE(BattleUnitEffect_OnlyMes::PlanLabels(types, 5, {}).empty());
}

// Nine texts make two full groups and one text over, which covers the step from one group to the
// next twice.
TEST(StatusTextLayout, TheShortFormStacksTheTextsInFours) {
    const std::vector<T> types(9, T::Down);
    const Presentation indirect{.simpleIndirect = true, .labelScaleY = 0.15f};
    const auto plans = BattleUnitEffect_OnlyMes::PlanLabels(types, 0, indirect);
    ASSERT_EQ(plans.size(), 9u);
    // A text's delay is 0.25 plus 0.5 for each full group before it. Text 8 follows two groups, so
    // it waits 0.25 + 2 * 0.5 = 1.25.
    EXPECT_EQ(Delays(plans), (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f, 0.75f, 0.75f, 0.75f, 0.75f, 1.25f}));
    for (const Plan& plan : plans) {
        // The row starts again at 0 in each group, so texts 0, 4 and 8 share the top place at
        // different times.
        const int row = plan.index % 4;
        EXPECT_EQ(plan.from, (Vector3{0, 0, 0}));
        // Rows lie 1.1 label heights apart, here 0.165. The top row ends at 0.3 and the fourth at
        // 0.3 - 3 * 0.165 = -0.195. These are cuts, yet they start from the origin and do not use
        // the falling path of the full form.
        EXPECT_FLOAT_EQ(plan.to.y, 0.3f - row * 1.1f * 0.15f) << plan.index;
        EXPECT_EQ(plan.color, StatusChangeTexts::ColorOf(T::Down));
    }
    // Sped up, or with the short form of skills as well, the indirect form's wait is dropped.
    EXPECT_EQ(BattleUnitEffect_OnlyMes::PlanLabels(types, 0, {.simpleIndirect = true, .timeScale = 2})[0].delay, 0);
    // Text 8 still waits for the two groups before it, 2 * 0.5 = 1.0, but without the extra 0.25.
    EXPECT_EQ(BattleUnitEffect_OnlyMes::PlanLabels(types, 0, {.simple = true, .simpleIndirect = true})[8].delay, 1.0f);
}

// ---- The effect on the field

class StatusTextsEffectTest : public testing::Test {
protected:
    // Builds a small battle scene for each test. The window and the screen size come first, then
    // the master data, then the scene whose manager the tests fetch through Instance.
    StatusTextsEffectTest() {
        Window::OpenOffscreen();
        Screen::SetSize(960, 640);
        LoadMasterData();
        Scenes::LoadText("Battle", R"(
            <Camera name="High" layers="17" depth="4" script="UICamera"/>
            <UIRoot name="Battle" layer="17">
              <Object name="AnimEffects" script="BattleAnimEffectManager"
                      UnitEffectOnlyMesTemplate="BattleUnitEffect_OnlyMes"/>
            </UIRoot>)");
        // Frame counts in the tests stand for fixed stretches of time, so a time scale left by
        // another test must not carry over.
        Time::SetScale(1);
        Run(2);
    }
    // Runs after each test, even one ended early by a failed ASSERT, so the next test finds an
    // empty world and the screen at 1136 by 640.
    ~StatusTextsEffectTest() override {
        World::Clear();
        Screen::SetSize(1136, 640);
    }
    static void Run(int frames) {
        for (; frames > 0; --frames) World::Step();
    }
    static BattleAnimEffectManager& Effects() { return *BattleAnimEffectManager::Instance(); }
    // Looks the effect up by the id its activation returned. The tests check the result before
    // they read labels or symbols through it.
    static Ref<BattleUnitEffect_OnlyMes> Texts(int id) {
        return Effects().GetAnimEffect(id).As<BattleUnitEffect_OnlyMes>();
    }
    // Returns the texts of the active labels in label order; the id must belong to a live effect.
    // Inside this fixture the name hides the struct Shown.
    static std::vector<std::string> Shown(int id) {
        std::vector<std::string> shown;
        for (const Ref<Label>& label : Texts(id)->labels())
            if (label->Object()->IsActive()) shown.push_back(label->Text());
        return shown;
    }
};

TEST_F(StatusTextsEffectTest, ABuffADebuffAndACancelFloatInTheirColours) {
    // The picture of the bare scene that later ones are compared with, so it has to be taken
    // before the first effect is activated.
    const Image empty = Graphics::Capture();
    // Counts the pixels whose red, green and blue differences add up to more than 48, so slight
    // deviations don't count: 20 + 20 + 8 is ignored and one step more is not. Both pictures must
    // have the same size, as one index serves both.
    const auto changedPixels = [&](const Image& shot) {
        int count = 0;
        for (size_t i = 0; i < shot.pixels.size(); ++i) {
            const Pixel a = shot.pixels[i], b = empty.pixels[i];
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 48) ++count;
        }
        return count;
    };
    Skill buff;
    buff.m_Attack = 1.5f;
    buff.m_Diffence = 1.2f;
    buff.m_Move = 1;
    Skill debuff;
    debuff.m_Attack = -0.3f;
    debuff.m_StateChange = 1 << 0 | 1 << 7;
    Skill cancel;
    cancel.m_AtkCngCancel = static_cast<int>(BattleSkillParam::eChangeCancelState::All);
    // Each change points at a local skill, and these live until the end of the test, longer than
    // the effects that are built from them.
    StatusChangeTexts::Change up{.skill = &buff};
    up.baseRange = 1;
    StatusChangeTexts::Change down{.skill = &debuff};
    StatusChangeTexts::Change cancelled{.skill = &cancel};
    cancelled.sc.atk = 1.3f;
    // The three effects stand side by side, at -0.9, 0 and 0.9, so that their texts can be told
    // apart on the sheet. The 0 before the presentation is the first unread text.
    const int a = Effects().ActivateUnitEffectOnlyMes({-0.9f, 0.3f, 0}, 1, up, K::PowerUp, 0, {});
    const int b = Effects().ActivateUnitEffectOnlyMes({0, 0.3f, 0}, 1, down, K::PowerDown, 0, {});
    const int c = Effects().ActivateUnitEffectOnlyMes({0.9f, 0.3f, 0}, 1, cancelled, K::CancelState, 0, {});
    ASSERT_TRUE(Texts(a) && Texts(b) && Texts(c));
    // No frame has run yet, so labels that still wait for their delay are active as well.
    EXPECT_EQ(Shown(a).size(), 3u);
    EXPECT_EQ(Shown(b), (std::vector<std::string>{GameMessage::Get(Msg::BattleText_UseSkill_AtkDown),
                                                  GameMessage::Get(Msg::BattleText_UseSkill_SealSkill),
                                                  GameMessage::Get(Msg::BattleText_UseSkill_Poison)}));
    // The unit loses a raise, so the cancel takes the colour of a down.
    EXPECT_EQ(Texts(c)->labels()[0]->GetColor().b, StatusChangeTexts::ColorOf(T::Down).b);
    EXPECT_EQ(Texts(a)->labels()[0]->GetColor().g, StatusChangeTexts::ColorOf(T::Up).g);

    // The first texts fade in at once; the later ones come after their delays, when the first are fading out.
    Run(30);
    const Image early = Graphics::Capture();
    Run(40);
    const Image late = Graphics::Capture();
    // The limit of 200 pixels shows that something visible was drawn at each moment. Which texts
    // they are is checked through the labels instead.
    EXPECT_GE(changedPixels(early), 200);
    EXPECT_GE(changedPixels(late), 200);

    // A skip shows the unread texts again, and the short form stacks them.
    const int again = Effects().ActivateUnitEffectOnlyMes({-0.9f, -0.3f, 0}, 1, up, K::PowerUp, 2, {});
    // Starting at index 2 skips the attack and defence texts and leaves the one for movement, with
    // its one square filled in.
    EXPECT_EQ(
        Shown(again),
        (std::vector<std::string>{GameMessage::Get(Msg::BattleText_UseSkill_MovUp, GameMessage::eKeyword::NUM1, "1")}));
    const int stacked = Effects().ActivateUnitEffectOnlyMes({0.9f, -0.3f, 0}, 1, down, K::PowerDown, 0,
                                                            {.simple = true, .labelScaleY = 0.15f});
    Run(30);
    const Image shortForm = Graphics::Capture();
    EXPECT_EQ(Shown(stacked).size(), 3u);
    EXPECT_GE(changedPixels(shortForm), 200);

    // Three screens wide, from left to right: early, late and the short form.
    Image sheet(3 * empty.width, empty.height);
    sheet.Paste(early, 0, 0);
    sheet.Paste(late, empty.width, 0);
    sheet.Paste(shortForm, 2 * empty.width, 0);
    Files::Write("build/status-texts-sheet.png", sheet.ToPng());

    // Deactivated effects are given two frames before the count, which then proves that none of
    // the five stays behind under the manager.
    for (const int id : {a, b, c, again, stacked}) Effects().Deactivate(id);
    Run(2);
    EXPECT_EQ(Effects().Object()->ChildCount(), 0);
}

// A skill's change shows a symbol in its own short form, while gear shows one in the full form and
// in the indirect one too. The row for longer effects has none even when short.
TEST_F(StatusTextsEffectTest, TheSymbolsComeWithTheShortFormsAndWithGearAndGrowWithTheUnit) {
    Skill buff;
    buff.m_Attack = 1.5f;
    const Presentation normal{}, simple{.simple = true}, indirect{.simpleIndirect = true};
    // Hides the Case of the text sweep within this test.
    struct Case {
        const char* what;
        K kind;
        bool bySkill;
        Presentation presentation;
        // An index into symbols(): 0 goes with raises and the reflection, 1 with cuts, 2 with
        // cancels.
        int symbol;  ///< -1 for none.
        // The full form lifts the symbol by 0.3, both short forms by 0.24. For a unit three cells
        // wide the lift grows by 1.4, to 0.336.
        float lift;  ///< Of the symbol, at zoom 1.
    };
    const Presentation wide{.simple = true, .unitWidth = 3};
    for (const Case& c : {
             Case{"a skill's raise in full", K::PowerUp, true, normal, -1, 0},
             Case{"a skill's raise, short", K::PowerUp, true, simple, 0, 0.24f},
             Case{"a skill's raise, short for others only", K::PowerUp, true, indirect, -1, 0},
             Case{"gear's cut in full", K::PowerDown, false, normal, 1, 0.3f},
             Case{"gear's cancel, short for others only", K::CancelState, false, indirect, 2, 0.24f},
             Case{"a reflection, short", K::Reflect, true, simple, 0, 0.24f},
             Case{"longer effects, short", K::UpEffectTurn, true, simple, -1, 0},
             Case{"a raise on a unit three cells wide", K::PowerUp, true, wide, 0, 0.24f * 1.4f},
         }) {
        // Adds the row's description to any failure until the end of this pass, since the checks
        // themselves name just an index.
        SCOPED_TRACE(c.what);
        // Without a skill the change counts as gear, even though no gear is set either: the symbol
        // depends on the kind and the presentation, not on there being texts.
        StatusChangeTexts::Change change{.skill = c.bySkill ? &buff : nullptr};
        const int id = Effects().ActivateUnitEffectOnlyMes({0, 0, 0}, 1, change, c.kind, 0, c.presentation);
        const Ref<BattleUnitEffect_OnlyMes> effect = Texts(id);
        ASSERT_TRUE(effect);
        // The loops below index both lists, so wrong sizes end the test before they are read.
        ASSERT_EQ(effect->symbols().size(), 3u);
        ASSERT_EQ(effect->emitters().size(), 6u);
        for (int i = 0; i < 3; ++i) {
            const Ref<SceneObject>& symbol = effect->symbols()[static_cast<size_t>(i)];
            // With a symbol of -1 no index matches, so all three must be hidden.
            EXPECT_EQ(symbol->IsActive(), i == c.symbol) << i;
            if (i == c.symbol) {
                EXPECT_NEAR(symbol->LocalPosition().y, c.lift, 1e-5f);
            }
        }
        // Emitters come in pairs, two to a symbol: 0 and 1 belong to symbol 0, 2 and 3 to symbol
        // 1, 4 and 5 to symbol 2. i / 2 is never -1, so a row without a symbol expects all six to
        // be silent.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(effect->emitters()[static_cast<size_t>(i)]->IsPlaying(), i / 2 == c.symbol) << i;
        // Clears this row's effect and lets two frames pass before the next row activates its own.
        Effects().Deactivate(id);
        Run(2);
    }
}

}  // namespace
}  // namespace tw

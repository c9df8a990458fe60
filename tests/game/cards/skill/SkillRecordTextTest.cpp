// The skill record window's columns, for units of a battle without a window and skills made for the case.
#include <gmock/gmock.h>

#include "base/Number.h"
#include "game/cards/skill/SkillRecordText.h"
#include "game/rules/turn/RulesFixture.h"
#include "support/TableText.h"

namespace tw {
namespace {

namespace C = SkillColumn;
using Rough = SkillRecordText::eRoughType;
using eValueType = BattleSkillParam::eValueType;

constexpr int kRally = 91001;   // raises attack for three turns
constexpr int kStride = 91002;  // raises movement for good

// Builds on the rules fixture for its battle and units and adds two skills of its own, so the
// expected levels, turns and amounts can be read off the rows below.
class SkillRecordTextTest : public RulesFixture {
protected:
    SkillRecordTextTest() {
        // The level and turns in the right column come from these rows, as do the amounts in
        // brackets. A Turn of 99 is the mark for an effect that lasts, which the text writes as 永続
        // instead of a number.
        UseSkills({SkillLine({{C::ID, std::to_string(kRally)},
                              {C::Name, "鬨の声"},
                              {C::Lv, "3"},
                              {C::Type, "1"},
                              {C::Attack, "1.2"},
                              {C::Turn, "3"}}),
                   SkillLine({{C::ID, std::to_string(kStride)},
                              {C::Name, "韋駄天"},
                              {C::Lv, "1"},
                              {C::Type, "1"},
                              {C::Move, "2"},
                              {C::Turn, "99"}})});
    }

    // Each call adds another unit, so a test keeps the reference it got instead of calling again
    // for the same unit.
    BattleUnit& Unit() { return AddUnit(BattleUtil::eCorps::East, kCard, {2, 2}); }

    // Records differ only in change type, skill and turns left; the user is the same -1
    // throughout. The change type decides under which status line a cause is listed.
    static RDHTypes::StatusChangeRecord Record(int type, int skill, int turn) {
        RDHTypes::StatusChangeRecord record;
        record.changeType = type;
        record.skill_id = skill;
        record.user_id = -1;
        record.turn = turn;
        return record;
    }

    // Puts the colour of a raised value in front of the text. The tag that follows a status line's
    // closing bracket switches to the paler colour of its causes.
    static std::string Up(const std::string& rest) { return std::string("[ff8000]") + rest; }
    static std::string F2(float value) { return FormatNumber(value, "F2"); }
};

TEST_F(SkillRecordTextTest, AStatusLineListsItsCausesWithTheirLevelTurnsAndAmounts) {
    BattleUnit& unit = Unit();
    const BattleJobParam::Ptr job = unit.JobRow();
    ASSERT_TRUE(job);
    // Sets the total exactly to the job's limit, which is enough for the 限界 mark. The bracket on
    // the left shows this total, while the right column shows what the single skill gives.
    unit.GetStatusChange().atk = job->m_MaxAtkRate;
    // Type 0 is a cause of the attack change and type 1 of the defence change. The unit's defence
    // is left unchanged, so only the first finds a status line to stand under.
    unit.statusChangeRecord = {Record(0, kRally, 3), Record(1, kRally, 3)};

    const SkillRecordText text(unit, Rough::ParamUp);
    EXPECT_EQ(text.left(), "\n" + Up("攻撃上昇(×" + F2(job->m_MaxAtkRate) + " 限界)[ffff00]\n") + "　鬨の声\n")
        << "a value at the job's limit says so; the defence record has no line of its own";
    // The two breaks skip the empty first line and the status line, so that each cause's level and
    // turns stand level with its name on the left. The record has 3 turns, shown as 2 against the
    // computer and as 3 below.
    EXPECT_EQ(text.right(), "\n\n[ffff00]Lv3 :2ターン(×1.20)\n") << "against the computer a turn less is left";
    EXPECT_THAT(text.icons(), testing::ElementsAre(SkillRecordText::Icon{eValueType::Atk, true, 1}));

    battle.settings.vsCPU = false;
    EXPECT_EQ(SkillRecordText(unit, Rough::ParamUp).right(), "\n\n[ffff00]Lv3 :3ターン(×1.20)\n");
}

TEST_F(SkillRecordTextTest, AMoveAtTheJobsLimitShowsWhatIsLeftToItAndALastingCauseSaysForever) {
    BattleUnit& unit = Unit();
    const BattleJobParam::Ptr job = unit.JobRow();
    ASSERT_TRUE(job);
    // One more than the job has room for. With a limit of 6 and an own movement of 4, the unit
    // would carry 3 and the line would show ＋2.00, the part up to the limit.
    unit.GetStatusChange().mobility = static_cast<float>(job->m_MaxMove - job->m_defMovement + 1);
    // The record says 5 turns, yet the line reads 永続, because the skill's own Turn of 99 takes
    // precedence over the count.
    unit.statusChangeRecord = {Record(2, kStride, 5)};

    const SkillRecordText text(unit, Rough::ParamUp);
    EXPECT_EQ(
        text.left(),
        "\n" + Up("移動力上昇(＋" + F2(static_cast<float>(job->m_MaxMove - job->m_defMovement)) + " 限界)[ffff00]\n") +
            "　韋駄天\n");
    EXPECT_EQ(text.right(), "\n\n[ffff00]Lv1 :永続(＋2)\n");
}

TEST_F(SkillRecordTextTest, EachKindShowsOnlyItsOwnValues) {
    // The sign tells the direction. A lowered attack is stored as a negative share, so -0.3 reads
    // as 1 - 0.3 = ×0.70. Tolerances run the other way, as damage taken: -0.25 is 25% more
    // tolerance and 1.3 is 30% less.
    struct Case {
        const char* what;
        Rough page;
        std::function<void(RDHTypes::StatusChange&)> set;
        std::string left;
    } cases[] = {
        {"a lowered attack reads as its factor", Rough::ParamDown, [](auto& s) { s.atk = -0.3f; },
         "\n[00bfff]攻撃低下(×0.70)[00ffff]\n"},
        {"a raised attack is not on the lowered page", Rough::ParamDown, [](auto& s) { s.atk = 1.3f; }, "\n"},
        {"a raised tolerance is a negative rate", Rough::ToleranceUp, [](auto& s) { s.spear = -0.25f; },
         "\n[ff8000]槍兵耐性上昇(＋25%)[ffff00]\n"},
        {"a lowered tolerance takes the long-vowel mark", Rough::ToleranceDown, [](auto& s) { s.spear = 1.3f; },
         "\n[00bfff]槍兵耐性低下(ー30%)[00ffff]\n"},
        {"protections count down", Rough::ToleranceUp, [](auto& s) { s.prevent_poison = 2; },
         "\n[ff8000]毒防止状態(あと2回)[ffff00]\n"},
        {"poison tells its rate", Rough::AbnormalState,
         [](auto& s) {
             // The flag turns the line on and the rate only fills the bracket, 0.1 becoming 10%.
             s.poison = 1;
             s.poison_decrease_rate = 0.1f;
         },
         "\n[00bfff]毒(10%)[00ffff]\n"},
        {"nothing changed leaves the columns empty", Rough::AbnormalState, [](auto&) {}, "\n"},
    };
    for (const Case& c : cases) {
        // A new unit for each case, so that no value set by an earlier one adds a line to a later
        // page.
        BattleUnit& unit = Unit();
        c.set(unit.GetStatusChange());
        const SkillRecordText text(unit, c.page);
        EXPECT_EQ(text.left(), c.left) << c.what;
        // There are no records here, so the right column holds just its breaks and the colour tag
        // for causes that never follow. An empty page has a single break and no tag at all.
        EXPECT_EQ(text.right(),
                  c.left == "\n" ? "\n"
                                 : "\n\n" + std::string(c.page == Rough::ParamDown || c.page == Rough::ToleranceDown ||
                                                                c.page == Rough::AbnormalState
                                                            ? "[00ffff]"
                                                            : "[ffff00]"))
            << c.what;
    }
}

TEST_F(SkillRecordTextTest, AnAttackFactorBetweenZeroAndOneDropsItsCausesWithItsLine) {
    BattleUnit& unit = Unit();
    // 0.5 is no raise, which would be above 1, nor a lowering, which would be negative. The attack
    // gets no line, and its cause and icon have to go with it.
    unit.GetStatusChange().atk = 0.5f;
    unit.GetStatusChange().mobility = 1;
    unit.statusChangeRecord = {Record(0, kRally, 3), Record(2, kStride, 3)};

    const SkillRecordText text(unit, Rough::ParamUp);
    EXPECT_THAT(text.left(), testing::Not(testing::HasSubstr("鬨の声")))
        << "under the movement's line it would read as one of its causes";
    EXPECT_THAT(text.left(), testing::HasSubstr("　韋駄天\n"));
    ASSERT_EQ(text.icons().size(), 1u);
    EXPECT_EQ(text.icons()[0].type, eValueType::Move);
}

TEST_F(SkillRecordTextTest, TheHeadListsTheCausesRecordedUnderTheGate) {
    BattleUnit& unit = Unit();
    unit.GetStatusChange().head = -0.2f;
    // Only the cause recorded as type 31 may follow the head's line. The ending checked below puts
    // it right after the heading, so a name listed for type 28 would show up as a failure.
    unit.statusChangeRecord = {Record(28, kRally, 2), Record(31, kStride, 2)};
    EXPECT_THAT(SkillRecordText(unit, Rough::ToleranceUp).left(), testing::EndsWith("[ffff00]\n　韋駄天\n"));
}

TEST_F(SkillRecordTextTest, TheLinesCountTheEmptyPieces) {
    BattleUnit& unit = Unit();
    unit.GetStatusChange().atk = 1.1f;
    // The empty first line, the status line, the causes and the empty piece after the last break.
    for (const int causes : {10, 11}) {
        // The same cause repeated is listed each time and not merged. Ten causes make 13 lines and
        // eleven make 14, so the count runs on past ten without a cap.
        unit.statusChangeRecord.assign(causes, Record(0, kRally, 3));
        EXPECT_EQ(SkillRecordText(unit, Rough::ParamUp).LineCount(), causes + 3);
    }
}

TEST_F(SkillRecordTextTest, GearThatCutsDamageAndRevivesShowsBoth) {
    // A charm of the first level that cuts a fifth of the damage and brings its bearer back once.
    constexpr int kCharm = 7001001;
    // Column 46 carries the damage cut, 0.2 shown as -20%, and column 53 the number of revivals.
    // The unit below has to name the same gear ID for the row to be found.
    GearParam::Load(TableLine({{1, std::to_string(kCharm)}, {2, "御守"}, {3, "1"}, {46, "0.2"}, {53, "1"}}));
    BattleUnit& unit = Unit();
    unit.gearID = kCharm;
    unit.gearLV = 1;
    // The gear row alone does not show a revival: the unit's flag must still be set. With the flag
    // at 0 the row still grants one, but the line goes.
    unit.reviveGearFlg = 1;
    EXPECT_EQ(SkillRecordText::CreateGearText(unit, Rough::ToleranceUp), "　被害軽減(-20% 永続)\n　蘇生(1回 永続)");
    unit.reviveGearFlg = 0;
    EXPECT_EQ(SkillRecordText::CreateGearText(unit, Rough::ToleranceUp), "　被害軽減(-20% 永続)")
        << "a revival that was spent";
    EXPECT_EQ(SkillRecordText::CreateGearText(unit, Rough::ParamUp), "") << "the gear raises no skill damage";
    // Sets the flag again, so that the whole column can be compared with both gear lines in it.
    unit.reviveGearFlg = 1;
    EXPECT_THAT(SkillRecordText(unit, Rough::ToleranceUp).left(),
                testing::EndsWith("[00ff00]家宝効果[aaff00]\n　被害軽減(-20% 永続)\n　蘇生(1回 永続)"))
        << "under its heading, without a parting line when no status line stands above it";
}

}  // namespace
}  // namespace tw

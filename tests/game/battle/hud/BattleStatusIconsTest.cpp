/*
 * Checks which marks a status change puts on a unit and what a cancel removes. A StatusChange is
 * first turned into a table of values by type; IsSCRoughTypeExist then answers for one mark at a
 * time from that table. Cancel edits the same table in place and returns a report by type, so
 * marks asked for afterwards show what is left.
 */
#include <gtest/gtest.h>

#include "game/battle/hud/BattleStatusIcons.h"
#include "game/rules/turn/RulesFixture.h"

namespace tw {
namespace {

using Rough = BattleSkillParam::eStatusChangRoughType;

class BattleStatusIconsTest : public RulesFixture {
protected:
    /// The marks that a status change shows, as a string of their initials.
    std::string Marks(const RDHTypes::StatusChange& sc) {
        BattleUnit& unit = Unit();
        const BattleStatusIcons::Values values = BattleSkillParam::GetValueTypesByStatusChange(sc);
        std::string shown;
        // Indexed by the number of the rough type, so order and length must keep step with that
        // enum and ICON_COUNT; a sixth icon would read past the end.
        const char* names[] = {"P+", "P-", "T+", "T-", "S"};
        for (int i = 0; i < BattleStatusIcons::ICON_COUNT; ++i) {
            if (BattleStatusIcons::IsSCRoughTypeExist(values, static_cast<Rough>(i), unit)) shown += names[i];
        }
        return shown;
    }
    // Adds the unit on first use and reuses it, as one test calls Marks many times. The gear is
    // cleared on every call.
    BattleUnit& Unit() {
        if (!m_unit) m_unit = &AddUnit(BattleUtil::eCorps::East, 2000, {3, 3});
        m_unit->gearID = 0;
        return *m_unit;
    }

private:
    BattleUnit* m_unit = nullptr;
};

TEST_F(BattleStatusIconsTest, EachMarkShowsForItsGroupAndDirection) {
    RDHTypes::StatusChange sc;
    sc.atk = 1.2f;
    sc.def = 1.0f;
    EXPECT_EQ(Marks(sc), "P+") << "a rate of 1 raises nothing";
    // Resets every field, so the next mark can only come from the one set after it.
    sc = {};
    sc.atk = -0.2f;
    EXPECT_EQ(Marks(sc), "P-");
    sc = {};
    sc.archer = -0.3f;
    EXPECT_EQ(Marks(sc), "T+") << "less damage taken is a raised tolerance";
    sc.archer = 0.3f;
    EXPECT_EQ(Marks(sc), "T-");
    sc = {};
    sc.seal_skill = 1;
    EXPECT_EQ(Marks(sc), "S");
    sc = {};
    sc.prevent_seal_skill = 1;
    EXPECT_EQ(Marks(sc), "T+") << "a protection is a tolerance";
    EXPECT_EQ(Marks({}), "");
}

TEST_F(BattleStatusIconsTest, ACancelOfRaisesTakesTheRaisesAndLeavesTheCuts) {
    using BattleSkillParam::eValueType;
    using BattleStatusIcons::eChangeStatus;
    RDHTypes::StatusChange sc;
    sc.atk = 1.3f;
    sc.def = -0.2f;
    BattleStatusIcons::Values values = BattleSkillParam::GetValueTypesByStatusChange(sc);
    BattleStatusIcons::Cancels cancels{};
    cancels.fill(BattleSkillParam::eChangeCancelState::Up);
    // Atk 1.3 is a raise and is taken, so it is reported as UP; Def -0.2 is a cut, stays in
    // `values` and is reported as NONE.
    const BattleStatusIcons::Cancelled result = BattleStatusIcons::Cancel(values, cancels);
    EXPECT_EQ(result[eValueType::Atk], eChangeStatus::UP);
    EXPECT_EQ(result[eValueType::Def], eChangeStatus::NONE);
    EXPECT_FALSE(BattleStatusIcons::IsSCRoughTypeExist(values, Rough::ParamUp, Unit()));
    EXPECT_TRUE(BattleStatusIcons::IsSCRoughTypeExist(values, Rough::ParamDown, Unit()));

    // A cancel of everything takes a poison as a cut, and the poison's decrease without a report.
    sc = {};
    // Poison counts as a cut although its number is positive, hence DOWN below.
    sc.poison = 128;
    sc.poison_decrease_rate = 0.5f;
    values = BattleSkillParam::GetValueTypesByStatusChange(sc);
    cancels.fill(BattleSkillParam::eChangeCancelState::All);
    const BattleStatusIcons::Cancelled all = BattleStatusIcons::Cancel(values, cancels);
    EXPECT_EQ(all[eValueType::Poison], eChangeStatus::DOWN);
    EXPECT_EQ(all[eValueType::PoisonDecreaseRate], eChangeStatus::NONE);
    // NONE in the report does not prove a value was left alone: this one went from 0.5 to 0.
    EXPECT_EQ(values[eValueType::PoisonDecreaseRate], 0);
}

}  // namespace
}  // namespace tw

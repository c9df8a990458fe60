/*
 * Checks the figures that a unit gets from its deck: soldiers, attack, cost and the rest, with
 * follower weights, the shared job's bonus, arousal and the favour shown to certain commanders.
 * Units are given their IDs and level, then their cards, then SetupMembers, and the tests read the
 * results from the unit's fields. Expected values are worked out from the same card and bonus
 * tables, so they follow the master data instead of fixing its numbers. The arousal cost offset is
 * shared by the whole program, so the fixture puts the old one back.
 */
#include <gtest/gtest.h>

#include "game/master/JobUnificationParam.h"
#include "game/master/cpu_special_busho.h"
#include "game/rules/turn/SiegeRules.h"
#include "turn/RulesFixture.h"

namespace tw {
namespace {

constexpr int kLevel = 30;

/// Units made from one of the player's decks, as a battle against the computer makes them.
class UnitStatisticsTest : public RulesFixture {
protected:
    // The old offset has to be read here, before the body overwrites it with 5, or the destructor
    // would restore the wrong value and later tests would see it.
    UnitStatisticsTest() : m_offsetBefore(CardParam::ArousalCostOffset()) {
        battle.settings.ownCorps = BattleUtil::eCorps::East;
        battle.settings.sameFollowerCoef = 0.8f;
        CardParam::SetArousalCostOffset(5);
    }
    ~UnitStatisticsTest() override { CardParam::SetArousalCostOffset(m_offsetBefore); }

    static std::shared_ptr<CardData> Card(int id, int arousal = 0) {
        auto card = std::make_shared<CardData>();
        card->cardID = id;
        card->lv = kLevel;
        card->arousal = arousal;
        return card;
    }

    /// The commander, an empty place and two more of the commander's own card.
    BattleUnit& FromDeck(BattleUtil::eCorps corps, int commanderArousal = 0) {
        // Four places with one empty leave three cards, so two followers besides the commander.
        // The side matters: East is the player's own corps and weighs followers by
        // sameFollowerCoef, 0.8, while West's weigh 0.5.
        auto unit = std::make_shared<BattleUnit>(battle, corps, kCard);
        unit->userID = corps == BattleUtil::eCorps::East ? kPlayer : kPlayer + 100;
        unit->unitID = kCard;
        unit->unitLv = kLevel;
        const std::shared_ptr<CardData> deck[] = {Card(kCard, commanderArousal), nullptr, Card(kCard), Card(kCard)};
        unit->InitMemberInfo(deck);
        unit->SetupMembers(1, cpu_battle_list::eAIType::Advance);
        return battle.units.Add(std::move(unit));
    }

    static CardData Plain() {
        CardData card;
        card.SetParameterByLevel(kCard, kLevel);
        return card;
    }

private:
    int m_offsetBefore;
};

TEST_F(UnitStatisticsTest, MembersAddByTheirWeightAndTheSharedJobAddsItsBonus) {
    using BattleUtil::eCorps;
    const CardData card = Plain();
    const auto unification = JobUnificationParam::GetJobParam(CardParam::Get(kCard)->m_JobType, 3);
    ASSERT_TRUE(unification) << "three cards of one job earn a bonus";

    struct Case {
        eCorps corps;
        float memberWeight;
    } cases[] = {{eCorps::East, 0.8f}, {eCorps::West, 0.5f}};
    for (const Case& c : cases) {
        BattleUnit& unit = FromDeck(c.corps);
        ASSERT_EQ(unit.deckCards.size(), 3u) << "the empty place is closed up";
        EXPECT_EQ(unit.enableMembersCount, 2);
        // Each follower's share is cut to a whole number before the two are added. With a value of
        // 101 and weight 0.8 that is 101 + 2 * 80 = 261; cutting the sum instead would give 262.
        const auto weighed = [&](int value) { return value + 2 * static_cast<int>(c.memberWeight * value); };
        EXPECT_EQ(unit.maxHP, weighed(card.soldier) + unification->m_soldier);
        EXPECT_EQ(unit.attack, weighed(card.attack) + unification->m_attack);
        EXPECT_EQ(unit.defence, weighed(card.defence) + unification->m_defence);
        EXPECT_EQ(unit.intelligence, weighed(card.inteligence) + unification->m_intelligence);
        EXPECT_EQ(unit.agility, weighed(card.agility) + unification->m_agillity);
        EXPECT_EQ(unit.maxHP_origin, weighed(card.soldier)) << "origins leave the bonus out";
        EXPECT_EQ(unit.attack_origin, weighed(card.attack));
        // Cost is not weighted: a follower costs as much as the commander.
        EXPECT_EQ(unit.cost, 3 * card.cost);
        EXPECT_EQ(unit.HPinAI, unit.maxHP);
    }
}

TEST_F(UnitStatisticsTest, AnArousedCheapCardPaysItsCostOffsetAgain) {
    const CardData plain = Plain();
    ASSERT_LE(plain.cost, 22);
    BattleUnit& unit = FromDeck(BattleUtil::eCorps::East, 1);
    CardData aroused;
    aroused.SetParameterByLevel(kCard, kLevel, {.arousal = 1});
    // The last 5 is the offset set in the fixture's constructor, so the two must change together.
    EXPECT_EQ(unit.cost, aroused.cost + 2 * plain.cost + 5);

    std::array<int, CardParam::kArousalStatCount> bonus{};
    std::array<float, CardParam::kArousalStatCount> rates{1, 1, 1, 1, 1};
    CardParam::CalcUnitArousalParams(kCard, bonus, rates);
    const auto unification = JobUnificationParam::GetJobParam(CardParam::Get(kCard)->m_JobType, 3);
    // The order counts: the job bonus joins the weighted soldiers, the rate multiplies that sum,
    // and the flat bonus comes last, outside the rate. With 1000 soldiers, a rate of 1.5 and a
    // bonus of 50 the result is 1550, not 1575.
    const int soldiers = aroused.soldier + 2 * static_cast<int>(0.8f * plain.soldier) + unification->m_soldier;
    EXPECT_EQ(unit.maxHP, bonus[0] + static_cast<int>(soldiers * rates[0]));
}

TEST_F(UnitStatisticsTest, OnlyTheBattleOrTheSiegeTypeThatFavoursACommanderMakesHimStronger) {
    // Commander 1000 is favoured in the computer's battle 3, whose rows have siege type 0.
    constexpr int kFavoured = 1000;
    // The siege type of 0 in this row gives the third case its point: a siege whose own type is 0
    // equals the row's value, yet must not count as a match.
    const auto favour = cpu_special_busho::Get(std::vector<int>{3}, kFavoured);
    ASSERT_TRUE(favour && favour->m_wtbID == 0);
    struct Case {
        const char* battle;
        bool vsCPU;
        int battleId, rbId, siegeType;
        bool favoured;
    } cases[] = {
        {"the computer's battle 3", true, 3, 0, 0, true},
        {"another computer's battle", true, 4, 0, 0, false},
        {"a siege that names no favoured type", false, 0, 7, 0, false},
    };
    for (const Case& c : cases) {
        // Each case changes a copy of the regulation left by the one before, so it must set all
        // three fields itself.
        auto regulation = std::make_shared<RDHTypes::BattleRegulation>(*battle.settings.regulation);
        regulation->battle_id = c.battleId;
        regulation->rb_id = c.rbId;
        regulation->special_busho_type = c.siegeType;
        battle.settings.regulation = regulation;
        battle.settings.vsCPU = c.vsCPU;
        auto unit = std::make_shared<BattleUnit>(battle, BattleUtil::eCorps::East, kFavoured);
        unit->userID = kPlayer;
        unit->unitID = kFavoured;
        unit->unitLv = kLevel;
        const std::shared_ptr<CardData> deck[] = {Card(kFavoured)};
        unit->InitMemberInfo(deck);
        unit->SetupMembers(1, cpu_battle_list::eAIType::Advance);
        ASSERT_EQ(unit->isSpecialUnit.size(), 1u) << c.battle;
        EXPECT_EQ(unit->isSpecialUnit[0], c.favoured) << c.battle;
        CardData plain;
        plain.SetParameterByLevel(kFavoured, kLevel);
        EXPECT_EQ(unit->maxHP_origin, plain.soldier) << c.battle;
        // A lone card without arousal has no follower or job bonus to add, so soldiers above the
        // card's own can come from the favour alone. How many it adds is left open.
        EXPECT_EQ(unit->maxHP > plain.soldier, c.favoured) << c.battle;
    }
}

TEST_F(UnitStatisticsTest, ASiegesGarrisonIsMadeUpAsTheEnemyWithoutTheSharedJobsBonus) {
    using BattleUtil::eCorps;
    auto regulation = std::make_shared<RDHTypes::BattleRegulation>(*battle.settings.regulation);
    regulation->rb_id = 7;
    battle.settings.regulation = regulation;
    battle.settings.vsCPU = false;
    const auto unification = JobUnificationParam::GetJobParam(CardParam::Get(kCard)->m_JobType, 3);
    ASSERT_TRUE(unification);
    RDHTypes::WTBUnitData record;
    record.deck_cards = {
        {.cardId = kCard, .lv = kLevel}, {.cardId = kCard, .lv = kLevel}, {.cardId = kCard, .lv = kLevel}};
    record.hp = 100;
    // Both calls reuse one record and change just its side. If no unit is made, the attack of -1
    // fails the comparison below instead of the test reading through null.
    const auto attackOf = [&](GameServer::eSide side) {
        record.side = side;
        const auto unit = SiegeUnitFromRecord(battle, record);
        return unit ? std::pair{unit->corps, unit->attack} : std::pair{eCorps::East, -1};
    };
    const auto [lordCorps, lordAttack] = attackOf(GameServer::eSide::East);
    const auto [garrisonCorps, garrisonAttack] = attackOf(GameServer::eSide::Enemy);
    EXPECT_EQ(lordCorps, eCorps::East);
    EXPECT_EQ(garrisonCorps, eCorps::Enemy);
    // A lord's squad of one job earns the bonus; the garrison's followers also weigh only half.
    const int card = Plain().attack;
    // With an attack of 100 the lord gets 100 + 2 * 80 = 260 plus the bonus, the garrison 100 + 2
    // * 50 = 200.
    EXPECT_EQ(lordAttack, card + 2 * static_cast<int>(0.8f * card) + unification->m_attack);
    EXPECT_EQ(garrisonAttack, card + 2 * static_cast<int>(0.5f * card));
}

TEST_F(UnitStatisticsTest, AnEmptyServerDeckGivesAUnitOfItsCommanderAlone) {
    auto unit = std::make_shared<BattleUnit>(battle, BattleUtil::eCorps::West, kCard);
    unit->unitID = kCard;
    unit->unitLv = kLevel;
    // The typed empty span picks the overload for the server's cards. The commander's own card
    // must then come from unitID and unitLv, since the deck holds none.
    unit->InitMemberInfo(std::span<const RDHTypes::BattleUnitCard>{});
    unit->SetupMembers(-1, cpu_battle_list::eAIType::Advance);
    ASSERT_EQ(unit->cardData.size(), 1u);
    EXPECT_EQ(unit->enableMembersCount, 0);
    EXPECT_EQ(unit->maxHP_origin, Plain().soldier);

    // A commander without a card row has no clans; a party without a listed slot falls back to the battle's level.
    battle.settings.enemyAILevel = 3;
    auto stranger = std::make_shared<BattleUnit>(battle, BattleUtil::eCorps::West, 999999);
    stranger->unitID = 999999;
    stranger->partyID = 1;
    stranger->userID = kPlayer + 100 + 50;
    stranger->SetupMembers(-1, cpu_battle_list::eAIType::Advance);
    EXPECT_EQ(stranger->clan[0], CardParam::eFamily{});
    EXPECT_EQ(stranger->clan[1], CardParam::eFamily{});
    // The 3 is the enemyAILevel set above, while the AI type still comes from the argument to
    // SetupMembers.
    EXPECT_EQ(stranger->AILevel(), 3);
    EXPECT_EQ(stranger->AIType(), cpu_battle_list::eAIType::Advance);
}

}  // namespace
}  // namespace tw

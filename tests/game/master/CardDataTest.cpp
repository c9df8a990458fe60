/*
 * Checks the values that cards and gear derive from their master tables, from statistics, cost and
 * prices to skills and fitting rules. The card fixture loads small tables in its constructor, and
 * cards are then built by id, from a deck record or from an ally's lists. Tests on town and
 * arousal skills load one more table first, whose ids must match those in the card rows. The gear
 * tests stand apart and load only gear rows.
 */
#include "game/master/CardData.h"

#include <gmock/gmock.h>

#include "game/api/records/Cards.h"
#include "game/api/records/Social.h"
#include "game/master/CardGrowthParams.h"
#include "game/master/CitySkillParam.h"
#include "game/master/GearParam.h"
#include "support/TableText.h"

namespace tw {
namespace {

using Job = CardParam::eJobType;

constexpr int kSsr = 1000, kUr = 2000, kSr = 3000, kJobKey = 7000;

class Cards : public testing::Test {
protected:
    // Columns left out of a row count as unset, so only the first card carries full statistics.
    // Columns 36 to 38 hold its arousal skills (1, none, 2), and column 34 holds each card's town
    // skill.
    Cards() {
        CardParam::Load(TableLine({{0, "x"},
                                   {1, "1000"},
                                   {5, "5"},
                                   {6, "22"},
                                   {7, "-1"},
                                   {12, "500"},
                                   {13, "40"},
                                   {17, "100"},
                                   {22, "1"},
                                   {30, "2"},
                                   {34, "1001"},
                                   {36, "1"},
                                   {37, "-1"},
                                   {38, "2"},
                                   {44, "100"},
                                   {45, "300"}}) +
                        TableLine({{0, "x"}, {1, "2000"}, {5, "6"}, {6, "30"}, {34, "2001"}}) +
                        TableLine({{0, "x"}, {1, "3000"}, {5, "4"}, {6, "16"}, {34, "3001"}}) +
                        TableLine({{0, "x"}, {1, "7000"}, {6, "999"}}));
        CardParamCurveParam::Load("1,1,0\n1,5,1.15\n");
        CardEvolutionParam::Load(TableLine({{2, "6"}, {17, "7000"}, {27, "1.5"}, {28, "100"}, {29, "3"}}));
        CardLevelParam::Load(",400,250,3,5\n");
        CardParam::SetArousalCostOffset(7);
    }
};

TEST_F(Cards, StatisticsFollowTheirCurveInSinglePrecision) {
    CardData card(kSsr, 5);
    // The base 500 grows by 100 * 1.15, the curve's factor at level 5. In double precision that
    // product falls just short of 115, and cutting it to a whole number would lose a soldier; in
    // single precision it rounds to 115.
    EXPECT_EQ(card.soldier, 615);
    EXPECT_EQ(card.attack, 40);
    card.CalcParameterByLevel(9);
    // Level 9 lies past the last curve point, and the factor of level 5 is not carried on.
    EXPECT_EQ(card.soldier, 500) << "a level without a curve point gives the base";
    EXPECT_EQ(card.Param()->m_Family1, CardParam::eFamily::None);
}

TEST_F(Cards, ArousalRaisesTheCostFromWhichTheRarityIsRead) {
    const auto costAndRarity = [](int id, int arousal) {
        const CardData card(id, 1, {.arousal = arousal});
        return std::pair(card.cost, card.GetRarity());
    };
    EXPECT_EQ(costAndRarity(kSsr, 0), std::pair(22, 5));
    // The offset of 7 set in the fixture gives 22 + 7 = 29, which reads as rarity 6.
    EXPECT_EQ(costAndRarity(kSsr, 1), std::pair(29, 6));
    // 16 + 7 = 23 matches no rarity, and -1 stands for that.
    EXPECT_EQ(costAndRarity(kSr, 1), std::pair(23, -1));
    // This card stays at 30 when aroused, whereas GetCost with its flag set adds the offset to the
    // rarity's cost: 30 + 7 = 37.
    EXPECT_EQ(costAndRarity(kUr, 1), std::pair(30, 6));
    EXPECT_EQ(CardParam::GetCost(CardParam::eRarity_UR, true), 37);
    EXPECT_EQ(CardParam::GetCost(CardParam::eRarity_XR, true), 7);
}

TEST_F(Cards, PricesAndExperience) {
    CardData card(kSsr, 5);
    card.exp = 450;
    EXPECT_EQ(card.GetSellPrice(), 375);
    EXPECT_EQ(CardData(kSsr, 1).GetSellPrice(), 300);
    EXPECT_EQ(card.GetEnpowerExp(Job::eArcher), 500);
    // The job passed in matters: cavalry gets a tenth more than the archer's 500.
    EXPECT_EQ(card.GetEnpowerExp(Job::eCavalry), 550);
    EXPECT_EQ(card.GetEnpowerCost(2), 360);
    EXPECT_EQ(card.CalcRequireEXPForLvUp(0), 200);
    EXPECT_EQ(card.CalcRequireEXPForLvUp(1), 0);
}

TEST_F(Cards, AnUnknownCommanderKeepsItsIdsAndDerivesNothing) {
    const CardData card(RDHTypes::DeckCard{.manageId = 4, .cardId = 99, .level = 3, .protect = 1});
    // Id 99 has no row, so only the ids and the favourite flag, taken from protect, are kept; the
    // record's level 3 is dropped.
    EXPECT_EQ(card, (CardDataStructure{.managementID = 4, .cardID = 99, .isFavorite = true}));
    EXPECT_EQ(card.GetSellPrice() + card.GetEnpowerCost(1) + card.GetEnpowerExp(Job::eArcher), 0);
    EXPECT_FALSE(card.hasBattleSkill() || card.hasCitySkill() || card.isCandidatePremiumLimitBreakKey(99));
}

TEST_F(Cards, AnAllysListsMayBeShort) {
    RDHTypes::Friendship ally;
    ally.commanderId = kUr;
    ally.commanderLevel = 2;
    // Without deck lists, position 0 falls back to the commander and later positions are empty.
    EXPECT_EQ(CardData(ally, 0).cardID, kUr);
    EXPECT_EQ(CardData(ally, 1).cardID, 0);

    // The lists hold three ids, two levels and one break count. Position 1 lacks a break count and
    // takes zero, while position 2 has an id but no level and so becomes an empty card.
    ally.deck_ids = {kSsr, kSr, kUr};
    ally.deck_levels = {5, 1};
    ally.deck_break_counts = {2};
    EXPECT_EQ(CardData(ally, 0).limitBreakNum, 2);
    EXPECT_EQ(CardData(ally, 1), CardData(kSr, 1));
    for (int position : {-1, 2, 6}) EXPECT_EQ(CardData(ally, position), CardData());
}

TEST_F(Cards, APremiumKeyFitsTheJobAndRarityThatNameIt) {
    const CardData key(kJobKey, 1);
    EXPECT_TRUE(key.isForReinforcing() && key.isUsableOnlyPremiumLimitBreakKey());
    EXPECT_TRUE(key.isCandidatePremiumLimitBreakKey(kSsr));
    EXPECT_FALSE(key.isCandidatePremiumLimitBreakKey(kUr));
    EXPECT_FALSE(CardData().isUsableOnlyPremiumLimitBreakKey());
}

TEST_F(Cards, TownSkillsAreToldApartByTheirKinds) {
    using testing::ElementsAre;
    const auto skill = [](const char* id, const char* kind, const char* kind2) {
        return TableLine({{0, "x"}, {1, id}, {10, kind}, {15, kind2}});
    };
    // The ids are those in column 34 of the card rows, and -1 means no second kind.
    CitySkillParam::Load(skill("1001", "0", "6") + skill("2001", "5", "-1") + skill("3001", "6", "-1"));
    const auto tests = [](int id) {
        const CardData card(id, 1);
        return std::array{card.hasCitySkill(), card.hasPureCitySkill(), card.hasSearchSkill(),
                          card.hasCityBattleSkill()};
    };
    // Kind 6 in second place does not make a battle skill; kSr, with 6 as its first kind, has one.
    EXPECT_THAT(tests(kSsr), ElementsAre(true, true, false, false));
    EXPECT_THAT(tests(kUr), ElementsAre(false, false, true, false));
    EXPECT_THAT(tests(kSr), ElementsAre(true, false, false, true));
}

TEST_F(Cards, ArousalSkillsAddUp) {
    ArousalSkillParam::Load("x,1,a,10,0,0,0,3,1.25,0.8,-0.5\nx,2,b,5,0,0,0,0,1.5\n");
    std::array<int, 5> fixed{};
    std::array<float, 5> rates{1, 1, 1, 1, 1};
    CardParam::CalcUnitArousalParams(kSsr, fixed, rates);
    // The fixed values of both skills are summed: 10 + 5 = 15.
    EXPECT_THAT(fixed, testing::ElementsAre(15, 0, 0, 0, 3));
    // Rates add their part above one instead of multiplying: 1 + 0.25 + 0.5 = 1.75, not 1.875. The
    // 0.8 changes nothing, while the negative -0.5 is added as it stands.
    EXPECT_THAT(rates, testing::ElementsAre(1.75f, 1, 0.5f, 1, 1));
}

TEST(Gear, AFixedBonusWinsOverAMultiplier) {
    using enum GearParam::eStat;
    GearParam::Load(TableLine({{1, "7002003"}, {17, "1.5"}, {18, "1.5"}, {19, "1.15"}, {22, "20"}, {53, "1"}}));
    const auto row = GearParam::Get(7029, 3);
    ASSERT_TRUE(row) << "an id of the older numbering";
    EXPECT_EQ(row->m_Revive, 1);

    // Each pair is a value and the stat it raises, 0 for strength and 1 for attack.
    const ExtraAbilities abilities{{5, 0}, {3, 1}, {2, 0}};
    // 101 * 1.5 adds 50.5, of which 50 counts, and the two strength abilities add 5 + 2.
    EXPECT_EQ(GearParam::GetAddValue(row, Strength, 101, abilities), 57);
    // The fixed 20 replaces the multiplier of 1.5, and the ability adds 3.
    EXPECT_EQ(GearParam::GetAddValue(row, Attack, 101, abilities), 23);
    EXPECT_EQ(GearParam::GetAddValue(row, Defence, 100, {}), 15);
    EXPECT_EQ(GearParam::GetAddValue(nullptr, Strength, 101, abilities), 0);
    EXPECT_EQ(GearParam::GetAddValueText(row, Defence, "倍"), "1.15倍");
    EXPECT_EQ(GearParam::GetAddValueText(row, Attack, "倍"), "20");
    EXPECT_EQ(GearParam::GetAddValueText(row, Intelligence, "倍"), "0");
}

TEST(Gear, FitsByJobPersonAndClan) {
    using Clan = CardParam::eFamily;
    GearParam::Load(TableLine({{1, "1"}, {10, "6"}, {13, "3"}}) + TableLine({{1, "2"}, {10, "-1"}, {15, "72"}}));
    const auto ofClan = GearParam::Get(1), ofPerson = GearParam::Get(2);
    // The leader's second clan is compared with the gear's clan as well, so Oda in either place
    // will do.
    EXPECT_TRUE(ofClan->Fits({.m_Family2 = Clan::Oda, .m_JobType = Job::eLancer}));
    EXPECT_FALSE(ofClan->Fits({.m_Family1 = Clan::Oda, .m_JobType = Job::eArcher}));
    EXPECT_FALSE(ofClan->Fits({.m_Family1 = Clan::Mori, .m_Family2 = Clan::Takeda, .m_JobType = Job::eLancer}));
    EXPECT_TRUE(ofClan->Fits({.m_Family1 = Clan::Mori, .m_JobType = Job::eLancer}))
        << "a second clan of none fits every leader without a second clan, as stored decks expect";
    EXPECT_TRUE(ofPerson->Fits({.m_BushoID = 72}));
    EXPECT_FALSE(ofPerson->Fits({.m_BushoID = 1}));
    // Gear without a job limit (-1) still refuses an invalid job, even for the right person.
    EXPECT_FALSE(ofPerson->Fits({.m_JobType = Job::eInvalid, .m_BushoID = 72}));
}

}  // namespace
}  // namespace tw

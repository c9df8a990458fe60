/*
 * Checks the rules for levelling, limit breaks, arousal, second skills and automatic favourites,
 * and the texture and display names of cards. Before each of its tests the fixture loads a small
 * card table and an evolution table; a test then fills a CardData by hand, and CardUtil judges it
 * by the card's row and by the evolution row of its rarity. The name tests load no table, since
 * they start from plain ids, jobs and rarities.
 */
#include "game/cards/CardUtil.h"

#include <gtest/gtest.h>

#include "game/data/SystemDataManager.h"
#include "game/master/CardGrowthParams.h"
#include "support/TableText.h"

namespace tw {
namespace {

using Job = CardParam::eJobType;

// An HR lancer with a second skill, a UR with one, an SR, an XR, a material, a card that never levels and a card of a
// rarity that has no evolution row.
constexpr int kHr = 1000, kUr = 2000, kSr = 3000, kXr = 4000, kMaterial = 5000, kFixed = 6000, kNoEvolution = 7000;

class CardRules : public testing::Test {
protected:
    CardRules() {
        // Column 11 is the card's own maximum level and column 33 its second skill, where -1 means
        // none.
        const auto card = [](int id, int rarity, int cost, int maxLv, int skill2) {
            return TableLine({{0, "x"},
                              {1, std::to_string(id)},
                              {5, std::to_string(rarity)},
                              {6, std::to_string(cost)},
                              {11, std::to_string(maxLv)},
                              {30, "1"},
                              {33, std::to_string(skill2)},
                              {48, "1"}});
        };
        // The material stands out by its cost of 999, the fixed card by its maximum level of 1.
        // Both have rarity 0, whose evolution row runs to 30, so being final at level 1 cannot
        // come from the ordinary cap. Rarity 9 would need a 10 in column 2 of the evolution rows,
        // and none has it.
        CardParam::Load(card(kHr, 3, 11, 99, 501) + card(kUr, 6, 30, 99, 502) + card(kSr, 4, 16, 99, -1) +
                        card(kXr, 7, 30, 99, -1) + card(kMaterial, 0, 999, 99, -1) + card(kFixed, 0, 2, 1, -1) +
                        card(kNoEvolution, 9, 30, 99, -1));
        // By rarity + 1: cap 40, last normal cap 50; HR allows two premium breaks, UR one of each kind, SR two
        // super-premium ones.
        CardEvolutionParam::Load(TableLine({{2, "1"}, {3, "20"}, {4, "30"}}) +
                                 TableLine({{2, "4"}, {3, "40"}, {4, "50"}, {5, "2"}, {11, "0"}}) +
                                 TableLine({{2, "5"}, {3, "40"}, {4, "50"}, {5, "0"}, {11, "2"}}) +
                                 TableLine({{2, "7"}, {3, "40"}, {4, "50"}, {5, "1"}, {11, "1"}}) +
                                 TableLine({{2, "8"}, {3, "40"}, {4, "50"}}));
    }

    // Writes the fields straight in without checking that they agree, so a test can ask about a
    // state such as level 42 with no break. The counts go by position: Card(kHr, 1, 0, 0, 0, 1)
    // sets arousal and no break.
    static CardData Card(int id, int lv, int breaks = 0, int premium = 0, int super = 0, int arousal = 0) {
        CardData card;
        card.cardID = id;
        card.lv = lv;
        card.limitBreakNum = breaks;
        card.premiumLimitBreakNum = premium;
        card.superpremiumLimitBreakNum = super;
        card.arousal = arousal;
        return card;
    }
};

TEST_F(CardRules, LimitBreaksOpenAtEachCapUpToTheLastNormalOne) {
    struct Case {
        int lv, breaks;
        bool levelUp, limitBreak, premium;
    };
    // Each normal break lifts the cap by 5, from 40 through 45 to 50. Levels 40 and 45 sit exactly
    // on the cap for 0 and 1 breaks. Level 42 without a break is past its cap but not on it, so
    // all three answers are no.
    for (const Case c :
         {Case{39, 0, true, false, false}, Case{40, 0, false, true, false}, Case{45, 1, false, true, false},
          Case{42, 0, false, false, false}, Case{50, 2, false, false, true}}) {
        const CardData card = Card(kHr, c.lv, c.breaks);
        EXPECT_EQ(CardUtil::JudgeLevelUpEnable(card), c.levelUp) << c.lv;
        EXPECT_EQ(CardUtil::JudgeLimitBreakEnable(card), c.limitBreak) << c.lv;
        EXPECT_EQ(CardUtil::JudgePremiumLimitBreakEnable(card), c.premium) << c.lv;
    }
}

TEST_F(CardRules, TheFinalLevelCountsEveryKindOfBreakOfTheRarity) {
    // An HR ends at 50 plus two premium breaks of 5 levels each, which makes 60.
    EXPECT_TRUE(CardUtil::JudgeMaxLevel(Card(kHr, 60, 2, 2)));
    EXPECT_FALSE(CardUtil::JudgeMaxLevel(Card(kHr, 61, 2, 2))) << "an exact equality";
    EXPECT_FALSE(CardUtil::JudgePremiumLimitBreakEnable(Card(kHr, 60, 2, 2))) << "both premium breaks are taken";
    EXPECT_TRUE(CardUtil::JudgePremiumLimitBreakEnable(Card(kHr, 55, 2, 1)));
    EXPECT_FALSE(CardUtil::JudgeSPremiumLimitBreakEnable(Card(kHr, 60, 2, 2))) << "the rarity allows none";

    // SR: no premium break, two super-premium ones of 2 levels each, so 54 is final.
    EXPECT_TRUE(CardUtil::JudgeSPremiumLimitBreakEnable(Card(kSr, 50, 2)));
    EXPECT_TRUE(CardUtil::JudgeSPremiumLimitBreakEnable(Card(kSr, 52, 2, 0, 1)));
    EXPECT_FALSE(CardUtil::JudgeSPremiumLimitBreakEnable(Card(kSr, 54, 2, 0, 2)));
    EXPECT_TRUE(CardUtil::JudgeMaxLevel(Card(kSr, 54, 2, 0, 2)));

    // UR: a super-premium break needs the rarity's premium levels first, whatever the card has taken.
    EXPECT_FALSE(CardUtil::JudgeSPremiumLimitBreakEnable(Card(kUr, 50, 2)));
    // The UR row allows one premium break, worth 5 levels, so the super-premium one opens at 50 +
    // 5 = 55, although this card counts no premium break.
    EXPECT_TRUE(CardUtil::JudgeSPremiumLimitBreakEnable(Card(kUr, 55, 2)));
}

TEST_F(CardRules, MaterialsAndFixedCardsAreFinalYetSayTheyLevelAndMissingRowsSayNo) {
    // Both answers are yes for the same card, so neither can be used as the opposite of the other.
    for (const int id : {kMaterial, kFixed}) {
        EXPECT_TRUE(CardUtil::JudgeMaxLevel(Card(id, 1))) << id;
        EXPECT_TRUE(CardUtil::JudgeLevelUpEnable(Card(id, 1))) << id;
    }
    EXPECT_FALSE(CardUtil::JudgeMaxLevel(Card(kNoEvolution, 1)));
    EXPECT_FALSE(CardUtil::JudgeLevelUpEnable(Card(kNoEvolution, 1)));
    EXPECT_FALSE(CardUtil::JudgeLimitBreakEnable(Card(kNoEvolution, 40)));
    const CardData unknown = Card(424242, 1);
    // No row has this id, so every predicate has to fall back to no. One yes fails the joined
    // check.
    EXPECT_FALSE(CardUtil::JudgeMaxLevel(unknown) || CardUtil::JudgeLevelUpEnable(unknown) ||
                 CardUtil::JudgeLimitBreakEnable(unknown) || CardUtil::JudgeArousalEnable(unknown) ||
                 CardUtil::IsEnableBattleSkill2(unknown) || CardUtil::IsAutoFavorite(unknown));
    // The counterpart to the unknown card: with a row and no arousal yet the answer is yes, so the
    // no above comes from the missing row.
    EXPECT_TRUE(CardUtil::JudgeArousalEnable(Card(kHr, 1)));
}

TEST_F(CardRules, ASecondSkillNeedsArousalBelowUr) {
    EXPECT_FALSE(CardUtil::IsEnableBattleSkill2(Card(kHr, 1)));
    EXPECT_TRUE(CardUtil::IsEnableBattleSkill2(Card(kHr, 1, 0, 0, 0, 1)));
    EXPECT_TRUE(CardUtil::IsEnableBattleSkill2(Card(kUr, 1)));
    EXPECT_FALSE(CardUtil::IsEnableBattleSkill2(Card(kSr, 1, 0, 0, 0, 1))) << "no second skill in the row";
}

TEST_F(CardRules, OnlySrToUrFollowTheFavouriteSwitches) {
    SystemData& settings = SystemDataManager::Instance();
    // The settings outlive the test, so a copy is put back at the end. A failed EXPECT carries on
    // to that line, where a failed ASSERT would return before it.
    const SystemData saved = settings;
    settings.autoFavoriteSR = settings.autoFavoriteSSR = settings.autoFavoriteUR = true;
    EXPECT_TRUE(CardUtil::IsAutoFavorite(Card(kSr, 1)));
    EXPECT_TRUE(CardUtil::IsAutoFavorite(Card(kUr, 1)));
    EXPECT_FALSE(CardUtil::IsAutoFavorite(Card(kXr, 1)));
    EXPECT_FALSE(CardUtil::IsAutoFavorite(Card(kHr, 1)));
    settings.autoFavoriteUR = false;
    EXPECT_FALSE(CardUtil::IsAutoFavorite(Card(kUr, 1)));
    settings = saved;
}

// The expected names are two digits of id / 1000, then four digits of that page times 256 plus id
// % 1000. So 1005 gives 01 and 256 + 5 = 0261, and 12999 gives 12 and 3072 + 999 = 4071.
TEST(CardNames, IconsCountOnBy256APage) {
    EXPECT_EQ(CardUtil::CreateCardIconTextureName(0), "SmallGeneral_000000");
    EXPECT_EQ(CardUtil::CreateCardIconTextureName(17), "SmallGeneral_000017");
    EXPECT_EQ(CardUtil::CreateCardIconTextureName(1005), "SmallGeneral_010261");
    EXPECT_EQ(CardUtil::CreateCardIconTextureName(12999), "SmallGeneral_124071");
}

TEST(CardNames, FramesKeepTheirIrregularDigitsAndLetters) {
    struct Case {
        Job job;
        bool broken, premium;
        const char* name;
    };
    // The digit follows the job but skips 4 between artillery and gun cavalry. The letter depends
    // on the job too: a break alone gives the archer an a and artillery a c.
    for (const Case c : {Case{Job::eLancer, false, false, "UI_iconframe_00_00b0"},
                         Case{Job::eArcher, true, false, "UI_iconframe_00_00b1a"},
                         Case{Job::eCavalry, true, true, "UI_iconframe_00_00b2c"},
                         Case{Job::eArtillery, true, false, "UI_iconframe_00_00b3c"},
                         Case{Job::eArtillery, false, true, "UI_iconframe_00_00b3d"},
                         Case{Job::eGunCavalry, false, false, "UI_iconframe_00_00b5"},
                         Case{Job::eTower, true, true, ""}, Case{Job::eInvalid, false, false, ""}}) {
        EXPECT_EQ(CardUtil::CreateCardIconFrameTextureName(c.job, c.broken, c.premium, false), c.name);
    }
    EXPECT_EQ(CardUtil::CreateCardIconFrameTextureName(Job::eLancer, true, true, true), "UI_iconframe_00_00b0b");
}

TEST(CardNames, GlowsFromRUpAndNamesOutsideTheTablesAreEmpty) {
    // No glow is a missing value, not an empty name, unlike the job and rarity names below.
    EXPECT_EQ(CardUtil::CreateIconRareEffectTextureName(1), std::nullopt);
    EXPECT_EQ(CardUtil::CreateIconRareEffectTextureName(2), "UI_icon_rare_0000");
    EXPECT_EQ(CardUtil::CreateIconRareEffectTextureName(3), "UI_icon_rare_0001");
    EXPECT_EQ(CardUtil::CreateIconRareEffectTextureName(9), "UI_icon_rare_0002");
    EXPECT_EQ(CardUtil::JobName(Job::eGunCavalry), "騎馬鉄砲");
    EXPECT_EQ(CardUtil::JobName(Job::eInvalid), "");
    EXPECT_EQ(CardUtil::RarityName(9), "XXXR");
    EXPECT_EQ(CardUtil::RarityName(10), "");
}

}  // namespace
}  // namespace tw

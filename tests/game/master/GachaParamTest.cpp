// The gachas' draws against the rates that their lists state.
#include "game/master/GachaParam.h"

#include <gmock/gmock.h>

#include <cmath>

#include "base/Random.h"
#include "support/MasterData.h"

namespace tw {
namespace {

class GachaDraws : public testing::Test {
protected:
    GachaDraws() { LoadMasterData(); }
};

/// The stated chance of a rarity: the rate of one of its cards times their number, as the rates list adds it up.
double StatedShare(const GachaRow::Weights& weights, int rarity) {
    return GachaParam::RateOfEach(weights, rarity) * static_cast<double>(GachaParam::Drawable(rarity).size()) / 100;
}

// A hundred thousand draws of the gem gacha, and fewer of each other and of the bonus cards.
TEST_F(GachaDraws, EachRarityComesOutAtItsStatedRate) {
    const GachaParam::Ptr gemGacha = GachaParam::First([](const GachaRow& row) { return row.m_Ryo > 0; });
    ASSERT_TRUE(gemGacha);
    for (const GachaParam::Ptr& gacha : GachaParam::GetAll()) {
        for (const bool isBonus : {false, true}) {
            const int kDraws = gacha == gemGacha && !isBonus ? 100000 : 5000;
            const GachaRow::Weights weights = GachaParam::Chances(*gacha, isBonus);
            std::array<int, std::tuple_size_v<GachaRow::Weights>> counts{};
            Random random(static_cast<uint64_t>(gacha->m_Id) * 2 + (isBonus ? 1 : 0));
            for (int draw = 0; draw < kDraws; ++draw) {
                const CardParam::Ptr card = CardParam::Get(GachaParam::Draw(weights, random));
                ASSERT_TRUE(card) << gacha->m_Name;
                ++counts.at(card->m_Rarity);
            }
            double stated = 0;
            for (int rarity = 0; rarity < static_cast<int>(counts.size()); ++rarity) {
                const double share = StatedShare(weights, rarity);
                stated += share;
                // Five standard deviations of a binomial count: a fair draw fails this about once in two million.
                const double bound = 5 * std::sqrt(kDraws * share * (1 - share)) + 1;
                EXPECT_NEAR(counts[rarity], kDraws * share, bound)
                    << gacha->m_Name << (isBonus ? " (bonus)" : "") << " rarity " << rarity;
            }
            EXPECT_NEAR(stated, 1, 1e-4) << gacha->m_Name;
        }
    }
}

TEST_F(GachaDraws, BonusCardsKeepToTheGuaranteedRarities) {
    const GachaParam::Ptr tenDraw = GachaParam::First([](const GachaRow& row) { return row.m_BonusCards > 0; });
    ASSERT_TRUE(tenDraw);
    const GachaRow::Weights weights = GachaParam::Chances(*tenDraw, true);
    for (int rarity = 0; rarity < tenDraw->m_GuaranteedRarity; ++rarity) EXPECT_EQ(weights[rarity], 0) << rarity;
    EXPECT_EQ(GachaParam::RateOfEach(weights, tenDraw->m_GuaranteedRarity - 1), 0);
}

TEST_F(GachaDraws, WeightsThatAllowNothingDrawNothing) {
    Random random(1);
    EXPECT_EQ(GachaParam::Draw(GachaRow::Weights{}, random), 0);
    EXPECT_EQ(GachaParam::RateOfEach(GachaRow::Weights{}, 2), 0);
}

}  // namespace
}  // namespace tw

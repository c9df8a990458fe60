/*
 * Builds a HelperUnitData from a lender's Friendship record and checks the sums it reports. The
 * fixture loads a two-row card table and puts a same-commander coefficient of 0.8 into the
 * GlobalData singleton, and both must be in place before a unit is built. Each test then makes a
 * deck through Lender and reads the totals and the job back.
 */
#include "game/cards/detail/HelperUnitData.h"

#include <gmock/gmock.h>

#include "game/api/PlayerApi.h"
#include "game/api/records/Social.h"
#include "game/data/GlobalData.h"
#include "support/TableText.h"

namespace tw {
namespace {

constexpr int kArcher = 1000, kLancerA = 2000, kUnknown = 9000;

/// Commanders whose figures at level 1 are their base values: soldier, attack, defence, intelligence, agility.
class HelperFigures : public testing::Test {
protected:
    HelperFigures() {
        std::string rows;
        // 801 is odd so that both follower weights leave a fraction: 400.5 at one half and 640.8
        // at 0.8. That makes cutting distinguishable from rounding.
        for (const auto& [id, job, soldier] : {std::tuple{kArcher, 0, 1000}, {kLancerA, 1, 801}}) {
            rows += TableLine({{0, "x"},
                               {1, std::to_string(id)},
                               {12, std::to_string(soldier)},
                               {13, "100"},
                               {14, "60"},
                               {15, "40"},
                               {16, "20"},
                               {30, std::to_string(job)}});
        }
        CardParam::Load(rows);
        RDHPlayerLogin login;
        login.followerCoefficient = 0.8f;
        GlobalData::GetInstance().SetPlayerLogin(login);
    }

    static RDHTypes::Friendship Lender(std::vector<int> deck) {
        RDHTypes::Friendship record;
        record.playerId = 4711;
        record.level = 23;
        // Padding with 0 gives the empty slots; a longer list would be cut to six.
        deck.resize(6, 0);
        record.deck_ids = deck;
        record.deck_levels = std::vector<int>(6, 1);
        return record;
    }
};

TEST_F(HelperFigures, FollowersAddHalfOrTheSameCommandersShareAndEmptySlotsNothing) {
    const HelperUnitData alone(Lender({kArcher}));
    EXPECT_EQ(alone.soldier(), 1000);
    EXPECT_EQ(alone.sol_ori(), 1000);
    EXPECT_EQ(alone.attack(), 100);
    EXPECT_EQ(alone.agility(), 20);
    EXPECT_EQ(alone.playerId(), 4711);
    EXPECT_EQ(alone.level(), 23);
    EXPECT_EQ(alone.job(), CardParam::eJobType::eArcher);

    const HelperUnitData mixed(Lender({kArcher, kLancerA}));
    EXPECT_EQ(mixed.sol_ori(), 1000 + 400) << "801 x 0.5 is cut to 400";

    const HelperUnitData same(Lender({kLancerA, kLancerA}));
    EXPECT_EQ(same.sol_ori(), 801 + 640) << "801 x 0.8 is cut to 640";
    EXPECT_EQ(same.job(), CardParam::eJobType::eLancer);
}

TEST_F(HelperFigures, ADeckWhoseLeaderTheTablesDoNotKnowCountsAsLancers) {
    // The unknown leader adds nothing and the archer behind it adds 1000 x 0.5 = 500. The job is
    // still lancer, so it is not borrowed from the first known follower.
    const HelperUnitData unknown(Lender({kUnknown, kArcher}));
    EXPECT_EQ(unknown.job(), CardParam::eJobType::eLancer);
    EXPECT_EQ(unknown.sol_ori(), 500) << "only the known follower counts";
    const HelperUnitData none(Lender({}));
    EXPECT_EQ(none.job(), CardParam::eJobType::eLancer);
    EXPECT_EQ(none.soldier(), 0);
}

}  // namespace
}  // namespace tw

// The commander who stands for each lord in the lists of other lords, which the store keeps as his holdings change.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "server/store/Store.h"
#include "support/TemporaryFolder.h"

namespace tw::Server {
namespace {

constexpr int64_t kLord = 7;

class StandIns : public testing::Test {
protected:
    StandIns() {
        store.Run("INSERT INTO players(id, uuid, record) VALUES(?, 'device', '{}')", {kLord});
        Card(1, 101, 5);
        Card(2, 102, 9);
        Deck(0, "[1, 2]");
    }

    void Put(const char* kind, int64_t id, const std::string& value) {
        store.Run(
            "INSERT INTO holdings(player, kind, id, value) VALUES(?, ?, ?, ?)"
            " ON CONFLICT(player, kind, id) DO UPDATE SET value = excluded.value",
            {kLord, kind, id, value});
    }
    void Card(int64_t manageId, int cardId, int level, int exp = 0) {
        Put("card", manageId,
            fmt::format(R"({{"cardId": {}, "level": {}, "exp": {}, "arousal": 0, "break_count": 0,)"
                        R"( "p_break_count": 0, "sp_break_count": 0}})",
                        cardId, level, exp));
    }
    void Deck(int64_t id, const std::string& manageIds) {
        Put("deck", id, fmt::format(R"({{"manageIds": {}}})", manageIds));
    }
    void Town(int64_t id, int64_t lord, const std::string& grid = "g") {
        Put("town", id, fmt::format(R"({{"playersCommanderId": {}, "gridData": "{}"}})", lord, grid));
    }

    /// The card and level of the commander who stands for the lord, and whether he is his town's lord.
    std::string StandIn() {
        const std::vector<SqlRow> rows =
            store.Run("SELECT cardId, level, isTownLord FROM lord_stand_ins WHERE player = ?", {kLord});
        if (rows.empty()) return "nobody";
        return fmt::format("{} at {}{}", AsInt(rows[0][0]), AsInt(rows[0][1]), AsInt(rows[0][2]) ? ", town lord" : "");
    }

    TemporaryFolder folder;
    Store store{folder.Path()};
};

TEST_F(StandIns, FollowTheLeaderOfTheFirstDeckTheLordOfTheFirstTownAndTheirCards) {
    EXPECT_EQ(StandIn(), "101 at 5");
    Card(1, 101, 6);
    EXPECT_EQ(StandIn(), "101 at 6") << "the leader's level";
    Deck(0, "[2, 1]");
    EXPECT_EQ(StandIn(), "102 at 9") << "a new leader of the first deck";
    Town(1, 1);
    EXPECT_EQ(StandIn(), "101 at 6, town lord") << "the first town's lord comes before the deck's leader";
    Town(1, 1, "another grid");
    Card(1, 101, 6, 40);
    EXPECT_EQ(StandIn(), "101 at 6, town lord") << "a save of the town and the lord's experience change nothing";
    Town(1, 0);
    EXPECT_EQ(StandIn(), "102 at 9") << "the town without a lord gives way to the deck's leader";
}

TEST_F(StandIns, IgnoreOtherTownsAndDecks) {
    Deck(1, "[2]");
    Town(2, 2);
    EXPECT_EQ(StandIn(), "101 at 5");
}

}  // namespace
}  // namespace tw::Server

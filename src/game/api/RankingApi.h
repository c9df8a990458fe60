// Rankings.
#pragma once

#include <vector>

#include "game/api/Endpoint.h"
#include "game/api/records/Social.h"

namespace tw {

// Each reply has a page of rows, the player's own place, and the player's own score under the ranking's name for it.

struct RDHRankingGet_Daily_Like_Ranking : RDHBase {
    std::vector<RDHTypes::LikeRanking> rankings;
    // Comes apart from the page of rows, so the player's place can be shown even when the player's
    // own row is not in `rankings`.
    int rank = 0;
    int like = 0;
    REPLY_FIELDS(rankings, rank, like);
};
ENDPOINT(106, Ranking, Get_Daily_Like_Ranking, "ranking/get_daily_like_ranking", PageBody,
         RDHRankingGet_Daily_Like_Ranking, .hasQuery = true);

struct RDHRankingGet_Daily_Visitor_Ranking : RDHBase {
    std::vector<RDHTypes::VisitorRanking> rankings;
    int rank = 0;
    int visitor = 0;
    REPLY_FIELDS(rankings, rank, visitor);
};
ENDPOINT(109, Ranking, Get_Daily_Visitor_Ranking, "ranking/get_daily_visitor_ranking", PageBody,
         RDHRankingGet_Daily_Visitor_Ranking, .hasQuery = true);

// Serves both the daily and the total movement rankings, so a change to its fields affects the two
// requests.
struct RDHRankingGet_Daily_Movement_Ranking : RDHBase {
    std::vector<RDHTypes::MovementRanking> rankings;
    int rank = 0;
    int movement = 0;
    REPLY_FIELDS(rankings, rank, movement);
};
ENDPOINT(107, Ranking, Get_Daily_Movement_Ranking, "ranking/get_daily_movement_ranking", PageBody,
         RDHRankingGet_Daily_Movement_Ranking, .hasQuery = true);

// Reuses the daily reply. In spite of that type's name, `movement` and the rows then hold totals,
// and nothing in the reply tells which ranking it came from.
ENDPOINT(108, Ranking, Get_Total_Movement_Ranking, "ranking/get_total_movement_ranking", PageBody,
         RDHRankingGet_Daily_Movement_Ranking);

struct RDHRankingGet_Daily_Speciality_Ranking : RDHBase {
    std::vector<RDHTypes::SpecialityRanking> rankings;
    int rank = 0;
    int speciality = 0;
    REPLY_FIELDS(rankings, rank, speciality);
};
ENDPOINT(112, Ranking, Get_Daily_Speciality_Ranking, "ranking/get_daily_speciality_ranking", PageBody,
         RDHRankingGet_Daily_Speciality_Ranking, .hasQuery = true);

struct BattleRankingBody {
    // The default of 0 is neither of these, so the caller must choose one.
    int type = 0;  ///< 1 for kills, 9 for activity points.
    int limit = 0;
    int offset = 0;
    FIELDS(type, limit, offset);
};
struct RDHRankingGet_Daily_Battle_Ranking : RDHBase {
    std::vector<RDHTypes::BattleListRanking> rankings;
    int rank = 0;
    // Counts kills or activity points according to the `type` that was asked for. The reply does
    // not repeat the type, so the caller has to remember it.
    int point = 0;
    REPLY_FIELDS(rankings, rank, point);
};
ENDPOINT(111, Ranking, Get_Daily_Battle_Ranking, "ranking/get_daily_battle_ranking", BattleRankingBody,
         RDHRankingGet_Daily_Battle_Ranking, .hasQuery = true);

struct SeriesRankingBody {
    int consecutiveBattleID = 0;
    // The offset comes before the limit here, the reverse of BattleRankingBody. The values {7, 20,
    // 0} ask for 20 rows from the start there, but for 0 rows from the 20th on here, so set these
    // fields by name.
    int offset = 0;
    int limit = 0;
    FIELDS(consecutiveBattleID, offset, limit);
};
struct RDHRankingGet_Consecutive_Battle_Turn_Ranking : RDHBase {
    std::vector<RDHTypes::consecutiveBattleTurnRanking> rankings;
    int rank = 0;
    // Test for 0 before comparing: in a search for the fewest turns it would beat a real result of
    // 12.
    int turn = 0;  ///< 0 without a result.
    REPLY_FIELDS(rankings, rank, turn);
};
ENDPOINT(110, Ranking, Get_Consecutive_Battle_Turn_Ranking, "ranking/get_consecutive_battle_turn_ranking",
         SeriesRankingBody, RDHRankingGet_Consecutive_Battle_Turn_Ranking, .hasQuery = true);

struct PsbRankingBody {
    int type = 0;
    int subtract = 0;
    // The order is offset and then limit, as in SeriesRankingBody.
    int offset = 0;
    int limit = 0;
    FIELDS(type, subtract, offset, limit);
};
struct RDHRankingGet_Psb_Ranking : RDHBase {
    std::vector<RDHTypes::SingleBattleRanking> rankings;
    int rank = 0;
    // An ERROR reply has 0 too, so check Succeeded() before showing the player as unrated.
    int rate = 0;  ///< 0 when unrated.
    REPLY_FIELDS(rankings, rank, rate);
};
ENDPOINT(113, Ranking, Get_Psb_Ranking, "ranking/get_psb_ranking", PsbRankingBody, RDHRankingGet_Psb_Ranking);

}  // namespace tw

// Rankings of all lords, paged, with the player's own place and score.
#include <algorithm>
#include <tuple>

#include "game/api/RankingApi.h"
#include "game/api/records/Player.h"
#include "server/store/Ratings.h"
#include "server/store/Social.h"
#include "server/store/Store.h"

namespace tw::Server {
namespace {
namespace rankings {

constexpr int kDefaultPage = 20;
/// The most rows of a page: the game's list asks for a hundred at a time.
constexpr int kMostRows = 100;
/// The places that a ranking tells. The game shows "圏外" from the thousandth place on, so no lord's place is counted
/// past it and no page is read past it: what a ranking costs stays bounded however many lords the world holds.
constexpr int64_t kToldPlaces = 1000;
/// The daily battle ranking's kinds that count kills and activity points.
constexpr int kKillsRanking = 1;
constexpr int kActivityRanking = 9;
/// The one-to-one battles' ranking's kind that ranks by rating.
constexpr int kRatingRanking = 3;

/// Where a ranking puts the lords without a score.
enum class eUnscored {
    /// Listed among the others, each with his score of 0, which a lord's own row of the table holds.
    kListed,
    /// Not listed, but placed after those with a score, in the order of their ids.
    kPlacedAfter,
    /// Neither listed nor placed.
    kUnplaced,
};

/// A ranking, read in its order from an index of the store that every change of a score keeps up to date, so that a
/// page and the player's own place cost what the page holds and not the whole world. The text of `score` is that of
/// the index's own expression, which is how the store finds the index.
struct Board {
    /// The ranked rows, each a lord's with his score: a table and the condition that picks the board's rows.
    std::string rows;
    std::vector<SqlValue> values;  ///< For the "?" of `rows`.
    std::string lord;              ///< The column of the lord's id.
    std::string score;
    /// The fewest first, as the fewest turns; otherwise the most.
    bool isFewestFirst = false;
    eUnscored unscored = eUnscored::kListed;
    /// The rows are holdings, which do not tell whether their lord is banned.
    bool isOfHoldings = false;
};

/// A board over a field of the lords' own rows, which lists every lord.
Board LordsBy(std::string score) {
    return {.rows = "players WHERE banned = 0", .lord = "id", .score = std::move(score)};
}

/// A board over one kind of holding, which lists the lords who have a score.
Board HoldingsBy(std::string kind, std::string condition, std::vector<SqlValue> values, std::string score,
                 eUnscored unscored, bool isFewestFirst = false) {
    return {.rows = "holdings WHERE kind = '" + kind + "'" + condition,
            .values = std::move(values),
            .lord = "player",
            .score = std::move(score),
            .isFewestFirst = isFewestFirst,
            .unscored = unscored,
            .isOfHoldings = true};
}

/// The rows that rank: a lord who is not banned, with a score where the board lists only those.
std::string Ranked(const Board& board) {
    std::string condition = board.rows;
    if (board.unscored != eUnscored::kListed) condition += " AND " + board.score + " > 0";
    // Asked of each row's own lord: a list of every lord who is not banned would cost the world.
    if (board.isOfHoldings) {
        condition +=
            " AND EXISTS (SELECT 1 FROM players WHERE players.id = holdings." + board.lord + " AND banned = 0)";
    }
    return condition;
}

std::vector<SqlValue> With(std::vector<SqlValue> values, std::initializer_list<SqlValue> more) {
    values.insert(values.end(), more);
    return values;
}

/// The lords of one page, best first, with their scores; a tie keeps the older lord ahead.
std::vector<SqlRow> PageOf(Store& store, const Board& board, int limit, int offset) {
    const std::string order = board.score + (board.isFewestFirst ? " ASC" : " DESC") + ", " + board.lord;
    return store.Run("SELECT " + board.lord + ", " + board.score + " FROM " + Ranked(board) + " ORDER BY " + order +
                         " LIMIT ? OFFSET ?",
                     With(board.values, {int64_t{limit}, int64_t{offset}}));
}

/// How many of the rows there are, counted no further than `most`.
int64_t CountUpTo(Store& store, const std::string& rows, std::vector<SqlValue> values, int64_t most) {
    if (most <= 0) return 0;
    values.emplace_back(most);
    return AsInt(store.One("SELECT count(*) FROM (SELECT 1 FROM " + rows + " LIMIT ?)", values).value_or(SqlValue{}));
}

/// The player's own place and score: a place past the told ones is the last of them, and place 0 is for a lord who
/// has no score where the board places only those who have.
std::pair<int, int> OwnPlace(Store& store, const Board& board, int self) {
    const std::optional<SqlValue> own =
        store.One("SELECT " + board.score + " FROM " + board.rows + " AND " + board.lord + " = ?",
                  With(board.values, {int64_t{self}}));
    const int64_t score = own ? AsInt(*own) : 0;
    const std::string ranked = Ranked(board);
    const auto place = [](int64_t ahead) { return static_cast<int>(std::min(ahead + 1, kToldPlaces)); };
    if (board.unscored == eUnscored::kListed || score > 0) {
        const std::string better = board.score + (board.isFewestFirst ? " < ?" : " > ?");
        int64_t ahead = CountUpTo(store, ranked + " AND " + better, With(board.values, {score}), kToldPlaces);
        ahead += CountUpTo(store, ranked + " AND " + board.score + " = ? AND " + board.lord + " < ?",
                           With(board.values, {score, int64_t{self}}), kToldPlaces - ahead);
        return {place(ahead), static_cast<int>(score)};
    }
    if (board.unscored == eUnscored::kUnplaced) return {0, 0};
    // Behind every lord with a score, among those without one by the order of their ids.
    const int64_t scored = CountUpTo(store, ranked, board.values, kToldPlaces);
    std::vector<SqlValue> olderUnscored{int64_t{self}};
    olderUnscored.insert(olderUnscored.end(), board.values.begin(), board.values.end());
    const int64_t older = CountUpTo(store,
                                    "players WHERE banned = 0 AND id < ? AND NOT EXISTS (SELECT 1 FROM " + board.rows +
                                        " AND " + board.lord + " = players.id AND " + board.score + " > 0)",
                                    std::move(olderUnscored), kToldPlaces - scored);
    return {place(scored + older), 0};
}

/// Fills a reply with a page of the board and the player's own place and score.
template <class Reply>
void Page(Call& call, const Board& board, int limit, int offset, Reply& reply, int& ownScore,
          int decltype(reply.rankings)::value_type::*score) {
    RefuseIf(limit < 0 || offset < 0, GameServer::eResult::INVALID_PARAMETERS);
    using Row = typename decltype(reply.rankings)::value_type;
    const int asked = limit == 0 ? kDefaultPage : std::min(limit, kMostRows);
    const int rows = static_cast<int>(std::clamp<int64_t>(kToldPlaces - offset, 0, asked));
    const std::vector<SqlRow> page = rows > 0 ? PageOf(call.store, board, rows, offset) : std::vector<SqlRow>{};
    std::vector<int> lords;
    for (const SqlRow& ranked : page) lords.push_back(static_cast<int>(AsInt(ranked[0])));
    std::vector<RDHTypes::PlayerProfile> profiles = Profiles(call.store, lords);
    for (size_t index = 0; index < page.size(); ++index) {
        Row& row = reply.rankings.emplace_back();
        static_cast<RDHTypes::PlayerProfile&>(row) = std::move(profiles[index]);
        row.*score = static_cast<int>(AsInt(page[index][1]));
        row.rank = offset + static_cast<int>(index) + 1;
    }
    std::tie(reply.rank, ownScore) = OwnPlace(call.store, board, call.account.Id());
}

void Likes(Call& call, const PageBody& body, RDHRankingGet_Daily_Like_Ranking& reply) {
    Page(call, LordsBy("json_extract(record, '$.like')"), body.limit, body.offset, reply, reply.like,
         &RDHTypes::LikeRanking::like);
}

void Visitors(Call& call, const PageBody& body, RDHRankingGet_Daily_Visitor_Ranking& reply) {
    Page(call, LordsBy("json_extract(state, '$.visitors')"), body.limit, body.offset, reply, reply.visitor,
         &RDHTypes::VisitorRanking::visitor);
}

void Movement(Call& call, const PageBody& body, RDHRankingGet_Daily_Movement_Ranking& reply) {
    Page(call, LordsBy("json_extract(record, '$.totalMovement')"), body.limit, body.offset, reply, reply.movement,
         &RDHTypes::MovementRanking::movement);
}

void Specialities(Call& call, const PageBody& body, RDHRankingGet_Daily_Speciality_Ranking& reply) {
    Page(call, LordsBy("json_array_length(state, '$.specialityIds')"), body.limit, body.offset, reply, reply.speciality,
         &RDHTypes::SpecialityRanking::speciality);
}

/// The field battles' rankings of the day, by what each lord's units did in the fields settled today: the units that
/// they felled, or their activity points. Other kinds are none of the game's and stay empty.
void Battles(Call& call, const BattleRankingBody& body, RDHRankingGet_Daily_Battle_Ranking& reply) {
    RefuseIf(body.limit < 0 || body.offset < 0, GameServer::eResult::INVALID_PARAMETERS);
    if (body.type != kKillsRanking && body.type != kActivityRanking) return;
    const std::string counted = body.type == kKillsRanking ? "kills" : "activity";
    Page(call,
         HoldingsBy(Kind::kDayKills, " AND json_extract(value, '$.day') = ?", {call.Today().ToString()},
                    "json_extract(value, '$." + counted + "')", eUnscored::kPlacedAfter),
         body.limit, body.offset, reply, reply.point, &RDHTypes::BattleListRanking::point);
}

/// A series' ranking: the lords who have cleared it, by the fewest turns that they took over the whole series.
void Series(Call& call, const SeriesRankingBody& body, RDHRankingGet_Consecutive_Battle_Turn_Ranking& reply) {
    Page(call,
         HoldingsBy(Kind::kSeries, " AND id = ?", {int64_t{body.consecutiveBattleID}}, "json_extract(value, '$.turn')",
                    eUnscored::kUnplaced, true),
         body.limit, body.offset, reply, reply.turn, &RDHTypes::consecutiveBattleTurnRanking::turn);
}

/// The one-to-one battles' ranking: the lords who have a rating, by it. Other kinds are none of the game's and stay
/// empty.
void SingleBattles(Call& call, const PsbRankingBody& body, RDHRankingGet_Psb_Ranking& reply) {
    RefuseIf(body.limit < 0 || body.offset < 0, GameServer::eResult::INVALID_PARAMETERS);
    if (body.type != kRatingRanking) return;
    Page(call, HoldingsBy(Ratings::kKind, "", {}, "json_extract(value, '$.rate')", eUnscored::kUnplaced), body.limit,
         body.offset, reply, reply.rate, &RDHTypes::SingleBattleRanking::rate);
}

const RouteGroup kRankings([](Router& router) {
    using namespace GameServer;
    router.On(Ranking::Get_Daily_Like_Ranking, Likes).OnlyReads();
    router.On(Ranking::Get_Daily_Visitor_Ranking, Visitors).OnlyReads();
    router.On(Ranking::Get_Daily_Movement_Ranking, Movement).OnlyReads();
    router.On(Ranking::Get_Total_Movement_Ranking, Movement).OnlyReads();
    router.On(Ranking::Get_Daily_Speciality_Ranking, Specialities).OnlyReads();
    router.On(Ranking::Get_Daily_Battle_Ranking, Battles).OnlyReads();
    router.On(Ranking::Get_Consecutive_Battle_Turn_Ranking, Series).OnlyReads();
    router.On(Ranking::Get_Psb_Ranking, SingleBattles).OnlyReads();
});

}  // namespace rankings
}  // namespace
}  // namespace tw::Server

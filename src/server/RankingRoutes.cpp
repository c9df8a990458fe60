// Rankings of all lords, paged, with the player's own place and score.
#include <algorithm>

#include "game/api/RankingApi.h"
#include "game/api/records/Player.h"
#include "server/Ratings.h"
#include "server/Social.h"
#include "server/Store.h"

namespace tw::Server {
namespace {
namespace rankings {

constexpr int kDefaultPage = 20;
/// The daily battle ranking's kinds that count kills and activity points.
constexpr int kKillsRanking = 1;
constexpr int kActivityRanking = 9;
/// The one-to-one battles' ranking's kind that ranks by rating.
constexpr int kRatingRanking = 3;

/// Whether a higher score ranks higher, or a lower one, as the fewest turns do; and whether every lord is listed, or
/// only those with a score, as the fewest turns and the ratings list them.
enum class eOrder { kMostFirst, kMostFirstOfScored, kFewestFirst };

/// Every lord's score, best first; a tie keeps the older lord ahead.
template <class Row, class Score>
std::vector<Row> Rank(Store& store, Score score, eOrder order) {
    std::vector<Row> rows;
    for (const SqlRow& player : store.Run("SELECT id FROM players WHERE banned = 0 ORDER BY id")) {
        Row row;
        FillProfile(store, static_cast<int>(AsInt(player[0])), row);
        score(Account(store, row.playerId), row);
        if (order != eOrder::kMostFirst && row.Score() <= 0) continue;
        rows.push_back(std::move(row));
    }
    std::ranges::stable_sort(rows, [order](const Row& a, const Row& b) {
        return order == eOrder::kFewestFirst ? a.Score() < b.Score() : a.Score() > b.Score();
    });
    for (size_t index = 0; index < rows.size(); ++index) rows[index].rank = static_cast<int>(index) + 1;
    return rows;
}

/// Fills a reply with a page of the ranking and the player's own place and score.
/// A lord who is not listed keeps rank and score 0.
template <class Reply, class Score>
void Page(Call& call, int limit, int offset, Reply& reply, int& ownScore, Score score,
          eOrder order = eOrder::kMostFirst) {
    RefuseIf(limit < 0 || offset < 0, GameServer::eResult::INVALID_PARAMETERS);
    using Row = typename decltype(reply.rankings)::value_type;
    const std::vector<Row> rows = Rank<Row>(call.store, score, order);
    const size_t count = static_cast<size_t>(limit == 0 ? kDefaultPage : limit);
    for (size_t index = offset; index < rows.size() && reply.rankings.size() < count; ++index) {
        reply.rankings.push_back(rows[index]);
    }
    for (const Row& row : rows) {
        if (row.playerId != call.account.Id()) continue;
        reply.rank = row.rank;
        ownScore = row.Score();
    }
}

void Likes(Call& call, const PageBody& body, RDHRankingGet_Daily_Like_Ranking& reply) {
    Page(call, body.limit, body.offset, reply, reply.like,
         [](Account account, RDHTypes::LikeRanking& row) { row.like = account.Record().like; });
}

void Visitors(Call& call, const PageBody& body, RDHRankingGet_Daily_Visitor_Ranking& reply) {
    Page(call, body.limit, body.offset, reply, reply.visitor,
         [](Account account, RDHTypes::VisitorRanking& row) { row.visitor = account.Notes().visitors; });
}

void Movement(Call& call, const PageBody& body, RDHRankingGet_Daily_Movement_Ranking& reply) {
    Page(call, body.limit, body.offset, reply, reply.movement,
         [](Account account, RDHTypes::MovementRanking& row) { row.movement = account.Record().totalMovement; });
}

void Specialities(Call& call, const PageBody& body, RDHRankingGet_Daily_Speciality_Ranking& reply) {
    Page(call, body.limit, body.offset, reply, reply.speciality, [](Account account, RDHTypes::SpecialityRanking& row) {
        row.speciality = static_cast<int>(account.Notes().specialityIds.size());
    });
}

/// The field battles' rankings of the day, by what each lord's units did in the fields settled today: the units that
/// they felled, or their activity points. Other kinds are none of the game's and stay empty.
void Battles(Call& call, const BattleRankingBody& body, RDHRankingGet_Daily_Battle_Ranking& reply) {
    RefuseIf(body.limit < 0 || body.offset < 0, GameServer::eResult::INVALID_PARAMETERS);
    if (body.type != kKillsRanking && body.type != kActivityRanking) return;
    const DateTime today = call.Today();
    const bool kills = body.type == kKillsRanking;
    Page(call, body.limit, body.offset, reply, reply.point,
         [today, kills](Account account, RDHTypes::BattleListRanking& row) {
             const std::optional<DayKills> day = account.Find<DayKills>(Kind::kDayKills, 0);
             row.point = !day || day->day != today ? 0 : kills ? day->kills : day->activity;
         });
}

/// A series' ranking: the lords who have cleared it, by the fewest turns that they took over the whole series.
void Series(Call& call, const SeriesRankingBody& body, RDHRankingGet_Consecutive_Battle_Turn_Ranking& reply) {
    const int series = body.consecutiveBattleID;
    Page(
        call, body.limit, body.offset, reply, reply.turn,
        [series](Account account, RDHTypes::consecutiveBattleTurnRanking& row) {
            const auto best = account.Find<RDHTypes::ConsecutiveBattlesTurn>(Kind::kSeries, series);
            row.turn = best ? best->turn : 0;
        },
        eOrder::kFewestFirst);
}

/// The one-to-one battles' ranking: the lords who have a rating, by it. Other kinds are none of the game's and stay
/// empty.
void SingleBattles(Call& call, const PsbRankingBody& body, RDHRankingGet_Psb_Ranking& reply) {
    RefuseIf(body.limit < 0 || body.offset < 0, GameServer::eResult::INVALID_PARAMETERS);
    if (body.type != kRatingRanking) return;
    Page(
        call, body.limit, body.offset, reply, reply.rate,
        [](Account account, RDHTypes::SingleBattleRanking& row) { row.rate = Ratings::Of(account); },
        eOrder::kMostFirstOfScored);
}

const RouteGroup kRankings([](Router& router) {
    using namespace GameServer;
    router.On(Ranking::Get_Daily_Like_Ranking, Likes);
    router.On(Ranking::Get_Daily_Visitor_Ranking, Visitors);
    router.On(Ranking::Get_Daily_Movement_Ranking, Movement);
    router.On(Ranking::Get_Total_Movement_Ranking, Movement);
    router.On(Ranking::Get_Daily_Speciality_Ranking, Specialities);
    router.On(Ranking::Get_Daily_Battle_Ranking, Battles);
    router.On(Ranking::Get_Consecutive_Battle_Turn_Ranking, Series);
    router.On(Ranking::Get_Psb_Ranking, SingleBattles);
});

}  // namespace rankings
}  // namespace
}  // namespace tw::Server

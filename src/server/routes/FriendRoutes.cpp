// Allies and likes. An alliance is kept on both sides; the other lords of the world, who have no device, answer a
// proposal a while after it (see LetNeighboursAct).
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "game/api/FriendApi.h"
#include "game/api/records/Town.h"
#include "server/referee/Deeds.h"
#include "server/store/Grants.h"
#include "server/store/Social.h"
#include "server/store/Store.h"

namespace tw::Server {
namespace {
namespace friends {

constexpr int kMostCandidates = 10;
constexpr int kLikeGachaPoints = 5;

GameServer::eFriendState StateWith(const Call& call, int other) {
    const auto link = call.account.Find<FriendLink>(Kind::kFriend, other);
    return link ? link->state : GameServer::eFriendState::None;
}

int Target(Call& call, int playerId) {
    RefuseIf(playerId == call.account.Id(), GameServer::eResult::INVALID_TARGET_PLAYER);
    RefuseIf(!PlayerExists(call.store, playerId), GameServer::eResult::PLAYER_NOT_FOUND);
    return playerId;
}

// ---- Lists and searches ----

void GetList(Call& call, const NoBody&, RDHFriendGet_List& reply) {
    LetNeighboursAct(call);
    reply.friendships = Friendships(call);
}

/// The other lords that the statement picks, in its order, a batch at a time, that pass the test; at most
/// kMostCandidates of them. The statement ends in "LIMIT ? OFFSET ?", and reads the lords by an index, so that the
/// rows read are those found and those that the test skips, which are the lords the player is linked with.
template <class Test>
std::vector<int> Lords(Call& call, const std::string& lords, std::vector<SqlValue> values, Test test) {
    constexpr int64_t kBatch = 32;
    std::vector<int> found;
    values.push_back(kBatch);
    values.push_back(int64_t{0});
    for (;; values.back() = AsInt(values.back()) + kBatch) {
        const std::vector<SqlRow> batch = call.store.Run(lords, values);
        for (const SqlRow& row : batch) {
            const int other = static_cast<int>(AsInt(row[0]));
            if (other == call.account.Id() || !test(other)) continue;
            found.push_back(other);
            if (found.size() >= static_cast<size_t>(kMostCandidates)) return found;
        }
        if (std::ssize(batch) < kBatch) return found;
    }
}

/// The lords that the statement picks, as Lords does, with whom the player has no alliance yet, as cards.
template <class Test>
std::vector<std::shared_ptr<RDHTypes::Friendship>> Indexed(Call& call, const std::string& lords,
                                                           std::vector<SqlValue> values, Test test) {
    const std::vector<int> others = Lords(call, lords, std::move(values), [&](int other) {
        return StateWith(call, other) != GameServer::eFriendState::Accepted && test(other);
    });
    return Friendships(call.store, call.account.Id(), others);
}

/// The lords of a level at most this far from the player's are offered to him.
constexpr int kCandidateLevels = 30;

/// The lords within reach of the player's level, by id: the first of each level of the list, each read through the
/// index of levels, merged. Every level gives no more than the page that is asked, so the rows read are bounded by the
/// levels and the page, not by the lords of the world. The parameters: the levels as a JSON list, the page's size,
/// its start.
constexpr const char* kLordsNearLevel =
    "SELECT players.id FROM json_each(?1) AS level JOIN players ON players.id IN (SELECT id FROM players WHERE"
    " banned = 0 AND json_extract(record, '$.level') = level.value ORDER BY id LIMIT ?2 + ?3)"
    " ORDER BY players.id LIMIT ?2 OFFSET ?3";

void GetCandidates(Call& call, const NoBody&, CandidatesReply& reply) {
    const int level = call.account.Record().level;
    std::vector<int> levels;
    for (int near = level - kCandidateLevels; near <= level + kCandidateLevels; ++near) levels.push_back(near);
    reply.candidates = Indexed(call, kLordsNearLevel, {fmt::format("[{}]", fmt::join(levels, ","))},
                               [&](int other) { return StateWith(call, other) == GameServer::eFriendState::None; });
}

/// A lord's last login as his profile tells it, written to sort as text: the text of the store's index of logins.
std::string LoginOrder() {
    const auto sortable = [](std::string_view field) {
        const std::string value = fmt::format("json_extract(state, '$.{}')", field);
        return fmt::format("substr({0}, 7, 4) || substr({0}, 1, 2) || substr({0}, 4, 2) || substr({0}, 12)", value);
    };
    return fmt::format("max({}, {})", sortable("lastLoginAt"), sortable("lastLoginDay"));
}

// The latest logins of all, not the latest among the first found: a lord who has just come must be on the list. A
// lord who refused the player's proposal stands as one with whom he has nothing open, as the other searches find him
// and a proposal may be made again.
void RecentlyLoggedIn(Call& call, const NoBody&, CandidatesReply& reply) {
    reply.candidates =
        Indexed(call, "SELECT id FROM players WHERE banned = 0 ORDER BY " + LoginOrder() + " DESC, id LIMIT ? OFFSET ?",
                {}, [&](int other) {
                    const GameServer::eFriendState state = StateWith(call, other);
                    return state == GameServer::eFriendState::None || state == GameServer::eFriendState::Declined;
                });
}

// An id that names no lord is answered as "not found", which the search window says in words of its own.
void Search(Call& call, const PlayerBody& body, RDHFriendSearch& reply) {
    RefuseIf(body.playerId == call.account.Id(), GameServer::eResult::INVALID_TARGET_PLAYER);
    RefuseIf(!PlayerExists(call.store, body.playerId), GameServer::eResult::FRIEND_NOT_FOUND);
    reply.friendships = Friendships(call.store, call.account.Id(), {body.playerId}).front();
}

void ByLocation(Call& call, const LocationSearchBody& body, CandidatesReply& reply) {
    reply.candidates = Indexed(call,
                               "SELECT id FROM players WHERE banned = 0 AND json_extract(record, '$.location') = ?"
                               " ORDER BY id LIMIT ? OFFSET ?",
                               {int64_t{body.location}}, [](int) { return true; });
}

void BySpeciality(Call& call, const SpecialitySearchBody& body, CandidatesReply& reply) {
    reply.candidates = Indexed(call,
                               "SELECT held.player FROM lord_specialities AS held JOIN players ON players.id ="
                               " held.player WHERE held.speciality = ? AND players.banned = 0 ORDER BY held.player"
                               " LIMIT ? OFFSET ?",
                               {int64_t{body.specialityId}}, [](int) { return true; });
}

// Unlike the other searches, this one finds allies as well.
void SearchByBuilding(Call& call, const BuildingSearchBody& body, RDHFriendSearch_By_Building& reply) {
    const std::vector<int> holders = Lords(call,
                                           "SELECT held.player FROM lord_buildings AS held JOIN players ON players.id ="
                                           " held.player WHERE held.building = ? AND players.banned = 0 ORDER BY"
                                           " held.player LIMIT ? OFFSET ?",
                                           {int64_t{body.buildingId}}, [](int) { return true; });
    const std::vector<std::shared_ptr<RDHTypes::Friendship>> friendships =
        Friendships(call.store, call.account.Id(), holders);
    std::vector<std::vector<int>> specialities = Specialities(call.store, holders);
    for (size_t index = 0; index < friendships.size(); ++index) {
        auto found = std::make_shared<RDHTypes::FriendWithSpecialities>();
        static_cast<RDHTypes::Friendship&>(*found) = *friendships[index];
        found->deck_arousal = found->deck_arousals;
        found->specialityIds = std::move(specialities[index]);
        reply.candidates.push_back(std::move(found));
    }
}

// ---- The steps of an alliance ----

/// Refuses an alliance for which the player, or else the other lord, has no room left.
void Propose(Call& call, const PlayerBody& body, RDHBase&) {
    using GameServer::eFriendState;
    using GameServer::eResult;
    const int other = Target(call, body.playerId);
    switch (StateWith(call, other)) {
        case eFriendState::Accepted: Refuse(eResult::FRIENDSHIP_STATE_PREVIOUSLY_ACCEPTED);
        case eFriendState::Proposing: Refuse(eResult::FRIENDSHIP_STATE_PREVIOUSLY_PROPOSING);
        case eFriendState::Proposed: Refuse(eResult::FRIENDSHIP_STATE_PREVIOUSLY_PROPOSED);
        default: break;
    }
    RefuseIfAlliesFull(call.store, call.account.Id(), other);
    Relate(call, other, eFriendState::Proposing, eFriendState::Proposed);
}

void Withdraw(Call& call, const PlayerBody& body, RDHBase&) {
    using GameServer::eFriendState;
    const int other = Target(call, body.playerId);
    RefuseIf(StateWith(call, other) != eFriendState::Proposing, GameServer::eResult::FRIENDSHIP_NOT_FOUND);
    Relate(call, other, eFriendState::None, eFriendState::None);
}

void Decline(Call& call, const PlayerBody& body, RDHBase&) {
    using GameServer::eFriendState;
    const int other = Target(call, body.playerId);
    RefuseIf(StateWith(call, other) != eFriendState::Proposed, GameServer::eResult::FRIENDSHIP_NOT_FOUND);
    Relate(call, other, eFriendState::None, eFriendState::Declined);
}

void Accept(Call& call, const PlayerBody& body, RDHFriendAccept& reply) {
    const int other = Target(call, body.playerId);
    reply.addedFriendSpecialityIds = AcceptProposal(call.store, call.account.Id(), other, call.now);
}

void Cancel(Call& call, const PlayerBody& body, RDHFriendCancel& reply) {
    using GameServer::eFriendState;
    const int other = Target(call, body.playerId);
    RefuseIf(StateWith(call, other) != eFriendState::Accepted, GameServer::eResult::FRIEND_NOT_FOUND);
    Relate(call, other, eFriendState::None, eFriendState::None);
    const std::vector<int> still = AllySpecialities(call.store, call.account.Id());
    const std::vector<int> held = Specialities(call.store, {other}).front();
    for (const int id : held) {
        if (std::ranges::find(still, id) == still.end()) reply.removedFriendSpecialityIds.push_back(id);
    }
}

// ---- Likes: one a day for each other player ----

void Send(Call& call, const PlayersTownBody& body, FriendPointReply& reply) {
    const int other = Target(call, body.playerId);
    Account liked(call.store, other);
    const int townCd = body.townCd == 0 ? liked.Notes().selectedTownCd : body.townCd;
    RefuseIf(!liked.Find<RDHTypes::TownData>(Kind::kTown, townCd), GameServer::eResult::TOWN_NOT_FOUND);
    const std::optional<DateTime> last = call.account.Find<DateTime>(Kind::kLike, other);
    RefuseIf(last && *last >= call.Today(), GameServer::eResult::LIKE_ALREADY_SENT);
    call.account.Put(Kind::kLike, other, call.Today());
    CountDeed(call.account, &DeedCounts::likesGiven);

    ReceiveLike(call.store, call.account.Id(), liked, townCd, call.now);
    liked.Flush();
    PayGachaPoints(call.account, kLikeGachaPoints, reply);
}

void GetLikes(Call& call, const PageBody& body, RDHLikeGet_List& reply) {
    LetNeighboursAct(call);
    RefuseIf(body.limit < 0 || body.offset < 0, GameServer::eResult::INVALID_PARAMETERS);
    // The newest first; no limit asks for every like that is kept.
    const int limit = body.limit == 0 ? kLikesKept : std::min(body.limit, kLikesKept);
    for (const SqlRow& row : call.store.Run("SELECT value FROM holdings WHERE player = ? AND kind = ? ORDER BY id DESC"
                                            " LIMIT ? OFFSET ?",
                                            {int64_t{call.account.Id()}, kLikesReceived, int64_t{limit},
                                             int64_t{std::min(body.offset, kLikesKept)}})) {
        reply.likes.push_back(
            std::make_shared<RDHTypes::LikeHistory>(JsonMapper::ToObject<RDHTypes::LikeHistory>(AsText(row[0]))));
    }
}

const RouteGroup kFriends([](Router& router) {
    using namespace GameServer;
    router.On(Friend::Get_List, GetList).MostlyReads();
    router.On(Friend::Get_Candidates, GetCandidates).OnlyReads();
    router.On(Friend::Search_By_Recently_Logined, RecentlyLoggedIn).OnlyReads();
    router.On(Friend::Search, Search).OnlyReads();
    router.On(Friend::Search_By_Location, ByLocation).OnlyReads();
    router.On(Friend::Search_By_Speciality, BySpeciality).OnlyReads();
    router.On(Friend::Search_By_Building, SearchByBuilding).OnlyReads();
    router.On(Friend::Propose, Propose);
    router.On(Friend::Withdraw, Withdraw);
    router.On(Friend::Decline, Decline);
    router.On(Friend::Accept, Accept);
    router.On(Friend::Cancel, Cancel);
    router.On(Like::Send, Send);
    router.On(Like::Get_List, GetLikes).MostlyReads();
});

}  // namespace friends
}  // namespace
}  // namespace tw::Server

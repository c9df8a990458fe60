#include "server/Social.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/api/records/Cards.h"
#include "game/api/records/Gear.h"
#include "game/api/records/Town.h"
#include "game/master/LevelParam.h"
#include "server/Amounts.h"
#include "server/Letters.h"
#include "server/Store.h"

namespace tw::Server {
namespace {

std::optional<RDHTypes::DeckCard> CardOf(const Account& account, int manageId) {
    if (manageId <= 0) return std::nullopt;
    return account.Find<RDHTypes::DeckCard>(Kind::kCard, manageId);
}

/// The lord of the player's first town, whose town skill is his; none until he has chosen one.
std::optional<RDHTypes::DeckCard> FirstTownLord(const Account& account) {
    const auto town = account.Find<RDHTypes::TownData>(Kind::kTown, 1);
    return CardOf(account, town ? town->playersCommanderId : 0);
}

/// The commander who stands for the player in lists, letters and rankings: the lord of his first town. A new lord's
/// device makes that town itself, without a lord until he chooses one, and tells the server so; he is shown
/// meanwhile by the leader of his first deck, at first the commander that he starts with.
std::optional<RDHTypes::DeckCard> StandIn(const Account& account) {
    if (auto lord = FirstTownLord(account)) return lord;
    const auto deck = account.Find<RDHTypes::Deck>(Kind::kDeck, 0);
    if (!deck || deck->manageIds.empty()) return std::nullopt;
    return CardOf(account, deck->manageIds.front());
}

/// Pays a lord the gacha points that another lord's like or help has earned him, and counts it with the points in
/// the two fields of his social notes that his next login reports. The caller flushes him.
void CreditHelp(Account& lord, int points, int RDHTypes::SocialBonus::*helps, int RDHTypes::SocialBonus::*earned) {
    Gain(lord.Record().friendPoint, points);
    RDHTypes::SocialBonus& social = lord.Notes().social;
    ++(social.*helps);
    social.*earned += points;
}

}  // namespace

bool PlayerExists(Store& store, int playerId) {
    return playerId > 0 && store.One("SELECT id FROM players WHERE id = ?", {int64_t{playerId}}).has_value();
}

void FillProfile(Store& store, int playerId, RDHTypes::PlayerProfile& profile) {
    Account account(store, playerId);
    const RDHTypes::Player& player = account.Record();
    profile.playerId = playerId;
    profile.name = player.name;
    profile.level = player.level;
    profile.gender = player.gender;
    profile.location = player.location;
    profile.introduction = player.introduction;
    // A lord who has never come has no last login; the computer-kept lords log in by the day alone.
    const PlayerNotes& notes = account.Notes();
    if (notes.lastLoginAt != DateTime{}) {
        profile.lastLoginAt = notes.lastLoginAt;
    } else if (notes.lastLoginDay != DateTime{}) {
        profile.lastLoginAt = notes.lastLoginDay;
    }

    if (const auto commander = StandIn(account)) TellLord(*commander, profile);
}

void FillFriendship(Store& store, int viewer, int playerId, RDHTypes::Friendship& friendship) {
    FillProfile(store, playerId, friendship);
    Account account(store, playerId);
    Account self(store, viewer);
    if (const auto link = self.Find<FriendLink>(Kind::kFriend, playerId)) friendship.state = link->state;
    friendship.liked = self.Find<DateTime>(Kind::kLike, playerId).has_value();

    // The first deck helps the player's allies.
    if (const auto deck = account.Find<RDHTypes::Deck>(Kind::kDeck, 0)) {
        friendship.deck_name = deck->name;
        for (const int manageId : deck->manageIds) {
            const auto card = CardOf(account, manageId);
            if (!card) continue;
            friendship.deck_ids.push_back(card->cardId);
            friendship.deck_levels.push_back(card->level);
            friendship.deck_arousals.push_back(card->arousal);
            friendship.deck_break_counts.push_back(card->break_count);
            friendship.p_deck_break_counts.push_back(card->p_break_count);
            friendship.sp_deck_break_counts.push_back(card->sp_break_count);
        }
        if (const auto gear = account.Find<RDHTypes::DeckGear>(Kind::kGear, deck->gear_manageid)) {
            friendship.deck_gearId = gear->gearId;
            friendship.deck_gearLv = gear->level;
            friendship.deck_gearExtraAbilities = gear->extraAbilities;
        }
    }
    // Only a lord of the town lends the squad his town skill.
    if (const auto lord = FirstTownLord(account)) {
        friendship.town_commanderId = lord->cardId;
        friendship.town_commanderLevel = lord->level;
        friendship.town_commanderArousal = lord->arousal;
        friendship.town_commanderBreakCount = lord->break_count;
        friendship.p_town_commanderBreakCount = lord->p_break_count;
        friendship.sp_town_commanderBreakCount = lord->sp_break_count;
    }
}

std::vector<std::shared_ptr<RDHTypes::Friendship>> Friendships(Call& call) {
    std::vector<std::shared_ptr<RDHTypes::Friendship>> found;
    for (const int64_t other : call.account.Ids(Kind::kFriend)) {
        const auto link = call.account.Find<FriendLink>(Kind::kFriend, other);
        if (!link || link->state == GameServer::eFriendState::None ||
            link->state == GameServer::eFriendState::Declined) {
            continue;
        }
        if (!PlayerExists(call.store, static_cast<int>(other))) continue;
        auto friendship = std::make_shared<RDHTypes::Friendship>();
        FillFriendship(call.store, call.account.Id(), static_cast<int>(other), *friendship);
        found.push_back(std::move(friendship));
    }
    return found;
}

std::vector<int> Allies(Store& store, int playerId) {
    Account account(store, playerId);
    std::vector<int> allies;
    for (const int64_t other : account.Ids(Kind::kFriend)) {
        const auto link = account.Find<FriendLink>(Kind::kFriend, other);
        if (link && link->state == GameServer::eFriendState::Accepted) allies.push_back(static_cast<int>(other));
    }
    return allies;
}

bool IsAlly(Store& store, int playerId, int other) {
    const std::vector<int> allies = Allies(store, playerId);
    return std::ranges::find(allies, other) != allies.end();
}

void PayAllyForHelp(Call& call, int allyId, int points, int RDHTypes::SocialBonus::*helps,
                    int RDHTypes::SocialBonus::*earned) {
    RefuseIf(!IsAlly(call.store, call.account.Id(), allyId), GameServer::eResult::FRIEND_NOT_FOUND);
    Account ally(call.store, allyId);
    CreditHelp(ally, points, helps, earned);
    ally.Flush();
}

bool AlliesFull(Store& store, int playerId) {
    Account account(store, playerId);
    const LevelParam::Ptr level = LevelParam::Get(account.Record().level);
    const int limit = (level ? level->friend_num : 0) + account.Record().extraFriendCapacity;
    return std::ssize(Allies(store, playerId)) >= limit;
}

std::vector<int> AllySpecialities(Store& store, int playerId) {
    std::vector<int> specialities;
    for (const int ally : Allies(store, playerId)) {
        // The notes are kept by name: a loop over a member of a temporary would outlive it.
        const auto notes = Account(store, ally).Notes();
        for (const int id : notes.specialityIds) {
            if (std::ranges::find(specialities, id) == specialities.end()) specialities.push_back(id);
        }
    }
    return specialities;
}

void RefuseIfAlliesFull(Store& store, int playerId, int other) {
    RefuseIf(AlliesFull(store, playerId), GameServer::eResult::FRIENDSHIP_MAX_COUNT_EXCEEDED);
    RefuseIf(AlliesFull(store, other), GameServer::eResult::FRIENDSHIP_TARGET_MAX_COUNT_EXCEEDED);
}

std::vector<int> AcceptProposal(Store& store, int playerId, int other, const DateTime& now) {
    using GameServer::eFriendState;
    const auto link = Account(store, playerId).Find<FriendLink>(Kind::kFriend, other);
    RefuseIf(!link || link->state != eFriendState::Proposed, GameServer::eResult::INVALID_FRIENDSHIP_STATE);
    RefuseIfAlliesFull(store, playerId, other);

    const std::vector<int> before = AllySpecialities(store, playerId);
    std::vector<int> added;
    const auto notes = Account(store, other).Notes();
    for (const int id : notes.specialityIds) {
        if (std::ranges::find(before, id) == before.end()) added.push_back(id);
    }
    Link(store, playerId, other, eFriendState::Accepted, now);
    Link(store, other, playerId, eFriendState::Accepted, now);
    return added;
}

void ReceiveLike(Store& store, int from, Account& liked, int townCd, const DateTime& now) {
    constexpr int kLikeRewardPoints = 2;
    RDHTypes::LikeHistory history;
    FillProfile(store, from, history);
    history.townCd = townCd;
    history.createdAt = now;
    liked.Put(kLikesReceived, liked.NextId(kLikesReceived), history);
    ++liked.Record().like;
    CreditHelp(liked, kLikeRewardPoints, &RDHTypes::SocialBonus::likeCnt, &RDHTypes::SocialBonus::likeFriendPt);
}

bool HasDevice(Store& store, int playerId) {
    const std::vector<SqlRow> rows = store.Run("SELECT uuid, account FROM players WHERE id = ?", {int64_t{playerId}});
    return !rows.empty() &&
           (!std::holds_alternative<std::monostate>(rows[0][0]) || !std::holds_alternative<std::monostate>(rows[0][1]));
}

void Link(Store& store, int from, int to, GameServer::eFriendState state, const DateTime& now) {
    Account account(store, from);
    if (state == GameServer::eFriendState::None) {
        account.Remove(Kind::kFriend, to);
    } else {
        account.Put(Kind::kFriend, to, FriendLink{.state = state, .since = now});
    }
}

void Relate(Call& call, int other, GameServer::eFriendState mine, GameServer::eFriendState theirs) {
    Link(call.store, call.account.Id(), other, mine, call.now);
    Link(call.store, other, call.account.Id(), theirs, call.now);
}

int PostLetter(Store& store, int from, int to, const std::string& body, const DateTime& now, int battleFieldId,
               int side) {
    // One counter numbers the letters of the whole world, so that both copies of a letter share its id.
    constexpr int kWorld = 0;
    Letter letter{.id = Account(store, kWorld).NextId(Kind::kMail),
                  .from = from,
                  .to = to,
                  .body = body,
                  .createdAt = now,
                  .battleFieldId = battleFieldId,
                  .side = side};
    Account(store, to).Put(Kind::kMail, letter.id, letter);
    letter.isRead = true;
    Account(store, from).Put(kSentMail, letter.id, letter);
    return letter.id;
}

int UnreadMail(Store& store, int playerId) {
    // The kind is part of the statement's text, as the index of unread letters names it.
    const std::string unread = fmt::format(
        "SELECT count(*) FROM holdings WHERE player = ? AND kind = '{}' AND json_extract(value, '$.isRead') = 0",
        Kind::kMail);
    return static_cast<int>(AsInt(store.One(unread, {int64_t{playerId}}).value_or(SqlValue{})));
}

}  // namespace tw::Server

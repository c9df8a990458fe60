#include "server/store/Social.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "game/api/records/Cards.h"
#include "game/api/records/Gear.h"
#include "game/api/records/Town.h"
#include "game/master/LevelParam.h"
#include "server/store/Amounts.h"
#include "server/store/Letters.h"
#include "server/store/Store.h"

namespace tw::Server {
namespace {

/// The JSON array of the ids, which a statement walks with json_each to read a whole page of lords at once.
std::string IdList(const std::vector<int>& ids) {
    return fmt::format("[{}]", fmt::join(ids, ","));
}

int IntIn(const SqlValue& value) {
    return static_cast<int>(AsInt(value));
}

/// A date as the records keep it; the lowest for none.
DateTime TimeIn(const SqlValue& value) {
    return DateTime::TryParse(AsText(value)).value_or(DateTime{});
}

/// The fields of a card that a list shows, in the order that CardIn takes them, each read by `read`, in which "{0}"
/// stands for the field's name: a column of the store's table of the lords' commanders, which names them so, or
/// json_extract(value, '$.field') from a card found by the store's index of cards, which is taken from the index, as it
/// names the same expressions, rather than from the card's record.
std::string CardFields(std::string_view read) {
    std::string fields;
    for (const std::string_view field :
         {"cardId", "level", "arousal", "break_count", "p_break_count", "sp_break_count"}) {
        if (!fields.empty()) fields += ", ";
        fields += fmt::format(fmt::runtime(read), field);
    }
    return fields;
}

RDHTypes::DeckCard CardIn(const SqlRow& row, size_t first) {
    return {.cardId = IntIn(row[first]),
            .level = IntIn(row[first + 1]),
            .break_count = IntIn(row[first + 3]),
            .p_break_count = IntIn(row[first + 4]),
            .sp_break_count = IntIn(row[first + 5]),
            .arousal = IntIn(row[first + 2])};
}

/// A profile, and whether the commander who stands for the lord in it is the lord of his first town.
struct Face {
    RDHTypes::PlayerProfile profile;
    bool isTownLord = false;
};

/// The profiles of the lords, each with the commander who stands for him: the lord of his first town, whose town
/// skill is his; none until he has chosen one. A new lord's device makes that town itself, without a lord until he
/// chooses one, and tells the server so; he is shown meanwhile by the leader of his first deck, at first the
/// commander that he starts with. The fields come out of the store's index of profiles, which names the same
/// expressions, and its table of those commanders, so that no lord's record, card or town is read, whose texts would
/// cost the page far more.
std::vector<Face> Faces(Store& store, const std::vector<int>& playerIds) {
    static const std::string kFaces = fmt::format(
        "SELECT page.key, players.id, json_extract(record, '$.name'), json_extract(record, '$.level'),"
        " json_extract(record, '$.gender'), json_extract(record, '$.location'), json_extract(record, '$.introduction'),"
        " json_extract(state, '$.lastLoginAt'), json_extract(state, '$.lastLoginDay'), lord.isTownLord, {}"
        " FROM json_each(?) AS page JOIN players INDEXED BY players_faces ON players.id = page.value"
        " LEFT JOIN lord_stand_ins AS lord ON lord.player = players.id",
        CardFields("lord.{0}"));
    const std::vector<SqlRow> rows = store.Run(kFaces, {IdList(playerIds)});
    RefuseIf(rows.size() != playerIds.size(), GameServer::eResult::PLAYER_NOT_FOUND);
    // Each row names its place in the page, which spares the store a sort of the rows.
    std::vector<Face> faces(rows.size());
    for (const SqlRow& row : rows) {
        Face& face = faces.at(static_cast<size_t>(AsInt(row[0])));
        RDHTypes::PlayerProfile& profile = face.profile;
        profile.playerId = IntIn(row[1]);
        profile.name = AsText(row[2]);
        profile.level = IntIn(row[3]);
        profile.gender = static_cast<GameServer::eGender>(IntIn(row[4]));
        profile.location = IntIn(row[5]);
        profile.introduction = AsText(row[6]);
        // A lord who has never come has no last login; the computer-kept lords log in by the day alone.
        if (const DateTime at = TimeIn(row[7]); at != DateTime{}) {
            profile.lastLoginAt = at;
        } else if (const DateTime day = TimeIn(row[8]); day != DateTime{}) {
            profile.lastLoginAt = day;
        }
        if (std::holds_alternative<std::monostate>(row[9])) continue;
        face.isTownLord = AsInt(row[9]) != 0;
        TellLord(CardIn(row, 10), profile);
    }
    return faces;
}

/// Fills each lord's helper deck, which is his first, with its gear, and the alliance and the like that `viewer`
/// holds for him. The friendships are those of Faces, in its order.
void FillDecks(Store& store, int viewer, const std::string& ids, std::vector<RDHTypes::Friendship*>& friendships) {
    static const std::string kDecks = fmt::format(
        "SELECT json_extract(deck.value, '$.name'), gear.value,"
        " (SELECT json_extract(value, '$.state') FROM holdings WHERE player = ?1 AND kind = '{friend}' AND"
        " id = page.value),"
        " EXISTS (SELECT 1 FROM holdings WHERE player = ?1 AND kind = '{like}' AND id = page.value)"
        " FROM json_each(?2) AS page"
        " LEFT JOIN holdings AS deck ON deck.player = page.value AND deck.kind = '{deck}' AND deck.id = 0"
        " LEFT JOIN holdings AS gear ON deck.value IS NOT NULL AND gear.player = page.value AND"
        " gear.kind = '{gear}' AND gear.id = json_extract(deck.value, '$.gear_manageid')"
        " ORDER BY page.key",
        fmt::arg("friend", Kind::kFriend), fmt::arg("like", Kind::kLike), fmt::arg("deck", Kind::kDeck),
        fmt::arg("gear", Kind::kGear));
    const std::vector<SqlRow> rows = store.Run(kDecks, {int64_t{viewer}, ids});
    for (size_t index = 0; index < rows.size() && index < friendships.size(); ++index) {
        const SqlRow& row = rows[index];
        RDHTypes::Friendship& friendship = *friendships[index];
        friendship.state = static_cast<GameServer::eFriendState>(IntIn(row[2]));
        friendship.liked = AsInt(row[3]) != 0;
        friendship.deck_name = AsText(row[0]);
        if (std::holds_alternative<std::monostate>(row[1])) continue;
        const auto gear = JsonMapper::ToObject<RDHTypes::DeckGear>(AsText(row[1]));
        friendship.deck_gearId = gear.gearId;
        friendship.deck_gearLv = gear.level;
        friendship.deck_gearExtraAbilities = gear.extraAbilities;
    }
}

/// Fills each lord's helper deck with its cards, in slot order, leaving out the slots whose card he no longer holds.
void FillDeckCards(Store& store, const std::string& ids, std::vector<RDHTypes::Friendship*>& friendships) {
    static const std::string kCards = fmt::format(
        "SELECT page.key, {} FROM json_each(?) AS page"
        " JOIN holdings AS deck ON deck.player = page.value AND deck.kind = '{deck}' AND deck.id = 0"
        // A cross join keeps the loops in this order: each slot of the deck, then its card by the id, rather than
        // every card that the lord holds.
        " CROSS JOIN json_each(deck.value, '$.manageIds') AS slot"
        " CROSS JOIN holdings AS card INDEXED BY holdings_cards ON card.player = page.value AND card.kind = '{card}' "
        "AND"
        " card.id = slot.value AND slot.value > 0"
        " ORDER BY page.key, slot.key",
        CardFields("json_extract(card.value, '$.{0}')"), fmt::arg("deck", Kind::kDeck), fmt::arg("card", Kind::kCard));
    for (const SqlRow& row : store.Run(kCards, {ids})) {
        const auto index = static_cast<size_t>(AsInt(row[0]));
        if (index >= friendships.size()) continue;
        RDHTypes::Friendship& friendship = *friendships[index];
        const RDHTypes::DeckCard card = CardIn(row, 1);
        friendship.deck_ids.push_back(card.cardId);
        friendship.deck_levels.push_back(card.level);
        friendship.deck_arousals.push_back(card.arousal);
        friendship.deck_break_counts.push_back(card.break_count);
        friendship.p_deck_break_counts.push_back(card.p_break_count);
        friendship.sp_deck_break_counts.push_back(card.sp_break_count);
    }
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

std::vector<RDHTypes::PlayerProfile> Profiles(Store& store, const std::vector<int>& playerIds) {
    std::vector<RDHTypes::PlayerProfile> profiles;
    profiles.reserve(playerIds.size());
    for (Face& face : Faces(store, playerIds)) profiles.push_back(std::move(face.profile));
    return profiles;
}

void FillProfile(Store& store, int playerId, RDHTypes::PlayerProfile& profile) {
    profile = std::move(Profiles(store, {playerId}).front());
}

std::vector<std::shared_ptr<RDHTypes::Friendship>> Friendships(Store& store, int viewer,
                                                               const std::vector<int>& playerIds) {
    std::vector<std::shared_ptr<RDHTypes::Friendship>> found;
    std::vector<RDHTypes::Friendship*> friendships;
    for (Face& face : Faces(store, playerIds)) {
        auto friendship = std::make_shared<RDHTypes::Friendship>();
        static_cast<RDHTypes::PlayerProfile&>(*friendship) = std::move(face.profile);
        // Only a lord of the town lends the squad his town skill.
        if (face.isTownLord) {
            friendship->town_commanderId = friendship->commanderId;
            friendship->town_commanderLevel = friendship->commanderLevel;
            friendship->town_commanderArousal = friendship->commanderArousal;
            friendship->town_commanderBreakCount = friendship->commanderBreakCount;
            friendship->p_town_commanderBreakCount = friendship->p_commanderBreakCount;
            friendship->sp_town_commanderBreakCount = friendship->sp_commanderBreakCount;
        }
        friendships.push_back(friendship.get());
        found.push_back(std::move(friendship));
    }
    const std::string ids = IdList(playerIds);
    FillDecks(store, viewer, ids, friendships);
    FillDeckCards(store, ids, friendships);
    return found;
}

std::vector<std::shared_ptr<RDHTypes::Friendship>> Friendships(Call& call) {
    static const std::string kLinked = fmt::format(
        "SELECT links.id FROM holdings AS links JOIN players ON players.id = links.id WHERE links.player = ? AND"
        " links.kind = '{}' AND coalesce(json_extract(links.value, '$.state'), {}) NOT IN ({}, {}) ORDER BY links.id",
        Kind::kFriend, static_cast<int>(GameServer::eFriendState::None),
        static_cast<int>(GameServer::eFriendState::None), static_cast<int>(GameServer::eFriendState::Declined));
    std::vector<int> others;
    for (const SqlRow& row : call.store.Run(kLinked, {int64_t{call.account.Id()}})) others.push_back(IntIn(row[0]));
    return Friendships(call.store, call.account.Id(), others);
}

std::vector<int> Allies(Store& store, int playerId) {
    static const std::string kAllies = fmt::format(
        "SELECT id FROM holdings WHERE player = ? AND kind = '{}' AND json_extract(value, '$.state') = {}"
        " ORDER BY id",
        Kind::kFriend, static_cast<int>(GameServer::eFriendState::Accepted));
    std::vector<int> allies;
    for (const SqlRow& row : store.Run(kAllies, {int64_t{playerId}})) allies.push_back(IntIn(row[0]));
    return allies;
}

std::vector<std::vector<int>> Specialities(Store& store, const std::vector<int>& playerIds) {
    static const std::string kHeld =
        "SELECT json_extract(state, '$.specialityIds') FROM json_each(?) AS page JOIN players ON players.id ="
        " page.value ORDER BY page.key";
    const std::vector<SqlRow> rows = store.Run(kHeld, {IdList(playerIds)});
    RefuseIf(rows.size() != playerIds.size(), GameServer::eResult::PLAYER_NOT_FOUND);
    std::vector<std::vector<int>> held;
    held.reserve(rows.size());
    for (const SqlRow& row : rows) {
        const std::string list = AsText(row[0]);
        held.push_back(list.empty() ? std::vector<int>{} : JsonMapper::ToObject<std::vector<int>>(list));
    }
    return held;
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
    for (const std::vector<int>& held : Specialities(store, Allies(store, playerId))) {
        for (const int id : held) {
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
    const std::vector<int> held = Specialities(store, {other}).front();
    for (const int id : held) {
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
    const int id = liked.NextId(kLikesReceived);
    liked.Put(kLikesReceived, id, history);
    // Only the newest likes are kept: a popular lord's history would otherwise grow with the world and the days.
    store.Run("DELETE FROM holdings WHERE player = ? AND kind = ? AND id <= ?",
              {int64_t{liked.Id()}, kLikesReceived, int64_t{id - kLikesKept}});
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

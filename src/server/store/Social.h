// Other players as the screens show them: profiles, allies and their decks, specialities and mail.
#pragma once

#include <memory>
#include <vector>

#include "game/api/records/Cards.h"
#include "game/api/records/Player.h"
#include "game/api/records/Social.h"
#include "server/routes/Route.h"
#include "server/store/Letters.h"

namespace tw::Server {

/// One side of an alliance, kept by each of the two players under the other's id.
struct FriendLink {
    GameServer::eFriendState state{};
    DateTime since;
    FIELDS(state, since);
};

/// Shows a card as the lord that stands for a player or a town, in any record with the fields of a profile's lord.
template <class Target>
void TellLord(const RDHTypes::DeckCard& lord, Target& target) {
    target.commanderId = lord.cardId;
    target.commanderLevel = lord.level;
    target.commanderArousal = lord.arousal;
    target.commanderBreakCount = lord.break_count;
    target.p_commanderBreakCount = lord.p_break_count;
    target.sp_commanderBreakCount = lord.sp_break_count;
}

bool PlayerExists(Store& store, int playerId);

/// The profiles of a page of lords, in its order. A few statements read the page's lords together, and only the
/// fields that a profile shows, so that a page costs what it shows rather than the lords' whole records. The ids are
/// distinct. Throws Refusal PLAYER_NOT_FOUND when one names no player.
std::vector<RDHTypes::PlayerProfile> Profiles(Store& store, const std::vector<int>& playerIds);
/// Fills the profile's part of any record that derives from it. Throws Refusal PLAYER_NOT_FOUND.
void FillProfile(Store& store, int playerId, RDHTypes::PlayerProfile& profile);
/// The profiles of a page of lords, as Profiles reads them, each with his helper deck and his town's lord, and the
/// alliance and the like that `viewer` holds for him.
std::vector<std::shared_ptr<RDHTypes::Friendship>> Friendships(Store& store, int viewer,
                                                               const std::vector<int>& playerIds);

/// The alliances of the session's player in every state but None and Declined.
std::vector<std::shared_ptr<RDHTypes::Friendship>> Friendships(Call& call);
/// The ids of the accepted allies of a player.
std::vector<int> Allies(Store& store, int playerId);
/// The specialities that each of a page of lords holds, in the page's order, read from that field alone. Throws
/// Refusal PLAYER_NOT_FOUND when an id names no player.
std::vector<std::vector<int>> Specialities(Store& store, const std::vector<int>& playerIds);
/// Whether `other` is an accepted ally of the player.
bool IsAlly(Store& store, int playerId, int other);
/// Pays the ally who helped the session's player (raised a building in his town, supported him in a battle) the
/// gacha points of the help, and counts the help and the points in the two fields of the ally's social notes that
/// he is told of at his next login. Throws Refusal FRIEND_NOT_FOUND when `allyId` is no ally of the player.
void PayAllyForHelp(Call& call, int allyId, int points, int RDHTypes::SocialBonus::*helps,
                    int RDHTypes::SocialBonus::*earned);
/// True when a player has as many accepted allies as his level and his bought places allow. Open proposals hold
/// no place: the ally list counts only accepted allies, and an acceptance checks the limit of both sides.
bool AlliesFull(Store& store, int playerId);
/// The specialities that a player's allies hold, each once.
std::vector<int> AllySpecialities(Store& store, int playerId);
/// Throws Refusal FRIENDSHIP_MAX_COUNT_EXCEEDED when the player has no place for another ally, and
/// FRIENDSHIP_TARGET_MAX_COUNT_EXCEEDED when `other` has none.
void RefuseIfAlliesFull(Store& store, int playerId, int other);
/// Answers yes to the proposal that `other` made to the player: both become allies. Returns the specialities that
/// the new ally brings and no other ally of the player held. Throws Refusal INVALID_FRIENDSHIP_STATE when no such
/// proposal waits, and the refusals of RefuseIfAlliesFull.
std::vector<int> AcceptProposal(Store& store, int playerId, int other, const DateTime& now);

/// The letters that the player has not read, counted by the index of unread letters.
int UnreadMail(Store& store, int playerId);

inline constexpr const char* kLikesReceived = "likehistory";
/// How many of the likes that a lord has received are kept, the newest: twice the page that the game shows.
inline constexpr int kLikesKept = 100;
/// Keeps a like in the liked player's history and pays its town's reward; the caller flushes `liked`.
void ReceiveLike(Store& store, int from, Account& liked, int townCd, const DateTime& now);

/// Whether a device plays the player; the other lords of the world have none and are played by the server.
bool HasDevice(Store& store, int playerId);
/// Sets one side of an alliance; None removes it.
void Link(Store& store, int from, int to, GameServer::eFriendState state, const DateTime& now);
/// Sets the alliance with `other` on both sides: as the session's player keeps it, and as `other` keeps it.
void Relate(Call& call, int other, GameServer::eFriendState mine, GameServer::eFriendState theirs);
/// Keeps a letter for its recipient and its sender under a new id; an invitation names its field and the side that
/// the sender has joined. Returns the id.
int PostLetter(Store& store, int from, int to, const std::string& body, const DateTime& now,
               int battleFieldId = kNoBattle, int side = 0);

/// What the lords without a device have done since the player last looked: they answer the player's applications
/// a while after them, apply to a new player themselves, thank a new ally with a like and a letter, answer letters
/// and invite their allies to the field battles that take entries. Each happens once.
void LetNeighboursAct(Call& call);

}  // namespace tw::Server

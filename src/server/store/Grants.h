// What a player gains: cards, gear, items and experience, kept by the master tables' rules.
#pragma once

#include "base/DateTime.h"
#include "game/api/records/Cards.h"
#include "game/api/records/Gear.h"
#include "game/api/records/Player.h"
#include "game/api/records/Shop.h"

namespace tw {
struct FriendPointReply;
}  // namespace tw

namespace tw::Server {

class Account;

/// A new card at level 1, or at the given level; nothing for an id that the table lacks. Throws Refusal
/// COMMANDER_INVALID_ID.
RDHTypes::DeckCard GrantCard(Account& account, int cardId, const DateTime& now, int level = 1);
/// Adds pieces to the one record of the gear's kind, which is made at level 1 when the player has none. `gearId` may
/// name any level of the kind. Throws Refusal GEAR_INVALID_ID.
RDHTypes::DeckGear GrantGear(Account& account, int gearId, int count, const DateTime& now);
/// Throws Refusal ITEM_NOT_EXIST for an item that the table lacks, and ITEM_SHORTAGE when a count would go below 0.
int AddItems(Account& account, int itemId, int count);
int ItemCount(const Account& account, int itemId);
/// Every item with its name; a stack's management id is its item id.
std::vector<RDHTypes::DeckItem> ItemList(const Account& account);

/// Whether the player holds the town of this code: the level's towns have the codes 1 up to the level's count, the
/// bought ones 4 and up, whatever the level gives, since a device numbers its bought towns from there.
bool OwnsTownCd(const RDHTypes::Player& player, int townCd);

/// How many cards the player may hold: the level's share and what has been bought.
int CommanderCapacity(const RDHTypes::Player& player);
/// A lord who holds more commanders than his level and the room that he bought allow begins no battle, as his
/// device offers none. Throws Refusal COMMANDER_MAX_COUNT.
void RefuseIfOverCommanderCapacity(Account& account);

/// Adds experience to the player, raises the level by the level table, and returns the gems of the levels gained.
int AddPlayerExp(Account& account, int exp);

/// Spends free gems first, then paid ones. Throws Refusal RYO_SHORTAGE, having spent nothing, when they do not reach.
void SpendGems(RDHTypes::Player& player, int64_t gems);
/// Copies the balances into a reply that carries them.
template <class Reply>
void TellGems(const RDHTypes::Player& player, Reply& reply) {
    reply.limitedRyo = player.limitedRyo;
    reply.unlimitedRyo = player.unlimitedRyo;
    reply.ryoLastAddedAt = player.ryoLastAddedAt;
}

/// What a reward brought, by kind, for the replies that tell it.
struct Gains {
    int zeni = 0;
    int food = 0;
    int exp = 0;
    int lvupRyo = 0;  ///< Gems of the levels that the experience gained.
    int ryo = 0;      ///< Free gems, and paid ones below.
    int unlimitedRyo = 0;
    int friendPoint = 0;
    int battlePoint = 0;
    std::vector<RDHTypes::DeckCard> commanders;
    std::vector<RDHTypes::DeckGear> gears;
    std::vector<RDHTypes::PlayersItem> items;
    std::vector<int> buildingIds;
    std::vector<int> specialityIds;
    std::vector<int> bgIds;
    std::vector<int> effectIds;
};

/// Gives `amount` of a kind to the player: coin and rice go to the record, which the device's next totals replace.
/// Throws Refusal INVALID_PRESENT_BOX_ENTRY_KIND for a kind that cannot be given, or the refusal of the grant.
void GiveReward(Account& account, GameServer::ePresentKind kind, int itemId, int amount, int level, const DateTime& now,
                Gains& gains);

/// Puts an entry in the present box, with a new id and 31 days to take it.
RDHTypes::PresentBox SendPresent(Account& account, RDHTypes::PresentBox present, const DateTime& now);
/// The apology for a maintenance: coin, rice, gems, gacha points, gold and a commander, and gems that must be taken
/// within two minutes.
void SendCompensation(Account& account, const DateTime& now);

/// Pays the lord gacha points and tells them with his new total.
void PayGachaPoints(Account& account, int points, FriendPointReply& reply);
/// Pays the gacha points of a post to the social service, and tells them with the lord's new total.
void PayForPost(Account& account, FriendPointReply& reply);

/// The record of the gear kind that `gearId` names; the kind's first level.
int GearKind(int gearId);

}  // namespace tw::Server

// What a deck may hold, and where a deck, its commanders and its gear stand. A deck is put together as the deck editor
// lets a lord do it: a leader and five followers at most, whose costs together stay within the limit of his level, and
// one gear that the leader may wear. A deck stands in one place at a time: at home, in one battle, or out on one
// expedition, and it stays there until that ends. Every route that stores a deck, spends what a deck holds or takes a
// deck out asks here, so that the answer is the same wherever it is asked.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "base/DateTime.h"
#include "base/Json.h"
#include "game/api/records/Cards.h"

namespace tw::Server {

class Account;
struct Call;

/// A deck's places: its leader and five followers.
inline constexpr size_t kDeckPlaces = 6;

/// How many decks the lord has: the first five and those he has bought.
int DeckSlots(Account& account);

/// The costs of the deck's commanders that the lord holds, each as the devices count it, an aroused one's raised.
int DeckCost(const Account& account, const RDHTypes::Deck& deck);

/// Whether the lord could have put the deck together: no more commanders than its places, and a cost within the limit
/// of his level.
bool IsFitDeck(Account& account, const RDHTypes::Deck& deck);

/// Refuses a deck with more commanders than its places (INVALID_PARAMETERS), or one that costs more than the lord's
/// level allows (BATTLE_ENTRY_DECK_COST_OVER).
void RefuseUnfitDeck(Account& account, const RDHTypes::Deck& deck);

// ---- Where things stand

/// The lord's place in the one-to-one lobby, kept until the battle that it led to has been settled.
struct LobbyPlace {
    int regulationId = 0;
    std::vector<int> deckIds;
    int rivalId = 0;  ///< The named rival; 0 for anyone.
    DateTime since;
    int fieldId = 0;  ///< The battle that was made; 0 while waiting.
    FIELDS(regulationId, deckIds, rivalId, since, fieldId);

    /// How long a place waits for its match; after that it has lapsed, and a new entry waits afresh.
    static constexpr int kWaitSeconds = 180;
    /// The lord still waits for his match: his place has not lapsed and no battle has been made of it.
    bool Waits(const DateTime& now) const { return fieldId == 0 && (now - since).TotalSeconds() < kWaitSeconds; }
};
/// The holdings kind of the lobby's places; each lord has one at most, at 0.
inline constexpr const char* kLobbyKind = "psblobby";

/// What holds a deck away from home.
struct Outing {
    enum class Kind {
        Field,   ///< A field battle, or a one-to-one battle, by its field's id.
        Siege,   ///< A united siege, by its id.
        Lobby,   ///< The one-to-one lobby, waiting for a match; id 0.
        Search,  ///< An expedition, by the deck's id.
    };
    Kind kind = Kind::Field;
    int id = 0;
    bool operator==(const Outing&) const = default;
};

/// Where each of the lord's decks that is away stands now, by deck id. It is read from the lord's own records alone:
/// his expeditions, his entries of battles whose fields have not ended, his place in the lobby and the sieges that he
/// entered and has not left, each looked at once; a battle or a siege that is over holds nothing.
std::map<int, Outing> DecksAway(Call& call);

/// Where each of another lord's decks that is away stands now, read from his own records as DecksAway reads them, for
/// the server's own work on his behalf within another lord's request. A field is judged by its stored state and its
/// schedule without resolving its turns, since the field that asks may be one that is being begun; one that may have
/// ended early, and is not yet known to have, still holds its decks.
std::map<int, Outing> DecksAwayOf(Call& call, Account& account);

/// The deck's state as commander/getdeckstatus tells it: 0 at home, 1 in a battle or the lobby, 2 on an expedition.
int DeckStatus(const std::map<int, Outing>& away, int deckId);

/// Takes the decks out to `to`: refuses a deck that stands anywhere else now, and a lord who waits in the one-to-one
/// lobby for another battle. An expedition is refused with SEARCH_DECK_USING_IN_BATTLE or
/// SEARCH_DECK_USING_IN_SEARCH, a battle with BATTLE_DECK_USING_IN_SEARCH or BATTLE_ENTRY_CANT_DUPLICATE. A siege is
/// noted among the lord's records, so that its deck is known to stand there until the siege ends or he leaves it.
/// A route calls it before its own entry work: a refusal after it keeps nothing of the note.
void TakeOut(Call& call, Outing to, const std::vector<int>& deckIds);

/// The deck that holds the commander, if any: a commander stands in one deck at most.
std::optional<int> DeckOfCommander(const Account& account, int manageId);

/// How many of the lord's decks carry the gear.
int DecksWearing(const Account& account, int gearManageId);

/// How many decks one gear may stand on: one for each piece held, and one for a gear whose pieces have all gone into
/// raising it, which is still held.
int DecksGearAllows(const RDHTypes::DeckGear& gear);

/// Refuses gear on the deck that its leader, the deck's first commander, may not wear by the gear's job, commander and
/// clan (GEAR_FAMILY_FAILED), as the deck editor tests it. A deck without commanders, a leader or a gear that the
/// tables lack, passes.
void RefuseUnwearableGear(const Account& account, const RDHTypes::Deck& deck);

}  // namespace tw::Server

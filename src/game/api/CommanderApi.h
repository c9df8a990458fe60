// Commander cards and decks. Cards are named by their management ids.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/api/Endpoint.h"
#include "game/api/Holdings.h"
#include "game/api/records/Cards.h"

namespace tw {

ENDPOINT(118, Commander, Getlist, "commander/getlist", NoBody, CommandersReply);

struct CardReply : RDHBase {
    RDHTypes::DeckCard card;
    REPLY_FIELDS(card);
};
ENDPOINT(128, Commander, Getparam, "commander/getparam", ManageIdBody, CardReply);

// ---- Decks. A list of decks goes by position and has a gap where a deck has no slots. ----

struct RDHCommanderGetdeck : RDHBase {
    std::vector<std::optional<RDHTypes::Deck>> decks;
    REPLY_FIELDS(decks);
};
ENDPOINT(117, Commander, Getdeck, "commander/getdeck", NoBody, RDHCommanderGetdeck);

enum class eDeckStatus { Free, InBattle, OnSearch };

struct RDHCommanderGetdeckstatus : RDHBase {
    std::vector<eDeckStatus> status;
    REPLY_FIELDS(status);
};
ENDPOINT(119, Commander, Getdeckstatus, "commander/getdeckstatus", NoBody, RDHCommanderGetdeckstatus);

struct DeckBody {
    int deckId = 0;
    RDHTypes::Deck deck;
    FIELDS(deckId, deck);
};
ENDPOINT(122, Commander, Setdeck, "commander/setdeck", DeckBody, RDHBase);

struct DecksBody {
    std::vector<std::optional<RDHTypes::Deck>> decks;
    FIELDS(decks);
};
ENDPOINT(126, Commander, Setdecks, "commander/setdecks", DecksBody, RDHBase);

// ---- Working on cards. Rice is the client's to count, so it sends what it holds and gets the new total. ----

struct PowerupBody {
    int foodTotal = 0;
    int baseCommander = 0;
    std::vector<int> manageIds;
    FIELDS(foodTotal, baseCommander, manageIds);
};
struct RDHCommanderPowerup : RDHBase {
    RDHTypes::DeckCard card;
    int food = 0;
    int foodTotal = 0;
    int success = 0;  ///< 1 for a great success.
    int limitbreak = 0;
    int p_limitbreak = 0;
    int sp_limitbreak = 0;
    REPLY_FIELDS(card, food, foodTotal, success, limitbreak, p_limitbreak, sp_limitbreak);
};
ENDPOINT(127, Commander, Powerup, "commander/powerup", PowerupBody, RDHCommanderPowerup);

struct ArousalBody {
    int baseCommander = 0;
    std::vector<int> manageIds;
    FIELDS(baseCommander, manageIds);
};
ENDPOINT(116, Commander, Arousal, "commander/arousal", ArousalBody, CardReply);

/// A returned card that is aroused is a new card in place of the base.
ENDPOINT(129, Commander, Special_Arousal, "commander/special_arousal", ArousalBody, CardReply);

struct CardSaleBody {
    std::vector<int> manageIds;
    int foodTotal = 0;
    FIELDS(manageIds, foodTotal);
};
struct RDHCommanderSell : RDHBase {
    int food = 0;
    int foodTotal = 0;
    int battlePoint = 0;
    int battlePointTotal = 0;
    REPLY_FIELDS(food, foodTotal, battlePoint, battlePointTotal);
};
ENDPOINT(120, Commander, Sell, "commander/sell", CardSaleBody, RDHCommanderSell);

struct RDHCommanderGenerate : RDHBase {
    std::shared_ptr<RDHTypes::DeckCard> commander;  ///< Null when the value gathered does not yet make a card.
    REPLY_FIELDS(commander);
};
ENDPOINT(123, Commander, Generate, "commander/generate", ManageIdsBody, RDHCommanderGenerate);

ENDPOINT(121, Commander, Getgenerateinfo, "commander/getgenerateinfo", NoBody, GenerateInfoReply);
ENDPOINT(125, Commander, Favorite, "commander/favorite", ProtectBody, RDHBase);

struct ProtectManyBody {
    std::vector<int> manageIds;
    int enable = 0;
    FIELDS(manageIds, enable);
};
ENDPOINT(124, Commander, Favorites, "commander/favorites", ProtectManyBody, RDHBase);

}  // namespace tw

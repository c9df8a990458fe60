// Gachas.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/api/Endpoint.h"
#include "game/api/Holdings.h"
#include "game/api/records/Cards.h"
#include "game/api/records/Gear.h"

namespace tw {

struct RDHGachaGet_List : RDHBase {
    std::vector<std::shared_ptr<RDHTypes::Gacha>> gachas;
    int bannerABVer = 0;  ///< The version of the gacha pictures' bundles.
    int bannerNum = 0;
    int isLimited = 0;
    std::string infoUrl;
    REPLY_FIELDS(gachas, bannerABVer, bannerNum, isLimited, infoUrl);
};
ENDPOINT(186, Gacha, Get_List, "gacha/get_list", NoBody, RDHGachaGet_List);

struct GachaRatesBody {
    int id = 0;
    int kakuteiFlag = 0;  ///< 1 asks for the cards of the guaranteed draw.
    FIELDS(id, kakuteiFlag);
};
struct RDHGachaGet_Commander_List : RDHBase {
    std::vector<RDHTypes::GachaCommander> commanders;
    REPLY_FIELDS(commanders);
};
ENDPOINT(187, Gacha, Get_Commander_List, "gacha/get_commander_list", GachaRatesBody, RDHGachaGet_Commander_List);

struct GachaPlayBody {
    int id = 0;
    int cnt = 0;  ///< More than 1 only for a gacha that costs points.
    FIELDS(id, cnt);
};
struct RDHGachaPlay : GemReply {
    std::vector<RDHTypes::DeckCard> commanders;
    std::vector<RDHTypes::DeckGear> gears;
    std::vector<RDHTypes::DeckItem> playersItems;                ///< Won in this draw.
    std::optional<std::vector<RDHTypes::DeckItem>> resultItems;  ///< All that the player now holds, when sent.
    std::optional<int> friendPoint;  ///< The new total; when absent, the points held are unchanged.
    int refresh = 0;                 ///< 1 when the list of gachas has changed.
    GEM_REPLY_FIELDS(commanders, gears, playersItems, resultItems, friendPoint, refresh);
};
ENDPOINT(185, Gacha, Play, "gacha/play", GachaPlayBody, RDHGachaPlay);

// ---- The tutorial's pick ----

struct RDHGachaFlyingget_List : RDHBase {
    std::vector<std::array<int, 2>> items;  ///< A card's id and its weight.
    REPLY_FIELDS(items);
};
ENDPOINT(184, Gacha, Flyingget_List, "gacha/flyingget_list", NoBody, RDHGachaFlyingget_List);

struct CardIdsBody {
    std::vector<int> cardIds;
    FIELDS(cardIds);
};
ENDPOINT(188, Gacha, Flyingget, "gacha/flyingget", CardIdsBody, CommandersReply);

}  // namespace tw

// Gear and items. Gear is named by its management id.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/api/Endpoint.h"
#include "game/api/Holdings.h"
#include "game/api/records/Gear.h"

namespace tw {

struct RDHGearGetlist : RDHBase {
    std::vector<RDHTypes::DeckGear> gears;
    std::vector<RDHTypes::DeckItem> items;
    REPLY_FIELDS(gears, items);
};
ENDPOINT(50, Gear, Getlist, "gear/getlist", NoBody, RDHGearGetlist);

struct GearReply : RDHBase {
    RDHTypes::DeckGear gear;
    REPLY_FIELDS(gear);
};
ENDPOINT(60, Gear, Getparam, "gear/getparam", ManageIdBody, GearReply);

struct RDHGearPowerup : RDHBase {
    RDHTypes::DeckGear gear;
    int battlePoint = 0;
    REPLY_FIELDS(gear, battlePoint);
};
ENDPOINT(59, Gear, Powerup, "gear/powerup", ManageIdBody, RDHGearPowerup);

struct GearAndItemsReply : RDHBase {
    RDHTypes::DeckGear gear;
    std::vector<RDHTypes::DeckItem> items;
    REPLY_FIELDS(gear, items);
};
ENDPOINT(54, Gear, Powerupitem, "gear/powerupitem", ManageIdBody, GearAndItemsReply);
ENDPOINT(48, Gear, Limitbreak, "gear/limitbreak", ManageIdBody, GearAndItemsReply);
ENDPOINT(49, Gear, Protect, "gear/protect", ProtectBody, RDHBase);

// A piece of a stack may be sold or given up again and again with the same body, so these bodies name their request:
// the device draws a `requestId` for each sale or generation and keeps it when it sends the request again, after its
// reply was lost, which the server then answers as the first time and pays once. Without one, every request is made.

/// One piece is sold for each time that a gear is named.
struct GearSaleBody {
    std::vector<int> manageIds;
    int zeniTotal = 0;
    std::optional<std::string> requestId;
    FIELDS(manageIds, zeniTotal, requestId);
};
struct RDHGearSell : RDHBase {
    int zeni = 0;
    int zeniTotal = 0;
    REPLY_FIELDS(zeni, zeniTotal);
};
ENDPOINT(53, Gear, Sell, "gear/sell", GearSaleBody, RDHGearSell);

/// All that the player holds.
struct ItemsReply : RDHBase {
    std::vector<RDHTypes::DeckItem> items;
    REPLY_FIELDS(items);
};
/// One piece of each gear named is given up.
struct GearMaterialsBody {
    std::vector<int> manageIds;
    std::optional<std::string> requestId;
    FIELDS(manageIds, requestId);
};
ENDPOINT(51, Gear, Generateitem, "gear/generateitem", GearMaterialsBody, ItemsReply);

ENDPOINT(52, Gear, Getgenerateiteminfo, "gear/getgenerateiteminfo", NoBody, GenerateInfoReply);

// ---- Extra abilities: one is drawn, and then set or cancelled ----

struct RDHGearGetextraability : RDHBase {
    RDHTypes::DeckGear gear;  ///< Without a candidate when the draw failed.
    std::vector<RDHTypes::DeckItem> items;
    int battle_point = 0;
    REPLY_FIELDS(gear, items, battle_point);
};
ENDPOINT(56, Gear, Getextraability, "gear/getextraability", ManageIdBody, RDHGearGetextraability);

ENDPOINT(57, Gear, Setextraability, "gear/setextraability", ManageIdBody, GearReply);
ENDPOINT(58, Gear, Cancelextraability, "gear/cancelextraability", ManageIdBody, GearReply);

struct RDHGearResetextraability : RDHBase {
    RDHTypes::DeckGear gear;
    int battle_point = 0;
    REPLY_FIELDS(gear, battle_point);
};
ENDPOINT(55, Gear, Resetextraability, "gear/resetextraability", ManageIdBody, RDHGearResetextraability);

// ---- Items ----

ENDPOINT(222, Item, Getlist, "item/getlist", NoBody, ItemsReply);
ENDPOINT(221, Item, Getparam, "item/getparam", ManageIdBody, ItemsReply);

}  // namespace tw

// The present box, which also holds the treasure boxes won in battle.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/api/Endpoint.h"
#include "game/api/records/Cards.h"
#include "game/api/records/Shop.h"

namespace tw {

struct PresentListBody {
    int kind = 0;  ///< 0 for all.
    int limit = 0;
    int offset = 0;
    FIELDS(kind, limit, offset);
};
struct RDHPresent_BoxGet_List : RDHBase {
    // Presents and treasure boxes come as two lists, each with its own count. A null entry in
    // either one turns the whole reply into an ERROR.
    std::vector<std::shared_ptr<RDHTypes::PresentBox>> entries;
    int entryCount = 0;
    std::vector<std::shared_ptr<RDHTypes::PresentBox>> treasures;
    int treasureCount = 0;
    REPLY_FIELDS(entries, entryCount, treasures, treasureCount);
};
ENDPOINT(193, Present_Box, Get_List, "present_box/get_list", PresentListBody, RDHPresent_BoxGet_List, .hasQuery = true);

/// The gem balance leaves out `lvupRyo`, which the client adds.
struct RDHPresent_BoxTake : GemReply {
    int zeni = 0;
    int food = 0;
    int exp = 0;
    // Not part of Ryo(): with 30 free gems, 20 paid ones and 5 here, Ryo() gives 50 and the client
    // must show 55.
    int lvupRyo = 0;
    std::vector<RDHTypes::DeckCard> commanders;
    std::vector<RDHTypes::DeckGear> gears;
    // Held by value, so there is no null to test for when the present was something else.
    RDHTypes::PlayersItem item;
    int buildingId = 0;
    int specialityId = 0;  ///< 0 or -1 for none.
    int bgId = 0;
    int effectId = 0;

    // The player afterwards.
    int lv = 0;
    // This group holds new totals that replace the player's values, unlike the gains above, which
    // are added. In an ERROR reply they are all 0, so copy them only after Succeeded().
    int totalExp = 0;
    int friendPoint = 0;
    int battlePoint = 0;
    GEM_REPLY_FIELDS(zeni, food, exp, lvupRyo, commanders, gears, item, buildingId, specialityId, bgId, effectId, lv,
                     totalExp, friendPoint, battlePoint);
};
ENDPOINT(195, Present_Box, Take, "present_box/take", IdBody, RDHPresent_BoxTake);

struct RDHPresent_BoxTake_Many : GemReply {
    // JSON object keys are text, hence the string key for a numeric id. Each entry has its own
    // result here, apart from the `resultCode` of the whole request.
    std::map<std::string, GameServer::eResult> results;  ///< By the entry's id in decimal.
    int zeni = 0;
    int food = 0;
    int exp = 0;
    int lvupRyo = 0;
    std::vector<RDHTypes::DeckCard> commanders;
    std::vector<RDHTypes::DeckGear> gears;
    std::vector<RDHTypes::PlayersItem> items;
    // Where the reply to a single take has one id, this one has lists, since several entries may
    // each bring an unlock.
    std::vector<int> buildingIds;
    std::vector<int> specialityIds;
    std::vector<int> bgIds;
    std::vector<int> effectIds;

    // The player afterwards.
    int lv = 0;
    int totalExp = 0;
    int friendPoint = 0;
    int battlePoint = 0;
    GEM_REPLY_FIELDS(results, zeni, food, exp, lvupRyo, commanders, gears, items, buildingIds, specialityIds, bgIds,
                     effectIds, lv, totalExp, friendPoint, battlePoint);

    // Looks up id 42 under the key "42". An id that the server did not mention counts as not
    // taken, the same as one with any result but SUCCESS. The reply's own `resultCode` is not
    // consulted.
    bool WasTaken(int id) const {
        const auto found = results.find(std::to_string(id));
        return found != results.end() && found->second == GameServer::eResult::SUCCESS;
    }
};
ENDPOINT(194, Present_Box, Take_Many, "present_box/take_many", IdListBody, RDHPresent_BoxTake_Many);

}  // namespace tw

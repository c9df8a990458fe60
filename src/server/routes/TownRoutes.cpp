// Towns, visits to other players' towns, and the storehouse of buildings.
#include <algorithm>

#include "game/api/TownApi.h"
#include "game/api/records/Cards.h"
#include "game/api/records/Town.h"
#include "game/master/TownRecord.h"
#include "server/routes/Counts.h"
#include "server/routes/Terms.h"
#include "server/store/Amounts.h"
#include "server/store/Grants.h"
#include "server/store/Social.h"

namespace tw::Server {
namespace {
namespace towns {

// A town text beyond its bound is answered with INVALID_PARAMETERS, while the name carries no code
// of its own.
const Bounds kTownBounds = {{"name", Counts::kTownName},
                            {"gridData", &Counts::LordTownText, GameServer::eResult::INVALID_PARAMETERS}};
// A move sends the town along with the slots, so it takes the bounds of a save and adds one for
// each list.
const Bounds kStorageMoveBounds = {{"name", Counts::kTownName},
                                   {"gridData", &Counts::LordTownText, GameServer::eResult::INVALID_PARAMETERS},
                                   {"slotIds", &Counts::LordStorage},
                                   {"buildingIds", &Counts::LordStorage}};

// The number of slots, not the last slot: with 10 extra the player has 30, numbered 0 to 29.
int StorageSlots(const RDHTypes::Player& player) {
    return Terms::kBaseStorage + player.extraBldgStorCapacity;
}

/// Checks and keeps a town that the device sends.
void KeepTown(Call& call, const RDHTypes::TownData& town, int selectedTownCd) {
    using GameServer::eResult;
    // Every check comes before the first write, so a refused town leaves the stored one and the
    // selection as they were.
    const RDHTypes::Player& player = call.account.Record();
    RefuseIf(!OwnsTownCd(player, town.townCd), eResult::TOWN_CD_OUT_OF_RANGE);
    RefuseIf(!OwnsTownCd(player, selectedTownCd), eResult::TOWN_CD_OUT_OF_RANGE);
    // Decoding only proves that the text is readable. The result is dropped and the text is stored
    // as it was sent.
    RefuseIf(!TownRecord::Decode(town.gridData), eResult::INVALID_PARAMETERS);
    // 0 stands for a town without a commander. Any other id must be among the player's own cards.
    if (town.playersCommanderId != 0) {
        RefuseIf(!call.account.Find<RDHTypes::DeckCard>(Kind::kCard, town.playersCommanderId),
                 eResult::COMMANDER_MANAGEID_NOT_EXIST);
    }
    call.account.Put(Kind::kTown, town.townCd, town);
    // Visit falls back on this selection when a request names no town. It may differ from the town
    // just saved, but must be one that the player owns.
    call.account.Notes().selectedTownCd = selectedTownCd;
}

void Save(Call& call, const TownSaveBody& body, RDHBase&) {
    KeepTown(call, {body.name, body.gridData, body.townCd, body.playersCommanderId}, body.selectedTownCd);
}

// Looks only among the caller's own towns. An owned town that was never saved has no entry and is
// refused.
void Load(Call& call, const TownCodeBody& body, RDHTownLoad& reply) {
    const std::optional<RDHTypes::TownData> town = call.account.Find<RDHTypes::TownData>(Kind::kTown, body.townCd);
    RefuseIf(!town, GameServer::eResult::TOWN_NOT_FOUND);
    reply.name = town->name;
    reply.gridData = town->gridData;
    reply.townCd = town->townCd;
    reply.liked = call.account.Record().like;
}

/// The towns of one lord that the player has visited on a game day, kept by the player under the lord's id.
struct DayVisits {
    // The value of call.Today() at the visit. A record from another day counts as empty.
    DateTime day;
    std::vector<int> townCds;
    FIELDS(day, townCds);
};
// The kind is written into the SQL text, and OfKind throws for a name with anything but the
// letters a to z.
inline constexpr const char* kVisited = "visited";

/// Whether this is the player's first visit of the day to the town, which is noted: only that one counts towards the
/// lord's visitors, however often the player comes back.
bool IsFirstVisitToday(Call& call, int ownerId, int townCd) {
    DayVisits visits = call.account.Find<DayVisits>(kVisited, ownerId).value_or(DayVisits{});
    // A new day empties the list, so there is one record for each lord and it holds one day. If
    // town 1 was seen yesterday, today's first visit to it gives true, a second gives false, and
    // town 2 still gives true.
    if (visits.day != call.Today()) visits = {.day = call.Today(), .townCds = {}};
    if (std::ranges::find(visits.townCds, townCd) != visits.townCds.end()) return false;
    visits.townCds.push_back(townCd);
    call.account.Put(kVisited, ownerId, visits);
    return true;
}

/// Another player's town; the first visit of a day counts towards that player's visitors.
void Visit(Call& call, const PlayersTownBody& body, RDHTownVisit& reply) {
    RefuseIf(!PlayerExists(call.store, body.playerId), GameServer::eResult::PLAYER_NOT_FOUND);
    // A second account beside the caller's, with its own copy of the record and notes. On a visit
    // to the player's own town both stand for the same row.
    Account owner(call.store, body.playerId);
    // Town code 0 asks for the town that the owner has selected. The reply carries the code found
    // here, not the 0 of the request.
    const int townCd = body.townCd == 0 ? owner.Notes().selectedTownCd : body.townCd;
    const std::optional<RDHTypes::TownData> town = owner.Find<RDHTypes::TownData>(Kind::kTown, townCd);
    RefuseIf(!town, GameServer::eResult::TOWN_NOT_FOUND);
    reply.name = town->name;
    reply.gridData = town->gridData;
    reply.townCd = townCd;
    reply.level = owner.Record().level;
    reply.liked = owner.Record().like;
    // The time of the last like is kept by the visitor under the owner's id. It counts as liked
    // from the start of the current day on, so yesterday's like no longer shows.
    if (const auto lastLike = call.account.Find<DateTime>(Kind::kLike, body.playerId)) {
        reply.isLiked = *lastLike >= call.Today();
    }
    // The card is looked up afresh, and if the owner does not hold it the reply goes out without a
    // lord.
    if (const auto lord = owner.Find<RDHTypes::DeckCard>(Kind::kCard, town->playersCommanderId)) TellLord(*lord, reply);
    // The order matters: IsFirstVisitToday notes the visit as it answers, so a player in his own
    // town must be ruled out first.
    if (body.playerId != call.account.Id() && IsFirstVisitToday(call, body.playerId, townCd)) {
        ++owner.Notes().visitors;
        // The owner is not the account of this call, so the raised count is written here.
        owner.Flush();
    }
}

// ---- The storehouse: the device moves buildings and sends the town as it is afterwards ----

void StorageList(Call& call, const PageBody& body, RDHBuilding_StorageGet_List& reply) {
    // The offset is turned into an unsigned index below, where a negative one would become huge.
    RefuseIf(body.limit < 0 || body.offset < 0, GameServer::eResult::INVALID_PARAMETERS);
    const std::vector<int>& stored = call.account.Notes().bldgStorage;
    // The offset counts slots, but the limit counts the buildings found, with 0 for no limit. With
    // 7, 0, 9 stored, offset 1 and limit 1 skip the empty slot 1 and give slot 2 with building 9.
    for (size_t slot = body.offset; slot < stored.size(); ++slot) {
        if (body.limit > 0 && reply.buildings.size() >= static_cast<size_t>(body.limit)) break;
        if (stored[slot] > 0) reply.buildings.push_back({.id = static_cast<int>(slot), .buildingId = stored[slot]});
    }
}

// The two lists run in parallel, and Put and Take index buildingIds by the position in slotIds, so
// equal lengths keep them within bounds.
void CheckMove(const StorageMoveBody& body) {
    RefuseIf(body.slotIds.size() != body.buildingIds.size() || body.slotIds.empty(),
             GameServer::eResult::BUILDING_STORAGE_INVALID_PARAMETER);
}

void Put(Call& call, const StorageMoveBody& body, RDHBase&) {
    CheckMove(body);
    std::vector<int>& stored = call.account.Notes().bldgStorage;
    const int slots = StorageSlots(call.account.Record());
    for (size_t index = 0; index < body.slotIds.size(); ++index) {
        const int slot = body.slotIds[index];
        // Checked before the resize, so that a slot number from the device cannot grow the list
        // beyond the player's capacity.
        RefuseIf(slot < 0 || slot >= slots, GameServer::eResult::BUILDING_STORAGE_FULL);
        // The list grows only as far as the highest slot used. Putting into slot 4 of a list of
        // two makes it five long, with the new slots at 0, which means empty.
        if (stored.size() <= static_cast<size_t>(slot)) stored.resize(slot + 1);
        RefuseIf(stored[slot] > 0, GameServer::eResult::BUILDING_STORAGE_NOT_EMPTY);
        stored[slot] = body.buildingIds[index];
    }
    KeepTown(call, {body.name, body.gridData, body.townCd, body.playersCommanderId}, body.selectedTownCd);
}

void Take(Call& call, const StorageMoveBody& body, RDHBase&) {
    using GameServer::eResult;
    CheckMove(body);
    std::vector<int>& stored = call.account.Notes().bldgStorage;
    for (size_t index = 0; index < body.slotIds.size(); ++index) {
        const int slot = body.slotIds[index];
        // Measured against the list and not the capacity: a slot within the capacity that the list
        // has never reached is refused as invalid, not as empty.
        RefuseIf(slot < 0 || static_cast<size_t>(slot) >= stored.size(), eResult::BUILDING_STORAGE_INVALID_SLOT);
        RefuseIf(stored[slot] <= 0, eResult::BUILDING_STORAGE_EMPTY);
        // The device must name the building it expects in the slot, so a move based on an outdated
        // list is refused.
        RefuseIf(stored[slot] != body.buildingIds[index], eResult::BUILDING_STORAGE_DIFFERENT_EXIST);
        // The slot is zeroed, not erased, because a slot's number is its position and the later
        // ones would shift. A slot named twice in one request is found empty the second time.
        stored[slot] = 0;
    }
    KeepTown(call, {body.name, body.gridData, body.townCd, body.playersCommanderId}, body.selectedTownCd);
}

// Discards the buildings for good. They do not return to a town, so no town is sent or kept, and
// no building ids are compared.
void Delete(Call& call, const StorageSlotsBody& body, RDHBase&) {
    using GameServer::eResult;
    RefuseIf(body.slotIds.empty(), eResult::BUILDING_STORAGE_INVALID_PARAMETER);
    std::vector<int>& stored = call.account.Notes().bldgStorage;
    for (const int slot : body.slotIds) {
        RefuseIf(slot < 0 || static_cast<size_t>(slot) >= stored.size(), eResult::BUILDING_STORAGE_INVALID_SLOT);
        RefuseIf(stored[slot] <= 0, eResult::BUILDING_STORAGE_EMPTY);
        stored[slot] = 0;
    }
}

// Visit writes only on the first visit of a day to another player's town, hence MostlyReads where
// Load and StorageList only read.
const RouteGroup kTowns([](Router& router) {
    using namespace GameServer;
    router.On(Town::Save, Save, kTownBounds);
    router.On(Town::Load, Load).OnlyReads();
    router.On(Town::Visit, Visit).MostlyReads();
    router.On(Building_Storage::Get_List, StorageList).OnlyReads();
    router.On(Building_Storage::Put, Put, kStorageMoveBounds);
    router.On(Building_Storage::Take, Take, kStorageMoveBounds);
    router.On(Building_Storage::Delete, Delete, {{"slotIds", &Counts::LordStorage}});
});

}  // namespace towns
}  // namespace
}  // namespace tw::Server

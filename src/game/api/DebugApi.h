// What a server offers to developers only.
#pragma once

#include <string>
#include <vector>

#include "game/api/Endpoint.h"
#include "game/api/GearApi.h"
#include "game/api/Holdings.h"
#include "game/api/PsbApi.h"
#include "game/api/SearchApi.h"
#include "game/api/WtbApi.h"

namespace tw {

// ---- A player's holdings ----

struct DebugCardBody {
    int playerId = 0;
    int cardId = 0;
    // Write sends the fields listed here under their member names, so player 7 and card 12 go out
    // as {"playerId":7,"cardId":12}. A member left out of the list would not reach the server.
    FIELDS(playerId, cardId);
};
struct RDHDebugAdd_Commander : RDHBase {
    int manageId = 0;
    REPLY_FIELDS(manageId);
};
// The reply struct already bears the name that the macro builds from group and endpoint, so the
// macro's alias names the same type again, which C++ allows at namespace scope.
ENDPOINT(151, Debug, Add_Commander, "debug/add_commander", DebugCardBody, RDHDebugAdd_Commander);

struct DebugCardsBody {
    int playerId = 0;
    std::vector<int> cardIds;
    FIELDS(playerId, cardIds);
};
// Shared by the endpoints that add several cards or gears; the macro gives each of them its own
// RDH alias for this one type.
struct ManageIdsReply : RDHBase {
    std::vector<int> manageIds;
    REPLY_FIELDS(manageIds);
};
ENDPOINT(150, Debug, Add_Commanders, "debug/add_commanders", DebugCardsBody, ManageIdsReply);

struct DebugLevelledCardsBody {
    int playerId = 0;
    std::vector<int> cardIds;
    std::vector<int> cardLvs;
    FIELDS(playerId, cardIds, cardLvs);
};
ENDPOINT(158, Debug, Add_Commanders_With_Level, "debug/add_commanders_with_level", DebugLevelledCardsBody,
         ManageIdsReply);

struct DebugGearsBody {
    int playerId = 0;
    std::vector<int> gearIds;
    FIELDS(playerId, gearIds);
};
ENDPOINT(160, Debug, Add_Gears, "debug/add_gears", DebugGearsBody, ManageIdsReply);

struct DebugItemsBody {
    int playerId = 0;
    std::vector<int> itemIds;
    std::vector<int> counts;
    FIELDS(playerId, itemIds, counts);
};
// ItemsReply comes from GearApi.h and carries the whole holding, not just the items added by this
// call.
ENDPOINT(156, Debug, Add_Items, "debug/add_items", DebugItemsBody, ItemsReply);

struct DebugItemListBody {
    int playerId = 0;
    // Sent even when left at 0, since Write skips no listed field.
    int limit = 0;
    FIELDS(playerId, limit);
};
ENDPOINT(148, Debug, Getitems, "debug/getitems", DebugItemListBody, ItemsReply);

struct DebugGemsBody {
    int playerId = 0;
    // Gems are counted in two kinds. Both start at 0, so a caller who sets only one of them still
    // sends a definite 0 for the other.
    int limited_ryo = 0;
    int unlimited_ryo = 0;
    FIELDS(playerId, limited_ryo, unlimited_ryo);
};
struct RDHDebugAdd_Ryo : RDHBase {
    int limited_ryo = 0;
    int unlimited_ryo = 0;
    REPLY_FIELDS(limited_ryo, unlimited_ryo);
};
ENDPOINT(155, Debug, Add_Ryo, "debug/add_ryo", DebugGemsBody, RDHDebugAdd_Ryo);

struct DebugFriendPointBody {
    int playerId = 0;
    int friend_point = 0;
    FIELDS(playerId, friend_point);
};
struct RDHDebugAdd_Friend_Point : RDHBase {
    // The key in the server's JSON has this spelling with underscores, unlike the friendPoint of
    // FriendPointReply, so the two replies cannot stand in for each other.
    int friend_point = 0;
    REPLY_FIELDS(friend_point);
};
ENDPOINT(153, Debug, Add_Friend_Point, "debug/add_friend_point", DebugFriendPointBody, RDHDebugAdd_Friend_Point);

struct DebugBattlePointBody {
    int playerId = 0;
    int point = 0;
    FIELDS(playerId, point);
};
struct RDHDebugAdd_Battle_Point : RDHBase {
    int battle_point = 0;
    REPLY_FIELDS(battle_point);
};
ENDPOINT(165, Debug, Add_Battle_Point, "debug/add_battle_point", DebugBattlePointBody, RDHDebugAdd_Battle_Point);

struct DebugLevelBody {
    int playerId = 0;
    int level = 0;
    FIELDS(playerId, level);
};
// Answers with the shared LevelReply, whose exp is a total and not a gain.
ENDPOINT(164, Debug, Levelup, "debug/levelup", DebugLevelBody, LevelReply);

struct DebugSpecialitiesBody {
    int playerId = 0;
    std::vector<int> specialityIds;
    FIELDS(playerId, specialityIds);
};
struct RDHDebugPut_Specialities : RDHBase {
    std::vector<int> specialityIds;
    REPLY_FIELDS(specialityIds);
};
ENDPOINT(167, Debug, Put_Specialities, "debug/put_specialities", DebugSpecialitiesBody, RDHDebugPut_Specialities);

/// Cuts the record of a player's selected town short, as a town written by a damaged client would be.
ENDPOINT(223, Debug, Break_Town, "debug/break_town", PlayerBody, RDHBase);

// ---- Waits ----

ENDPOINT(163, Debug, Reset_Last_Checkin_At, "debug/reset_last_checkin_at", PlayerBody, RDHBase);

struct RDHDebugForce_Friend_Accept : RDHBase {
    // A list of lists, where RDHFriendAccept has one flat list of ids, so code written for that
    // reply cannot read this one unchanged.
    std::vector<std::vector<int>> addedFriendSpecialityIds;
    REPLY_FIELDS(addedFriendSpecialityIds);
};
ENDPOINT(162, Debug, Force_Friend_Accept, "debug/force_friend_accept", PlayerBody, RDHDebugForce_Friend_Accept);

struct DebugSearchBody {
    int playerId = 0;
    int forceResult = 0;
    // A nested record falls to the default case of BodyValue, so the mapper writes it as one JSON
    // object inside the body.
    RDHTypes::SearchStartData startData;
    FIELDS(playerId, forceResult, startData);
};
// Reuses the status reply of SearchApi.h, so a handler for that status can take this answer too.
ENDPOINT(166, Debug, Search_Skip, "debug/search_skip", DebugSearchBody, RDHSearchGet_Status);

// ---- Field battles ----

struct DebugPeriodBody {
    // In the JSON body a date is written as yyyy/MM/dd HH:mm:ss, while the query uses the default
    // form of ToString and encodes it for the address.
    DateTime startAfter;
    DateTime startBefore;
    FIELDS(startAfter, startBefore);
};
// With hasQuery the period travels twice: in the JSON body, and in the address as
// ?startAfter=...&startBefore=...
ENDPOINT(169, Debug, Battle_Getlist, "debug/battle_getlist", DebugPeriodBody, RDHBattleGetlist, .hasQuery = true);

ENDPOINT(147, Debug, Turn_Advance, "debug/turn_advance", FieldBody, TurnAdvanceReply);
ENDPOINT(154, Debug, Battle_Sync, "debug/battle_sync", FieldBody, TurnAdvanceReply);

struct DebugActBody {
    int playerId = 0;
    int deckId = 0;
    int fieldId = 0;
    std::vector<RDHTypes::TrackData> tracks;
    RDHTypes::ActData act;
    FIELDS(playerId, deckId, fieldId, tracks, act);
};
// Names the acting player in the body, yet replies with the same type as Battle::Setact, so both
// calls can share a handler.
ENDPOINT(152, Debug, Battle_Setact, "debug/battle_setact", DebugActBody, RDHBattleSetact);

struct DebugDummiesBody {
    int autoplay = 0;
    int fieldId = 0;
    // The empty braces set the enum to its zero value, so a caller who names no side sends that
    // value and not an indeterminate one.
    GameServer::eSide side{};
    int count = 0;
    FIELDS(autoplay, fieldId, side, count);
};
// Counts entries and units apart for both sides. The calls that add dummies share it, for field
// battles and for united sieges alike.
struct EntriesReply : RDHBase {
    int east_entries = 0;
    int west_entries = 0;
    int east_units = 0;
    int west_units = 0;
    REPLY_FIELDS(east_entries, west_entries, east_units, west_units);
};
ENDPOINT(159, Debug, Battle_Add_Dummy, "debug/battle_add_dummy", DebugDummiesBody, EntriesReply);

struct DebugDummyDeckBody {
    int gearId = 0;
    int autoplay = 0;
    int fieldId = 0;
    int count = 0;
    GameServer::eSide side{};
    // One flat list, so this call describes a single deck; the call for several decks nests its
    // lists.
    std::vector<int> deckcards;
    FIELDS(gearId, autoplay, fieldId, count, side, deckcards);
};
ENDPOINT(149, Debug, Battle_Add_Dummy_With_Deck, "debug/battle_add_dummy_with_deck", DebugDummyDeckBody, EntriesReply);

struct DebugDummyDecksBody {
    int autoplay = 0;
    int fieldId = 0;
    GameServer::eSide side{};
    // The outer list holds decks and the inner ones their ids: {{1, 2}, {3}} is sent as
    // [[1,2],[3]].
    std::vector<std::vector<int>> decks;
    int count = 0;
    FIELDS(autoplay, fieldId, side, decks, count);
};
ENDPOINT(161, Debug, Battle_Add_Dummy_With_Decks, "debug/battle_add_dummy_with_decks", DebugDummyDecksBody,
         EntriesReply);

// ---- United sieges ----

struct DebugSiegeDummiesBody {
    // Unlike the bodies for field battles, this one has no autoplay.
    int fieldId = 0;
    GameServer::eSide side{};
    std::vector<std::vector<int>> decks;
    int count = 0;
    FIELDS(fieldId, side, decks, count);
};
ENDPOINT(157, Debug, Wtb_Add_Dummy_With_Decks, "debug/wtb_add_dummy_with_decks", DebugSiegeDummiesBody, EntriesReply);

struct DebugSiegeActBody {
    int playerId = 0;
    // The one field that this body has beyond those of DebugActBody.
    int historyId = 0;
    int deckId = 0;
    int fieldId = 0;
    std::vector<RDHTypes::TrackData> tracks;
    RDHTypes::ActData act;
    FIELDS(playerId, historyId, deckId, fieldId, tracks, act);
};
ENDPOINT(168, Debug, Wtb_Act, "debug/wtb_act", DebugSiegeActBody, RDHWtbAct);

struct DebugSiegeRetireBody {
    int playerId = 0;
    int fieldId = 0;
    FIELDS(playerId, fieldId);
};
// The reply is a bare RDHBase, so a handler learns how the call went and gets no new state of the
// siege.
ENDPOINT(170, Debug, Wtb_Retire, "debug/wtb_retire", DebugSiegeRetireBody, RDHBase);

// ---- Samples ----

struct EchoBody {
    // Passes through escapeSpecialChars on its way out, so a/b is sent as "a\/b" and a line break
    // as \n.
    std::string message;
    FIELDS(message);
};
struct RDHSampleEcho_Message : RDHBase {
    std::string message;
    REPLY_FIELDS(message);
};
ENDPOINT(14, Sample, Echo_Message, "sample/echo_message", EchoBody, RDHSampleEcho_Message);

struct WhereisBody {
    // BodyValue has a case for floats but QueryValue has none, so a body with floats belongs in
    // the JSON alone and its endpoint leaves hasQuery off.
    float lat = 0;
    float lng = 0;
    FIELDS(lat, lng);
};
struct RDHSampleWhereis : RDHBase {
    std::string area;
    REPLY_FIELDS(area);
};
ENDPOINT(15, Sample, Whereis, "sample/whereis", WhereisBody, RDHSampleWhereis);

}  // namespace tw

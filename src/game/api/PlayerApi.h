// The account, the session, the player's record and holdings, notices and promotion codes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Lists.h"
#include "game/api/Endpoint.h"
#include "game/api/records/Battle.h"
#include "game/api/records/Cards.h"
#include "game/api/records/Gear.h"
#include "game/api/records/Player.h"
#include "game/api/records/Shop.h"
#include "game/api/records/Social.h"
#include "game/api/records/Town.h"

namespace tw {

// ---- The account and its session ----

/// `uuid` is the credential that the device logs in with from then on.
struct SignupBody {
    std::string accessToken;
    std::string name;
    int location = 0;
    GameServer::eDevicePlatform devicePlatform{};
    std::string uuid;
    std::string fennoryId;
    std::string invitationId;
    std::string pushRegistrationId;
    GameServer::eGender gender{};
    FIELDS(accessToken, name, location, devicePlatform, uuid, fennoryId, invitationId, pushRegistrationId, gender);
};
struct RDHPlayerSignup : RDHBase {
    int playerId = 0;
    REPLY_FIELDS(playerId);
};
ENDPOINT(95, Player, Signup, "player/signup", SignupBody, RDHPlayerSignup);

/// The entries of the login's `param`. Costs are in gems.
enum class eLoginParam {
    ChangeSideCost,
    SearchSkipCost,
    SearchContinueCost,
    BattleContinueCost,
    SiegeContinueCost,
    SiegeExtendCost,
    ArousalCostOffset,
    SiegeRebootMilliseconds,
    ChallengeIncreaseCost,
    ChallengeIncreaseCount
};

struct LoginBody {
    std::string uuid;
    std::string accessToken;
    std::string pushRegistrationId;
    std::string fennoryId;
    /// The server's time of the last login whose bonus the device holds, from its own save; the lowest date for none
    /// or unknown. The server does not offer that bonus again, though the player's data never followed its answer.
    DateTime keptBonusAt;
    FIELDS(uuid, accessToken, pushRegistrationId, fennoryId, keptBonusAt);
};
struct RDHPlayerLogin : RDHBase {
    int playerId = 0;
    std::string sessionId;

    // What has happened since the last login.
    std::shared_ptr<RDHTypes::LoginBonus> loginBonus;
    std::shared_ptr<RDHTypes::SocialBonus> socialBonus;
    std::vector<RDHTypes::LvupCommanders> lvup_commanders;
    int mailCount = 0;  ///< Unread.

    // The terms of play.
    int flag = 0;  ///< One bit for each feature that is open.
    std::vector<int> param;
    std::vector<int> exchangeRate;
    RDHTypes::CapacityTerms commanderExtra{};
    RDHTypes::CapacityTerms deckExtra{};
    RDHTypes::CapacityTerms friendExtra{};
    RDHTypes::CapacityTerms gearExtra{};
    RDHTypes::CapacityTerms townExtra{};
    RDHTypes::CapacityTerms bldgStorage{};
    float avoidRate = 0;  ///< Percent of evasion for each point of agility.
    int avoidMax = 0;
    int avoidSkillMax = 0;
    float followerCoefficient = 0;  ///< The share that a follower adds when it is the same card as its leader.

    // What is on.
    std::vector<RDHTypes::TownBanner> town_banners;
    std::vector<RDHTypes::BattleCampInfo> battle_camps_info;
    std::vector<RDHTypes::BattleCastleInfo> battle_castle_info;
    std::vector<int> special_busho_types;
    std::vector<RDHTypes::ConsecutiveBattlesTurn> consecutive_battles_turn;         ///< Today's.
    std::vector<RDHTypes::ConsecutiveBattlesTurn> consecutive_battles_faster_turn;  ///< The fastest ever.
    std::vector<RDHTypes::LimitedTimeParam> limited_params;
    std::string infomsg;
    REPLY_FIELDS(playerId, sessionId, loginBonus, socialBonus, lvup_commanders, mailCount, flag, param, exchangeRate,
                 commanderExtra, deckExtra, friendExtra, gearExtra, townExtra, bldgStorage, avoidRate, avoidMax,
                 avoidSkillMax, followerCoefficient, town_banners, battle_camps_info, battle_castle_info,
                 special_busho_types, consecutive_battles_turn, consecutive_battles_faster_turn, limited_params,
                 infomsg);

    int Param(eLoginParam entry, int missing = 0) const { return At(param, static_cast<int>(entry), missing); }
    /// The gems that replace this much coin; nothing when the server offers no such exchange.
    std::optional<int> GemsForCoin(int64_t coin) const;
    /// The gems that skip this much building time; nothing when the server offers no such exchange.
    std::optional<int> GemsForSeconds(int64_t seconds) const;
};
ENDPOINT(86, Player, Login, "player/login", LoginBody, RDHPlayerLogin);

struct RDHPlayerLoad : RDHBase {
    std::string data;  ///< The text that was last saved.
    REPLY_FIELDS(data);
};
ENDPOINT(103, Player, Load, "player/load", NoBody, RDHPlayerLoad);

struct PlayerSaveBody {
    std::string data;  ///< The whole user save.
    FIELDS(data);
};
ENDPOINT(99, Player, Save, "player/save", PlayerSaveBody, RDHBase);

struct PlayerSetBody {
    std::string name;
    int wtbUnlock = 0;
    std::string introduction;
    int zeni = 0;
    GameServer::eGender gender{};
    int location = 0;
    int food = 0;
    FIELDS(name, wtbUnlock, introduction, zeni, gender, location, food);
};
ENDPOINT(82, Player, Set, "player/set", PlayerSetBody, RDHBase);

struct PlayerSetAllBody {
    int selectedTownCd = 0;
    GameServer::eGender gender{};
    int zeni = 0;
    std::vector<int> bldgStorage;  ///< The ids of the stored buildings.
    int food = 0;
    int location = 0;
    std::vector<std::optional<RDHTypes::TownData>> town;  ///< By slot; absent for a slot without a town.
    FIELDS(selectedTownCd, gender, zeni, bldgStorage, food, location, town);
};
ENDPOINT(100, Player, Set_All, "player/set_all", PlayerSetAllBody, RDHBase);

struct PlayerGetBody {
    std::string playerId;
    FIELDS(playerId);
};
struct RDHPlayerGet : RDHBase {
    RDHTypes::Player player;
    REPLY_FIELDS(player);
};
ENDPOINT(89, Player, Get, "player/get", PlayerGetBody, RDHPlayerGet, .hasQuery = true);

struct RDHPlayerGet_All : RDHBase {
    RDHTypes::Player player;
    std::vector<RDHTypes::DeckCard> commanders;
    std::vector<std::shared_ptr<RDHTypes::PresentBox>> presents;
    int present_cnt = 0;
    std::vector<std::shared_ptr<RDHTypes::PresentBox>> treasures;
    int treasure_cnt = 0;
    std::vector<std::shared_ptr<RDHTypes::Friendship>> friendships;
    std::vector<int> specialityIds;
    std::vector<int> friendSpecialityIds;
    std::vector<RDHTypes::BuildingStorageData> bldgStorage;
    RDHTypes::MerchantData merchant;
    RDHTypes::BattleRecord battlerecord;
    RDHTypes::BattleRecord singlebattlerecord;
    std::vector<int> commander_opens;
    REPLY_FIELDS(player, commanders, presents, present_cnt, treasures, treasure_cnt, friendships, specialityIds,
                 friendSpecialityIds, bldgStorage, merchant, battlerecord, singlebattlerecord, commander_opens);
};
ENDPOINT(96, Player, Get_All, "player/get_all", NoBody, RDHPlayerGet_All);

/// The states of the tutorial's chapters, in the order of the wire.
struct TutorialProgressBody {
    int flag1 = 0;  ///< The main tutorial.
    int flag3 = 0;  ///< The storehouse.
    int flag2 = 0;  ///< The check-in.
    int flag7 = 0;  ///< Special commanders.
    int flag6 = 0;  ///< Enhancement.
    int flag4 = 0;  ///< An ally's castle.
    int flag8 = 0;  ///< Searches.
    int flag5 = 0;  ///< A new castle.
    FIELDS(flag1, flag3, flag2, flag7, flag6, flag4, flag8, flag5);
};
ENDPOINT(91, Player, Tutorial_Progress, "player/tutorial_progress", TutorialProgressBody, RDHBase);

struct PushRegistrationBody {
    std::string pushRegistrationId;
    FIELDS(pushRegistrationId);
};
ENDPOINT(98, Player, Set_Push_Notification, "player/set_push_notification", PushRegistrationBody, RDHBase);

/// Links the player to an account of the publisher's service. PLAYER_ALREADY_EXISTS when that has a player.
struct AccountLinkBody {
    std::string fennoryId;
    std::string accessToken;
    FIELDS(fennoryId, accessToken);
};
ENDPOINT(105, Player, Change_Kind, "player/change_kind", AccountLinkBody, RDHBase);

struct SideBody {
    GameServer::eSide side{};
    FIELDS(side);
};
ENDPOINT(97, Player, Change_Side, "player/change_side", SideBody, GemReply);

struct CodeBody {
    std::string code;
    FIELDS(code);
};
ENDPOINT(85, Player, Enter_Invitation_Code, "player/enter_invitation_code", CodeBody, RDHBase);

/// Pays gems in place of coin or of building time.
struct GemExchangeBody {
    int kome = 0;
    int sec = 0;
    int subid = 0;  ///< The building, background or effect.
    int zeni = 0;
    int ryo = 0;
    GameServer::eGemConsumeUsage usage{};  ///< Left at 0 to skip time.
    FIELDS(kome, sec, subid, zeni, ryo, usage);
};
struct RDHPlayerExchange : GemReply {
    int time = 0;
    int zeni = 0;
    int kome = 0;
    GEM_REPLY_FIELDS(time, zeni, kome);
};
ENDPOINT(84, Player, Exchange, "player/exchange", GemExchangeBody, RDHPlayerExchange);

// ---- Holdings ----

struct RDHPlayerGet_Items : RDHBase {
    std::vector<RDHTypes::PlayersItem> playersItems;
    REPLY_FIELDS(playersItems);
};
ENDPOINT(88, Player, Get_Items, "player/get_items", NoBody, RDHPlayerGet_Items);

struct RDHPlayerGet_Buildings : RDHBase {
    std::vector<int> buildingIds;
    REPLY_FIELDS(buildingIds);
};
ENDPOINT(92, Player, Get_Buildings, "player/get_buildings", NoBody, RDHPlayerGet_Buildings);

struct RDHPlayerGet_Specialities : RDHBase {
    std::vector<int> specialityIds;
    std::vector<int> friendSpecialityIds;
    REPLY_FIELDS(specialityIds, friendSpecialityIds);
};
ENDPOINT(83, Player, Get_Specialities, "player/get_specialities", PlayerBody, RDHPlayerGet_Specialities,
         .hasQuery = true);

// ---- Capacity. A refusal still carries the terms. ----

struct RDHPlayerIncrease_Commander_Capacity : GemReply {
    int extraCommanderCapacity = 0;
    RDHTypes::CapacityTerms commanderExtra{};
    GEM_REPLY_FIELDS(extraCommanderCapacity, commanderExtra);
};
ENDPOINT(93, Player, Increase_Commander_Capacity, "player/increase_commander_capacity", NoBody,
         RDHPlayerIncrease_Commander_Capacity);

struct RDHPlayerIncrease_Deck_Capacity : GemReply {
    int extraDeckCapacity = 0;
    RDHTypes::CapacityTerms deckExtra{};
    GEM_REPLY_FIELDS(extraDeckCapacity, deckExtra);
};
ENDPOINT(90, Player, Increase_Deck_Capacity, "player/increase_deck_capacity", NoBody, RDHPlayerIncrease_Deck_Capacity);

struct RDHPlayerIncrease_Friend_Capacity : GemReply {
    int extraFriendCapacity = 0;
    RDHTypes::CapacityTerms friendExtra{};
    GEM_REPLY_FIELDS(extraFriendCapacity, friendExtra);
};
ENDPOINT(87, Player, Increase_Friend_Capacity, "player/increase_friend_capacity", NoBody,
         RDHPlayerIncrease_Friend_Capacity);

struct RDHPlayerIncrease_Gear_Capacity : GemReply {
    int extraGearCapacity = 0;
    RDHTypes::CapacityTerms gearExtra{};
    GEM_REPLY_FIELDS(extraGearCapacity, gearExtra);
};
ENDPOINT(101, Player, Increase_Gear_Capacity, "player/increase_gear_capacity", NoBody, RDHPlayerIncrease_Gear_Capacity);

struct RDHPlayerIncrease_Town_Capacity : GemReply {
    int extraTownCapacity = 0;
    RDHTypes::CapacityTerms townExtra{};
    GEM_REPLY_FIELDS(extraTownCapacity, townExtra);
};
ENDPOINT(102, Player, Increase_Town_Capacity, "player/increase_town_capacity", NoBody, RDHPlayerIncrease_Town_Capacity);

struct RDHPlayerIncrease_Building_Storage_Capacity : GemReply {
    int extraBldgStorCapacity = 0;
    RDHTypes::CapacityTerms bldgStorage{};
    GEM_REPLY_FIELDS(extraBldgStorCapacity, bldgStorage);
};
ENDPOINT(94, Player, Increase_Building_Storage_Capacity, "player/increase_building_storage_capacity", NoBody,
         RDHPlayerIncrease_Building_Storage_Capacity);

struct ExtraCapacityBody {
    int extraCapacity = 0;  ///< A whole number of steps.
    FIELDS(extraCapacity);
};
ENDPOINT(104, Player, Increase_Building_Storage_Capacity_Multi, "player/increase_building_storage_capacity_multi",
         ExtraCapacityBody, RDHPlayerIncrease_Building_Storage_Capacity, .hasQuery = true);

// ---- Notices and promotion codes ----

struct RDHNoticeGet_List : RDHBase {
    std::vector<RDHTypes::Notice> notices;
    REPLY_FIELDS(notices);
};
ENDPOINT(31, Notice, Get_List, "notice/get_list", PageBody, RDHNoticeGet_List, .hasQuery = true);

struct NewPresentsReply : RDHBase {
    std::vector<std::shared_ptr<RDHTypes::PresentBox>> players_present_box_entries;
    REPLY_FIELDS(players_present_box_entries);
};
ENDPOINT(32, Notice, Set_Read, "notice/set_read", IdBody, NewPresentsReply);
ENDPOINT(132, Promotion, Enter_Code, "promotion/enter_code", CodeBody, NewPresentsReply);

}  // namespace tw

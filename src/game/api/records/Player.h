// The player's own record, and what a login reports.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "base/Fields.h"
#include "game/api/records/Codes.h"

namespace tw::RDHTypes {

struct Player {
    int id = 0;
    std::string name;
    GameServer::eGender gender{};
    GameServer::eSide side{};
    int location = 0;  ///< The prefecture, 0 to 46; -1 for none.
    std::string introduction;
    std::string invitationId;
    int level = 0;
    int exp = 0;
    int levelExp = 0;
    int wtbUnlock = 0;  ///< 1 once united sieges are open to the player.

    // Holdings.
    int zeni = 0;
    int food = 0;
    int limitedRyo = 0;    ///< Free gems.
    int unlimitedRyo = 0;  ///< Paid gems.
    std::optional<DateTime> ryoLastAddedAt;
    int friendPoint = 0;  ///< Gacha points.
    int battlePoint = 0;

    // Capacity that has been bought.
    int extraCommanderCapacity = 0;
    int extraDeckCapacity = 0;
    int extraFriendCapacity = 0;
    int extraGearCapacity = 0;
    int extraTownCapacity = 0;
    int extraBldgStorCapacity = 0;

    // Activity.
    int loginCount = 0;
    int loginStreakCount = 0;
    int like = 0;
    int totalMovement = 0;  ///< In metres.
    int latestAreaId = 0;
    std::optional<DateTime> lastCheckedInAt;
    FIELDS(id, name, gender, side, location, introduction, invitationId, level, exp, levelExp, wtbUnlock, zeni, food,
           limitedRyo, unlimitedRyo, ryoLastAddedAt, friendPoint, battlePoint, extraCommanderCapacity,
           extraDeckCapacity, extraFriendCapacity, extraGearCapacity, extraTownCapacity, extraBldgStorCapacity,
           loginCount, loginStreakCount, like, totalMovement, latestAreaId, lastCheckedInAt);

    int Ryo() const { return limitedRyo + unlimitedRyo; }
};

/// The terms on which one kind of capacity is sold, indexed by the constants below.
using CapacityTerms = std::array<int, 3>;
inline constexpr size_t kCapacityCost = 0;   ///< Gems for one increase.
inline constexpr size_t kCapacityStep = 1;   ///< What one increase adds.
inline constexpr size_t kCapacityLimit = 2;  ///< The most that can be bought in all.

struct LoginBonus {
    int zeni = 0;
    int food = 0;
    int ryo = 0;
    int friendPoint = 0;
    int commanderId = 0;
    int itemId = 0;
    int itemCnt = 0;
    FIELDS(zeni, food, ryo, friendPoint, commanderId, itemId, itemCnt);
};

/// A card that has gained levels since the last login.
struct LvupCommanders {
    int id = 0;
    int commander_id = 0;
    int lv = 0;
    int uplv = 0;
    FIELDS(id, commander_id, lv, uplv);
};

/// What other players have earned for the player since the last login.
struct SocialBonus {
    int likeCnt = 0;
    int likeFriendPt = 0;
    int buildCnt = 0;
    int buildFriendPt = 0;
    int supportCnt = 0;
    int supportFriendPt = 0;

    // From standing in as a substitute in field battles.
    int dummyEntryCount = 0;
    int dummyRewardExp = 0;
    int dummyRewardZeni = 0;
    int dummyRewardKome = 0;
    int dummyRewardRyo = 0;
    int dummyLevelupRyo = 0;
    FIELDS(likeCnt, likeFriendPt, buildCnt, buildFriendPt, supportCnt, supportFriendPt, dummyEntryCount, dummyRewardExp,
           dummyRewardZeni, dummyRewardKome, dummyRewardRyo, dummyLevelupRyo);
};

struct TownBanner {
    std::string name;  ///< The number after the first "_" picks the picture.
    int kind = 0;      ///< A tap opens 1 the gacha, 2 the page at `value`, 3 the point exchange.
    std::string value;
    DateTime start_at;
    DateTime end_at;
    FIELDS(name, kind, value, start_at, end_at);
};

/// A period of field battles, or of united sieges.
struct BattleCampInfo {
    DateTime entry_start_at;
    DateTime start_at;
    DateTime end_at;
    std::string button_color;  ///< "r,g,b", each 0 to 255.
    FIELDS(entry_start_at, start_at, end_at, button_color);
};
using BattleCastleInfo = BattleCampInfo;

/// The turns in which a series of battles was cleared.
struct ConsecutiveBattlesTurn {
    int consecutive_battle_id = 0;
    int turn = 0;
    FIELDS(consecutive_battle_id, turn);
};

struct LimitedTimeParam {
    int value = 0;
    DateTime start_at;
    DateTime end_at;
    FIELDS(value, start_at, end_at);
};

}  // namespace tw::RDHTypes

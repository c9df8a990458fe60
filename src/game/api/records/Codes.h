// The codes that records of several topics share.
#pragma once

#include "base/Fields.h"

namespace tw::GameServer {

enum class eGender { Unknown, Male, Female };
ENUM_NAMES(eGender, Unknown, Male, Female);

enum class eDevicePlatform { Unknown, iOS, Android };
ENUM_NAMES(eDevicePlatform, Unknown, iOS, Android);

enum class eSide { Unknown, East, West, Enemy };
ENUM_NAMES(eSide, Unknown, East, West, Enemy);

/// What a present gives, or an exchange shop sells.
enum class ePresentKind {
    ZENI = 1,
    FOOD,
    RYO,
    FRIEND_POINT,
    BUILDING,
    SPECIALITY,
    COMMANDER,
    ITEM,
    BACKGROUND,
    EFFECT,
    UNLIMITED_RYO,
    EXP,
    GEAR,
    BATTLE_POINT,
    OTHER,
};
ENUM_NAMES(ePresentKind, ZENI, FOOD, RYO, FRIEND_POINT, BUILDING, SPECIALITY, COMMANDER, ITEM, BACKGROUND, EFFECT,
           UNLIMITED_RYO, EXP, GEAR, BATTLE_POINT, OTHER);

enum class eTreasureBoxType { IRON = 1, SILVER, GOLD, MAKIE, MAKIE_BULE, MAKIE_PURPLE, GEKITOH = 10 };
ENUM_NAMES(eTreasureBoxType, IRON, SILVER, GOLD, MAKIE, MAKIE_BULE, MAKIE_PURPLE, GEKITOH);

/// What gems were spent on in place of coin.
enum class eGemConsumeUsage {
    BUILDING_INSTEAD_OF_ZENI = 17,
    BUY_BG_INSTEAD_OF_ZENI,
    BUY_EFFECT_INSTEAD_OF_ZENI,
    REBUILDING_INSTEAD_OF_ZENI
};

}  // namespace tw::GameServer

// Bodies and replies that several groups share for cards, gear and the player's level.
#pragma once

#include <vector>

#include "game/api/RDHBase.h"
#include "game/api/records/Cards.h"

namespace tw {

struct ManageIdBody {
    int manageId = 0;
    FIELDS(manageId);
};

struct ManageIdsBody {
    std::vector<int> manageIds;
    FIELDS(manageIds);
};

struct ProtectBody {
    int enable = 0;  ///< 1 protects, 0 lifts the protection.
    int manageId = 0;
    FIELDS(enable, manageId);
};

struct CommandersReply : RDHBase {
    std::vector<RDHTypes::DeckCard> commanders;
    REPLY_FIELDS(commanders);
};

/// How far surplus cards or gear have come towards making something new.
struct GenerateInfoReply : RDHBase {
    int requireCount = 0;
    int useCount = 0;
    REPLY_FIELDS(requireCount, useCount);
};

struct LevelReply : RDHBase {
    int lv = 0;
    int exp = 0;      ///< The total.
    int lvupRyo = 0;  ///< Gems for levels gained.
    REPLY_FIELDS(lv, exp, lvupRyo);
};

}  // namespace tw

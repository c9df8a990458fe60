// Battles against the computer. The device resolves them, and the server only books what they bring.
#pragma once

#include <cstdint>
#include <vector>

#include "game/api/Endpoint.h"
#include "game/api/Holdings.h"
#include "game/api/records/Cards.h"
#include "game/api/records/Gear.h"

namespace tw {

/// The device tells the server of a battle against the computer, or of a local raid's battle, as it begins one: what
/// the battle brings is granted only for the battle that the lord began last of its kind, once, and only what its
/// tables can give. The server refuses a battle that its row does not open to the lord now.
struct LocalBattleStartBody {
    int battleId = 0;  ///< Its row of the computer's battles.
    int helperId = 0;  ///< The player whose unit the lord takes along, whose help the server pays; 0 for none.
    FIELDS(battleId, helperId);
};
ENDPOINT(224, Local_Battle, Start, "local_battle/start", LocalBattleStartBody, RDHBase);

/// The device tells the server of each battle against the computer that the lord wins, as it shows the result: a win
/// that brings nothing to claim is seen by the server only so, and the missions of won battles are paid only for the
/// battles that the server saw won. The server takes it for the lord's last battle of that row, once its playback
/// could have ended.
struct LocalBattleWonBody {
    int battleId = 0;  ///< Its row of the computer's battles.
    FIELDS(battleId);
};
ENDPOINT(225, Local_Battle, Won, "local_battle/won", LocalBattleWonBody, RDHBase);

// ---- Claims for what a battle on the device has brought ----
//
// Each claim carries a `requestId` that the device draws once for it and keeps when it sends the claim again, after a
// lost answer: the server answers a known id with its first answer and grants nothing a second time.

/// The three lists run in parallel.
struct DroppedCardsBody {
    std::vector<int> cardArousals;
    int partyId = 0;
    std::vector<int> cardIds;
    std::vector<int> cardLvs;
    int64_t requestId = 0;
    FIELDS(cardArousals, partyId, cardIds, cardLvs, requestId);
};
ENDPOINT(16, Local_Battle, Getcard_With_Level, "local_battle/getcard_with_level", DroppedCardsBody, CommandersReply);

struct PartyCardsBody {
    int partyId = 0;
    std::vector<int> cardIds;
    int64_t requestId = 0;
    FIELDS(partyId, cardIds, requestId);
};
ENDPOINT(19, Local_Battle, Getcard, "local_battle/getcard", PartyCardsBody, CommandersReply);

struct RewardCardsBody {
    std::vector<int> cardArousals;  ///< Not a stage: 1 marks a key card for premium limit breaks.
    std::vector<int> cardIds;
    int battleId = 0;
    int64_t requestId = 0;
    FIELDS(cardArousals, cardIds, battleId, requestId);
};
ENDPOINT(20, Local_Battle, Getbattlecard, "local_battle/getbattlecard", RewardCardsBody, CommandersReply);

struct TreasureLotBody {
    int treasureBoxLotId = 0;
    int64_t requestId = 0;
    FIELDS(treasureBoxLotId, requestId);
};
struct RDHLocal_BattleGet_Treasure_Box_Consecutive : RDHBase {
    int TreasureBoxId = 0;
    REPLY_FIELDS(TreasureBoxId);
};
ENDPOINT(18, Local_Battle, Get_Treasure_Box_Consecutive, "local_battle/get_treasure_box_consecutive", TreasureLotBody,
         RDHLocal_BattleGet_Treasure_Box_Consecutive);

struct SeriesClearBody {
    int turn = 0;  ///< Over the whole series.
    int consecutiveBattleId = 0;
    FIELDS(turn, consecutiveBattleId);
};
ENDPOINT(17, Local_Battle, Clear_All_Consecutive, "local_battle/clear_all_consecutive", SeriesClearBody, RDHBase);

ENDPOINT(21, Local_Battle, Set_Support_Bonus, "local_battle/set_support_bonus", PlayerBody, RDHBase);

// ---- Local raids ----

struct RaidRewardBody {
    std::vector<int> gearIds;
    std::vector<int> cardIds;
    int retireCnt = 0;  ///< How often the player has lost this raid.
    std::vector<int> cardLvs;
    int battleId = 0;  ///< The raid table's row for the current level.
    int64_t requestId = 0;
    FIELDS(gearIds, cardIds, retireCnt, cardLvs, battleId, requestId);
};
struct RDHLocal_RaidGetreward : RDHBase {
    std::vector<RDHTypes::DeckCard> commanders;
    std::vector<RDHTypes::DeckGear> gears;
    int battle_point = 0;
    int battle_point_total = 0;
    REPLY_FIELDS(commanders, gears, battle_point, battle_point_total);
};
ENDPOINT(46, Local_Raid, Getreward, "local_raid/getreward", RaidRewardBody, RDHLocal_RaidGetreward);

/// Paid for once, like a claim: the same `requestId` sent again is answered without a second charge.
struct RaidBody {
    int raidId = 0;
    int64_t requestId = 0;
    FIELDS(raidId, requestId);
};
ENDPOINT(45, Local_Raid, Cont, "local_raid/cont", RaidBody, GemReply);

}  // namespace tw

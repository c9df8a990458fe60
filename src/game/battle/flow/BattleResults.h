// Who won a battle resolved on the device, from the dead and the living of each side.
#pragma once

#include "game/api/records/Battle.h"
#include "game/master/BattleTypes.h"

#include <vector>

namespace tw {

class PlayerDataManager;

/// One side's count at the battle's end.
struct SideTally {
    int total = 0;
    int dead = 0;
    bool headquartersFallen = false;
    bool wipedOut() const { return dead > 0 && dead == total; }
};

struct VsCpuDecision {
    GameServer::eBattleResult result = GameServer::eBattleResult::Draw;
    GameServer::eBattleResultReason reason = GameServer::eBattleResultReason::Timeup;
};

/// The result from the player's side, East when `playerEast`.
VsCpuDecision DecideVsCpuResult(GameServer::eBattleRule rule, const SideTally& east, const SideTally& west,
                                bool playerEast);

/// A raid's record after a won try: one level up, no losses, no enemies left standing.
void RaidWon(BattleUtil::RaidData& raid);
/// After a lost try: one more loss, and the enemies as they stand, for the next try.
void RaidLost(BattleUtil::RaidData& raid, std::vector<BattleUtil::RaidUnitData> enemies);
/// A raid without a mission of its own gives its deck back and closes.
void ReleaseRaidDeck(BattleUtil::RaidData& raid);

/// Whether the player fought for the East: the side he entered on, or that of his units where the battle gave him one
/// at random (an entry side of 0).
bool PlayerSideIsEast(int entrySide, BattleUtil::eCorps ownCorps);

/// The clear flag of a battle row, by its `battle_id` from 1; false when there is no such slot.
bool MarkCpuBattleCleared(std::vector<bool>& cleared, int battleId);

/// The lord's level and experience after a booked result, and the gems its level-ups brought; a level of 0 or
/// less is the server's word for an unchanged one.
void TakeLevel(PlayerDataManager& player, int level, int exp, int levelUpGems);

}  // namespace tw

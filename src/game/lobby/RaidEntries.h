// The local raids as the raid table lists them: built on the device from the battles against the computer that
// belong to a raid whose record is open, each with the stage that the raid's level has reached.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "game/lobby/BattleRegulations.h"

namespace tw::RaidEntries {

using RegulationPtr = BattleRegulations::RegulationPtr;

/// The entries in the table's order, only `targetBattleID` when it is set; nothing when the player has no raid
/// records at all.
std::optional<std::vector<RegulationPtr>> raidCpuBattleListToBattleRegulation(int targetBattleID);
/// The started missions of conditions 601 and 602 whose battles include a raid battle, in the table's order.
std::vector<int> CreateRaidMissionIDList();
/// The first of `missions` that lists the battle; 0 for none.
int GetRaidMissionID(const std::vector<int>& missions, int battleID);
/// The battle points of a raid after `loseCount` retreats: halved for each, and at least 10 once one has happened.
/// The text names the retreats.
std::pair<int, std::string> BattlePointReward(int points, int loseCount);
/// "あと2日3時間": the time left in the countdown format, zero for a span that has run out.
std::string TimeLeftText(TimeSpan span);

}  // namespace tw::RaidEntries

// The terms of the battles that the device builds itself, from the tables of battles against the computer and from
// the server's one-to-one regulations, and the rules that the lobby's lists share about a battle's terms.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "game/api/records/Battle.h"

namespace tw {

struct CpuBattleRow;

namespace BattleRegulations {

using RegulationPtr = std::shared_ptr<RDHTypes::BattleRegulation>;

/// The regulation types of the table (the computer's battles are the table's type plus 2).
inline constexpr int kFieldNormal = 1;
inline constexpr int kFieldSpecial = 2;
inline constexpr int kCpuFirst = 3;
/// The tutorial's battle, of the battle list's type 5.
inline constexpr int kCpuTutorial = 7;
inline constexpr int kCpuLast = 9;
inline constexpr int kFieldLimited = 10;
inline constexpr int kSingle = 11;

inline bool IsCpuType(int type) {
    return type >= kCpuFirst && type <= kCpuLast;
}
inline bool IsFieldType(int type) {
    return type == kFieldNormal || type == kFieldSpecial || type == kFieldLimited;
}

/// The player fights on the west side unless his corps is the east.
bool IsPlayerWest();
/// 0 when the server draws the sides, else 2 west or 1 east.
int EntrySide(const RDHTypes::BattleRegulation& regulation);
/// A battle admits the player's level when it has no bounds or the level lies within them.
bool AdmitsLevel(const RDHTypes::BattleRegulation& regulation, int level);
/// The entries and the limit of the player's own side.
std::pair<int, int> OwnEntries(const RDHTypes::BattleRegulation& regulation);
/// The jobs (0 to 5) whose bits the mask sets, in order.
std::vector<int> SearchLimitedJobType(int flag);

/// The regulation of one battle against the computer, for the rows that the table lists; a raid takes the map and
/// limits of the stage that the player's raid level has reached.
RegulationPtr FromCpuRow(const CpuBattleRow& row);
/// The regulation of one battle against the computer by its id, as a search meets it: no raid stage, and always
/// room for one more deck than the unit limit. Null for an id without a row.
RegulationPtr CreateBattleRegulationFromID(int id);
/// The rows of the computer tab in file order: only `targetBattleID` when it is set; the first battle of each series
/// for the consecutive table; otherwise the battles outside a series.
std::vector<RegulationPtr> cpuBattleListToBattleRegulation(int targetBattleID, bool consecutive);

}  // namespace BattleRegulations
}  // namespace tw

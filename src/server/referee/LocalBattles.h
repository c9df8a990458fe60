// What the rest of the server asks of the battles that the device resolves.
#pragma once

#include <string>

#include "base/DateTime.h"

namespace tw::Server {

class Account;
struct Call;
class Store;

// ---- The tries of the missions that limit how often a battle may be won a day ----
//
// The missions keep the tries; the battles use them, so that a battle that was paid for uses its try whether or not
// the device reports it.

/// The tries of a limited mission that are left today. Throws Refusal MISSION_NOT_EXIST for a mission without limit.
int TriesLeft(Call& call, int missionId);
/// Takes one of today's tries, if any is left.
void TakeTry(Call& call, int missionId);
/// Takes one of today's tries, if any is left, for a clear that the device will report as ended at `endAt`
/// ("yyyy-MM-dd HH:mm:ss"): its report then takes no second try.
void TakeTryOfEnd(Call& call, int missionId, const std::string& endAt);

/// Whether the try that the device reports as used by a won battle that ended at `end` was taken already: the server
/// takes the try of a won battle itself when the lord begins his next battle before the device has reported it.
/// Such a report is answered without a second take.
bool IsTryTakenAlready(Call& call, int missionId, DateTime end);
/// Notes that the device has reported the try of the lord's last battle.
void NoteTryReported(Call& call, int missionId);

// ---- The battles begun, as the missions see them ----

/// Whether the lord's last battle of either kind, a battle against the computer or a local raid's, is of that row.
bool IsLastLocalBattle(const Account& account, int battleId);
bool HasBegunAnyLocalBattle(const Account& account);

// ---- Test mode ----

/// The driver's way into a battle of its choosing goes past the lobby, which lists only the battles of the lord's
/// levels, and past the raid table, which lists only the raids that his missions open: while this is set, every lord
/// may begin a battle of any level, and any raid.
void OpenEveryLevel(Store& store, bool open);

}  // namespace tw::Server

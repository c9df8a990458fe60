// Whether a lord could have accomplished a mission that he claims, judged by what the server itself keeps of him: his
// level, commanders, decks, allies, battles, check-ins, expeditions and the counts of his deeds. A condition that rests
// on what only the device sees, as its town between logins, is the device's to judge.
#pragma once

namespace tw {
struct MissionRow;
}  // namespace tw

namespace tw::Server {

struct Call;

/// Whether the mission could have been started by now: its lord level reached or one of its specialities held, its
/// period running, and each mission before it cleared, or accomplished as far as the server can tell.
bool CouldHaveStarted(Call& call, const MissionRow& row);

/// Whether the lord's own records show the mission's condition unmet.
bool IsKnownUnmet(Call& call, const MissionRow& row);

}  // namespace tw::Server

#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "drive/pilot/Script.h"

namespace tw {

class Pilot;
class ServerControl;

/// What a "battle" line enters: its kind, whether a raid stops on its table, and whether a one-to-one names its rival.
struct BattleEntry {
    std::string kind;
    bool atTable = false;
    bool named = false;
};

/// What the commands that the client plays itself need around them.
struct ClientContext {
    Pilot& pilot;
    /// Null while no server runs.
    ServerControl* server = nullptr;
    /// Where a shot with a relative name goes.
    std::string shotFolder = ".";
    /// The words of the last "battle" line, which "battle again" plays once more.
    std::vector<Word> battleLine;
    /// The entry that such a line only asked for, which "battle on" goes on with.
    std::optional<BattleEntry> queuedEntry;
};

/// Plays one line whose command the client plays itself: the touches (tap, refused, hold, drag, sweep, wheel, type and
/// monkey), the waits (wait, gone and frames), the clocks (advance and clock), the server's faults and its rewards, the
/// screen (shot, dump, scene, clipboard, looks, reads, filled, uncovered, inside, apart and over), the device's
/// location, and what the client holds (memory, textures, mappings and objects). Returns false for any other command.
/// Throws PilotError when it fails.
bool PlayClientCommand(ClientContext& context, std::span<const Word> words);

/// The targets of the script's waits for something to go that must have been in the scene: all that the client is
/// asked about what the scene has held (see Pilot::Watch).
std::vector<Target> TargetsAwaitedToGo(std::span<const ScriptLine> lines);

/// The game's day begins at 04:00 Japan time.
inline constexpr TimeSpan kChangeOfDay{4, 0, 0};
/// How long after the day's start a Japan time "HH:MM" comes; a time before 04:00 belongs to the day's night.
TimeSpan SinceDayStart(const std::string& text);
/// How many seconds from now a time of the game's present day is, given as HH:MM of Japan time. The day changes at
/// 04:00 in Japan, so that a script means the same day whenever it runs: an hour before 04:00 belongs to the end of
/// that day. Throws PilotError on a text that is no such time.
double SecondsToPresentDayTime(const std::string& text);

/// The path that a shot of this name is written to.
std::string ShotPath(const ClientContext& context, const std::string& name);

}  // namespace tw

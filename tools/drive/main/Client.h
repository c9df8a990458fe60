// One life of the client, in a process of its own, so that restarting it or killing it is what it would be on a
// phone: the game's managers live as long as the process.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drive/pilot/Target.h"

namespace tw {

/// Stands for a line break in a reply, which is one line.
inline constexpr char kReplyBreak = '\x1f';
/// The word of a line that the client sends while a long line still plays, so that only a client that stops making
/// frames is taken for hung; it answers nothing.
inline constexpr std::string_view kStillPlaying = "busy";

struct ClientSetup {
    std::string dataFolder;
    std::string shotFolder;
    int width = 0;
    int height = 0;
    uint64_t seed = 0;
    /// A real window, which every frame is drawn into, in place of none.
    bool window = false;
    /// 0 while no server runs.
    int serverPort = 0;
    /// Loads the game's first scene, as a start does. Without it the scene stays empty.
    bool startGame = false;
    /// The device's clock goes on from here, if that is later than now. In ticks; 0 is now.
    int64_t clockTicks = 0;
    /// Where the names that the scene has held in this run are kept across the client's lives; empty for nowhere.
    std::string knownNames;
    /// The targets of the script's waits for something to go, which are all that the client notes of what the scene
    /// holds; nothing to note every name.
    std::optional<std::vector<Target>> awaitedToGo;
};

/// Runs the client until it is told to quit: plays the lines that come from `commands` and answers each on `replies`
/// with "ok TICKS" or "fail TICKS MESSAGE", TICKS being the device's clock. Lines that start with "!" are the
/// conductor's: "!quit", and "!evidence PATH", which prints the visible controls and saves a picture. Returns the exit
/// status of the process.
int RunClient(const ClientSetup& setup, int commands, int replies);

/// Gives a fresh client the keys of a stocked account, as the server replied them. Unless `tipsShown` is false, the
/// device has shown the gacha's one-time tip as well.
/// With `chaptersSeen` false only the main tutorial has run, and every chapter waits for its screen.
void WriteStockedSave(const std::string& reply, bool tipsShown = true, bool chaptersSeen = true);

}  // namespace tw

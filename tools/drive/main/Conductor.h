#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "drive/main/Client.h"
#include "drive/pilot/Script.h"

namespace tw {

class ChildProcess;

struct DriveOptions {
    /// Kept after the run. Empty: a temporary folder, which a failure leaves in place to be looked at.
    std::string dataFolder;
    std::string shotFolder = ".";
    int width = 1136;
    int height = 640;
    uint64_t seed = 1;
    bool window = false;
    /// What a failure's picture is named after.
    std::string scriptName = "script";
};

/// Plays a script: it keeps the local server and the client's processes, plays start, seed, restart, kill, elapsed,
/// device, damage and a clock set before the start itself, and hands every other line to the client.
class Conductor {
public:
    explicit Conductor(DriveOptions options);
    ~Conductor();

    /// Returns the exit status: 0 when every line was played. A failure prints the line, what went wrong, the visible
    /// controls and texts, and where the picture of the screen is.
    int Play(const std::vector<ScriptLine>& lines);

private:
    struct ClientProcess {
        int id = -1;
        FILE* commands = nullptr;
        int replies = -1;
        /// What was read past the last whole reply.
        std::string unread;
    };

    void PlayLine(const ScriptLine& line);
    struct StartOptions {
        /// A stocked account whose device has yet to tell of the lord's last level and of his missions.
        bool behind = false;
        /// A new account that plays the tutorial.
        bool tutorial = false;
        /// A stocked device that has shown the gacha's one-time tip.
        bool tipsShown = true;
        /// A stocked device whose rice stands just under the cap of the lord's level.
        bool rich = false;
        /// A stocked account whose lord has a few gems left.
        bool poor = false;
        /// A stocked device whose lord has yet to see the chapters that the feature screens explain.
        bool chapters = false;
        /// A stocked account whose lord stands a little short of the level that opens the united sieges.
        bool rising = false;
    };
    /// "start new" or "start stocked", with the kind of player that the game begins with.
    void PlayStart(Words& words);
    void Start(const std::string& kind, StartOptions options);
    void Restart(bool kill);
    /// Goes on with the game on another device of the same server; one named for the first time is new.
    void SwitchDevice(const std::string& name);
    /// A device with nothing of an earlier player on it.
    void SetUpNewDevice();
    /// Damages files of a device that is not in play, as a failing disk or an interrupted copy would.
    void Damage(const std::string& device, const std::vector<std::string>& files);

    void StartServer();
    void Launch(bool startGame);
    /// Sends a line, and throws PilotError with the client's message when it fails.
    void Send(const std::string& command);
    /// The client's next reply; nothing once it has ended. Throws PilotError when it is silent for too long.
    std::optional<std::string> ReadReply();
    /// The client's next line, a reply or a sign that it still plays.
    std::optional<std::string> ReadLineOfClient();
    void Quit();
    void Kill();
    void ShowEvidence();
    /// Runs a job in a process of its own, which leaves this one as clean as a device that has just been switched on.
    void RunApart(const std::function<void()>& job);

    /// The device that start uses.
    static constexpr const char* kFirstDevice = "first";
    std::string ClientFolder() const { return ClientFolder(m_device); }
    std::string ClientFolder(const std::string& device) const {
        return device == kFirstDevice ? m_data + "/client" : m_data + "/client-" + device;
    }
    /// What every device that has been set up holds.
    std::string DeviceSettings() const { return ClientFolder() + "/settings.ini"; }
    std::string ServerFolder() const { return m_data + "/server"; }
    /// The names of what the scene has held in every life of the client so far.
    std::string KnownNames() const { return m_data + "/known-names"; }

    DriveOptions m_options;
    std::string m_data;
    std::unique_ptr<ChildProcess> m_server;
    int m_port = 0;
    /// When the client's process of this life began, for `elapsed`.
    std::chrono::steady_clock::time_point m_launchedAt;
    std::optional<ClientProcess> m_client;
    /// Whether the client's life is a game, which restart and kill start again.
    bool m_gameStarted = false;
    int64_t m_clockTicks = 0;
    /// Where a clock given before the start puts the world: the server, the stocked account and the device begin there.
    std::optional<DateTime> m_startAt;
    std::string m_device = kFirstDevice;
    /// What the script's waits for something to go ask about, which is all that the client notes of the scene.
    std::vector<Target> m_awaitedToGo;
};

}  // namespace tw

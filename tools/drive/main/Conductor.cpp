#include "drive/main/Conductor.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <sstream>

#include "base/Number.h"
#include "base/Text.h"
#include "drive/pilot/ClientCommands.h"
#include "drive/pilot/PilotError.h"
#include "drive/pilot/ServerControl.h"
#include "drive/pilot/Telling.h"
#include "platform/ChildProcess.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

namespace tw {
namespace {

constexpr auto kServerStartLimit = std::chrono::seconds(60);
/// Every line waits in game time, which runs far faster than this; a client that is silent so long hangs.
constexpr int kReplyLimitMilliseconds = 300'000;
constexpr std::string_view kListening = "listening on ";
/// How long the real server holds an answer that has no news.
constexpr double kRealHoldSeconds = 8;

/// The game's day, which begins at 04:00 Japan time, on which every script plays. The content dates what is limited
/// to a season (missions, searches, battles), so that a script met it as it stood on the day it was written.
const DateTime kScriptDay{2026, 12, 30};

TimeSpan JapanAhead() {
    return Clock::JapanNow() - Clock::UtcNow();
}

/// The script's day at a Japan time "HH:MM", in UTC.
DateTime ScriptTime(const std::string& text) {
    return kScriptDay + kChangeOfDay + SinceDayStart(text) - JapanAhead();
}

/// When a script begins unless its clock says otherwise: in the morning, far from the next day, which brings a new
/// log-in and starts the day's counts again. The hour is fixed because the game follows it (the town's draws, and
/// with them the battles after, change with the hour), and a run must not depend on when it is made.
constexpr const char* kScriptMorning = "10:00";

int Exited(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int WaitFor(int process) {
    int status = 0;
    while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
    }
    return Exited(status);
}

}  // namespace

Conductor::Conductor(DriveOptions options) : m_options(std::move(options)) {
    // A client that dies is noticed by its silence, not by a signal here.
    std::signal(SIGPIPE, SIG_IGN);
    m_data = m_options.dataFolder.empty() ? Files::CreateTemporaryFolder() : m_options.dataFolder;
    m_startAt = ScriptTime(kScriptMorning);
    Files::CreateFolder(ClientFolder());
    Files::CreateFolder(ServerFolder());
    // What the scene held is known for this run only, though the data folder is kept from an earlier one.
    if (Files::Exists(KnownNames())) Files::Remove(KnownNames());
}

Conductor::~Conductor() {
    if (m_client) Kill();
}

int Conductor::Play(const std::vector<ScriptLine>& lines) {
    m_awaitedToGo = TargetsAwaitedToGo(lines);
    for (const ScriptLine& line : lines) {
        try {
            PlayLine(line);
        } catch (const std::exception& error) {
            std::fputs(fmt::format("{}: {}\n  {}\n", line.Where(), line.source, error.what()).c_str(), stderr);
            ShowEvidence();
            if (m_options.dataFolder.empty()) {
                std::fputs(fmt::format("The client's and the server's files are in {}\n", m_data).c_str(), stderr);
            }
            return 1;
        }
    }
    try {
        if (m_client) Quit();
        if (m_server) m_server->Terminate();
    } catch (const std::exception& error) {
        std::fputs(fmt::format("The run did not end cleanly: {}\n", error.what()).c_str(), stderr);
        return 1;
    }
    if (m_options.dataFolder.empty()) Files::RemoveFolder(m_data);
    return 0;
}

void Conductor::PlayLine(const ScriptLine& line) {
    Words words(line.words);
    const std::string command = words.Text("The command");
    if (command == "start") return PlayStart(words);
    if (command == "clock" && !m_gameStarted) {
        const std::string text = words.Text("The Japan time, as HH:MM");
        words.End();
        m_startAt = ScriptTime(text);
        return;
    }
    if (command == "seed") {
        const int seed = words.Integer("The seed of the game's random draws");
        words.End();
        // The client takes its seed when it is launched, so a later seed would only seem to be in force.
        if (m_client) throw PilotError("A seed is given before start");
        m_options.seed = static_cast<uint64_t>(seed);
        return;
    }
    if (command == "size") {
        const std::string text = words.Text("The screen in pixels, as WxH");
        words.End();
        // The client opens its screen when it is launched, as it takes its seed.
        if (m_client) throw PilotError("A size is given before start");
        int width = 0, height = 0;
        char times = 0;
        std::istringstream parts(text);
        if (!(parts >> width >> times >> height) || times != 'x' || width <= 0 || height <= 0 || !parts.eof()) {
            throw PilotError("A size is WxH, such as 960x640");
        }
        m_options.width = width;
        m_options.height = height;
        return;
    }
    if (command == "restart" || command == "kill") {
        words.End();
        return Restart(command == "kill");
    }
    if (command == "elapsed") {
        words.End();
        const auto since = std::chrono::steady_clock::now() - m_launchedAt;
        PrintNow(fmt::format("elapsed {} ms\n", std::chrono::duration_cast<std::chrono::milliseconds>(since).count()));
        return;
    }
    if (command == "device") {
        const std::string name = words.Text("The device's name");
        words.End();
        return SwitchDevice(name);
    }
    if (command == "damage") {
        const std::string device = words.Text("The device's name");
        std::vector<std::string> files;
        while (!words.AtEnd()) files.push_back(words.Text("A file of the device"));
        return Damage(device, files);
    }
    if (!m_client) Launch(false);
    Send(line.source);
}

void Conductor::PlayStart(Words& words) {
    // The word that may follow the kind of player, and the option that it sets.
    struct StartWord {
        std::string_view kind;
        std::string_view word;
        bool StartOptions::*option;
        bool value = true;
    };
    static constexpr StartWord kStartWords[] = {
        {"new", "tutorial", &StartOptions::tutorial},
        {"stocked", "behind", &StartOptions::behind},
        {"stocked", "tips", &StartOptions::tipsShown, false},
        {"stocked", "rich", &StartOptions::rich},
        {"stocked", "poor", &StartOptions::poor},
        {"stocked", "chapters", &StartOptions::chapters},
        {"stocked", "rising", &StartOptions::rising},
    };
    const std::string kind = words.Text("new or stocked");
    const std::string option = words.AtEnd() ? std::string() : words.Text("what kind of new or stocked player");
    words.End();
    const auto word = std::ranges::find_if(
        kStartWords, [&](const StartWord& each) { return each.kind == kind && each.word == option; });
    if ((kind != "new" && kind != "stocked") || (!option.empty() && word == std::end(kStartWords))) {
        std::string starts = "start new, start stocked";
        for (const StartWord& each : kStartWords) {
            starts +=
                fmt::format("{} start {} {}", &each == std::end(kStartWords) - 1 ? " or" : ",", each.kind, each.word);
        }
        throw PilotError(fmt::format("Write {}", starts));
    }
    StartOptions options;
    if (word != std::end(kStartWords)) options.*word->option = word->value;
    return Start(kind, options);
}

void Conductor::Start(const std::string& kind, StartOptions options) {
    if (m_client) Quit();
    StartServer();
    if (m_startAt) {
        // Everything that the server and the stocked device stamp takes the time of the script's clock.
        RunApart([&] { ServerControl(m_port).SetTime(*m_startAt); });
        m_clockTicks = m_startAt->Ticks();
    }
    // A new player meets the tutorial; the scripts that play one ask for it, and the others start past it.
    RunApart([&] { ServerControl(m_port).PlayTutorial(options.tutorial); });
    m_device = kFirstDevice;
    SetUpNewDevice();
    if (kind == "stocked") {
        RunApart([&] {
            if (m_startAt) Clock::Freeze(*m_startAt);
            Paths::SetData(ClientFolder());
            WriteStockedSave(ServerControl(m_port).Stock(options.behind, options.rich, options.poor, options.rising),
                             options.tipsShown, !options.chapters);
        });
    }
    Launch(true);
}

void Conductor::Restart(bool kill) {
    if (!m_gameStarted) throw PilotError("The game has not started: write start new or start stocked first");
    kill ? Kill() : Quit();
    Launch(true);
}

void Conductor::SwitchDevice(const std::string& name) {
    if (!m_gameStarted) throw PilotError("The game has not started: write start new or start stocked first");
    if (name.empty() || name.find('/') != std::string::npos) throw PilotError("A device's name is a plain word");
    if (m_client) Quit();
    m_device = name;
    if (!Files::Exists(DeviceSettings())) SetUpNewDevice();
    Launch(true);
}

void Conductor::SetUpNewDevice() {
    Files::RemoveFolder(ClientFolder());
    Files::CreateFolder(ClientFolder());
    Files::Write(DeviceSettings(), Settings::LocalServerLines(m_port));
}

void Conductor::Damage(const std::string& device, const std::vector<std::string>& files) {
    constexpr size_t kDamagedBytes = 64;
    if (device == m_device && m_client) throw PilotError("Damage the files of a device that is not in play");
    if (files.empty()) throw PilotError("Write damage DEVICE FILE...");
    for (const std::string& file : files) {
        if (file.empty() || file.find('/') != std::string::npos) throw PilotError("A file's name is a plain word");
        const std::string path = ClientFolder(device) + "/" + file;
        std::optional<std::string> bytes = Files::Read(path);
        if (!bytes) throw PilotError(fmt::format("The device {} has no file {}", device, file));
        const size_t middle = bytes->size() / 2;
        for (size_t i = middle; i < std::min(bytes->size(), middle + kDamagedBytes); ++i) (*bytes)[i] ^= '\xff';
        Files::Write(path, *bytes);
    }
}

void Conductor::StartServer() {
    if (m_server) return;
    const std::string program = Paths::Program() + "/tarnwick-server";
    if (!Files::Exists(program)) throw PilotError(fmt::format("There is no {}: build it first", program));
    m_server = std::make_unique<ChildProcess>(
        std::vector<std::string>{program, "--port", "0", "--data", ServerFolder(), "--test"});
    const std::optional<std::string> line = m_server->ReadLine(kServerStartLimit);
    const std::optional<int> port =
        line && line->starts_with(kListening) ? ParseInt(line->substr(kListening.size())) : std::nullopt;
    if (!port) {
        m_server.reset();
        throw PilotError(fmt::format("The local server did not start: it said \"{}\"", line.value_or("")));
    }
    m_port = *port;
    // Every script meets the siege's news as a player does: held while there is none, as the real server holds it.
    RunApart([&] { ServerControl(m_port).Hold(kRealHoldSeconds); });
}

void Conductor::Launch(bool startGame) {
    // What a stall held for an earlier life of the client waits for nobody, and the new one must not count it as its
    // own.
    if (m_server) RunApart([&] { ServerControl(m_port).ReleaseHeld(); });
    int commands[2], replies[2];
    if (pipe2(commands, O_CLOEXEC) != 0 || pipe2(replies, O_CLOEXEC) != 0) {
        throw PilotError("The client's pipes could not be made");
    }
    const ClientSetup setup{.dataFolder = ClientFolder(),
                            .shotFolder = m_options.shotFolder,
                            .width = m_options.width,
                            .height = m_options.height,
                            .seed = m_options.seed,
                            .window = m_options.window,
                            .serverPort = m_port,
                            .startGame = startGame,
                            .clockTicks = m_clockTicks,
                            .knownNames = KnownNames(),
                            .awaitedToGo = m_awaitedToGo};
    std::fflush(stdout);
    std::fflush(stderr);
    m_launchedAt = std::chrono::steady_clock::now();
    const int process = fork();
    if (process < 0) throw PilotError("The client's process could not be made");
    if (process == 0) {
        close(commands[1]);
        close(replies[0]);
        const int status = RunClient(setup, commands[0], replies[1]);
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(status);
    }
    close(commands[0]);
    close(replies[1]);
    m_client = ClientProcess{process, fdopen(commands[1], "w"), replies[0]};
    m_gameStarted = startGame;
    // The client's first reply says whether it is ready.
    Send("");
}

void Conductor::Send(const std::string& command) {
    if (!command.empty()) {
        std::fputs((command + "\n").c_str(), m_client->commands);
        std::fflush(m_client->commands);
    }
    const std::optional<std::string> reply = ReadReply();
    if (!reply) {
        const int status = WaitFor(std::exchange(m_client, std::nullopt)->id);
        throw PilotError(fmt::format("The client ended with status {}", status));
    }
    const std::vector<std::string> words = Text::Split(*reply, " ");
    if (words.size() >= 2) m_clockTicks = ParseLong(words[1]).value_or(m_clockTicks);
    if (words[0] == "ok") return;
    const size_t message = reply->find(' ', reply->find(' ') + 1);
    throw PilotError(message == std::string::npos
                         ? "The client failed"
                         : Text::Replace(reply->substr(message + 1), std::string(1, kReplyBreak), "\n"));
}

std::optional<std::string> Conductor::ReadReply() {
    for (;;) {
        std::optional<std::string> reply = ReadLineOfClient();
        // A client that still plays a long line says so, and is waited for again.
        if (!reply || !reply->starts_with(kStillPlaying)) return reply;
    }
}

std::optional<std::string> Conductor::ReadLineOfClient() {
    std::string& unread = m_client->unread;
    while (unread.find('\n') == std::string::npos) {
        pollfd waiting{.fd = m_client->replies, .events = POLLIN};
        const int ready = poll(&waiting, 1, kReplyLimitMilliseconds);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            Kill();
            throw PilotError(
                fmt::format("The client did not answer for {} s, so it was stopped", kReplyLimitMilliseconds / 1000));
        }
        char buffer[4096];
        const ssize_t count = read(m_client->replies, buffer, sizeof buffer);
        if (count <= 0) return std::nullopt;
        unread.append(buffer, static_cast<size_t>(count));
    }
    const size_t end = unread.find('\n');
    std::string reply = unread.substr(0, end);
    unread.erase(0, end + 1);
    return reply;
}

void Conductor::Quit() {
    Send("!quit");
    const ClientProcess client = *std::exchange(m_client, std::nullopt);
    fclose(client.commands);
    close(client.replies);
    if (const int status = WaitFor(client.id); status != 0) {
        throw PilotError(fmt::format("The client ended with status {}", status));
    }
}

void Conductor::Kill() {
    const ClientProcess client = *std::exchange(m_client, std::nullopt);
    kill(client.id, SIGKILL);
    WaitFor(client.id);
    fclose(client.commands);
    close(client.replies);
}

void Conductor::ShowEvidence() {
    if (!m_client) {
        std::fputs("The client is gone, so there is no picture of its screen.\n", stderr);
        return;
    }
    const std::string picture = m_options.shotFolder + "/" + m_options.scriptName + "-failed.png";
    try {
        Send("!evidence " + picture);
        std::fputs(fmt::format("A picture of the screen is in {}\n", picture).c_str(), stderr);
    } catch (const std::exception& error) {
        std::fputs(fmt::format("There is no picture of the screen: {}\n", error.what()).c_str(), stderr);
    }
}

void Conductor::RunApart(const std::function<void()>& job) {
    std::fflush(stdout);
    std::fflush(stderr);
    const int process = fork();
    if (process < 0) throw PilotError("A process could not be made");
    if (process == 0) {
        int status = 0;
        try {
            job();
        } catch (const std::exception& error) {
            std::fputs(fmt::format("{}\n", error.what()).c_str(), stderr);
            status = 1;
        }
        std::fflush(stderr);
        _exit(status);
    }
    if (WaitFor(process) != 0) throw PilotError("The stocked account could not be given to the client");
}

}  // namespace tw

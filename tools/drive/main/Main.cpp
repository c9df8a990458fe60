// tarnwick-drive: plays a script against the real client and a fresh local server, with no window.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <iterator>

#include "drive/main/Conductor.h"
#include "drive/pilot/PilotError.h"

namespace {

std::vector<tw::ScriptLine> ReadLines(const std::string& script) {
    if (script != "-") return tw::ReadScriptFile(script);
    const std::string text(std::istreambuf_iterator<char>(std::cin), {});
    return tw::ReadScript("stdin", text);
}

std::string NameOf(const std::string& script) {
    return script == "-" ? "stdin" : std::filesystem::path(script).stem().string();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Plays a script against the real client and a fresh local server, with no window.");
    std::string script, size;
    tw::DriveOptions options;
    app.add_option("script", script, "The script, or - to read it from standard input")->required();
    app.add_option("--data", options.dataFolder, "Keeps the client's and the server's files in this folder");
    app.add_option("--size", size, "The screen in pixels, as WxH (default 1136x640)");
    app.add_option("--shots", options.shotFolder, "Where shots with a relative name go (default: here)");
    app.add_option("--seed", options.seed, "Seeds the game's random draws (default 1)");
    app.add_flag("--window", options.window, "Plays in a real window, drawing every frame, to see that one opens");
    CLI11_PARSE(app, argc, argv);

    if (!size.empty()) {
        char times = 0;
        std::istringstream text(size);
        if (!(text >> options.width >> times >> options.height) || times != 'x' || options.width <= 0 ||
            options.height <= 0 || !text.eof()) {
            std::cerr << "--size takes WxH, such as 1136x640\n";
            return 2;
        }
    }
    options.scriptName = NameOf(script);
    try {
        const std::vector<tw::ScriptLine> lines = ReadLines(script);
        if (!options.dataFolder.empty()) options.dataFolder = std::filesystem::absolute(options.dataFolder);
        tw::Conductor conductor(options);
        return conductor.Play(lines);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}

// The client: one window, the frame loop and the first scene. It takes no command line; settings.ini sets it up.
#include "engine/Application.h"
#include "engine/Scenes.h"
#include "engine/render/FontFace.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "widgets/Atlas.h"

namespace tw {
namespace {

constexpr const char* kTitle = "Tarnwick";
/// Holds the root object of the game, which starts everything else.
constexpr const char* kFirstScene = "Main";
constexpr const char* kRequiredSettings[] = {"server_url", "asset_url"};

/// The saves go here, and a game that cannot write them must not start.
void CheckDataFolder() {
    const std::string probe = Paths::Data() + "/.writable";
    try {
        Files::CreateFolder(Paths::Data());
        Files::Write(probe, "");
        Files::Remove(probe);
    } catch (const FileError& error) {
        throw std::runtime_error(
            fmt::format("The game cannot write its files in {}: {}. Free some space or mend the folder's permissions.",
                        Paths::Data(), error.code().message()));
    }
}

void CheckResources() {
    for (const char* key : kRequiredSettings) Settings::Get(key);
    FontFace::Require(FontFace::Typefaces());
    // Without them every button and panel would be drawn blank.
    for (const std::string_view atlas : Atlas::kInterfaceAtlases) {
        if (!Atlas::Load(atlas)) {
            throw std::runtime_error(fmt::format("The game's pictures {} are missing from {}: install the game again.",
                                                 atlas, Paths::Content()));
        }
    }
}

void Start() {
    CheckDataFolder();
    CheckResources();
    Scenes::Load(kFirstScene);
}

}  // namespace
}  // namespace tw

int main() {
    return tw::Application::Run(tw::kTitle, tw::Start);
}

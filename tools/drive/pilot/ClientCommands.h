#pragma once

#include <span>
#include <string>

#include "drive/pilot/Script.h"

namespace tw {

class Pilot;
class ServerControl;

/// What the commands that the client plays itself need around them.
struct ClientContext {
    Pilot& pilot;
    /// Null while no server runs.
    ServerControl* server = nullptr;
    /// Where a shot with a relative name goes.
    std::string shotFolder = ".";
};

/// Plays one line whose command the client plays itself: tap, hold, drag, wheel, type, wait, gone, frames, advance,
/// server, shot, dump, monkey and scene. Returns false for any other command. Throws PilotError when it fails.
bool PlayClientCommand(ClientContext& context, std::span<const Word> words);

/// The path that a shot of this name is written to.
std::string ShotPath(const ClientContext& context, const std::string& name);

}  // namespace tw

// Where things are kept. No path ends in a slash, and none is created here. Set them before other threads start.
#pragma once

#include <string>

namespace tw::Paths {

/// The folder of the running program.
std::string Program();

/// The player's own files: "tarnwick" in the XDG data folder.
std::string Data();
/// Downloads that can be fetched again: "cache" in the data folder.
std::string Cache();
/// What the packer wrote: "content" beside the program.
std::string Content();

/// The empty text brings back the default.
void SetData(std::string folder);
void SetCache(std::string folder);
void SetContent(std::string folder);

}  // namespace tw::Paths

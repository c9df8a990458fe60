#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The files that ship with the client, as the packer wrote them. Paths are relative to the resource folder, with
// forward slashes and an extension: "Scenes/CommonSet.xml", "Atlas/Common.png", "SE/Decide.wav".
namespace tw::Resources {

/// The bytes of a file; nothing when there is none, or when the path leads out of the resource folder.
std::optional<std::string> Read(std::string_view path);

bool Exists(std::string_view path);

/// Every file below a folder, at any depth, sorted, as paths that Read takes.
std::vector<std::string> List(std::string_view folder);

}  // namespace tw::Resources

// Addresses, salts and keys, from files of "key = value" lines; config/settings.ini explains each. A value set in code
// holds over settings.ini in the data folder, and that over settings.ini beside the program. Safe on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw::Settings {

std::optional<std::string> Find(std::string_view key);
/// Throws std::runtime_error, naming the key, when nothing sets it.
std::string Get(std::string_view key);
/// Decimal, or hexadecimal after "0x". Throws as Get does, and for a value that is no such number.
int64_t GetNumber(std::string_view key);

void Set(std::string key, std::string value);
/// Aims every address at a local server.
void UseLocalServer(int port);
/// The same as the lines of a settings.ini, for a client that is started later.
std::string LocalServerLines(int port);
/// Forgets what was set in code, and reads the files again.
void Reset();

}  // namespace tw::Settings

// Facts about the machine, and what the game asks of the desktop around it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tw::Device {

/// These two are printable ASCII, so they can stand in a request header.
std::string OperatingSystem();
std::string Model();
/// The user's language as a lower-case ISO 639 code, such as "ja"; "en" when none is set.
std::string Language();
int MemoryMegabytes();
/// Gives the heap's free pages back to the system, after a whole screen was let go: the allocator keeps them
/// otherwise, and the process stays as large as at the screen's height.
void ReturnFreeMemory();
/// The room left where the data folder is.
int64_t FreeStorageBytes();

/// Without a window the clipboard is the program's own.
std::string Clipboard();
void SetClipboard(const std::string& text);

/// Whether the text is an http or https address with a host, and without blanks or control characters.
bool IsWebAddress(std::string_view address);
/// Shows a web address in the user's browser, without a shell. False for any other text, or without a browser.
bool OpenAddress(const std::string& address);
/// For the driver and tests: takes the browser's place. An empty function brings the browser back.
void SetBrowser(std::function<void(const std::string& address)> browser);

}  // namespace tw::Device

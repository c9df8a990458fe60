#include "platform/Device.h"

#include <SDL.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "base/Text.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace tw::Device {

void ReturnFreeMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
namespace {

std::string s_ownClipboard;
std::function<void(const std::string&)> s_browser;

std::string PrintableOnly(std::string text) {
    std::erase_if(text, [](char c) { return c < ' ' || c > '~'; });
    return std::string(Text::Trim(text));
}

utsname Kernel() {
    utsname facts{};
    uname(&facts);
    return facts;
}

bool HasWindowSystem() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

bool StartBrowser(std::string address) {
    std::string opener = "xdg-open";
    char* arguments[] = {opener.data(), address.data(), nullptr};
    pid_t id = 0;
    if (posix_spawnp(&id, arguments[0], nullptr, nullptr, arguments, environ) != 0) return false;
    // The opener may last as long as the browser does.
    std::thread([id] { waitpid(id, nullptr, 0); }).detach();
    return true;
}

}  // namespace

std::string OperatingSystem() {
    const utsname kernel = Kernel();
    return PrintableOnly(fmt::format("{} {}", kernel.sysname, kernel.release));
}

std::string Model() {
    const std::string product = PrintableOnly(Files::Read("/sys/class/dmi/id/product_name").value_or(""));
    return product.empty() ? PrintableOnly(fmt::format("PC {}", Kernel().machine)) : product;
}

std::string Language() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string_view locale = value;
        const std::string language = Text::ToLower(locale.substr(0, locale.find_first_of("_.@")));
        return language == "c" || language == "posix" ? "en" : language;
    }
    return "en";
}

int MemoryMegabytes() {
    return SDL_GetSystemRAM();
}

int64_t FreeStorageBytes() {
    // On a first start the data folder is not there yet, so the nearest folder above it answers.
    std::error_code error;
    for (auto folder = std::filesystem::absolute(Paths::Data(), error);; folder = folder.parent_path()) {
        const std::filesystem::space_info space = std::filesystem::space(folder, error);
        if (!error) return static_cast<int64_t>(space.available);
        if (!folder.has_relative_path()) return 0;
    }
}

std::string Clipboard() {
    if (!HasWindowSystem()) return s_ownClipboard;
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void SetClipboard(const std::string& text) {
    s_ownClipboard = text;
    if (HasWindowSystem()) SDL_SetClipboardText(text.c_str());
}

bool IsWebAddress(std::string_view address) {
    if (std::ranges::any_of(address, [](unsigned char c) { return c <= ' ' || c == 0x7F; })) return false;
    const std::string lower = Text::ToLower(address);
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (!lower.starts_with(scheme)) continue;
        const size_t hostEnd = std::min(lower.find_first_of("/?#", scheme.size()), lower.size());
        return hostEnd > scheme.size();
    }
    return false;
}

bool OpenAddress(const std::string& address) {
    if (!IsWebAddress(address)) return false;
    if (!s_browser) return StartBrowser(address);
    s_browser(address);
    return true;
}

void SetBrowser(std::function<void(const std::string&)> browser) {
    s_browser = std::move(browser);
}

}  // namespace tw::Device

/*
 * Looks a setting up in two maps under one lock, first the values set in code, then those from the
 * files. The files are read at the first lookup, and again once the data folder has changed or
 * Reset has cleared the record of it. Get and GetNumber build on Find. The two functions for a
 * local server share one table, so that both give the same addresses.
 */
#include "platform/Settings.h"

#include <charconv>
#include <map>
#include <mutex>
#include <stdexcept>

#include "base/Log.h"
#include "base/Text.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace tw::Settings {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

std::mutex s_mutex;
Values s_setInCode;
Values s_fromFiles;
/// The data folder at the time when the files were read.
std::optional<std::string> s_folderRead;

// Adds to s_fromFiles and replaces keys that are already there, so a later line wins. A file that
// gives no text counts as empty.
void ReadFile(const std::string& folder) {
    const std::string path = folder + "/settings.ini";
    int number = 0;
    for (const std::string& untrimmed : Text::Split(Files::Read(path).value_or(""), "\n")) {
        ++number;
        const std::string_view line = Text::Trim(untrimmed);
        if (line.empty() || line.starts_with('#')) continue;
        // The first '=' alone divides the line, so a value may hold more of them: "a = b=c" sets a
        // to "b=c".
        if (const size_t sign = line.find('='); sign != line.npos) {
            s_fromFiles[std::string(Text::Trim(line.substr(0, sign)))] = Text::Trim(line.substr(sign + 1));
        } else {
            Log::Warning("{}:{}: a setting is written \"key = value\"", path, number);
        }
    }
}

// The caller holds s_mutex.
void ReadFilesIfStale() {
    if (s_folderRead == Paths::Data()) return;
    s_folderRead = Paths::Data();
    s_fromFiles.clear();
    // The data folder is read second, so that its lines replace those from beside the program.
    ReadFile(Paths::Program());
    ReadFile(Paths::Data());
}

}  // namespace

std::optional<std::string> Find(std::string_view key) {
    const std::lock_guard lock(s_mutex);
    ReadFilesIfStale();
    for (const Values* values : {&s_setInCode, &s_fromFiles}) {
        // The value goes out as a copy, since the maps may change once the lock is released.
        if (const auto found = values->find(key); found != values->end()) return found->second;
    }
    return std::nullopt;
}

std::string Get(std::string_view key) {
    if (std::optional<std::string> value = Find(key)) return *value;
    throw std::runtime_error(fmt::format("The setting {} is missing from {}/settings.ini", key, Paths::Program()));
}

int64_t GetNumber(std::string_view key) {
    const std::string text = Get(key);
    const bool isHexadecimal = text.starts_with("0x");
    const char* last = text.data() + text.size();
    int64_t number = 0;
    // from_chars knows no "0x", so the prefix is skipped and the base chosen here: "0x1F" gives
    // 31. An empty value, text after the digits, and a number too large for int64_t all throw.
    const auto [end, error] =
        std::from_chars(text.data() + (isHexadecimal ? 2 : 0), last, number, isHexadecimal ? 16 : 10);
    if (error != std::errc{} || end != last) throw std::runtime_error(fmt::format("The setting {} is no number", key));
    return number;
}

void Set(std::string key, std::string value) {
    const std::lock_guard lock(s_mutex);
    s_setInCode[std::move(key)] = std::move(value);
}

namespace {

constexpr std::pair<const char*, const char*> kLocalAddresses[] = {
    {"server_url", "api/"},
    {"server_url_applying", "api/"},
    {"asset_url", "assets/"},
    {"asset_url_applying", "assets/release53/"},
    {"site_url", "pages/"},
    {"store_url", "store/"},
    {"app_page_url", "pages/newsapp.html"},
    {"report_chat_url", "chat/v2/"},
};

std::string LocalAddress(int port, const char* path) {
    return fmt::format("http://127.0.0.1:{}/{}", port, path);
}

}  // namespace

void UseLocalServer(int port) {
    // Set takes the lock for each key, so this must not run with s_mutex held.
    for (const auto& [key, path] : kLocalAddresses) Set(key, LocalAddress(port, path));
}

std::string LocalServerLines(int port) {
    std::string lines;
    for (const auto& [key, path] : kLocalAddresses) lines += fmt::format("{} = {}\n", key, LocalAddress(port, path));
    return lines;
}

void Reset() {
    const std::lock_guard lock(s_mutex);
    s_setInCode.clear();
    // With no folder on record, the next lookup finds the files stale and reads them; nothing is
    // read here.
    s_folderRead.reset();
}

}  // namespace tw::Settings

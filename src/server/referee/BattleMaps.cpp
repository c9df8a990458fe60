/*
 * Reads packed maps from the content folder by id and keeps each answer in one table for the whole
 * process, guarded by a mutex. A map is handed out only if both its own file and the cost table
 * common to all maps could be read.
 */
#include "server/referee/BattleMaps.h"

#include <filesystem>
#include <map>
#include <mutex>

#include <fmt/format.h>

#include "platform/Files.h"

namespace tw::Server {
namespace {

/// The packed maps, the same files that the devices' own battles read.
std::string MapPath(const std::string& folder, int mapId) {
    return fmt::format("{}/resources/Maps/map_{:04}.bytes", folder, mapId);
}

/// A map file is one unused byte and a record that begins with the sizes and the chips.
std::optional<BattleMapFile> ReadMap(const std::string& file) {
    // Leaves at least two bytes in the record, so that both sizes can be read.
    if (file.size() < 3) return std::nullopt;
    BattleMapFile map;
    map.record = file.substr(1);
    map.width = static_cast<uint8_t>(map.record[0]);
    map.height = static_cast<uint8_t>(map.record[1]);
    const size_t cells = static_cast<size_t>(map.width) * map.height;
    // A 3 by 2 map needs a record of 8 bytes or more: 2 sizes and 6 chips.
    if (cells == 0 || map.record.size() < 2 + cells) return std::nullopt;
    for (size_t cell = 0; cell < cells; ++cell) map.chips.push_back(static_cast<uint8_t>(map.record[2 + cell]));
    return map;
}

}  // namespace

std::shared_ptr<const BattleMapFile> FindBattleMap(const std::string& contentFolder, int mapId) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, int>, std::shared_ptr<const BattleMapFile>> read;
    const std::lock_guard lock(mutex);
    const auto key = std::pair(contentFolder, mapId);
    if (const auto found = read.find(key); found != read.end()) return found->second;
    std::shared_ptr<const BattleMapFile> result;
    const auto file = mapId > 0 ? Files::Read(MapPath(contentFolder, mapId)) : std::nullopt;
    const auto costs = Files::Read(contentFolder + "/resources/Maps/BattleMapObjectParam.bytes");
    if (file && costs) {
        if (auto map = ReadMap(*file)) {
            map->costs = *costs;
            result = std::make_shared<const BattleMapFile>(std::move(*map));
        }
    }
    // A failure is kept as null too, so a file that turns up later is not noticed while the
    // process runs.
    read[key] = result;
    return result;
}

std::vector<int> BattleMapIds(const std::string& contentFolder) {
    std::vector<int> ids;
    // The first gap ends the list: files 1, 2 and 4 give 1 and 2.
    for (int id = 1; std::filesystem::exists(MapPath(contentFolder, id)); ++id) ids.push_back(id);
    return ids;
}

}  // namespace tw::Server

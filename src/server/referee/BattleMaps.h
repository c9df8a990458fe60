// The battle maps that the server referees on: the packed map files, which the devices read for their own battles.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tw::Server {

struct BattleMapFile {
    int width = 0;
    int height = 0;
    std::vector<int> chips;  ///< Row by row, from y = 0.
    std::string record;      ///< The record that the battle's map data takes: sizes, chips and position sets.
    std::string costs;       ///< What each job pays for each chip.
};

/// The map with this id, read once; null for an id without a readable file.
std::shared_ptr<const BattleMapFile> FindBattleMap(const std::string& contentFolder, int mapId);

/// The ids of the maps of the content, rising.
std::vector<int> BattleMapIds(const std::string& contentFolder);

}  // namespace tw::Server

// A map record, which may come from the server or a download, is either refused with the previous map kept, or read
// into a map whose every cell and position set can be asked for.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/rules/BattleMapData.h"

namespace {

// A small map that every refused record must leave in place.
// Two cells, water and a ravine, and one set: an east unit on the first, a west unit on the second.
const std::string kPrevious("\x02\x01\x07\xff\x01\x01\x00\x00\x01\x01\x00\x00\x00\x00\x00", 15);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view record(reinterpret_cast<const char*>(data), size);
    tw::BattleMapData map;
    if (!map.Init({}, kPrevious)) __builtin_trap();
    if (!map.Init(record, record)) {
        if (map.Size() != glm::ivec2(2, 1) || map.getMapData({0, 0}) != 7 || map.GetInitPosWest(0).size() != 1)
            __builtin_trap();
        return 0;
    }
    // From a cell of the map the way to its edge ends on the map.
    for (int x = 0; x < map.mapWidth(); ++x) {
        for (int y = 0; y < map.mapHeight(); ++y) {
            if (!map.HasCell(map.SearchEdgePos({x, y}))) __builtin_trap();
            (void)map.GetChipCost(tw::CardParam::eJobType::eArcher, map.getMapData({x, y}));
        }
    }
    (void)map.SearchEdgePos({-3, map.mapHeight() + 2});
    for (int set = -1; set <= 256; ++set) (void)map.GetInitPosEast(set).size();
    return 0;
}

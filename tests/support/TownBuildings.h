// Buildings of the game's own tables that the town's tests build, move and store.
#pragma once

namespace tw::TownBuildings {

inline constexpr int kKeep = 1001;         ///< 天守
inline constexpr int kGoldenKeep = 3001;   ///< 黄金の天守
inline constexpr int kCoinStore = 200001;  ///< 両蔵
inline constexpr int kRiceStore = 201001;  ///< 食糧蔵
inline constexpr int kFarm = 300001;       ///< 畑
inline constexpr int kRoad = 2201001;      ///< 道
inline constexpr int kWall = 2402001;      ///< 城壁

}  // namespace tw::TownBuildings

// The kinds of ground, or chips, that a battle map is made of. A map may hold any byte as a kind.
#pragma once

#include <string>

namespace tw::BattleMapObject {

/// Of a numbered family only the first and the last member have names.
enum eID : int {
    ePlain1 = 0,
    ePlain5 = 4,
    eForest1 = 5,
    eRiver1 = 6,
    eRiver2 = 7,
    eRiver18 = 23,
    eBridge1 = 24,
    eBridge2,
    eBridge3,
    eBridge4,
    eBridge5,
    eBridge6,
    eTowerArea1 = 30,  ///< Where a tower may be built.
    eTowerArea2 = 31,  ///< How that ground is drawn under a tower.
    ePlain6 = 32,
    ePlain7 = 33,
    eWall1 = 34,
    eWall11 = 44,
    eInitialPosEast1 = 51,
    eInitialPosEast30 = 80,
    eInitialPosWest1 = 101,
    eInitialPosWest30 = 130,
    eEmpty = 255,  ///< No ground at all.
    eMax = 256,
};

/// A river for the rules. eRiver1 is one, though it is not water for the picture.
constexpr bool IsRiver(int chip) {
    return chip >= eRiver1 && chip <= eRiver18;
}
constexpr bool IsWater(int chip) {
    return chip >= eRiver2 && chip <= eRiver18;
}
constexpr bool IsWall(int chip) {
    return chip >= eWall1 && chip <= eWall11;
}
/// The arches of bridges, on which units stand higher.
constexpr bool IsRaised(int chip) {
    return chip == eBridge1 || chip == eBridge2 || chip == eBridge5 || chip == eBridge6;
}

inline std::string SpriteName(int chip) {
    return (chip < 10 ? "BattleMapChip_00000" : "BattleMapChip_0000") + std::to_string(chip);
}

}  // namespace tw::BattleMapObject

// How a battle map is drawn: the steps of its isometric grid and the pictures of its chips.
#pragma once

#include <glm/vec2.hpp>

namespace tw::BattleUtil {

/// One cell along x and along y, and the raised height of a chip's top face, in pixels of a chip picture.
inline constexpr glm::vec2 gridXAxis{63, 33};
inline constexpr glm::vec2 gridYAxis{-63, 33};
inline constexpr glm::vec2 gridThickness{0, 19};

/// The side of a chip picture, before the map's scales.
inline constexpr float kChipPictureSize = 128;

/// What stands on the cell (x, y) draws among the units by its row: deeper, and so in front, the nearer the viewer.
constexpr int UnitDrawDepth(int x, int y) {
    return 725 - 12 * (x + y);
}

/// The battle's default scales: the background scale root's and the chips'.
inline constexpr float kDefaultMapScale = 5.4f;
inline constexpr float kDefaultMapChipScale = 1.8f;

}  // namespace tw::BattleUtil

// How the shop's cells and windows size the picture of a building, of a background or of a town effect.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/Math.h"

namespace tw {

class Atlas;
class Sprite;
struct BuildingRow;

/// The picture's size for each sprite size group 1 to 4.
using PictureSizes = std::array<Vector2, 4>;

/// Puts the building's sprite of the windows' atlas on the picture and on its shadow (which may be null), scaled to
/// its group's size times the share of the frame that the sprite fills; doubled while the atlases are at low quality.
void ShowBuildingPicture(Sprite& picture, Sprite* shadow, const BuildingRow& row, const PictureSizes& sizes);
/// Puts `sprite` of `atlas` on the picture and on its shadow.
void SetPictureSprite(Sprite& picture, Sprite* shadow, std::shared_ptr<Atlas> atlas, const std::string& sprite);
/// Scales the picture and its shadow, keeping their depth scale.
void SetPictureSize(Sprite& picture, Sprite* shadow, Vector2 size);

}  // namespace tw

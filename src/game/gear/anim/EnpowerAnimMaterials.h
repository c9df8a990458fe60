// The card parts of the enhancement presentations are quads with named materials: a background, a picture and a
// frame. Code fills each with a window of a texture (an atlas's sprite, a cell of an icon page, a whole picture) and
// may cut it down to a part of its own coordinates, as an alpha-cut shader that discards what lies outside a range.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace tw {

class Atlas;
class Renderer;
class SceneObject;
class Texture;
struct AtlasSprite;

namespace EnpowerAnimMaterials {

/// The materials of a card part, as they are named once a renderer has its own copy.
constexpr std::string_view kIconBG = "m__icon_bg__A__L (Instance)";
constexpr std::string_view kCharaMini = "m__chara_mini__A__L (Instance)";
constexpr std::string_view kIconFrame = "m__iconframe__A__L (Instance)";
constexpr std::string_view kCharaI = "m__charai__A__L (Instance)";
constexpr std::string_view kCenterBall = "m__centerball__A__L (Instance)";

/// A window of a texture: its lower left corner and its size, as fractions of the texture with v up from its foot.
struct Window {
    Vector2 uv{0};
    Vector2 size{1};
};

/// How a picture's coordinates are cut down: (left, bottom, right, top) in the coordinates that the tiling gives,
/// before the offset.
using ClipRange = Vector4;

/// Whether the renderer's material has this name, with or without the suffix of its own copy.
bool IsNamed(const Renderer& renderer, std::string_view materialName);

/// The renderers of the tree whose material has this name (or will have it, once they own their copy), each with
/// its own copy made.
std::vector<Ref<Renderer>> Named(const Ref<SceneObject>& tree, std::string_view materialName);

/// The main texture and the window on it. With d = (1, 1) - scale the texture offset is uv - d / 2 and the tiling
/// size + d, so that a scale below 1 shows a little more than the window about its middle. Without a clip range
/// the renderer draws its whole mesh; without a texture it draws nothing.
void Map(Renderer& renderer, const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size,
         Vector2 scale = Vector2(1), const ClipRange* clipRange = nullptr);

/// Cuts the renderer's quad (whose coordinates grow with its x and y) down to what lies inside the range, in the
/// coordinates that its tiling gives; an empty range draws nothing. The renderer keeps its first mesh, so that a later
/// range starts from the whole.
void Clip(Renderer& renderer, const ClipRange& clipRange);
/// Draws the whole mesh again.
void Unclip(Renderer& renderer);

/// The size of an atlas's texture in pixels; (1, 1) for an atlas without one.
Vector2 PixelSize(const Atlas& atlas);
/// A sprite's outer rectangle in pixels of its atlas, from the top left.
Rect PixelRect(const Atlas& atlas, const AtlasSprite& sprite);
/// The window of an item's sprite: one pixel in from its left and foot, as large as the sprite.
Window ItemRule(const Atlas& atlas, const AtlasSprite& sprite);
/// The window of a frame's sprite: from its left edge and one pixel up from its foot, as large as the sprite. (Each
/// side goes by its own side of the texture: the atlases are not square.)
Window FrameRule(const Atlas& atlas, const AtlasSprite& sprite);
/// The cell of a 16 by 16 icon page that an icon number names, its corner at the cell's top left.
Vector2 IconCell(int iconTextureID);

}  // namespace EnpowerAnimMaterials
}  // namespace tw

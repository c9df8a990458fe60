#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Outline.h"

namespace tw {

class Material;

/// One named picture of an atlas. Rectangles are in units from the texture's top left.
struct AtlasSprite {
    std::string name;
    Rect outer;
    /// The part that stretches when the sprite is sliced; equal to `outer` when it has no borders.
    Rect inner;
    /// The empty margins that were trimmed off, as fractions of `outer`'s size.
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
};

/// A material and the sprites on its texture.
class Atlas {
public:
    explicit Atlas(std::shared_ptr<Material> material);

    /// The atlases of the interface, which every screen draws from.
    static constexpr std::string_view kInterfaceAtlases[] = {"Common", "UIKit"};

    /// The built-in atlas "Atlas/<name>", shared by all who ask; null when there is none. Throws std::runtime_error,
    /// naming the file, when its picture is damaged.
    static std::shared_ptr<Atlas> Load(std::string_view name);
    /// What a sprite uses unless it is given another.
    static std::shared_ptr<Atlas> Common() { return Load("Common"); }

    /// An atlas with another material that shares this one's sprite list.
    std::shared_ptr<Atlas> CopyWith(std::shared_ptr<Material> material) const;
    /// Lets go of the material and the sprites. Whoever still holds the atlas draws nothing.
    void Release();

    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }

    /// Null for an unknown name. The pointer lasts until the list is replaced or released.
    const AtlasSprite* GetSprite(std::string_view name) const;
    /// In the order of their names.
    std::vector<std::string> SpriteNames(std::string_view prefix = {}) const;
    /// Replaces a sprite of the same name.
    void AddSprite(AtlasSprite sprite);
    void AddSprite(std::string name, Rect rectangle) { AddSprite({std::move(name), rectangle, rectangle}); }
    /// Has simple sprites drawn as convex outlines of their covered pixels, once the texture has learnt which are
    /// covered, for pictures with wide clear margins, which software GL would otherwise fill for nothing.
    /// Its texture then keeps which pixels are opaque too, so that what its sprites hide need not be drawn.
    void SetOutlined(bool outlined);
    /// What a simple sprite is drawn as: its picture's outline (PictureOutline), or null for the whole rectangle.
    const std::vector<Vector2>* OutlineOf(const AtlasSprite& sprite) const;
    /// Where a simple sprite of an outlined atlas is drawn wholly opaque, in fractions of its rectangle from the lower
    /// left (PictureOutline::OpaqueParts).
    std::span<const Rect> OpaquePartsOf(const AtlasSprite& sprite) const;
    /// Replaces the sprites with those of a JSON sprite list. A text that is no such list changes nothing and gives
    /// false.
    bool LoadSpriteList(std::string_view json);

private:
    using SpriteMap = std::map<std::string, AtlasSprite, std::less<>>;

    /// Null where the atlas is not outlined; else the sprite's outline and, in `pixels`, its rectangle.
    PictureOutline* OutlineFor(const AtlasSprite& sprite, Rect& pixels) const;

    std::shared_ptr<Material> m_material;
    std::shared_ptr<SpriteMap> m_sprites = std::make_shared<SpriteMap>();
    bool m_isOutlined = false;
    mutable std::map<std::string, PictureOutline, std::less<>> m_outlines;
};

/// `atlas="Battle"`; "none" is for a sprite that gets its atlas from code.
template <>
struct TextForm<std::shared_ptr<Atlas>> {
    static std::shared_ptr<Atlas> Parse(std::string_view name);
};

}  // namespace tw

/*
 * Turns a JSON sprite list and the texture beside it into an atlas, and hands the same object to
 * later callers who ask for that name. The list is parsed into the Listed structs, ToSprite
 * converts each entry, and the results go into a sprite map held by shared pointer. CopyWith
 * shares that map, so sprites changed through one atlas change for the other as well. Both outline
 * queries go through OutlineFor, which keeps one outline per sprite name.
 */
#include "widgets/Atlas.h"

#include <algorithm>
#include <stdexcept>

#include "base/Json.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "widgets/UIRoot.h"

namespace tw {

namespace {

// The sprite list that the packer writes, in units from the texture's top left.
struct ListedBox {
    float x = 0, y = 0, w = 0, h = 0;
    FIELDS(x, y, w, h);
};
struct ListedSize {
    float w = 0, h = 0;
    FIELDS(w, h);
};
struct ListedBorder {
    float left = 0, top = 0, right = 0, bottom = 0;
    FIELDS(left, top, right, bottom);
};
struct ListedFrame {
    ListedBox frame;
    std::optional<ListedBox> spriteSourceSize;
    std::optional<ListedSize> sourceSize;
    std::optional<ListedBorder> border;
    FIELDS(frame, spriteSourceSize, sourceSize, border);
};
struct ListedSprites {
    // Optional, so that a text without `frames` can be told from a list that is merely empty.
    std::optional<std::map<std::string, ListedFrame>> frames;
    FIELDS(frames);
};

AtlasSprite ToSprite(std::string name, const ListedFrame& listed) {
    const ListedBox& box = listed.frame;
    AtlasSprite sprite{std::move(name), {box.x, box.y, box.w, box.h}, {box.x, box.y, box.w, box.h}};
    if (const auto& border = listed.border) {
        // Border widths count inwards from the box's edges. A box {10, 20, 100, 50} with borders
        // left 10, top 5, right 20, bottom 5 gives the inner part {20, 25, 70, 40}. Borders wider
        // than the box give size 0, not a negative one.
        sprite.inner = {box.x + border->left, box.y + border->top, std::max(0.0f, box.w - border->left - border->right),
                        std::max(0.0f, box.h - border->top - border->bottom)};
    }
    // The divisions below need a box with a size. With a box 100 wide, a source 120 wide and the
    // kept part at x 8 with width 100, the left padding is 0.08 and the right one (120 - 8 - 100)
    // / 100 = 0.12.
    if (listed.spriteSourceSize && listed.sourceSize && box.w > 0 && box.h > 0) {
        const ListedBox& kept = *listed.spriteSourceSize;
        sprite.paddingLeft = kept.x / box.w;
        sprite.paddingTop = kept.y / box.h;
        sprite.paddingRight = (listed.sourceSize->w - kept.x - kept.w) / box.w;
        sprite.paddingBottom = (listed.sourceSize->h - kept.y - kept.h) / box.h;
    }
    return sprite;
}

/// Sprite lists may name the files that the pictures came from.
std::string WithoutExtension(std::string name) {
    // The endings are tried once each, in this order: "a.svg.png" becomes "a", but "a.png.svg"
    // becomes "a.png".
    for (const std::string_view extension : {".png", ".svg"}) {
        if (name.ends_with(extension)) name.resize(name.size() - extension.size());
    }
    return name;
}

}  // namespace

Atlas::Atlas(std::shared_ptr<Material> material) : m_material(std::move(material)) {}

std::shared_ptr<Atlas> Atlas::Load(std::string_view name) {
    static std::map<std::string, std::shared_ptr<Atlas>, std::less<>> loaded;
    if (const auto found = loaded.find(name); found != loaded.end()) return found->second;

    const std::string path = "Atlas/" + std::string(name);
    const auto list = Resources::Read(path + ".json");
    auto texture = Texture::Load(path);
    // A failure is not remembered, so the next request for the name tries the files again.
    if (!list || !texture) return nullptr;
    if (std::ranges::find(kInterfaceAtlases, name) != std::end(kInterfaceAtlases)) {
        // A function instead of a number lets the texture read the adjustment whenever it asks.
        texture->SetLargestScreenScale([] { return 1 / UIRoot::PixelSizeAdjustment(); });
    }
    auto material = std::make_shared<Material>();
    material->name = std::string(name);
    material->texture = std::move(texture);
    auto atlas = std::make_shared<Atlas>(std::move(material));
    // Throwing before the atlas enters the map keeps a half-built one from being handed out later.
    if (!atlas->LoadSpriteList(*list)) throw std::runtime_error(path + ".json is no sprite list");
    return loaded.emplace(name, atlas).first->second;
}

std::shared_ptr<Atlas> Atlas::CopyWith(std::shared_ptr<Material> material) const {
    auto copy = std::make_shared<Atlas>(std::move(material));
    copy->m_sprites = m_sprites;
    return copy;
}

void Atlas::Release() {
    m_material = nullptr;
    // A new map instead of clearing the old one: copies made by CopyWith still use that one and
    // keep their sprites.
    m_sprites = std::make_shared<SpriteMap>();
    m_outlines.clear();
}

void Atlas::SetOutlined(bool outlined) {
    m_isOutlined = outlined;
    // This reaches only the texture that the material has at the time of the call.
    if (outlined && m_material && m_material->texture) m_material->texture->KeepOpacity();
}

PictureOutline* Atlas::OutlineFor(const AtlasSprite& sprite, Rect& pixels) const {
    if (!m_isOutlined || !m_material || !m_material->texture) return nullptr;
    const float density = m_material->texture->Density();
    // The outline works in texture pixels: at density 2, a rectangle {10, 20, 30, 40} in units
    // becomes {20, 40, 60, 80}.
    pixels = {sprite.outer.x * density, sprite.outer.y * density, sprite.outer.width * density,
              sprite.outer.height * density};
    // The first request creates an empty entry. Later insertions into the map do not move it, so
    // the pointer holds until Release clears the map.
    return &m_outlines[sprite.name];
}

const std::vector<Vector2>* Atlas::OutlineOf(const AtlasSprite& sprite) const {
    Rect pixels;
    PictureOutline* const outline = OutlineFor(sprite, pixels);
    return outline ? outline->Of(*m_material, pixels) : nullptr;
}

std::span<const Rect> Atlas::OpaquePartsOf(const AtlasSprite& sprite) const {
    Rect pixels;
    PictureOutline* const outline = OutlineFor(sprite, pixels);
    return outline ? outline->OpaqueParts(*m_material, pixels) : std::span<const Rect>();
}

const AtlasSprite* Atlas::GetSprite(std::string_view name) const {
    const auto found = m_sprites->find(name);
    return found == m_sprites->end() ? nullptr : &found->second;
}

std::vector<std::string> Atlas::SpriteNames(std::string_view prefix) const {
    std::vector<std::string> names;
    // The map is sorted, so names with a common prefix stand together and the walk can stop at the
    // first that lacks it.
    for (auto it = m_sprites->lower_bound(prefix); it != m_sprites->end() && it->first.starts_with(prefix); ++it) {
        names.push_back(it->first);
    }
    return names;
}

void Atlas::AddSprite(AtlasSprite sprite) {
    std::string name = sprite.name;
    (*m_sprites)[std::move(name)] = std::move(sprite);
}

bool Atlas::LoadSpriteList(std::string_view json) {
    ListedSprites listed;
    try {
        JsonMapper::ReadInto(listed, json);
    } catch (const JsonError&) {
        return false;
    }
    // Valid JSON without `frames` is refused, while an empty `frames` is accepted and leaves the
    // atlas without sprites.
    if (!listed.frames) return false;
    // Filled apart from the live map, which stays untouched until the whole list has been
    // converted.
    SpriteMap sprites;
    for (const auto& [file, frame] : *listed.frames) {
        std::string name = WithoutExtension(file);
        sprites.insert_or_assign(name, ToSprite(name, frame));
    }
    *m_sprites = std::move(sprites);
    return true;
}

std::shared_ptr<Atlas> TextForm<std::shared_ptr<Atlas>>::Parse(std::string_view name) {
    if (name == "none") return nullptr;
    auto atlas = Atlas::Load(name);
    if (!atlas) throw std::invalid_argument(fmt::format("there is no atlas \"{}\"", name));
    return atlas;
}

}  // namespace tw

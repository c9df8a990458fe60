#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace tw {

/// All are two-sided. `AlphaClip` leaves out what is less than half covered; `Mask` draws only the texture's shape.
enum class Shader { Alpha, Additive, AlphaClip, Mask };
ENUM_NAMES(Shader, Alpha, Additive, AlphaClip, Mask);

/// How something is drawn. Everything that holds the same material sees a change to it.
struct Material {
    static constexpr int kDefaultQueue = 3000;

    std::string name;
    /// Null draws white.
    std::shared_ptr<Texture> texture;
    Shader shader = Shader::Alpha;
    /// Both multiply the texture: `color` is for code to animate, `tint` belongs to the kind of material.
    Color color;
    Color tint;
    Vector2 offset{0};
    Vector2 tiling{1};
    /// Within one camera, a greater queue is drawn later.
    int queue = kDefaultQueue;
    /// Hidden behind what is nearer and has written its depth, as `AlphaClip` materials with this flag do.
    bool depthTest = false;

    FIELDS(name, texture, shader, color, tint, offset, tiling, queue, depthTest);
};

/// A scene file gives a texture and then any other fields: "Texture/Smoke; shader=Additive; queue=3300". Clones of
/// an object share its material.
template <>
struct TextForm<std::shared_ptr<Material>> {
    static std::shared_ptr<Material> Parse(std::string_view text);
};

}  // namespace tw

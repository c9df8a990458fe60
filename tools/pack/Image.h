#pragma once

#include <glm/glm.hpp>

#include "pack/Source.h"

namespace tw::pack {

/// Pixels as cairo keeps them: premultiplied 0xAARRGGBB, top row first.
struct Image {
    Image() = default;
    explicit Image(glm::ivec2 size) : size(size), pixels(static_cast<size_t>(size.x) * size.y) {}

    uint32_t& At(glm::ivec2 at) { return pixels[static_cast<size_t>(at.y) * size.x + at.x]; }
    uint32_t At(glm::ivec2 at) const { return pixels[static_cast<size_t>(at.y) * size.x + at.x]; }

    glm::ivec2 size{};
    std::vector<uint32_t> pixels;
};

struct Picture {
    Image image;
    glm::ivec2 size{};    // In units.
    glm::ivec4 border{};  // Left, top, right and bottom of a sliced sprite, in units.
};

glm::ivec2 ToPixels(glm::ivec2 units, float density);

/// Draws an SVG or a row of a word table at `scale` times its own size.
Picture Draw(const Source& source, float density, float scale);

/// A PNG with straight alpha, whose text chunk "density" tells the client its pixels per unit.
std::string EncodePng(const Image& image, float density);

}  // namespace tw::pack

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace tw {

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    static Pixel Of(Color color) {
        const auto byte = [](float value) { return static_cast<uint8_t>(Clamp01(value) * 255 + 0.5f); };
        return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }
    bool operator==(const Pixel&) const = default;
};

/// Pixels with straight alpha, in rows from the top.
struct Image {
    Image() = default;
    Image(int width, int height, Pixel fill = {})
        : width(width), height(height), pixels(size_t(width) * height, fill) {}

    static std::optional<Image> FromPng(std::string_view bytes);
    std::string ToPng() const;
    /// Quality from 1 to 100; the alpha is dropped.
    std::string ToJpeg(int quality) const;

    Pixel& At(int x, int y) { return pixels[size_t(y) * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    /// `source` must fit with its top left corner at that place.
    void Paste(const Image& source, int x, int y);

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

}  // namespace tw

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tw::Png {

/// A text chunk that travels with the pixels.
struct Text {
    std::string_view key;
    std::string_view value;
};

/// How hard zlib works: the fastest level packs a screen's picture in a small part of the time of the densest, and
/// only a few per cent larger; the packer's pictures, made once and shipped, take a middle level.
constexpr int kFastest = 1;

/// A PNG of 8-bit RGBA pixels with straight alpha: `rgba` holds `height` rows of `width * 4` bytes, the top row first.
/// Each row is stored as its difference from the row above, which suits drawn pictures.
std::string Encode(int width, int height, std::span<const uint8_t> rgba, int level, std::span<const Text> texts = {});

}  // namespace tw::Png

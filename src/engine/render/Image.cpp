/*
 * Converts pictures between encoded bytes and rows of four-byte pixels, and copies one picture
 * into another. Decoding asks for four channels whatever the PNG holds, so the decoded bytes match
 * the layout of Pixel and can be copied in one block.
 */
#include "engine/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

#include "platform/Png.h"

namespace tw {

std::optional<Image> Image::FromPng(std::string_view bytes) {
    int width = 0, height = 0;
    stbi_uc* const decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                   static_cast<int>(bytes.size()), &width, &height, nullptr, 4);
    if (!decoded) return std::nullopt;
    Image image(width, height);
    std::memcpy(static_cast<void*>(image.pixels.data()), decoded, image.pixels.size() * sizeof(Pixel));
    stbi_image_free(decoded);
    return image;
}

std::string Image::ToPng() const {
    const std::span bytes(reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * sizeof(Pixel));
    return Png::Encode(width, height, bytes, Png::kFastest);
}

std::string Image::ToJpeg(int quality) const {
    std::string jpeg;
    const auto append = [](void* out, void* bytes, int size) {
        static_cast<std::string*>(out)->append(static_cast<char*>(bytes), size);
    };
    // stb_image_write hands the JPEG over in pieces, so each call appends to the string.
    stbi_write_jpg_to_func(append, &jpeg, width, height, 4, pixels.data(), quality);
    return jpeg;
}

void Image::Paste(const Image& source, int x, int y) {
    // Without a column there is no pixel for At(0, row) to refer to.
    if (source.width == 0) return;
    // Nothing is clipped: a row that is too wide would run on into the next one.
    for (int row = 0; row < source.height; ++row) std::copy_n(&source.At(0, row), source.width, &At(x, y + row));
}

}  // namespace tw

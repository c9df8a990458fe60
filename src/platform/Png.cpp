/*
 * Builds a PNG in memory as one string: signature, header, text chunks, one chunk of packed
 * pixels, end chunk. Encode checks the size of the pixels first, because UpFilteredRows reads them
 * through raw pointers without checks of its own. The filtered rows then go through zlib, and
 * Chunk frames the result.
 */
#include "platform/Png.h"

#include <zlib.h>

#include <stdexcept>

namespace tw::Png {
namespace {

constexpr int kChannels = 4;
constexpr char kUpFilter = 2;

std::string BigEndian(size_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// The length counts the data alone, while the checksum covers the type as well.
std::string Chunk(std::string_view type, std::string_view data) {
    std::string body(type);
    body += data;
    return BigEndian(data.size()) + body +
           BigEndian(crc32_z(0, reinterpret_cast<const Bytef*>(body.data()), body.size()));
}

std::string UpFilteredRows(int width, int height, std::span<const uint8_t> rgba) {
    const size_t stride = static_cast<size_t>(width) * kChannels;
    // Each row takes one byte more than its pixels, for the number of its filter.
    std::string rows((stride + 1) * height, '\0');
    char* out = rows.data();
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba.data() + stride * y;
        *out++ = kUpFilter;
        // The row above the first counts as zeros, so its differences are its own bytes.
        if (y == 0) {
            std::copy_n(row, stride, out);
        } else {
            // The difference wraps at 256, and the reader's sum wraps back: 3 below 250 is stored
            // as 9, and 250 + 9 gives 3.
            for (size_t i = 0; i < stride; ++i) out[i] = static_cast<char>(row[i] - row[i - stride]);
        }
        out += stride;
    }
    return rows;
}

std::string Deflate(const std::string& bytes, int level) {
    uLongf size = compressBound(bytes.size());
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  bytes.size(), level) != Z_OK) {
        throw std::runtime_error("zlib could not pack a picture");
    }
    // compress2 has put the true length into size, so the unused rest of the worst-case buffer
    // goes.
    packed.resize(size);
    return packed;
}

}  // namespace

std::string Encode(int width, int height, std::span<const uint8_t> rgba, int level, std::span<const Text> texts) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * kChannels) {
        throw std::invalid_argument("a picture's pixels do not fill its width and height");
    }
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes, at which a plain literal would end.
    const std::string kEightBitRgba = "\x08\x06\0\0\0"s;
    std::string png = "\x89PNG\r\n\x1a\n" + Chunk("IHDR", BigEndian(width) + BigEndian(height) + kEightBitRgba);
    for (const Text& text : texts) png += Chunk("tEXt", std::string(text.key) + '\0' + std::string(text.value));
    return png + Chunk("IDAT", Deflate(UpFilteredRows(width, height, rgba), level)) + Chunk("IEND", "");
}

}  // namespace tw::Png

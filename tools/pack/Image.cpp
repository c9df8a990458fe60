/*
 * Draws pictures from SVG text and encodes them as PNG. Draw turns a word table's row into SVG
 * first, rounds the picture's size up to whole units and then to whole pixels, and lets librsvg
 * paint through cairo into the image's own memory. EncodePng divides the alpha back out of cairo's
 * colours and lends colour to clear pixels at the picture's rim.
 */
#include "pack/Image.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <memory>

#include "base/Text.h"
#include "pack/Lettering.h"
#include "platform/Png.h"

namespace tw::pack {
namespace {

constexpr int kChannels = 4;
constexpr int kLargestSide = 8192;
constexpr int kCompression = 3;  // Higher levels take several times as long to gain a few per cent.

ContentError SvgError(const Place& place, GError* error) {
    // The message has to be read before g_error_free releases it, so this function takes over the
    // error and callers must not use it again.
    const ContentError result(place, Text::Trim(error->message));
    g_error_free(error);
    return result;
}

glm::ivec4 BorderOf(const Source& source) {
    constexpr std::string_view kAttribute = "data-border=";
    const size_t found = source.text.find(kAttribute);
    if (found == std::string::npos) return {};
    // The extra 1 steps over the opening quote.
    const size_t start = found + kAttribute.size() + 1;
    const auto sides = SplitWords(source.text.substr(start, source.text.find_first_of("\"'", start) - start));
    if (sides.size() != 1 && sides.size() != 4)
        throw ContentError(source.place, "data-border takes one or four numbers");
    glm::ivec4 border;
    // The remainder repeats a lone number: '12' gives 12 on all four sides, while four numbers are
    // taken in turn.
    for (int side = 0; side < 4; ++side) border[side] = ParseInt(sides[side % sides.size()], source.place);
    return border;
}

// A clear pixel takes the colour of a neighbour, so that filtering draws no dark fringe round the picture.
uint32_t ColourSourceAt(const Image& image, glm::ivec2 at) {
    if (const uint32_t own = image.At(at)) return own;
    uint32_t mostOpaque = 0;
    for (const glm::ivec2& step : {glm::ivec2{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        // Alpha sits in the top byte, so the largest value is the most opaque neighbour. At the
        // image's edge the clamp yields the clear pixel itself, which is 0 and changes nothing.
        mostOpaque = std::max(mostOpaque, image.At(glm::clamp(at + step, glm::ivec2(0), image.size - 1)));
    }
    return mostOpaque;
}

glm::u8vec4 StraightColourAt(const Image& image, glm::ivec2 at) {
    const uint32_t pixel = ColourSourceAt(image, at);
    const uint32_t alpha = pixel >> 24;
    // Neither the pixel nor a neighbour has colour; this also keeps the division below from a zero
    // alpha.
    if (alpha == 0) return {};
    // Adding half the alpha rounds to the nearest value: a channel of 64 under alpha 128 gives
    // (16320 + 64) / 128 = 128.
    const auto channel = [&](int shift) { return (((pixel >> shift) & 255) * 255 + alpha / 2) / alpha; };
    // The alpha is the pixel's own, so one with a borrowed colour stays clear.
    return {channel(16), channel(8), channel(0), image.At(at) >> 24};
}

// The pixels in PNG's order, red first, with the colour no longer multiplied by the alpha.
std::vector<uint8_t> StraightRgba(const Image& image) {
    std::vector<uint8_t> rgba;
    rgba.reserve(image.pixels.size() * kChannels);
    for (int y = 0; y < image.size.y; ++y) {
        for (int x = 0; x < image.size.x; ++x) {
            const glm::u8vec4 colour = StraightColourAt(image, {x, y});
            rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, colour.a});
        }
    }
    return rgba;
}

}  // namespace

glm::ivec2 ToPixels(glm::ivec2 units, float density) {
    return glm::ceil(glm::vec2(units) * density);
}

Picture Draw(const Source& source, float density, float scale) {
    const std::string svg = source.extension == ".words" ? LetteringSvg(source) : source.text;
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, void (*)(gpointer)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref);
    if (!handle) throw SvgError(source.place, error);
    glm::dvec2 own{};
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &own.x, &own.y) || own.x <= 0 || own.y <= 0) {
        throw ContentError(source.place, "a picture needs a width and a height");
    }

    Picture picture;
    // A drawing 10.2 wide at scale 2 takes 21 units, and at density 2 then 42 pixels.
    picture.size = glm::ceil(own * double{scale});
    picture.border = glm::vec4(BorderOf(source)) * scale;
    const glm::ivec2 pixels = ToPixels(picture.size, density);
    if (std::max(pixels.x, pixels.y) > kLargestSide) throw ContentError(source.place, "the picture is too large");
    picture.image = Image(pixels);

    // The surface borrows the image's pixels, which must stay in place until it is destroyed.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(picture.image.pixels.data()),
                                            CAIRO_FORMAT_ARGB32, pixels.x, pixels.y, pixels.x * kChannels);
    cairo_t* context = cairo_create(surface);
    // Stretches the drawing over the rounded size, so that no partly covered strip is left at the
    // right or bottom: 42 / 10.2 rather than 4 in the example above.
    cairo_scale(context, pixels.x / own.x, pixels.y / own.y);
    const RsvgRectangle viewport{0, 0, own.x, own.y};
    const bool drawn = rsvg_handle_render_document(handle.get(), context, &viewport, &error);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    if (!drawn) throw SvgError(source.place, error);
    return picture;
}

std::string EncodePng(const Image& image, float density) {
    const std::string densityText = fmt::format("{}", density);
    const Png::Text texts[] = {{"density", densityText}};
    return Png::Encode(image.size.x, image.size.y, StraightRgba(image), kCompression, texts);
}

}  // namespace tw::pack

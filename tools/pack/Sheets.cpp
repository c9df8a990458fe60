/*
 * Draws pictures and joins them into textures, either one packed atlas with a JSON list of frames
 * or pages with a fixed grid. Layout is reckoned in units and turned into pixels by the density
 * when the images are copied. In the atlas, StepFor gives the multiple that keeps positions on
 * whole pixels.
 */
#include "pack/Sheets.h"

#include <fmt/format.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <cmath>

namespace tw::pack {
namespace {

constexpr int kLargestTexture = 8192;
// A picture's number holds both page and cell: 2034 is cell 34 of page 2.
constexpr int kNumbersPerPage = 1000;
constexpr int kLeastGutter = 2;

struct Box {
    glm::ivec2 at{};
    glm::ivec2 size{};
};

struct Sprite {
    Picture picture;
    Box kept;  // The part of the picture that goes into the atlas, in units.
    glm::ivec2 at{};
};

// The fewest units that make whole pixels. Sprites begin on multiples of it.
int StepFor(float density) {
    // Density 2 gives 1 at once; 1.5 gives 2, as 2 units are 3 pixels; 1.25 gives 4, as 4 units
    // are 5 pixels.
    int step = 1;
    while (step * density != std::floor(step * density)) step *= 2;
    return step;
}

Box InkOf(const Picture& picture, float density) {
    const Image& image = picture.image;
    glm::ivec2 low = image.size;
    glm::ivec2 high{};
    for (glm::ivec2 at{}; at.y < image.size.y; ++at.y) {
        for (at.x = 0; at.x < image.size.x; ++at.x) {
            if (image.At(at) == 0) continue;
            low = glm::min(low, at);
            high = glm::max(high, at + 1);
        }
    }
    // high keeps its zeros when no pixel is set. A blank picture still gets a box of one unit, so
    // it has a frame like the others.
    if (high.x == 0) return {{}, {1, 1}};
    const int step = StepFor(density);
    // Rounds the start down to the step and the far edge up, so no ink is cut off. At density 1.5,
    // ink from pixel 5 up to 10 gives units 3 and 7; the step of 2 moves the start to 2, which is
    // pixel 3, and the size is 5.
    const glm::ivec2 first = glm::ivec2(glm::vec2(low) / density) / step * step;
    return {first, glm::min(glm::ivec2(glm::ceil(glm::vec2(high) / density)), picture.size) - first};
}

// Copies a box of pixels and repeats its edges `spread` pixels outwards, so that filtering never meets a neighbour.
void Copy(const Image& from, Box box, Image& to, glm::ivec2 at, int spread) {
    const glm::ivec2 last = glm::min(box.at + box.size, from.size) - 1;
    for (glm::ivec2 step(-spread); step.y < box.size.y + spread; ++step.y) {
        for (step.x = -spread; step.x < box.size.x + spread; ++step.x) {
            to.At(at + step) = from.At(glm::clamp(box.at + step, box.at, last));
        }
    }
}

// Places the sprites in about a square, and returns its size in units.
glm::ivec2 Arrange(std::vector<Sprite>& sprites, int step, int gutter) {
    std::vector<stbrp_rect> slots(sprites.size());
    double area = 0;
    int width = 0;
    for (size_t i = 0; i < sprites.size(); ++i) {
        // Room for a gutter on both sides, rounded up to the step. With step and gutter 2, a side
        // of 5 becomes 10, and so does 6.
        const glm::ivec2 size = (sprites[i].kept.size + 2 * gutter + step - 1) / step * step;
        slots[i].w = size.x;
        slots[i].h = size.y;
        area += size.x * size.y;
        width = std::max(width, size.x);
    }
    width = std::max(width, static_cast<int>(std::sqrt(area)) / step * step);

    // With as many nodes as units of width, stb_rect_pack need not coarsen its positions, which
    // keeps them multiples of the step.
    std::vector<stbrp_node> nodes(width);
    stbrp_context packer;
    stbrp_init_target(&packer, width, std::numeric_limits<int16_t>::max(), nodes.data(), width);
    stbrp_pack_rects(&packer, slots.data(), static_cast<int>(slots.size()));
    int height = 0;
    for (size_t i = 0; i < sprites.size(); ++i) {
        sprites[i].at = glm::ivec2(slots[i].x, slots[i].y) + gutter;
        height = std::max<int>(height, slots[i].y + slots[i].h);
    }
    return {width, height};
}

std::string ToJson(Box box) {
    return fmt::format(R"({{"x":{},"y":{},"w":{},"h":{}}})", box.at.x, box.at.y, box.size.x, box.size.y);
}

std::string ToJson(const std::string& name, const Sprite& sprite) {
    const auto& [image, size, border] = sprite.picture;
    std::string json = fmt::format(R"("{}":{{"frame":{})", name, ToJson({sprite.at, sprite.kept.size}));
    if (sprite.kept.size != size) {
        json += fmt::format(R"(,"spriteSourceSize":{},"sourceSize":{{"w":{},"h":{}}})", ToJson(sprite.kept), size.x,
                            size.y);
    }
    if (border != glm::ivec4(0)) {
        json += fmt::format(R"(,"border":{{"left":{},"top":{},"right":{},"bottom":{}}})", border.x, border.y, border.z,
                            border.w);
    }
    return json + "}";
}

}  // namespace

Atlas MakeAtlas(const std::vector<Source>& sources, const SheetOptions& options, const Place& place) {
    const float density = options.density;
    std::vector<Sprite> sprites(sources.size());
    ParallelFor(sources.size(), [&](size_t i) {
        const Picture& picture = sprites[i].picture = Draw(sources[i], density, options.scale);
        const bool isSliced = picture.border != glm::ivec4(0);
        // Borders are measured from the full picture's edges, so trimming a sliced one would shift
        // them.
        sprites[i].kept = options.trim && !isSliced ? InkOf(picture, density) : Box{{}, picture.size};
    });

    const int step = StepFor(density);
    // Steps are powers of two, so the larger value is still a multiple of the step and gutter *
    // density is whole: at 1.25, 4 units make 5 pixels.
    const int gutter = std::max(step, kLeastGutter);
    const glm::ivec2 size = ToPixels(Arrange(sprites, step, gutter), density);
    if (std::max(size.x, size.y) > kLargestTexture) {
        throw ContentError(place, fmt::format("the atlas needs {} by {} pixels; split it", size.x, size.y));
    }

    Image sheet(size);
    std::vector<std::string> frames;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const auto& [picture, kept, at] = sprites[i];
        Copy(picture.image, {ToPixels(kept.at, density), ToPixels(kept.size, density)}, sheet, ToPixels(at, density),
             static_cast<int>(gutter * density));
        frames.push_back(ToJson(sources[i].name, sprites[i]));
    }
    return {EncodePng(sheet, density), fmt::format("{{\"frames\":{{\n{}\n}}}}\n", fmt::join(frames, ",\n"))};
}

std::vector<std::string> MakeGridPages(const std::vector<Source>& sources, const SheetOptions& options) {
    const glm::ivec2 cell = glm::vec2(options.cell) * options.scale;
    const glm::ivec2 pageSize = ToPixels(glm::vec2(options.page) * options.scale, options.density);
    // Both sides of a cell must be above 0, as they divide here.
    const glm::ivec2 cells = options.page / options.cell;
    std::vector<Image> pages;
    // The pages exist before the workers start, since growing the vector would move them. Numbers
    // without a picture still count: 2034 alone makes three pages.
    for (const Source& source : sources) {
        while (std::ssize(pages) <= LastNumber(source) / kNumbersPerPage) pages.emplace_back(pageSize);
    }

    ParallelFor(sources.size(), [&](size_t i) {
        const Source& source = sources[i];
        const auto [page, index] = std::div(LastNumber(source), kNumbersPerPage);
        if (index >= cells.x * cells.y) throw ContentError(source.place, fmt::format("a page has no cell {}", index));
        const Picture picture = Draw(source, options.density, options.scale);
        if (picture.size.x > cell.x || picture.size.y > cell.y) {
            throw ContentError(source.place, "the picture is larger than a cell");
        }
        // With 10 cells across and cells of 50 by 50, index 34 begins at (200, 150). A picture of
        // 40 by 30 is moved (5, 10) further to sit in the middle.
        const glm::ivec2 corner = glm::ivec2(index % cells.x, index / cells.x) * cell + (cell - picture.size) / 2;
        Copy(picture.image, {{}, picture.image.size}, pages[page], glm::vec2(corner) * options.density, 0);
    });

    std::vector<std::string> encoded(pages.size());
    ParallelFor(pages.size(), [&](size_t i) { encoded[i] = EncodePng(pages[i], options.density); });
    return encoded;
}

}  // namespace tw::pack

/*
 * Writes targets and rectangles as script text, and converts pixels by flipping y against the
 * screen's height.
 */
#include "drive/pilot/Target.h"

#include "engine/render/Screen.h"

namespace tw {

std::string Target::Describe() const {
    switch (kind) {
        case Kind::Object: return name;
        case Kind::Text: return fmt::format("\"{}\"", name);
        case Kind::Cell: return fmt::format("cell:{},{}", cell.x, cell.y);
        case Kind::Pixel: return fmt::format("{} {}", pixel.x, pixel.y);
    }
    return name;
}

Vector2 FromTopLeft(Vector2 pixel) {
    // On a screen 720 high, pixel (0, 0) becomes (0.5, 719.5), the centre of the top left pixel;
    // ToTopLeft takes it back to (0, 0).
    return {pixel.x + 0.5f, Screen::Height() - pixel.y - 0.5f};
}

Vector2 ToTopLeft(Vector2 screen) {
    return {screen.x - 0.5f, Screen::Height() - screen.y - 0.5f};
}

std::string DescribeRect(const Rect& screen) {
    const auto round = [](float value) { return static_cast<int>(std::lround(value)); };
    return fmt::format("{} {} {}x{}", round(screen.x), round(Screen::Height() - screen.y - screen.height),
                       round(screen.width), round(screen.height));
}

}  // namespace tw

#pragma once

#include <string>

#include "engine/Math.h"

namespace tw {

/// What a script points at: an object by its name or the end of its path ("ButtonOk", "Dialog/ButtonOk"), a text that
/// is visible on the screen, a cell of the ground that the screen shows (the town's or the battle's board), or a pixel
/// counted from the top left of the screen.
struct Target {
    enum class Kind { Object, Text, Cell, Pixel };

    static Target Object(std::string path) { return {Kind::Object, std::move(path)}; }
    static Target Text(std::string text) { return {Kind::Text, std::move(text)}; }
    static Target Cell(Vector2 cell) { return {Kind::Cell, {}, {}, cell}; }
    static Target Pixel(Vector2 fromTopLeft) { return {Kind::Pixel, {}, fromTopLeft}; }

    /// As a script writes it.
    std::string Describe() const;

    Kind kind = Kind::Object;
    /// The path or the text.
    std::string name;
    Vector2 pixel{0};
    /// The cell's column and row on its board.
    Vector2 cell{0};
};

/// Between the screen's pixels from the lower left, which the engine uses, and those from the top left, which
/// scripts and dumps use. A pixel's centre stands for the pixel.
Vector2 FromTopLeft(Vector2 pixel);
Vector2 ToTopLeft(Vector2 screen);
/// The rectangle's top left corner and size, as scripts count.
std::string DescribeRect(const Rect& screen);

}  // namespace tw

#pragma once

#include "pack/Image.h"

namespace tw::pack {

struct SheetOptions {
    float density = 2;
    float scale = 1;
    bool trim = false;
    glm::ivec2 cell{};
    glm::ivec2 page{};
};

struct Atlas {
    std::string png;
    std::string spriteList;
};

/// Packs pictures into one texture.
Atlas MakeAtlas(const std::vector<Source>& sources, const SheetOptions& options, const Place& place);

/// Puts each picture in the middle of the cell that the number in its name gives, and returns the PNG of every page.
std::vector<std::string> MakeGridPages(const std::vector<Source>& sources, const SheetOptions& options);

}  // namespace tw::pack

#pragma once

#include "pack/Source.h"

namespace tw::pack {

/// The SVG of one row of a word table, "name, text[, style[, size]]", in brush lettering.
std::string LetteringSvg(const Source& row);

}  // namespace tw::pack

#pragma once

#include "pack/Source.h"

namespace tw::pack {

/// Plays a sound recipe (see docs/content.md) and returns it as a 16-bit stereo WAV file.
std::string Synthesise(const Source& recipe);

}  // namespace tw::pack

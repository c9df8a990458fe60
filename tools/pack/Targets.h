#pragma once

#include "pack/Rules.h"

namespace tw::pack {

/// Makes a target unless the cache has it, and returns the folder that holds its finished files.
fs::path Build(const Target& target, const Cache& cache);

}  // namespace tw::pack

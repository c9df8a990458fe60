#pragma once

#include "pack/Cache.h"

namespace tw::pack {

/// The folder of what a Python script writes. The script runs only when the cache has no result for its present text
/// and for the present state of the content that it read last time.
fs::path ScriptOutput(const fs::path& script, const fs::path& contentRoot, const Cache& cache);

}  // namespace tw::pack

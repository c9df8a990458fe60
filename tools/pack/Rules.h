#pragma once

#include <optional>
#include <set>

#include "pack/Cache.h"
#include "pack/Sheets.h"

namespace tw::pack {

enum class Form { Atlas, Grid, Files, Binary };

/// One bundle or resource to make.
struct Target {
    bool isBundle = false;
    std::string path;  // Without an extension.
    Form form = Form::Files;
    std::vector<Source> sources;
    SheetOptions sheet;
    std::optional<int> id;
    int loadKind = 0;
    bool isHashCached = false;
    Place place;
};

struct Plan {
    std::vector<Target> targets;
    std::set<fs::path> bundledFiles;
};

/// Reads every .pack file of the content, and runs the scripts that they name.
Plan ReadPlan(const fs::path& contentRoot, const Cache& cache);

}  // namespace tw::pack

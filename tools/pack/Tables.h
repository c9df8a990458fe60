#pragma once

#include <set>

#include "pack/Source.h"

namespace tw::pack {

/// Turns headed tables into the positional, headerless form that the client reads, and checks their references.
/// `bundleIds` are the ids of the bundle table, which has no source of its own.
std::vector<Source> CompileTables(const std::vector<Source>& tables, const std::set<std::string>& bundleIds);

/// Merges message files into the one table of id and text.
Source CompileMessages(const std::vector<Source>& files);

}  // namespace tw::pack

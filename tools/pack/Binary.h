#pragma once

#include "pack/Source.h"

namespace tw::pack {

/// The bytes that a readable source stands for, by its kind:
/// - `.map`, a battle map: "size W H", H rows of W chip kinds from the row y = 0, and initial-position sets, each a
///   line "set" followed by lists "east x y ...", "west", "eastTower", "westTower", "eastHead x y facing ...",
///   "westHead". It gives the map file: one byte that is skipped, then the map record.
/// - `.bytes`, a table of byte rows: "@width N" (bytes in a row) and "@rows N" (rows in the table) come first, then
///   lines "ROW: value..." or "FIRST-LAST: value..." that give rows their values. Rows that no line names are 0.
std::string BinaryOf(const Source& source);

}  // namespace tw::pack

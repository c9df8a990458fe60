// Reading a player's present box a page at a time, so that a box of any size costs what the page holds.
#pragma once

#include <memory>
#include <vector>

#include "base/DateTime.h"
#include "game/api/records/Shop.h"

namespace tw::Server {

class Account;
class Store;

/// The most entries of a page, and of what a login tells: as many as one take of many may take.
inline constexpr int kMostBoxEntries = 100;

/// A page of a box's presents or of its treasure boxes, oldest first, and how many the box holds of them.
struct BoxPage {
    std::vector<std::shared_ptr<RDHTypes::PresentBox>> entries;
    int count = 0;
};

/// Which page of a box to read.
struct BoxQuery {
    bool isTreasure = false;  ///< The treasure boxes, or the presents.
    int kind = 0;             ///< One kind of present, or 0 for every kind.
    int limit = kMostBoxEntries;
    int offset = 0;             ///< Entries of the sort and kind to pass over first.
    bool dropsExpired = false;  ///< Whether what is past its limit is dropped for good, or only left out.
};

/// Reads a page of the box by its index, oldest first, and counts what the box holds of that sort and kind. What it
/// finds past its limit can no longer be taken and is never on the page; the count leaves out what it found so.
BoxPage ReadBox(Store& store, Account& account, const BoxQuery& query, const DateTime& now);

}  // namespace tw::Server

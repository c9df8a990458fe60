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

/// Reads `limit` entries after the first `offset` of the presents or the treasure boxes, of every kind or of one
/// (`kind` 0 for all), by the index of the box. What it finds past its limit can no longer be taken, and is dropped.
BoxPage ReadBox(Store& store, Account& account, bool isTreasure, int kind, int limit, int offset, const DateTime& now);

}  // namespace tw::Server

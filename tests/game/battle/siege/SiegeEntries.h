// The entries of a siege's log as the server sends them, for the tests of what the device makes of them.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/api/WtbApi.h"

namespace tw {

/// The log's entry `id`: the unit `uid` did `act`, with what it brought about and where it went.
inline std::shared_ptr<RDHTypes::WTBHistory> SiegeEntry(int id, int uid, GameServer::eAct act,
                                                        std::vector<RDHTypes::ActResult> results = {},
                                                        std::vector<RDHTypes::TrackData> tracks = {}) {
    auto entry = std::make_shared<RDHTypes::WTBHistory>();
    entry->id = id;
    entry->uid = uid;
    entry->act = std::make_shared<RDHTypes::ActData>();
    entry->act->act = act;
    entry->results = std::move(results);
    entry->tracks = std::move(tracks);
    return entry;
}

}  // namespace tw

// The catalogue's parts. Listing every endpoint compiles the records of all of them, which made the catalogue the
// slowest file of the build, so each part lists the endpoints of a few headers in a file of its own.
//
// A part first includes the headers that its own include and that another part lists, while no endpoint is listed;
// then it defines CATALOGUE_PART as the name of its listing, includes this header and its own headers.
#pragma once

#include <vector>

#include "game/api/Request.h"

namespace tw::GameServer::CatalogueParts {

using Listing = std::vector<WWWReq (*)()>;

// The catalogue takes the parts in this order, and each lists its endpoints in the order of its headers.
Listing& BattlesAndCommanders();  ///< App, Battle, Commander, Gear
Listing& SearchesAndSieges();     ///< Psb, Search, Wtb
Listing& DebugAndFriends();       ///< Debug, Friend, Gacha, LocalBattle
Listing& Players();               ///< Location, Mail, Mission, Player
Listing& ShopsAndTowns();         ///< Present, Ranking, Shop, Town

}  // namespace tw::GameServer::CatalogueParts

#undef LIST_ENDPOINT
#define LIST_ENDPOINT(Name)                    \
    [[maybe_unused]] const auto Name##Listed = \
        CatalogueParts::CATALOGUE_PART().emplace_back([] { return Name.Prepare(); });

// A part's listing is defined in the part's own file. The catalogue calls it, and so a program that links the
// catalogue takes every part with it, also from a library that it does not take whole.
#ifdef CATALOGUE_PART
tw::GameServer::CatalogueParts::Listing& tw::GameServer::CatalogueParts::CATALOGUE_PART() {
    static Listing listed;
    return listed;
}
#endif

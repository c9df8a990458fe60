/*
 * Calls the prepare functions that the parts have listed and keeps the resulting requests, in part
 * order.
 */
#include "game/api/Catalogue.h"

#include "game/api/CatalogueParts.h"

namespace tw::GameServer {

const std::vector<WWWReq>& Catalogue() {
    // Filled once, so a first call during static initialization could miss endpoints for good.
    static const std::vector<WWWReq> catalogue = [] {
        using namespace CatalogueParts;
        std::vector<WWWReq> requests;
        for (const Listing* part :
             {&BattlesAndCommanders(), &SearchesAndSieges(), &DebugAndFriends(), &Players(), &ShopsAndTowns()})
            for (auto prepare : *part) requests.push_back(prepare());
        return requests;
    }();
    return catalogue;
}

}  // namespace tw::GameServer

#include "server/routes/Counts.h"

#include <algorithm>

#include "game/master/LevelParam.h"
#include "game/master/SearchParam.h"
#include "game/master/TownRecord.h"
#include "server/routes/Route.h"
#include "server/routes/Terms.h"
#include "server/store/Grants.h"

namespace tw::Server::Counts {
namespace {

/// The base64 text of a town of `buildings` buildings.
int TownTextOf(int buildings) {
    // Three bytes take four characters; each building has the same size, so two towns measure them all.
    static const int kEmpty = static_cast<int>(TownRecord{}.Encode().size());
    static const int kPerThree = [] {
        TownRecord three;
        three.buildings.resize(3);
        return static_cast<int>(three.Encode().size()) - kEmpty;
    }();
    return kEmpty + (buildings + 2) / 3 * kPerThree;
}

}  // namespace

int LordDecks(Call& call) {
    return Terms::kBaseDecks + call.account.Record().extraDeckCapacity;
}

int LordCards(Call& call) {
    // Presents and rewards give commanders whatever his capacity, and a full box still takes one more draw.
    return std::max(CommanderCapacity(call.account.Record()), static_cast<int>(call.account.Ids(Kind::kCard).size()));
}

int LordGear(Call& call) {
    return Terms::kBaseGear + call.account.Record().extraGearCapacity;
}

int LordStorage(Call& call) {
    return Terms::kBaseStorage + call.account.Record().extraBldgStorCapacity;
}

int Searches(Call&) {
    return static_cast<int>(SearchParam::GetKeyList().size());
}

int LordTownText(Call& call) {
    const LevelParam::Ptr level = LevelParam::Get(call.account.Record().level);
    const int side = level ? level->grid_num : 0;
    return TownTextOf(side * side + LordStorage(call));
}

}  // namespace tw::Server::Counts

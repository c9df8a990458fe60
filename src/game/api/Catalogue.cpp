#include "game/api/Catalogue.h"

namespace tw::GameServer {
namespace {

std::vector<WWWReq (*)()>& Listed() {
    static std::vector<WWWReq (*)()> listed;
    return listed;
}

}  // namespace

const std::vector<WWWReq>& Catalogue() {
    static const std::vector<WWWReq> catalogue = [] {
        std::vector<WWWReq> requests;
        for (auto prepare : Listed()) requests.push_back(prepare());
        return requests;
    }();
    return catalogue;
}

}  // namespace tw::GameServer

#define LIST_ENDPOINT(Name) \
    [[maybe_unused]] const auto Name##Listed = Listed().emplace_back([] { return Name.Prepare(); });

#include "game/api/AppApi.h"
#include "game/api/BattleApi.h"
#include "game/api/CommanderApi.h"
#include "game/api/DebugApi.h"
#include "game/api/FriendApi.h"
#include "game/api/GachaApi.h"
#include "game/api/GearApi.h"
#include "game/api/LocalBattleApi.h"
#include "game/api/LocationApi.h"
#include "game/api/MailApi.h"
#include "game/api/MissionApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/PresentApi.h"
#include "game/api/PsbApi.h"
#include "game/api/RankingApi.h"
#include "game/api/SearchApi.h"
#include "game/api/ShopApi.h"
#include "game/api/TownApi.h"
#include "game/api/WtbApi.h"

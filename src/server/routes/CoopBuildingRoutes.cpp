// Buildings raised with an ally's help: the ally earns gacha points once for each building of the kinds that need
// help. The device raises them in its own town and tells the server of its towns when it saves one and at each login,
// so the server pays for the joint buildings that the lord's towns hold as it last saw them, and for a few more that
// he may have raised since.
#include "game/api/TownApi.h"
#include "game/api/records/Town.h"
#include "game/master/BuildingParam.h"
#include "game/master/TownRecord.h"
#include "server/store/Social.h"

namespace tw::Server {
namespace {
namespace coopbuildings {

constexpr int kHelpGachaPoints = 5;
/// The joint buildings that a lord may raise between two times that his device tells the server of his towns: at a
/// save of one, and at every login. Our choice: more than a session of building raises, far fewer than a town holds.
constexpr int kRaisedSinceSaved = 10;

/// How many helps the lord's allies have been paid for.
struct PaidHelps {
    int count = 0;
    FIELDS(count);
};
constexpr const char* kPaidHelps = "coophelp";

/// The buildings of the kinds that need an ally's help in the lord's towns, as the server last saw them.
int JointBuildings(const Call& call) {
    int joint = 0;
    for (const RDHTypes::TownData& town : call.account.All<RDHTypes::TownData>(Kind::kTown)) {
        const std::optional<TownRecord> record = TownRecord::Decode(town.gridData);
        if (!record) continue;
        for (const BuildingDataStructure& building : record->buildings) {
            const BuildingParam::Ptr row = BuildingParam::Get(building.buildingID);
            joint += row && row->m_Cooperation != 0 ? 1 : 0;
        }
    }
    return joint;
}

/// The ally who helped to raise a building earns gacha points, which his next login reports, once for each joint
/// building.
void Build(Call& call, const PlayerBody& body, RDHBase&) {
    PaidHelps paid = call.account.Find<PaidHelps>(kPaidHelps, 0).value_or(PaidHelps{});
    RefuseIf(paid.count >= JointBuildings(call) + kRaisedSinceSaved, GameServer::eResult::INVALID_PARAMETERS);
    ++paid.count;
    call.account.Put(kPaidHelps, 0, paid);
    PayAllyForHelp(call, body.playerId, kHelpGachaPoints, &RDHTypes::SocialBonus::buildCnt,
                   &RDHTypes::SocialBonus::buildFriendPt);
}

const RouteGroup kCoopBuildings([](Router& router) { router.Pays(GameServer::Coop_Building::Build, Build); });

}  // namespace coopbuildings
}  // namespace
}  // namespace tw::Server

// Check-ins. An area is a prefecture: the one whose centre is nearest to the position. A check-in may follow the last
// one after three minutes; the first of a day at an area brings the area's speciality, and the first ever the building
// that the speciality opens.
#include <cmath>

#include "base/Lists.h"
#include "base/Number.h"
#include "game/api/DebugApi.h"
#include "game/api/LocationApi.h"
#include "game/master/AreaParam.h"
#include "game/master/PrefParam.h"
#include "platform/Crypto.h"
#include "server/referee/Deeds.h"
#include "server/routes/Counts.h"
#include "server/routes/Route.h"
#include "server/store/Amounts.h"
#include "server/store/Grants.h"
#include "server/store/Players.h"
#include "server/store/Social.h"

namespace tw::Server {
namespace {
namespace location {

constexpr TimeSpan kCheckinInterval = TimeSpan::FromMinutes(3);
constexpr int kCheckinCoin = 300;
constexpr int kCheckinGachaPoints = 10;
constexpr double kEarthRadius = 6'371'000;  ///< In metres.
constexpr int kTokenBytes = 16;

// The collection map spans these degrees, from its north-west corner.
constexpr double kWest = 129, kEast = 146, kNorth = 46, kSouth = 30.5;

struct Area {
    int id = 0;  ///< The prefecture's index plus 1, which is also its code.
    std::string name;
};

/// Where the last check-in stood.
struct LastCheckin {
    double lat = 0;
    double lng = 0;
    FIELDS(lat, lng);
};
inline constexpr const char* kLast = "lastcheckin";

bool IsOnEarth(const PositionBody& body) {
    return std::isfinite(body.lat) && std::isfinite(body.lng) && std::abs(body.lat) <= 90 && std::abs(body.lng) <= 180;
}

Area AreaAt(const PositionBody& position) {
    Area nearest;
    double best = 0;
    int index = 0;
    for (const PrefParam::Ptr& row : PrefParam::GetAll()) {
        const double lng = kWest + row->m_MapPos.x * (kEast - kWest);
        const double lat = kNorth - row->m_MapPos.y * (kNorth - kSouth);
        const double distance = std::hypot(lat - position.lat, lng - position.lng);
        if (nearest.id == 0 || distance < best) {
            // The area of a prefecture is its castle town in the area table, where it has one.
            const auto area = AreaParam::GetByiArea(index + 1);
            nearest = {index + 1, area ? area->m_Name : row->m_Name};
            best = distance;
        }
        ++index;
    }
    RefuseIf(nearest.id == 0, GameServer::eResult::UNAVAILABLE);
    return nearest;
}

/// The great-circle distance in whole metres.
int Metres(const LastCheckin& from, const PositionBody& to) {
    constexpr double kRadians = 3.14159265358979323846 / 180;
    const double dLat = (to.lat - from.lat) * kRadians;
    const double dLng = (to.lng - from.lng) * kRadians;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(from.lat * kRadians) *
                                                                   std::cos(to.lat * kRadians) * std::sin(dLng / 2) *
                                                                   std::sin(dLng / 2);
    return static_cast<int>(kEarthRadius * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a)));
}

int Movement(const Call& call, const PositionBody& body) {
    const std::optional<LastCheckin> last = call.account.Find<LastCheckin>(kLast, 0);
    return last ? Metres(*last, body) : 0;
}

/// The area at the position, and how far it lies from the last check-in, as both the area's question and a check-in
/// tell them.
template <class Reply>
Area TellArea(const Call& call, const PositionBody& body, Reply& reply) {
    const Area area = AreaAt(body);
    reply.areaId = area.id;
    reply.areaCode = area.id;
    reply.areaName = area.name;
    reply.movement = Movement(call, body);
    return area;
}

void GetArea(Call& call, const PositionBody& body, RDHLocationGet_Area& reply) {
    RefuseIf(!IsOnEarth(body), GameServer::eResult::INVALID_PARAMETERS);
    TellArea(call, body, reply);
    reply.lastCheckinAt = call.account.Record().lastCheckedInAt;
}

void Checkin(Call& call, const PositionBody& body, RDHLocationCheckin& reply) {
    RefuseIf(!IsOnEarth(body), GameServer::eResult::INVALID_PARAMETERS);
    RDHTypes::Player& player = call.account.Record();
    RefuseIf(player.lastCheckedInAt && call.now - *player.lastCheckedInAt < kCheckinInterval,
             GameServer::eResult::CHECKIN_INTERVAL);
    const Area area = TellArea(call, body, reply);

    CheckinRecord record = call.account.Find<CheckinRecord>(Kind::kCheckin, area.id).value_or(CheckinRecord{});
    const int64_t today = call.now.Date().Ticks();
    const bool isFirstToday = record.awardedOn != today;
    ++record.count;
    if (isFirstToday) record.awardedOn = today;
    call.account.Put(Kind::kCheckin, area.id, record);
    call.account.Put(kLast, 0, LastCheckin{.lat = body.lat, .lng = body.lng});

    Gains gains;
    GiveReward(call.account, GameServer::ePresentKind::ZENI, 0, kCheckinCoin, 0, call.now, gains);
    GiveReward(call.account, GameServer::ePresentKind::FRIEND_POINT, 0, kCheckinGachaPoints, 0, call.now, gains);
    // The area's speciality has the area's number.
    if (isFirstToday) {
        const bool owned = Contains(call.account.Notes().specialityIds, area.id);
        GiveReward(call.account, GameServer::ePresentKind::SPECIALITY, area.id, 1, 0, call.now, gains);
        const auto speciality = SpecialityParam::Get(area.id);
        if (!owned && speciality && speciality->m_BuildingID > 0) reply.buildingIds.push_back(speciality->m_BuildingID);
    }

    player.lastCheckedInAt = call.now;
    player.latestAreaId = area.id;
    Gain(player.totalMovement, reply.movement);
    reply.totalMovement = player.totalMovement;
    reply.zeni = gains.zeni;
    reply.friendPoint = player.friendPoint;
    reply.gainedFriendPoint = gains.friendPoint;
    reply.specialityIds = gains.specialityIds;

    reply.sns_otp = Crypto::ToHex(Crypto::RandomBytes(kTokenBytes));
    call.account.Notes().checkinToken = Digest(reply.sns_otp);
}

/// The one-time token of the last check-in claims the reward for posting it.
void Post(Call& call, const CheckinPostBody& body, FriendPointReply& reply) {
    PlayerNotes& notes = call.account.Notes();
    RefuseIf(body.sns_otp.empty() || notes.checkinToken.empty() || Digest(body.sns_otp) != notes.checkinToken,
             GameServer::eResult::INVALID_PARAMETERS);
    notes.checkinToken.clear();
    PayForPost(call.account, reply);
}

/// Anyone's check-ins by area; they are shown on the speciality collection of an ally's town.
void Getrecords(Call& call, const PlayerBody& body, RDHLocationGetrecords& reply) {
    RefuseIf(!PlayerExists(call.store, body.playerId), GameServer::eResult::PLAYER_NOT_FOUND);
    const Account owner(call.store, body.playerId);
    for (const int64_t area : owner.Ids(Kind::kCheckin)) {
        const auto record = owner.Find<CheckinRecord>(Kind::kCheckin, area);
        reply.records.push_back({static_cast<int>(area), record ? record->count : 0});
    }
}

/// The sample of the developers' screen: the area's name at a position.
void Whereis(Call&, const WhereisBody& body, RDHSampleWhereis& reply) {
    const PositionBody position{.lat = body.lat, .lng = body.lng};
    RefuseIf(!IsOnEarth(position), GameServer::eResult::INVALID_PARAMETERS);
    reply.area = AreaAt(position).name;
}

const RouteGroup kLocation([](Router& router) {
    using namespace GameServer;
    router.On(Location::Get_Area, GetArea).OnlyReads();
    router.Pays(Location::Checkin, Checkin);
    router.Pays(Location::Post, Post, {{"sns_otp", Counts::kRequestId}});
    router.On(Location::Getrecords, Getrecords).OnlyReads();
    router.On(Sample::Whereis, Whereis).OnlyReads();
});

}  // namespace location
}  // namespace
}  // namespace tw::Server

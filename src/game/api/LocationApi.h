// Check-ins. Positions are in degrees and distances in metres.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/api/Endpoint.h"
#include "game/api/records/Cards.h"
#include "game/api/records/Gear.h"

namespace tw {

struct PositionBody {
    float lat = 0;
    float lng = 0;
    FIELDS(lat, lng);
};
struct RDHLocationGet_Area : RDHBase {
    int areaId = 0;
    int areaCode = 0;
    std::string areaName;
    int movement = 0;  ///< Metres from the last check-in.
    std::optional<DateTime> lastCheckinAt;
    REPLY_FIELDS(areaId, areaCode, areaName, movement, lastCheckinAt);
};
ENDPOINT(191, Location, Get_Area, "location/get_area", PositionBody, RDHLocationGet_Area);

struct RDHLocationCheckin : RDHBase {
    int areaId = 0;
    int areaCode = 0;
    std::string areaName;
    int movement = 0;
    int totalMovement = 0;
    std::string sns_otp;  ///< Claims the reward for posting, once.

    // Rewards.
    int zeni = 0;
    int friendPoint = 0;  ///< The new total.
    int gainedFriendPoint = 0;
    std::vector<int> specialityIds;  ///< None when empty, or when the first is 0 or -1.
    std::vector<int> buildingIds;
    std::vector<RDHTypes::DeckCard> commanders;
    std::vector<RDHTypes::DeckGear> gears;
    REPLY_FIELDS(areaId, areaCode, areaName, movement, totalMovement, sns_otp, zeni, friendPoint, gainedFriendPoint,
                 specialityIds, buildingIds, commanders, gears);
};
ENDPOINT(192, Location, Checkin, "location/checkin", PositionBody, RDHLocationCheckin);

struct CheckinPostBody {
    std::string sns_otp;
    FIELDS(sns_otp);
};
ENDPOINT(190, Location, Post, "location/post", CheckinPostBody, FriendPointReply);

struct RDHLocationGetrecords : RDHBase {
    std::vector<std::array<int, 2>> records;  ///< An area's id and the number of check-ins there.
    REPLY_FIELDS(records);
};
ENDPOINT(189, Location, Getrecords, "location/getrecords", PlayerBody, RDHLocationGetrecords);

}  // namespace tw

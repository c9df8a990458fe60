// Allies and likes.
#pragma once

#include <memory>
#include <vector>

#include "game/api/Endpoint.h"
#include "game/api/records/Social.h"

namespace tw {

// ---- Lists and searches ----

struct RDHFriendGet_List : RDHBase {
    std::vector<std::shared_ptr<RDHTypes::Friendship>> friendships;  ///< Allies and open proposals.
    REPLY_FIELDS(friendships);
};
ENDPOINT(34, Friend, Get_List, "friend/get_list", NoBody, RDHFriendGet_List);

// Shared by the suggestions and by the searches that yield plain friendships; a search that finds
// nobody can answer with an empty list.
struct CandidatesReply : RDHBase {
    std::vector<std::shared_ptr<RDHTypes::Friendship>> candidates;
    REPLY_FIELDS(candidates);
};
ENDPOINT(42, Friend, Get_Candidates, "friend/get_candidates", NoBody, CandidatesReply);
ENDPOINT(44, Friend, Search_By_Recently_Logined, "friend/search_by_recently_logined", NoBody, CandidatesReply);

struct RDHFriendSearch : RDHBase {
    std::shared_ptr<RDHTypes::Friendship> friendships;  ///< One player, despite the name.
    REPLY_FIELDS(friendships);

    // An empty list is a valid answer elsewhere, but this search names one player, so a reply
    // without that player does not count as consistent.
    bool IsConsistent() const { return friendships != nullptr; }
};
// For player 7 the address becomes friend/search?playerId=7, and the body still carries
// {"playerId":7}.
ENDPOINT(40, Friend, Search, "friend/search", PlayerBody, RDHFriendSearch, .hasQuery = true);

struct LocationSearchBody {
    int location = 0;
    FIELDS(location);
};
ENDPOINT(38, Friend, Search_By_Location, "friend/search_by_location", LocationSearchBody, CandidatesReply,
         .hasQuery = true);

struct SpecialitySearchBody {
    int specialityId = 0;
    FIELDS(specialityId);
};
ENDPOINT(39, Friend, Search_By_Speciality, "friend/search_by_speciality", SpecialitySearchBody, CandidatesReply,
         .hasQuery = true);

struct BuildingSearchBody {
    int buildingId = 0;
    FIELDS(buildingId);
};
// Needs a reply of its own because its candidates are FriendWithSpecialities records, not the
// Friendship records of CandidatesReply.
struct RDHFriendSearch_By_Building : RDHBase {
    std::vector<std::shared_ptr<RDHTypes::FriendWithSpecialities>> candidates;
    REPLY_FIELDS(candidates);
};
ENDPOINT(33, Friend, Search_By_Building, "friend/search_by_building", BuildingSearchBody, RDHFriendSearch_By_Building,
         .hasQuery = true);

// ---- The steps of an alliance ----

ENDPOINT(36, Friend, Propose, "friend/propose", PlayerBody, RDHBase);
// Withdraw and Decline take the same body as Propose, so only the endpoint called tells the steps
// apart.
ENDPOINT(35, Friend, Withdraw, "friend/withdraw", PlayerBody, RDHBase);
ENDPOINT(37, Friend, Decline, "friend/decline", PlayerBody, RDHBase);

// Accepting changes which specialities the player has through allies, so the reply lists the ids
// added; Cancel answers with those removed.
struct RDHFriendAccept : RDHBase {
    std::vector<int> addedFriendSpecialityIds;
    REPLY_FIELDS(addedFriendSpecialityIds);
};
ENDPOINT(41, Friend, Accept, "friend/accept", PlayerBody, RDHFriendAccept);

struct RDHFriendCancel : RDHBase {
    std::vector<int> removedFriendSpecialityIds;
    REPLY_FIELDS(removedFriendSpecialityIds);
};
ENDPOINT(43, Friend, Cancel, "friend/cancel", PlayerBody, RDHFriendCancel);

// ---- Likes ----

ENDPOINT(22, Like, Send, "like/send", PlayersTownBody, FriendPointReply);

struct RDHLikeGet_List : RDHBase {
    std::vector<std::shared_ptr<RDHTypes::LikeHistory>> likes;
    REPLY_FIELDS(likes);
};
// Both page fields default to 0 and are sent as they stand, so a caller sets limit as well as
// offset. They go in the body only, as hasQuery is off.
ENDPOINT(23, Like, Get_List, "like/get_list", PageBody, RDHLikeGet_List);

}  // namespace tw

// Search expeditions.
#pragma once

#include <vector>

#include "game/api/Endpoint.h"
#include "game/api/records/Search.h"

namespace tw {

// Pairs each search request with the body it sends and the reply it reads. The list calls stand
// apart from any one expedition, while the calls that steer one share ExpeditionBody and differ in
// path and reply. Start, Proceed and Cont answer with a schedule, Get_Status and Force_Clear with
// a result, and Get_Reward with the reward.
struct RDHSearchGet_Status_List : RDHBase {
    std::vector<RDHTypes::SearchScheduleData> searchs;
    REPLY_FIELDS(searchs);
};
ENDPOINT(138, Search, Get_Status_List, "search/get_status_list", NoBody, RDHSearchGet_Status_List);

struct RDHSearchGet_Histories : RDHBase {
    std::vector<RDHTypes::SearchHistory> histories;
    REPLY_FIELDS(histories);
};
ENDPOINT(139, Search, Get_Histories, "search/get_histories", NoBody, RDHSearchGet_Histories);

// One request can ask about several searches, since the ids travel as a list.
struct SearchIdsBody {
    std::vector<int> searchIDList;
    FIELDS(searchIDList);
};
struct RDHSearchGet_Dropdata_List : RDHBase {
    std::vector<RDHTypes::SearchDropData> dropDataList;
    REPLY_FIELDS(dropDataList);
};
ENDPOINT(137, Search, Get_Dropdata_List, "search/get_dropdata_list", SearchIdsBody, RDHSearchGet_Dropdata_List);

// ---- The course of an expedition ----

struct ExpeditionBody {
    // Sent by every call from Start to Force_Clear, so a change here alters all of their bodies.
    RDHTypes::SearchStartData startData;
    FIELDS(startData);
};

// Proceed answers with this type too, so its fields must suit both a first stage and a later one.
struct RDHSearchStart : RDHBase {
    RDHTypes::SearchScheduleData startResult;
    REPLY_FIELDS(startResult);
};
ENDPOINT(134, Search, Start, "search/start", ExpeditionBody, RDHSearchStart);

/// Ends the wait for gems.
ENDPOINT(145, Search, Skip, "search/skip", ExpeditionBody, GemReply);

/// Calls the deck back before its time.
ENDPOINT(143, Search, Abort, "search/abort", ExpeditionBody, RDHBase);

struct RDHSearchGet_Status : RDHBase {
    RDHTypes::SearchResultData resultData;
    REPLY_FIELDS(resultData);
};
ENDPOINT(135, Search, Get_Status, "search/get_status", ExpeditionBody, RDHSearchGet_Status);

/// Goes on to the next stage after a success.
ENDPOINT(142, Search, Proceed, "search/proceed", ExpeditionBody, RDHSearchStart);

/// Goes on after a failure, for gems.
struct RDHSearchCont : GemReply {
    // Declared again rather than inherited from RDHSearchStart, because the base here is GemReply.
    RDHTypes::SearchScheduleData startResult;
    GEM_REPLY_FIELDS(startResult);
};
ENDPOINT(141, Search, Cont, "search/cont", ExpeditionBody, RDHSearchCont);

/// Gives up after a stage's result.
ENDPOINT(144, Search, Retire, "search/retire", ExpeditionBody, RDHBase);

struct RDHSearchGet_Reward : RDHBase {
    RDHTypes::SearchRewardData rewardData;
    REPLY_FIELDS(rewardData);
};
ENDPOINT(140, Search, Get_Reward, "search/get_reward", ExpeditionBody, RDHSearchGet_Reward);

// Holds the same resultData as the reply of Get_Status, on top of GemReply.
struct RDHSearchForce_Clear : GemReply {
    RDHTypes::SearchResultData resultData;
    GEM_REPLY_FIELDS(resultData);
};
ENDPOINT(136, Search, Force_Clear, "search/force_clear", ExpeditionBody, RDHSearchForce_Clear);

// Names the search by its bare id, where the steps above send a whole SearchStartData.
struct SearchPostBody {
    int search_id = 0;
    int sns_post = 0;
    FIELDS(search_id, sns_post);
};
ENDPOINT(146, Search, Post, "search/post", SearchPostBody, FriendPointReply);

}  // namespace tw

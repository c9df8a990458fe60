// Missions. The client judges them, and the server keeps their states and gives the rewards.
#pragma once

#include <string>
#include <vector>

#include "game/api/Endpoint.h"
#include "game/api/Holdings.h"
#include "game/api/records/Cards.h"
#include "game/api/records/Gear.h"
#include "game/api/records/Mission.h"

namespace tw {

/// A limit of 0 asks for all.
struct RDHMissionGetlist : RDHBase {
    std::vector<RDHTypes::Mission> missions;
    REPLY_FIELDS(missions);
};
ENDPOINT(196, Mission, Getlist, "mission/getlist", PageBody, RDHMissionGetlist);

struct RDHMissionGetlimitedlist : RDHBase {
    std::vector<RDHTypes::MissionData> missions;
    REPLY_FIELDS(missions);
};
ENDPOINT(203, Mission, Getlimitedlist, "mission/getlimitedlist", NoBody, RDHMissionGetlimitedlist);

struct MissionBody {
    int missionId = 0;
    FIELDS(missionId);
};

// Answers with a LevelReply and not with the mission's reward, which comes from the separate
// Getreward request with the same body.
ENDPOINT(197, Mission, Clear, "mission/clear", MissionBody, LevelReply);

struct RDHMissionGetreward : RDHBase {
    int gainedZeni = 0;
    int gainedKome = 0;
    // The reply is an RDHBase and not a GemReply, so it brings no gem balance. This is only the
    // amount gained, and there is no Ryo() here to read a new total from.
    int gainedRyo = 0;
    int gainedBattlePoint = 0;
    int battlePointTotal = 0;
    int cardId = 0;
    // A list in spite of the singular name, as is `gear`: it can hold several cards or be empty.
    std::vector<RDHTypes::DeckCard> commander;
    std::vector<RDHTypes::DeckGear> gear;
    std::vector<RDHTypes::DeckItem> items;

    // Unlocks; negative for none.
    int buildingId = 0;
    // An ERROR reply leaves the three unlocks at 0, which is not negative and so does not read as
    // none. Check Succeeded() before taking an unlock from them.
    int bgId = 0;
    int effectId = 0;
    REPLY_FIELDS(gainedZeni, gainedKome, gainedRyo, gainedBattlePoint, battlePointTotal, cardId, commander, gear, items,
                 buildingId, bgId, effectId);
};
ENDPOINT(200, Mission, Getreward, "mission/getreward", MissionBody, RDHMissionGetreward);

struct MissionPostBody {
    int missionId = 0;
    int sns_post = 0;
    FIELDS(missionId, sns_post);
};
ENDPOINT(202, Mission, Post, "mission/post", MissionPostBody, FriendPointReply);

// ---- Limited challenges ----

struct RDHMissionGet_Challenge_List : RDHBase {
    std::vector<RDHTypes::MissionChallengeData> list;
    REPLY_FIELDS(list);
};
ENDPOINT(199, Mission, Get_Challenge_List, "mission/get_challenge_list", NoBody, RDHMissionGet_Challenge_List);

struct RDHMissionIncrease_Challenge_Num : GemReply {
    int challengeNum = 0;
    // Has to be the gem form of the macro. With REPLY_FIELDS the inherited balance would not be
    // listed and Ryo() would stay at 0.
    GEM_REPLY_FIELDS(challengeNum);
};
ENDPOINT(198, Mission, Increase_Challenge_Num, "mission/increase_challenge_num", MissionBody,
         RDHMissionIncrease_Challenge_Num);

struct ChallengeEndBody {
    int missionId = 0;
    // A plain string and not a DateTime, so the caller must format the date itself.
    std::string endAt;  ///< As "yyyy-MM-dd HH:mm:ss".
    FIELDS(missionId, endAt);
};
struct RDHMissionDecrease_Challenge_Num : RDHBase {
    // An ERROR reply also holds 0 here, so check Succeeded() before storing it as the count.
    int challengeNum = 0;
    REPLY_FIELDS(challengeNum);
};
ENDPOINT(201, Mission, Decrease_Challenge_Num, "mission/decrease_challenge_num", ChallengeEndBody,
         RDHMissionDecrease_Challenge_Num);

}  // namespace tw

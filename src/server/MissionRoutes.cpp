// Missions: the device judges them; the server keeps their states, gives their rewards, and counts the tries of
// the missions that limit how often a battle or an expedition may be tried.
#include <fmt/format.h>

#include "game/api/MissionApi.h"
#include "game/api/PlayerApi.h"
#include "server/Grants.h"
#include "server/Route.h"
#include "server/Terms.h"

namespace tw::Server {
namespace {

using RDHTypes::Mission;
using RDHTypes::MissionChallengeData;

inline constexpr const char* kChallenge = "challenge";  ///< The tries of a mission, by its id.

// Every mission brings the same: the device's tables know what it asks, the server only what it pays.
constexpr int kClearExp = 30;
// Getreward hands these three out in turn as ZENI, FOOD and RYO.
constexpr int kRewardCoin = 500;
constexpr int kRewardRice = 500;
constexpr int kRewardGems = 5;
constexpr int kPostGachaPoints = 10;
constexpr int kDailyTries = 3;
constexpr int kIncreasesPerDay = 2;

/// The tries of a mission, filled up again on each new day.
struct Tries {
    // The part of the record that GetChallengeList sends to the device; `day` stays on the server.
    MissionChallengeData data;
    // The start of the game's day, at four in the morning, for which `data` was filled: a try at
    // 03:00 still counts towards the day before.
    DateTime day;
    FIELDS(data, day);
};

// Reads the tries without storing them: a missing record, or one from an earlier day, is replaced
// by a full one in memory only, so a caller that changes the result must Put it. A record left
// yesterday at 0 tries and 0 increases reads today as 3 and 2.
Tries TriesOf(Call& call, int missionId) {
    std::optional<Tries> tries = call.account.Find<Tries>(kChallenge, missionId);
    if (!tries || tries->day < call.Today()) {
        tries = Tries{.data = {.id = missionId, .challengeNum = kDailyTries, .increaseNum = kIncreasesPerDay},
                      .day = call.Today()};
    }
    return *tries;
}

// A mission without a record comes back with its id set and the rest at its defaults, so it counts
// as neither cleared nor rewarded. Only the sign of the id is tested, and nothing is stored until
// the caller does so.
Mission MissionOf(const Call& call, int missionId) {
    RefuseIf(missionId <= 0, eResult::MISSION_NOT_EXIST);
    return call.account.Find<Mission>(Kind::kMission, missionId).value_or(Mission{.id = missionId});
}

void Getlist(Call& call, const PageBody& body, RDHMissionGetlist& reply) {
    RefuseIf(body.limit < 0 || body.offset < 0, eResult::INVALID_PARAMETERS);
    const std::vector<Mission> missions = call.account.All<Mission>(Kind::kMission);
    // Both ends are held to the list's size, so an offset past the end gives an empty page. With 5
    // missions, offset 3 and limit 10, `first` is 3 and `end` is 5, which gives two missions;
    // limit 0 means all that follow the offset. Negative values must be refused first, as they
    // would turn into huge sizes here.
    const size_t first = std::min(missions.size(), static_cast<size_t>(body.offset));
    const size_t end = body.limit == 0 ? missions.size() : std::min(missions.size(), first + body.limit);
    reply.missions.assign(missions.begin() + first, missions.begin() + end);
}

/// There are no limited-time missions.
void Getlimitedlist(Call&, const NoBody&, RDHMissionGetlimitedlist&) {}

void Clear(Call& call, const MissionBody& body, LevelReply& reply) {
    Mission mission = MissionOf(call, body.missionId);
    RefuseIf(mission.clear > 0, eResult::MISSION_ALREADY_CLEARED);
    // The mark that makes a second Clear refuse, so the exp is given once for each mission.
    mission.clear = 1;
    call.account.Put(Kind::kMission, mission.id, mission);
    reply.lvupRyo = AddPlayerExp(call.account, kClearExp);
    // Level and exp are read after AddPlayerExp, so that the reply tells what the gain led to.
    reply.lv = call.account.Record().level;
    reply.exp = call.account.Record().exp;
}

void Getreward(Call& call, const MissionBody& body, RDHMissionGetreward& reply) {
    Mission mission = MissionOf(call, body.missionId);
    RefuseIf(mission.clear <= 0, eResult::MISSION_NOT_CLEARED);
    RefuseIf(mission.reward > 0, eResult::MISSION_REWARD_ALREADY_COLLECTED);
    // Marked in the same transaction as the gifts below: if one of them refuses, the mark is
    // dropped with them and the reward can still be collected.
    mission.reward = 1;
    call.account.Put(Kind::kMission, mission.id, mission);
    // Gathers what the three calls gave; the reply reports these amounts, not the constants.
    Gains gains;
    GiveReward(call.account, GameServer::ePresentKind::ZENI, 0, kRewardCoin, 0, call.now, gains);
    GiveReward(call.account, GameServer::ePresentKind::FOOD, 0, kRewardRice, 0, call.now, gains);
    GiveReward(call.account, GameServer::ePresentKind::RYO, 0, kRewardGems, 0, call.now, gains);
    reply.gainedZeni = gains.zeni;
    reply.gainedKome = gains.food;
    reply.gainedRyo = gains.ryo;
    reply.battlePointTotal = call.account.Record().battlePoint;
    // The reward holds none of these three, and each is sent as -1.
    reply.buildingId = -1;
    reply.bgId = -1;
    reply.effectId = -1;
}

void Post(Call& call, const MissionPostBody& body, FriendPointReply& reply) {
    Mission mission = MissionOf(call, body.missionId);
    RefuseIf(body.sns_post != 1, eResult::MISSION_POST_INVALID);
    RefuseIf(mission.clear <= 0, eResult::MISSION_NOT_CLEARED);
    RefuseIf(mission.sns_post > 0, eResult::MISSION_ALREADY_POSTED_SNS);
    mission.sns_post = 1;
    call.account.Put(Kind::kMission, mission.id, mission);
    // A reference to the account's own record, so the addition changes the player and not a copy.
    RDHTypes::Player& player = call.account.Record();
    player.friendPoint += kPostGachaPoints;
    reply.friendPoint = player.friendPoint;
    reply.gainedFriendPoint = kPostGachaPoints;
}

// Lists the missions that have a stored record, which a first decrease or increase makes. Records
// of an earlier day are shown filled up again, but are not rewritten here.
void GetChallengeList(Call& call, const NoBody&, RDHMissionGet_Challenge_List& reply) {
    for (const int64_t id : call.account.Ids(kChallenge))
        reply.list.push_back(TriesOf(call, static_cast<int>(id)).data);
}

// Buys more tries, only once none remain, and at most kIncreasesPerDay times in a game day.
// MissionOf serves here for its check of the id.
void IncreaseChallengeNum(Call& call, const MissionBody& body, RDHMissionIncrease_Challenge_Num& reply) {
    Tries tries = TriesOf(call, MissionOf(call, body.missionId).id);
    RefuseIf(tries.data.challengeNum > 0, eResult::CHALLENG_NUM_REMAIN);
    RefuseIf(tries.data.increaseNum <= 0, eResult::INCREASE_NUM_SHORTAGE);
    RDHTypes::Player& player = call.account.Record();
    SpendGems(player, Terms::kLoginParams[static_cast<int>(eLoginParam::ChallengeIncreaseCost)]);
    tries.data.challengeNum += Terms::kLoginParams[static_cast<int>(eLoginParam::ChallengeIncreaseCount)];
    --tries.data.increaseNum;
    // Stores the day along with the numbers, so a record that TriesOf has just filled up becomes
    // today's.
    call.account.Put(kChallenge, tries.data.id, tries);
    reply.challengeNum = tries.data.challengeNum;
    TellGems(player, reply);
}

// Uses up one try: the day's first leaves 2, and a fourth is refused unless IncreaseChallengeNum
// has added some. The refusal at 0 keeps the number from going negative.
void DecreaseChallengeNum(Call& call, const ChallengeEndBody& body, RDHMissionDecrease_Challenge_Num& reply) {
    RefuseIf(!DateTime::TryParseExact(body.endAt, "yyyy-MM-dd HH:mm:ss"), eResult::INVALID_PARAMETERS);
    Tries tries = TriesOf(call, MissionOf(call, body.missionId).id);
    RefuseIf(tries.data.challengeNum <= 0, eResult::CHALLENG_NUM_SHORTAGE);
    --tries.data.challengeNum;
    call.account.Put(kChallenge, tries.data.id, tries);
    reply.challengeNum = tries.data.challengeNum;
}

// Constructed before main runs, which only puts the function on RouteGroup's list; the routes are
// added when AddAll calls it with a router.
const RouteGroup kMissions([](Router& router) {
    router.On(GameServer::Mission::Getlist, Getlist);
    router.On(GameServer::Mission::Getlimitedlist, Getlimitedlist);
    router.On(GameServer::Mission::Clear, Clear);
    router.On(GameServer::Mission::Getreward, Getreward);
    router.On(GameServer::Mission::Post, Post);
    router.On(GameServer::Mission::Get_Challenge_List, GetChallengeList);
    router.On(GameServer::Mission::Increase_Challenge_Num, IncreaseChallengeNum);
    router.On(GameServer::Mission::Decrease_Challenge_Num, DecreaseChallengeNum);
});

}  // namespace
}  // namespace tw::Server

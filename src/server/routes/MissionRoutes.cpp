// Missions: the device judges them, and the server judges each claim by what it keeps of the lord; it keeps their
// states, gives their rewards, and counts the tries of the missions that limit how often a battle or an expedition
// may be tried.
#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/api/MissionApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/records/Battle.h"
#include "game/master/MissionParam.h"
#include "server/referee/LocalBattles.h"
#include "server/referee/MissionJudge.h"
#include "server/routes/Counts.h"
#include "server/routes/Route.h"
#include "server/routes/Terms.h"
#include "server/store/Amounts.h"
#include "server/store/Grants.h"
#include "server/store/Social.h"

namespace tw::Server {
namespace {
namespace missions {

using RDHTypes::Mission;
using RDHTypes::MissionChallengeData;

inline constexpr const char* kChallenge = "challenge";  ///< The tries of a mission, by its id.

// The device judges what a mission asks; the server pays what its row of the mission table promises.
constexpr int kClearExp = 30;

/// The tries of a mission, filled up again on each new day, with the ends of the tries taken from them that day.
struct Tries {
    MissionChallengeData data;
    DateTime day;
    std::vector<std::string> counted;  ///< The "endAt" of each try taken, as the device sent it.
    FIELDS(data, day, counted);
};

MissionParam::Ptr RowOf(int missionId) {
    const MissionParam::Ptr row = MissionParam::Get(missionId);
    RefuseIf(missionId <= 0 || !row, GameServer::eResult::MISSION_NOT_EXIST);
    return row;
}

/// The tries of a limited mission, as many as its row allows.
Tries TriesOf(Call& call, int missionId) {
    const MissionParam::Ptr row = RowOf(missionId);
    RefuseIf(row->m_LimitChallengeNum <= 0, GameServer::eResult::MISSION_NOT_EXIST);
    std::optional<Tries> tries = call.account.Find<Tries>(kChallenge, missionId);
    if (!tries || tries->day < call.Today()) {
        tries = Tries{
            .data = {.id = missionId, .challengeNum = row->m_LimitChallengeNum, .increaseNum = row->m_IncreaseNum},
            .day = call.Today()};
    }
    return *tries;
}

Mission MissionOf(const Call& call, int missionId) {
    RowOf(missionId);
    return call.account.Find<Mission>(Kind::kMission, missionId).value_or(Mission{.id = missionId});
}

/// Gives what the row promises, leaving out the kinds it does not name, and its experience, which came with the clear.
void GiveRowReward(Call& call, const MissionRow& row, Gains& gains) {
    using Kind = GameServer::ePresentKind;
    const std::pair<Kind, int> amounts[] = {{Kind::ZENI, row.m_RewardZeni},
                                            {Kind::FOOD, row.m_RewardRice},
                                            {Kind::FRIEND_POINT, row.m_RewardFreeGacha},
                                            {Kind::RYO, row.m_RewardRyo},
                                            {Kind::BATTLE_POINT, row.m_RewardBattlePoint}};
    for (const auto& [kind, amount] : amounts) {
        if (amount > 0) GiveReward(call.account, kind, 0, amount, 0, call.now, gains);
    }
    const std::pair<Kind, int> things[] = {
        {Kind::COMMANDER, row.m_RewardCardID}, {Kind::GEAR, row.m_RewardGearID}, {Kind::ITEM, row.m_RewardItemID}};
    for (const auto& [kind, id] : things) {
        if (id > 0) GiveReward(call.account, kind, id, 1, 1, call.now, gains);
    }
}

void Getlist(Call& call, const PageBody& body, RDHMissionGetlist& reply) {
    RefuseIf(body.limit < 0 || body.offset < 0, GameServer::eResult::INVALID_PARAMETERS);
    const std::vector<Mission> missions = call.account.All<Mission>(Kind::kMission);
    const size_t first = std::min(missions.size(), static_cast<size_t>(body.offset));
    const size_t end = body.limit == 0 ? missions.size() : std::min(missions.size(), first + body.limit);
    reply.missions.assign(missions.begin() + first, missions.begin() + end);
}

/// There are no limited-time missions.
void Getlimitedlist(Call&, const NoBody&, RDHMissionGetlimitedlist&) {}

void Clear(Call& call, const MissionBody& body, LevelReply& reply) {
    Mission mission = MissionOf(call, body.missionId);
    RefuseIf(mission.clear > 0, GameServer::eResult::MISSION_ALREADY_CLEARED);
    // A claim that the player's own records contradict earns nothing; the device asks again once it holds.
    const MissionRow& row = *RowOf(mission.id);
    RefuseIf(!CouldHaveStarted(call, row) || IsKnownUnmet(call, row), GameServer::eResult::MISSION_NOT_CLEARED);
    mission.clear = 1;
    call.account.Put(Kind::kMission, mission.id, mission);
    // The experience that the row promises comes now: only this reply tells the device the lord's level and
    // experience, and the reward's reply names amounts of the rest, so experience given with the reward would raise
    // the lord on the server alone, with his level on the device behind it until the next start.
    reply.lvupRyo = AddPlayerExp(call.account, kClearExp + std::max(0, row.m_RewardEXP));
    reply.lv = call.account.Record().level;
    reply.exp = call.account.Record().exp;
}

void Getreward(Call& call, const MissionBody& body, RDHMissionGetreward& reply) {
    Mission mission = MissionOf(call, body.missionId);
    RefuseIf(mission.clear <= 0, GameServer::eResult::MISSION_NOT_CLEARED);
    RefuseIf(mission.reward > 0, GameServer::eResult::MISSION_REWARD_ALREADY_COLLECTED);
    mission.reward = 1;
    call.account.Put(Kind::kMission, mission.id, mission);
    const MissionParam::Ptr row = RowOf(mission.id);
    Gains gains;
    GiveRowReward(call, *row, gains);
    reply.gainedZeni = gains.zeni;
    reply.gainedKome = gains.food;
    reply.gainedRyo = gains.ryo + gains.lvupRyo;
    reply.gainedBattlePoint = gains.battlePoint;
    reply.battlePointTotal = call.account.Record().battlePoint;
    reply.cardId = row->m_RewardCardID > 0 ? row->m_RewardCardID : 0;
    reply.commander = gains.commanders;
    reply.gear = gains.gears;
    // The device opens the unlocks that the reply names.
    reply.buildingId = row->m_RewardBuildingID > 0 ? row->m_RewardBuildingID : -1;
    reply.bgId = row->m_RewardBGID > 0 ? row->m_RewardBGID : -1;
    reply.effectId = row->m_RewardEffectID > 0 ? row->m_RewardEffectID : -1;
}

void Post(Call& call, const MissionPostBody& body, FriendPointReply& reply) {
    using GameServer::eResult;
    Mission mission = MissionOf(call, body.missionId);
    RefuseIf(body.sns_post != 1, eResult::MISSION_POST_INVALID);
    RefuseIf(mission.clear <= 0, eResult::MISSION_NOT_CLEARED);
    RefuseIf(mission.sns_post > 0, eResult::MISSION_ALREADY_POSTED_SNS);
    mission.sns_post = 1;
    call.account.Put(Kind::kMission, mission.id, mission);
    PayForPost(call.account, reply);
}

void GetChallengeList(Call& call, const NoBody&, RDHMissionGet_Challenge_List& reply) {
    for (const int64_t id : call.account.Ids(kChallenge)) {
        // A mission that the table no longer limits has no tries to tell.
        const MissionParam::Ptr row = MissionParam::Get(static_cast<int>(id));
        if (row && row->m_LimitChallengeNum > 0) reply.list.push_back(TriesOf(call, static_cast<int>(id)).data);
    }
}

void IncreaseChallengeNum(Call& call, const MissionBody& body, RDHMissionIncrease_Challenge_Num& reply) {
    Tries tries = TriesOf(call, body.missionId);
    RefuseIf(tries.data.challengeNum > 0, GameServer::eResult::CHALLENG_NUM_REMAIN);
    RefuseIf(tries.data.increaseNum <= 0, GameServer::eResult::INCREASE_NUM_SHORTAGE);
    RDHTypes::Player& player = call.account.Record();
    SpendGems(player, Terms::kLoginParams[static_cast<int>(eLoginParam::ChallengeIncreaseCost)]);
    Gain(tries.data.challengeNum, Terms::kLoginParams[static_cast<int>(eLoginParam::ChallengeIncreaseCount)]);
    --tries.data.increaseNum;
    call.account.Put(kChallenge, tries.data.id, tries);
    reply.challengeNum = tries.data.challengeNum;
    TellGems(player, reply);
}

/// A device that did not hear the answer sends the same end again at its next login, so each end takes one try only.
/// An end from before today took a try of a day whose tries are gone, and takes none of today's.
void DecreaseChallengeNum(Call& call, const ChallengeEndBody& body, RDHMissionDecrease_Challenge_Num& reply) {
    const std::optional<DateTime> end = DateTime::TryParseExact(body.endAt, "yyyy-MM-dd HH:mm:ss");
    RefuseIf(!end, GameServer::eResult::INVALID_PARAMETERS);
    Tries tries = TriesOf(call, body.missionId);
    reply.challengeNum = tries.data.challengeNum;
    if (*end < tries.day || std::ranges::find(tries.counted, body.endAt) != tries.counted.end()) return;
    // The server took the try of a won battle that the device had not reported when the next one began.
    if (!IsTryTakenAlready(call, body.missionId, *end)) {
        RefuseIf(tries.data.challengeNum <= 0, GameServer::eResult::CHALLENG_NUM_SHORTAGE);
        --tries.data.challengeNum;
        NoteTryReported(call, body.missionId);
    }
    tries.counted.push_back(body.endAt);
    call.account.Put(kChallenge, tries.data.id, tries);
    reply.challengeNum = tries.data.challengeNum;
}

const RouteGroup kMissions([](Router& router) {
    router.On(GameServer::Mission::Getlist, Getlist).OnlyReads();
    router.On(GameServer::Mission::Getlimitedlist, Getlimitedlist).OnlyReads();
    router.Pays(GameServer::Mission::Clear, Clear);
    router.Pays(GameServer::Mission::Getreward, Getreward);
    router.Pays(GameServer::Mission::Post, Post);
    router.On(GameServer::Mission::Get_Challenge_List, GetChallengeList).OnlyReads();
    router.Pays(GameServer::Mission::Increase_Challenge_Num, IncreaseChallengeNum);
    router.On(GameServer::Mission::Decrease_Challenge_Num, DecreaseChallengeNum, {{"endAt", Counts::kDateText}});
});

}  // namespace missions
}  // namespace

int TriesLeft(Call& call, int missionId) {
    return missions::TriesOf(call, missionId).data.challengeNum;
}

void TakeTry(Call& call, int missionId) {
    missions::Tries tries = missions::TriesOf(call, missionId);
    if (tries.data.challengeNum <= 0) return;
    --tries.data.challengeNum;
    call.account.Put(missions::kChallenge, missionId, tries);
}

void TakeTryOfEnd(Call& call, int missionId, const std::string& endAt) {
    missions::Tries tries = missions::TriesOf(call, missionId);
    if (std::ranges::find(tries.counted, endAt) == tries.counted.end()) tries.counted.push_back(endAt);
    if (tries.data.challengeNum > 0) --tries.data.challengeNum;
    call.account.Put(missions::kChallenge, missionId, tries);
}

}  // namespace tw::Server

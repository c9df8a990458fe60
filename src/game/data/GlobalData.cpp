/*
 * Holds the server's replies in one process-wide object and answers questions about allies, decks,
 * series records and bonus commanders. SetPlayerLogin stores the login reply, which the getters
 * read through Login() and which Update and SetConsecutiveTurn later change in place.
 * InitSPBushoList draws on the login reply, the missions and the raid data, so its two lists are a
 * snapshot that stays as it is until the next call.
 */
#include "game/data/GlobalData.h"

#include <algorithm>

#include "base/Lists.h"
#include "engine/anim/Curve.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/master/MissionParam.h"
#include "game/master/cpu_battle_list.h"
#include "game/master/cpu_special_busho.h"

namespace tw {
namespace {

using SeriesRecord = RDHTypes::ConsecutiveBattlesTurn;

constexpr int kSingleBattleType = 11;

// The deduced type carries constness through: GetConsecutiveTurn passes the const login and can
// only read, while SetConsecutiveTurn passes the mutable one and edits the same list.
auto& SeriesRecords(auto& login, bool daily) {
    return daily ? login.consecutive_battles_turn : login.consecutive_battles_faster_turn;
}

// Null entries are passed over, and the end iterator means that no ally has the id. Callers must
// compare with the end of the same list.
auto FindFriend(auto& friends, int playerID) {
    return std::ranges::find_if(friends, [&](const auto& ally) { return ally && ally->playerId == playerID; });
}

/// The battles that the missions under way ask the player to win.
std::vector<int> MissionBattles() {
    std::vector<int> battleIDs;
    const MissionManager& missions = UserDataManager::Instance().GetMissionManager();
    for (const int id : MissionManager::GetKeyList()) {
        const auto row = MissionParam::Get(id);
        if (!row || (row->m_ConditionID != 601 && row->m_ConditionID != 602)) continue;
        // States are compared by order, so any state ranked below eStarted leaves the mission's
        // battles out.
        if (missions.GetSuccessState(id) < MissionManager::eStarted) continue;
        for (const int battle : row->m_ClearCPUBattleIDList) {
            // Only positive ids count as battles. One that two missions name is added twice, as
            // nothing here compares it with the list.
            if (battle > 0) battleIDs.push_back(battle);
        }
    }
    return battleIDs;
}

void AddRaidBattles(std::vector<int>& battleIDs) {
    for (const auto& battle : cpu_battle_list::GetAll()) {
        // The test for 0 comes first, so raid data is looked up only for battles that belong to a
        // raid.
        const bool isOpen = battle->m_RaidBattleID != 0 && PlayerData().GetRaidData(battle->m_RaidBattleID).open;
        if (isOpen && !Contains(battleIDs, battle->m_ID)) battleIDs.push_back(battle->m_ID);
    }
}

}  // namespace

bool GlobalData::TempBattleEntryInfo::isSingle() const {
    return regulation && regulation->type == kSingleBattleType;
}

GlobalData& GlobalData::GetInstance() {
    static GlobalData instance;
    return instance;
}

const Curve& GlobalData::GetAnimationCurve(eCurve curve) {
    static const Curve normal(std::vector<Curve::Key>{{0, 0}, {1, 1}});
    // The keys hold 0 for the first quarter, climb to 1 between 0.25 and 0.75, and stay there to
    // the end.
    static const Curve waiting(std::vector<Curve::Key>{{0, 0}, {0.25f, 0}, {0.75f, 1}, {1, 1}});
    return curve == eCurve::Liner_Wait ? waiting : normal;
}

void GlobalData::SetPlayerLogin(const RDHPlayerLogin& reply) {
    // The reply is copied into a new object, so a pointer taken earlier from playerLogin() still
    // shows the former login. The assignment must precede the next line, whose offset is read from
    // the stored reply.
    m_PlayerLogin = std::make_shared<RDHPlayerLogin>(reply);
    CardParam::SetArousalCostOffset(GetArousalBushoCostOffset());
}

const RDHPlayerLogin& GlobalData::Login() const {
    // The shared default object lets the getters read fields without testing for a login.
    static const RDHPlayerLogin none;
    return m_PlayerLogin ? *m_PlayerLogin : none;
}

void GlobalData::UpdateFriendState(int playerID, GameServer::eFriendState state) {
    for (const FriendPtr& ally : friendList) {
        // The entries are shared pointers, so whoever holds one from SearchFriendData sees the new
        // state too.
        if (ally && ally->playerId == playerID) ally->state = state;
    }
}

GlobalData::FriendPtr GlobalData::SearchFriendData(int playerID) const {
    const auto found = FindFriend(friendList, playerID);
    return found == friendList.end() ? nullptr : *found;
}

void GlobalData::RemoveFriendData(const RDHTypes::Friendship& friendship) {
    if (const auto found = FindFriend(friendList, friendship.playerId); found != friendList.end())
        friendList.erase(found);
}

eDeckStatus GlobalData::StatusOf(int deckNo) const {
    return At(m_DeckStatusList, deckNo, eDeckStatus::Free);
}

bool GlobalData::IsEnableDeck(int deckNo) const {
    const CardPtr leader = PlayerData().GetLeader(deckNo);
    // A leader card whose managementID is 0 counts as no leader.
    return leader && leader->managementID != 0;
}

bool GlobalData::IsCPULastBattleExistDeck(int deckNo) const {
    const SavedDecks& lastDecks = PlayerData().cpuLastBattleUnitDataArray;
    if (deckNo < 0 || deckNo >= std::ssize(lastDecks)) return false;

    std::vector<int> ids;
    for (const CardPtr& card : At(PlayerData().unitDataArray, deckNo)) {
        if (card && card->managementID > 0) ids.push_back(card->managementID);
    }
    int matched = 0;
    // A deck without valid cards gives false, because the loop that could return true never runs.
    for (int id : ids) {
        for (const auto& deck : lastDecks)
            matched += std::ranges::count(deck, id, &CardDataStructure::managementID) > 0;
        if (matched == std::ssize(ids)) return true;
    }
    return false;
}

PrefParam::eCorps GlobalData::GetBattleCorps() const {
    // A missing player record is treated as an unknown side and ends in e_Invalid.
    switch (playerGet ? playerGet->side : GameServer::eSide::Unknown) {
        case GameServer::eSide::East: return PrefParam::eCorps::e_East;
        case GameServer::eSide::West: return PrefParam::eCorps::e_West;
        default: return PrefParam::eCorps::e_Invalid;
    }
}

void GlobalData::Update(RDHTypes::CapacityTerms RDHPlayerLogin::*kind, const RDHTypes::CapacityTerms& terms) {
    // Terms equal to a default-constructed value mean that the reply had none. Unary * binds
    // tighter than .*, so the member pointer is applied to the login object itself.
    if (m_PlayerLogin && terms != RDHTypes::CapacityTerms{}) *m_PlayerLogin.*kind = terms;
}

float GlobalData::GetWaitTimeRebootForceUS() const {
    // A negative setting is raised to 0 before the division; 1500 gives 1.5.
    return static_cast<float>(std::max(0, Login().Param(eLoginParam::SiegeRebootMilliseconds))) / 1000;
}

int GlobalData::GetConsecutiveTurn(int seriesID, bool daily) const {
    const auto& records = SeriesRecords(Login(), daily);
    const auto found = std::ranges::find(records, seriesID, &SeriesRecord::consecutive_battle_id);
    return found == records.end() ? -1 : found->turn;
}

void GlobalData::SetConsecutiveTurn(int seriesID, int turn, bool daily) {
    if (!m_PlayerLogin) return;
    auto& records = SeriesRecords(*m_PlayerLogin, daily);
    // Only worse records go, and the count below then decides whether to add. With 9 stored, a
    // turn of 7 erases it and is added; with 5 stored, nothing is erased and 7 is dropped.
    std::erase_if(records, [&](const SeriesRecord& record) {
        return record.consecutive_battle_id == seriesID && record.turn > turn;
    });
    if (std::ranges::count(records, seriesID, &SeriesRecord::consecutive_battle_id) == 0) {
        records.push_back({.consecutive_battle_id = seriesID, .turn = turn});
    }
}

void GlobalData::InitSPBushoList() {
    // The battle list must be complete before the loop below turns it into commanders. Mission
    // battles come first, since the raid step checks against them to avoid repeats.
    m_CPUBattleIDList = MissionBattles();
    AddRaidBattles(m_CPUBattleIDList);

    m_SPBushoList.clear();
    const auto add = [this](const std::vector<cpu_special_busho::Ptr>& rows) {
        for (const auto& row : rows) m_SPBushoList.push_back(row->m_bushoID);
    };
    for (int battleID : m_CPUBattleIDList) add(cpu_special_busho::Get(battleID));
    // Commanders from the login's types are added whatever the battle list holds. Ids are not
    // compared, so one that several rows name appears several times.
    add(cpu_special_busho::GetWTBList(Login().special_busho_types));
}

}  // namespace tw

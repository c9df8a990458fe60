// A lord of the local server with the battles that his device resolves: the rows that a test looks for, the server's
// clock standing at a known time and moved on as the battles play, and what the server tells of his holdings.
#pragma once

#include <gmock/gmock.h>

#include <fmt/format.h>
#include <sqlite3.h>

#include <functional>
#include <regex>
#include <string>

#include "game/api/DebugApi.h"
#include "game/api/LocalBattleApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/PresentApi.h"
#include "game/master/cpu_battle_list.h"
#include "game/master/cpu_party_list.h"
#include "server/ServerProcess.h"
#include "support/MasterData.h"

namespace tw {

/// The first row of the computer's battles that passes a test.
inline cpu_battle_list::Ptr FirstBattle(const std::function<bool(const CpuBattleRow&)>& test) {
    const auto rows = cpu_battle_list::Where(test);
    if (rows.empty()) ADD_FAILURE() << "no battle of the content fits";
    return rows.empty() ? std::make_shared<CpuBattleRow>() : rows.front();
}

/// A battle that is no raid, its first party and that party's leader.
struct PartyBattle {
    cpu_battle_list::Ptr row;
    int partyId = 0;
    cpu_party_list::Ptr party;
};
inline PartyBattle BattleWithAParty(const std::function<bool(const CpuBattleRow&)>& test = [](const CpuBattleRow&) {
    return true;
}) {
    PartyBattle found;
    found.row = FirstBattle([&](const CpuBattleRow& row) {
        return row.m_RaidBattleID == 0 && cpu_party_list::Get(row.m_Party[0]) && test(row);
    });
    found.partyId = found.row->m_Party[0];
    found.party = cpu_party_list::Get(found.partyId);
    if (!found.party) found.party = std::make_shared<CpuPartyRow>();
    return found;
}

/// How many of the battle's places hold the party.
inline int UnitsOf(const CpuBattleRow& row, int partyId) {
    return static_cast<int>(std::ranges::count(row.m_Party, partyId));
}

class BattleLord : public testing::Test {
protected:
    /// Long enough for any battle's playback to end.
    static constexpr double kPlayed = 60;
    /// 2027-01-05 12:00 in Japan, a weekday noon inside the winter battles' period.
    static constexpr double kNoon = 1799118000;
    static constexpr TimeSpan kJapanOffset = TimeSpan::FromHours(9);

    BattleLord() {
        LoadMasterData();
        EXPECT_EQ(server.LogInStocked().resultCode, GameServer::eResult::SUCCESS);
        StandAt(kNoon);
        OpenEveryLevel(true);
    }

    /// The server's clock stands at this time (seconds since 1970) until it is moved on.
    void StandAt(double seconds) {
        m_now = seconds;
        server.Test("clock", fmt::format(R"({{"atSeconds": {}}})", m_now));
    }
    void Later(double seconds) { StandAt(m_now + seconds); }
    /// The server's clock in Japan time, as the game tells its dates.
    DateTime Now() const { return DateTime::UnixEpoch() + TimeSpan::FromSeconds(m_now) + kJapanOffset; }
    /// The clock's seconds at a time of Japan.
    static double SecondsAt(DateTime japan) { return (japan - kJapanOffset - DateTime::UnixEpoch()).TotalSeconds(); }
    /// Whether every lord may begin a battle of any level, as the driver's shortcut past the lobby lets him.
    void OpenEveryLevel(bool open) { server.Test("levels", fmt::format(R"({{"open": {}}})", open ? 1 : 0)); }

    GameServer::eResult Start(int battleId, int helperId = 0) {
        return server.Send(GameServer::Local_Battle::Start, {.battleId = battleId, .helperId = helperId}).resultCode;
    }
    /// Begins the battle and lets its playback end.
    void Begin(int battleId, int helperId = 0) {
        EXPECT_EQ(Start(battleId, helperId), GameServer::eResult::SUCCESS);
        Later(kPlayed);
    }

    RDHPlayerGet_All Holdings() { return server.Send(GameServer::Player::Get_All); }
    int PlayerId() { return Holdings().player.id; }
    void RaiseTo(int level) {
        EXPECT_EQ(server.Send(GameServer::Debug::Levelup, {.playerId = PlayerId(), .level = level}).resultCode,
                  GameServer::eResult::SUCCESS);
    }
    /// Notes a mission of the lord's cleared, as the server kept it once his device told it so.
    void ClearInStore(int missionId) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((server.DataFolder() + "/server.sqlite").c_str(), &db), SQLITE_OK);
        const std::string sql = fmt::format(
            "INSERT OR REPLACE INTO holdings(player, kind, id, value) VALUES({0}, 'mission', {1}, "
            "'{{\"id\":{1},\"clear\":1,\"reward\":1,\"sns_post\":0}}')",
            PlayerId(), missionId);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    int Presents() {
        const RDHPresent_BoxGet_List box = server.Send(GameServer::Present_Box::Get_List, {.limit = 100});
        return box.entryCount + box.treasureCount;
    }
    /// What the server tells of the lord's holdings and presents, without the clock.
    std::string Record() {
        std::string state;
        for (const char* path : {"player/get_all", "gear/getlist", "present_box/get_list?kind=0&limit=0&offset=0"}) {
            const httplib::Result reply = server.Post(
                path, std::string(path).starts_with("present") ? R"({"kind":0,"limit":0,"offset":0})" : "0");
            state += reply ? reply->body : "no reply";
        }
        return std::regex_replace(state, std::regex("\"serverTime\":\"[^\"]*\""), "");
    }

    ServerProcess server;

private:
    double m_now = 0;
};

}  // namespace tw

// The lord's battle totals and the battles against the computer that he won written straight into the server's store,
// as the results of the battles that he fought would have left them, with the level and the ten commanders that the
// missions of battles follow on from: for a test whose subject is what comes after such battles, not the battles
// themselves.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "base/Json.h"
#include "game/api/DebugApi.h"
#include "game/api/records/Battle.h"
#include "server/ServerProcess.h"

namespace tw {

/// The totals, and each battle against the computer of `cpuBattlesWon` among those that he has won.
inline void WriteBattlesFought(ServerProcess& server, int playerId, const RDHTypes::BattleRecord& totals,
                               const std::vector<int>& cpuBattlesWon = {}) {
    constexpr int kLevelOfTheBattleMissions = 5;
    ASSERT_EQ(
        server.Send(GameServer::Debug::Levelup, {.playerId = playerId, .level = kLevelOfTheBattleMissions}).resultCode,
        GameServer::eResult::SUCCESS);
    const std::vector<int> commanders(10, 1000);
    ASSERT_EQ(server.Send(GameServer::Debug::Add_Commanders, {.playerId = playerId, .cardIds = commanders}).resultCode,
              GameServer::eResult::SUCCESS);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((server.DataFolder() + "/server.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    const auto put = [&](const char* kind, int id, const std::string& json) {
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO holdings(player, kind, id, value) VALUES(?, ?, ?, ?)",
                                     -1, &statement, nullptr),
                  SQLITE_OK);
        sqlite3_bind_int(statement, 1, playerId);
        sqlite3_bind_text(statement, 2, kind, -1, SQLITE_STATIC);
        sqlite3_bind_int(statement, 3, id);
        sqlite3_bind_text(statement, 4, json.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
        sqlite3_finalize(statement);
    };
    put("battlerecord", 0, JsonMapper::ToJson(totals));
    for (const int battle : cpuBattlesWon) put("cpuwon", battle, R"({"firstWonTicks":1})");
    sqlite3_close(db);
}

}  // namespace tw

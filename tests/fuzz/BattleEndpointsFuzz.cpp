// Whatever a device sends to the battle endpoints, the server answers with a result code, and the battle that the
// player is in goes on. An input is an endpoint's path on its first line and the body after it; "$FIELD" stands for
// the running field's id.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/api/BattleApi.h"
#include "game/api/PlayerApi.h"
#include "server/ServerProcess.h"

namespace tw {
namespace {

constexpr std::string_view kFieldMark = "$FIELD";
/// Every this many inputs the running battle is looked at.
constexpr int kCheckEvery = 50;

/// A stocked player in a field battle that has begun.
struct RunningField {
    RunningField() {
        const httplib::Result stock = server.Client().Post("/test/stock", "{}", "application/json");
        const auto account = JsonMapper::ToObject<LoginBody>(stock->body);
        if (server.Send(GameServer::Player::Login, {.uuid = account.uuid}).resultCode != GameServer::eResult::SUCCESS)
            std::abort();
        const RDHBattleGetlist list = server.Send(GameServer::Battle::Getlist);
        for (const auto& field : list.fields) {
            if (field->status != GameServer::eBattleStatus::ENTRY) continue;
            const RDHBase entered =
                server.Send(GameServer::Battle::Entryfield,
                            {.fieldId = field->id, .deckIds = {0}, .entrySide = GameServer::eSide::East});
            if (!entered.Succeeded()) std::abort();
            fieldId = field->id;
            const DateTime now = server.Send(GameServer::Battle::Getconfig).serverTime;
            server.Test("clock",
                        fmt::format(R"({{"offsetSeconds": {}}})", (field->battle_start_date - now).TotalSeconds() + 2));
            break;
        }
        if (fieldId == 0 || !Sound()) std::abort();
    }

    /// The battle answers its turn with its units.
    bool Sound() {
        const RDHBattleGetturninfo turn = server.Send(GameServer::Battle::Getturninfo, {.fieldId = fieldId});
        return (turn.Succeeded() || turn.resultCode == GameServer::eResult::BATTLE_FIELD_CLOSED) && turn.turn >= 1 &&
               !turn.units.empty();
    }

    ServerProcess server;
    int fieldId = 0;
    int inputs = 0;
};

}  // namespace
}  // namespace tw

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tw::RunningField field;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = text.find('\n');
    if (lineEnd == std::string::npos || !text.starts_with("battle/")) return 0;
    const std::string path = text.substr(0, lineEnd);
    if (path.find_first_of("?#/.", 7) != std::string::npos) return 0;
    std::string body = text.substr(lineEnd + 1);
    for (size_t at; (at = body.find(tw::kFieldMark)) != std::string::npos;)
        body.replace(at, tw::kFieldMark.size(), std::to_string(field.fieldId));

    const httplib::Result reply = field.server.Post(path, body);
    if (!reply || !field.server.IsRunning()) std::abort();
    // A known endpoint answers with a result code; an unknown one is not found.
    if (reply->status == 200 ? reply->body.find("\"resultCode\":") == std::string::npos : reply->status != 404)
        std::abort();
    if (++field.inputs % tw::kCheckEvery == 0 && !field.Sound()) std::abort();
    return 0;
}

// Whatever a device sends to the battle endpoints, the server answers with a result code, and the battle that the
// player is in goes on. An input is an endpoint's path on its first line and the body after it; "$FIELD" stands for
// the running field's id, "$SINGLE" for the running one-to-one battle's.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "fuzz/EndpointInput.h"
#include "game/api/BattleApi.h"
#include "game/api/CommanderApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/PsbApi.h"
#include "server/ServerProcess.h"

namespace tw {
namespace {

constexpr std::string_view kFieldMark = "$FIELD";
constexpr std::string_view kSingleMark = "$SINGLE";
/// Every this many inputs the running battle is looked at.
constexpr int kCheckEvery = 50;
/// A commander of the stocked lord's that his first deck does not hold, to lead his second.
constexpr int kSecondLeader = 7;

/// A stocked player in a field battle that has begun.
struct RunningField {
    RunningField() {
        if (server.LogInStocked().resultCode != GameServer::eResult::SUCCESS) std::abort();
        const RDHBattleGetlist list = server.Send(GameServer::Battle::Getlist);
        for (const auto& field : list.fields) {
            if (field->status != GameServer::eBattleStatus::ENTRY) continue;
            const RDHBase entered =
                server.Send(GameServer::Battle::Entryfield,
                            {.fieldId = field->id, .deckIds = {0}, .entrySide = GameServer::eSide::East});
            if (!entered.Succeeded()) std::abort();
            fieldId = field->id;
            break;
        }
        // The player waits for a rival in the one-to-one lobby with his second deck, a deck stands in one place only,
        // while the field's entry time runs out.
        const RDHPsbInfo lobby = server.Send(GameServer::Psb::Info);
        if (lobby.regulation.empty() ||
            !server.Send(GameServer::Commander::Setdeck, {.deckId = 1, .deck = {.id = 1, .manageIds = {kSecondLeader}}})
                 .Succeeded() ||
            !server.Send(GameServer::Psb::Enter, {.deckIds = {1}, .regulationId = lobby.regulation[0].regulation_id})
                 .Succeeded())
            std::abort();
        if (fieldId != 0) {
            const auto field = std::ranges::find(list.fields, fieldId, [](const auto& entry) { return entry->id; });
            const DateTime now = server.Send(GameServer::Battle::Getconfig).serverTime;
            offsetSeconds = ((*field)->battle_start_date - now).TotalSeconds() + 2;
            server.Test("clock", fmt::format(R"({{"offsetSeconds": {}}})", offsetSeconds));
        }
        singleId = server.Send(GameServer::Psb::Match, {.debug = 0}).fieldId;
        // The one-to-one battle begins a few seconds after its match.
        offsetSeconds += 10;
        server.Test("clock", fmt::format(R"({{"offsetSeconds": {}}})", offsetSeconds));
        if (fieldId == 0 || singleId == 0 || !Sound()) std::abort();
    }

    /// The battle answers its turn with its units.
    bool Sound() {
        const RDHBattleGetturninfo turn = server.Send(GameServer::Battle::Getturninfo, {.fieldId = fieldId});
        const RDHBattleGetturninfo single = server.Send(GameServer::Psb::Now, {.fieldId = singleId});
        const auto sound = [](const RDHBattleGetturninfo& info) {
            return (info.Succeeded() || info.resultCode == GameServer::eResult::BATTLE_FIELD_CLOSED) &&
                   info.turn >= 1 && !info.units.empty();
        };
        return sound(turn) && sound(single);
    }

    ServerProcess server;
    int fieldId = 0;
    int singleId = 0;
    double offsetSeconds = 0;
    int inputs = 0;
};

}  // namespace
}  // namespace tw

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tw::RunningField field;
    std::optional<tw::EndpointInput> input = tw::ReadEndpointInput(data, size, [](const std::string& path) -> size_t {
        return path.starts_with("battle/") ? 7 : path.starts_with("psb/") ? 4 : 0;
    });
    if (!input) return 0;
    input->Replace(tw::kFieldMark, field.fieldId);
    input->Replace(tw::kSingleMark, field.singleId);
    tw::PostExpectingAnswer(field.server, *input);
    if (++field.inputs % tw::kCheckEvery == 0 && !field.Sound()) std::abort();
    return 0;
}

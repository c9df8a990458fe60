// Whatever a device sends to the endpoints of a united siege, and the build that comes as a field battle's act, the
// server answers with a result code, and the siege that the player is in goes on with its log whole. An input is an
// endpoint's path on its first line and the body after it; "$SIEGE" stands for the running siege's id, "$HISTORY" for
// its last history id, so that an act passes that check and meets the others.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "fuzz/EndpointInput.h"
#include "game/api/BattleApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/WtbApi.h"
#include "server/ServerProcess.h"

namespace tw {
namespace {

namespace Wtb = GameServer::Wtb;

constexpr std::string_view kSiegeMark = "$SIEGE";
constexpr std::string_view kHistoryMark = "$HISTORY";
/// Every this many inputs the running siege is looked at.
constexpr int kCheckEvery = 50;

/// A stocked player in a united siege that has begun.
struct RunningSiege {
    RunningSiege() {
        if (server.LogInStocked().resultCode != GameServer::eResult::SUCCESS) std::abort();
        double offsetSeconds = 0;
        // Entry opens every twenty minutes, and the list asks again within ten seconds.
        for (int tries = 0; tries < 150 && siegeId == 0; ++tries) {
            const RDHWtbFields fields = server.Send(Wtb::Fields);
            for (const RDHTypes::WTBListData& siege : fields.list) {
                if (siege.status != GameServer::eWTBattleStatus::ENTRY) continue;
                if (!server.Send(Wtb::Enter, {.fieldId = siege.id, .deckIds = {0}}).Succeeded()) std::abort();
                siegeId = siege.id;
                const DateTime now = server.Send(GameServer::Battle::Getconfig).serverTime;
                offsetSeconds += (siege.start_date - now).TotalSeconds() + 2;
                break;
            }
            if (siegeId == 0) offsetSeconds += std::max(1, fields.wait_time);
            server.Test("clock", fmt::format(R"({{"offsetSeconds": {}}})", offsetSeconds));
        }
        if (siegeId == 0 || !Sound()) std::abort();
    }

    int LastHistory() { return server.Send(Wtb::Now, {.fieldId = siegeId}).histId; }

    /// The siege answers with its units, an acting order of units among them, and a log whose ids rise from 1 to at
    /// least the state's own. The player may have been sent away by then, but those who watch still see it all. The
    /// siege moves on by the clock between requests, so the log is read after the state, and may hold more.
    bool Sound() {
        const RDHWtbNow start = server.Send(Wtb::Beginning, {.fieldId = siegeId});
        const RDHWtbNow now = server.Send(Wtb::Now, {.fieldId = siegeId});
        const RDHWtbNext log = server.Send(Wtb::Replay_Next, {.historyId = 0, .fieldId = siegeId});
        if (!start.Succeeded() || start.units.empty() || !log.Succeeded()) return false;
        for (size_t i = 0; i < log.histories.size(); ++i) {
            if (!log.histories[i] || log.histories[i]->id != static_cast<int>(i) + 1) return false;
        }
        if (now.resultCode == GameServer::eResult::BATTLE_NOT_ENTRY) return true;
        if (!now.Succeeded() || now.units.empty() || std::ssize(log.histories) < now.histId) return false;
        return std::ranges::all_of(now.turns, [&](int uid) {
            return std::ranges::any_of(now.units, [&](const RDHTypes::WTBUnitData& unit) { return unit.uid == uid; });
        });
    }

    ServerProcess server;
    int siegeId = 0;
    int inputs = 0;
};

}  // namespace
}  // namespace tw

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tw::RunningSiege siege;
    // The siege's own endpoints, and the field battle's act, by which a siege's build comes.
    std::optional<tw::EndpointInput> input = tw::ReadEndpointInput(data, size, [](const std::string& path) -> size_t {
        return path.starts_with("wtb/") ? 4 : path == "battle/setact" ? 7 : 0;
    });
    if (!input) return 0;
    input->Replace(tw::kSiegeMark, siege.siegeId);
    if (input->body.find(tw::kHistoryMark) != std::string::npos) input->Replace(tw::kHistoryMark, siege.LastHistory());
    tw::PostExpectingAnswer(siege.server, *input);
    if (++siege.inputs % tw::kCheckEvery == 0 && !siege.Sound()) std::abort();
    return 0;
}

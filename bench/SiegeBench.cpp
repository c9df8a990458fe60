// How many history requests of a running siege the local server answers in a second: lords who have entered ask for
// the entries that follow the oldest, as devices that come back to a siege do, while the siege goes on.
#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "BenchServer.h"
#include "Budget.h"
#include "base/Json.h"
#include "game/api/PlayerApi.h"
#include "game/api/WtbApi.h"

namespace tw {
namespace {

constexpr int kClients = 20;
constexpr auto kMeasured = std::chrono::seconds(3);

double NextPollsPerSecond() {
    const BenchServer server;
    httplib::Client client = server.Client();
    std::string session;
    const auto account = JsonMapper::ToObject<LoginBody>(server.Test(client, "stock", "{}"));
    if (!Answered(server.Send(client, session, GameServer::Player::Login, {.uuid = account.uuid})))
        throw std::runtime_error("the login failed");

    // The first siege that takes entries, found by moving the clock along; then into its battle. Entry opens every
    // twenty minutes, and the list asks again within ten seconds.
    int fieldId = 0;
    double offset = 0;
    for (int tries = 0; tries < 150 && fieldId == 0; ++tries) {
        const auto fields =
            JsonMapper::ToObject<RDHWtbFields>(server.Send(client, session, GameServer::Wtb::Fields, {}));
        for (const RDHTypes::WTBListData& siege : fields.list) {
            if (siege.status == GameServer::eWTBattleStatus::ENTRY) fieldId = siege.id;
        }
        if (fieldId != 0) break;
        offset += fields.wait_time + 1;
        server.Test(client, "clock", fmt::format(R"({{"offsetSeconds": {}}})", offset));
    }
    if (fieldId == 0) throw std::runtime_error("no siege takes entries");
    if (!Answered(server.Send(client, session, GameServer::Wtb::Enter, {.fieldId = fieldId, .deckIds = {0}})))
        throw std::runtime_error("the entry failed");
    const auto info =
        JsonMapper::ToObject<RDHWtbInfo>(server.Send(client, session, GameServer::Wtb::Info, {.fieldId = fieldId}));
    offset += (info.startTime - info.serverTime).TotalSeconds() + 60;
    server.Test(client, "clock", fmt::format(R"({{"offsetSeconds": {}}})", offset));

    std::atomic<bool> isMeasuring = true;
    std::atomic<long> answered = 0;
    std::atomic<long> failed = 0;
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&, session]() mutable {
            httplib::Client own = server.Client();
            while (isMeasuring) {
                const std::string reply =
                    server.Send(own, session, GameServer::Wtb::Next, {.historyId = 1, .fieldId = fieldId});
                ++(Answered(reply) ? answered : failed);
            }
        });
    }
    std::this_thread::sleep_for(kMeasured);
    isMeasuring = false;
    for (std::thread& each : clients) each.join();
    if (failed > answered / 100) throw std::runtime_error(fmt::format("{} requests failed", failed.load()));
    return static_cast<double>(answered) / std::chrono::duration<double>(kMeasured).count();
}

}  // namespace

// Devices of a siege ask every few seconds; a server that answers 200 a second serves a few hundred lords. Seven runs
// gave 344 to 475 a second on the shared machine, whose slowest less a third stays above that floor.
FLOOR(SiegeNextPolls, "requests/s", 200) {
    return NextPollsPerSecond();
}

}  // namespace tw

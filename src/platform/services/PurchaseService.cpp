/*
 * Runs one purchase at a time as an HTTP transfer held in a shared State. BuyProduct starts it,
 * and GetOutcome, polled by the game, notices its end and lets Settle turn the response into an
 * outcome and a balance. Release returns everything to the start.
 */
#include "platform/services/PurchaseService.h"

#include <memory>

#include "base/Json.h"
#include "platform/Http.h"
#include "platform/Settings.h"

namespace tw::PurchaseService {
namespace {

constexpr const char* kStoreSetting = "store_url";
constexpr const char* kPurchaseRoute = "purchase";
constexpr int kCredited = 0;

/// What the store route answers: a result code as the game server's, and the gems after a credit.
struct StoreAnswer {
    // Differs from kCredited, so an answer that leaves it untouched is no success.
    int resultCode = -1;
    std::optional<int> ryo;
    FIELDS(resultCode, ryo);
};

struct State {
    std::unique_ptr<Http::Transfer> transfer;
    eOutcome outcome = eOutcome::None;
    std::optional<int> ryo;
};

State& Current() {
    static State state;
    return state;
}

void Settle(State& state, const Http::Response& response) {
    // Failure is set first, so each early return below leaves it standing.
    state.outcome = eOutcome::Failed;
    if (response.error) return;
    StoreAnswer answer;
    try {
        answer = JsonMapper::ToObject<StoreAnswer>(response.body);
    } catch (const JsonError&) {
        return;
    }
    if (answer.resultCode != kCredited || !answer.ryo) return;
    state.outcome = eOutcome::Succeeded;
    state.ryo = answer.ryo;
}

}  // namespace

void BuyProduct([[maybe_unused]] const std::string& productId, const std::string& payload) {
    State& state = Current();
    // Clears the earlier balance too, so that it cannot be read as this purchase's.
    Release();
    const std::optional<std::string> store = Settings::Find(kStoreSetting);
    if (!store || store->empty()) {
        state.outcome = eOutcome::NotSupported;
        return;
    }
    // The two parts are joined without a separator, so the setting must bring its own final slash.
    state.transfer = std::make_unique<Http::Transfer>(Http::Request{.url = *store + kPurchaseRoute, .body = payload});
    state.outcome = eOutcome::Waiting;
}

eOutcome GetOutcome() {
    State& state = Current();
    // Waiting is set only together with a transfer, so the pointer is not null here.
    if (state.outcome == eOutcome::Waiting && state.transfer->IsDone()) {
        Settle(state, state.transfer->Result());
        state.transfer.reset();
    }
    return state.outcome;
}

std::optional<int> GetRyo() {
    return Current().ryo;
}

void Release() {
    State& state = Current();
    state.transfer.reset();
    state.outcome = eOutcome::None;
    state.ryo.reset();
}

}  // namespace tw::PurchaseService

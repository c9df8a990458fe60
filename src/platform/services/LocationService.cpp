#include "platform/services/LocationService.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "base/Number.h"
#include "platform/Settings.h"
#include "platform/services/GeoClue.h"

namespace tw::LocationService {
namespace {

/// What the setting "location" says.
struct StandIn {
    enum class eKind { Position, Off, Fail, Slow } kind = eKind::Off;
    float latitude = 0;
    float longitude = 0;
};

// Unset and empty both give none, which hands over to the system's service. "35.5,139.7" splits at
// the first comma into latitude 35.5 and longitude 139.7, while "north" has no comma and becomes
// Fail.
std::optional<StandIn> ReadStandIn() {
    const std::optional<std::string> text = Settings::Find("location");
    if (!text || text->empty()) return std::nullopt;
    if (*text == "off") return StandIn{.kind = StandIn::eKind::Off};
    if (*text == "fail") return StandIn{.kind = StandIn::eKind::Fail};
    if (*text == "slow") return StandIn{.kind = StandIn::eKind::Slow};
    const size_t comma = text->find(',');
    const std::optional<double> lat = comma == std::string::npos ? std::nullopt : ParseDouble(text->substr(0, comma));
    const std::optional<double> lng = comma == std::string::npos ? std::nullopt : ParseDouble(text->substr(comma + 1));
    // A position that cannot be read is a service that cannot find one.
    if (!lat || !lng) return StandIn{.kind = StandIn::eKind::Fail};
    return StandIn{
        .kind = StandIn::eKind::Position, .latitude = static_cast<float>(*lat), .longitude = static_cast<float>(*lng)};
}

double Now() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

struct State {
    std::optional<StandIn> standIn;
    std::unique_ptr<GeoClue> geoClue;
    eStatus status = eStatus::Stopped;
    /// The stand-in answers as a real service does, settling at the second look.
    int looks = 0;
    Fix fix;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

bool IsEnabledByUser() {
    // Only Off counts as the user's refusal; Fail and Slow are permitted services that go wrong
    // later, in Status.
    if (const std::optional<StandIn> standIn = ReadStandIn()) return standIn->kind != StandIn::eKind::Off;
    return GeoClue::Connect() != nullptr;
}

void Start(float desiredAccuracyInMeters, float updateDistanceInMeters) {
    State& state = Current();
    state.standIn = ReadStandIn();
    state.looks = 0;
    state.fix = {};
    state.status = eStatus::Initializing;
    if (state.standIn) return;
    state.geoClue = GeoClue::Connect();
    // Without a client, or when it refuses, the status is already Failed on return, so Status
    // never reaches a null client.
    if (!state.geoClue || !state.geoClue->Start(desiredAccuracyInMeters, updateDistanceInMeters)) {
        state.geoClue.reset();
        state.status = eStatus::Failed;
    }
}

eStatus Status() {
    State& state = Current();
    // A settled status holds until the next Start or Stop, so the first position found is the one
    // kept.
    if (state.status != eStatus::Initializing) return state.status;
    if (state.standIn) {
        switch (state.standIn->kind) {
            case StandIn::eKind::Slow: break;
            case StandIn::eKind::Off:
            case StandIn::eKind::Fail: state.status = eStatus::Failed; break;
            case StandIn::eKind::Position:
                // The first look makes the count 1 and stays Initializing; the second makes it 2
                // and fills the fix.
                if (++state.looks < 2) break;
                state.fix = {
                    .timestamp = Now(), .latitude = state.standIn->latitude, .longitude = state.standIn->longitude};
                state.status = eStatus::Running;
                break;
        }
        return state.status;
    }
    try {
        if (const std::optional<Fix> fix = state.geoClue->Position()) {
            state.fix = *fix;
            state.status = eStatus::Running;
        }
    } catch (const std::exception&) {
        state.status = eStatus::Failed;
    }
    return state.status;
}

Fix LastFix() {
    return Current().fix;
}

void Stop() {
    State& state = Current();
    state.geoClue.reset();
    state.standIn.reset();
    state.status = eStatus::Stopped;
}

}  // namespace tw::LocationService

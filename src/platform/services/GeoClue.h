// The system's location service on a Linux desktop, GeoClue 2, over the system bus.
#pragma once

#include <memory>
#include <optional>

#include "platform/services/LocationService.h"

namespace tw {

class GeoClue {
public:
    /// A client of the running service, or none when the bus or the service is absent.
    static std::unique_ptr<GeoClue> Connect();
    ~GeoClue();
    GeoClue(const GeoClue&) = delete;
    GeoClue& operator=(const GeoClue&) = delete;

    /// Asks for positions of this accuracy, given again after moving this far. False when the service refuses.
    bool Start(float accuracyInMeters, float distanceInMeters);
    /// The position that the service has found, none while it still searches; throws when the bus fails.
    std::optional<LocationService::Fix> Position();
    void Stop();

private:
    struct Bus;
    explicit GeoClue(std::unique_ptr<Bus> bus);
    std::unique_ptr<Bus> m_bus;
};

}  // namespace tw

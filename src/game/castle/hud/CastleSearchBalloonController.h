#pragma once

#include "game/castle/hud/CastleTimeLimitBalloon.h"

namespace tw {

/// The balloon over the search button: how long the time-limited search whose offer ends first is still offered.
/// It stays hidden while the tutorial runs.
class CastleSearchBalloonController : public CastleTimeLimitBalloon {
    COMPONENT(CastleSearchBalloonController, CastleTimeLimitBalloon);

public:
    void Setup() override;

protected:
    std::optional<DateTime> FindLimitTime() const override;
};

}  // namespace tw

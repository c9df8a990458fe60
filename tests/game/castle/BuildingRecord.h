// A building's record as the town stores it, for the tests of the town's buildings.
#pragma once

#include <memory>

#include "game/core/LocalClock.h"
#include "game/data/town/BuildingData.h"

namespace tw {

/// Made for the building `id` at `cell`, facing down-left, its next product a day away.
inline BuildingDataPtr BuildingRecord(int id, GridCell cell, eBuildingState state = eBuildingState::eIdle) {
    auto data = std::make_shared<BuildingData>();
    data->Make(id);
    data->SetPos(cell);
    data->SetState(state);
    data->SetDirection(eDirection::eLB);
    data->SetNextProductTime(LocalClock::GetNowTime().AddDays(1));
    return data;
}

}  // namespace tw

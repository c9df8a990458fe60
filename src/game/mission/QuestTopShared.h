// What the parts of the mission screen share: the player's missions, the screen's title, and the showing of its parts.
#pragma once

#include "game/core/ConnectionError.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/ui/PartShown.h"

namespace tw::QuestTop {

inline constexpr const char* kTitleSprite = "UI_main_text_030";

inline MissionManager& Missions() {
    return UserDataManager::Instance().GetMissionManager();
}

using PartShown::Show;

}  // namespace tw::QuestTop

/*
 * Gives the shared countdown balloon the end of one time-limited mission, looked up anew whenever
 * Setup runs.
 */
#include "game/castle/hud/CastleQuestBalloonController.h"

#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(CastleQuestBalloonController) {
    BINDS(m_SpriteBack, m_LabelTitle);
}

std::optional<DateTime> CastleQuestBalloonController::FindLimitTime() const {
    const MissionManager& missions = UserDataManager::Instance().GetMissionManager();
    const int id = missions.GetTimeLimitedMission();
    // -1 means no such mission; the empty result makes Setup hide the balloon.
    return id == -1 ? std::nullopt : missions.GetTimeLimit(id);
}

}  // namespace tw

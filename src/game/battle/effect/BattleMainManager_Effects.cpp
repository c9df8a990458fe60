// The clocks that the battle's countdowns show.
#include "game/battle/flow/BattleMainManager.h"
#include "game/core/LocalClock.h"

namespace tw {

TimeSpan BattleMainManager::GetTimeToStartBattle() const {
    return BattleEntryInfo::getBattleStartTime() - LocalClock::GetNowTime();
}

TimeSpan BattleMainManager::GetTimeStartNextTurn() const {
    return m_turnInfo.next_turn_date - LocalClock::GetNowTime();
}

}  // namespace tw

/*
 * Gives the shared countdown balloon the end of a time-limited search, unless the tutorial is
 * present.
 */
#include "game/castle/hud/CastleSearchBalloonController.h"

#include "game/data/UserDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/title/TutorialMainManager.h"

namespace tw {

DEFINE_COMPONENT(CastleSearchBalloonController) {}

void CastleSearchBalloonController::Setup() {
    // UpdateTime also comes through this override when an offer runs out, so the check holds then
    // too.
    if (TutorialMainManager::Instance()) return Hide();
    CastleTimeLimitBalloon::Setup();
}

std::optional<DateTime> CastleSearchBalloonController::FindLimitTime() const {
    const SearchManager& searches = UserDataManager::Instance().GetSearchManager();
    const int id = searches.GetTimeLimitedSearch();
    return id == -1 ? std::nullopt : searches.GetTimeLimit(id);
}

}  // namespace tw

// The login repairs: what rewarded missions and reached search routes gave is opened again.
#include "game/api/MissionApi.h"
#include "game/api/SearchApi.h"
#include "game/data/SaveSections.h"
#include "game/data/town/BGManager.h"
#include "game/master/MissionParam.h"
#include "game/master/SearchParam.h"

namespace tw {
namespace {

/// No table check: the ids are the tables' own.
void OpenUnlessNone(int id, std::vector<int>& opened) {
    // Without this test -1 would enter the opened list and be counted as a new entry.
    if (id != -1) SaveSections::AddUnique(opened, id);
}

}  // namespace

// Missions whose reward is not marked as taken are passed over, so their entries stay closed.
void BGManager::CorrectMissionClear(const RDHMissionGetlist& reply) {
    for (const RDHTypes::Mission& mission : reply.missions) {
        if (mission.reward == 1) CorrectMissionClear(mission.id);
    }
}

void BGManager::CorrectMissionClear(int missionID) {
    const auto row = MissionParam::Get(missionID);
    if (!row) return;
    OpenUnlessNone(row->m_RewardBGID, m_OpenedBGList);
    OpenUnlessNone(row->m_RewardEffectID, m_OpenedEffectList);
}

// Every level up to the reached depth is opened, not just the last: depth 3 covers routes 1, 2 and
// 3, and depth 0 none. The cap keeps Root() within the table's levels when the server reports a
// greater depth. Nothing opened here is queued for announcement.
void BGManager::CorrectSearchClear(const RDHSearchGet_Histories& reply) {
    for (const RDHTypes::SearchHistory& history : reply.histories) {
        const auto row = SearchParam::Get(history.search_id);
        if (!row) continue;
        for (int level = 1; level <= std::min(history.depth, SearchParam::SEARCH_COUNT_MAX); ++level) {
            OpenUnlessNone(row->Root(level).m_RewardBGID, m_OpenedBGList);
            OpenUnlessNone(row->Root(level).m_RewardEffectID, m_OpenedEffectList);
        }
    }
}

}  // namespace tw

// What the parts of the search screen share: the search manager, the save, the body of a request about the picked
// search, the test of a reply, and the showing of parts and playing of sounds.
#pragma once

#include "game/api/RDHBase.h"
#include "game/api/records/Search.h"
#include "game/core/ConnectionError.h"
#include "game/core/SoundManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/ui/PartShown.h"

namespace tw::SearchShared {

/// The result status of a search, as the server gives it.
inline constexpr int kFailure = 0;
inline constexpr int kSuccess = 1;

inline SearchManager& Searches() {
    return UserDataManager::Instance().GetSearchManager();
}

inline void Save() {
    if (LocalSaveDataManager::IsExistInstance()) LocalSaveDataManager::Instance().Save(0);
}

/// The search manager's picked search and its deck; zeros when nothing is picked.
inline RDHTypes::SearchStartData StartData() {
    const auto& selected = Searches().GetSelectedData();
    return selected ? RDHTypes::SearchStartData{.search_id = selected->m_eID, .deck_id = selected->m_iDeckNo}
                    : RDHTypes::SearchStartData{};
}

/// A reply that did not arrive, or that the server refused.
inline bool Failed(const RDHBase& reply) {
    return reply.IsErrorHappened() || !reply.Succeeded();
}

using PartShown::Show;

/// A sound effect, once the sounds are up.
inline void PlaySe(SoundManager::eSE sound, float pitch = 1) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(sound, 1, pitch);
}

/// The text of the error window for a failed reply.
std::string ErrorText(const RDHBase& reply);

}  // namespace tw::SearchShared

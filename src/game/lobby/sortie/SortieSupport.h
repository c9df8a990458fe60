// What the parts of the sortie screen share: the entry that it fills in, its saving, and whether the tutorial leads.
#pragma once

#include "engine/SceneObject.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/title/TutorialMainManager.h"

namespace tw::Sortie {

/// The entry that the screen fills in for the battle that it enters.
inline GlobalData::TempBattleEntryInfo& Pending() {
    return *GlobalData::GetInstance().tempBattleEntryInfo;
}

/// Keeps the entry in the player's data and saves it.
inline void StoreAndSave() {
    BattleEntryInfo::StoreToPlayerData();
    LocalSaveDataManager::Instance().Save(0);
}

inline bool IsTutorial() {
    const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
    return tutorial && tutorial->Object()->IsActiveInTree();
}

}  // namespace tw::Sortie

/*
 * Sets up the records in memory and the folder for their saves, each usable without the other;
 * FreshLord joins both.
 */
#include "support/FreshLord.h"

#include "game/data/LocalSaveDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "support/MasterData.h"

namespace tw {

void LoadFreshLord() {
    LoadMasterData();
    UserDataManager::Create();
    SystemDataManager::Create();
}

SaveFolder::SaveFolder() {
    Paths::SetData(m_folder.Path());
    Settings::Set("save_key", kKey);
}

SaveFolder::~SaveFolder() {
    Paths::SetData("");
    Settings::Reset();
}

// The SaveFolder base is built first, so the data folder and key are set before the save manager
// is made.
FreshLord::FreshLord() {
    LoadFreshLord();
    LocalSaveDataManager::Create();
}

}  // namespace tw

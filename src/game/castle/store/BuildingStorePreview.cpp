/*
 * Waits for the town to be set up, then fills an empty storehouse from a list of ids and does
 * nothing more.
 */
#include "game/castle/store/BuildingStorePreview.h"

#include "base/Number.h"
#include "base/Text.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/data/town/BuildingStoreManager.h"

namespace tw {

DEFINE_COMPONENT(BuildingStorePreview) {
    SETTINGS(m_Buildings);
}

void BuildingStorePreview::Update() {
    if (m_bDone) return;
    const Ref<TownScreen> town = TownScreen::Instance;
    if (!town || !town->IsSetupEnd()) return;
    // Set before the check for an empty store, so a storehouse emptied later is not filled again.
    m_bDone = true;
    UserDataManager& user = UserDataManager::Instance();
    BuildingStoreManager& store = user.GetBuildingStoreManager();
    if (store.GetDataCount() > 0) return;
    for (const std::string& word : Text::Split(m_Buildings, ",")) {
        const std::optional<int> id = ParseInt(Text::Trim(word));
        // Words that are not numbers are skipped: "101, x,205" stores 101 and 205.
        if (!id) continue;
        store.Add(store.CreateStorageData(*id));
        // Keeps the build count in step with the store; a later discard takes this one off again.
        user.GetBuildingLockManager().AddBuildCount(*id, 1);
    }
}

}  // namespace tw

/*
 * Readies the town's shared data for a preview: Awake fixes the time of day and starts loading
 * master data if none is there, and Update waits for that data before it brings in the showcase
 * town, once.
 */
#include "game/castle/CastlePreview.h"

#include "game/castle/CastleMainManager.h"
#include "game/data/DataBaseManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/LevelParam.h"
#include "game/master/TownRecord.h"

namespace tw {

DEFINE_COMPONENT(CastlePreview) {
    SETTINGS(m_Look, m_bShowcase);
}

void CastlePreview::Awake() {
    if (m_Look == eLook::Day) CastleMainManager::s_ForcedDayState = LocalClock::eDayState::eDay;
    if (m_Look == eLook::Night) CastleMainManager::s_ForcedDayState = LocalClock::eDayState::eNight;
    if (CastleMainManager::IsMasterDataReady()) return;
    Ref<DataBaseManager> loader = DataBaseManager::Instance;
    if (!loader) loader = Object()->AddComponent<DataBaseManager>();
    loader->Load();
}

// The forced time of day is static and would outlive this component, so later towns would keep it.
void CastlePreview::OnDestroy() {
    CastleMainManager::s_ForcedDayState.reset();
}

void CastlePreview::Update() {
    if (m_bShowcase && !m_bShowcaseDone && CastleMainManager::IsMasterDataReady()) ShowShowcase();
}

void CastlePreview::ShowShowcase() {
    m_bShowcaseDone = true;
    UserDataManager::Instance().GetSelectedCastleDataManager().ImportBinary(TownRecord::ShowcaseTown().Encode());
    // A lord whose town spans the whole grid.
    PlayerDataManager& player = PlayerData();
    // Takes the first listed level whose grid reaches 30; if there is none, the player's level
    // stays unchanged.
    for (const int level : LevelParam::GetIDList()) {
        const auto row = LevelParam::Get(level);
        if (row && row->grid_num >= 30) {
            player.level = level;
            break;
        }
    }
}

}  // namespace tw

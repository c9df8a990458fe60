/*
 * Steps once through creating smokes, waiting for them to load and starting them, then stays idle.
 * While the effect manager, the town or its object manager is absent, Update returns without
 * changing the state, so the step is tried again next frame.
 */
#include "game/castle/effects/TownSmokePreview.h"

#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/GridManager.h"
#include "game/castle/effects/CastleBuildingEffectManager.h"

namespace tw {

DEFINE_COMPONENT(TownSmokePreview) {
    SETTINGS(buildingCount);
}

void TownSmokePreview::Update() {
    const Ref<CastleBuildingEffectManager> effects = CastleBuildingEffectManager::Instance();
    const Ref<CastleMainManager>& town = CastleMainManager::Instance;
    if (!effects || !town || !town->GetObjectManager()) return;
    switch (m_State) {
        case eState::eCreate: {
            const float zoom = town->GetGridManager() ? town->GetGridManager()->GetBGScale() : 1.0f;
            int made = 0;
            for (const Ref<BuildingObject>& building : town->GetObjectManager()->GetObjectArray()) {
                // Empty entries do not count towards buildingCount, so the limit applies to smokes
                // really requested.
                if (!building || made >= buildingCount) continue;
                effects->CreateBuildingSmoke(*building, zoom);
                ++made;
            }
            m_State = eState::eWaitLoad;
            return;
        }
        case eState::eWaitLoad:
            if (effects->IsSmokeLoading()) return;
            // Waiting for the whole load lets the smokes start in the same frame. The loop covers
            // every smoke the manager holds, not just those requested here.
            for (int i = 0; i < effects->GetSmokeCount(); ++i) effects->StartSmoke(i);
            m_State = eState::eDone;
            return;
        case eState::eDone: return;
    }
}

}  // namespace tw

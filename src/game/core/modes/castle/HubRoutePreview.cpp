/*
 * Waits until the castle hub is in its Main state, passes it moveState once and then destroys its
 * own object.
 */
#include "game/core/modes/castle/HubRoutePreview.h"

#include "game/core/clsGameMaster.h"

namespace tw {

DEFINE_COMPONENT(HubRoutePreview) {
    SETTINGS(moveState);
}

void HubRoutePreview::Update() {
    clsCastleManage& hub = clsGameMaster::CastleManage();
    if (hub.GetState() != clsCastleManage::eState::Main) return;
    hub.RequestFromTown(moveState);
    Object()->Destroy();
}

}  // namespace tw

/*
 * Waits until the hub is in its Main state, hands it moveState once and then destroys its own
 * object.
 */
#include "game/castle/hub/HubRoutePreview.h"
#include "game/castle/hub/clsCastleManage.h"

#include "game/core/clsGameMaster.h"

namespace tw {

DEFINE_COMPONENT(HubRoutePreview) {
    SETTINGS(moveState);
}

void HubRoutePreview::Update() {
    clsCastleManage& hub = clsCastleManage::Instance();
    if (hub.GetState() != clsCastleManage::eState::Main) return;
    hub.RequestFromTown(moveState);
    Object()->Destroy();
}

}  // namespace tw

#include "game/core/CameraMaster.h"

#include "engine/render/Camera.h"

namespace tw {

DEFINE_COMPONENT(CameraMaster) {
    BINDS(m_CameraMid);
}

void CameraMaster::Awake() {
    if (Instance) return Object()->DestroyNow();
    Instance = this;
}

}  // namespace tw

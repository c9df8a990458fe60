/*
 * Reads the camera afresh on each call, and leaves `frame` unwritten when there is none.
 */
#include "game/effects/catalogue/CatalogueEffect.h"

#include "engine/render/Camera.h"

namespace tw {

bool FlatFrame(const Vector3& centre, Matrix4& frame) {
    const Ref<Camera> camera = EffectHelper::GetNowCamera();
    if (!camera) return false;
    frame = camera->CameraToWorld();
    frame[3] = Vector4(centre, 1);
    return true;
}

}  // namespace tw

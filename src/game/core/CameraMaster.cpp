/*
 * Awake publishes the first instance, fetches the touch cameras and gives each camera its one
 * layer.
 */
#include "game/core/CameraMaster.h"

#include "engine/render/Camera.h"
#include "game/core/clsCommonDefine.h"
#include "widgets/UICamera.h"

namespace tw {
namespace {

Ref<UICamera> InputOf(const Ref<Camera>& camera) {
    return ComponentOf<UICamera>(camera);
}

void Draw(const Ref<Camera>& camera, int layer) {
    if (camera) camera->SetLayers({layer});
}

}  // namespace

DEFINE_COMPONENT(CameraMaster) {
    SETTINGS(m_CameraLowest, m_CameraLow, m_CameraEMid, m_CameraMid, m_CameraHit, m_CameraFrt, m_CameraEnd);
}

void CameraMaster::Awake() {
    // A second instance leaves before it sets anything, so the first one's references and layers
    // stay untouched.
    if (Instance) return Object()->Destroy();
    Instance = this;
    mUiCameraLowest = InputOf(m_CameraLowest);
    mUiCameraLow = InputOf(m_CameraLow);
    mUiCameraMid = InputOf(m_CameraMid);
    mUiCameraHit = InputOf(m_CameraHit);
    // The front touch camera sits on m_CameraEnd, which draws UiFrontGame. m_CameraFrt and
    // m_CameraEMid draw effect layers and get no touch reference.
    mUiCameraFrt = InputOf(m_CameraEnd);
    using namespace clsCommonDefine;
    Draw(m_CameraLowest, UiLowestGame);
    Draw(m_CameraLow, UiLowGame);
    Draw(m_CameraEMid, EffectMiddleGame);
    Draw(m_CameraMid, UiMiddleGame);
    Draw(m_CameraHit, UiHeightGame);
    Draw(m_CameraFrt, EffectFrontGame);
    Draw(m_CameraEnd, UiFrontGame);
}

}  // namespace tw

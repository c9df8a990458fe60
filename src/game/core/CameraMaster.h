#pragma once

#include "engine/Component.h"

namespace tw {

class Camera;
class UICamera;

/// The seven cameras, each of which draws one game layer. Five of them take touches.
class CameraMaster : public Component {
    COMPONENT(CameraMaster, Component);

public:
    static inline Ref<CameraMaster> Instance;

    Ref<Camera> m_CameraLowest, m_CameraLow, m_CameraEMid, m_CameraMid, m_CameraHit, m_CameraFrt, m_CameraEnd;

    Ref<UICamera> UiCameraLowest() const { return mUiCameraLowest; }
    Ref<UICamera> UiCameraLow() const { return mUiCameraLow; }
    Ref<UICamera> UiCameraMid() const { return mUiCameraMid; }
    Ref<UICamera> UiCameraHit() const { return mUiCameraHit; }
    /// The end camera's.
    Ref<UICamera> UiCameraEnd() const { return mUiCameraFrt; }

protected:
    /// A missing camera is passed over.
    void Awake() override;

private:
    Ref<UICamera> mUiCameraLowest, mUiCameraLow, mUiCameraMid, mUiCameraHit, mUiCameraFrt;
};

}  // namespace tw

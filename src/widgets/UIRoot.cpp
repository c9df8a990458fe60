/*
 * Converts between screen pixels, 640-high widget units and world space, and prepares the object
 * and camera that show them. The static conversions share PixelSizeAdjustment, which reads the
 * screen height at each call; Start makes a camera only if the layer has none.
 */
#include "widgets/UIRoot.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "widgets/ScreenFit.h"
#include "widgets/UICamera.h"

namespace tw {

DEFINE_COMPONENT(UIRoot) {}

namespace {

/// Beyond this the cameras keep side bars, as CameraViewportAdjuster makes them.
constexpr float kWidestAspect = 16.0f / 9.0f;

}  // namespace

float UIRoot::PixelSizeAdjustment() {
    // On a screen 1280 pixels high a pixel is 0.5 units; the floor of 1 prevents division by zero.
    return kHeight / static_cast<float>(std::max(1, Screen::Height()));
}

Vector2 UIRoot::ViewSize() {
    const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(std::max(1, Screen::Height()));
    // At 2560x1080 the aspect of 2.37 is cut to 1.78, giving about 1138 by 640 units.
    return {kHeight * std::min(aspect, kWidestAspect), kHeight};
}

Vector3 UIRoot::ScreenToWorld(Vector2 pixel) {
    // The screen's centre becomes the origin, its top edge y = 1.
    const Vector2 centred = (pixel - Screen::Size() / 2.0f) * PixelSizeAdjustment() * kUnit;
    return {centred, 0};
}

Vector2 UIRoot::WorldToScreen(Vector3 world) {
    return Vector2(world) / (kUnit * PixelSizeAdjustment()) + Screen::Size() / 2.0f;
}

void UIRoot::FinishLoading() {
    Awake();
}

void UIRoot::Awake() {
    Object()->SetLocalPosition(Vector3(0));
    Object()->SetLocalScale(Vector3(kUnit, kUnit, kUnit));
}

void UIRoot::Start() {
    const int layer = Object()->Layer();
    if (Camera::ForLayer(layer)) return;
    // A camera's scale plays no part, so it may stand below the root.
    const Ref<SceneObject> object = SceneObject::Create("UICamera", Object());
    object->SetLayer(layer);
    const Ref<Camera> camera = object->AddComponent<Camera>();
    camera->SetLayers({layer});
    camera->SetDepth(static_cast<float>(layer));
    object->AddComponent<UICamera>();
    object->AddComponent<CameraViewportAdjuster>();
}

}  // namespace tw

#pragma once

#include "engine/Component.h"

namespace tw {

/// The top of a tree of widgets. It scales its object so that the screen is 640 units high below it, with the origin
/// at the centre. When no camera draws its layer once the scene has started, it adds one that takes touches.
class UIRoot : public Component {
    COMPONENT(UIRoot, Component);

public:
    static constexpr float kHeight = 640;
    /// The length of one unit in the world.
    static constexpr float kUnit = 2 / kHeight;

    /// Units per screen pixel: multiply a touch's movement by it.
    static float PixelSizeAdjustment();
    /// What the UI cameras show, in units. Side bars on a very wide screen are not part of it.
    static Vector2 ViewSize();
    /// Between screen pixels, counted from the lower left, and the world plane that all UI cameras share.
    static Vector3 ScreenToWorld(Vector2 pixel);
    static Vector2 WorldToScreen(Vector3 world);

    void FinishLoading() override;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace tw

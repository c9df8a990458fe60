// Screens are laid out for 960 by 640 units. These fit such a layout to narrower and to very wide screens.
#pragma once

#include <optional>

#include "engine/Component.h"

namespace tw {

/// Shrinks, stretches or moves its object on a screen narrower than 3:2, and again when the window is resized.
class HorizontalScaleAdjuster : public Component {
    COMPONENT(HorizontalScaleAdjuster, Component);

public:
    static constexpr float NORMAL_WIDTH = 960;
    static constexpr float BASE_HEIGHT = 640;

    bool m_bZoomUpEnabled = false;
    /// Also scales the position of TargetReposition, or else of this object, on the chosen axes.
    bool bPos = false, bPosX = true, bPosY = true;
    Ref<SceneObject> TargetReposition;
    /// When off, the x scale is a width, and loses what the screen lacks of 960 units.
    bool bKeepRatio = true;
    float m_MaxRatio = 1.5f;
    bool bIgnoreSafeAreaAdjust = false;
    /// Asks for a new fitting in the next update.
    bool bResize = false;
    /// A scale at or below the rate is multiplied by the coefficient.
    float ShirinkRate = 0, ShirinkCoeff = 1;

    /// The screen's width in units over 960.
    static float CalcScale(bool bZoomUp = false, float shirinkCoeff = 1, float shirinkRate = 0);
    Vector3 CalcPosition(Vector3 position) const;
    Vector3 CalcShirinkPosition(Vector3 position) const;
    Vector3 CalcShirinkScale(Vector3 scale) const;
    bool IsShirink() const;

protected:
    void Start() override;
    void Update() override;

private:
    Ref<SceneObject> Target() const;
    void Fit();

    // As they were before any fitting, which always starts from them.
    Vector3 InitPos{0};
    Vector3 m_ownPosition{0};
    Vector3 m_ownScale{1};
    float m_fittedRatio = 0;
    bool m_changed = false;
};

/// Does the same for the clip rectangle of the panel on its object, once.
class PanelClipingSizeAdjuster : public Component {
    COMPONENT(PanelClipingSizeAdjuster, Component);

protected:
    void Start() override;

private:
    bool m_bZoomUpEnabled = false;
    bool m_bHolizontal = true;
    bool m_bVertical = true;
    bool m_bKeepRatio = true;
    float m_MaxRatio = 1.5f;
};

/// Pulls content into the safe area. Does nothing unless the screen is wider than 2.1:1.
namespace ContentsSafeAreaSupport {

inline constexpr bool isNeedSupport = true;
/// The height in pixels of the strip at the bottom that the device keeps for itself. A desktop has none.
inline float bottomInset = 0;

float safeAreaScale();
void AdjustCenterContents(const Ref<SceneObject>& object);
void AdjustBottomContents(const Ref<SceneObject>& object);
void AdjustBottomUIAnchor(const Ref<SceneObject>& object);
/// In screen pixels.
void AdjustWebView(Vector2& position, Vector2& size);

}  // namespace ContentsSafeAreaSupport

/// Narrows the camera on its object to 16:9, with bars at the sides, while the screen is wider than that.
class CameraViewportAdjuster : public Component {
    COMPONENT(CameraViewportAdjuster, Component);

public:
    void AdjustViewport();

protected:
    void Awake() override { AdjustViewport(); }
    void ProcessInput() override { AdjustViewport(); }
};

/// Gives the game its first window size, 1136 by 640, when its object starts.
class InitResolution : public Component {
    COMPONENT(InitResolution, Component);

public:
    static constexpr int kWidth = 1136;
    static constexpr int kHeight = 640;

protected:
    void Start() override;
};

}  // namespace tw

/*
 * Fits the UI, panel clips and the camera's view to the screen's proportions. Most of it rests on
 * the ratio of width to height, compared with a reference layout of NORMAL_WIDTH by BASE_HEIGHT
 * units. Scale adjusters remember their layout values and fit again when the ratio changes, while
 * panel clips are fitted once, at the start. Screens with a notch get a further correction that
 * shrinks or raises contents to clear the bottom inset.
 */
#include "widgets/ScreenFit.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "widgets/Anchor.h"
#include "widgets/Panel.h"

namespace tw {

DEFINE_COMPONENT(HorizontalScaleAdjuster) {
    SETTINGS(m_bZoomUpEnabled, bPos, bPosX, bPosY, TargetReposition, bKeepRatio, m_MaxRatio, bIgnoreSafeAreaAdjust,
             bResize, ShirinkRate, ShirinkCoeff);
}

DEFINE_COMPONENT(PanelClipingSizeAdjuster) {
    SETTINGS(m_bZoomUpEnabled, m_bHolizontal, m_bVertical, m_bKeepRatio, m_MaxRatio);
}

DEFINE_COMPONENT(CameraViewportAdjuster) {}
DEFINE_COMPONENT(InitResolution) {}

namespace {

/// Screens wider than this have a notch and a strip at the bottom.
constexpr float kNotchedRatio = 2.1f;
/// A little more than the safe area, as the devices' own margins are uneven.
constexpr float kSafeAreaAllowance = 0.008f;
constexpr float kWidestView = 16.0f / 9.0f;
/// Screens up to this ratio are shown whole.
constexpr float kPillarBoxFrom = 1.78f;

float Ratio() {
    // A window without height counts as one pixel high, which avoids a division by zero.
    return static_cast<float>(Screen::Width()) / static_cast<float>(std::max(1, Screen::Height()));
}

/// The UI's width in units less the reference width.
float ExtraWidth() {
    return Ratio() * HorizontalScaleAdjuster::BASE_HEIGHT - HorizontalScaleAdjuster::NORMAL_WIDTH;
}

}  // namespace

// ---- HorizontalScaleAdjuster ----

float HorizontalScaleAdjuster::CalcScale(bool bZoomUp, float shirinkCoeff, float shirinkRate) {
    // The screen's width in units over the reference width: 1 at the reference proportions, less
    // on narrower screens.
    const float share =
        static_cast<float>(Screen::Width()) * (BASE_HEIGHT / static_cast<float>(Screen::Height())) / NORMAL_WIDTH;
    if (share > 1 && !bZoomUp) return 1;
    // The extra coefficient applies only at or below the rate, so a rate of 0 switches it off.
    return share <= shirinkRate ? share * shirinkCoeff : share;
}

Vector3 HorizontalScaleAdjuster::CalcPosition(Vector3 position) const {
    // Coefficient 1 and rate 0 give the bare share, as the shrinking is applied separately below.
    // With a share of 0.8, a rate of 0.85 and a coefficient of 0.9, x goes from 100 to 80 and then
    // to 72.
    const float scale = CalcScale(false, 1, 0);
    if (bPosX) position.x *= scale;
    if (bPosY) position.y *= scale;
    return scale <= ShirinkRate ? CalcShirinkPosition(position) : position;
}

Vector3 HorizontalScaleAdjuster::CalcShirinkPosition(Vector3 position) const {
    if (bPosX) position.x *= ShirinkCoeff;
    if (bPosY) position.y *= ShirinkCoeff;
    position.z = 1;
    return position;
}

Vector3 HorizontalScaleAdjuster::CalcShirinkScale(Vector3 scale) const {
    return {scale.x * ShirinkCoeff, scale.y * ShirinkCoeff, 1};
}

bool HorizontalScaleAdjuster::IsShirink() const {
    return CalcScale(false, ShirinkCoeff, ShirinkRate) <= ShirinkRate;
}

Ref<SceneObject> HorizontalScaleAdjuster::Target() const {
    return TargetReposition ? TargetReposition : Ref<SceneObject>(Object());
}

void HorizontalScaleAdjuster::Start() {
    // These must be read before Fit changes them, as each later fit starts from them.
    m_ownScale = Object()->LocalScale();
    m_ownPosition = Object()->LocalPosition();
    InitPos = Target()->LocalPosition();
    Fit();
}

void HorizontalScaleAdjuster::Update() {
    // A resized window fits again, from the layout's own values.
    if (bResize || Ratio() != m_fittedRatio) {
        bResize = false;
        Fit();
    }
}

void HorizontalScaleAdjuster::Fit() {
    SceneObject& object = *Object();
    const Ref<SceneObject> target = Target();
    // Going back to the layout's values first keeps repeated fits from adding up.
    object.SetLocalScale(m_ownScale);
    // The safe area step may have moved this object too. When it is its own target, InitPos
    // restores it.
    if (target.Get() != &object) object.SetLocalPosition(m_ownPosition);
    target->SetLocalPosition(InitPos);
    m_fittedRatio = Ratio();
    m_changed = false;

    if (m_MaxRatio > m_fittedRatio) {
        const float scale = CalcScale(m_bZoomUpEnabled, ShirinkCoeff, ShirinkRate);
        const Vector3 own = m_ownScale;
        // Keeping the ratio sets one scale for both axes; otherwise only the width grows or
        // shrinks, by the units the screen differs from the reference.
        Vector3 fitted = bKeepRatio ? Vector3(scale, scale, 1) : Vector3(ExtraWidth() + own.x, own.y, own.z);
        // A mirrored object stays mirrored.
        fitted.x = std::copysign(fitted.x, own.x);
        fitted.y = std::copysign(fitted.y, own.y);
        object.SetLocalScale(fitted);
        if (bPos) target->SetLocalPosition(CalcPosition(InitPos));
        m_changed = true;
    }
    // Runs last because it multiplies the scale and shifts the position that the fit has just set.
    if (!bIgnoreSafeAreaAdjust) ContentsSafeAreaSupport::AdjustCenterContents(Object());
}

// ---- PanelClipingSizeAdjuster ----

void PanelClipingSizeAdjuster::Start() {
    const Ref<Panel> panel = GetComponent<Panel>();
    if (!panel || m_MaxRatio <= Ratio()) return;
    const float scale = HorizontalScaleAdjuster::CalcScale(m_bZoomUpEnabled, 1, 0);
    Vector4 clip = panel->ClipRange();
    if (m_bKeepRatio) {
        // Centre and size scale together, so the clip keeps its place relative to the scaled
        // contents.
        if (m_bVertical) clip.y *= scale, clip.w *= scale;
        if (m_bHolizontal) clip.x *= scale, clip.z *= scale;
    } else if (m_bHolizontal) {
        // The centre stays, so half of the difference falls on each side.
        clip.z += ExtraWidth();
    }
    panel->SetClipRange(clip);
}

// ---- ContentsSafeAreaSupport ----

namespace ContentsSafeAreaSupport {

namespace {

bool Applies() {
    return isNeedSupport && Ratio() > kNotchedRatio;
}

}  // namespace

float safeAreaScale() {
    if (!Applies()) return 1;
    // An inset of 60 on a height of 1000 gives 1 - 0.06 + 0.008 = 0.948.
    return 1 - bottomInset / static_cast<float>(Screen::Height()) + kSafeAreaAllowance;
}

void AdjustCenterContents(const Ref<SceneObject>& object) {
    if (!Applies() || !object) return;
    const float scale = safeAreaScale();
    const Vector3 size = object->LocalScale();
    object->SetLocalScale({size.x * scale, size.y * scale, size.z});
    // Shrinking about the middle frees half the gap at the top and half at the bottom. Raising by
    // half the gap puts all of it at the bottom.
    object->SetLocalPosY(object->LocalPosition().y + (1 - scale) * HorizontalScaleAdjuster::BASE_HEIGHT * 0.5f);
}

void AdjustBottomContents(const Ref<SceneObject>& object) {
    if (!Applies() || !object) return;
    // Nothing is shrunk here, so the whole gap is added. It adds to the present position, so a
    // second call raises the object again.
    object->SetLocalPosY(object->LocalPosition().y + (1 - safeAreaScale()) * HorizontalScaleAdjuster::BASE_HEIGHT);
}

void AdjustBottomUIAnchor(const Ref<SceneObject>& object) {
    if (!Applies() || !object) return;
    if (const Ref<Anchor> anchor = object->GetComponent<Anchor>()) {
        // The offset is replaced, not added to, so repeated calls give the same result.
        anchor->SetRelativeOffset({anchor->RelativeOffset().x, 1 - safeAreaScale()});
    }
}

void AdjustWebView(Vector2& position, Vector2& size) {
    if (!Applies()) return;
    const float scale = safeAreaScale();
    const Vector2 centre = Screen::Size() * 0.5f;
    position = centre - (centre - position) * scale;
    size *= scale;
    // Here y grows downwards. On a height of 1000 at scale 0.9, a full view first becomes 900 high
    // at y 50, then moves to y 0 and leaves 100 free below.
    position.y -= (1 - scale) * static_cast<float>(Screen::Height()) * 0.5f;
}

}  // namespace ContentsSafeAreaSupport

// ---- CameraViewportAdjuster ----

void CameraViewportAdjuster::AdjustViewport() {
    if (IsDestroyed()) return;
    const Ref<Camera> camera = GetComponent<Camera>();
    if (!camera) return;
    const float ratio = Ratio();
    // Unlike a phone, a window can be resized back, so a narrow screen gets the whole view again.
    if (ratio <= kPillarBoxFrom) {
        camera->SetViewport({0, 0, 1, 1});
        return;
    }
    const float width = static_cast<float>(Screen::Width());
    const float excess = width - static_cast<float>(Screen::Height()) * kWidestView;
    // The view is centred between two side strips: 2000 by 900 leaves an excess of 400, hence x
    // 0.1 and width 0.8.
    camera->SetViewport({excess * 0.5f / width, 0, 1 - excess / width, 1});
}

// ---- InitResolution ----

void InitResolution::Start() {
    Screen::SetSize(kWidth, kHeight);
}

}  // namespace tw

/*
 * Animates one property of an object for each tweener class: alpha, colour, place, camera view,
 * volume or clip rectangle. The static Begin methods restart a tweener through UITweener::Begin,
 * read the present value as the start and hand both ends to Started. OnUpdate then turns a factor
 * into a blend of `from` and `to` and writes it to the object or to a component on it. Where the
 * needed camera, audio source or clipped panel is absent, the update does nothing.
 */
#include "widgets/Tweens.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "widgets/Panel.h"
#include "widgets/Widget.h"

namespace tw {

DEFINE_COMPONENT(TweenAlpha) {
    SETTINGS(from, to);
}
DEFINE_COMPONENT(TweenColor) {
    SETTINGS(from, to);
}
DEFINE_COMPONENT(TweenPosition) {
    SETTINGS(from, to);
}
DEFINE_COMPONENT(TweenRotation) {
    SETTINGS(from, to);
}
DEFINE_COMPONENT(TweenScale) {
    SETTINGS(from, to);
}
DEFINE_COMPONENT(TweenTransform) {
    SETTINGS(from, to);
}
DEFINE_COMPONENT(TweenFieldOfView) {
    SETTINGS(from, to);
}
DEFINE_COMPONENT(TweenCameraSize) {
    SETTINGS(from, to);
}
DEFINE_COMPONENT(TweenVolume) {
    SETTINGS(from, to);
}
DEFINE_COMPONENT(TweenClipingSize) {
    SETTINGS(from, to);
}

namespace {

/// Unlike Lerp, lets a curve overshoot.
template <class T>
T Mix(const T& from, const T& to, float factor) {
    // A factor of 1.2 from 0 to 10 gives 0 * -0.2 + 10 * 1.2 = 12, past the end. Factors of 0 and
    // 1 give the two ends.
    return from * (1 - factor) + to * factor;
}

/// What the Begin of each tweener shares: it runs from `from` to `to`, and a play of no length shows its end at once.
/// Callers read the present value once the tweener is restarted, as the fade reads it through the tweener itself.
template <class T, class V>
Ref<T> Started(Ref<T> tweener, float duration, V from, V to) {
    tweener->from = from;
    tweener->to = to;
    // Both ends must be set before this sample, which would otherwise show those of an earlier
    // play. The tweener is then switched off, as nothing is left to run.
    if (duration <= 0) {
        tweener->Sample(1, true);
        tweener->SetEnabled(false);
    }
    return tweener;
}

// A widget on the object itself hides those below it: they are then left out. The list is empty if
// there is no widget at all.
std::vector<Ref<Widget>> ColouredWidgets(const SceneObject& object) {
    if (Ref<Widget> own = object.GetComponent<Widget>()) return {own};
    return object.GetComponentsInChildren<Widget>(Search::IncludeInactive);
}

}  // namespace

// ---- Alpha ----

float TweenAlpha::Value() const {
    // The panel comes before the widget here as in SetValue, so that a fade starts from the same
    // alpha that it will change.
    if (const Ref<Panel> panel = GetComponent<Panel>()) return panel->Alpha();
    if (const Ref<Widget> widget = GetComponent<Widget>()) return widget->Alpha();
    return 1;
}

void TweenAlpha::SetValue(float alpha) {
    // The widget is faded alone only if no panel shares its object. Otherwise the panel is used,
    // and is added first if the object has neither.
    if (const Ref<Widget> widget = GetComponent<Widget>(); widget && !GetComponent<Panel>()) {
        widget->SetAlpha(alpha);
        return;
    }
    Ref<Panel> panel = GetComponent<Panel>();
    if (!panel) panel = Object()->AddComponent<Panel>();
    panel->SetAlpha(alpha);
}

Ref<TweenAlpha> TweenAlpha::Begin(const Ref<SceneObject>& object, float duration, float alpha) {
    Ref<TweenAlpha> tweener = UITweener::Begin<TweenAlpha>(object, duration);
    // Value looks for components on the tweener's own object, so the tweener has to exist before
    // the start can be read.
    return Started(tweener, duration, tweener->Value(), alpha);
}

void TweenAlpha::OnUpdate(float factor, bool) {
    SetValue(Lerp(from, to, factor));
}

// ---- Colour ----

Ref<TweenColor> TweenColor::Begin(const Ref<SceneObject>& object, float duration, Color color) {
    Ref<TweenColor> tweener = UITweener::Begin<TweenColor>(object, duration);
    const auto widgets = ColouredWidgets(*object);
    // Only the first widget gives the starting colour. Others with different colours jump to the
    // blend at the first update, since all of them are given the same one.
    return Started(tweener, duration, widgets.empty() ? Color::White() : widgets.front()->GetColor(), color);
}

void TweenColor::OnUpdate(float factor, bool) {
    const Color color = Lerp(from, to, factor);
    // The widgets are gathered anew at each update, so one that is added during the play is
    // coloured too.
    for (const Ref<Widget>& widget : ColouredWidgets(*Object())) widget->SetColor(color);
}

// ---- Position, rotation, scale ----

Ref<TweenPosition> TweenPosition::Begin(const Ref<SceneObject>& object, float duration, Vector3 localPosition) {
    Ref<TweenPosition> tweener = UITweener::Begin<TweenPosition>(object, duration);
    return Started(tweener, duration, object->LocalPosition(), localPosition);
}

void TweenPosition::OnUpdate(float factor, bool) {
    Object()->SetLocalPosition(Mix(from, to, factor));
}

Ref<TweenRotation> TweenRotation::Begin(const Ref<SceneObject>& object, float duration, Vector3 degrees) {
    Ref<TweenRotation> tweener = UITweener::Begin<TweenRotation>(object, duration);
    return Started(tweener, duration, object->LocalEulerAngles(), degrees);
}

void TweenRotation::OnUpdate(float factor, bool) {
    // Each axis is blended as a plain number, not by the shorter way round: from 350 to 10 the
    // halfway point is 180, not 0.
    Object()->SetLocalEulerAngles(Mix(from, to, factor));
}

Ref<TweenScale> TweenScale::Begin(const Ref<SceneObject>& object, float duration, Vector3 localScale) {
    Ref<TweenScale> tweener = UITweener::Begin<TweenScale>(object, duration);
    return Started(tweener, duration, object->LocalScale(), localScale);
}

void TweenScale::OnUpdate(float factor, bool) {
    Object()->SetLocalScale(Mix(from, to, factor));
}

// ---- Transform ----

TweenTransform::Pose TweenTransform::PoseOf(const SceneObject& object) {
    // Position and rotation are read in world space but the scale is local, matching the setters
    // in OnUpdate.
    return {object.Position(), object.Rotation(), object.LocalScale()};
}

Ref<TweenTransform> TweenTransform::Begin(const Ref<SceneObject>& object, float duration,
                                          const Ref<SceneObject>& target) {
    Ref<TweenTransform> tweener = UITweener::Begin<TweenTransform>(object, duration);
    // The origin has to be stored before Started, which may sample at once. Storing it at each
    // Begin also replaces the origin of an earlier play.
    tweener->m_origin = PoseOf(*object);
    // An empty `from` makes OnUpdate start from the stored origin.
    return Started(tweener, duration, Ref<SceneObject>(), target);
}

void TweenTransform::OnUpdate(float factor, bool) {
    if (!to) return;
    // Taken at the first update only. Reading it again later would start each blend from a place
    // that the tween has already moved.
    if (!from && !m_origin) m_origin = PoseOf(*Object());
    // The poses of `from` and `to` are read at every update, so the tween follows ends that move
    // while it plays.
    const Pose start = from ? PoseOf(*from) : *m_origin;
    const Pose end = PoseOf(*to);
    SceneObject& object = *Object();
    object.SetPosition(Mix(start.position, end.position, factor));
    // Slerp takes the shorter arc between the two rotations, unlike the Euler blend of
    // TweenRotation.
    object.SetRotation(glm::slerp(start.rotation, end.rotation, factor));
    object.SetLocalScale(Mix(start.scale, end.scale, factor));
}

// ---- Camera and sound ----

void TweenFieldOfView::OnUpdate(float factor, bool) {
    if (const Ref<Camera> camera = GetComponent<Camera>()) camera->SetFieldOfView(Lerp(from, to, factor));
}

void TweenCameraSize::OnUpdate(float factor, bool) {
    if (const Ref<Camera> camera = GetComponent<Camera>()) camera->SetOrthographicSize(Lerp(from, to, factor));
}

void TweenVolume::OnUpdate(float factor, bool) {
    if (const Ref<AudioSource> source = GetComponent<AudioSource>()) source->SetVolume(Lerp(from, to, factor));
}

// ---- Clip rectangle ----

Ref<TweenClipingSize> TweenClipingSize::Begin(const Ref<SceneObject>& object, float duration, Vector4 clipRange) {
    Ref<TweenClipingSize> tweener = UITweener::Begin<TweenClipingSize>(object, duration);
    const Ref<Panel> panel = object->GetComponent<Panel>();
    // The start of 1 in each component only fills the field when there is no panel.
    return Started(tweener, duration, panel ? panel->ClipRange() : Vector4(1), clipRange);
}

void TweenClipingSize::OnUpdate(float factor, bool) {
    if (const Ref<Panel> panel = GetComponent<Panel>()) panel->SetClipRange(Lerp(from, to, factor));
}

}  // namespace tw

/*
 * Gives the sign effects their shared machinery: emitters are picked and grown first, texts are
 * then scaled, laid out one by one and started together. The delays noted while laying out, set
 * against the running clock, let Skip tell which text is still unread. Because UseEmitters also
 * clears the texts, it has to come before any FloatText.
 */
#include "game/battle/effect/BattleUnitSignEffect.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "widgets/Label.h"
#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(BattleUnitSignEffect) {
    BINDS(m_rootParticle, m_rootExplain, m_particles, m_LabelEffect);
}

namespace {

constexpr int kExplainGroup = 170;
/// A text rises or sinks over this long.
constexpr float kTextSeconds = 1.5f;
/// A text counts as read this long after its delay.
constexpr float kTextReadSeconds = 1.7f;

}  // namespace

void BattleUnitSignEffect::Start() {
    AnimEffectBase::Start();
    // The emitters start once the effect stands over its unit, so that nothing is born where it was made.
    for (const Ref<ParticleSystem>& emitter : m_particles)
        if (emitter && emitter->Object()->IsActiveInTree()) emitter->Play(false);
}

void BattleUnitSignEffect::Update() {
    m_StateCnt += Time::Delta();
}

// A text counts from its delay plus 1.7 seconds, a little past the 1.5 of its movement. With
// delays of 0.5 and 1.45, a call at 2.5 seconds returns 1, as the first was read at 2.2 and the
// second needs 3.15. Indices never laid out are passed over.
int BattleUnitSignEffect::Skip() const {
    for (size_t i = 0; i < m_labelDelays.size(); ++i)
        if (m_labelDelays[i] && m_StateCnt < *m_labelDelays[i] + kTextReadSeconds) return static_cast<int>(i);
    return -1;
}

void BattleUnitSignEffect::Deactivate() {
    AnimEffectBase::Deactivate();
    for (const Ref<ParticleSystem>& emitter : m_particles)
        if (emitter) emitter->Stop();
}

void BattleUnitSignEffect::UseEmitters(std::initializer_list<size_t> used, float zoom_scale, bool scaleFirst) {
    bool first = true;
    for (size_t i = 0; i < m_particles.size(); ++i) {
        const Ref<ParticleSystem>& emitter = m_particles[i];
        if (!emitter) continue;
        const bool uses = std::ranges::find(used, i) != used.end();
        emitter->Object()->SetActive(uses);
        if (!uses) continue;
        emitter->SetStartSize(emitter->startSize() * zoom_scale);
        emitter->SetGravityModifier(emitter->gravityModifier() * zoom_scale);
        emitter->SetStartSpeed(emitter->startSpeed() * zoom_scale);
        // The first is the lowest used index that holds an emitter, whatever the order in `used`.
        if (first && scaleFirst) emitter->Object()->SetLocalScale(emitter->Object()->LocalScale() * zoom_scale);
        first = false;
    }
    HideTexts();
}

void BattleUnitSignEffect::HideTexts() {
    for (const Ref<Label>& label : m_LabelEffect)
        if (label) label->Object()->SetActive(false);
    m_labelDelays.clear();
}

// A zoom of 0.5 scales the texts by 0.75 and returns 0.75; without a text root the zoom comes back
// unclamped. The scale multiplies the present one, so repeated calls add up.
float BattleUnitSignEffect::ScaleTexts(float zoom_scale) {
    if (!m_rootExplain) return zoom_scale;
    const float z = std::max(zoom_scale, 0.75f);
    // The template's own scale puts the texts' units into the effect's.
    m_rootExplain->SetLocalScale(m_rootExplain->LocalScale() * Vector3(z, z, 1));
    return z;
}

void BattleUnitSignEffect::ShiftTexts(Vector3 offset) {
    // Reads the root's scale as it is now, so ScaleTexts belongs before this call. The result
    // replaces the root's position and does not add to it.
    if (m_rootExplain) m_rootExplain->SetLocalPosition(m_rootExplain->LocalScale() * offset);
}

void BattleUnitSignEffect::FloatText(size_t index, const std::string& text, Color color, Vector3 from, Vector3 to,
                                     float delay) {
    if (index >= m_LabelEffect.size() || !m_LabelEffect[index] || !m_rootExplain) return;
    const Ref<Label>& label = m_LabelEffect[index];
    const Ref<SceneObject> object = label->Object();
    object->SetActive(true);
    label->SetText(text);
    label->SetColor(color);
    if (const Ref<TweenPosition> move = object->GetComponent<TweenPosition>()) {
        move->from = from;
        move->to = to;
        move->duration = kTextSeconds;
        move->forwardDelay = move->reverceDelay = delay;
        move->ForceReset(true);
    }
    if (const Ref<TweenAlpha> fade = object->GetComponent<TweenAlpha>()) {
        fade->duration = kTextSeconds;
        fade->forwardDelay = fade->reverceDelay = delay;
        fade->ForceReset(true);
    }
    // Keeps the text unseen through its delay, although its object is already active.
    label->SetAlpha(0);
    // Laying out index 2 first leaves 0 and 1 without a delay, and Skip ignores them.
    if (m_labelDelays.size() <= index) m_labelDelays.resize(index + 1);
    m_labelDelays[index] = delay;
}

void BattleUnitSignEffect::PlayTexts() {
    if (m_rootExplain) PlayTween(m_rootExplain, true, kExplainGroup);
}

}  // namespace tw

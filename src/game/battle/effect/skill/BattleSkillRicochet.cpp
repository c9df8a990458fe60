/*
 * Plays a light that bounces between the screen's edges before it strikes a target, and a volley
 * of shots fired one after another. The ricochet counts down its start wait, then hands the hit
 * point to its trail. From there the trail drives itself: the end of each position tween calls
 * onTweenEnd, which picks the next leg and reports back through AddImpactObject and Strike. The
 * volley is laid out whole in SetParam, its spacing held in the shots' start delays, and Update
 * sets it off once. In both classes nothing starts here until SetParam has armed it.
 */
#include "game/battle/effect/skill/BattleSkillRicochet.h"

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/core/SoundManager.h"
#include "game/rules/BattleUnit.h"
#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(BattleSkillRicochet_Trail) {
    SETTINGS(m_trailTime, m_tweenDuration, m_playTime);
}

DEFINE_COMPONENT(BattleSkillRicochet) {
    SETTINGS(m_impactTemplate);
    BINDS(m_trail);
}

DEFINE_COMPONENT(BattleSkillMultiWay) {}

namespace {

/// The UI is this many units high, two world units; the box's numbers are in world units.
constexpr float kUiHeight = 640, kUnitsPerWorld = 320;
/// The box reaches a little past the screen's edges.
constexpr float kEdgeMargin = 0.025f;
/// The trail strikes the target this far above the foot of its cell, and its sparks burst there.
constexpr float kStrikeLift = 0.12f;
/// A target shakes this long and this far (in board pixels) once struck.
constexpr float kShakeSeconds = 1.5f, kShakePixels = 3;
/// Once a bounce is past, the trail thins to this.
constexpr float kThinTrail = 0.3f;
/// The marks of the last bounce fade this fast.
constexpr float kLastMarkSeconds = 0.5f;

// The first four values of eTweenState are the edges, so a draw from 0 to 3 casts straight to one.
// That enum's order and this count must change together.
constexpr int kEdges = 4;

const skillfx::TintTable kShotTint{skillfx::Rgb(255, 32, 32), skillfx::Rgb(255, 255, 64), skillfx::Rgb(16, 255, 32),
                                   skillfx::Rgb(16, 32, 255)};

}  // namespace

// ---- The trail

void BattleSkillRicochet_Trail::Awake() {
    m_tween = GetComponent<TweenPosition>();
    m_trail = GetComponent<TrailRenderer>();
}

// Arms the trail and sends it on its first leg from wherever its object now stands. Update does
// nothing until m_bUpdate is raised here.
void BattleSkillRicochet_Trail::Init(const Ref<BattleSkillRicochet>& parent, Vector3 hitPos) {
    m_parent = parent;
    m_hitPos = hitPos;
    // The box is as wide as the screen and reaches from a fifth of its height below the centre to four fifths above.
    const float width = kUiHeight * static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    // On a 1136 by 640 screen the right edge lies at 568 / 320 + 0.025 = 1.8. The upper and lower
    // edges are the same on every screen: 512 / 320 + 0.025 = 1.625 and -128 / 320 - 0.025 =
    // -0.425.
    WIDTH_R = std::floor(width / 2) / kUnitsPerWorld + kEdgeMargin;
    WIDTH_L = -kEdgeMargin - WIDTH_R;
    HEIGHT_U = kUiHeight * 0.8f / kUnitsPerWorld + kEdgeMargin;
    HEIGHT_D = kUiHeight * -0.2f / kUnitsPerWorld - kEdgeMargin;
    if (m_tween) {
        m_tween->duration = m_tweenDuration;
        m_tween->from = Object()->LocalPosition();
        m_tween->to = CalcNextPos(true);
        m_tween->ForceReset(true);
        m_tween->Play(true);
        // The handler tests its Ref first, so a leg that ends after the trail is gone calls
        // nothing.
        const Ref<BattleSkillRicochet_Trail> self(this);
        m_tween->onFinished = [self](UITweener&) {
            if (self) self->onTweenEnd();
        };
    }
    // The trail keeps its full duration for this long before Update thins it. NextLeg sets the
    // same countdown to half a leg.
    m_waitTime = 0.1f;
    if (m_trail) m_trail->SetDuration(m_trailTime);
    m_stateTime = 0;
    m_bUpdate = true;
    // The light's head shows once it flies.
    for (const Ref<ParticleSystem>& head : Object()->GetComponentsInChildren<ParticleSystem>()) head->Play();
}

Vector3 BattleSkillRicochet_Trail::CalcNextPos(bool first) {
    Random& dice = skillfx::Dice();
    // Drawing again until the edge differs leaves the other three equally likely. The first leg
    // has no edge behind it, so its first draw stands.
    auto edge = static_cast<eTweenState>(dice.Range(0, kEdges));
    while (!first && edge == m_tweenState) edge = static_cast<eTweenState>(dice.Range(0, kEdges));
    // One step k serves both axes, giving x of -1.3, -0.4, 0.5 or 1.4 and y of -0.3, 0.25, 0.8 or
    // 1.35. The switch then overwrites the axis that the edge fixes: toU with k = 2 ends at (0.5,
    // HEIGHT_U).
    const auto k = static_cast<float>(dice.Range(0, kEdges));
    float x = k * 0.9f - 1.3f;
    float y = k * 0.55f - 0.3f;
    switch (edge) {
        case eTweenState::toR: x = WIDTH_R; break;
        case eTweenState::toL: x = WIDTH_L; break;
        case eTweenState::toU: y = HEIGHT_U; break;
        default: y = HEIGHT_D; break;
    }
    m_tweenState = edge;
    return {x, y, Object()->LocalPosition().z};
}

void BattleSkillRicochet_Trail::Update() {
    if (!m_bUpdate) return;
    if (m_waitTime > 0) {
        m_waitTime -= Time::Delta();
        if (m_waitTime <= 0) {
            m_waitTime = 0;
            if (m_trail) m_trail->SetDuration(kThinTrail);
        }
    }
    m_stateTime += Time::Delta();
    // Until the strike the tween is kept enabled, so a leg set up inside onFinished still runs if
    // the tween comes out of that call disabled. End lets it rest.
    if (m_tween && !m_tween->IsEnabled() && m_tweenState != eTweenState::End) m_tween->SetEnabled(true);
}

// Starts a leg to the given point. The caller must have set the tween's start already and made
// sure that the tween exists.
void BattleSkillRicochet_Trail::NextLeg(Vector3 to) {
    m_waitTime = m_tweenDuration * 0.5f;
    if (m_trail) m_trail->SetDuration(m_trailTime);
    m_tween->to = to;
    m_tween->ForceReset(true);
    m_tween->Play(true);
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eFMRoulette_Stop, 1, 5);
}

void BattleSkillRicochet_Trail::onTweenEnd() {
    if (!m_tween) return;
    // The point just reached is the start of the next leg and also the place of the mark left
    // below.
    m_tween->from = Object()->LocalPosition();
    // With a play time of 1.5 s and legs of 0.2 s, about the eighth leg is the first to end too
    // late for another bounce. It turns to the target, and the leg after it strikes.
    if (m_stateTime < m_playTime) {
        NextLeg(CalcNextPos(false));
    } else if (m_tweenState == eTweenState::toHit) {
        m_tweenState = eTweenState::End;
        for (const Ref<ParticleSystem>& head : Object()->GetComponentsInChildren<ParticleSystem>()) head->Stop();
        if (m_parent) m_parent->Strike();
        if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::Attack3, 1, 0.5f);
    } else {
        m_tweenState = eTweenState::toHit;
        NextLeg(m_hitPos);
    }
    // This comes last because AddImpactObject reads the state chosen above: toHit tells it that
    // this was the last bounce.
    if (m_parent) m_parent->AddImpactObject(m_tween->from);
}

// ---- The ricochet

void BattleSkillRicochet::SetParam(Vector3 centerPos, Vector3 hitPos, BattleUnit* target, float startWait) {
    Object()->SetPosition(centerPos);
    // The object must already stand at its centre here, since the hit point is turned into its
    // local space.
    m_HitPos = Object()->InverseTransformPoint(hitPos) + Vector3(0, kStrikeLift, 0);
    // Held weakly, so the animation does not keep the unit alive. With no target the light still
    // flies, and Strike does nothing.
    m_target = target ? target->weak_from_this() : std::weak_ptr<BattleUnit>();
    m_listImpact.clear();
    m_startWait = startWait;
    // The short form bounces for half as long.
    if (m_trail && skillfx::Simple()) m_trail->m_playTime *= 0.5f;
    // A positive wait is counted down in Update, which starts the trail instead.
    if (m_startWait == 0) StartTrail();
}

void BattleSkillRicochet::StartTrail() {
    if (m_trail) m_trail->Init(Ref<BattleSkillRicochet>(this), m_HitPos);
}

void BattleSkillRicochet::Update() {
    if (m_startWait > 0) {
        m_startWait -= Time::Delta();
        if (m_startWait <= 0) {
            m_startWait = 0;
            StartTrail();
        }
        return;
    }
    // A mark lives as long as its alpha tween is enabled; one without such a tween goes at the
    // next pass.
    std::erase_if(m_listImpact, [](const Ref<SceneObject>& mark) {
        if (!mark) return true;
        const Ref<TweenAlpha> fade = mark->GetComponent<TweenAlpha>();
        if (fade && fade->IsEnabled()) return false;
        mark->Destroy();
        return true;
    });
}

void BattleSkillRicochet::AddImpactObject(Vector3 localPos) {
    if (!m_impactTemplate) return;
    const Ref<SceneObject> mark = m_impactTemplate->Instantiate(Object());
    mark->SetLocalPosition(localPos);
    if (m_trail && m_trail->state() == BattleSkillRicochet_Trail::eTweenState::toHit) {
        // The mark of the last bounce fades quickly, as the light leaves for the target.
        for (const Ref<UITweener>& tween : mark->GetComponents<UITweener>()) {
            tween->duration = kLastMarkSeconds;
            tween->ForceReset(true);
            tween->Play(true);
        }
        if (const Ref<ParticleSystem> strike = System(kStrikeSystem)) {
            strike->Object()->SetLocalPosition(m_HitPos);
            strike->Play();
        }
    }
    m_listImpact.push_back(mark);
}

void BattleSkillRicochet::Strike() {
    const std::shared_ptr<BattleUnit> unit = m_target.lock();
    if (!unit) return;
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit)) figure->Shake(kShakeSeconds, kShakePixels);
}

// The marks still fading are destroyed here, because Update may not run again to clear them.
void BattleSkillRicochet::Deactivate() {
    SkillAnimEffect::Deactivate();
    for (const Ref<SceneObject>& mark : m_listImpact)
        if (mark) mark->Destroy();
    m_listImpact.clear();
}

// ---- The multi-way shot

void BattleSkillMultiWay::SetParam(Vector3 pos, float scale, int attackNum, float wait, const skillfx::Skill* elem) {
    Object()->SetPosition(pos);
    // Without a skill m_AwakeCnt is left as it was; at its initial 0, Update takes the volley as
    // already fired.
    if (!elem) return;
    m_particleStartColor = skillfx::ParticleStartColor(*elem);
    const bool crossing = elem->m_AreaID >= 1100 && elem->m_AreaID <= 1199;
    Random& dice = skillfx::Dice();
    if (crossing) {
        // Each target's shots come from a slightly different angle.
        const float rx = dice.Range(-5.0f, 5.0f);
        const float ry = dice.Range(-5.0f, 5.0f);
        const float rz = dice.Range(-10.0f, 30.0f);
        Object()->SetLocalEulerAngles(Object()->LocalEulerAngles() + Vector3(rx, ry, rz));
        Object()->SetLocalScale({1, 1, 1});
        if (m_rootParticle) m_rootParticle->SetLocalScale({scale, scale, scale});
    }
    // Shots past this count are switched off below, and Update plays only the active ones. Three
    // attacks leave systems 0 to 2.
    m_attackMax = std::min(attackNum, ParticleMax);
    if (skillfx::Simple()) m_particlePauseTime = 0.1f;
    for (int i = 0; i < ParticleMax; ++i) {
        const Ref<ParticleSystem> shot = System(i);
        if (!shot) continue;
        const Ref<SceneObject>& object = shot->Object();
        if (i >= m_attackMax) {
            object->SetActive(false);
            continue;
        }
        object->SetActive(true);
        // Shot 3 starts 0.6 s after the first at a pause of 0.2 s, or 0.3 s after it in the short
        // form.
        shot->SetStartDelay(static_cast<float>(i) * m_particlePauseTime);
        if (crossing) {
            const float r1 = dice.Range(-EFFECT_POSITION_RANDOM_OFFSET_RANGE, EFFECT_POSITION_RANDOM_OFFSET_RANGE);
            const float r2 = dice.Range(-EFFECT_POSITION_RANDOM_OFFSET_RANGE, EFFECT_POSITION_RANDOM_OFFSET_RANGE);
            object->SetLocalPosition(
                {EFFECT_POSITION_OFFSET_X + r1, EFFECT_POSITION_OFFSET_Y + r2, object->LocalPosition().z});
            object->SetLocalScale(object->LocalScale() * 0.3f);
        }
    }
    m_effectColor = skillfx::ChooseTint(*elem, attackNum);
    m_color = kShotTint[m_effectColor];
    if (m_effectColor != skillfx::eTint::None)
        skillfx::SetStartColor(m_particles, skillfx::EffectColor(m_effectColor, 255));
    m_StateCnt = 0;
    // A zero wait becomes 0.01 because Update reads a count that has reached m_AwakeCnt as fired.
    // With 0 the shots would not be started at all.
    m_AwakeCnt = wait != 0 ? wait : 0.01f;
}

void BattleSkillMultiWay::Update() {
    if (m_particleStartColor == -1 && m_effectColor != skillfx::eTint::None)
        skillfx::TintLive(m_particles, m_color, m_scratch);
    // Once the count has reached the wait this returns every frame, so the code below runs a
    // single time.
    if (m_StateCnt >= m_AwakeCnt) return;
    m_StateCnt += Time::Delta();
    if (m_StateCnt < m_AwakeCnt) return;
    const Ref<ParticleSystem> first = System(0);
    // Shots that are already running are not started over.
    if (first && first->IsPlaying()) return;
    for (int i = 0; i < ParticleMax; ++i)
        if (const Ref<ParticleSystem> shot = System(i); shot && shot->Object()->IsActive()) shot->Play();
}

}  // namespace tw

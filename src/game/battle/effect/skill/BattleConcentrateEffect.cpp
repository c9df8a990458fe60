/*
 * Places the gathering effect on a unit and starts the particle systems that its type calls for.
 * Normal, Revive and Survive play at once from SetParam, and Update has nothing to do for them.
 * Retreat instead collects the figures of the fallen in m_retreatList, unseen, and sets a
 * countdown; when it runs out, Update shows the ghosts and plays the particles together. The same
 * list holds what Deactivate needs to put the figures back, so a retreat has to end through it.
 */
#include "game/battle/effect/skill/BattleConcentrateEffect.h"

#include <cmath>
#include <numbers>

#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUnit.h"
#include "widgets/Widget.h"

namespace tw {

DEFINE_COMPONENT(BattleConcentrateEffect) {}

namespace {

// Seconds: each ghost lengthens the countdown by the stagger, and the lead and the wait are added
// once.
constexpr float kGhostStagger = 0.05f;
constexpr float kGhostLead = 0.2f, kGhostWait = 0.5f;
/// The ghosts are the blue of a spirit, and start unseen.
constexpr Color kGhostTint{0.5f, 0.5f, 1, 0};
constexpr float kGhostAlpha = 0.5f;

// Reaches inactive widgets too, so that a part switched on later does not appear in the old
// colour.
void Paint(const Ref<SceneObject>& object, Color color) {
    if (!object) return;
    for (const Ref<Widget>& widget : object->GetComponentsInChildren<Widget>(Search::IncludeInactive))
        widget->SetColor(color);
}

}  // namespace

// The systems are lowered relative to where they stand, and the gathering speed is multiplied, so
// a second call would add to the first.
void BattleConcentrateEffect::SetParam(float zoom_scale, BattleUnit& unit, const Ref<SceneObject>& target,
                                       GridCell tarPos, eType type, float speed) {
    m_startEndTween = false;
    if (target) Object()->SetPosition(target->Position());
    for (const Ref<ParticleSystem>& system : m_particles) {
        if (!system) continue;
        system->Object()->SetLocalPosition(system->Object()->LocalPosition() - Vector3(0, 0.1f, 0));
    }
    const auto play = [this](int i) {
        if (const Ref<ParticleSystem> system = System(i)) system->Play();
    };
    switch (type) {
        case eType::Normal:
            if (const Ref<ParticleSystem> gather = System(1)) gather->SetStartSpeed(gather->startSpeed() * speed);
            play(1);
            break;
        case eType::Revive: play(1), play(3), play(4), play(5); break;
        case eType::Survive: PlaySurviveLight(zoom_scale); break;
        case eType::Retreat:
            GatherRetreatGhosts(unit, tarPos);
            // Only the colour is set here; the system itself is played by Update once the
            // countdown is over.
            if (const Ref<ParticleSystem> gather = System(1)) gather->SetStartColor({0, 1, 1, 0.5f});
            break;
    }
}

void BattleConcentrateEffect::Update() {
    // The flag makes the reveal happen once. An empty list covers the other types and a retreat
    // for which no figure was found, which plays no particles.
    if (m_retreatList.empty() || m_startEndTween) return;
    if (m_startTweenCnt > 0) m_startTweenCnt -= Time::Delta();
    if (m_startTweenCnt > 0) return;
    for (const Ghost& ghost : m_retreatList)
        if (ghost.figure) Paint(ghost.figure->Object(), kGhostTint.WithAlpha(kGhostAlpha));
    if (const Ref<ParticleSystem> gather = System(1)) gather->Play();
    if (const Ref<ParticleSystem> rise = System(2)) rise->Play();
    m_startEndTween = true;
}

void BattleConcentrateEffect::Deactivate() {
    // The particles are ended first; then each figure gets back its saved position and active
    // state, while its colour is simply set to white.
    SkillAnimEffect::Deactivate();
    // The fallen go back where they lay, as the retreat's presentation of the dead left them.
    for (const Ghost& ghost : m_retreatList) {
        if (!ghost.figure) continue;
        const Ref<SceneObject> body = ghost.figure->Object();
        body->SetLocalPosition(ghost.home);
        Paint(body, Color::White());
        body->SetActive(ghost.wasActive);
    }
    m_retreatList.clear();
}

void BattleConcentrateEffect::PlaySurviveLight(float zoom_scale) {
    // Replaces the position that SetParam took from the target with a fixed one under the parent
    // object.
    Object()->SetLocalPosition({0, 8, -1});
    if (const Ref<ParticleSystem> light = System(3)) {
        // The light is placed outright, at height 1.6 for a zoom of 2, whereas the sparkles below
        // scale the position they already have.
        light->Object()->SetLocalPosition({0, 0.8f * zoom_scale, -2});
        light->Object()->SetLocalScale(light->Object()->LocalScale() * zoom_scale);
        light->SetStartSize(light->startSize() * zoom_scale);
        light->SetGravityModifier(light->gravityModifier() * zoom_scale);
        light->SetStartSpeed(light->startSpeed() * zoom_scale);
        light->Play();
    }
    if (const Ref<ParticleSystem> sparkles = System(4)) {
        sparkles->Object()->SetLocalPosition(sparkles->Object()->LocalPosition() * zoom_scale);
        sparkles->Object()->SetLocalScale(sparkles->Object()->LocalScale() * zoom_scale);
        sparkles->SetStartSize(sparkles->startSize() * zoom_scale);
        sparkles->SetStartSpeed(sparkles->startSpeed() * zoom_scale);
        sparkles->SetMaxParticles(48);
        sparkles->Play();
    }
}

void BattleConcentrateEffect::GatherRetreatGhosts(BattleUnit& unit, GridCell tarPos) {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    const int turn = battle ? battle->turnCount() : 0;
    const BattleUnitManager::List dead = unit.GetBattle().GetDeadUnitList(unit.corps, turn, 0);
    const Ref<BattleGridManager>& grid = BattleObject::s_Grid;
    const Ref<BattleUnitObject> caster = BattleUnitObject::Of(unit);
    const int n = static_cast<int>(dead.size());
    // An empty list never enters the loop, so the division by n below cannot meet zero.
    for (int k = 0; k < n; ++k) {
        const Ref<BattleUnitObject> figure = dead[static_cast<size_t>(k)]
                                                 ? BattleUnitObject::Of(*dead[static_cast<size_t>(k)])
                                                 : Ref<BattleUnitObject>();
        if (!figure || !grid) continue;
        // The fallen unit keeps its own cell; only its figure stands on the circle round the caster's.
        const Ref<SceneObject> body = figure->Object();
        // The position and active state must be saved before the figure is moved and switched on,
        // or Deactivate would restore the ghost's place.
        Ghost& ghost = m_retreatList.emplace_back(Ghost{figure, body->LocalPosition(), body->IsActive()});
        // Angles are shared out over all the dead, so one without a figure leaves a gap in the
        // ring. With four dead, k = 1 stands at about 91 degrees, roughly 0.5 left of the centre
        // and 28 along y.
        const float a =
            static_cast<float>(k) * (2 * std::numbers::pi_v<float> / static_cast<float>(n)) + ICON_START_RADIAN;
        const Vector2 at = grid->GridPosToBGPos(tarPos) + Vector2(std::cos(a), std::sin(a)) * ICON_R;
        // The figure keeps its own depth; only its place on the board changes.
        body->SetLocalPosition({at, ghost.home.z});
        body->SetActive(true);
        if (caster) figure->TurnTowards(unit.GetGridPos());
        Paint(body, kGhostTint);
        // Assigned, not summed, so the last ghost decides. With four ghosts that is 3 * 0.05 + 0.2
        // = 0.35 seconds, and 0.85 with the wait added after the loop.
        m_startTweenCnt = static_cast<float>(k) * kGhostStagger + kGhostLead;
    }
    if (!m_retreatList.empty()) m_startTweenCnt += kGhostWait;
}

}  // namespace tw

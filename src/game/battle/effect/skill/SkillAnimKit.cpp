/*
 * Turns a skill's row, the running battle and a template's particle systems into the small answers
 * that skill animations ask for. The helpers that depend on a battle look its objects up at each
 * call and fall back to a fixed value when there are none, so nothing has to be set up first.
 * Between calls the free functions keep no state but the random source. The walks over systems
 * skip empty entries, and the component at the end owns such a list and stops it on deactivation.
 */
#include "game/battle/effect/skill/SkillAnimKit.h"

#include "game/battle/effect/BattleBGZoomController.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/rules/BattleUnit.h"

namespace tw {
namespace skillfx {

Color TintTable::operator[](eTint tint) const {
    switch (tint) {
        case eTint::Red: return red;
        case eTint::Yellow: return yellow;
        case eTint::Green: return green;
        case eTint::Blue: return blue;
        case eTint::None: break;
    }
    return white;
}

// With a row of 3 attacks, a use of 3 keeps the row's own colour and a use of 5 takes the delayed
// one.
eTint ChooseTint(const Skill& skill, int attackCount) {
    return skill.m_AttackNum < attackCount ? skill.m_DelayEffectColor : skill.m_EffectColor;
}

Color EffectColor(eTint tint, int alpha) {
    // The white member keeps its default, so a tint outside the four gives opaque white whatever
    // `alpha` is.
    const TintTable table{Rgb(255, 0, 0, alpha), Rgb(255, 255, 0, alpha), Rgb(0, 255, 0, alpha),
                          Rgb(0, 128, 255, alpha)};
    return table[tint];
}

int ParticleStartColor(const Skill& skill) {
    // The table names a row's particle colour by a tint, whose skill colour it is; none keeps the template's own.
    if (skill.m_ParticleStartColor == eTint::None) return -1;
    const Pixel pixel = Pixel::Of(EffectColor(skill.m_ParticleStartColor, 255));
    // Alpha is dropped: blue (0, 128, 255) packs to 0x0080FF. A packed colour is never negative,
    // so -1 stays free to mean none.
    return pixel.r << 16 | pixel.g << 8 | pixel.b;
}

Random& Dice() {
    // The fixed seed repeats the same sequence in each run, and all callers advance it together.
    static Random dice(1);
    return dice;
}

bool Simple() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    return battle && battle->isSimpleSkillEffect();
}

float Zoom() {
    return BattleBGZoomController::Instance ? BattleBGZoomController::Instance->GetCurrentValue() : 1;
}

float GridStep(const SceneObject& space) {
    // A cell of the gallery's board, or of a battle's board that has none yet: 40 UI units.
    Vector3 step{0.125f, 0, 0};
    if (const Ref<BattleGridManager>& grid = BattleObject::s_Grid)
        if (const Ref<SceneObject> board = grid->Object()->Find("View/ZoomRoot/BGScaleRoot"))
            step = board->TransformVector({grid->xAxis(), 0});
    return glm::length(space.InverseTransformVector(step));
}

Vector3 WorldOf(const BattleUnit& unit) {
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit);
    return figure ? figure->Object()->Position() : Vector3(0);
}

void StopAll(const Systems& systems) {
    for (const Ref<ParticleSystem>& system : systems)
        if (system) system->Stop();
}

void SetStartColor(const Systems& systems, Color color) {
    for (const Ref<ParticleSystem>& system : systems)
        if (system) system->SetStartColor(color);
}

bool Shown(const Ref<ParticleSystem>& system) {
    return system && system->Object()->IsActiveInTree();
}

bool Live(const Ref<ParticleSystem>& system) {
    return Shown(system) && system->IsPlaying();
}

void TintLive(const Systems& systems, Color color, std::vector<Particle>& scratch) {
    const Pixel pixel = Pixel::Of(color);
    // The whole pixel is replaced, alpha included, so any fade a particle had is overwritten.
    for (const Ref<ParticleSystem>& system : systems)
        if (Live(system)) Rewrite(*system, scratch, [&](Particle& p, int) { p.color = pixel; });
}

}  // namespace skillfx

DEFINE_COMPONENT(SkillAnimEffect) {
    BINDS(m_rootParticle, m_rootSprite, m_particles);
}

void SkillAnimEffect::Deactivate() {
    AnimEffectBase::Deactivate();
    skillfx::StopAll(m_particles);
}

Ref<ParticleSystem> SkillAnimEffect::System(int index) const {
    // The range test comes before the cast, which would turn a negative index into a huge one.
    return index >= 0 && index < std::ssize(m_particles) ? m_particles[static_cast<size_t>(index)]
                                                         : Ref<ParticleSystem>();
}

}  // namespace tw

/*
 * Dresses an attack skill's particle template for one showing. SetParams keeps a copy of the
 * skill, picks the effect and tint of the normal or the delayed attack, colours the systems, and
 * then applies the short or the full form. For some effects a start colour is not enough, so
 * Update goes on to repaint the living particles from the same copy. PreventEffect reuses the
 * set-up with an attack number of 0 and its own list of systems that keep their colours.
 */
#include "game/battle/effect/skill/BattleAttackSkillEffectBase.h"

#include <algorithm>

#include "game/core/SoundManager.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(BattleAttackSkillEffectBase) {}
DEFINE_COMPONENT(PreventEffect) {}

namespace {

/// The freezing fall's own tints, drawn a little transparent.
const skillfx::TintTable kFreezingTint{skillfx::Rgb(255, 48, 48, 200), skillfx::Rgb(255, 255, 114, 200),
                                       skillfx::Rgb(64, 255, 64, 200), skillfx::Rgb(64, 114, 255, 200),
                                       skillfx::Rgb(255, 255, 255, 200)};
/// The javelin's even systems take a pale form of the tint.
const skillfx::TintTable kJavelinPale{skillfx::Rgb(255, 144, 144), skillfx::Rgb(255, 255, 114),
                                      skillfx::Rgb(160, 255, 160), skillfx::Rgb(128, 160, 255)};
/// The colours of the per-frame recolouring: most effects, the mushroom cloud and the tornado.
const skillfx::TintTable kRecolourCommon{skillfx::Rgb(255, 64, 64), skillfx::Rgb(255, 255, 64),
                                         skillfx::Rgb(64, 255, 64), skillfx::Rgb(64, 64, 255)};
const skillfx::TintTable kRecolourMushroom{skillfx::Rgb(255, 0, 0), skillfx::Rgb(255, 255, 32),
                                           skillfx::Rgb(16, 255, 16), skillfx::Rgb(64, 0, 32)};
const skillfx::TintTable kRecolourTornado{skillfx::Rgb(255, 16, 16), skillfx::Rgb(255, 255, 64),
                                          skillfx::Rgb(64, 255, 64), skillfx::Rgb(64, 64, 128)};
/// The tornado's untinted colour.
constexpr Color kTornadoPlain = skillfx::Rgb(32, 196, 225);
/// The mushroom cloud's glow takes the full primary colour of the tint at half strength.
const skillfx::TintTable kMushroomGlow{
    {0.5f, 0, 0, 0.5f}, {0.5f, 0.5f, 0, 0.5f}, {0, 0.5f, 0, 0.5f}, {0, 0, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}};
/// The engine's grey.
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr uint32_t kShortMeteorSeed = 10;
/// The javelin is thrown this long after the effect is set up.
constexpr float kJavelinShotDelay = 4.75f;

// Sets the durations to `seconds` and does not multiply them. Tweens of other kinds than position,
// scale and alpha keep their own.
void ScaleTweenDurations(const Ref<Sprite>& sprite, float seconds) {
    if (!sprite) return;
    for (const Ref<UITweener>& tween : sprite->Object()->GetComponents<UITweener>())
        if (tween.As<TweenPosition>() || tween.As<TweenScale>() || tween.As<TweenAlpha>()) tween->duration = seconds;
}

}  // namespace

void BattleAttackSkillEffectBase::SetParams(Vector3 pos, const skillfx::Skill* elem, int atk_num,
                                            bool colorChangeInUpdate, std::optional<std::vector<int>> ignore,
                                            float delay) {
    Object()->SetPosition(pos);
    m_ignoreIndex = std::move(ignore);
    // Copied because Update still reads the skill in later frames, when the caller's element may
    // be gone.
    m_skillElem = elem ? std::make_shared<const skillfx::Skill>(*elem) : nullptr;
    m_colorChangeInUpdate = colorChangeInUpdate;
    m_atkNum = atk_num;
    // Added on top of the template's delays and before any form is applied. The short form
    // overwrites some of these delays with fixed values, and there the added delay is lost.
    for (const Ref<ParticleSystem>& system : m_particles)
        if (system) system->SetStartDelay(system->startDelay() + delay);
    // Without a skill only the place and the delay are set; the recolouring in Update then finds
    // no skill and returns.
    if (!elem) return;

    // A skill with an `m_AttackNum` of 2 shows its delayed effect and colour from attack number 3
    // on.
    m_delayAttackSkill = elem->m_AttackNum < atk_num;
    if (elem->m_PDamageRate > 0) {
        // A skill of a share of the soldiers keeps the template's colours; its short form only comes sooner.
        if (skillfx::Simple())
            for (const Ref<ParticleSystem>& system : m_particles)
                if (system) system->SetStartDelay(system->startDelay() * 0.5f);
        return;
    }
    m_effectID = m_delayAttackSkill ? elem->m_DelayEffectID : elem->m_EffectID;
    const skillfx::eTint tint = m_delayAttackSkill ? elem->m_DelayEffectColor : elem->m_EffectColor;
    if (tint != skillfx::eTint::None) {
        Color color = skillfx::EffectColor(tint, 255);
        if (m_effectID == eEffect::FreezingFall) color = kFreezingTint[tint];
        // Left out when the particles are repainted each frame, which would cover the start colour
        // anyway.
        if (!m_colorChangeInUpdate) ColourSystems(tint, color);
        if (m_effectID == eEffect::Area_Cannon && !m_Sprites.empty() && m_Sprites.front()) {
            // A quarter of the tint's strength over the cannon's own picture.
            m_Sprites.front()->SetColor({color.r / 4, color.g / 4, color.b / 4, 1});
        }
    }
    // The short form applies whatever the attack number. In the full presentation an attack number
    // of 0, as PreventEffect passes, returns here, before the javelin's sound.
    if (skillfx::Simple()) {
        ApplyShortForm();
    } else if (atk_num != 0) {
        ApplyFullForm();
    } else {
        return;
    }
    if (m_effectID == eEffect::Javelin && SoundManager::Instance)
        m_ShotSESource = SoundManager::Instance->PlaySeMulti(SoundManager::eSE::Attack2, 1, 2, kJavelinShotDelay);
}

// Without a list nothing is ignored. The list guards colours alone; the forms still change delays
// and visibility of a listed system.
bool BattleAttackSkillEffectBase::Ignored(int index) const {
    return m_ignoreIndex && std::ranges::find(*m_ignoreIndex, index) != m_ignoreIndex->end();
}

void BattleAttackSkillEffectBase::ColourSystems(skillfx::eTint tint, Color color) {
    for (int i = 0; i < std::ssize(m_particles); ++i) {
        const Ref<ParticleSystem>& system = m_particles[static_cast<size_t>(i)];
        if (!system || Ignored(i)) continue;
        // The javelin's odd systems carry the tint, the others its pale form.
        const bool tinted = m_effectID != eEffect::Javelin || (i % 2 == 1 && i <= 7);
        system->SetStartColor(tinted ? color : kJavelinPale[tint]);
    }
}

// Shortens an effect by hiding its slow systems and bringing the others forward, by system index,
// so the numbers must match the order in each template. A delay set through `delay` is absolute,
// not a change to the present one.
void BattleAttackSkillEffectBase::ApplyShortForm() {
    using enum BattleSkillParam::eAttackSkillEffectID;
    const auto ps = [this](int i) { return System(i); };
    const auto delay = [&](int i, float seconds) {
        if (const auto s = ps(i)) s->SetStartDelay(seconds);
    };
    const auto hide = [&](int i) { skillfx::Show(ps(i), false); };
    switch (m_effectID) {
        case Area_Tornado:
            for (int i = 0; i <= 3; ++i) hide(i);
            delay(4, 0), delay(5, 0);
            break;
        case Area_Cannon:
            // The picture's tweens end at 1 second, and systems 1 and 0 start shortly before that,
            // at 0.8 and 0.95.
            for (const Ref<Sprite>& sprite : m_Sprites) ScaleTweenDurations(sprite, 1);
            delay(0, 0.95f), delay(1, 0.8f), delay(2, 0);
            break;
        case Area_Meteor:
            // The short fall always takes one layout.
            if (const auto s = ps(0)) s->Stop(), s->SetRandomSeed(kShortMeteorSeed), s->Play();
            break;
        case Area_FireArrows: delay(3, 0); break;
        case Area_EarthQuake:
            for (int i = 0; i < std::ssize(m_particles); ++i) delay(i, 0.15f);
            break;
        case Area_Explosion:
            if (const auto s = ps(0)) s->SetStartLifetime(1.5f);
            if (const auto s = ps(1)) s->SetStartDelay(0), s->SetStartColor(kGrey);
            hide(2);
            if (const auto s = ps(3)) s->SetStartSize(2.5f);
            if (const auto s = ps(4)) s->SetStartSpeed(1.75f);
            skillfx::Show(ps(6), true);
            break;
        case Area_MushroomCloud:
            hide(1), hide(2);
            skillfx::Show(ps(4), true), skillfx::Show(ps(5), true);
            break;
        case Area_BigMeteor:
            // Brings these systems 3 seconds forward but not below zero: a delay of 4.5 becomes
            // 1.5, one of 2 becomes 0. System 0 is then set to 0 in any case, so its line has to
            // follow this loop.
            for (int i = 0; i <= 5; ++i)
                if (const auto s = ps(i)) s->SetStartDelay(std::max(s->startDelay() - 3, 0.0f));
            if (const auto s = ps(0)) s->SetStartDelay(0), s->SetSimulationSpeed(2);
            for (const int i : {2, 3, 5})
                if (const auto s = ps(i)) s->SetStartLifetime(s->startLifetime() / 3);
            hide(6), hide(7), hide(8);
            break;
        case Area_ProtonBeam:
            if (const auto s = ps(0)) s->SetSimulationSpeed(2);
            for (int i = 1; i <= 3; ++i) delay(i, 0.25f);
            break;
        case Javelin:
            for (int i = 0; i <= 6; ++i) hide(i);
            hide(11);
            delay(7, 0);
            // Reaches the hidden system 11 as well, where the delay has no visible effect.
            for (int i = 8; i < std::ssize(m_particles); ++i) delay(i, 0.2f);
            break;
        default: break;
    }
}

// Sets again what the short form chose for the explosion's systems 2 and 6 and for the meteor's
// seed. The other short-form changes have no counterpart here, so an object that took them keeps
// them.
void BattleAttackSkillEffectBase::ApplyFullForm() {
    switch (m_effectID) {
        case eEffect::Area_Explosion:
            skillfx::Show(System(2), true);
            skillfx::Show(System(6), false);
            break;
        case eEffect::Area_Meteor:
            if (const auto s = System(0)) s->SetRandomSeed(0);
            break;
        default: break;
    }
}

void BattleAttackSkillEffectBase::Update() {
    // A value other than -1 from ParticleStartColor turns the repainting off for that skill.
    if (!m_skillElem || skillfx::ParticleStartColor(*m_skillElem) == -1) SetParticleColor();
}

// Overwrites the colour of every particle in the systems it reaches, and again on each update,
// since newly born particles arrive with their start colour. The tornado is repainted even when
// the caller did not ask for it.
void BattleAttackSkillEffectBase::SetParticleColor() {
    using skillfx::eTint;
    const bool tornado = m_effectID == eEffect::Area_Tornado;
    if ((!m_colorChangeInUpdate && !tornado) || !m_skillElem) return;
    const eTint tint = m_delayAttackSkill ? m_skillElem->m_DelayEffectColor : m_skillElem->m_EffectColor;
    const bool mushroom = m_effectID == eEffect::Area_MushroomCloud;
    Color color = mushroom ? kRecolourMushroom[tint] : tornado ? kRecolourTornado[tint] : kRecolourCommon[tint];
    if (tornado && tint == eTint::None) color = kTornadoPlain;
    const int count = static_cast<int>(m_particles.size());
    for (int i = 0; i < count; ++i) {
        const Ref<ParticleSystem>& system = m_particles[static_cast<size_t>(i)];
        if (!skillfx::Live(system) || Ignored(i)) continue;
        // The untinted tornado's last system keeps its own colour.
        if (tornado && tint == eTint::None && i == count - 1) break;
        // The cloud's system 3 is its glow and takes the half-strength table; its other systems
        // share the one colour.
        const Pixel pixel = Pixel::Of(mushroom && i == 3 ? kMushroomGlow[tint] : color);
        skillfx::Rewrite(*system, m_scratch, [&](Particle& particle, int) { particle.color = pixel; });
    }
}

void BattleAttackSkillEffectBase::Deactivate() {
    SkillAnimEffect::Deactivate();
    if (m_ShotSESource && SoundManager::Instance) SoundManager::Instance->StopSeMulti(m_ShotSESource);
    // Cleared so that a second Deactivate does not stop the same source again.
    m_ShotSESource = {};
}

// Systems 0 to 3 are listed as ignored and so keep their template colours whatever the skill's
// tint.
void PreventEffect::SetParams(Vector3 pos, const skillfx::Skill* elem, float delay, bool break_tol) {
    BattleAttackSkillEffectBase::SetParams(pos, elem, 0, false, std::vector<int>{0, 1, 2, 3}, delay);
    // Follows the base's set-up because a short form may have hidden or shown these systems;
    // `break_tol` has the last word.
    skillfx::Show(System(2), break_tol);
    skillfx::Show(System(3), break_tol);
    const float zoom = skillfx::Zoom();
    // Position, size and speed grow together, so the picture keeps its proportions at any zoom.
    // The values are multiplied in place, once for each call.
    for (const Ref<ParticleSystem>& system : m_particles) {
        if (!system) continue;
        system->Object()->SetLocalPosition(system->Object()->LocalPosition() * zoom);
        system->SetStartSize(system->startSize() * zoom);
        system->SetStartSpeed(system->startSpeed() * zoom);
    }
}

}  // namespace tw

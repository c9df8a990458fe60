/*
 * Runs the wave from one clock, m_stateCnt: the water rises, StartFlood swaps it for the flood,
 * and late in the sweep the spray's colour is faded out particle by particle. SetParams chooses
 * the colours and, for the short form, sets the clock ahead to the flood. Update does the rest and
 * repeats the flood whenever it runs dry.
 */
#include "game/battle/effect/skill/BattleSkillTidalWave.h"

#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(BattleSkillTidalWave) {}

namespace {

/// Red water stays opaque; the other tints are drawn thin.
const skillfx::TintTable kWaterTint{skillfx::Rgb(128, 16, 16, 255), skillfx::Rgb(128, 128, 16, 64),
                                    skillfx::Rgb(16, 128, 16, 64), skillfx::Rgb(64, 64, 255, 64)};
constexpr int kRise0 = 0, kRise1 = 1, kFlood = 2, kSpray = 3;

}  // namespace

void BattleSkillTidalWave::SetParams(const skillfx::Skill* elem, int) {
    if (!elem) return;
    m_particleStartColor = skillfx::ParticleStartColor(*elem);
    m_effectColor = elem->m_EffectColor;
    m_color = kWaterTint[m_effectColor];
    m_tinted = {System(kRise0), System(kSpray)};
    if (m_effectColor != skillfx::eTint::None) {
        for (const int i : {kRise0, kSpray})
            if (const Ref<ParticleSystem> system = System(i)) system->SetStartColor(m_color);
        // The fade starts at alpha 64 whatever the tint's own alpha is, so red water fades from
        // the same level as the others.
        START_COLOR = {m_color.r, m_color.g, m_color.b, 64.0f / 255};
        END_COLOR = {m_color.r, m_color.g, m_color.b, 0};
    }
    if (!skillfx::Simple()) return;
    // The short form goes straight to the flood.
    m_stateCnt = RISE_END_TIME;
    // The delays are cleared before StartFlood, which would otherwise wait them out with the
    // rising water already hidden.
    if (const Ref<ParticleSystem> flood = System(kFlood)) {
        if (const Ref<TweenPosition> sweep = flood->Object()->GetComponent<TweenPosition>())
            sweep->forwardDelay = sweep->reverceDelay = 0;
        flood->SetStartDelay(0);
    }
    if (const Ref<ParticleSystem> spray = System(kSpray)) spray->SetStartDelay(0);
    StartFlood();
}

// Also called for each repeat, when hiding the rising water again changes nothing.
void BattleSkillTidalWave::StartFlood() {
    if (m_rootSprite) m_rootSprite->SetActive(false);
    for (const int i : {kRise0, kRise1})
        if (const Ref<ParticleSystem> rise = System(i)) rise->Stop(), rise->Object()->SetActive(false);
    if (const Ref<ParticleSystem> flood = System(kFlood)) {
        if (const Ref<TweenPosition> sweep = flood->Object()->GetComponent<TweenPosition>()) {
            sweep->ForceReset(true);
            sweep->Play(true);
        }
        flood->Play();
    }
    if (const Ref<ParticleSystem> spray = System(kSpray)) spray->Play();
}

void BattleSkillTidalWave::Update() {
    m_stateCnt += Time::Delta();
    // The flood plays again whenever it has run out, until the skill's wait is over.
    if (const Ref<ParticleSystem> flood = System(kFlood); m_stateCnt > RISE_END_TIME && flood && !flood->IsPlaying())
        StartFlood();
    if (m_particleStartColor != -1) return;
    if (m_stateCnt >= FADE_START_TIME && m_stateCnt <= FADE_END_TIME) {
        // The factor 2 maps the half second of the fade to 0 to 1: at 6.75 s t is 0.5, and a
        // tinted spray has alpha 32.
        const float t = (m_stateCnt - FADE_START_TIME) * 2;
        const Pixel pixel = Pixel::Of(START_COLOR * (1 - t) + END_COLOR * t);
        if (const Ref<ParticleSystem> spray = System(kSpray); skillfx::Live(spray))
            skillfx::Rewrite(*spray, m_scratch, [&](Particle& p, int) { p.color = pixel; });
    } else if (m_effectColor != skillfx::eTint::None) {
        skillfx::TintLive(m_tinted, m_color, m_scratch);
    }
}

}  // namespace tw

/*
 * Moves the burst to a digit of the side's counter, colours it for the side and plays either the
 * first system or the later ones. Position and colour are set before a system plays, and
 * Deactivate stops them all, whichever form was started.
 */
#include "game/battle/effect/FPUpEffect.h"

#include "engine/particles/ParticleSystem.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatus.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(FPUpEffect) {
    BINDS(m_particles, m_root);
}

namespace {

constexpr Color kEastColor{1, 0.5f, 0, 1};
constexpr Color kWestColor{0, 0.5f, 1, 1};
/// The level-up's ring and sparks stand towards the middle of the bar, over the level; the bar's digits are the
/// digit of hundreds, the third of the five.
constexpr float kLevelX = 0.49f;
constexpr float kRingY = 0.25f, kSparkY = 0.12f;
constexpr size_t kAnchorDigit = 2;

}  // namespace

void FPUpEffect::SetParams(BattleUtil::eCorps corps, bool lvup) {
    const bool east = corps == BattleUtil::eCorps::East;
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    const Ref<BattleStatus> bar = battle ? battle->battleStatus() : Ref<BattleStatus>{};
    // Takes the digit's world position at this moment; the burst does not follow the bar
    // afterwards.
    if (bar && m_root) {
        const std::vector<Ref<Label>>& digits = east ? bar->m_labelEastFP : bar->m_labelWestFP;
        if (digits.size() > kAnchorDigit && digits[kAnchorDigit])
            m_root->SetPosition(digits[kAnchorDigit]->Object()->Position());
    }
    const Color color = east ? kEastColor : kWestColor;
    const float x = east ? kLevelX : -kLevelX;
    for (size_t i = 0; i < m_particles.size(); ++i) {
        const Ref<ParticleSystem>& system = m_particles[i];
        if (!system) continue;
        // The sparks of the rise and the ring take the side's colour; system 2 keeps the one it
        // has.
        if (i < 2) system->SetStartColor(color);
        if (i == 1) system->Object()->SetLocalPosition({x, kRingY, -1});
        if (i == 2) system->Object()->SetLocalPosition({x, kSparkY, -1});
        // System 0 plays for a rise in points, and every system after it for a new level.
        if (lvup ? i > 0 : i == 0) system->Play();
    }
}

void FPUpEffect::Deactivate() {
    AnimEffectBase::Deactivate();
    for (const Ref<ParticleSystem>& system : m_particles)
        if (system) system->Stop();
}

}  // namespace tw

/*
 * Starts the effects and sounds of a blow from behind and keeps hold of them, so that it can end
 * them itself. Start collects the effect ids, Update adds the sounds once their moment has passed,
 * and Skip has each stab deal its remaining hits before it hands over to Stop. Stop empties
 * whatever it has ended, so the destructor can call it again with nothing left to do.
 */
#include "game/battle/effect/BattleBackStabShow.h"

#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/units/BattleHitLook.h"
#include "game/core/SoundManager.h"
#include "game/rules/BattleUnit.h"

namespace tw {

namespace {

Ref<BattleBackStabSkillEffect> StabOf(BattleAnimEffectManager& effects, int id) {
    const Ref<AnimEffectBase> effect = effects.GetAnimEffect(id);
    return ComponentOf<BattleBackStabSkillEffect>(effect);
}

}  // namespace

void BattleBackStabShow::Start(BattleUnit& attacker, const std::vector<BattleUnit*>& targets,
                               const std::map<int, std::vector<int>>& damage) {
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    if (!effects) return;
    for (BattleUnit* target : targets) {
        if (!target) continue;
        // The target's guard against the attacker's kind of soldier colours its numbers.
        target->tolerance =
            BattleHitLook::ShownTolerance(BattleHitLook::JobRate(target->GetStatusChange(), attacker.jobType));
        const auto hits = damage.find(target->uniqueID);
        // A target without an entry in the map still gets its stab, with an empty list of hits.
        const int id = effects->ActivateBackStabEffect(skillfx::WorldOf(*target), attacker, *target,
                                                       hits != damage.end() ? hits->second : std::vector<int>{});
        if (id > 0) m_effects.push_back(id);
    }
    // Any result below 0 is kept as 0, which Stop reads as no flash to end.
    m_flash = std::max(effects->ActivateFlashEffect(kFlashDelay), 0);
}

void BattleBackStabShow::Update(float seconds) {
    // Without a sound manager the flag stays unset, so a later call tries again. Once set it is
    // never cleared, and one object sounds the blow once.
    if (m_sounded || seconds <= kSoundAt || !SoundManager::Instance) return;
    m_sounded = true;
    using SE = SoundManager::eSE;
    for (const auto& [se, pitch] : {std::pair{SE::eEnpower_Cutting, 1.0f}, std::pair{SE::eBuild_Destroy, 1.25f}})
        if (Ref<AudioSource> source = SoundManager::Instance->PlaySeMulti(se, 1, pitch))
            m_sounds.push_back(std::move(source));
}

void BattleBackStabShow::Skip() {
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    if (effects)
        for (const int id : m_effects) {
            // The hits are dealt through the effect itself, so this has to come before its
            // deactivation.
            if (const Ref<BattleBackStabSkillEffect> stab = StabOf(*effects, id)) stab->DealRemainingHits();
            effects->Deactivate(id);
        }
    // Emptied before Stop, which would otherwise deactivate the same ids a second time.
    m_effects.clear();
    Stop();
}

void BattleBackStabShow::Stop() {
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    if (effects) {
        if (m_flash > 0) effects->Deactivate(m_flash);
        for (const int id : m_effects) effects->Deactivate(id);
    }
    m_flash = 0;
    m_effects.clear();
    if (SoundManager::Instance)
        for (const Ref<AudioSource>& source : m_sounds) SoundManager::Instance->StopSeMulti(source);
    m_sounds.clear();
}

}  // namespace tw

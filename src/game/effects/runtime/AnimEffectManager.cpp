/*
 * Keeps effects in a map by id, and drops each from it in the update that finds it finished or
 * gone.
 */
#include "game/effects/runtime/AnimEffectManager.h"

namespace tw {

DEFINE_COMPONENT(AnimEffectManager) {}

int AnimEffectManager::Add(const Ref<AnimEffectBase>& eff) {
    const int id = MakeID();
    m_effList[id] = eff;
    return id;
}

Ref<AnimEffectBase> AnimEffectManager::GetAnimEffect(int id) const {
    const auto found = m_effList.find(id);
    return found == m_effList.end() ? nullptr : found->second;
}

bool AnimEffectManager::IsPlaying(int id) const {
    const auto effect = GetAnimEffect(id);
    return effect && !effect->finished();
}

void AnimEffectManager::Deactivate(int id) {
    if (const auto effect = GetAnimEffect(id)) effect->Deactivate();
}

void AnimEffectManager::Destroy(int id) {
    if (const auto effect = GetAnimEffect(id)) effect->Destroy();
    // The entry goes even when the effect is already gone, so the loop in DestroyAll comes to an
    // end.
    m_effList.erase(id);
}

void AnimEffectManager::DestroyAll() {
    while (!m_effList.empty()) Destroy(m_effList.begin()->first);
}

void AnimEffectManager::Update() {
    for (auto entry = m_effList.begin(); entry != m_effList.end();) {
        // The iterator moves on first, because Destroy erases this entry and would invalidate it.
        const int id = entry++->first;
        if (!IsPlaying(id)) Destroy(id);
    }
}

}  // namespace tw

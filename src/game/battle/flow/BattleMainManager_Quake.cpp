// The board's quake: one of the two position tweens swings around where the board stands, across or up and down,
// and the main loop follows it each frame (UpdateCameraQuake).
#include "game/battle/flow/BattleMainManager.h"
#include "widgets/Panel.h"
#include "widgets/Tweens.h"

namespace tw {

void BattleMainManager::StartCameraQuake(float offset, bool pitch, float duration, bool forward, bool periodic) {
    const size_t index = periodic ? 1 : 0;
    if (index >= m_QuakeTween.size() || !m_QuakeTween[index] || !m_bgPanel) return;
    TweenPosition& quake = *m_QuakeTween[index];
    const Vector3 at = m_bgPanel->Object()->LocalPosition();
    quake.from = pitch ? Vector3{0, at.y - offset, 0} : Vector3{at.x - offset, 0, 0};
    quake.to = pitch ? Vector3{0, at.y + offset, 0} : Vector3{at.x + offset, 0, 0};
    m_QuakeTweenPitch = pitch;
    quake.duration = duration;
    quake.Play(forward);
    quake.Reset();
}

void BattleMainManager::StopCameraQuake(bool periodic) {
    const size_t index = periodic ? 1 : 0;
    if (index < m_QuakeTween.size() && m_QuakeTween[index]) m_QuakeTween[index]->SetEnabled(false);
}

}  // namespace tw

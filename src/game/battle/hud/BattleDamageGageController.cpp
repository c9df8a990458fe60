/*
 * Drives the damage bar by a countdown in m_animCnt: either SetValueWithAnim stores the end points
 * and starts it, and Update moves the fill, and the number with it, until it reaches zero.
 */
#include "game/battle/hud/BattleDamageGageController.h"

#include <algorithm>

#include "engine/Time.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(BattleDamageGageController) {}
DEFINE_COMPONENT(BattleSkillGageController) {}

void BattleDamageGageController::Init() {
    m_animCnt = 0;
    m_fromW = m_toW = GetBarRatio();
}

void BattleDamageGageController::SetValueWithAnim(float toW, float fromW_num, float toW_num) {
    // Starting from the fill on screen lets a new change take over a running one without a jump.
    m_fromW = GetBarRatio();
    m_toW = std::min(toW, 1.0f);
    m_fromW_num = m_nowW_num = fromW_num;
    m_toW_num = toW_num;
    m_animCnt = ANIM_WAIT + ANIM_SEC;
}

void BattleDamageGageController::SetValueWithAnim(float fromW, float toW) {
    m_fromW = fromW;
    m_toW = toW;
    m_animCnt = ANIM_WAIT + ANIM_SEC;
}

void BattleDamageGageController::Update() {
    if (m_animCnt <= 0) return;
    // Counting down from 1.3 s, t stays 0 through the wait and then runs to 1.
    m_animCnt = std::max(0.0f, m_animCnt - Time::Delta());
    const float t = std::clamp(1 - m_animCnt, 0.0f, 1.0f);
    m_Bar->SetFillAmount(m_fromW + (m_toW - m_fromW) * t);
    m_nowW_num = m_fromW_num + (m_toW_num - m_fromW_num) * t;
}

}  // namespace tw

// The clocks that the battle's countdowns show, and the clearing of what the screen still presents.
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/units/BattleUnitEffects.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/core/LocalClock.h"
#include "widgets/UITweener.h"

namespace tw {

TimeSpan BattleMainManager::GetTimeToStartBattle() const {
    return BattleEntryInfo::getBattleStartTime() - LocalClock::GetNowTime();
}

TimeSpan BattleMainManager::GetTimeStartNextTurn() const {
    return m_turnInfo.next_turn_date - LocalClock::GetNowTime();
}

void BattleMainManager::DeleteEffect() {
    DeactiveWaitEffect();
    DeactiveExclamationEffect();
    if (m_animEffectManager) m_animEffectManager->Deactivate(m_battleTurnChangeEffHandler);
    m_battleTurnChangeEffHandler = 0;
    if (m_battle) {
        for (const auto& unit : m_battle->units.unitList()) {
            if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit)) figure->DeleteEffects();
            BattleUnitEffects::Forget(*unit);
        }
    }
    // The registry's ids stay given out: whoever still holds one finds it no longer playing.
    if (m_animEffectManager) m_animEffectManager->DestroyAll();
}

void BattleMainManager::DispBattleAnimeIcon() {
    if (!m_battleAnimeIcon) return;
    m_battleAnimeIcon->SetActive(true);
    PlayTween(m_battleAnimeIcon, true, TWGRP_BattleAnimeIcon);
}

void BattleMainManager::HideBattleAnimeIcon() {
    if (m_battleAnimeIcon && m_battleAnimeIcon->IsActive()) PlayTween(m_battleAnimeIcon, false, TWGRP_BattleAnimeIcon);
}

void BattleMainManager::PlayThreeWayDLMark(bool forward) {
    if (m_3wayDLMark) PlayTween(m_3wayDLMark, forward, TWGRP_3wayDLMark);
}

}  // namespace tw

// What an early entrant sees before the battle starts: the not-started display and the countdown, which also has a
// form for the seconds until the next turn. None ends by itself; the battle stops them.
#pragma once

#include <string>

#include "base/DateTime.h"
#include "game/effects/runtime/AnimEffectBase.h"

namespace tw {

class Label;

/// The display of a battle that has not started yet; its template carries the picture and its animation.
class BattleNotStartedYetEffect : public AnimEffectBase {
    COMPONENT(BattleNotStartedYetEffect, AnimEffectBase);
};

class BattleWaitingTimeEffect : public AnimEffectBase {
    COMPONENT(BattleWaitingTimeEffect, AnimEffectBase);

public:
    enum class eState { waitStartBattle = 0, waitTurnChange = 1 };

    void SetParams(eState state);
    void SetUp();

    /// 「MM分SS秒」: minutes with hours folded in, days left out, nothing below zero.
    static std::string StartText(TimeSpan left);
    /// "あと SS 秒".
    static std::string TurnText(TimeSpan left);

protected:
    void Update() override;

private:
    void WaitStartBattleProc();
    void WaitTurnChangeProc();

    Ref<Label> m_labelTime;
    Ref<Label> m_labelBefore;
    Ref<Label> m_labelAfter;
    eState m_state = eState::waitStartBattle;
};

}  // namespace tw
